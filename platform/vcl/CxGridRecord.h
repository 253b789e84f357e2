#pragma once

#include "rtl/Variant.h"

#include <QString>

namespace vcl {

class TcxGridTableView;

// A record of a view as its handlers see it (ARecord, AViewInfo.GridRecord,
// ViewData.Rows[i]): a light handle on the view, valid while the view's rows
// stay as they are.
class TcxGridRecord
{
public:
    TcxGridRecord() = default;
    TcxGridRecord(TcxGridTableView* view, int recordIndex);

    bool IsValid() const { return view_ && recordIndex_ >= 0; }
    TcxGridTableView* GridView() const { return view_; }
    int RecordIndex() const { return recordIndex_; }
    // The row the record shows in; -1 when filtered out.
    int Index() const;
    rtl::Variant Values(int itemIndex) const;
    QString DisplayTexts(int itemIndex) const;
    bool Focused() const;
    bool Selected() const;
    void SetSelected(bool selected) const;
    // Master rows of a view with a detail level.
    bool Expanded() const;
    void Expand(bool recurse = false) const;
    void Collapse(bool recurse = false) const;

private:
    TcxGridTableView* view_ = nullptr;
    int recordIndex_ = -1;
};

} // namespace vcl
