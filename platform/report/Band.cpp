/*
 * Keeps the items of one report strip in the order they were added and searches and measures them.
 * The band owns its items, so the plain pointers it hands out become invalid once RemoveItem or
 * the band's destruction frees the item.
 */
#include "report/Band.h"

#include "report/Report.h"

#include <algorithm>

namespace report {

Band::Band(Report* owner, BandType type, QString name, Group* group)
    : Name(std::move(name))
    , owner_(owner)
    , type_(type)
    , group_(group)
{ }

Band::~Band() = default;

void Band::RemoveItem(Item* item)
{
    const auto found = std::find_if(items_.begin(), items_.end(),
        [item](const std::unique_ptr<Item>& owned) { return owned.get() == item; });
    if (found != items_.end())
        items_.erase(found);
}

QList<Item*> Band::Items() const
{
    QList<Item*> items;
    items.reserve(qsizetype(items_.size()));
    for (const auto& item : items_)
        items.append(item.get());
    return items;
}

Item* Band::FindItem(const QString& name) const
{
    for (const auto& item : items_) {
        // Case is ignored, and among items of equal name the first added is returned.
        if (item->Name.compare(name, Qt::CaseInsensitive) == 0)
            return item.get();
    }
    return nullptr;
}

double Band::Width() const
{
    return owner_ ? owner_->PrintableWidth() : 0.0;
}

double Band::RightEdge() const
{
    double edge = 0.0;
    for (const auto& item : items_)
        edge = std::max(edge, item->Right());
    return edge;
}

} // namespace report
