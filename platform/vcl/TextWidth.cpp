#include "vcl/TextWidth.h"

#include <QFont>
#include <QFontMetrics>
#include <QWidget>

namespace vcl {

QString Owned(const QString& text)
{
    return QString(text.constData(), text.size());
}

int TextWidth(const QWidget& widget, const QString& text)
{
    // Keyed by the font and the resolution the widget measures with.
    static QHash<QString, int> widths;
    const QString key = widget.font().key() + QLatin1Char('@') + QString::number(widget.logicalDpiX())
        + QLatin1Char('\n') + text;
    // A key made by concatenation already holds its own text.
    return Kept(
        widths, key, [&] { return widget.fontMetrics().boundingRect(text).width(); },
        [](const QString& k) { return k; });
}

} // namespace vcl
