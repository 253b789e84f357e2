#pragma once

#include <QPointer>
#include <QWidget>

namespace vcl {

class TcxGridBandedTableView;

namespace cxgrid {

class CxGridTree;
class CxGridViewModel;

// The row of band captions above a banded view's column headers; each band
// spans the columns it holds.
class CxGridBandHeader : public QWidget
{
    Q_OBJECT

public:
    CxGridBandHeader(TcxGridBandedTableView* view, CxGridTree* tree, CxGridViewModel* model, QWidget* parent);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<TcxGridBandedTableView> view_;
    CxGridTree* tree_;
    CxGridViewModel* model_;
};

} // namespace cxgrid
} // namespace vcl
