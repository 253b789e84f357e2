#include "vcl/TextWidth.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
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
    const auto it = widths.constFind(key);
    if (it != widths.constEnd())
        return it.value();
    if (widths.size() >= 20000)
        widths.clear();
    const int width = widget.fontMetrics().boundingRect(text).width();
    widths.insert(key, width);
    return width;
}

} // namespace vcl
