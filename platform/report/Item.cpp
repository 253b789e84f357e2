/*
 * Supplies the defaults for items without text of their own: an empty text and the designed
 * height, which adds no growth to the band.
 */
#include "report/Item.h"

#include "report/Band.h"

namespace report {

Item::Item(Band* parent)
    : parent_(parent)
{ }

Item::~Item() = default;

Report* Item::OwnerReport() const
{
    return parent_ ? parent_->OwnerReport() : nullptr;
}

QString Item::PrintText(const PrintContext&) const
{
    return {};
}

double Item::PrintHeight(const PrintContext& context, const QString&) const
{
    return context.ToMm(Height);
}

} // namespace report
