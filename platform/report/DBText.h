#pragma once

#include "report/TextItem.h"

namespace report {

class Pipeline;

// A field of the current row. Without a display format it prints the
// field's own display text; with one, numbers go through FormatFloat and
// dates through FormatDateTime.
class DBText : public TextItem
{
public:
    using TextItem::TextItem;

    QString DataField;
    QString DisplayFormat;
    // Another pipeline than the report's, when set.
    Pipeline* DataPipeline = nullptr;

    QString PrintText(const PrintContext& context) const override;
    // The pipeline the item reads: its own, else its report's.
    Pipeline* SourcePipeline() const;
};

} // namespace report
