/*
 * Maps the VCL's colours and cursors onto Qt's. A colour goes through three tests in order: the
 * two special values, then the system colours looked up by index in the palette, then plain
 * channel values. The palette is read at each call, so a result holds only for the palette of that
 * moment. Cursors are a fixed mapping that falls back to the arrow.
 */
#include "vcl/Graphics.h"

#include <QGuiApplication>
#include <QPalette>

namespace vcl {

QColor ColorToQColor(TColor color)
{
    // Without this test clNone (0x1FFFFFFF) would pass as a plain colour and come out white.
    if (color == clNone || color == clDefault)
        return {};
    // The whole top byte must be set; the low byte is then the index: clBtnFace is 0xFF00000F, so
    // index 15, the Button colour.
    if ((color & clSystemColor) == clSystemColor) {
        const QPalette palette = QGuiApplication::palette();
        switch (color & 0xFF) {
        case 4:
            return palette.color(QPalette::Window);
        case 5:
            return palette.color(QPalette::Base);
        case 8:
            return palette.color(QPalette::Text);
        case 13:
            return palette.color(QPalette::Highlight);
        case 14:
            return palette.color(QPalette::HighlightedText);
        case 15:
            return palette.color(QPalette::Button);
        case 16:
            return palette.color(QPalette::Dark);
        case 17:
            return palette.color(QPalette::Disabled, QPalette::Text);
        case 18:
            return palette.color(QPalette::ButtonText);
        case 23:
            return palette.color(QPalette::ToolTipText);
        case 24:
            return palette.color(QPalette::ToolTipBase);
        // Indexes without a case, such as clScrollBar (0), take the window colour.
        default:
            return palette.color(QPalette::Window);
        }
    }
    // Red is the lowest byte: clMaroon, 0x000080, gives red 128.
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

TColor RGB(int red, int green, int blue)
{
    // Each channel is cut to its low byte, so 256 becomes 0 instead of spilling into the next
    // channel.
    return (red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16);
}

Qt::CursorShape CursorShapeOf(TCursor cursor)
{
    switch (cursor) {
    case crNone:
        return Qt::BlankCursor;
    case crCross:
        return Qt::CrossCursor;
    case crIBeam:
        return Qt::IBeamCursor;
    case crSizeNESW:
        return Qt::SizeBDiagCursor;
    case crSizeNS:
        return Qt::SizeVerCursor;
    case crSizeNWSE:
        return Qt::SizeFDiagCursor;
    case crSizeWE:
        return Qt::SizeHorCursor;
    case crUpArrow:
        return Qt::UpArrowCursor;
    case crHourGlass:
        return Qt::WaitCursor;
    case crDrag:
    case crMultiDrag:
        return Qt::DragCopyCursor;
    case crNoDrop:
    case crNo:
        return Qt::ForbiddenCursor;
    case crHSplit:
        return Qt::SplitHCursor;
    case crVSplit:
        return Qt::SplitVCursor;
    case crSQLWait:
    case crAppStart:
        return Qt::BusyCursor;
    case crHelp:
        return Qt::WhatsThisCursor;
    case crHandPoint:
        return Qt::PointingHandCursor;
    case crSizeAll:
        return Qt::SizeAllCursor;
    case crDefault:
    case crArrow:
        break;
    }
    return Qt::ArrowCursor;
}

} // namespace vcl
