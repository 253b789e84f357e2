/*
 * Shows one table view as a stack of band header (for banded views), tree and footer over a shared
 * model, and nests another site under each master row that has details. The view's signals drive
 * it: a layout or data change resets the model, then applies columns, details and focus in that
 * order. Header drags go the other way, into the column widths, and applying_ keeps widths set by
 * the site itself from being written back. Sites for details share one view and controller, so row
 * fetching and the editor callback belong to the top site.
 */
#include "vcl/CxGridSite.h"

#include "vcl/CxDataSummary.h"
#include "vcl/CxGridBandHeader.h"
#include "vcl/CxGridBandedTableView.h"
#include "vcl/CxGridDBDataController.h"
#include "vcl/CxGridFooter.h"
#include "vcl/CxGridTableView.h"
#include "vcl/CxGridTree.h"
#include "vcl/CxGridViewModel.h"
#include "vcl/Guard.h"
#include "vcl/Keys.h"
#include "vcl/RowFetcher.h"

#include <QApplication>
#include <QEvent>
#include <QStyle>
#include <QHeaderView>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace vcl::cxgrid {

// Members are initialised in the order the class declares them, so model_, tree_ and footer_ have
// to be declared in that order: each is handed the ones before it.
CxGridSite::CxGridSite(TcxGridTableView* view, std::optional<QList<int>> records, QWidget* parent)
    : QWidget(parent)
    , view_(view)
    , detail_(records.has_value())
    , model_(new CxGridViewModel(view, std::move(records), this))
    , tree_(new CxGridTree(view, model_, this))
    , footer_(new CxGridFooter(view, tree_, model_, this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (auto* banded = dynamic_cast<TcxGridBandedTableView*>(view)) {
        bands_ = new CxGridBandHeader(banded, tree_, model_, this);
        layout->addWidget(bands_);
    }
    layout->addWidget(tree_, 1);
    layout->addWidget(footer_);

    QHeaderView* header = tree_->header();
    tree_->viewport()->installEventFilter(this);
    connect(header, &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        // Resizes made by applyColumns and fitAutoWidth stop here, so widened or stretched sizes
        // do not replace the widths the columns keep.
        if (applying_ || !view_)
            return;
        if (TcxGridColumn* column = model_->ColumnAt(section)) {
            // Held over SetWidth so that a section resize it may cause does not come back in.
            applying_ = true;
            column->SetWidth(size);
            applying_ = false;
        }
        refreshDecorations();
    });
    connect(header, &QHeaderView::sectionClicked, this, [this](int section) {
        TcxGridTableView* v = view_;
        TcxGridColumn* column = model_->ColumnAt(section);
        if (!v || !column)
            return;
        // sectionClicked carries no modifier keys, so they are read from the application here.
        const TShiftState shift = ShiftStateOf(QApplication::keyboardModifiers());
        Dispatch(v, [v, column, shift] { v->ClickHeader(column, shift); });
    });
    connect(tree_->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { refreshDecorations(); });
    connect(view, &TcxGridTableView::LayoutChangedSignal, this, &CxGridSite::layoutChanged);
    connect(view, &TcxGridTableView::DataChangedSignal, this, &CxGridSite::dataChanged);
    connect(view, &TcxGridTableView::RowsFetchedSignal, this, &CxGridSite::rowsFetched);
    // The top site reads the rows still to come; a detail site shows its master's.
    if (!detail_)
        fetcher_ = new TRowFetcher(
            view,
            [v = QPointer<TcxGridTableView>(view)]() -> data::TDataSet* {
                return v && v->DataController()->Active() ? v->DataController()->DataSet() : nullptr;
            },
            this);
    connect(view, &TcxGridTableView::RecordChangedSignal, this, [this](int record) {
        model_->RecordChanged(record);
        refreshDecorations();
    });
    // Bands and footer follow the horizontal scroll, not the focus.
    connect(view, &TcxGridTableView::FocusChangedSignal, this, [this] { tree_->SyncFocus(); });
    // The controller has a single EditorCommit slot, while a detail view has a site for each
    // master row with details, so detail sites leave it alone. The weak pointer covers a call
    // after the tree is gone.
    if (!detail_)
        view->DataController()->EditorCommit = [tree = QPointer<CxGridTree>(tree_)] {
            if (tree)
                tree->CommitEditor();
        };
    // Comes last because it fills the site through the same path as a later layout change and
    // schedules the first read, for which fetcher_ must already be set.
    layoutChanged();
}

