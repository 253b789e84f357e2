#include "vcl/TextWidth.h"

#include <QFont>
#include <QFontMetrics>
#include <QWidget>

namespace vcl {

QString Owned(const QString& text)
{
    return QString(text.constData(), text.size());
}

QString FontKey(const QFont& font)
{
    // Left at exit: a font destroyed after the application's font caches
    // could still reach into them.
    static auto* keys = new QHash<QFont, QString>;
    return Kept(
        *keys, font, [&] { return font.key(); },
        [](QFont kept) {
            // A family a plug-in wrote as a literal goes with the plug-in.
            QStringList families;
            for (const QString& family : kept.families())
                families.append(Owned(family));
            kept.setFamilies(families);
            if (!kept.styleName().isEmpty())
                kept.setStyleName(Owned(kept.styleName()));
            return kept;
        });
}

int TextWidth(const QWidget& widget, const QString& text)
{
    // Keyed by the font and the resolution the widget measures with.
    static QHash<QString, int> widths;
    const QString key = FontKey(widget.font()) + QLatin1Char('@') + QString::number(widget.logicalDpiX())
        + QLatin1Char('\n') + text;
    // A key made by concatenation already holds its own text.
    return Kept(
        widths, key, [&] { return widget.fontMetrics().boundingRect(text).width(); },
        [](const QString& k) { return k; });
}

} // namespace vcl
