#pragma once

#include "report/Item.h"

#include <QImage>

namespace report {

// A picture. Stretch fills the item's rectangle; otherwise the picture
// keeps its own size (by its resolution, 96 dpi when it has none), shrunk
// to fit when larger, at the top-left corner or centred.
class Image : public Item
{
public:
    using Item::Item;

    QImage Picture;
    bool Stretch = false;
    bool Center = false;

    void Emit(const PrintContext& context, const QString& text, QPointF bandOrigin, double bandWidth,
        Page& page) const override;
};

} // namespace report
