/*
 * Shows a dataset as a table, where row r stands for record number r + 1. Dataset notices arrive
 * through Link and refresh the model, the layout or the current cell; mouse, key and header
 * actions go through runUser to the dataset and the grid's events. applyLayout is the common path
 * after larger changes: it resets the model, sets up the headers, sizes the columns, places the
 * current cell and schedules fetching. syncing_ is raised while the grid itself changes widths or
 * the current cell, so that those changes are not taken for the user's.
 */
#include "vcl/DBGrid.h"

#include <QScrollBar>

#include <algorithm>

#include "vcl/DBGridModel.h"
#include "vcl/Guard.h"
#include "vcl/Keys.h"
#include "vcl/RowFetcher.h"

#include "data/DataLink.h"
#include "data/DataSet.h"
#include "data/Field.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTabWidget>

namespace vcl {

namespace {

// Remembers the cell editor that is open, so that leaving the grid can write it.
class EditorTracker : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The view calls this const method to open an editor, hence the mutable pointer. QPointer
    // turns null by itself if the editor is deleted by another route.
    QWidget* createEditor(
        QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        open_ = editor;
        return editor;
    }
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override
    {
        // The editor being destroyed may be an older one than the one now tracked, so the pointer
        // is cleared just when they are the same.
        if (open_ == editor)
            open_ = nullptr;
        QStyledItemDelegate::destroyEditor(editor, index);
    }
    QWidget* Open() const { return open_.data(); }

private:
    mutable QPointer<QWidget> open_;
};

} // namespace

// Turns the dataset's notices into calls on the grid, from the costliest to the lightest: an
// opened or closed dataset or a new layout rebuilds the columns, changed data resets the model, a
// scroll moves the current cell, and a change of edit state touches the indicator alone.
// UpdateData is the reverse direction, where the dataset asks for text still held in an open cell
// editor.
class TDBGrid::Link : public data::TDataLink
{
public:
    explicit Link(TDBGrid* grid)
        : grid_(grid)
    { }

protected:
    void ActiveChanged() override { grid_->activeChanged(); }
    void DataSetChanged() override { grid_->dataSetChanged(); }
    void DataSetScrolled(int) override { grid_->scrolled(); }
    void LayoutChanged() override { grid_->activeChanged(); }
    void RecordChanged(data::TField*) override { grid_->recordChanged(); }
    void EditingChanged() override { grid_->model_->IndicatorChanged(); }
    void RowsFetched() override { grid_->rowsFetched(); }
    void UpdateData() override { grid_->CommitPendingEdit(); }

private:
    TDBGrid* grid_;
};

TDBGrid::TDBGrid(rtl::TComponent* owner)
    : QTableView(nullptr)
    , TWinControl(owner)
    , link_(std::make_unique<Link>(this))
    , columns_(this)
    , model_(new dbgrid::DBGridModel(this))
    , fetcher_(new TRowFetcher(
          this, [this] { return DataSet(); }, this))
    , options_(dgEditing | dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgTabs
          | dgConfirmDelete | dgCancelOnExit)
{
    setModel(model_);
    setItemDelegate(new EditorTracker(this));
    // Qt's own selection is off because the grid keeps its selected rows in selectedRows_; Qt's
    // current cell still follows the dataset through syncCurrent.
    setSelectionMode(QAbstractItemView::NoSelection);
    // Tab leaves the grid for the next control; the arrows move in it.
    setTabKeyNavigation(false);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
        | QAbstractItemView::SelectedClicked);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    QObject::connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (TColumn* column = columnAtSection(section))
            runUser([this, column] { TitleClick(column); });
    });
    QObject::connect(
        horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
            // Widths set by sizeColumns also raise this signal. Without the check, a computed
            // width would be stored in the column as if the user had dragged it, and the column
            // would then stop sharing the room.
            if (syncing_)
                return;
            if (TColumn* column = columnAtSection(section)) {
                // The flag is up during SetWidth so that a ColumnsChanged call coming from it does
                // not lay out the whole grid in the middle of a drag.
                syncing_ = true;
                column->SetWidth(size);
                syncing_ = false;
            }
        });
    resize(320, 120);
    InitControl();
    // Comes last, since it uses the model, both headers and the fetcher set up above.
    applyLayout();
}

