/*
 * Wraps the list's editing methods so that the base class makes the edit first and OnChange fires
 * afterwards, when the handler can already read the new lines. With no handler set, edits work
 * silently.
 */
#include "data/SqlStrings.h"

namespace data {

void TSqlStrings::changed()
{
    if (OnChange)
        OnChange();
}

TSqlStrings& TSqlStrings::operator=(const rtl::TStringList& lines)
{
    Assign(lines);
    return *this;
}

int TSqlStrings::Add(const QString& line)
{
    const int index = rtl::TStringList::Add(line);
    changed();
    return index;
}

void TSqlStrings::Insert(int index, const QString& line)
{
    rtl::TStringList::Insert(index, line);
    changed();
}

void TSqlStrings::Delete(int index)
{
    rtl::TStringList::Delete(index);
    changed();
}

void TSqlStrings::Clear()
{
    rtl::TStringList::Clear();
    changed();
}

void TSqlStrings::SetText(const QString& text)
{
    rtl::TStringList::SetText(text);
    changed();
}

void TSqlStrings::SetCommaText(const QString& text)
{
    rtl::TStringList::SetCommaText(text);
    changed();
}

void TSqlStrings::SetValues(const QString& name, const QString& value)
{
    rtl::TStringList::SetValues(name, value);
    changed();
}

void TSqlStrings::Assign(const rtl::TStringList& lines)
{
    // The base operator is named explicitly because this class's own operator= calls Assign, and
    // using it here would recurse without end.
    rtl::TStringList::operator=(lines);
    changed();
}

void TSqlStrings::SetStrings(int index, const QString& line)
{
    (*this)[index] = line;
    changed();
}

} // namespace data
