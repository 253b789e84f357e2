/*
 * Keeps an ordered list of strings, converts it to and from line-broken text and comma text, and
 * reads lines as name=value pairs. Names and values are not stored apart: they are cut from the
 * line at its first equals sign on each call. Both text setters clear the list before they parse,
 * and the searches run from the front, so the first match wins.
 */
#include "rtl/StringList.h"

namespace rtl {

namespace {

bool SameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Delphi quotes an item that holds a control character, a space, a quote or a comma.
bool NeedsQuotes(const QString& item)
{
    for (const QChar c : item) {
        if (c.unicode() <= u' ' || c == u'"' || c == u',')
            return true;
    }
    return false;
}

bool IsBlank(QChar c)
{
    return c.unicode() >= 1 && c.unicode() <= u' ';
}

} // namespace

TStringList::TStringList(std::initializer_list<QString> lines)
    : items_(lines)
{ }

int TStringList::Add(const QString& line)
{
    items_.append(line);
    return int(items_.size()) - 1;
}

void TStringList::Insert(int index, const QString& line)
{
    items_.insert(index, line);
}

void TStringList::Delete(int index)
{
    items_.removeAt(index);
}

void TStringList::Clear()
{
    items_.clear();
}

int TStringList::IndexOf(const QString& line) const
{
    for (int i = 0; i < Count(); ++i) {
        if (SameText(items_.at(i), line))
            return i;
    }
    return -1;
}

int TStringList::IndexOfName(const QString& name) const
{
    for (int i = 0; i < Count(); ++i) {
        const qsizetype equals = items_.at(i).indexOf(u'=');
        // A line without an equals sign has no name and is passed over, even if its whole text
        // equals name.
        if (equals >= 0 && SameText(items_.at(i).left(equals), name))
            return i;
    }
    return -1;
}

QString TStringList::Text() const
{
    QString result;
    // The break after the last line keeps a list of one empty line ("\n") apart from an empty list
    // ("").
    for (const QString& line : items_)
        result += line + u'\n';
    return result;
}

void TStringList::SetText(const QString& text)
{
    items_.clear();
    qsizetype start = 0;
    const qsizetype length = text.size();
    qsizetype i = 0;
    while (i < length) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            items_.append(text.mid(start, i - start));
            // CR LF is one break, but a lone CR or LF ends a line too: "a\r\nb\rc" gives a, b and
            // c.
            if (c == u'\r' && i + 1 < length && text.at(i + 1) == u'\n')
                ++i;
            start = i + 1;
        }
        ++i;
    }
    // Only text after the last break makes a further line, so "a\n" is one line and "a\n\n" is
    // two.
    if (start < length)
        items_.append(text.mid(start));
}

QString TStringList::CommaText() const
{
    // One empty item would otherwise join to an empty text, which reads back as no items at all.
    if (Count() == 1 && items_.first().isEmpty())
        return QStringLiteral("\"\"");
    QStringList parts;
    for (const QString& item : items_) {
        if (NeedsQuotes(item)) {
            QString quoted = item;
            quoted.replace(u'"', QStringLiteral("\"\""));
            parts.append(u'"' + quoted + u'"');
        } else
            parts.append(item);
    }
    return parts.join(u',');
}

void TStringList::SetCommaText(const QString& text)
{
    items_.clear();
    const qsizetype length = text.size();
    qsizetype p = 0;
    auto skipBlanks = [&] {
        while (p < length && IsBlank(text.at(p)))
            ++p;
    };
    skipBlanks();
    while (p < length) {
        QString item;
        if (text.at(p) == u'"') {
            // A quoted item ends at a lone quote; a doubled quote is one quote.
            ++p;
            while (p < length) {
                if (text.at(p) == u'"') {
                    if (p + 1 < length && text.at(p + 1) == u'"') {
                        item += u'"';
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                item += text.at(p);
                ++p;
            }
        } else {
            // An unquoted item ends at a blank as well as at a comma, so "a b,c" gives three
            // items.
            const qsizetype start = p;
            while (p < length && text.at(p).unicode() > u' ' && text.at(p) != u',')
                ++p;
            item = text.mid(start, p - start);
        }
        items_.append(item);
        skipBlanks();
        if (p < length && text.at(p) == u',') {
            // A comma as the very last character stands for one more, empty item: "a," gives "a"
            // and "".
            if (p + 1 == length)
                items_.append(QString());
            do
                ++p;
            while (p < length && IsBlank(text.at(p)));
        }
    }
}

QString TStringList::Values(const QString& name) const
{
    const int index = IndexOfName(name);
    return index >= 0 ? ValueFromIndex(index) : QString();
}

void TStringList::SetValues(const QString& name, const QString& value)
{
    // As Delphi: an empty value removes the line.
    const int index = IndexOfName(name);
    if (value.isEmpty()) {
        if (index >= 0)
            Delete(index);
        return;
    }
    // The line is rebuilt with the name as passed in, so setting "key" to 2 turns "Key=1" into
    // "key=2".
    if (index >= 0)
        items_[index] = name + u'=' + value;
    else
        Add(name + u'=' + value);
}

QString TStringList::Names(int index) const
{
    const QString& line = items_.at(index);
    const qsizetype equals = line.indexOf(u'=');
    return equals >= 0 ? line.left(equals) : QString();
}

QString TStringList::ValueFromIndex(int index) const
{
    const QString& line = items_.at(index);
    // Only the first equals sign divides the line: the value of "a=b=c" is "b=c".
    const qsizetype equals = line.indexOf(u'=');
    return equals >= 0 ? line.mid(equals + 1) : QString();
}

} // namespace rtl
