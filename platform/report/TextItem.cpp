/*
 * Places one line of text within a band and appends it to a page as drawing items. Emit asks
 * TextRect for a rectangle in millimetres relative to the band, and EmitBackground and the text
 * run each shift it by the band's origin. The background is appended before the text, an order to
 * keep if the text is to lie on top.
 */
#include "report/TextItem.h"

#include "report/Document.h"
#include "report/TextMeasure.h"

namespace report {

QRectF TextItem::TextRect(const PrintContext& context, const QString& text, double bandWidth) const
{
    double left = context.ToMm(Left);
    double width = context.ToMm(Width);
    // With left 10, width 50 and a text 20 wide, Right moves left to 40 (the right edge stays at
    // 60) and Center to 25 (the middle stays at 35).
    if (AutoSize) {
        const double textWidth = detail::TextMeasure::WidthMm(Font, text);
        if (Alignment == TextAlign::Right)
            left += width - textWidth;
        else if (Alignment == TextAlign::Center)
            left += (width - textWidth) / 2.0;
        width = textWidth;
    }
    // Comes after AutoSize because it needs the final width, and it replaces the left edge found
    // there: a width of 20 in a band of 190 gives 170 for Right and 85 for Center.
    if (AlignToBand) {
        if (Alignment == TextAlign::Left)
            left = 0.0;
        else if (Alignment == TextAlign::Right)
            left = bandWidth - width;
        else
            left = (bandWidth - width) / 2.0;
    }
    return QRectF(left, context.ToMm(Top), width, context.ToMm(Height));
}

void TextItem::EmitBackground(const QRectF& rect, QPointF bandOrigin, Page& page) const
{
    if (Transparent || !Color.isValid())
        return;
    PageItem background;
    background.Kind = PageItemKind::Rect;
    background.Rect = rect.translated(bandOrigin);
    background.BrushColor = Color;
    background.Source = Name;
    page.Items.append(background);
}

void TextItem::Emit(
    const PrintContext& context, const QString& text, QPointF bandOrigin, double bandWidth, Page& page) const
{
    const QRectF rect = TextRect(context, text, bandWidth);
    EmitBackground(rect, bandOrigin, page);
    // An empty text still gets its background, but no text item.
    if (text.isEmpty())
        return;
    PageItem run;
    run.Kind = PageItemKind::Text;
    run.Rect = rect.translated(bandOrigin);
    run.Text = text;
    run.Font = Font;
    run.Alignment = Alignment;
    run.Source = Name;
    page.Items.append(run);
}

} // namespace report
