/*
 * Turns mouse and key input on the grid into calls on the table view and its controller, and shows
 * the view's focus as the tree's current cell. Input handlers translate a QModelIndex into a view
 * row, record or column through the model, then pass a closure to runUserAction, which hands it to
 * Dispatch. SyncFocus works the other way, from the view's focused record and column to an index.
 * view_ becomes null when the view is destroyed, so code that may run after that tests it.
 */
#include "vcl/CxGridTree.h"

#include "vcl/CxGridCellDelegate.h"
#include "vcl/CxGridTableView.h"
#include "vcl/CxGridViewModel.h"
#include "vcl/Guard.h"
#include "vcl/Keys.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace vcl::cxgrid {

CxGridTree::CxGridTree(TcxGridTableView* view, CxGridViewModel* model, QWidget* parent)
    : QTreeView(parent)
    , view_(view)
    , model_(model)
    , delegate_(new CxGridCellDelegate(view, this))
{
    setModel(model);
    setItemDelegate(delegate_);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // Root decoration gives column 0 the indent that mousePressEvent tests for clicks on the
    // branch sign.
    setRootIsDecorated(view->IsMaster());
    // Expansion belongs to the view (SetRecordExpanded). If Qt toggled items itself, the tree and
    // the view could disagree.
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    // Rows are one line; a master row's details, a grid of their own height,
    // make its site measure them (CxGridSite::rebuildDetails).
    setUniformRowHeights(true);
    setAllColumnsShowFocus(false);
    header()->setSectionsMovable(false);
    header()->setSectionsClickable(true);
    header()->setStretchLastSection(false);
    // The view's OnMouseMove wants moves without a pressed button too.
    setMouseTracking(true);
}

// Returns false without running the action when the view is gone, otherwise what Dispatch returns.
// mousePressEvent opens an editor only on true.
bool CxGridTree::runUserAction(const std::function<void()>& action)
{
    if (!view_)
        return false;
    return Dispatch(view_, action);
}

void CxGridTree::SyncFocus()
{
    // syncing_ stops a nested call while setCurrentIndex and scrollTo run, as both can set off
    // further signals.
    if (!view_ || syncing_)
        return;
    syncing_ = true;
    const int record = view_->DataController()->FocusedRecordIndex();
    // A focused column that is not shown gives -1. Column 0 then stands in, so the focused row can
    // still be found.
    const int column = std::max(0, model_->ModelColumnOf(view_->FocusedColumn()));
    const QModelIndex index = model_->IndexOfRecord(record, column);
    // Only the rows that lose and gain the focus look different.
    auto updateRow = [this](const QModelIndex& at) {
        if (!at.isValid())
            return;
        // visualRect covers one cell, so the rectangle is widened to the whole viewport to repaint
        // the full row.
        const QRect row = visualRect(at);
        viewport()->update(QRect(0, row.top(), viewport()->width(), row.height()));
    };
    updateRow(shownFocus_);
    if (index.isValid()) {
        // NoUpdate moves the current cell without touching Qt's selection.
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        scrollTo(index);
        updateRow(index);
    }
    // With neither an old nor a new row to repaint, for example after a model reset made
    // shownFocus_ invalid, the whole viewport is redrawn.
    if (!shownFocus_.isValid() && !index.isValid())
        viewport()->update();
    // Stored last, because the old value was needed above to repaint the row that lost the focus.
    shownFocus_ = index;
    syncing_ = false;
}

void CxGridTree::CommitEditor()
{
    // The text must be committed while the editor still exists, so closing comes second. NoHint
    // keeps Qt from opening an editor in a neighbouring cell.
    if (QWidget* editor = delegate_->OpenEditor()) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void CxGridTree::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    // Empty space, detail items and other buttons keep Qt's handling. A left press on a row does
    // not reach the base class, so the view decides where the focus goes.
    if (!index.isValid() || model_->IsDetailItem(index) || event->button() != Qt::LeftButton) {
        QTreeView::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    // The view is addressed by row, but the record is kept as well: it finds the cell again if the
    // click changes the order of the rows.
    const int row = model_->ViewRowOf(index);
    const int record = model_->RecordOf(index);
    TcxGridTableView* view = view_;
    // The branch sign of a master row opens or closes its details.
    if (view->IsMaster() && index.column() == 0 && event->position().x() < visualRect(index).x()) {
        runUserAction([view, record] { view->SetRecordExpanded(record, !view->IsRecordExpanded(record)); });
        return;
    }
    const TShiftState shift = ShiftStateOf(event->modifiers());
    TcxGridColumn* column = model_->ColumnAt(index.column());
    // ColumnAt gives null for the check column, so this press toggles the row's check and is not a
    // cell click.
    if (!column && model_->HasCheckColumn()) {
        runUserAction([view, row] { view->ToggleRowCheck(row); });
        return;
    }
    const bool done = runUserAction([view, row, column, shift] { view->ClickCell(row, column, shift); });
    // view_ is tested again because the click can run handlers that destroy the view.
    if (done && column && view_ && view_->OptionsBehavior.ImmediateEditor
        && (model_->flags(index) & Qt::ItemIsEditable))
        edit(model_->IndexOfRecord(record, index.column()));
}

void CxGridTree::mouseReleaseEvent(QMouseEvent* event)
{
    // The base class is not called, so Qt emits no clicked signal for the release.
    event->accept();
}

void CxGridTree::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && model_->IsDetailItem(index)) {
        QTreeView::mouseDoubleClickEvent(event);
        return;
    }
    // A double click outside the rows is still reported, with row -1 and no column.
    const int row = index.isValid() ? model_->ViewRowOf(index) : -1;
    TcxGridColumn* column = index.isValid() ? model_->ColumnAt(index.column()) : nullptr;
    TcxGridTableView* view = view_;
    runUserAction([view, row, column] { view->DblClickCell(row, column); });
}