TDBGrid::~TDBGrid()
{
    // The link calls back into the grid, so it is detached here, while the columns, model and
    // fetcher it reaches still exist.
    link_->SetDataSource(nullptr);
}

data::TDataSource* TDBGrid::DataSource() const
{
    return link_->DataSource();
}

void TDBGrid::SetDataSource(data::TDataSource* source)
{
    link_->SetDataSource(source);
    activeChanged();
}

data::TDataSet* TDBGrid::DataSet() const
{
    // An inactive link counts as no dataset, so the other methods need a single null test to cover
    // both an unbound grid and a closed dataset.
    return link_->Active() ? link_->DataSet() : nullptr;
}

void TDBGrid::SetSelectedIndex(int index)
{
    // An index out of range or already selected raises no column events, but the current cell is
    // still put back in case Qt's has drifted from it.
    if (index < 0 || index >= columns_.Count() || index == selectedIndex_) {
        syncCurrent();
        return;
    }
    // OnColExit runs while selectedIndex_ still names the old column, and OnColEnter once it names
    // the new one, so each handler sees the column it is told about.
    if (OnColExit)
        OnColExit(this);
    selectedIndex_ = index;
    syncCurrent();
    if (OnColEnter)
        OnColEnter(this);
}

data::TField* TDBGrid::SelectedField() const
{
    TColumn* column = columns_.Items(selectedIndex_);
    return column ? column->Field() : nullptr;
}

void TDBGrid::SetSelectedField(data::TField* field)
{
    for (int i = 0; i < columns_.Count(); ++i) {
        if (columns_.Items(i)->Field() == field) {
            SetSelectedIndex(i);
            return;
        }
    }
}

int TDBGrid::FieldCount() const
{
    return int(columns_.VisibleColumns().size());
}

data::TField* TDBGrid::Fields(int index) const
{
    // The index counts visible columns, unlike SelectedIndex, which counts them all. With the
    // second of three columns hidden, Fields(1) is the third column's field. value() gives null
    // for an index out of range.
    TColumn* column = columns_.VisibleColumns().value(index);
    return column ? column->Field() : nullptr;
}

QList<int> TDBGrid::SelectedRows() const
{
    QList<int> rows;
    for (int row : selectedRows_)
        rows << row;
    return rows;
}

void TDBGrid::SelectRow(int recordIndex, bool selected)
{
    // Without dgMultiSelect the call does nothing, and a negative index, meaning no row, is
    // refused.
    if (!(options_ & dgMultiSelect) || recordIndex < 0)
        return;
    if (selected)
        selectedRows_.insert(recordIndex);
    else
        selectedRows_.erase(recordIndex);
    viewport()->update();
}

void TDBGrid::ClearSelection()
{
    selectedRows_.clear();
    anchor_ = -1;
    viewport()->update();
}

void TDBGrid::SetColumnsShareWidth(bool share)
{
    shareWidth_ = share;
    sizeColumns();
}

void TDBGrid::SetReadOnly(bool readOnly)
{
    // An open editor is written while the grid still accepts edits; once readOnly_ is set,
    // CanEditColumn refuses every column and the typed text would be lost.
    if (readOnly && state() == QAbstractItemView::EditingState)
        CommitPendingEdit();
    readOnly_ = readOnly;
    model_->Reset();
    syncCurrent();
}

void TDBGrid::SetOptions(TDBGridOptions options)
{
    options_ = options;
    applyLayout();
}

bool TDBGrid::CanEditColumn(const TColumn* column) const
{
    // Each level can forbid the edit: the grid, its options, the column, the link and last the
    // field. A column without a field cannot be edited either.
    if (readOnly_ || !(options_ & dgEditing) || !column || column->ReadOnly() || link_->ReadOnly())
        return false;
    data::TField* field = column->Field();
    return field && field->CanModify();
}

