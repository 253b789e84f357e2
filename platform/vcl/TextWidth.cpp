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

namespace {

using Measure = int (*)(const QWidget&, const QString&);

// A measure of a text kept per process, under the font and the resolution
// the widget measures with; `kind` tells the measures apart.
int Measured(const QWidget& widget, const QString& text, QChar kind, Measure measure)
{
    static QHash<QString, int> measures;
    const QString key = kind + FontKey(widget.font()) + QLatin1Char('@')
        + QString::number(widget.logicalDpiX()) + QLatin1Char('\n') + text;
    // A key made by concatenation already holds its own text.
    return Kept(
        measures, key, [&] { return measure(widget, text); }, [](const QString& k) { return k; });
}

} // namespace

int TextWidth(const QWidget& widget, const QString& text)
{
    return Measured(widget, text, u'w',
        [](const QWidget& w, const QString& t) { return w.fontMetrics().boundingRect(t).width(); });
}

int TextAdvance(const QWidget& widget, const QString& text)
{
    return Measured(widget, text, u'a',
        [](const QWidget& w, const QString& t) { return w.fontMetrics().horizontalAdvance(t); });
}

} // namespace vcl
