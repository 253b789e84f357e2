#pragma once

#include "report/TextItem.h"

namespace report {

class Group;
class Pipeline;

enum class CalcKind { Sum, Count };

// A running sum or count over the rows of its report: each detail row adds
// to it before the row prints, so in a detail band it shows the running
// value and in a footer or summary the total. It starts again when its
// report starts and, with ResetGroup, at each header of that group.
class DBCalc : public TextItem
{
public:
    using TextItem::TextItem;

    CalcKind Kind = CalcKind::Sum;
    QString DataField;
    QString DisplayFormat;
    Group* ResetGroup = nullptr;
    Pipeline* DataPipeline = nullptr;

    double Value() const { return Kind == CalcKind::Count ? double(count_) : sum_; }
    void Reset();
    // Adds the current row of the pipeline; Null values are not counted, and
    // a Count without DataField counts rows.
    void Accumulate();
    QString PrintText(const PrintContext& context) const override;

private:
    double sum_ = 0.0;
    qint64 count_ = 0;
};

} // namespace report