CxGridSite::~CxGridSite()
{
    // A detail site never set the callback, so it leaves it in place when it goes.
    if (view_ && !detail_)
        view_->DataController()->EditorCommit = nullptr;
}

void CxGridSite::applyColumns()
{
    if (!view_)
        return;
    applying_ = true;
    QHeaderView* header = tree_->header();
    header->setVisible(view_->OptionsView.Header);
    if (view_->OptionsView.HeaderHeight > 0)
        header->setFixedHeight(view_->OptionsView.HeaderHeight);
    for (int section = 0; section < model_->columnCount(); ++section) {
        TcxGridColumn* column = model_->ColumnAt(section);
        header->setSectionResizeMode(section, QHeaderView::Interactive);
        // A column width of 80 with a fitting width of 98 gives a section of 98. With auto width
        // on, the sizes come from fitAutoWidth below instead.
        if (!view_->OptionsView.ColumnAutoWidth)
            header->resizeSection(section, column ? std::max(column->Width(), FittingWidth(section)) : 24);
    }
    applying_ = false;
    if (view_->OptionsView.ColumnAutoWidth)
        fitAutoWidth();
    footer_->setVisible(view_->OptionsView.Footer);
    // A master's rows are measured only while one shows its details (rebuildDetails).
    if (!view_->IsMaster())
        tree_->setUniformRowHeights(true);
}

void CxGridSite::fitAutoWidth()
{
    if (!view_ || !view_->OptionsView.ColumnAutoWidth)
        return;
    QHeaderView* header = tree_->header();
    const int disponivel = tree_->viewport()->width();
    QList<int> base;
    int soma = 0;
    for (int section = 0; section < model_->columnCount(); ++section) {
        TcxGridColumn* column = model_->ColumnAt(section);
        int w = 0;
        // Hidden sections keep a base of 0 and are passed over below, so they take no share of the
        // space.
        if (!header->isSectionHidden(section))
            w = column ? std::max(column->Width(), 1) : 24;
        base << w;
        soma += w;
    }
    // A zero total would be divided by below, and a viewport without width has nothing to share
    // out.
    if (soma <= 0 || disponivel <= 0)
        return;
    // The widths the view keeps are the proportions; only the sections change.
    applying_ = true;
    int usado = 0;
    int ultima = -1;
    for (int section = 0; section < base.size(); ++section)
        if (base[section] > 0)
            ultima = section;
    for (int section = 0; section < base.size(); ++section) {
        if (base[section] <= 0)
            continue;
        // Integer division rounds down, so the last visible section takes the remainder: bases of
        // 100, 200 and 100 in 401 pixels give 100, 200 and 101.
        const int w = section == ultima ? disponivel - usado : base[section] * disponivel / soma;
        header->resizeSection(section, std::max(w, 1));
        usado += w;
    }
    applying_ = false;
    refreshDecorations();
}

bool CxGridSite::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only observed: the base call lets it go on to the viewport.
    if (watched == tree_->viewport() && event->type() == QEvent::Resize)
        fitAutoWidth();
    return QWidget::eventFilter(watched, event);
}

