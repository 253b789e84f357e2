#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace vcl {

class TRowFetcher;
class TcxGridTableView;

namespace cxgrid {

class CxGridBandHeader;
class CxGridFooter;
class CxGridTree;
class CxGridViewModel;

// The widgets that show one view: band captions (banded views), the tree with
// the column headers, and the footer. It follows the view's signals. A site
// for a detail level shows the records of one master row and sizes itself to them.
class CxGridSite : public QWidget
{
    Q_OBJECT

public:
    CxGridSite(TcxGridTableView* view, std::optional<QList<int>> records, QWidget* parent);
    ~CxGridSite() override;

    TcxGridTableView* View() const { return view_.data(); }
    CxGridTree* Tree() const { return tree_; }
    CxGridViewModel* Model() const { return model_; }
    bool IsDetailSite() const { return detail_; }
    // The height a detail site needs for its rows.
    int DetailHeight() const;

private:
    void layoutChanged();
    void dataChanged();
    void rowsFetched();
    void applyColumns();
    // The least width that shows a column's caption and fixed footer text.
    int FittingWidth(int section) const;
    // Auto width: the columns share the visible width in proportion to their widths.
    void fitAutoWidth();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void rebuildDetails();
    void refreshDecorations();

    QPointer<TcxGridTableView> view_;
    bool detail_;
    CxGridViewModel* model_;
    CxGridTree* tree_;
    CxGridBandHeader* bands_ = nullptr;
    CxGridFooter* footer_;
    TRowFetcher* fetcher_ = nullptr;
    bool applying_ = false;
};

} // namespace cxgrid
} // namespace vcl
