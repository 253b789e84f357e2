#pragma once

#include <QColor>
#include <QString>

class QFont;

namespace report {

enum class TextAlign { Left, Center, Right };

// A report item's font, as the designers describe it: a face, a size in points
// and styles. An installed face of the same look stands in for a missing one.
struct TextFont
{
    QString Name = QStringLiteral("Arial");
    double Size = 10.0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    QColor Color = Qt::black;

    // The Qt font at this size; hinting off, so that widths measured at one
    // resolution hold at another.
    QFont ToQFont() const;
    bool operator==(const TextFont&) const = default;
};

} // namespace report
