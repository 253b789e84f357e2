/*
 * Works directly on the widget's font and palette: getters read the font back, and setters change
 * a copy and hand it over whole, so the other attributes survive. Only the colour is stored here.
 * The widget is not owned and must outlive this object.
 */
#include "vcl/Font.h"

#include <QFont>
#include <QPalette>
#include <QWidget>

namespace vcl {

TFont::TFont(QWidget* widget)
    : widget_(widget)
{ }

QString TFont::Name() const
{
    return widget_->font().family();
}

void TFont::SetName(const QString& name)
{
    QFont font = widget_->font();
    // Qt's font caches live as long as the process: a family whose characters
    // are a plug-in's static data (a literal) would dangle once it unloads.
    font.setFamily(QString(name.constData(), name.size()));
    widget_->setFont(font);
}

// Qt gives -1 for a font sized in pixels.
int TFont::Size() const
{
    return widget_->font().pointSize();
}

void TFont::SetSize(int points)
{
    // QFont takes only sizes above 0; others leave the font alone.
    if (points <= 0)
        return;
    QFont font = widget_->font();
    font.setPointSize(points);
    widget_->setFont(font);
}

TFontStyles TFont::Style() const
{
    const QFont font = widget_->font();
    TFontStyles style;
    if (font.bold())
        style |= fsBold;
    if (font.italic())
        style |= fsItalic;
    if (font.underline())
        style |= fsUnderline;
    if (font.strikeOut())
        style |= fsStrikeOut;
    return style;
}

void TFont::SetStyle(TFontStyles style)
{
    QFont font = widget_->font();
    font.setBold(style.testFlag(fsBold));
    font.setItalic(style.testFlag(fsItalic));
    font.setUnderline(style.testFlag(fsUnderline));
    font.setStrikeOut(style.testFlag(fsStrikeOut));
    widget_->setFont(font);
}

void TFont::SetColor(TColor color)
{
    color_ = color;
    QPalette palette = widget_->palette();
    // clDefault stays in color_ but is painted as clWindowText.
    const QColor qcolor = ColorToQColor(color == clDefault ? clWindowText : color);
    // Widgets draw their text with different roles, so all three are set. The Disabled group is
    // left out, and a disabled control keeps its own text colour.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Active, role, qcolor);
        palette.setColor(QPalette::Inactive, role, qcolor);
    }
    widget_->setPalette(palette);
}

} // namespace vcl