int CxGridSite::FittingWidth(int section) const
{
    // The caption and a fixed footer text are read whole, whatever width the
    // window gave the column for another font.
    TcxGridColumn* column = model_->ColumnAt(section);
    if (!column)
        return 0;
    QHeaderView* header = tree_->header();
    const QString caption = model_->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
    // With a header margin of 4, a 60 pixel caption needs 60 + 12 = 72; a fixed footer text of 90
    // then raises the result to 98.
    const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 4;
    int width = caption.isEmpty() ? 0 : header->fontMetrics().horizontalAdvance(caption) + margin;
    const TcxDataSummary& summary = view_->DataController()->Summary();
    for (int i = 0; i < summary.FooterSummaryCount(); ++i) {
        const TcxGridDBTableSummaryItem* item = summary.FooterSummaryItems(i);
        if (item->Column() == column && item->Kind == skNone)
            width = std::max(width, footer_->fontMetrics().horizontalAdvance(item->Format) + 8);
    }
    return width;
}

void CxGridSite::layoutChanged()
{
    // The model goes first, since the columns and details are built from its sections and rows.
    model_->Reset();
    applyColumns();
    rebuildDetails();
    tree_->SyncFocus();
    refreshDecorations();
    if (fetcher_)
        fetcher_->Schedule();
}

void CxGridSite::dataChanged()
{
    // Read before the reset, which can send the tree back to the top, and restored once the
    // details are back in place.
    const int scroll = tree_->verticalScrollBar()->value();
    model_->Reset();
    applyColumns();
    rebuildDetails();
    tree_->verticalScrollBar()->setValue(scroll);
    tree_->SyncFocus();
    refreshDecorations();
    if (detail_)
        setFixedHeight(DetailHeight());
    if (fetcher_)
        fetcher_->Schedule();
}

void CxGridSite::rowsFetched()
{
    // A detail site reloads in full, which also sets its height again. The top site appends to
    // what it shows and schedules the next read.
    if (detail_) {
        dataChanged();
        return;
    }
    model_->AppendRows();
    refreshDecorations();
    if (fetcher_)
        fetcher_->Schedule();
}

void CxGridSite::rebuildDetails()
{
    if (!view_ || !view_->IsMaster())
        return;
    TcxGridTableView* detail = view_->DetailView();
    // Rows of one line need no measuring, each of thousands, whenever the
    // focus is scrolled to; a row's details are a grid of their own height.
    bool details = false;
    // One master row with details is enough to need measured heights, so the search stops at the
    // first.
    for (int row = 0; row < model_->ItemCount() && !details; ++row)
        details = model_->rowCount(model_->index(row, 0)) > 0;
    tree_->setUniformRowHeights(!details);
    for (int row = 0; details && row < model_->ItemCount(); ++row) {
        const QModelIndex master = model_->index(row, 0);
        if (model_->rowCount(master) == 0)
            continue;
        const QModelIndex child = model_->index(0, 0, master);
        // The nested site gets this master's records alone. Its constructor runs the same steps,
        // so a detail view that is itself a master builds its own nested sites.
        auto* site = new CxGridSite(detail, view_->DetailRecords(model_->RecordOf(master)), tree_);
        site->setFixedHeight(site->DetailHeight());
        // The child row spans all columns, so the nested site is not squeezed into the width of
        // the first one.
        tree_->setFirstColumnSpanned(0, master, true);
        tree_->setIndexWidget(child, site);
        tree_->setExpanded(master, true);
    }
}

int CxGridSite::DetailHeight() const
{
    // An empty detail still gets the height of one row. With a font height of 14 a row takes 20
    // pixels, so 5 rows come to 106 before the other parts are added.
    const int rows = std::max(1, model_->ItemCount());
    const int rowHeight = fontMetrics().height() + 6;
    int height = rows * rowHeight + 6;
    if (tree_->header()->isVisible())
        height += tree_->header()->sizeHint().height();
    // isVisibleTo tells whether the footer would show once the site does, so it can be asked
    // before the site is on screen.
    if (footer_->isVisibleTo(const_cast<CxGridSite*>(this)))
        height += footer_->sizeHint().height();
    if (bands_)
        height += bands_->sizeHint().height();
    // Past 400 pixels the site stops growing and its own tree has to scroll.
    return std::min(height, 400);
}

void CxGridSite::refreshDecorations()
{
    if (bands_)
        bands_->update();
    footer_->update();
}

} // namespace vcl::cxgrid
