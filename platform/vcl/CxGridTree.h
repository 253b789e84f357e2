#pragma once

#include <QPointer>
#include <QTreeView>

namespace vcl {

class TcxGridTableView;

namespace cxgrid {

class CxGridCellDelegate;
class CxGridViewModel;

// The Qt tree that shows a view: mouse and keys become the view's user
// actions (run in the event guard), and the view's focus is shown as the
// tree's current cell. Selection is drawn by the delegate, not by Qt.
class CxGridTree : public QTreeView
{
    Q_OBJECT

public:
    CxGridTree(TcxGridTableView* view, CxGridViewModel* model, QWidget* parent);

    void SyncFocus();
    CxGridCellDelegate* Delegate() const { return delegate_; }
    CxGridViewModel* Model() const { return model_; }
    // Writes the open cell editor's text (a post from code writes it first).
    void CommitEditor();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool runUserAction(const std::function<void()>& action);
    void moveColumn(int step);

    QPointer<TcxGridTableView> view_;
    CxGridViewModel* model_;
    CxGridCellDelegate* delegate_;
    bool syncing_ = false;
    QPersistentModelIndex shownFocus_; // the focused row as last drawn
};

} // namespace cxgrid
} // namespace vcl
