/*
 * Runs the on-screen tree of a vertical grid: in-place editors for the value column, buttons
 * painted inside cells, and mouse and keyboard actions on rows. A press or key becomes a call on
 * the grid made through Dispatch; the grid's state comes back through SyncFromRows, where syncing_
 * keeps the expand signals from echoing. The delegate builds an editor by the kind of the row's
 * properties, fills it, and writes back a changed text or a choice, while open_ lets the tree
 * commit or drop that editor. Painting, editor placement and hit testing take their rectangles
 * from ButtonGeometry, so a change of layout belongs there.
 */
#include "vcl/CxVerticalGridTree.h"

#include "vcl/CxDBVerticalGrid.h"
#include "vcl/CxVerticalGridModel.h"
#include "vcl/Guard.h"
#include "vcl/Keys.h"

#include "data/Field.h"
#include "rtl/SysUtils.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace vcl::cxvgrid {

namespace {

const int kButtonWidth = 18;
const int kTextButtonPadding = 12;

// Null both for a null row and for a row whose properties have no buttons, so callers can pass the
// result of a failed cast straight in.
const TcxButtonEditProperties* ButtonsOf(const TcxDBEditorRow* row)
{
    return row ? dynamic_cast<const TcxButtonEditProperties*>(row->EditProperties()) : nullptr;
}

// The buttons of a button-edit row inside its value cell, from the right
// edge: one rectangle per button, empty for a hidden one.
QList<QRect> ButtonGeometry(const TcxButtonEditProperties* buttons, const QRect& cell, const QFontMetrics& fm)
{
    // One entry per button from the start, so a hidden button keeps its place as an empty
    // rectangle and an index into this list is also an index into Buttons.
    QList<QRect> rects(buttons->Buttons.size());
    int right = cell.right();
    for (qsizetype i = buttons->Buttons.size() - 1; i >= 0; --i) {
        const TcxEditButton& b = buttons->Buttons.at(i);
        if (!b.Visible)
            continue;
        const int width
            = b.Kind == bkText ? fm.horizontalAdvance(b.Caption) + kTextButtonPadding : kButtonWidth;
        // QRect::right() is the last pixel inside the rectangle, hence the + 1. In a cell spanning
        // 100 to 299 with two 18-pixel buttons, the last button covers 282 to 299, and right
        // becomes 281; the first then covers 264 to 281.
        rects[i] = QRect(right - width + 1, cell.top(), width, cell.height());
        right -= width;
    }
    return rects;
}

// Hidden buttons have empty rectangles of width 0 and so add nothing.
int ButtonsWidth(const QList<QRect>& rects)
{
    int width = 0;
    for (const QRect& r : rects)
        width += r.width();
    return width;
}

void PaintButton(
    QPainter* painter, const TcxEditButton& button, const QRect& rect, bool enabled, const QWidget* widget)
{
    QStyle* style = widget->style();
    QStyleOptionButton option;
    option.initFrom(widget);
    option.rect = rect;
    // Replaces the state that initFrom took from the whole widget; otherwise the tree's own focus
    // or hover would show on the button.
    option.state = QStyle::State_Raised;
    option.state.setFlag(QStyle::State_Enabled, enabled);
    if (!enabled)
        option.palette.setCurrentColorGroup(QPalette::Disabled);
    switch (button.Kind) {
    case bkText:
        option.text = button.Caption;
        break;
    case bkEllipsis:
        option.text = QStringLiteral("…");
        break;
    case bkGlyph:
        option.icon = style->standardIcon(QStyle::SP_FileDialogContentsView, nullptr, widget);
        option.iconSize = QSize(rect.height() - 6, rect.height() - 6);
        break;
    case bkDown:
        break;
    }
    style->drawControl(QStyle::CE_PushButton, &option, painter, widget);
    // The push button was drawn without text or icon, and the arrow goes on top of it, inset by 4
    // pixels. Copying the option keeps the enabled state and palette, so a disabled arrow is drawn
    // as such.
    if (button.Kind == bkDown) {
        QStyleOption arrow(option);
        arrow.rect = rect.adjusted(4, 4, -4, -4);
        style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, painter, widget);
    }
}

