#include "report/TextFont.h"

#include <QFont>

namespace report {

QFont TextFont::ToQFont() const
{
    QFont font(Name);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(Size);
    font.setBold(Bold);
    font.setItalic(Italic);
    font.setUnderline(Underline);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

} // namespace report
