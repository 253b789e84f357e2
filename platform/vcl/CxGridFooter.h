#pragma once

#include <QPointer>
#include <QWidget>

namespace vcl {

class TcxGridTableView;

namespace cxgrid {

class CxGridTree;
class CxGridViewModel;

// The footer row under a view: each column's summary texts under it.
class CxGridFooter : public QWidget
{
    Q_OBJECT

public:
    CxGridFooter(TcxGridTableView* view, CxGridTree* tree, CxGridViewModel* model, QWidget* parent);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<TcxGridTableView> view_;
    CxGridTree* tree_;
    CxGridViewModel* model_;
};

} // namespace cxgrid
} // namespace vcl
