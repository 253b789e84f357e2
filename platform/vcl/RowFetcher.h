#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

namespace data {
class TDataSet;
}

namespace rtl {
class TComponent;
}

namespace vcl {

// Reads the rows a grid's dataset still has to come while the window is
// idle, a step of some milliseconds at a time, so that the grid shows its
// first rows at once and the rest follows. A failed read goes to the
// application through the event guard of `context`.
class TRowFetcher : public QObject
{
    Q_OBJECT

public:
    TRowFetcher(rtl::TComponent* context, std::function<data::TDataSet*()> dataSet, QObject* parent);

    // Starts reading when the dataset has rows to come (again after each step).
    void Schedule();

private:
    void step();

    rtl::TComponent* context_;
    std::function<data::TDataSet*()> dataSet_;
    QTimer timer_;
    int rows_ = 2000;
};

} // namespace vcl
