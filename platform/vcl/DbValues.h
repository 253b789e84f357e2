#pragma once

#include "rtl/Variant.h"

#include <QCollatorSortKey>
#include <QString>

#include <optional>
#include <vector>

namespace vcl {

// How the grids compare values when they sort and filter: Null (and
// Unassigned) before everything, numbers, dates and Booleans by value, texts
// by a fixed Portuguese collation so that the order is the same on every
// machine. A text against a number compares as a number when it reads as one,
// else as texts.
int CompareVariants(const rtl::Variant& a, const rtl::Variant& b, bool caseInsensitive = false);
bool SameVariant(const rtl::Variant& a, const rtl::Variant& b, bool caseInsensitive = false);

// A value prepared for many comparisons (a sort): CompareSortKeys of two
// keys orders as CompareVariants (case-sensitive) of their values.
struct TSortKey
{
    bool Blank = true;
    bool Text = false;
    bool HasNumber = false;
    double Number = 0;
    QString String; // the text compared when numbers do not decide
    std::optional<QCollatorSortKey> Collation;
};
// The keys of a column of values; texts get their collation keys only when
// some pair of them is compared as texts.
std::vector<TSortKey> SortKeysOf(const std::vector<rtl::Variant>& values);
int CompareSortKeys(const TSortKey& a, const TSortKey& b);

// SQL-style pattern: '%' any run, '_' one character.
bool MatchesLike(const QString& text, const QString& pattern, bool caseInsensitive);

} // namespace vcl
