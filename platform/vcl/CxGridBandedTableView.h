#pragma once

#include "vcl/CxGridBand.h"
#include "vcl/CxGridBandedColumn.h"
#include "vcl/CxGridTableView.h"

namespace vcl {

// A table view whose columns sit in bands: captioned groups shown above the
// column headers, the fixed left bands first and the fixed right bands last.
// A column of a hidden band is not shown (its own Visible stays as it is).
class TcxGridBandedTableView : public TcxGridTableView
{
    Q_OBJECT

public:
    explicit TcxGridBandedTableView(rtl::TComponent* owner = nullptr);
    ~TcxGridBandedTableView() override;

    QString ClassName() const override { return QStringLiteral("TcxGridBandedTableView"); }

    TcxGridBands* Bands() { return &bands_; }
    const TcxGridBands* Bands() const { return &bands_; }
    TcxGridBandedColumn* CreateColumn() override
    {
        return static_cast<TcxGridBandedColumn*>(TcxGridTableView::CreateColumn());
    }
    // The visible bands in the order they show.
    QList<TcxGridBand*> VisibleBandList() const;
    // A band's columns as shown, by ColIndex.
    QList<TcxGridBandedColumn*> BandColumns(const TcxGridBand* band, bool visibleOnly = true) const;
    QList<TcxGridColumn*> VisibleColumnList() const override;
    // The width a band shows with.
    int BandWidth(const TcxGridBand* band) const;

    void BandChanged();

protected:
    TcxGridColumn* NewColumn(rtl::TComponent* owner) override { return new TcxGridBandedColumn(owner); }

private:
    TcxGridBands bands_;
};

} // namespace vcl
