#include "vcl/CxTexts.h"

#include "lang/GridLocalizer.h"
#include "rtl/Component.h"

namespace vcl {

namespace {

struct TextRow
{
    CxText Id;
    const char* Name;
    const char* English;
};

constexpr TextRow kTexts[] = {
    {CxText::NoDataToDisplay, "scxGridNoDataInfoText", "<No data to display>"},
    {CxText::InvalidInput, "scxEditInvalidInput", "Invalid input value"},
    {CxText::ValueOutOfBounds, "scxEditValueOutOfBounds", "Value out of bounds"},
    {CxText::InvalidDate, "scxEditInvalidDate", "Invalid date"},
    {CxText::DeleteRecordQuestion, "scxGridDeletingFocusedConfirmationText", "Delete record?"},
    {CxText::DeleteSelectedQuestion, "scxGridDeletingSelectedConfirmationText",
        "Delete all selected records?"},
    {CxText::FilterAll, "scxGridFilterAll", "(All)"},
    {CxText::FilterBlanks, "scxGridFilterBlanks", "(Blanks)"},
    {CxText::FilterNonBlanks, "scxGridFilterNonBlanks", "(Non blanks)"},
    {CxText::SortAscending, "scxGridSortAscending", "Sort Ascending"},
    {CxText::SortDescending, "scxGridSortDescending", "Sort Descending"},
    {CxText::ClearSorting, "scxGridClearSorting", "Clear Sorting"},
    {CxText::ClearFilter, "scxGridClearFilter", "Clear Filter"},
    {CxText::SwitchOn, "scxToggleSwitchOn", "On"},
    {CxText::SwitchOff, "scxToggleSwitchOff", "Off"},
};

const TextRow& RowOf(CxText text)
{
    for (const TextRow& row : kTexts) {
        if (row.Id == text)
            return row;
    }
    return kTexts[0];
}

} // namespace

QString CxResourceName(CxText text)
{
    return QString::fromLatin1(RowOf(text).Name);
}

QString CxDefaultText(CxText text)
{
    return QString::fromUtf8(RowOf(text).English);
}

QString CxResourceString(CxText text, const rtl::TComponent* context)
{
    if (context) {
        if (const lang::TcxLocalizer* localizer = lang::TcxLocalizer::Find(context))
            return localizer->Translate(CxResourceName(text), CxDefaultText(text));
    }
    return CxDefaultText(text);
}

} // namespace vcl
