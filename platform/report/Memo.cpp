/*
 * Prints a text as separate wrapped lines. PrintHeight and Emit both go through WrappedLines with
 * the same text, so the height the band reserves matches what is drawn.
 */
#include "report/Memo.h"

#include "report/Document.h"
#include "report/TextMeasure.h"

namespace report {

QString Memo::PrintText(const PrintContext&) const
{
    return Lines;
}

QStringList Memo::WrappedLines(const PrintContext& context, const QString& text) const
{
    // An empty text counts as no lines, so a stretching memo keeps its designed height.
    if (text.isEmpty())
        return {};
    return detail::TextMeasure::Wrap(Font, text, context.ToMm(Width), WordWrap);
}

double Memo::PrintHeight(const PrintContext& context, const QString& text) const
{
    const double designed = context.ToMm(Height);
    if (!Stretch)
        return designed;
    const double needed = WrappedLines(context, text).size() * detail::TextMeasure::LineHeightMm(Font);
    // Stretch only grows: five lines of 4 mm in a 12 mm item give 20 mm, while two lines leave it
    // at 12.
    return qMax(designed, needed);
}

void Memo::Emit(
    const PrintContext& context, const QString& text, QPointF bandOrigin, double, Page& page) const
{
    const double lineHeight = detail::TextMeasure::LineHeightMm(Font);
    const double height = PrintHeight(context, text);
    const QRectF rect(context.ToMm(Left), context.ToMm(Top), context.ToMm(Width), height);
    EmitBackground(rect, bandOrigin, page);

    const QStringList lines = WrappedLines(context, text);
    for (int i = 0; i < lines.size(); ++i) {
        const double top = rect.top() + i * lineHeight;
        // Without Stretch, a line that would cross the item's bottom is cut.
        if (top + lineHeight > rect.bottom() + 0.01)
            break;
        // A blank line emits nothing but keeps its space, because each top is worked out from the
        // line's index.
        if (lines.at(i).isEmpty())
            continue;
        PageItem run;
        run.Kind = PageItemKind::Text;
        run.Rect = QRectF(rect.left(), top, rect.width(), lineHeight).translated(bandOrigin);
        run.Text = lines.at(i);
        run.Font = Font;
        run.Alignment = Alignment;
        run.Source = Name;
        page.Items.append(run);
    }
}

} // namespace report
