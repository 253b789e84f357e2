/*
 * Keeps a running total that Accumulate feeds row by row, Reset clears and PrintText only formats.
 */
#include "report/DBCalc.h"

#include "report/Pipeline.h"
#include "report/Report.h"
#include "report/ValueFormat.h"

namespace report {

void DBCalc::Reset()
{
    sum_ = 0.0;
    count_ = 0;
}

void DBCalc::Accumulate()
{
    Pipeline* pipeline = DataPipeline;
    if (!pipeline && OwnerReport())
        pipeline = OwnerReport()->DataPipeline;
    // Counting rows needs no field, so this comes before the pipeline test and works without one.
    if (Kind == CalcKind::Count && DataField.isEmpty()) {
        ++count_;
        return;
    }
    if (!pipeline || DataField.isEmpty())
        return;
    const rtl::Variant value = pipeline->FieldValue(DataField);
    if (value.IsNull() || value.IsEmpty())
        return;
    // For the values 5, Null and 7, a Count gives 2 and a Sum 12.
    ++count_;
    if (Kind == CalcKind::Sum)
        sum_ += value.AsDouble();
}

QString DBCalc::PrintText(const PrintContext&) const
{
    if (Kind == CalcKind::Count)
        return detail::FormatValue(rtl::Variant(count_), DisplayFormat);
    return detail::FormatValue(rtl::Variant(sum_), DisplayFormat);
}

} // namespace report
