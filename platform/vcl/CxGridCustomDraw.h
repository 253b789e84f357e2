#pragma once

#include "vcl/CxGridRecord.h"
#include "vcl/Font.h"
#include "vcl/Graphics.h"

#include "rtl/Variant.h"

#include <QString>

namespace vcl {

class TcxGridColumn;

// What a custom-draw handler paints with (ACanvas): it sets the colours and
// the font style, and the grid draws the cell with them.
struct TcxCanvas
{
    struct
    {
        TColor Color = clWindow;
    } Brush;
    struct
    {
        TColor Color = clWindowText;
        TFontStyles Style;
    } Font;
};

// The cell being drawn or clicked (AViewInfo / ACellViewInfo).
struct TcxGridCellViewInfo
{
    TcxGridRecord GridRecord;
    TcxGridColumn* Item = nullptr;
    rtl::Variant Value;
    QString Text;
    bool Selected = false;
    bool Focused = false;
};

} // namespace vcl
