#include "forms/OrdenacaoTitulo.h"

#include "data/DataSource.h"
#include "data/Field.h"
#include "data/Query.h"
#include "vcl/Application.h"
#include "vcl/CursorScope.h"
#include "vcl/DBGrid.h"
#include "vcl/Screen.h"

namespace forms {

void OrdenaPorTitulo(vcl::TApplication* app, data::TCustomQuery& query, const QString& nomeDoCampo,
    const QString& sufixo, TMarcaWhere marca)
{
    vcl::TCursorScope ampulheta(*app->Screen(), vcl::crHourGlass);
    // The open dataset's own field list names what reaches the SQL; while a
    // failed sort left it closed, the column's name came from that same list.
    const QString campo = query.Active() ? query.FieldByName(nomeDoCampo)->FieldName() : nomeDoCampo;
    rtl::TStringList linhas = query.SQL();
    TrocaOrdemLista(linhas, campo, sufixo, marca);
    TrocaSqlMantendoParametros(query, linhas);
    query.Open();
}

void OrdenaPelaColuna(vcl::TApplication* app, vcl::TColumn* Column, TMarcaWhere marca)
{
    if (!Column || !Column->Grid() || !Column->Grid()->DataSource())
        return;
    if (auto* query = dynamic_cast<data::TCustomQuery*>(Column->Grid()->DataSource()->DataSet()))
        OrdenaPorTitulo(app, *query, Column->FieldName(), QString(), marca);
}

} // namespace forms
