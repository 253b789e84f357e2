#pragma once

#include <QAbstractTableModel>

namespace vcl {

class TColumn;
class TDBGrid;

namespace dbgrid {

// The Qt model of a TDBGrid: a row per dataset row read so far, a column per
// visible grid column.
class DBGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit DBGridModel(TDBGrid* grid);

    TColumn* ColumnAt(int section) const;
    int SectionOf(const TColumn* column) const;
    void Reset();
    // Adds the rows read since (the dataset reads in batches).
    void AppendRows();
    void RowChanged(int row);
    void IndicatorChanged();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    TDBGrid* grid_;
    QList<TColumn*> columns_;
    int rows_ = 0;
};

} // namespace dbgrid
} // namespace vcl
