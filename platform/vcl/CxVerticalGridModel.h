#pragma once

#include <QAbstractItemModel>
#include <QHash>
#include <QPointer>

namespace vcl {

class TcxCustomRow;
class TcxDBEditorRow;
class TcxDBVerticalGrid;

namespace cxvgrid {

// The Qt model of a vertical grid: its visible rows as a tree, the caption in
// column 0 and the value in column 1.
class CxVerticalGridModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    explicit CxVerticalGridModel(TcxDBVerticalGrid* grid);

    TcxCustomRow* RowOf(const QModelIndex& index) const;
    QModelIndex IndexOf(const TcxCustomRow* row, int column = 0) const;
    void Reset();
    void RowChanged(const TcxCustomRow* row);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    QList<TcxCustomRow*> childrenOf(const TcxCustomRow* row) const;

    TcxDBVerticalGrid* grid_;
    // The tree asks for parents and positions row by row: each level's shown
    // rows and each row's place in it, kept until the rows change (Reset).
    mutable QHash<const TcxCustomRow*, QList<TcxCustomRow*>> children_;
    mutable QHash<const TcxCustomRow*, int> positions_;
};

} // namespace cxvgrid
} // namespace vcl
