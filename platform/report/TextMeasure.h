#pragma once

#include "report/TextFont.h"

#include <QStringList>

namespace report::detail {

// Text measured on a 1200 dpi device, so that a page laid out once draws
// alike on screen, paper and PDF.
class TextMeasure
{
public:
    static double WidthMm(const TextFont& font, const QString& text);
    static double LineHeightMm(const TextFont& font);
    // The lines of a text broken at its own line breaks and, with wordWrap,
    // at word boundaries (inside a word when one word is too wide).
    static QStringList Wrap(const TextFont& font, const QString& text, double widthMm, bool wordWrap);
};

} // namespace report::detail