void CxGridTree::mouseMoveEvent(QMouseEvent* event)
{
    QTreeView::mouseMoveEvent(event);
    // Without a handler nothing is dispatched, which keeps plain mouse movement cheap.
    if (!view_ || !view_->OnMouseMove)
        return;
    const QPoint at = event->position().toPoint();
    const TShiftState shift = ShiftStateOf(event->modifiers());
    TcxGridTableView* view = view_;
    runUserAction([view, at, shift] { view->MouseMove(at.x(), at.y(), shift); });
}

bool CxGridTree::viewportEvent(QEvent* event)
{
    // Leaving the rows, also towards the headers, is the view's mouse leave.
    if (event->type() == QEvent::Leave && view_ && view_->OnMouseLeave) {
        TcxGridTableView* view = view_;
        runUserAction([view] { view->MouseLeave(); });
    }
    return QTreeView::viewportEvent(event);
}

void CxGridTree::moveColumn(int step)
{
    const QList<TcxGridColumn*> columns = view_->VisibleColumnList();
    // indexOf gives -1 when no visible column has the focus: a step of 1 then lands on column 0, a
    // step of -1 on -2, which does nothing. There is no wrapping at either end.
    const qsizetype at = columns.indexOf(view_->FocusedColumn());
    const qsizetype next = at + step;
    if (next >= 0 && next < columns.size()) {
        TcxGridTableView* view = view_;
        TcxGridColumn* column = columns.at(next);
        runUserAction([view, column] { view->SetFocusedColumn(column); });
    }
}

void CxGridTree::keyPressEvent(QKeyEvent* event)
{
    if (!view_) {
        QTreeView::keyPressEvent(event);
        return;
    }
    TcxGridTableView* view = view_;
    int key = VirtualKeyOf(event->key());
    const TShiftState shift = ShiftStateOf(event->modifiers());
    if (view->OnKeyDown && key != 0) {
        // The handler gets key by reference and sets it to 0 to consume the key, so the closure
        // has to run before the test below.
        runUserAction([view, &key, shift] { view->OnKeyDown(view, key, shift); });
        if (key == 0)
            return;
    }
    TcxGridTableController* controller = view->Controller();
    switch (event->key()) {
    case Qt::Key_Up:
        runUserAction([controller] { controller->GoToPrev(); });
        return;
    case Qt::Key_Down:
        runUserAction([controller] { controller->GoToNext(); });
        return;
    case Qt::Key_PageUp:
        runUserAction([controller] {
            // Pages are a fixed ten rows, held at the first: from row 4, max(0, -6) gives 0.
            controller->SetFocusedRowIndex(std::max(0, controller->FocusedRowIndex() - 10));
        });
        return;
    case Qt::Key_PageDown:
        runUserAction([view, controller] {
            // Held at the last row: with 25 rows, row 20 goes to min(24, 30) = 24.
            controller->SetFocusedRowIndex(
                std::min(view->DataController()->RowCount() - 1, controller->FocusedRowIndex() + 10));
        });
        return;
    case Qt::Key_Home:
        if (event->modifiers() & Qt::ControlModifier) {
            runUserAction([controller] { controller->GoToFirst(); });
            return;
        }
        break;
    case Qt::Key_End:
        if (event->modifiers() & Qt::ControlModifier) {
            runUserAction([controller] { controller->GoToLast(); });
            return;
        }
        break;
    case Qt::Key_Left:
        moveColumn(-1);
        return;
    case Qt::Key_Right:
        moveColumn(1);
        return;
    case Qt::Key_Space: {
        TcxGridColumn* column = view->FocusedColumn();
        const int row = controller->FocusedRowIndex();
        // The Kind test is what makes the static_cast below valid.
        if (column && column->Properties()->Kind() == TcxEditorKind::CheckBox && column->CanEdit()) {
            runUserAction([view, row, column] {
                const auto* check = static_cast<const TcxCheckBoxProperties*>(column->Properties());
                // Values takes a record index, so the row is translated first. The new state is
                // worked out from the cell's current value.
                view->SetCellEditValue(row, column,
                    check->Toggled(view->DataController()->Values(
                        view->DataController()->RecordIndexOfRow(row), column->Index())));
            });
            return;
        }
        break;
    }
    case Qt::Key_A:
        if ((event->modifiers() & Qt::ControlModifier) && view->OptionsSelection.MultiSelect) {
            runUserAction([controller] { controller->SelectAll(); });
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (view->OptionsBehavior.GoToNextCellOnEnter) {
            moveColumn(1);
            return;
        }
        // An ignored key event goes on to the parent widget, so a surrounding form can still react
        // to Enter.
        event->ignore();
        return;
    default:
        break;
    }
    // Keys that break out of the switch end here, where the edit triggers set in the constructor
    // can open an editor.
    QTreeView::keyPressEvent(event);
}

void CxGridTree::paintEvent(QPaintEvent* event)
{
    QTreeView::paintEvent(event);
    // The text is painted after the base class, over the empty viewport, and only when the model
    // has no top-level rows.
    if (!view_ || model_->ItemCount() > 0)
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    painter.drawText(
        viewport()->rect().adjusted(0, 8, 0, 0), Qt::AlignHCenter | Qt::AlignTop, view_->NoDataText());
}

} // namespace vcl::cxgrid