// A number typed as its text, with the spin buttons when the row shows
// them: a step adds the increment to the number typed, within the limits
// when there are any. The text is checked when it is written, as typed text is.
class SpinTextEdit : public QAbstractSpinBox
{
public:
    // The settings are copied, so the editor does not depend on the properties object after
    // construction, and a later change to them does not reach an open editor.
    SpinTextEdit(const TcxSpinEditProperties* properties, QWidget* parent)
        : QAbstractSpinBox(parent)
        , integer_(properties->ValueType == vtInt)
        , increment_(properties->Increment)
        , min_(properties->MinValue)
        , max_(properties->MaxValue)
        , buttons_(properties->SpinButtonsVisible)
    {
        setButtonSymbols(buttons_ ? QAbstractSpinBox::UpDownArrows : QAbstractSpinBox::NoButtons);
        setFrame(false);
        // QLineEdit emits textEdited for the user's typing but not for setText. That is why
        // SetText clears the flag by hand and stepBy sets it by hand.
        QObject::connect(lineEdit(), &QLineEdit::textEdited, this, [this] { modified_ = true; });
    }

    QString Text() const { return lineEdit()->text(); }
    void SetText(const QString& text)
    {
        lineEdit()->setText(text);
        modified_ = false;
    }
    bool Modified() const { return modified_; }

    // Steps from the text as it stands, an empty one counting as 0 and one that is no number being
    // left alone. With limits 0 and 10 and an increment of 2, one step up from "9" gives 11, which
    // is cut to 10.
    void stepBy(int steps) override
    {
        double number = 0;
        const QString text = lineEdit()->text().trimmed();
        if (!text.isEmpty() && !rtl::TryStrToFloat(text, number))
            return;
        number += steps * increment_;
        if (limited()) {
            number = std::clamp(number, min_, max_);
        }
        // An integer row rounds to the nearest whole number, halves away from zero: "2" stepped by
        // an increment of 0.5 becomes 2.5 and is shown as 3.
        lineEdit()->setText(
            integer_ ? QString::number(qint64(std::llround(number))) : rtl::FloatToStr(number));
        modified_ = true;
    }

    // Accepting whatever is typed keeps half-finished input such as a lone minus sign from being
    // blocked.
    QValidator::State validate(QString&, int&) const override { return QValidator::Acceptable; }

protected:
    StepEnabled stepEnabled() const override
    {
        if (!buttons_ || isReadOnly())
            return StepNone;
        // Both directions stay enabled at a limit too; stepBy holds the number there.
        return StepUpEnabled | StepDownEnabled;
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        // Without its buttons the row steps nothing: the arrows move through the grid.
        if (!buttons_ && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
            event->ignore();
            return;
        }
        QAbstractSpinBox::keyPressEvent(event);
    }

private:
    // Two zeros mean no limits. A minimum of 0 with a maximum of 100 does limit, as one of the two
    // is not zero.
    bool limited() const { return min_ != 0 || max_ != 0; }

    bool integer_;
    double increment_;
    double min_;
    double max_;
    bool buttons_;
    bool modified_ = false;
};

