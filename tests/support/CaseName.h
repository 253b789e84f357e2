#pragma once

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

// Names the cases of a table test after their rows' `name` member, so the
// output says which row failed:
//
//     INSTANTIATE_TEST_SUITE_P(Rules, Rewrite, testing::ValuesIn(kCases), testsupport::CaseName());
//
// Characters that a test name may not hold become '_'.
struct CaseName
{
    template <class Row> std::string operator()(const ::testing::TestParamInfo<Row>& info) const
    {
        std::string name(info.param.name);
        for (char& c : name) {
            const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
            if (!plain)
                c = '_';
        }
        return name;
    }
};

} // namespace testsupport
