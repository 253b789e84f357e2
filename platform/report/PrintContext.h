#pragma once

#include "report/Units.h"

#include "rtl/DateTime.h"

#include <QString>

namespace report {

// What an item may know while a report is laid out: the page it lands on,
// the number of pages (0 until the second pass knows it) and the moment
// the report started printing.
struct PrintContext
{
    Unit Units = Unit::Millimetres;
    int PageNumber = 0;
    int PageCount = 0;
    int Pass = 0;
    rtl::TDateTime PrintDateTime;
    QString Title;

    double ToMm(double value) const { return ToMillimetres(value, Units); }
};

} // namespace report
