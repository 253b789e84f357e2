/*
 * Orders and matches loosely typed values. There are two parallel paths: CompareVariants works out
 * a pair on the spot, while SortKeysOf prepares a column once and CompareSortKeys then compares
 * the keys. Both apply the same steps in the same order (blanks, numbers, collation, plain text),
 * so a change to one belongs in the other. MatchesLike stands apart and uses no collation.
 */
#include "vcl/DbValues.h"

#include "rtl/SysUtils.h"

#include <QCollator>
#include <QHash>
#include <QLocale>

namespace vcl {

namespace {

bool IsBlank(const rtl::Variant& v)
{
    return v.IsNull() || v.IsEmpty();
}

// The number counts only when this returns true. A text qualifies when TryStrToFloat reads it, so
// "12" can meet 12 by value.
bool NumberOf(const rtl::Variant& v, double& number)
{
    switch (v.Type()) {
    case rtl::VarType::Integer:
    case rtl::VarType::Double:
    case rtl::VarType::Currency:
    case rtl::VarType::Date:
    case rtl::VarType::Boolean:
        number = v.AsDouble();
        return true;
    case rtl::VarType::String:
        return rtl::TryStrToFloat(v.AsString(), number);
    default:
        return false;
    }
}

const QCollator& Collator(bool caseInsensitive)
{
    // Each collator is set up once, on the first call, and shared by later comparisons.
    static const QCollator sensitive = [] {
        QCollator c(QLocale(QLocale::Portuguese, QLocale::Brazil));
        c.setCaseSensitivity(Qt::CaseSensitive);
        return c;
    }();
    static const QCollator insensitive = [] {
        QCollator c(QLocale(QLocale::Portuguese, QLocale::Brazil));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return caseInsensitive ? insensitive : sensitive;
}

bool SameChar(QChar a, QChar b, Qt::CaseSensitivity cs)
{
    return cs == Qt::CaseSensitive ? a == b : a.toCaseFolded() == b.toCaseFolded();
}

int Sign(double d)
{
    return d < 0 ? -1 : (d > 0 ? 1 : 0);
}

} // namespace

// Two texts do not compare as numbers: "10" against "9" goes to the collation and comes first,
// while "10" against the number 9 gives 1.
int CompareVariants(const rtl::Variant& a, const rtl::Variant& b, bool caseInsensitive)
{
    const bool blankA = IsBlank(a);
    const bool blankB = IsBlank(b);
    if (blankA || blankB)
        return blankA == blankB ? 0 : (blankA ? -1 : 1);
    const bool textA = a.Type() == rtl::VarType::String;
    const bool textB = b.Type() == rtl::VarType::String;
    if (!(textA && textB)) {
        double x = 0;
        double y = 0;
        // The sign is taken from the double: 2.5 against 2 leaves 0.5, which a cast to int would
        // turn into 0, that is, equal.
        if (NumberOf(a, x) && NumberOf(b, y))
            return Sign(x - y);
    }
    const QString sa = rtl::VarToStr(a);
    const QString sb = rtl::VarToStr(b);
    const int byCollation = Collator(caseInsensitive).compare(sa, sb);
    if (byCollation != 0 || caseInsensitive)
        return Sign(byCollation);
    // Texts the collation holds equal but that differ stay apart, in a fixed order.
    return Sign(sa.compare(sb));
}

std::vector<TSortKey> SortKeysOf(const std::vector<rtl::Variant>& values)
{
    std::vector<TSortKey> keys(values.size());
    bool texts = false;
    for (size_t i = 0; i < values.size(); ++i) {
        const rtl::Variant& v = values[i];
        TSortKey& k = keys[i];
        k.Blank = IsBlank(v);
        if (k.Blank)
            continue;
        k.Text = v.Type() == rtl::VarType::String;
        k.HasNumber = NumberOf(v, k.Number);
        // Two values meet as texts when both are texts or either is no number.
        texts = texts || k.Text || !k.HasNumber;
    }
    // Without texts each pair is decided by blanks or numbers, so String and Collation can stay
    // unset. A single text is enough to prepare every value that is not blank, numbers included,
    // since any of them may meet it.
    if (!texts)
        return keys;
    const QCollator& collator = Collator(false);
    // A column repeats its texts (a customer's name on each of its orders):
    // each distinct text gets its collation key once.
    QHash<QString, QCollatorSortKey> made;
    for (size_t i = 0; i < values.size(); ++i) {
        TSortKey& k = keys[i];
        if (k.Blank)
            continue;
        k.String = rtl::VarToStr(values[i]);
        auto it = made.constFind(k.String);
        if (it == made.constEnd())
            it = made.insert(k.String, collator.sortKey(k.String));
        k.Collation = it.value();
    }
    return keys;
}

// Both keys must come from the same SortKeysOf call: the Collation dereferenced below is set for
// all the filled values of a column or for none.
int CompareSortKeys(const TSortKey& a, const TSortKey& b)
{
    if (a.Blank || b.Blank)
        return a.Blank == b.Blank ? 0 : (a.Blank ? -1 : 1);
    if (!(a.Text && b.Text) && a.HasNumber && b.HasNumber)
        return Sign(a.Number - b.Number);
    const int byCollation = a.Collation->compare(*b.Collation);
    if (byCollation != 0)
        return Sign(byCollation);
    return Sign(a.String.compare(b.String));
}

bool SameVariant(const rtl::Variant& a, const rtl::Variant& b, bool caseInsensitive)
{
    return CompareVariants(a, b, caseInsensitive) == 0;
}

bool MatchesLike(const QString& text, const QString& pattern, bool caseInsensitive)
{
    const Qt::CaseSensitivity cs = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // Iterative wildcard match with back-tracking to the last '%'.
    qsizetype t = 0;
    qsizetype p = 0;
    qsizetype star = -1;
    qsizetype mark = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern.at(p) == u'%') {
            star = p++;
            mark = t;
        } else if (p < pattern.size() && (pattern.at(p) == u'_' || SameChar(pattern.at(p), text.at(t), cs))) {
            ++p;
            ++t;
        } else if (star >= 0) {
            // The last '%' takes one character more and the pattern after it starts over. For
            // "aab" and "%ab" the first try fails at t = 1; mark becomes 1 and the second try
            // matches to the end.
            p = star + 1;
            t = ++mark;
        } else {
            return false;
        }
    }
    // The text is used up and only '%' can match nothing, so "ab" fits "ab%" but not "ab_".
    while (p < pattern.size() && pattern.at(p) == u'%')
        ++p;
    return p == pattern.size();
}

} // namespace vcl
