/*
 * Prints a field's display text from the memo's own pipeline, else its report's, and nothing
 * without pipeline or field name.
 */
#include "report/DBMemo.h"

#include "report/Pipeline.h"
#include "report/Report.h"

namespace report {

QString DBMemo::PrintText(const PrintContext&) const
{
    const Pipeline* pipeline = DataPipeline;
    if (!pipeline && OwnerReport())
        pipeline = OwnerReport()->DataPipeline;
    if (!pipeline || DataField.isEmpty())
        return {};
    return pipeline->FieldText(DataField);
}

} // namespace report
