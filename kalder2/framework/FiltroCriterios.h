#pragma once

#include "rtl/Exceptions.h"
#include "rtl/StringList.h"
#include "rtl/Variant.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace data {
class TDataSet;
class TQuery;
class TUpdateSQL;
} // namespace data

namespace kalder2 {

// One row of the criteria filter.
struct TCriterio
{
    QString Conector; // "E" or "OU"
    QString Campo;
    QString Operador; // "IGUAL", "CONTENDO", "ENTRE", "DENTRO", "NULO"...
    QString Valor1;
    QString Valor2;
};

struct TValorFiltro
{
    QString Parametro;
    rtl::Variant Valor;
};

// A list statement rewritten with its criteria.
struct TFiltroMontado
{
    // The statement without its previous filter, then the new criteria.
    rtl::TStringList Linhas;
    // The ORDER BY part, from its marker on (empty when there is none).
    rtl::TStringList OrderBy;
    // The criteria's values under the filter's own parameter names.
    QList<TValorFiltro> Valores;
    int Criterios = 0;
};

// A date criterion whose text is not a date.
class EDataInvalida : public rtl::Exception
{
public:
    using rtl::Exception::Exception;
    QString ClassName() const override { return QStringLiteral("EDataInvalida"); }
};

// A criterion the filter cannot express (an operator outside its list).
class ECriterioInvalido : public rtl::Exception
{
public:
    using rtl::Exception::Exception;
    QString ClassName() const override { return QStringLiteral("ECriterioInvalido"); }
};

// The operators the filter offers, sorted as its list shows them.
QStringList OperadoresFiltro();

// The prefix of the filter's parameter names: one that no parameter of the
// list's own statement starts with.
QString PrefixoParametrosFiltro(const QStringList& parametrosDaLista);

// Rewrites a list statement with the criteria (previous filter dropped).
// Column names come from `tabela`'s own fields (a name it lacks raises its
// field-not-found error); every value is bound, never pasted. Raises
// EDataInvalida for a date that cannot be read, ECriterioInvalido for an
// unknown operator.
TFiltroMontado MontaFiltro(const rtl::TStringList& sql, const QList<TCriterio>& criterios,
    const data::TDataSet& tabela, const QString& prefixo);

// Makes `query` the criteria dataset: no rows, five text columns (conector,
// campo, operador, valor1, valor2), cached updates through an update object
// of comments only, so rows can be added, changed and removed in the cache
// and the cache is never written.
void PreparaQueryCriterios(data::TQuery& query, data::TUpdateSQL& update);

// The statement without its filter and sort, for the parameter names that are the list's own.
rtl::TStringList SqlSemFiltro(const rtl::TStringList& sql, rtl::TStringList* orderBy = nullptr);

} // namespace kalder2
