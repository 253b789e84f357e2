#pragma once

#include "vcl/CxGridColumn.h"

namespace vcl {

// Where a column of a banded view sits: its band, its place in the band's
// row, and the row inside the band.
struct TcxGridBandedColumnPosition
{
    int BandIndex = 0;
    int ColIndex = 0;
    int RowIndex = 0;
};

class TcxGridBandedColumn : public TcxGridColumn
{
    Q_OBJECT

public:
    explicit TcxGridBandedColumn(rtl::TComponent* owner = nullptr)
        : TcxGridColumn(owner)
    { }

    QString ClassName() const override { return QStringLiteral("TcxGridBandedColumn"); }

    TcxGridBandedColumnPosition Position() const { return position_; }
    void SetPosition(int bandIndex, int colIndex = -1, int rowIndex = 0);
    int BandIndex() const { return position_.BandIndex; }

private:
    TcxGridBandedColumnPosition position_;
};

} // namespace vcl
