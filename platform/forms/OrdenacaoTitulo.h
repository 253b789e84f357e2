#pragma once

#include "forms/MarcadoresSql.h"

#include <QString>

namespace data {
class TCustomQuery;
}
namespace vcl {
class TApplication;
class TColumn;
} // namespace vcl

namespace forms {

// A title click's sort: the query's ORDER BY becomes the field (with
// `sufixo`, such as " DESC"), its parameters are kept and it opens again,
// under the hourglass. The field is spelled as the open dataset spells it.
void OrdenaPorTitulo(vcl::TApplication* app, data::TCustomQuery& query, const QString& nomeDoCampo,
    const QString& sufixo, TMarcaWhere marca);

// The same for a data grid's column, through the grid's data source (the grid
// names no dataset while a failed sort left it closed). Does nothing when the
// column's grid has no query behind it.
void OrdenaPelaColuna(vcl::TApplication* app, vcl::TColumn* Column, TMarcaWhere marca);

} // namespace forms
