#pragma once

#include <QPointer>
#include <QTreeView>

#include <functional>

namespace vcl {

class TcxDBVerticalGrid;

namespace cxvgrid {

class CxVerticalGridModel;

// The Qt tree that shows a vertical grid: clicks, keys and edits become the
// grid's user actions, run in the event guard.
class CxVerticalGridTree : public QTreeView
{
    Q_OBJECT

public:
    CxVerticalGridTree(TcxDBVerticalGrid* grid, CxVerticalGridModel* model);

    void SyncFromRows();
    void CommitEditor();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool run(const std::function<void()>& action);

    TcxDBVerticalGrid* grid_;
    CxVerticalGridModel* model_;
    bool syncing_ = false;
    bool syncPending_ = true;
};

} // namespace cxvgrid
} // namespace vcl
