#pragma once

#include "rtl/StringList.h"

#include <QString>

namespace data {
class TCustomQuery;
}

namespace forms {

// The SQL rewrites of the framework windows. A list's statement keeps two
// marker lines: the criteria of a search or filter go after the WHERE
// marker, the sort after the ORDER BY marker. Pure functions over the lines,
// so each rule can be checked without a window.

QString MarcadorWhere();
QString MarcadorOrderBy();

// A column name in double quotes, an embedded double quote doubled.
QString NomeEntreAspas(const QString& nome);

// Index of the last line that holds `texto`; -1 when none does.
int UltimaLinhaCom(const rtl::TStringList& linhas, const QString& texto);

// The lookup's statement: the caller's SELECT as an inline view, the two
// markers and, when orderField is not blank, its ORDER BY line.
rtl::TStringList SqlPesquisa(const QString& sql, const QString& orderField);

// The lookup's search: the previous condition (between the last WHERE
// marker and the last ORDER BY marker) gives way to the marker and `condicao`.
void TrocaCondicaoPesquisa(rtl::TStringList& linhas, const QString& condicao);

// The lookup's sort: the last ORDER BY marker and all after it give way to
// the marker and the ORDER BY line of `campo`.
void TrocaOrdemPesquisa(rtl::TStringList& linhas, const QString& campo);

// How a list's title sort treats the WHERE marker.
enum class TMarcaWhere {
    // The list base: appended only when the statement holds none anywhere.
    QuandoAusente,
    // The edit base: appended whenever no earlier ORDER BY marker was found.
    SemOrderBy
};

// A list's title sort: the last ORDER BY marker after the first line and all
// after it are dropped, then the markers and "ORDER BY" + the quoted field
// + sufixo (" ASC", " DESC" or nothing) are appended.
void TrocaOrdemLista(
    rtl::TStringList& linhas, const QString& campo, const QString& sufixo, TMarcaWhere marca);

// Sets a query's SQL and gives its parameters back the values they had by
// name (changing the SQL of a query drops them).
void TrocaSqlMantendoParametros(data::TCustomQuery& query, const rtl::TStringList& linhas);

} // namespace forms