// The drop-down of a lookup row: its list fields as columns under their captions.
QComboBox* NewLookupCombo(const TcxLookupComboBoxProperties* lookup, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    const int columns = lookup->ListColumnCount();
    // The combo is the parent and frees the list with itself, so the caller has just the combo to
    // look after.
    auto* list = new QStandardItemModel(0, columns, combo);
    for (int c = 0; c < columns; ++c)
        list->setHeaderData(c, Qt::Horizontal, lookup->ListColumnCaption(c));
    // List rows are added in the lookup's own order, so the combo's current index is the lookup's
    // row number. RowOfKey and KeyAt in the delegate rely on this; sorting or filtering here would
    // write the wrong key.
    for (int r = 0; r < lookup->ListRowCount(); ++r) {
        QList<QStandardItem*> cells;
        for (int c = 0; c < columns; ++c)
            cells.append(new QStandardItem(lookup->ListTextAt(r, c)));
        list->appendRow(cells);
    }
    combo->setModel(list);
    auto* view = new QTreeView(combo);
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->setAllColumnsShowFocus(true);
    view->setUniformRowHeights(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    combo->setView(view);
    view->setHeaderHidden(false);
    view->header()->setStretchLastSection(true);
    // Columns can be measured only now, since setView is what gives the view its model.
    for (int c = 0; c < columns; ++c)
        view->resizeColumnToContents(c);
    int width = 0;
    for (int c = 0; c < columns; ++c)
        width += view->columnWidth(c);
    // Lets the list grow wider than the cell it drops from. Columns of 80 and 120 with a frame of
    // 1 give 80 + 120 + 2 + 4 = 206.
    view->setMinimumWidth(width + view->frameWidth() * 2 + 4);
    const int shown
        = lookup->ListFieldIndex >= 0 && lookup->ListFieldIndex < columns ? lookup->ListFieldIndex : 0;
    // This column is the one shown in the closed combo; an index outside the list's columns falls
    // back to the first.
    combo->setModelColumn(shown);
    return combo;
}

// The in-place editors of the rows, by the kind of their properties; the
// buttons of a button-edit row drawn at the right of its value cell.
class RowDelegate : public QStyledItemDelegate
{
public:
    RowDelegate(TcxDBVerticalGrid* grid, CxVerticalGridModel* model, QObject* parent)
        : QStyledItemDelegate(parent)
        , grid_(grid)
        , model_(model)
    { }

    QWidget* createEditor(
        QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        auto* row = dynamic_cast<TcxDBEditorRow*>(model_->RowOf(index));
        if (!row)
            return nullptr;
        TcxCustomEditProperties* p = row->EditProperties();
        QWidget* editor = nullptr;
        // The kind decides the static casts below, so a kind must go with its own properties
        // class. Combos get their list and current choice here, while text editors are filled
        // later by setEditorData.
        switch (p->Kind()) {
        case TcxEditorKind::RadioGroup: {
            auto* combo = new QComboBox(parent);
            for (const TcxRadioGroupItem& item : static_cast<TcxRadioGroupProperties*>(p)->Items)
                combo->addItem(item.Caption);
            combo->setCurrentIndex(static_cast<TcxRadioGroupProperties*>(p)->IndexOfValue(row->Value()));
            editor = combo;
            break;
        }
        case TcxEditorKind::LookupComboBox: {
            auto* lookup = static_cast<TcxLookupComboBoxProperties*>(p);
            QComboBox* combo = NewLookupCombo(lookup, parent);
            combo->setCurrentIndex(lookup->RowOfKey(row->Value()));
            editor = combo;
            break;
        }
        case TcxEditorKind::Spin:
            editor = new SpinTextEdit(static_cast<TcxSpinEditProperties*>(p), parent);
            break;
        case TcxEditorKind::ComboBox: {
            auto* combo = new QComboBox(parent);
            auto* list = static_cast<TcxComboBoxProperties*>(p);
            combo->setEditable(list->DropDownListStyle == lsEditList);
            combo->addItems(list->Items);
            combo->setCurrentText(index.data(Qt::EditRole).toString());
            editor = combo;
            break;
        }
        case TcxEditorKind::Time: {
            auto* line = new QLineEdit(parent);
            line->setInputMask(static_cast<TcxTimeEditProperties*>(p)->InputMask());
            editor = line;
            break;
        }
        default:
            // The model's edit role holds a string, for which Qt's standard editor is a line edit;
            // setEditorData and setModelData handle it in their line edit branches.
            editor = QStyledItemDelegate::createEditor(parent, option, index);
            break;
        }
        // Remembered for CommitEditor and for a button press, which have to reach the open editor
        // from outside the delegate. The pointer is weak and clears itself when the widget is
        // deleted.
        open_ = editor;
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // A combo was set up when created. The view calls this again when the cell's data changes,
        // and filling it anew would undo a choice made since.
        if (qobject_cast<QComboBox*>(editor))
            return;
        if (auto* spin = dynamic_cast<SpinTextEdit*>(editor)) {
            auto* row = dynamic_cast<TcxDBEditorRow*>(model_->RowOf(index));
            data::TField* field = row ? row->Field() : nullptr;
            // The field's own text is edited, not the formatted display text. SetText also clears
            // the modified flag, so an untouched editor writes nothing.
            spin->SetText(field ? field->Text() : QString());
            return;
        }
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            auto* row = dynamic_cast<TcxDBEditorRow*>(model_->RowOf(index));
            data::TField* field = row ? row->Field() : nullptr;
            // A time row edits the time alone, never the date the field carries.
            if (field && row->EditProperties()->Kind() == TcxEditorKind::Time)
                line->setText(row->DisplayText());
            else
                line->setText(field ? field->Text() : QString());
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        auto* row = dynamic_cast<TcxDBEditorRow*>(model_->RowOf(index));
        if (auto* spin = dynamic_cast<SpinTextEdit*>(editor)) {
            // Opening a cell and leaving it unchanged must not start an edit of the record, so an
            // unmodified text is not written. The line edits below follow the same rule.
            if (spin->Modified())
                model->setData(index, spin->Text(), Qt::EditRole);
            return;
        }
        auto* combo = qobject_cast<QComboBox*>(editor);
        if (!row || !combo) {
            if (auto* line = qobject_cast<QLineEdit*>(editor); line && !line->isModified())
                return;
            QStyledItemDelegate::setModelData(editor, model, index);
            return;
        }
        TcxCustomEditProperties* p = row->EditProperties();
        TcxDBVerticalGrid* grid = grid_;
        rtl::Variant value;
        // Radio and lookup rows show a caption but store another value, so the choice is turned
        // into its value or key and given to the grid directly. Sending it through the model would
        // pass the caption as text.
        if (p->Kind() == TcxEditorKind::RadioGroup) {
            const auto& items = static_cast<TcxRadioGroupProperties*>(p)->Items;
            if (combo->currentIndex() < 0 || combo->currentIndex() >= items.size())
                return;
            value = items.at(combo->currentIndex()).Value;
        } else if (p->Kind() == TcxEditorKind::LookupComboBox) {
            // With nothing chosen there is no key to write, and the row keeps its value.
            if (combo->currentIndex() < 0)
                return;
            value = static_cast<TcxLookupComboBoxProperties*>(p)->KeyAt(combo->currentIndex());
        } else {
            model->setData(index, combo->currentText(), Qt::EditRole);
            return;
        }
        Dispatch(grid, [grid, row, value] { grid->SetRowEditValue(row, value); });
    }

    void destroyEditor(QWidget* editor, const QModelIndex& index) const override
    {
        // The base class deletes the widget later, from the event loop, so the weak pointer would
        // still be set for a while. Clearing it now keeps Open from returning an editor that is
        // already closed.
        if (open_ == editor)
            open_ = nullptr;
        QStyledItemDelegate::destroyEditor(editor, index);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        auto* row = dynamic_cast<TcxDBEditorRow*>(model_->RowOf(index));
        const TcxButtonEditProperties* buttons = index.column() == 1 ? ButtonsOf(row) : nullptr;
        if (!buttons || !Drawn(row)) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const QList<QRect> rects = ButtonGeometry(buttons, option.rect, option.fontMetrics);
        QStyleOptionViewItem text(option);
        // The text is painted in what the buttons leave free. In a cell ending at 299 with two
        // 18-pixel buttons it ends at 263, just before the first button at 264.
        text.rect.setRight(option.rect.right() - ButtonsWidth(rects));
        QStyledItemDelegate::paint(painter, text, index);
        // A read-only row or a disabled tree greys all its buttons; otherwise a button follows its
        // own Enabled.
        const bool usable = !buttons->ReadOnly && option.state.testFlag(QStyle::State_Enabled);
        for (qsizetype i = 0; i < rects.size(); ++i)
            if (!rects.at(i).isEmpty())
                PaintButton(painter, buttons->Buttons.at(i), rects.at(i),
                    usable && buttons->Buttons.at(i).Enabled, option.widget);
    }

    void updateEditorGeometry(
        QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The base class places the editor first; after that just the right edge is moved, so the
        // style's choice of left, top and height stays.
        QStyledItemDelegate::updateEditorGeometry(editor, option, index);
        auto* row = dynamic_cast<TcxDBEditorRow*>(model_->RowOf(index));
        const TcxButtonEditProperties* buttons = index.column() == 1 ? ButtonsOf(row) : nullptr;
        if (!buttons || !Drawn(row))
            return;
        // The editor leaves the buttons uncovered.
        QRect rect = editor->geometry();
        rect.setRight(
            option.rect.right() - ButtonsWidth(ButtonGeometry(buttons, option.rect, option.fontMetrics)));
        editor->setGeometry(rect);
    }

    // The buttons of a row are drawn on every row, or on the focused one only.
    bool Drawn(const TcxDBEditorRow* row) const
    {
        return !grid_->OptionsView.ShowEditButtonsForFocusedRowOnly || grid_->FocusedRow() == row;
    }

    QWidget* Open() const { return open_.data(); }

private:
    TcxDBVerticalGrid* grid_;
    CxVerticalGridModel* model_;
    mutable QPointer<QWidget> open_;
};

// These kinds change value on a press instead of opening an editor. The press handler reads the
// properties of both as TcxCheckBoxProperties.
bool IsSwitch(const TcxDBEditorRow* row)
{
    const TcxEditorKind kind = row->EditProperties()->Kind();
    return kind == TcxEditorKind::CheckBox || kind == TcxEditorKind::ToggleSwitch;
}

} // namespace

