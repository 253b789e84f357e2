/*
 * Presents a grid's visible rows to Qt as a two-column tree, with the row itself as the internal
 * pointer of its index. Index, parent and count queries go through childrenOf, which stores a
 * level's visible rows and their positions on first use; Reset drops both stores and has to follow
 * a change in the set, order or visibility of rows. What is painted prefers the grid's pending
 * edit to the stored value, and an edit is handed to the grid, as the model keeps no values.
 */
#include "vcl/CxVerticalGridModel.h"

#include "vcl/CxDBVerticalGrid.h"
#include "vcl/CxStyle.h"
#include "vcl/Guard.h"

#include <QApplication>
#include <QFont>
#include <QPalette>

namespace vcl::cxvgrid {

namespace {

bool IsCheckKind(const TcxDBEditorRow* row)
{
    return row->EditProperties()->Kind() == TcxEditorKind::CheckBox;
}

} // namespace

CxVerticalGridModel::CxVerticalGridModel(TcxDBVerticalGrid* grid)
    : QAbstractItemModel(grid)
    , grid_(grid)
{ }

// A null row stands for the invisible root, so it yields the grid's top rows. The two hashes are
// filled together: a level found in children_ has its positions in positions_ too.
QList<TcxCustomRow*> CxVerticalGridModel::childrenOf(const TcxCustomRow* row) const
{
    if (const auto cached = children_.constFind(row); cached != children_.constEnd())
        return *cached;
    QList<TcxCustomRow*> out;
    if (!row) {
        for (TcxCustomRow* top : grid_->TopRows())
            if (top->Visible())
                out.append(top);
    } else {
        for (int i = 0; i < row->Count(); ++i) {
            TcxCustomRow* child = row->Rows(i);
            if (child && child->Visible())
                out.append(child);
        }
    }
    // Positions count visible rows only. With rows A, B, C and B hidden, C is stored at 1, which
    // is the row number Qt sees.
    for (int i = 0; i < out.size(); ++i)
        positions_.insert(out.at(i), i);
    children_.insert(row, out);
    return out;
}

TcxCustomRow* CxVerticalGridModel::RowOf(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<TcxCustomRow*>(index.internalPointer()) : nullptr;
}

QModelIndex CxVerticalGridModel::IndexOf(const TcxCustomRow* row, int column) const
{
    if (!row || !row->Visible())
        return {};
    // Called for its side effect: it makes sure the level of this row has its positions stored.
    // The list it returns is not needed.
    childrenOf(row->Parent());
    const int position = positions_.value(row, -1);
    if (position < 0)
        return {};
    return createIndex(position, column, const_cast<TcxCustomRow*>(row));
}

void CxVerticalGridModel::Reset()
{
    // Both hashes hold plain row pointers, so they are emptied together; the queries that follow
    // the reset fill them again from the rows as they are now.
    children_.clear();
    positions_.clear();
    beginResetModel();
    endResetModel();
}

void CxVerticalGridModel::RowChanged(const TcxCustomRow* row)
{
    if (!row) {
        Reset();
        return;
    }
    // A hidden row has no index, so nothing is emitted for it. For a shown one the signal spans
    // caption and value.
    const QModelIndex index = IndexOf(row, 1);
    if (index.isValid())
        Q_EMIT dataChanged(IndexOf(row, 0), index);
}

QModelIndex CxVerticalGridModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column < 0 || column > 1)
        return {};
    const QList<TcxCustomRow*> rows = childrenOf(RowOf(parent));
    return row >= 0 && row < rows.size() ? createIndex(row, column, rows.at(row)) : QModelIndex();
}

QModelIndex CxVerticalGridModel::parent(const QModelIndex& child) const
{
    const TcxCustomRow* row = RowOf(child);
    return row ? IndexOf(row->Parent(), 0) : QModelIndex();
}

