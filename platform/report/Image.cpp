/*
 * Turns a picture item into one page item, working out its target rectangle in millimetres
 * relative to the band and then moving it to the band's place on the page.
 */
#include "report/Image.h"

#include "report/Document.h"

namespace report {

void Image::Emit(const PrintContext& context, const QString&, QPointF bandOrigin, double, Page& page) const
{
    if (Picture.isNull())
        return;
    const QRectF frame(context.ToMm(Left), context.ToMm(Top), context.ToMm(Width), context.ToMm(Height));
    QRectF target = frame;
    if (!Stretch) {
        // Without a resolution, 96 dpi is about 3780 dots per metre, so a picture 192 pixels wide
        // comes out 50.8 mm wide.
        const double dpmX = Picture.dotsPerMeterX() > 0 ? Picture.dotsPerMeterX() : 96.0 / 0.0254;
        const double dpmY = Picture.dotsPerMeterY() > 0 ? Picture.dotsPerMeterY() : 96.0 / 0.0254;
        QSizeF natural(Picture.width() * 1000.0 / dpmX, Picture.height() * 1000.0 / dpmY);
        // Only shrinks, never enlarges; the aspect ratio is kept, so one side may stay shorter
        // than the frame.
        if (natural.width() > frame.width() || natural.height() > frame.height())
            natural.scale(frame.size(), Qt::KeepAspectRatio);
        target = QRectF(frame.topLeft(), natural);
        if (Center)
            target.moveCenter(frame.center());
    }
    PageItem item;
    item.Kind = PageItemKind::Image;
    item.Rect = target.translated(bandOrigin);
    item.Image = Picture;
    item.Source = Name;
    page.Items.append(item);
}

} // namespace report