CxVerticalGridTree::CxVerticalGridTree(TcxDBVerticalGrid* grid, CxVerticalGridModel* model)
    : QTreeView(grid)
    , grid_(grid)
    , model_(model)
{
    setModel(model);
    setItemDelegate(new RowDelegate(grid, model, this));
    setHeaderHidden(true);
    // The focused row is marked by the current index, which the grid decides, so Qt keeps no
    // selection of its own beside it.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
        | QAbstractItemView::SelectedClicked);
    setUniformRowHeights(true);
    header()->setStretchLastSection(true);
    // The user's expanding and collapsing is passed on to the grid. When SyncFromRows itself
    // expands a row, syncing_ is set and the signal is dropped, as the grid already knows that
    // state.
    QObject::connect(this, &QTreeView::expanded, this, [this](const QModelIndex& index) {
        if (!syncing_)
            if (TcxCustomRow* row = model_->RowOf(index))
                run([this, row] { grid_->ExpandRow(row, true); });
    });
    QObject::connect(this, &QTreeView::collapsed, this, [this](const QModelIndex& index) {
        if (!syncing_)
            if (TcxCustomRow* row = model_->RowOf(index))
                run([this, row] { grid_->ExpandRow(row, false); });
    });
}

// Passes on the result of Dispatch. The mouse press handler stops on false, so later steps do not
// run after an action that did not go through.
bool CxVerticalGridTree::run(const std::function<void()>& action)
{
    return Dispatch(grid_, action);
}

