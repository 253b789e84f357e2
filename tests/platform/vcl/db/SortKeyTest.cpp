/*
 * Checks that sorting by precomputed keys gives the same order as comparing the values directly.
 * Each parameter is a whole column, since SortKeysOf takes all the values in one call, and the
 * test then compares CompareSortKeys with CompareVariants on pairs from it.
 */
#include "vcl/DbValues.h"

#include "rtl/DateTime.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vcl;

namespace {

// A column of values as a sort meets them: every pair of their keys orders as
// the values themselves compare.
struct SortColumnCase
{
    // The member must be called name, in lower case, because testsupport::CaseName reads it to
    // label the case.
    const char* name;
    std::vector<rtl::Variant> Values;
};

class SortKeys : public ::testing::TestWithParam<SortColumnCase>
{
};

TEST_P(SortKeys, OrderEveryPairAsTheValuesCompare)
{
    const std::vector<rtl::Variant>& values = GetParam().Values;
    const std::vector<TSortKey> keys = SortKeysOf(values);
    // The loops index both vectors with the same positions, so a differing size has to stop the
    // test here.
    ASSERT_EQ(keys.size(), values.size());
    for (size_t a = 0; a < values.size(); ++a) {
        // Runs over the full square, not half of it: a column of 6 values gives 36 comparisons,
        // covering both directions of a pair and each value against itself.
        for (size_t b = 0; b < values.size(); ++b)
            EXPECT_EQ(CompareSortKeys(keys[a], keys[b]), CompareVariants(values[a], values[b]))
                << rtl::VarToStr(values[a]).toStdString() << " against "
                << rtl::VarToStr(values[b]).toStdString();
    }
}

// The columns mix in Nulls, repeated values, equal numbers of different types (3 and 3.0) and a
// number beyond 32 bits. Texts such as "10" and "9" order differently as text and as numbers, so
// the keys must follow whichever rule CompareVariants applies.
INSTANTIATE_TEST_SUITE_P(Columns, SortKeys,
    ::testing::Values(SortColumnCase{"Numbers",
                          {rtl::Variant(3), rtl::Variant(-1.5), rtl::Variant::Null(), rtl::Variant(3.0),
                              rtl::Variant(qint64(1) << 40), rtl::Variant(0)}},
        SortColumnCase{"Dates",
            {rtl::Variant(rtl::TDateTime(45000.5)), rtl::Variant::Null(), rtl::Variant(rtl::TDateTime(44000)),
                rtl::Variant(rtl::TDateTime(45000.5))}},
        SortColumnCase{"AccentedTexts",
            {rtl::Variant(QStringLiteral("Açúcar")), rtl::Variant(QStringLiteral("Arroz")),
                rtl::Variant(QStringLiteral("arroz")), rtl::Variant(QStringLiteral("Café")),
                rtl::Variant(QStringLiteral("Chá")), rtl::Variant(QString()), rtl::Variant::Null(),
                rtl::Variant(QStringLiteral("Arroz"))}},
        SortColumnCase{"TextsThatReadAsNumbers",
            {rtl::Variant(QStringLiteral("10")), rtl::Variant(QStringLiteral("9")),
                rtl::Variant(QStringLiteral("9,5")), rtl::Variant(QStringLiteral("abc"))}},
        SortColumnCase{"TextsAndNumbersMixed",
            {rtl::Variant(QStringLiteral("10")), rtl::Variant(9), rtl::Variant(QStringLiteral("abc")),
                rtl::Variant(2.5), rtl::Variant(true), rtl::Variant::Null(),
                rtl::Variant(QStringLiteral("2,5"))}}),
    testsupport::CaseName());

} // namespace
