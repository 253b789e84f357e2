#pragma once

#include "report/Report.h"

#include <QImage>

#include <functional>

namespace report {

class Image;
class Label;
class Shape;
class SysData;

// The frame of the plug-ins' page reports: A4 in screen pixels with 718
// pixels of printable width, a page header with the title (right-aligned,
// 14 point), the company logo and a line, and a page footer with the
// system's name, the print moment and the page number. First-page header,
// last-page footer and printed also when empty.
class DefaultReport
{
public:
    static constexpr double BandWidth = 718.0;
    static constexpr double BandLeft = 38.0;

    DefaultReport();
    virtual ~DefaultReport();
    DefaultReport(const DefaultReport&) = delete;
    DefaultReport& operator=(const DefaultReport&) = delete;

    Report Relatorio;
    Band* QRBand2;
    Label* QRLabel1;
    Image* QRImage1;
    Shape* QRShape2;
    Band* QRBand4;
    Label* QRLabel4;
    Label* QRLabel5;
    SysData* QRSysData1;
    Label* QRLabel6;
    SysData* QRSysData2;
    Shape* ShapeRodape;

    // Gives the company logo; an empty image clears the picture, an error
    // leaves the design picture in place.
    std::function<QImage()> Logotipo;

    // Loads the logo once, before the report and before each page header.
    void CarregaLogotipo();
};

} // namespace report
