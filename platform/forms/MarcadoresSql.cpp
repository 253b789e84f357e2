/*
 * Rewrites SQL held as lines by finding marker comments and replacing what follows them, so a new
 * search or sort takes the place of the former one. The last marker counts, since a caller's own
 * SELECT may hold earlier ones.
 */
#include "forms/MarcadoresSql.h"

#include "data/CustomQuery.h"
#include "data/Param.h"

namespace forms {

QString MarcadorWhere()
{
    return QStringLiteral("/* Clausula WHERE */");
}

QString MarcadorOrderBy()
{
    return QStringLiteral("/* Clausula ORDER BY */");
}

QString NomeEntreAspas(const QString& nome)
{
    QString dobrado = nome;
    // Doubling keeps a quote inside the name from ending the identifier: A"B becomes "A""B".
    dobrado.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + dobrado + QLatin1Char('"');
}

int UltimaLinhaCom(const rtl::TStringList& linhas, const QString& texto)
{
    for (int i = linhas.Count() - 1; i >= 0; --i) {
        if (linhas[i].contains(texto))
            return i;
    }
    return -1;
}

rtl::TStringList SqlPesquisa(const QString& sql, const QString& orderField)
{
    rtl::TStringList linhas;
    linhas.Add(QStringLiteral("SELECT * FROM ("));
    linhas.Add(sql);
    linhas.Add(QStringLiteral(")"));
    linhas.Add(MarcadorWhere());
    linhas.Add(MarcadorOrderBy());
    const QString campo = orderField.trimmed();
    if (!campo.isEmpty())
        linhas.Add(QStringLiteral("ORDER BY ") + NomeEntreAspas(campo));
    return linhas;
}

void TrocaCondicaoPesquisa(rtl::TStringList& linhas, const QString& condicao)
{
    int w = UltimaLinhaCom(linhas, MarcadorWhere());
    const int o = UltimaLinhaCom(linhas, MarcadorOrderBy());
    if (w < 0)
        w = o >= 0 ? o : linhas.Count();
    else if (o > w) {
        for (int n = o - w; n > 0; --n)
            linhas.Delete(w);
    }
    linhas.Insert(w, MarcadorWhere());
    linhas.Insert(w + 1, condicao);
}

void TrocaOrdemPesquisa(rtl::TStringList& linhas, const QString& campo)
{
    const int o = UltimaLinhaCom(linhas, MarcadorOrderBy());
    if (o >= 0) {
        while (linhas.Count() > o)
            linhas.Delete(o);
    }
    linhas.Add(MarcadorOrderBy());
    linhas.Add(QStringLiteral("ORDER BY ") + NomeEntreAspas(campo));
}

void TrocaOrdemLista(rtl::TStringList& linhas, const QString& campo, const QString& sufixo, TMarcaWhere marca)
{
    const bool temWhere = linhas.Text().contains(MarcadorWhere());
    int o = UltimaLinhaCom(linhas, MarcadorOrderBy());
    if (o == 0)
        o = -1; // a marker on the first line is not the sort's
    if (o > 0) {
        while (linhas.Count() > o)
            linhas.Delete(o);
    }
    // With SemOrderBy, the first sort adds the WHERE marker and later ones find the ORDER BY
    // marker and leave it out.
    const bool acrescentaWhere = marca == TMarcaWhere::QuandoAusente ? !temWhere : o < 0;
    if (acrescentaWhere)
        linhas.Add(MarcadorWhere());
    linhas.Add(MarcadorOrderBy());
    linhas.Add(QStringLiteral("ORDER BY ") + NomeEntreAspas(campo) + sufixo);
}

void TrocaSqlMantendoParametros(data::TCustomQuery& query, const rtl::TStringList& linhas)
{
    // Must be a copy: the assignment below drops the query's parameters and their values.
    const data::TParams anteriores = query.Params();
    query.SQL() = linhas;
    query.Params().AssignValues(anteriores);
}

} // namespace forms
