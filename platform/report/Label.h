#pragma once

#include "report/TextItem.h"

namespace report {

// A fixed text.
class Label : public TextItem
{
public:
    using TextItem::TextItem;

    QString Caption;

    QString PrintText(const PrintContext& context) const override;
};

} // namespace report