// --- user actions

bool TDBGrid::runUser(const std::function<void()>& action)
{
    return Dispatch(action);
}

void TDBGrid::ClickCell(int recordIndex, TColumn* column)
{
    data::TDataSet* dataSet = DataSet();
    // Record numbers start at 1 and rows at 0, so row 0 is record 1. The record moves first and
    // the column second, so OnCellClick finds both already in place.
    if (dataSet && recordIndex >= 0 && recordIndex < model_->rowCount())
        dataSet->SetRecNo(recordIndex + 1);
    if (column)
        SetSelectedIndex(column->Index());
    if (OnCellClick)
        OnCellClick(column);
}

void TDBGrid::DblClickCell(int recordIndex, TColumn* column)
{
    data::TDataSet* dataSet = DataSet();
    if (dataSet && recordIndex >= 0 && recordIndex < model_->rowCount())
        dataSet->SetRecNo(recordIndex + 1);
    // A double click outside the cells arrives as row -1 and a null column; neither moves then,
    // but DblClick still runs.
    if (column)
        SetSelectedIndex(column->Index());
    DblClick();
}

void TDBGrid::TitleClick(TColumn* column)
{
    if (OnTitleClick)
        OnTitleClick(column);
}

bool TDBGrid::EditCell(TColumn* column, const QString& text)
{
    if (!CanEditColumn(column))
        return false;
    // The dataset must be in edit mode before SetText; a refusal returns false with the field
    // unchanged.
    if (!link_->Edit())
        return false;
    column->Field()->SetText(text);
    return true;
}