void CxVerticalGridTree::SyncFromRows()
{
    // A hidden tree is brought up to date once, as it shows: a window builds
    // and fills its grids' rows one by one long before they are seen.
    if (!isVisible()) {
        syncPending_ = true;
        return;
    }
    syncPending_ = false;
    syncing_ = true;
    header()->resizeSection(0, grid_->OptionsView.RowHeaderWidth);
    for (TcxCustomRow* row : grid_->AllRows()) {
        // Hidden rows have no index and are skipped, and so are rows without children, which have
        // nothing to expand.
        const QModelIndex index = model_->IndexOf(row);
        if (index.isValid() && row->Count() > 0)
            setExpanded(index, row->Expanded());
    }
    // The value column is made current, since that is the cell an edit key has to open. When no
    // row has the focus, or the focused one is hidden, the current index stays as it was.
    const QModelIndex focused = model_->IndexOf(grid_->FocusedRow(), 1);
    if (focused.isValid())
        selectionModel()->setCurrentIndex(focused, QItemSelectionModel::NoUpdate);
    syncing_ = false;
}

void CxVerticalGridTree::showEvent(QShowEvent* event)
{
    QTreeView::showEvent(event);
    // The widget already counts as visible during its show event, so SyncFromRows does the work
    // now and does not postpone it again.
    if (syncPending_)
        SyncFromRows();
}

