/*
 * Builds the shared list operations on the virtual ones, so additions and replacements pass
 * through the derived class's Insert and Clear.
 */
#include "vcl/Strings.h"

namespace vcl {

TStrings::~TStrings() = default;

int TStrings::Add(const QString& text)
{
    const int index = Count();
    Insert(index, text);
    return index;
}

int TStrings::IndexOf(const QString& text) const
{
    const int count = Count();
    for (int i = 0; i < count; ++i) {
        if (Get(i).compare(text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString TStrings::Text() const
{
    QString text;
    const int count = Count();
    for (int i = 0; i < count; ++i)
        text += Get(i) + u'\n';
    return text;
}

void TStrings::SetText(const QString& text)
{
    QString normalized = text;
    // The pair must be replaced first, or "\r\n" would become two line breaks.
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QStringList lines = normalized.split(u'\n');
    // "a\nb\n" splits into "a", "b" and an empty rest, which is dropped so that Text() gives the
    // same string back. Only one is removed, so blank lines before it survive.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    Assign(lines);
}

void TStrings::Assign(const QStringList& lines)
{
    Clear();
    for (const QString& line : lines)
        Add(line);
}

QStringList TStrings::ToStringList() const
{
    QStringList lines;
    const int count = Count();
    for (int i = 0; i < count; ++i)
        lines.append(Get(i));
    return lines;
}

} // namespace vcl
