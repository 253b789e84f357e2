#pragma once

#include "report/Item.h"

#include <QColor>

namespace report {

enum class ShapeKind { HorizontalLine, VerticalLine, Rectangle };

// A line through the middle of the item's rectangle, or a rectangle.
// PenWidth is in the report's unit; 0 draws a thin line (0.2 mm).
class Shape : public Item
{
public:
    using Item::Item;

    ShapeKind Kind = ShapeKind::Rectangle;
    QColor PenColor = Qt::black;
    double PenWidth = 0.0;
    QColor BrushColor; // invalid: not filled

    void Emit(const PrintContext& context, const QString& text, QPointF bandOrigin, double bandWidth,
        Page& page) const override;
};

} // namespace report