int CxVerticalGridModel::rowCount(const QModelIndex& parent) const
{
    // Children hang under column 0 alone, as Qt's tree views expect; a value cell reports none.
    if (parent.isValid() && parent.column() != 0)
        return 0;
    return int(childrenOf(RowOf(parent)).size());
}

int CxVerticalGridModel::columnCount(const QModelIndex&) const
{
    return 2;
}

QVariant CxVerticalGridModel::data(const QModelIndex& index, int role) const
{
    TcxCustomRow* row = RowOf(index);
    if (!row)
        return {};
    // Null for a row that carries no value, such as a heading. Those rows get a bold caption and
    // the button colour as background.
    auto* editor = dynamic_cast<TcxDBEditorRow*>(row);
    const TcxStyle* style = index.column() == 0 ? row->Styles.Header.data() : row->Styles.Content.data();
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() == 0)
            return row->Caption();
        if (!editor || IsCheckKind(editor))
            return {};
        // An edit not yet written wins over the stored value. While the grid's pendingText_ is
        // set, a pending string is shown exactly as typed; otherwise the pending value is
        // formatted by the row's properties like a stored one.
        if (const rtl::Variant pending = grid_->PendingValue(editor); !pending.IsEmpty()) {
            if (pending.Type() == rtl::VarType::String && grid_->pendingText_)
                return pending.AsString();
            return editor->EditProperties()->DisplayText(pending, rtl::VarToStr(pending));
        }
        return editor->DisplayText();
    case Qt::ToolTipRole:
        return row->Hint().isEmpty() ? QVariant() : QVariant(row->Hint());
    case Qt::EditRole:
        return editor && index.column() == 1 ? QVariant(editor->DisplayText()) : QVariant();
    case Qt::CheckStateRole: {
        if (!editor || index.column() != 1 || !IsCheckKind(editor))
            return {};
        const auto* check = static_cast<const TcxCheckBoxProperties*>(editor->EditProperties());
        rtl::Variant value = grid_->PendingValue(editor);
        if (value.IsEmpty())
            value = editor->Value();
        // Qt gets two states here: whatever is not cbsChecked is painted as unchecked.
        return check->StateOf(value) == cbsChecked ? Qt::Checked : Qt::Unchecked;
    }
    case Qt::FontRole:
        if (!editor) {
            QFont font = QApplication::font();
            font.setBold(true);
            return font;
        }
        return {};
    case Qt::BackgroundRole:
        if (style && style->Color != clDefault)
            return ColorToQColor(style->Color);
        if (!editor)
            return QApplication::palette().color(QPalette::Button);
        return {};
    case Qt::ForegroundRole:
        if (style && style->TextColor != clDefault)
            return ColorToQColor(style->TextColor);
        // A colour set in the style was returned above, so the greyed text marks a row that cannot
        // be edited only when its style leaves the text colour at default.
        if (editor && index.column() == 1 && !editor->CanEdit())
            return QApplication::palette().color(QPalette::Disabled, QPalette::Text);
        return {};
    default:
        return {};
    }
}

Qt::ItemFlags CxVerticalGridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    auto* editor = dynamic_cast<TcxDBEditorRow*>(RowOf(index));
    // Check boxes and toggle switches stay without an in-place editor even when editable, because
    // the tree toggles them on a mouse press.
    if (editor && index.column() == 1 && editor->CanEdit() && !IsCheckKind(editor)
        && editor->EditProperties()->Kind() != TcxEditorKind::ToggleSwitch)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool CxVerticalGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    auto* editor = dynamic_cast<TcxDBEditorRow*>(RowOf(index));
    if (!editor || role != Qt::EditRole || index.column() != 1)
        return false;
    // The action holds its own copies of the grid, row and text and does not touch the model. The
    // result is what Dispatch returns.
    TcxDBVerticalGrid* grid = grid_;
    return Dispatch(grid, [grid, editor, text = value.toString()] { grid->SetRowEditText(editor, text); });
}

} // namespace vcl::cxvgrid
