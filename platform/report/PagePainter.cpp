/*
 * Replays the items of a laid-out page onto a painter, turning millimetres into device pixels.
 * Items are drawn in list order, so a later one covers an earlier one. The painter's state is
 * saved first and restored at the end, so the caller gets back its own pen, brush and font.
 */
#include "report/PagePainter.h"

#include "report/Document.h"

#include <QPaintDevice>
#include <QPainter>

namespace report {

namespace {

QRectF Scaled(const QRectF& rect, double factor)
{
    return QRectF(rect.x() * factor, rect.y() * factor, rect.width() * factor, rect.height() * factor);
}

Qt::Alignment ToQt(TextAlign alignment)
{
    switch (alignment) {
    case TextAlign::Left:
        return Qt::AlignLeft;
    case TextAlign::Center:
        return Qt::AlignHCenter;
    case TextAlign::Right:
        return Qt::AlignRight;
    }
    return Qt::AlignLeft;
}

} // namespace

void PaintPage(QPainter& painter, const Page& page, double pixelsPerMm)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Qt turns points into pixels by the device's resolution; scale the size
    // so that a point is 1/72 inch at the requested pixels per millimetre.
    const int dpi = painter.device() ? painter.device()->logicalDpiY() : 96;
    // On a 96 dpi device at twice the natural size the factor is 2, so a 10 point font is set to
    // 20. When the pixels per millimetre match the device's own dpi it is 1.
    const double pointScale = pixelsPerMm * 25.4 / double(dpi > 0 ? dpi : 96);

    for (const PageItem& item : page.Items) {
        switch (item.Kind) {
        case PageItemKind::Text: {
            QFont font = item.Font.ToQFont();
            font.setPointSizeF(item.Font.Size * pointScale);
            painter.setFont(font);
            painter.setPen(item.Font.Color);
            // The text hangs from the top of its rectangle and stays on one line; text wider than
            // the rectangle runs past its edges instead of being cut.
            painter.drawText(Scaled(item.Rect, pixelsPerMm),
                int(ToQt(item.Alignment) | Qt::AlignTop) | Qt::TextSingleLine | Qt::TextDontClip, item.Text);
            break;
        }
        case PageItemKind::Line:
            painter.setPen(QPen(item.PenColor, item.PenWidth * pixelsPerMm));
            painter.drawLine(QLineF(item.Line.p1() * pixelsPerMm, item.Line.p2() * pixelsPerMm));
            break;
        case PageItemKind::Rect:
            // An invalid colour means no outline or no fill. Both pen and brush are set for each
            // rectangle because the painter still holds those of the item before.
            painter.setPen(
                item.PenColor.isValid() ? QPen(item.PenColor, item.PenWidth * pixelsPerMm) : QPen(Qt::NoPen));
            painter.setBrush(item.BrushColor.isValid() ? QBrush(item.BrushColor) : QBrush(Qt::NoBrush));
            painter.drawRect(Scaled(item.Rect, pixelsPerMm));
            break;
        case PageItemKind::Image:
            painter.drawImage(Scaled(item.Rect, pixelsPerMm), item.Image);
            break;
        }
    }
    painter.restore();
}

} // namespace report
