/*
 * Turns a grid's columns into a neutral column list and hands it, with the grid's dataset, to the
 * base listing report. The CriaRelatorio overloads differ only in how they reach the columns and
 * the dataset; Imprime picks one, sets the title and runs the preview modally over the finished
 * report.
 */
#include "framework/U_Listagem5.h"

#include "framework/C_EntryGrid5.h"
#include "framework/U_Preview.h"
#include "framework/U_Relatorio_Default5.h"

#include "report/Label.h"

#include "data/DataSource.h"
#include "vcl/CxGridColumn.h"
#include "vcl/CxGridDBBandedTableView.h"
#include "vcl/CxGridDBTableView.h"
#include "vcl/DBGrid.h"

#include <memory>

namespace kalder2 {

namespace {

QList<report::GridListingColumn> ColunasDaVisao(const vcl::TcxGridTableView& view)
{
    QList<report::GridListingColumn> columns;
    for (int i = 0; i < view.ColumnCount(); ++i) {
        // Hidden columns are passed on with their flag, not dropped here; the grid kind given to
        // the base goes with them.
        const vcl::TcxGridColumn* c = view.Columns(i);
        columns.append({c->Caption(), c->Width(), c->FieldName(), c->Visible()});
    }
    return columns;
}

} // namespace

TF_Listagem5::TF_Listagem5(rtl::TComponent* owner)
    : owner_(owner)
{
    Logotipo = TF_Relatorio_Default5::LogotipoDe(owner);
}

void TF_Listagem5::CriaRelatorio(vcl::TDBGrid* Grid)
{
    // Without a grid or data source nothing is built and the report stays as constructed.
    if (!Grid || !Grid->DataSource())
        return;
    QList<report::GridListingColumn> columns;
    const vcl::TDBGridColumns* all = Grid->Columns();
    for (int i = 0; i < all->Count(); ++i) {
        const vcl::TColumn* c = all->Items(i);
        columns.append({c->Title()->Caption(), c->Width(), c->FieldName(), c->Visible()});
    }
    ListingReport::CriaRelatorio(Grid->DataSource()->DataSet(), columns, report::ListingGridKind::DataGrid);
}

void TF_Listagem5::CriaRelatorio(vcl::TcxGridDBTableView* View)
{
    if (!View)
        return;
    ListingReport::CriaRelatorio(
        View->DataController()->DataSet(), ColunasDaVisao(*View), report::ListingGridKind::TableView);
}

void TF_Listagem5::CriaRelatorio(vcl::TcxGridDBBandedTableView* View)
{
    if (!View)
        return;
    ListingReport::CriaRelatorio(
        View->DataController()->DataSet(), ColunasDaVisao(*View), report::ListingGridKind::BandedView);
}

void TF_Listagem5::Imprime(rtl::TComponent* owner, const TEntradaListagem& entrada)
{
    auto F_Listagem5 = std::make_unique<TF_Listagem5>(owner);
    // The first grid set wins, in this order; with none set the preview still opens, on a report
    // without a listing.
    if (entrada.Grid)
        F_Listagem5->CriaRelatorio(entrada.Grid);
    else if (entrada.TableView)
        F_Listagem5->CriaRelatorio(entrada.TableView);
    else if (entrada.BandedView)
        F_Listagem5->CriaRelatorio(entrada.BandedView);
    F_Listagem5->QRLabel1->Caption = entrada.Titulo;
    // Declared after the listing, so it is destroyed first: the preview keeps a pointer to the
    // listing's report.
    auto F_Preview = std::make_unique<TF_Preview>(owner);
    F_Preview->ExecuteListagem(F_Listagem5->Relatorio);
}

} // namespace kalder2
