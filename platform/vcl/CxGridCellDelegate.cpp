/*
 * Paints grid cells in the colours the view supplies and edits them with a widget chosen by the
 * column's properties. An edit runs through createEditor, setEditorData, updateEditorGeometry,
 * setModelData and destroyEditor, each finding its column again from the index through ModelOf.
 * Lookup and radio columns write a key or value to the view through Dispatch, while the other
 * editors pass their text to the model's setData. The editor last created is remembered until it
 * is destroyed, so OpenEditor can report it.
 */
#include "vcl/CxGridCellDelegate.h"

#include "vcl/CxGridTableView.h"
#include "vcl/CxGridViewModel.h"
#include "vcl/Guard.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>

#include <algorithm>

namespace vcl::cxgrid {

namespace {

// Gives nullptr for an invalid index or one of another model, so callers have to test the result
// before they ask for a column or record.
const CxGridViewModel* ModelOf(const QModelIndex& index)
{
    return qobject_cast<const CxGridViewModel*>(index.model());
}

} // namespace

CxGridCellDelegate::CxGridCellDelegate(TcxGridTableView* view, QObject* parent)
    : QStyledItemDelegate(parent)
    , view_(view)
{ }

void CxGridCellDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const CxGridViewModel* model = ModelOf(index);
    // Detail items are not column cells, so neither the view's colours nor the focus frame apply
    // to them.
    if (!view_ || !model || model->IsDetailItem(index)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    TcxGridColumn* column = model->ColumnAt(index.column());
    const int row = model->ViewRowOf(index);
    TcxCanvas canvas;
    try {
        canvas = view_->CellCanvas(row, column);
    } catch (...) {
        // A drawing handler that fails leaves the cell in the plain colours;
        // painting is no place to show an error.
    }
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // The style would draw its own highlight and focus frame for these states and hide the canvas
    // colours. The focus frame is drawn by hand further down.
    opt.state &= ~QStyle::State_Selected;
    opt.state &= ~QStyle::State_HasFocus;
    // A canvas colour that converts to an invalid QColor leaves the option's own background or
    // text colour in place.
    const QColor background = ColorToQColor(canvas.Brush.Color);
    const QColor text = ColorToQColor(canvas.Font.Color);
    if (background.isValid())
        painter->fillRect(opt.rect, background);
    if (text.isValid())
        opt.palette.setColor(QPalette::Text, text);
    if (canvas.Font.Style & fsBold)
        opt.font.setBold(true);
    if (canvas.Font.Style & fsItalic)
        opt.font.setItalic(true);
    // The background is already filled above. Without this the style could paint the model's
    // background brush over it.
    opt.backgroundBrush = Qt::NoBrush;
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    // The focused cell of the focused row.
    const int record = model->RecordOf(index);
    // The column test comes last because the view's focused column may be null, and two null
    // pointers would otherwise compare equal.
    if (record >= 0 && record == view_->DataController()->FocusedRecordIndex() && column
        && column == view_->FocusedColumn()) {
        painter->save();
        QPen pen(text.isValid() ? text : QColor(Qt::black));
        pen.setStyle(Qt::DotLine);
        painter->setPen(pen);
        // A one pixel outline reaches one pixel past the rectangle's width and height. For an 80
        // by 20 cell the rectangle passed is 79 by 19, which keeps the right and bottom lines
        // inside the cell.
        painter->drawRect(opt.rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }
}

// The properties' Kind decides which static_cast is valid, so a new kind needs its own case here
// and, if it uses a combo box, matching branches in setEditorData and setModelData. Returning
// nullptr means that no editor opens.
QWidget* CxGridCellDelegate::createEditor(
    QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const CxGridViewModel* model = ModelOf(index);
    TcxGridColumn* column = model ? model->ColumnAt(index.column()) : nullptr;
    if (!column)
        return nullptr;
    TcxCustomEditProperties* properties = column->Properties();
    QWidget* editor = nullptr;
    switch (properties->Kind()) {
    case TcxEditorKind::ComboBox: {
        auto* combo = new QComboBox(parent);
        const auto* p = static_cast<const TcxComboBoxProperties*>(properties);
        combo->setEditable(p->DropDownListStyle == lsEditList);
        combo->addItems(p->Items);
        editor = combo;
        break;
    }
    case TcxEditorKind::LookupComboBox: {
        auto* combo = new QComboBox(parent);
        const auto* p = static_cast<const TcxLookupComboBoxProperties*>(properties);
        // Rows are added in list order, so the combo index equals the list row. setEditorData and
        // setModelData rely on that when they use RowOfKey and KeyAt.
        for (int row = 0; row < p->ListRowCount(); ++row)
            combo->addItem(p->ListTextAt(row), row);
        editor = combo;
        break;
    }
    case TcxEditorKind::RadioGroup: {
        auto* combo = new QComboBox(parent);
        const auto* p = static_cast<const TcxRadioGroupProperties*>(properties);
        // The combo index doubles as the index into Items, which is how setModelData finds the
        // item's Value again.
        for (const TcxRadioGroupItem& item : p->Items)
            combo->addItem(item.Caption);
        editor = combo;
        break;
    }
    case TcxEditorKind::BlobEdit: {
        auto* memo = new QPlainTextEdit(parent);
        memo->setObjectName(QStringLiteral("cxBlobEditPopup"));
        // A column that cannot be edited still gets its memo, for reading only. setModelData tests
        // CanEdit again before it writes.
        memo->setReadOnly(!column->CanEdit());
        editor = memo;
        break;
    }
    default: {
        auto* line = new QLineEdit(parent);
        // The default case also takes kinds that are not text properties, hence the checked cast.
        // A MaxLength of 0 sets no limit.
        if (const auto* text = dynamic_cast<const TcxTextEditProperties*>(properties);
            text && text->MaxLength > 0)
            line->setMaxLength(text->MaxLength);
        editor = line;
        break;
    }
    }
    openEditor_ = editor;
    return editor;
}

void CxGridCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const CxGridViewModel* model = ModelOf(index);
    TcxGridColumn* column = model ? model->ColumnAt(index.column()) : nullptr;
    if (!column || !view_)
        return;
    const int record = model->RecordOf(index);
    // Lookup, radio and memo editors start from the stored value, because the text shown in the
    // cell may differ from it. The line edit and the plain combo take the model's EditRole text.
    const rtl::Variant value = view_->DataController()->Values(record, column->Index());
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        TcxCustomEditProperties* properties = column->Properties();
        if (properties->Kind() == TcxEditorKind::LookupComboBox)
            combo->setCurrentIndex(static_cast<TcxLookupComboBoxProperties*>(properties)->RowOfKey(value));
        else if (properties->Kind() == TcxEditorKind::RadioGroup)
            combo->setCurrentIndex(static_cast<TcxRadioGroupProperties*>(properties)->IndexOfValue(value));
        else
            combo->setCurrentText(index.data(Qt::EditRole).toString());
        return;
    }
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setText(index.data(Qt::EditRole).toString());
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(editor))
        memo->setPlainText(rtl::VarToStr(value));
}

