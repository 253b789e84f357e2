#pragma once

#include "vcl/Types.h"

#include <QList>
#include <QString>

#include <memory>

namespace vcl {

class TcxGridBandedTableView;

enum TcxGridBandFixedKind { fkNone, fkLeft, fkRight };

// A band of a banded view: a captioned group of columns. Fixed bands stay at
// the left or right edge; a hidden band hides its columns.
class TcxGridBand
{
public:
    explicit TcxGridBand(TcxGridBandedTableView* view);

    TcxGridBandedTableView* GridView() const { return view_; }
    int Index() const;

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    // 0: the sum of its columns' widths.
    int Width() const { return width_; }
    void SetWidth(int width);
    TcxGridBandFixedKind FixedKind() const { return fixedKind_; }
    void SetFixedKind(TcxGridBandFixedKind kind);
    TAlignment HeaderAlignmentHorz = taCenter;
    bool Moving = true;
    bool Sizing = true;

private:
    void Changed();

    TcxGridBandedTableView* view_;
    QString caption_;
    bool visible_ = true;
    int width_ = 0;
    TcxGridBandFixedKind fixedKind_ = fkNone;
};

// The bands of a banded view, in their order.
class TcxGridBands
{
public:
    explicit TcxGridBands(TcxGridBandedTableView* view);
    ~TcxGridBands();

    int Count() const { return int(bands_.size()); }
    TcxGridBand* Items(int index) const;
    TcxGridBand* operator[](int index) const { return Items(index); }
    TcxGridBand* Add();
    void Delete(int index);
    void Clear();
    int IndexOf(const TcxGridBand* band) const;

private:
    TcxGridBandedTableView* view_;
    QList<std::shared_ptr<TcxGridBand>> bands_;
};

} // namespace vcl
