#include "vcl/RowFetcher.h"

#include "vcl/Guard.h"

#include "data/DataSet.h"

#include <QElapsedTimer>

#include <algorithm>

namespace vcl {

TRowFetcher::TRowFetcher(rtl::TComponent* context, std::function<data::TDataSet*()> dataSet, QObject* parent)
    : QObject(parent)
    , context_(context)
    , dataSet_(std::move(dataSet))
{
    timer_.setSingleShot(true);
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, &TRowFetcher::step);
}

void TRowFetcher::Schedule()
{
    data::TDataSet* dataSet = dataSet_();
    if (dataSet && dataSet->Fetching() && !timer_.isActive())
        timer_.start();
}

void TRowFetcher::step()
{
    data::TDataSet* dataSet = dataSet_();
    if (!dataSet || !dataSet->Fetching())
        return;
    QElapsedTimer clock;
    clock.start();
    const int rows = rows_;
    const QPointer<TRowFetcher> alive(this);
    Dispatch(context_, [dataSet, rows] { dataSet->FetchMore(rows); });
    // A handler told of the rows may have closed the window.
    if (!alive)
        return;
    // Steps of some 10 to 30 ms keep the window answering while the rest arrives.
    const qint64 ms = clock.elapsed();
    if (ms < 10)
        rows_ = std::min(rows_ * 2, 64000);
    else if (ms > 30)
        rows_ = std::max(rows_ / 2, 500);
    Schedule();
}

} // namespace vcl
