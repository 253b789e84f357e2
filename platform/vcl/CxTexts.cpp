/*
 * Serves the grid pack's texts from one fixed table, by enum value. CxResourceString looks for a
 * localiser through the context and asks it for the translation under the row's resource name,
 * handing over the English text as the default; with no context or no localiser it returns the
 * English text itself. CxPortugueseTexts turns the same table into a hash under the same resource
 * names, so one row feeds both paths.
 */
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
    const char* Portuguese;
};

// Names are read as Latin-1 and must stay plain ASCII; the two texts are read as UTF-8, which the
// accented Portuguese needs. The first row doubles as the fallback of RowOf.
constexpr TextRow kTexts[] = {
    {CxText::NoDataToDisplay, "scxGridNoDataInfoText", "<No data to display>",
        "<Nenhum registro para exibir>"},
    {CxText::InvalidInput, "scxEditInvalidInput", "Invalid input value", "Valor informado inválido"},
    {CxText::ValueOutOfBounds, "scxEditValueOutOfBounds", "Value out of bounds", "Valor fora dos limites"},
    {CxText::InvalidDate, "scxEditInvalidDate", "Invalid date", "Data inválida"},
    {CxText::DeleteRecordQuestion, "scxGridDeletingFocusedConfirmationText", "Delete record?",
        "Excluir o registro?"},
    {CxText::DeleteSelectedQuestion, "scxGridDeletingSelectedConfirmationText",
        "Delete all selected records?", "Excluir todos os registros selecionados?"},
    {CxText::FilterAll, "scxGridFilterAll", "(All)", "(Todos)"},
    {CxText::FilterBlanks, "scxGridFilterBlanks", "(Blanks)", "(Vazios)"},
    {CxText::FilterNonBlanks, "scxGridFilterNonBlanks", "(Non blanks)", "(Não vazios)"},
    {CxText::SortAscending, "scxGridSortAscending", "Sort Ascending", "Ordem crescente"},
    {CxText::SortDescending, "scxGridSortDescending", "Sort Descending", "Ordem decrescente"},
    {CxText::ClearSorting, "scxGridClearSorting", "Clear Sorting", "Limpar ordenação"},
    {CxText::ClearFilter, "scxGridClearFilter", "Clear Filter", "Limpar filtro"},
    {CxText::SwitchOn, "scxToggleSwitchOn", "On", "Ligado"},
    {CxText::SwitchOff, "scxToggleSwitchOff", "Off", "Desligado"},
};

const TextRow& RowOf(CxText text)
{
    for (const TextRow& row : kTexts) {
        if (row.Id == text)
            return row;
    }
    // A value without a row gets the first one, so the reference is valid even when an enum member
    // was added and the table was not.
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

QHash<QString, QString> CxPortugueseTexts()
{
    QHash<QString, QString> texts;
    for (const TextRow& row : kTexts)
        texts.insert(QString::fromLatin1(row.Name), QString::fromUtf8(row.Portuguese));
    return texts;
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