// Takes the input back out of the editor by the same widget types that createEditor made. Lookup
// and radio columns store something other than the text on show, so they bypass the model and hand
// the value itself to the view.
void CxGridCellDelegate::setModelData(
    QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const CxGridViewModel* viewModel = ModelOf(index);
    TcxGridColumn* column = viewModel ? viewModel->ColumnAt(index.column()) : nullptr;
    if (!column || !view_)
        return;
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        TcxCustomEditProperties* properties = column->Properties();
        const int row = viewModel->ViewRowOf(index);
        TcxGridTableView* view = view_;
        if (properties->Kind() == TcxEditorKind::LookupComboBox) {
            const int listRow = combo->currentIndex();
            const rtl::Variant key = static_cast<TcxLookupComboBoxProperties*>(properties)->KeyAt(listRow);
            Dispatch(view, [view, row, column, key] { view->SetCellEditValue(row, column, key); });
            return;
        }
        if (properties->Kind() == TcxEditorKind::RadioGroup) {
            const auto* radio = static_cast<TcxRadioGroupProperties*>(properties);
            const int item = combo->currentIndex();
            // With nothing chosen the combo index is -1, and the cell keeps its value.
            if (item >= 0 && item < radio->Items.size()) {
                const rtl::Variant value = radio->Items.at(item).Value;
                Dispatch(view, [view, row, column, value] { view->SetCellEditValue(row, column, value); });
            }
            return;
        }
        model->setData(index, combo->currentText(), Qt::EditRole);
        return;
    }
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        // setText in setEditorData clears the modified flag, so an editor that is opened and
        // closed untouched writes nothing and starts no edit of the record.
        if (line->isModified())
            model->setData(index, line->text(), Qt::EditRole);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(editor)) {
        if (column->CanEdit() && memo->document()->isModified())
            model->setData(index, memo->toPlainText(), Qt::EditRole);
    }
}

void CxGridCellDelegate::updateEditorGeometry(
    QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const CxGridViewModel* model = ModelOf(index);
    TcxGridColumn* column = model ? model->ColumnAt(index.column()) : nullptr;
    if (!column || column->Properties()->Kind() != TcxEditorKind::BlobEdit) {
        QStyledItemDelegate::updateEditorGeometry(editor, option, index);
        return;
    }
    // The pop-up opens below the cell, or above it when the grid ends first,
    // and moves left rather than past the grid's right edge.
    const auto* blob = static_cast<const TcxBlobEditProperties*>(column->Properties());
    const QRect cell = option.rect;
    // The pop-up starts at the cell's top left corner and covers the cell. A size of 0 in the
    // properties falls back to the cell's own width or height.
    QRect rect(cell.topLeft(),
        QSize(blob->PopupWidth > 0 ? blob->PopupWidth : cell.width(),
            blob->PopupHeight > 0 ? blob->PopupHeight : cell.height()));
    const QWidget* area = editor->parentWidget();
    if (area) {
        // Moves up only if the pop-up's top stays inside the area. With an area 400 high, a cell
        // from 380 to 399 and a pop-up 200 high, the bottom moves from 579 to 399 and the top
        // lands at 200.
        if (rect.bottom() > area->height() && cell.bottom() - rect.height() >= 0)
            rect.moveBottom(cell.bottom());
        // The larger of the two values keeps the left edge at 0 when the pop-up is wider than the
        // area. With a width of 400 in an area of 300 the right edge goes to 399, not 299.
        if (rect.right() > area->width())
            rect.moveRight(std::max(area->width() - 1, rect.width() - 1));
    }
    editor->setGeometry(rect);
    editor->raise();
}

void CxGridCellDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const
{
    // Another editor may have been opened by now, so the pointer is cleared only when it still
    // names the one being destroyed.
    if (openEditor_ == editor)
        openEditor_ = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
}

} // namespace vcl::cxgrid
