#pragma once

#include "vcl/CxGridRecord.h"

namespace vcl {

class TcxGridTableView;

// The rows of a view as it shows them (View.ViewData).
class TcxGridViewData
{
public:
    explicit TcxGridViewData(TcxGridTableView* view);

    int RowCount() const;
    TcxGridRecord Rows(int rowIndex) const;
    int RecordCount() const;
    TcxGridRecord Records(int recordIndex) const;
    // Every master row, with its detail level.
    void Expand(bool recurse = false);
    void Collapse(bool recurse = false);

private:
    TcxGridTableView* view_;
};

} // namespace vcl
