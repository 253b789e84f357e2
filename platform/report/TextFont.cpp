#include "report/TextFont.h"

#include <QFont>

namespace report {

QFont TextFont::ToQFont() const
{
    // A copy of its own: the default name is a literal of whichever library
    // made the font, and Qt's font caches outlive an unloaded plug-in.
    QFont font(QString(Name.constData(), Name.size()));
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
