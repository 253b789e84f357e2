/*
 * Defines colours and cursors as plain numbers, with the functions that turn them into Qt's types.
 * One TColor holds either channel values or a palette index, told apart by its top byte. Code can
 * therefore store and compare colours as integers, and needs the application's palette only when
 * it converts one.
 */
#pragma once

#include <QColor>
#include <QCursor>

namespace vcl {

// Delphi colours: 0x00BBGGRR, or a system colour (clSystemColor | index).
using TColor = qint32;
// The cast is needed because 0xFF000000 does not fit a signed 32-bit integer; system colours are
// therefore negative numbers.
inline constexpr TColor clSystemColor = qint32(0xFF000000);
// The number after the bar is the index that ColorToQColor switches on; a new one needs a case
// there, or it gets the window colour.
inline constexpr TColor clScrollBar = clSystemColor | 0;
inline constexpr TColor clBackground = clSystemColor | 1;
inline constexpr TColor clActiveCaption = clSystemColor | 2;
inline constexpr TColor clMenu = clSystemColor | 4;
inline constexpr TColor clWindow = clSystemColor | 5;
inline constexpr TColor clWindowText = clSystemColor | 8;
inline constexpr TColor clHighlight = clSystemColor | 13;
inline constexpr TColor clHighlightText = clSystemColor | 14;
inline constexpr TColor clBtnFace = clSystemColor | 15;
inline constexpr TColor clBtnShadow = clSystemColor | 16;
inline constexpr TColor clGrayText = clSystemColor | 17;
inline constexpr TColor clBtnText = clSystemColor | 18;
inline constexpr TColor clInfoText = clSystemColor | 23;
inline constexpr TColor clInfoBk = clSystemColor | 24;
inline constexpr TColor clBlack = 0x000000;
// Blue comes first in these literals, the reverse of the web's order: 0x000080 is a dark red, and
// clNavy is 0x800000.
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clMoneyGreen = 0xC0DCC0;
inline constexpr TColor clSkyBlue = 0xF0CAA6;
inline constexpr TColor clCream = 0xF0FBFF;
// Neither this nor clDefault can equal a 24-bit colour or a system colour, as the top byte is
// neither 0x00 nor 0xFF.
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;

// A system colour from the application's palette; clNone and clDefault give an invalid QColor.
QColor ColorToQColor(TColor color);
// Builds a plain colour: RGB(255, 0, 0) is 0x0000FF, clRed.
TColor RGB(int red, int green, int blue);

enum TCursor {
    crDefault = 0,
    crNone = -1,
    crArrow = -2,
    crCross = -3,
    crIBeam = -4,
    crSizeNESW = -6,
    crSizeNS = -7,
    crSizeNWSE = -8,
    crSizeWE = -9,
    crUpArrow = -10,
    crHourGlass = -11,
    crDrag = -12,
    crNoDrop = -13,
    crHSplit = -14,
    crVSplit = -15,
    crMultiDrag = -16,
    crSQLWait = -17,
    crNo = -18,
    crAppStart = -19,
    crHelp = -20,
    crHandPoint = -21,
    crSizeAll = -22,
};

// Cursors that share a meaning share a shape, so the result cannot be mapped back to one TCursor.
Qt::CursorShape CursorShapeOf(TCursor cursor);

} // namespace vcl
