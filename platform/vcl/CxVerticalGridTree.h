#pragma once

#include <QList>
#include <QPointer>
#include <QRect>
#include <QTreeView>

#include <functional>

namespace vcl {

class TcxDBEditorRow;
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

    // Where the buttons of a button-edit row are drawn, in the viewport's
    // coordinates, one rectangle per button (empty where it is not drawn:
    // an invisible button, a row out of sight, or another row than the
    // focused one when only the focused row shows its buttons).
    QList<QRect> ButtonRects(const TcxDBEditorRow* row) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    bool run(const std::function<void()>& action);
    // The row and button drawn at a point of the viewport; -1 when none.
    int buttonAt(const QPoint& point, TcxDBEditorRow** row) const;

    TcxDBVerticalGrid* grid_;
    CxVerticalGridModel* model_;
    bool syncing_ = false;
    bool syncPending_ = true;
};

} // namespace cxvgrid
} // namespace vcl