void TDBGrid::CommitPendingEdit()
{
    // The cast relies on the constructor having installed an EditorTracker as the item delegate;
    // another delegate set on this view would break it.
    auto* tracker = static_cast<EditorTracker*>(itemDelegate());
    if (QWidget* editor = tracker->Open()) {
        // commitData hands the text to the model, and closeEditor then ends the edit, which clears
        // the tracked pointer through destroyEditor. In the other order there would be no editor
        // left to read.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    TWinControl::CommitPendingEdit();
}

// --- following the dataset

void TDBGrid::activeChanged()
{
    // The selection and the anchor are row numbers of the previous set of records, so they mean
    // nothing after an opening, a closing or a new layout. The columns are rebuilt before
    // applyLayout, which sizes them.
    selectedRows_.clear();
    anchor_ = -1;
    columns_.RebuildDefault();
    applyLayout();
    // Opened again (other columns, maybe fewer), the grid starts at its first column.
    horizontalScrollBar()->setValue(0);
}

void TDBGrid::dataSetChanged()
{
    model_->Reset();
    applyLayout();
}

void TDBGrid::rowsFetched()
{
    // Rows are appended instead of resetting the model, then the fetcher is scheduled again, so
    // each batch that arrives leads on to the next.
    model_->AppendRows();
    fetcher_->Schedule();
}

void TDBGrid::scrolled()
{
    // Moving to another record changes no cell text, so the model is not reset: the indicator, the
    // current cell and the painting are enough.
    model_->IndicatorChanged();
    syncCurrent();
    viewport()->update();
}

void TDBGrid::recordChanged()
{
    if (data::TDataSet* dataSet = DataSet())
        model_->RowChanged(dataSet->CurrentRow());
}

void TDBGrid::ColumnsChanged()
{
    if (!syncing_)
        applyLayout();
}

int TDBGrid::CharWidth(int characters) const
{
    // The width of that many zeros plus 4 pixels: with a 7-pixel zero, 12 characters take 88.
    return fontMetrics().horizontalAdvance(u'0') * characters + 4;
}

TColumn* TDBGrid::columnAtSection(int section) const
{
    return model_->ColumnAt(section);
}

void TDBGrid::applyLayout()
{
    // The old value is kept and put back, not simply cleared, so a call made while an outer one is
    // syncing does not lower the flag too early.
    const bool wasSyncing = syncing_;
    syncing_ = true;
    model_->Reset();
    horizontalHeader()->setVisible(options_ & dgTitles);
    verticalHeader()->setVisible(options_ & dgIndicator);
    if (options_ & dgIndicator)
        verticalHeader()->setFixedWidth(16);
    horizontalHeader()->setSectionResizeMode(
        (options_ & dgColumnResize) ? QHeaderView::Interactive : QHeaderView::Fixed);
    setShowGrid((options_ & dgColLines) || (options_ & dgRowLines));
    setSelectionBehavior(
        (options_ & dgRowSelect) ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    syncing_ = wasSyncing;
    // Sizing follows the model reset and the header setup, because it walks the model's current
    // columns and measures the viewport that the headers leave.
    sizeColumns();
    syncCurrent();
    fetcher_->Schedule();
}

void TDBGrid::sizeColumns()
{
    const bool wasSyncing = syncing_;
    syncing_ = true;
    // An empty list means that each column takes its own width: sharing is off, or the viewport
    // has no width yet, or there are no columns.
    const QList<int> shared = shareWidth_ ? sharedWidths() : QList<int>();
    for (int section = 0; section < model_->columnCount(); ++section)
        horizontalHeader()->resizeSection(
            section, shared.isEmpty() ? model_->ColumnAt(section)->Width() : shared.at(section));
    syncing_ = wasSyncing;
}

QList<int> TDBGrid::sharedWidths() const
{
    const int available = viewport()->width();
    const int columns = model_->columnCount();
    if (available <= 0 || columns == 0)
        return {};
    data::TDataSet* dataSet = DataSet();
    // The first rows tell how wide the texts are; a long text still leaves
    // room for the others.
    const int rows = dataSet ? std::min(dataSet->FetchedRowCount(), 200) : 0;
    // The widest a measured column may start: three quarters of the viewport, but at least 12
    // characters. In a viewport of 400 pixels that is 300, if 12 characters take less.
    const int widest = std::max(CharWidth(12), available * 3 / 4);
    const QFontMetrics metrics = fontMetrics();
    QList<int> widths;
    int used = 0;
    int sharing = 0;
    for (int section = 0; section < columns; ++section) {
        TColumn* column = model_->ColumnAt(section);
        // A column with a width of its own keeps it and takes no part in the sharing; it just
        // reduces the room left.
        if (column->HasWidth()) {
            widths << column->Width();
            used += widths.last();
            continue;
        }
        int width = CharWidth(3);
        if (options_ & dgTitles)
            width = std::max(width, metrics.horizontalAdvance(column->Title()->Caption()) + 12);
        if (data::TField* field = column->Field()) {
            for (int row = 0; row < rows; ++row)
                width = std::max(width, metrics.horizontalAdvance(dataSet->DisplayTextAt(row, field)) + 12);
        }
        // Long cell texts are cut to the limit, but the limit itself rises to fit the caption, so
        // a title is not cut by it.
        widths << std::min(
            width, std::max(widest, metrics.horizontalAdvance(column->Title()->Caption()) + 12));
        used += widths.last();
        sharing += widths.last();
    }
    // The room left goes to the sharing columns of text (to all of them when
    // they hold numbers only) in proportion to their widths: a code stays
    // narrow and a name takes the room.
    const int room = available - used;
    auto takesRoom = [this](int section, bool textOnly) {
        TColumn* column = model_->ColumnAt(section);
        return !column->HasWidth() && (!textOnly || column->Alignment() == taLeftJustify);
    };
    int textWidth = 0;
    for (int section = 0; section < columns; ++section) {
        if (takesRoom(section, true))
            textWidth += widths.at(section);
    }
    const bool textOnly = textWidth > 0;
    // With at least one left-aligned sharing column, the divisor becomes the width of those
    // columns alone, and the others keep their measured width.
    if (textOnly)
        sharing = textWidth;
    if (room > 0 && sharing > 0) {
        int given = 0;
        int last = -1;
        for (int section = 0; section < columns; ++section) {
            if (!takesRoom(section, textOnly))
                continue;
            // The product is taken in 64 bits so that it cannot overflow. With 100 pixels of room
            // and columns of 50 and 100, the shares are 33 and 66 after rounding down.
            const int more = int(qint64(room) * widths.at(section) / sharing);
            widths[section] += more;
            given += more;
            last = section;
        }
        // Rounding down leaves a few pixels over; the last sharing column takes them so that the
        // widths fill the viewport exactly. In the example it gets the 1 left, giving 83 and 167.
        if (last >= 0)
            widths[last] += room - given;
    }
    return widths;
}

void TDBGrid::syncCurrent()
{
    data::TDataSet* dataSet = DataSet();
    // With no open dataset, no rows or no visible columns there is no cell to make current.
    if (!dataSet || model_->rowCount() == 0 || model_->columnCount() == 0)
        return;
    const bool wasSyncing = syncing_;
    syncing_ = true;
    int section = model_->SectionOf(columns_.Items(selectedIndex_));
    // A selected column that is hidden has no section; the first one stands in for it on screen,
    // while selectedIndex_ stays as it is.
    if (section < 0)
        section = 0;
    const QModelIndex index = model_->index(std::max(0, dataSet->CurrentRow()), section);
    // Skipping an unchanged index avoids scrolling the view back to the current cell on each
    // refresh.
    if (index.isValid() && index != currentIndex()) {
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        scrollTo(index);
    }
    syncing_ = wasSyncing;
}

// --- Qt events

void TDBGrid::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && event->button() == Qt::LeftButton) {
        TColumn* column = columnAtSection(index.column());
        const int row = index.row();
        if (options_ & dgMultiSelect) {
            // As desktop grids do: a click selects the row alone, Ctrl+click
            // adds or removes it, Shift+click extends from the last click.
            const Qt::KeyboardModifiers modifiers = event->modifiers();
            if (modifiers & Qt::ControlModifier) {
                SelectRow(row, !selectedRows_.count(row));
                anchor_ = row;
            } else if ((modifiers & Qt::ShiftModifier) && anchor_ >= 0) {
                // The range replaces the earlier selection and the anchor stays, so a second
                // Shift+click measures from the same row: anchor 3 and row 6 give 3 to 6, then row
                // 1 gives 1 to 3.
                selectedRows_.clear();
                for (int r = std::min(anchor_, row); r <= std::max(anchor_, row); ++r)
                    selectedRows_.insert(r);
                viewport()->update();
            } else {
                selectedRows_.clear();
                SelectRow(row, true);
                anchor_ = row;
            }
        }
        // If the action reports failure, Qt's own press handling is skipped, so the view does not
        // move its current cell or start an edit by itself.
        if (!runUser([this, row, column] { ClickCell(row, column); }))
            return;
    }
    QTableView::mousePressEvent(event);
}

void TDBGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    TColumn* column = index.isValid() ? columnAtSection(index.column()) : nullptr;
    const int row = index.isValid() ? index.row() : -1;
    runUser([this, row, column] { DblClickCell(row, column); });
}

void TDBGrid::keyPressEvent(QKeyEvent* event)
{
    data::TDataSet* dataSet = DataSet();
    const QList<TColumn*> visible = columns_.VisibleColumns();
    // This is -1 when the selected column is hidden. Right then goes to position 0, the first
    // visible column, while Left asks for -2, which moveColumn ignores.
    const qsizetype at = visible.indexOf(columns_.Items(selectedIndex_));
    auto moveColumn = [&](qsizetype to) {
        if (to >= 0 && to < visible.size()) {
            // Positions among the visible columns are turned back into the column's own index,
            // which is what SetSelectedIndex expects.
            const int index = visible.at(to)->Index();
            runUser([this, index] { SetSelectedIndex(index); });
        }
    };
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool multi = options_ & dgMultiSelect;
    // A move of the current row; with Shift it selects from the anchor on.
    auto moveRow = [&](const std::function<void(data::TDataSet*)>& move) {
        if (!dataSet)
            return;
        // The anchor is taken before the move, so the starting row belongs to the range:
        // Shift+Down from row 4 selects rows 4 and 5.
        if (multi && shift && anchor_ < 0)
            anchor_ = std::max(0, dataSet->CurrentRow());
        if (!runUser([dataSet, &move] { move(dataSet); }))
            return;
        if (multi && shift)
            selectToCurrent();
        else
            anchor_ = dataSet->CurrentRow();
    };
    switch (event->key()) {
    case Qt::Key_Up:
        moveRow([](data::TDataSet* d) { d->Prior(); });
        return;
    case Qt::Key_Down:
        moveRow([](data::TDataSet* d) { d->Next(); });
        return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        // The rows that fit in the viewport: 190 pixels with rows of 19 make 10. Both lower limits
        // of 1 prevent a division by zero and a step of 0 in a very low grid.
        const int page
            = std::max(1, viewport()->height() / std::max(1, verticalHeader()->defaultSectionSize()));
        const int step = event->key() == Qt::Key_PageUp ? -page : page;
        moveRow([step](data::TDataSet* d) { d->MoveBy(step); });
        return;
    }
    case Qt::Key_Home:
        if (ctrl)
            moveRow([](data::TDataSet* d) { d->First(); });
        else
            moveColumn(0);
        return;
    case Qt::Key_End:
        if (ctrl)
            moveRow([](data::TDataSet* d) { d->Last(); });
        else
            moveColumn(visible.size() - 1);
        return;
    case Qt::Key_Left:
        moveColumn(at - 1);
        return;
    case Qt::Key_Right:
        moveColumn(at + 1);
        return;
    case Qt::Key_Space:
        // Space toggles the current row when several rows can be selected; in other cases it goes
        // on to Qt, where it can open the cell's editor as any typed key does.
        if (multi && dataSet && !dataSet->IsEmpty() && !(event->modifiers() & Qt::AltModifier)) {
            const int row = std::max(0, dataSet->CurrentRow());
            SelectRow(row, !RowSelected(row));
            anchor_ = row;
            return;
        }
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        // Only Ctrl+Tab comes here (Qt moves on with a plain Tab by itself):
        // a page control around the grid turns its page with it, elsewhere
        // it leaves the grid as Tab does.
        for (QWidget* w = parentWidget(); w && !w->isWindow(); w = w->parentWidget()) {
            if (qobject_cast<QTabWidget*>(w)) {
                // An ignored key event travels on to the parent widgets, which is how the tab
                // widget receives it.
                event->ignore();
                return;
            }
        }
        focusNextPrevChild(event->key() == Qt::Key_Tab && !shift);
        return;
    }
    default:
        break;
    }
    QTableView::keyPressEvent(event);
}

bool TDBGrid::viewportEvent(QEvent* event)
{
    // The base class handles the event first, then the shared widths are worked out for the new
    // size. Without sharing, the widths do not depend on the viewport and stay.
    const bool handled = QTableView::viewportEvent(event);
    if (event->type() == QEvent::Resize && shareWidth_)
        sizeColumns();
    return handled;
}

void TDBGrid::selectToCurrent()
{
    data::TDataSet* dataSet = DataSet();
    if (!dataSet || anchor_ < 0)
        return;
    const int row = std::max(0, dataSet->CurrentRow());
    // The selection is rebuilt from the anchor each time, so it shrinks as well as grows: with
    // anchor 7, moving up to row 5 selects 5 to 7, and moving back to 6 leaves 6 and 7.
    selectedRows_.clear();
    for (int r = std::min(anchor_, row); r <= std::max(anchor_, row); ++r)
        selectedRows_.insert(r);
    viewport()->update();
}

} // namespace vcl
