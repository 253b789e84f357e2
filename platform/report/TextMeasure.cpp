/*
 * Measures text and breaks it into lines with Qt's font metrics on a shared one-pixel image that
 * poses as a high-resolution device. Results in millimetres and the wrapping width both pass
 * through PixelsPerMm, so measuring and wrapping use the same scale. The image is made on first
 * use and then kept.
 */
#include "report/TextMeasure.h"

#include <QFontMetricsF>
#include <QImage>
#include <QRegularExpression>
#include <QTextLayout>

namespace report::detail {

namespace {

constexpr int MeasureDpi = 1200;

const QPaintDevice& MeasureDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        // QImage takes whole dots per metre: 1200 / 0.0254 is about 47244.09, stored as 47244.
        const int dotsPerMetre = qRound(MeasureDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return device;
}

double PixelsPerMm()
{
    return MeasureDevice().logicalDpiX() / 25.4;
}

} // namespace

double TextMeasure::WidthMm(const TextFont& font, const QString& text)
{
    const QFontMetricsF metrics(font.ToQFont(), &MeasureDevice());
    return metrics.horizontalAdvance(text) / PixelsPerMm();
}

double TextMeasure::LineHeightMm(const TextFont& font)
{
    const QFontMetricsF metrics(font.ToQFont(), &MeasureDevice());
    return metrics.height() / PixelsPerMm();
}

QStringList TextMeasure::Wrap(const TextFont& font, const QString& text, double widthMm, bool wordWrap)
{
    // The pair \r\n comes first so that it counts as one break; matched singly it would add an
    // empty paragraph.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    const QStringList paragraphs = text.split(breaks);
    if (!wordWrap)
        return paragraphs;

    const QFont qfont = font.ToQFont();
    // A zero or negative width becomes one pixel, so the layout below gets a positive width.
    const double widthPx = qMax(1.0, widthMm * PixelsPerMm());
    QStringList lines;
    for (const QString& paragraph : paragraphs) {
        // An empty paragraph gives one empty line, which keeps the blank lines of the text.
        if (paragraph.isEmpty()) {
            lines.append(QString());
            continue;
        }
        QTextLayout layout(paragraph, qfont, const_cast<QPaintDevice*>(&MeasureDevice()));
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        // The width must be set before textLength is read, since it decides how much text the line
        // takes. An invalid line means the paragraph is used up.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(widthPx);
            // A line includes the blanks it broke at; they are cut so that they don't count when
            // the part is measured or aligned.
            QString part = paragraph.mid(line.textStart(), line.textLength());
            while (part.endsWith(u' '))
                part.chop(1);
            lines.append(part);
        }
        layout.endLayout();
    }
    return lines;
}

} // namespace report::detail
