#pragma once

// Names the cases of a parameter table by their `name` field, so that CTest and a failing case's log
// read "Board/OpTable.ActsOnItsCandidatesOnly/FreezeTakesElementsOnly" instead of raw bytes:
//
//     INSTANTIATE_TEST_SUITE_P(Board, OpTable, ::testing::ValuesIn(kCases), hxtest::CaseName{});
//
// Every parameter table needs a name generator (this one or its own): the test names carry no values.

#include <gtest/gtest.h>

#include <string>

namespace hxtest {

struct CaseName {
    template <class P> std::string operator()(const ::testing::TestParamInfo<P>& info) const {
        return std::string(info.param.name);
    }
};

} // namespace hxtest