void CxVerticalGridTree::CommitEditor()
{
    // The cast holds because the constructor installs a RowDelegate; another delegate would break
    // it here and in the other places that ask for the open editor or for Drawn.
    auto* delegate = static_cast<RowDelegate*>(itemDelegate());
    if (QWidget* editor = delegate->Open()) {
        // Committing comes before closing, as closing gives the editor up. The commit runs
        // setModelData, which leaves an unchanged text unwritten; NoHint keeps the view from
        // moving on to another cell.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

QList<QRect> CxVerticalGridTree::ButtonRects(const TcxDBEditorRow* row) const
{
    const TcxButtonEditProperties* buttons = ButtonsOf(row);
    // The test on buttons has to stay first: it is also what guards against a null row. The
    // rectangles are empty as well for a row whose buttons are not drawn at the moment, so an
    // unseen button cannot be hit.
    if (!buttons || !row->IsShown() || !static_cast<RowDelegate*>(itemDelegate())->Drawn(row))
        return {};
    // In viewport coordinates, the same as those of mouse and help events, so points from these
    // events can be compared without conversion.
    const QRect cell = visualRect(model_->IndexOf(row, 1));
    if (cell.isEmpty() || !viewport()->rect().intersects(cell))
        return {};
    return ButtonGeometry(buttons, cell, fontMetrics());
}

// Returns the button's index in Buttons, or -1 for a miss. The row is written on a hit alone, so
// callers test the result before using it. Hidden buttons have empty rectangles, which contain no
// point.
int CxVerticalGridTree::buttonAt(const QPoint& point, TcxDBEditorRow** row) const
{
    auto* editor = dynamic_cast<TcxDBEditorRow*>(model_->RowOf(indexAt(point)));
    const QList<QRect> rects = ButtonRects(editor);
    for (qsizetype i = 0; i < rects.size(); ++i) {
        if (rects.at(i).contains(point)) {
            *row = editor;
            return int(i);
        }
    }
    return -1;
}

bool CxVerticalGridTree::viewportEvent(QEvent* event)
{
    // Over a button the pointer shows the button's hint, not the row's.
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        TcxDBEditorRow* row = nullptr;
        const int button = buttonAt(help->pos(), &row);
        if (button >= 0) {
            const TcxEditButton& b = ButtonsOf(row)->Buttons.at(button);
            // A button without a hint hides the tip and still handles the event, or the row's hint
            // would appear over it. The rectangle given to showText lets the tip vanish once the
            // pointer leaves the button.
            if (b.Hint.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), b.Hint, viewport(), ButtonRects(row).value(button));
            return true;
        }
    }
    return QTreeView::viewportEvent(event);
}

