#pragma once

#include "report/Item.h"
#include "report/TextFont.h"

#include <QColor>
#include <QRectF>

namespace report {

// Base of the items that print one line of text.
class TextItem : public Item
{
public:
    using Item::Item;

    TextFont Font;
    TextAlign Alignment = TextAlign::Left;
    // The width follows the text; the edge that the alignment names stays put.
    bool AutoSize = false;
    // Placed by the alignment against the band's edges instead of Left.
    bool AlignToBand = false;
    bool Transparent = true;
    QColor Color = Qt::white;

    void Emit(const PrintContext& context, const QString& text, QPointF bandOrigin, double bandWidth,
        Page& page) const override;

protected:
    // Where the text lands, in millimetres relative to the band.
    QRectF TextRect(const PrintContext& context, const QString& text, double bandWidth) const;
    void EmitBackground(const QRectF& rect, QPointF bandOrigin, Page& page) const;
};

} // namespace report
