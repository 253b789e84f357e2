#include "rtl/Exceptions.h"
#include "rtl/Variant.h"

#include <gtest/gtest.h>

using namespace rtl;

TEST(Variant, UnassignedAndNullAreDistinct)
{
    EXPECT_TRUE(Variant().IsEmpty());
    EXPECT_FALSE(Variant().IsNull());
    EXPECT_TRUE(VarIsNull(Variant::Null()));
    EXPECT_FALSE(Variant::Null() == Variant());
    EXPECT_EQ(VarToStr(Variant(1.5)), QStringLiteral("1,5"));
    EXPECT_THROW(Variant::Null().AsDouble(), EVariantError);
}
