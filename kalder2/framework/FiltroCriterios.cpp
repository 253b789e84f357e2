/*
 * Turns the user's criteria into WHERE lines with bound parameters and merges them into a list's
 * statement. PrefixoParametrosFiltro finds a parameter prefix that the list does not use;
 * MontaFiltro takes it, strips the earlier filter with SqlSemFiltro, adds one line per criterion
 * and collects the parameter names and values in the same result. The ORDER BY lines come back
 * apart, so the caller has to append them after the filter and bind the values.
 * PreparaQueryCriterios sets up the query in which the criteria are edited.
 */
#include "framework/FiltroCriterios.h"

#include "forms/MarcadoresSql.h"

#include "data/DataSet.h"
#include "data/Field.h"
#include "data/Query.h"
#include "data/UpdateSQL.h"
#include "rtl/FormatSettings.h"
#include "rtl/SysUtils.h"

namespace kalder2 {

namespace {

struct TOperadorFiltro
{
    const char* Nome;
    const char* Sql;
};

// Sorted as the operator list shows them.
const TOperadorFiltro Operadores[] = {
    {"CONTENDO", "LIKE"},
    {"DENTRO", "IN"},
    {"DIFERENTE", "<>"},
    {"ENTRE", "BETWEEN"},
    {"FINALIZADO", "LIKE"},
    {"IGUAL", "="},
    {"INICIADO", "LIKE"},
    {"MAIOR", ">"},
    {"MAIOR IGUAL", ">="},
    {"MENOR", "<"},
    {"MENOR IGUAL", "<="},
    {"NULO", "IS NULL"},
};

// Ignores case and returns a pointer into the constant table, so it stays valid for the whole run;
// null means the name is not an operator.
const TOperadorFiltro* operador(const QString& nome)
{
    for (const TOperadorFiltro& o : Operadores) {
        if (nome.compare(QLatin1String(o.Nome), Qt::CaseInsensitive) == 0)
            return &o;
    }
    return nullptr;
}

bool campoData(const data::TField& campo)
{
    switch (campo.DataType()) {
    case data::ftDate:
    case data::ftTime:
    case data::ftDateTime:
    case data::ftTimeStamp:
        return true;
    default:
        return false;
    }
}

// Text binds as text (the server converts it where it goes); a date
// column takes a date read in the form dd/mm/yyyy.
rtl::Variant valorDoCampo(const data::TField& campo, const QString& texto)
{
    if (!campoData(campo))
        return rtl::Variant(texto);
    rtl::TDateTime data;
    const rtl::TFormatSettings formato; // dd/mm/yyyy
    if (!rtl::TryStrToDate(texto, data, formato))
        throw EDataInvalida(QStringLiteral("Data Inválida!\nFormato válido : DD/MM/AAAA"));
    return rtl::Variant(data);
}

// Strips one pair of enclosing quotes: 'SP' gives SP. The length test keeps a lone quote, which
// both starts and ends the text, from being taken for a pair.
QString semAspasSimples(const QString& texto)
{
    if (texto.size() >= 2 && texto.startsWith(QLatin1Char('\'')) && texto.endsWith(QLatin1Char('\'')))
        return texto.mid(1, texto.size() - 2);
    return texto;
}

} // namespace

QStringList OperadoresFiltro()
{
    QStringList nomes;
    for (const TOperadorFiltro& o : Operadores)
        nomes << QLatin1String(o.Nome);
    return nomes;
}

// Tries FILTRO, then FILTRO2, FILTRO3 and so on. A list with a parameter filtro_1_1 gets FILTRO2,
// since case is ignored; one named FILTROS does not count, because the underscore is part of the
// test.
QString PrefixoParametrosFiltro(const QStringList& parametrosDaLista)
{
    for (int n = 1;; ++n) {
        const QString prefixo = n == 1 ? QStringLiteral("FILTRO") : QStringLiteral("FILTRO%1").arg(n);
        bool livre = true;
        for (const QString& nome : parametrosDaLista) {
            if (nome.startsWith(prefixo + QLatin1Char('_'), Qt::CaseInsensitive)) {
                livre = false;
                break;
            }
        }
        if (livre)
            return prefixo;
    }
}

void PreparaQueryCriterios(data::TQuery& query, data::TUpdateSQL& update)
{
    query.SetDatabaseName(QStringLiteral("Data_Base"));
    // Edits stay in the query's cache; the update statements below hold only comments, as there is
    // no table to write to.
    query.SetCachedUpdates(true);
    // Yields no rows, only the five columns; rpad fixes their widths, for example 30 characters
    // for campo and 40 for each value.
    query.SQL().SetText(QStringLiteral(R"SQL(select  rpad(' ',2) conector,
rpad(' ',30) campo,
rpad(' ',15) operador,
rpad(' ',40) valor1,
rpad(' ',40) valor2
from dual
where 1 = 0)SQL"));
    update.ModifySQL().SetText(QStringLiteral("/* inserido para permitir alterar */"));
    update.InsertSQL().SetText(QStringLiteral("/* inserido para permitir inserir */"));
    update.DeleteSQL().SetText(QStringLiteral("/* inserido para permitir excluir */"));
    query.SetUpdateObject(&update);
}

rtl::TStringList SqlSemFiltro(const rtl::TStringList& sql, rtl::TStringList* orderBy)
{
    rtl::TStringList linhas = sql;
    int o = forms::UltimaLinhaCom(linhas, forms::MarcadorOrderBy());
    int w = forms::UltimaLinhaCom(linhas, forms::MarcadorWhere());
    // A marker on the first line is not one of the list's.
    if (o == 0)
        o = -1;
    if (w == 0)
        w = -1;
    if (o > 0) {
        while (linhas.Count() > o) {
            if (orderBy)
                orderBy->Add(linhas[o]);
            linhas.Delete(o);
        }
    }
    if (w > 0) {
        while (linhas.Count() > w)
            linhas.Delete(w);
    }
    return linhas;
}

TFiltroMontado MontaFiltro(const rtl::TStringList& sql, const QList<TCriterio>& criterios,
    const data::TDataSet& tabela, const QString& prefixo)
{
    TFiltroMontado filtro;
    filtro.Linhas = SqlSemFiltro(sql, &filtro.OrderBy);

    for (int i = 0; i < criterios.size(); ++i) {
        const TCriterio& c = criterios[i];
        const data::TField* campo = tabela.FieldByName(rtl::Trim(c.Campo));
        const TOperadorFiltro* op = operador(rtl::Trim(c.Operador));
        // An unknown operator stops the whole filter; the caller's sql is untouched, since the
        // work is done on a copy.
        if (!op)
            throw ECriterioInvalido(QStringLiteral("Operador inválido: %1").arg(c.Operador));
        const QString nomeOp = QLatin1String(op->Nome);

        int seq = 0;
        auto parametro = [&](const rtl::Variant& valor) -> QString {
            // The name joins prefix, criterion and value, both counted from 1: the second value of
            // the third criterion under FILTRO is FILTRO_3_2. Each call also records the value, so
            // text and Valores stay in step.
            const QString nome = QStringLiteral("%1_%2_%3").arg(prefixo).arg(i + 1).arg(++seq);
            filtro.Valores.append({nome, valor});
            return QLatin1Char(':') + nome;
        };

        const QString valor1 = rtl::Trim(c.Valor1);
        QString parte;
        // The three LIKE forms bind text even for a date column, because a pattern with % cannot
        // be read as a date.
        if (nomeOp == QLatin1String("CONTENDO"))
            parte = parametro(QString(QLatin1Char('%') + valor1 + QLatin1Char('%')));
        else if (nomeOp == QLatin1String("INICIADO"))
            parte = parametro(QString(valor1 + QLatin1Char('%')));
        else if (nomeOp == QLatin1String("FINALIZADO"))
            parte = parametro(QString(QLatin1Char('%') + valor1));
        else if (nomeOp == QLatin1String("ENTRE")) {
            const rtl::Variant de = valorDoCampo(*campo, valor1);
            const rtl::Variant ate = valorDoCampo(*campo, rtl::Trim(c.Valor2));
            // Taken in its own statement because C++ does not fix the order in which the operands
            // of + are evaluated, and the lower bound has to get number 1.
            const QString primeiro = parametro(de);
            parte = primeiro + QStringLiteral(" AND ") + parametro(ate);
        } else if (nomeOp == QLatin1String("DENTRO")) {
            QStringList itens;
            // Each item gets its own parameter: 'SP', 'RJ' as the first criterion under FILTRO
            // becomes (:FILTRO_1_1, :FILTRO_1_2), with the quotes removed from the bound values.
            for (const QString& item : valor1.split(QLatin1Char(',')))
                itens << parametro(valorDoCampo(*campo, semAspasSimples(rtl::Trim(item))));
            parte = QLatin1Char('(') + itens.join(QStringLiteral(", ")) + QLatin1Char(')');
        } else if (nomeOp != QLatin1String("NULO"))
            parte = parametro(valorDoCampo(*campo, valor1));

        QString conector;
        // The first criterion follows WHERE and takes no connector, whatever its row says. Later
        // ones get OR only for "OU"; anything else, an empty connector included, means AND.
        if (i > 0)
            conector = rtl::Trim(c.Conector).compare(QLatin1String("OU"), Qt::CaseInsensitive) == 0
                ? QStringLiteral("OR")
                : QStringLiteral("AND");
        // The marker and WHERE are written with the first criterion, so an empty list leaves the
        // statement without a filter. The marker is what SqlSemFiltro looks for on the next run.
        if (i == 0) {
            filtro.Linhas.Add(forms::MarcadorWhere());
            filtro.Linhas.Add(QStringLiteral("WHERE "));
        }
        // For NULO parte is still empty and no parameter was made, so the condition ends at IS
        // NULL.
        filtro.Linhas.Add(conector + QStringLiteral("  ") + forms::NomeEntreAspas(campo->FieldName())
            + QLatin1Char(' ') + QLatin1String(op->Sql) + QLatin1Char(' ') + parte);
        ++filtro.Criterios;
    }
    return filtro;
}

} // namespace kalder2
