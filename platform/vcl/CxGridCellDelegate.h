#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

namespace vcl {

class TcxGridTableView;

namespace cxgrid {

// Draws a view's cells with the colours the view gives (styles and its
// custom-draw handler) and edits them with the editor of the column's
// properties.
class CxGridCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    CxGridCellDelegate(TcxGridTableView* view, QObject* parent);

    void paint(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(
        QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(
        QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

    // The cell editor that is open, if any.
    QWidget* OpenEditor() const { return openEditor_.data(); }

private:
    QPointer<TcxGridTableView> view_;
    mutable QPointer<QWidget> openEditor_;
};

} // namespace cxgrid
} // namespace vcl
