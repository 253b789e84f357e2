#pragma once

#include "vcl/Graphics.h"

#include <QFlags>
#include <QString>

class QWidget;

namespace vcl {

enum TFontStyle { fsBold = 0x1, fsItalic = 0x2, fsUnderline = 0x4, fsStrikeOut = 0x8 };
Q_DECLARE_FLAGS(TFontStyles, TFontStyle)

// A control's font: changes apply to the control's widget at once.
class TFont
{
public:
    explicit TFont(QWidget* widget);

    QString Name() const;
    void SetName(const QString& name);
    int Size() const; // points
    void SetSize(int points);
    TFontStyles Style() const;
    void SetStyle(TFontStyles style);
    // clWindowText (the default) follows the palette.
    TColor Color() const { return color_; }
    void SetColor(TColor color);

private:
    QWidget* widget_;
    TColor color_ = clWindowText;
};

} // namespace vcl

Q_DECLARE_OPERATORS_FOR_FLAGS(vcl::TFontStyles)