void CxVerticalGridTree::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    TcxCustomRow* row = model_->RowOf(index);
    // Empty space and other mouse buttons keep Qt's usual handling and leave the grid's focused
    // row to it.
    if (!row || event->button() != Qt::LeftButton) {
        QTreeView::mousePressEvent(event);
        return;
    }
    // A button as drawn when pressed: on a row that shows it only when focused, the
    // first press focuses the row.
    TcxDBEditorRow* pressed = nullptr;
    const int button = buttonAt(event->position().toPoint(), &pressed);
    if (button >= 0) {
        // What the button's handler writes is what the row then shows: a text
        // typed and not yet written gives way.
        if (QWidget* open = static_cast<RowDelegate*>(itemDelegate())->Open())
            closeEditor(open, QAbstractItemDelegate::RevertModelCache);
        setFocus(Qt::MouseFocusReason);
        run([this, pressed, button] { grid_->ClickRowButton(pressed, button); });
        return;
    }
    // The grid has to take the new focus before the press does more. If the action does not go
    // through, nothing is toggled and no editor opens.
    if (!run([this, row] { grid_->SetFocusedRow(row); }))
        return;
    auto* editor = dynamic_cast<TcxDBEditorRow*>(row);
    if (editor && index.column() == 1 && IsSwitch(editor)) {
        run([this, editor] {
            const auto* check = static_cast<const TcxCheckBoxProperties*>(editor->EditProperties());
            // Toggles what the user sees: the pending value when there is one, else the stored
            // one. Two clicks in a row thus go there and back even if the first is not yet
            // written.
            rtl::Variant current = grid_->PendingValue(editor);
            if (current.IsEmpty())
                current = editor->Value();
            grid_->SetRowEditValue(editor, check->Toggled(current));
        });
        return;
    }
    // The base handling may open the editor through the edit triggers, which is why the state is
    // tested before edit is called.
    QTreeView::mousePressEvent(event);
    // A click into a value cell opens its editor.
    if (index.column() == 1 && model_->flags(index).testFlag(Qt::ItemIsEditable) && state() != EditingState)
        edit(index);
}

void CxVerticalGridTree::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The press already clicked the button: a second click opens nothing twice.
    TcxDBEditorRow* pressed = nullptr;
    if (buttonAt(event->position().toPoint(), &pressed) >= 0)
        return;
    const QModelIndex index = indexAt(event->position().toPoint());
    auto* editor = dynamic_cast<TcxDBEditorRow*>(model_->RowOf(index));
    // Outside the buttons, a double click on the row stands for a click on its first button, index
    // 0.
    if (editor && editor->EditProperties()->Kind() == TcxEditorKind::ButtonEdit) {
        run([this, editor] { grid_->ClickRowButton(editor, 0); });
        return;
    }
    QTreeView::mouseDoubleClickEvent(event);
}

void CxVerticalGridTree::keyPressEvent(QKeyEvent* event)
{
    auto* editor = dynamic_cast<TcxDBEditorRow*>(grid_->FocusedRow());
    if (editor && editor->EditProperties()->Kind() == TcxEditorKind::ButtonEdit) {
        const auto* buttons = static_cast<const TcxButtonEditProperties*>(editor->EditProperties());
        // A ClickKey of 0 means that no key is assigned. The Qt key is converted first, because
        // ClickKey holds a virtual key code. This comes before the arrow handling, so an arrow
        // assigned here clicks the button.
        if (buttons->ClickKey != 0 && VirtualKeyOf(event->key()) == buttons->ClickKey) {
            run([this, editor] { grid_->ClickRowButton(editor, 0); });
            return;
        }
    }
    const QList<TcxCustomRow*> rows = grid_->AllRows();
    QList<TcxCustomRow*> shown;
    // Leaves out hidden rows and those under a hidden or collapsed parent, so the arrows step from
    // one row on view to the next.
    for (TcxCustomRow* row : rows)
        if (row->IsShown())
            shown.append(row);
    // Gives -1 when the focused row is not on view. Down then computes -1 + 1 = 0 and goes to the
    // first shown row, while Up does not act here.
    const qsizetype at = shown.indexOf(grid_->FocusedRow());
    if (event->key() == Qt::Key_Down && at + 1 < shown.size()) {
        TcxCustomRow* next = shown.at(at + 1);
        run([this, next] { grid_->SetFocusedRow(next); });
        return;
    }
    if (event->key() == Qt::Key_Up && at > 0) {
        TcxCustomRow* previous = shown.at(at - 1);
        run([this, previous] { grid_->SetFocusedRow(previous); });
        return;
    }
    // Other keys land here, among them those that open an editor, and so do the arrows at either
    // end of the list.
    QTreeView::keyPressEvent(event);
}

} // namespace vcl::cxvgrid
