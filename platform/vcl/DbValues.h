#pragma once

#include "rtl/Variant.h"

#include <QString>

namespace vcl {

// How the grids compare values when they sort and filter: Null (and
// Unassigned) before everything, numbers, dates and Booleans by value, texts
// by a fixed Portuguese collation so that the order is the same on every
// machine. A text against a number compares as a number when it reads as one,
// else as texts.
int CompareVariants(const rtl::Variant& a, const rtl::Variant& b, bool caseInsensitive = false);
bool SameVariant(const rtl::Variant& a, const rtl::Variant& b, bool caseInsensitive = false);

// SQL-style pattern: '%' any run, '_' one character.
bool MatchesLike(const QString& text, const QString& pattern, bool caseInsensitive);

} // namespace vcl
