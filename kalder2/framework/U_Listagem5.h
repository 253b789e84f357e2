#pragma once

#include "report/ListingReport.h"

namespace rtl {
class TComponent;
}

namespace vcl {
class TDBGrid;
class TcxGridDBBandedTableView;
class TcxGridDBTableView;
} // namespace vcl

namespace kalder2 {

struct TEntradaListagem;

// The column listing that the list windows print from their grid: every
// column of a data grid or of a table view, the visible columns of a banded
// view, in grid order (the shared listing core lays them out).
class TF_Listagem5 : public report::ListingReport
{
public:
    explicit TF_Listagem5(rtl::TComponent* owner);

    void CriaRelatorio(vcl::TDBGrid* Grid);
    void CriaRelatorio(vcl::TcxGridDBTableView* View);
    void CriaRelatorio(vcl::TcxGridDBBandedTableView* View);

    // The list window's print: builds the listing from the grid it names,
    // titles it and shows the preview.
    static void Imprime(rtl::TComponent* owner, const TEntradaListagem& entrada);

private:
    rtl::TComponent* owner_;
};

} // namespace kalder2
