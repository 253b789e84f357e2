/*
 * Hands the caption to the layout as the text to print.
 */
#include "report/Label.h"

namespace report {

QString Label::PrintText(const PrintContext&) const
{
    return Caption;
}

} // namespace report
