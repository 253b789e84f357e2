/*
 * Prints one field of the current row, looking up the pipeline at each call, so a change of the
 * report's pipeline takes effect at the next print. Without pipeline or field name the text is
 * empty.
 */
#include "report/DBText.h"

#include "report/Pipeline.h"
#include "report/Report.h"
#include "report/ValueFormat.h"

namespace report {

Pipeline* DBText::SourcePipeline() const
{
    if (DataPipeline)
        return DataPipeline;
    const Report* report = OwnerReport();
    return report ? report->DataPipeline : nullptr;
}

QString DBText::PrintText(const PrintContext&) const
{
    const Pipeline* pipeline = SourcePipeline();
    if (!pipeline || DataField.isEmpty())
        return {};
    if (DisplayFormat.isEmpty())
        return pipeline->FieldText(DataField);
    return detail::FormatValue(pipeline->FieldValue(DataField), DisplayFormat);
}

} // namespace report
