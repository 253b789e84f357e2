/*
 * Turns a shape into a single line or rectangle item on the page. Its place and size are converted
 * to millimetres, then shifted by the band's origin, which must already be in millimetres.
 */
#include "report/Shape.h"

#include "report/Document.h"

namespace report {

void Shape::Emit(const PrintContext& context, const QString&, QPointF bandOrigin, double, Page& page) const
{
    const QRectF rect
        = QRectF(context.ToMm(Left), context.ToMm(Top), context.ToMm(Width), context.ToMm(Height))
              .translated(bandOrigin);
    PageItem item;
    item.PenColor = PenColor;
    // Zero and negative widths both get the thin line.
    item.PenWidth = PenWidth > 0.0 ? context.ToMm(PenWidth) : 0.2;
    item.Source = Name;
    switch (Kind) {
    case ShapeKind::HorizontalLine:
        item.Kind = PageItemKind::Line;
        // A rectangle with top 10 and height 4 gives a line at 12.
        item.Line = QLineF(rect.left(), rect.center().y(), rect.right(), rect.center().y());
        break;
    case ShapeKind::VerticalLine:
        item.Kind = PageItemKind::Line;
        item.Line = QLineF(rect.center().x(), rect.top(), rect.center().x(), rect.bottom());
        break;
    case ShapeKind::Rectangle:
        item.Kind = PageItemKind::Rect;
        item.Rect = rect;
        item.BrushColor = BrushColor;
        break;
    }
    page.Items.append(item);
}

} // namespace report
