#pragma once

#include <QAbstractItemModel>
#include <QList>
#include <QPointer>

#include <optional>

namespace vcl {

class TcxGridColumn;
class TcxGridTableView;

namespace cxgrid {

// The Qt item model over a view's rows as the view shows them, for the grid's
// tree: a top-level item per row, and under an expanded master row one item
// that holds the detail level's own grid. A model for a detail level shows
// only the records of its master row.
class CxGridViewModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    // Column 0 is the selection's check box when the view shows it.
    CxGridViewModel(TcxGridTableView* view, std::optional<QList<int>> records, QObject* parent = nullptr);

    TcxGridTableView* View() const { return view_.data(); }
    // The view's column of a model column; nullptr for the check column.
    TcxGridColumn* ColumnAt(int modelColumn) const;
    int ModelColumnOf(const TcxGridColumn* column) const;
    bool HasCheckColumn() const { return checkColumn_; }
    // The view's row of a top-level item (-1 for a detail item).
    int ViewRowOf(const QModelIndex& index) const;
    int RecordOf(const QModelIndex& index) const;
    QModelIndex IndexOfRecord(int recordIndex, int modelColumn) const;
    bool IsDetailItem(const QModelIndex& index) const;
    int ItemCount() const;
    // The records of a detail level's master row; none for a top level.
    const std::optional<QList<int>>& FixedRecords() const { return fixedRecords_; }

    // Rebuilds from the view (columns and rows).
    void Reset();
    // Adds the rows the view shows past the model's (rows that arrived).
    void AppendRows();
    void RecordChanged(int recordIndex);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    void rebuild();

    QPointer<TcxGridTableView> view_;
    std::optional<QList<int>> fixedRecords_;
    QList<int> records_;
    QList<QPointer<TcxGridColumn>> columns_;
    bool checkColumn_ = false;
};

} // namespace cxgrid
} // namespace vcl
