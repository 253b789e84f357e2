#include "vcl/CxVerticalGridTree.h"

#include "vcl/CxDBVerticalGrid.h"
#include "vcl/CxVerticalGridModel.h"
#include "vcl/Guard.h"
#include "vcl/Keys.h"

#include "data/Field.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QStyledItemDelegate>

namespace vcl::cxvgrid {

namespace {

// The in-place editors of the rows, by the kind of their properties.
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
            auto* combo = new QComboBox(parent);
            auto* lookup = static_cast<TcxLookupComboBoxProperties*>(p);
            for (int r = 0; r < lookup->ListRowCount(); ++r)
                combo->addItem(lookup->ListTextAt(r));
            combo->setCurrentIndex(lookup->RowOfKey(row->Value()));
            editor = combo;
            break;
        }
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
            editor = QStyledItemDelegate::createEditor(parent, option, index);
            break;
        }
        open_ = editor;
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (qobject_cast<QComboBox*>(editor))
            return;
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
        if (p->Kind() == TcxEditorKind::RadioGroup) {
            const auto& items = static_cast<TcxRadioGroupProperties*>(p)->Items;
            if (combo->currentIndex() < 0 || combo->currentIndex() >= items.size())
                return;
            value = items.at(combo->currentIndex()).Value;
        } else if (p->Kind() == TcxEditorKind::LookupComboBox) {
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
        if (open_ == editor)
            open_ = nullptr;
        QStyledItemDelegate::destroyEditor(editor, index);
    }

    QWidget* Open() const { return open_.data(); }

private:
    TcxDBVerticalGrid* grid_;
    CxVerticalGridModel* model_;
    mutable QPointer<QWidget> open_;
};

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
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
        | QAbstractItemView::SelectedClicked);
    setUniformRowHeights(true);
    header()->setStretchLastSection(true);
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
        const QModelIndex index = model_->IndexOf(row);
        if (index.isValid() && row->Count() > 0)
            setExpanded(index, row->Expanded());
    }
    const QModelIndex focused = model_->IndexOf(grid_->FocusedRow(), 1);
    if (focused.isValid())
        selectionModel()->setCurrentIndex(focused, QItemSelectionModel::NoUpdate);
    syncing_ = false;
}

void CxVerticalGridTree::showEvent(QShowEvent* event)
{
    QTreeView::showEvent(event);
    if (syncPending_)
        SyncFromRows();
}

void CxVerticalGridTree::CommitEditor()
{
    auto* delegate = static_cast<RowDelegate*>(itemDelegate());
    if (QWidget* editor = delegate->Open()) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void CxVerticalGridTree::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    TcxCustomRow* row = model_->RowOf(index);
    if (!row || event->button() != Qt::LeftButton) {
        QTreeView::mousePressEvent(event);
        return;
    }
    if (!run([this, row] { grid_->SetFocusedRow(row); }))
        return;
    auto* editor = dynamic_cast<TcxDBEditorRow*>(row);
    if (editor && index.column() == 1 && IsSwitch(editor)) {
        run([this, editor] {
            const auto* check = static_cast<const TcxCheckBoxProperties*>(editor->EditProperties());
            rtl::Variant current = grid_->PendingValue(editor);
            if (current.IsEmpty())
                current = editor->Value();
            grid_->SetRowEditValue(editor, check->Toggled(current));
        });
        return;
    }
    QTreeView::mousePressEvent(event);
}

void CxVerticalGridTree::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    auto* editor = dynamic_cast<TcxDBEditorRow*>(model_->RowOf(index));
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
        if (buttons->ClickKey != 0 && VirtualKeyOf(event->key()) == buttons->ClickKey) {
            run([this, editor] { grid_->ClickRowButton(editor, 0); });
            return;
        }
    }
    const QList<TcxCustomRow*> rows = grid_->AllRows();
    QList<TcxCustomRow*> shown;
    for (TcxCustomRow* row : rows)
        if (row->IsShown())
            shown.append(row);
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
    QTreeView::keyPressEvent(event);
}

} // namespace vcl::cxvgrid
