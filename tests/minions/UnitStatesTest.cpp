/*
 * Checks the rules for a unit's states and marks, both kept in plain vectors that the UnitStates
 * functions search and change in place. Adding a state either merges it into the entry of the same
 * type or appends it, and decay then lowers ranks and reports which types are spent. Each test
 * builds its own list, so the tests can run in any order.
 */
#include "game/minions/UnitStates.h"

#include <gtest/gtest.h>
#include <string>

using UnitStates::Side;
using UnitStates::State;

namespace {

struct MergeCase {
    std::string name;
    Side side;
    int type;
    int oldRank;
    int addRank;
    int expected;
};

class MergeTable : public ::testing::TestWithParam<MergeCase> {};

} // namespace

// Type 99 fills index 0, so position 1 shows that the match is by type. The old entry starts
// reducible with date {1}; both values must give way to the added ones, whatever happens to the
// rank.
TEST_P(MergeTable, ReAddKeepsPlaceAndTakesNewFlags) {
    const MergeCase& c = GetParam();
    std::vector<State> states = {{4, 99, true, {}}, {c.oldRank, c.type, true, {1}}};
    const UnitStates::Added a = UnitStates::Add(states, c.side, c.type, c.addRank, false, {7, 8});
    EXPECT_FALSE(a.isNew);
    EXPECT_EQ(a.pos, 1);
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[1].Rank, c.expected);
    EXPECT_FALSE(states[1].CanReduce);
    EXPECT_EQ(states[1].Date, (std::vector<int>{7, 8}));
}

// Type and side together choose between sum and maximum: type 69 with ranks 1 and 1 gives 2 for
// Minion but 1 for Enemy. The names become test names, so they must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    UnitStates, MergeTable,
    ::testing::Values(MergeCase{"Poison_adds_on_every_side", Side::Minion, 0, 2, 3, 5},
                      MergeCase{"Poison_adds_for_enemies", Side::Enemy, 0, 2, 3, 5},
                      MergeCase{"Type41_adds_for_the_hero", Side::Hero, 41, 1, 1, 2},
                      MergeCase{"Type2_keeps_the_larger", Side::Minion, 2, 4, 1, 4},
                      MergeCase{"Type2_takes_the_larger_new_rank", Side::Enemy, 2, 1, 4, 4},
                      MergeCase{"Type69_adds_only_for_minions", Side::Minion, 69, 1, 1, 2},
                      MergeCase{"Type69_keeps_the_larger_for_enemies", Side::Enemy, 69, 1, 1, 1},
                      MergeCase{"Type48_adds_only_for_the_hero", Side::Hero, 48, 2, 2, 4},
                      MergeCase{"Type48_keeps_the_larger_for_minions", Side::Minion, 48, 2, 2, 2}),
    [](const ::testing::TestParamInfo<MergeCase>& info) { return info.param.name; });

TEST(UnitStates, NewTypeIsAppended) {
    std::vector<State> states;
    UnitStates::Add(states, Side::Minion, 5, 2, true, {3});
    const UnitStates::Added a = UnitStates::Add(states, Side::Minion, 6, 1, false, {});
    EXPECT_TRUE(a.isNew);
    EXPECT_EQ(a.pos, 1);
    EXPECT_EQ(UnitStates::Find(states, 6), 1);
    EXPECT_EQ(UnitStates::Find(states, 7), -1);
}

TEST(UnitStates, DecayLowersReducibleAndReportsEverySpentState) {
    // Two reducible rank-1 states in a row both go; a non-reducible state set to 0 goes too; the
    // reducible rank-3 state stays at 2 and a non-reducible rank-2 state is untouched.
    std::vector<State> states = {
        {1, 10, true, {}}, {1, 11, true, {}}, {0, 12, false, {}}, {3, 13, true, {}}, {2, 14, false, {}}};
    std::vector<int> lowered;
    const std::vector<int> spent = UnitStates::Decay(states, [&](int type) { lowered.push_back(type); });
    EXPECT_EQ(lowered, (std::vector<int>{10, 11, 13}));
    EXPECT_EQ(spent, (std::vector<int>{10, 11, 12}));
    // Indexes 3 and 4 still hold types 13 and 14 here: Decay reports spent states but leaves them
    // in the list.
    EXPECT_EQ(states[3].Rank, 2);
    EXPECT_EQ(states[4].Rank, 2);
}

TEST(UnitStates, MarksFromTwoPlacersCoexistAndTheLastOneEmptiesTheList) {
    std::vector<UnitStates::Mark> marks;
    EXPECT_TRUE(UnitStates::AddMark(marks, {0, 0, 1}));
    EXPECT_FALSE(UnitStates::AddMark(marks, {0, 0, 1}));
    EXPECT_TRUE(UnitStates::AddMark(marks, {0, 0, 2}));
    EXPECT_EQ(marks.size(), 2u);
    // The result tells whether the list is now empty, not whether a mark was removed: placer 2's
    // mark remains, so this is false.
    EXPECT_FALSE(UnitStates::CloseMark(marks, {0, 0, 1}));
    EXPECT_TRUE(UnitStates::HaveMark(marks, {0, 0, 2}));
    EXPECT_TRUE(UnitStates::CloseMark(marks, {0, 0, 2}));
}

TEST(UnitStates, MarksPlacedByOneUnit) {
    const std::vector<UnitStates::Mark> marks = {{0, 0, 1}, {1, 1, 1}, {2, 0, 1}, {6, 0, 3}};
    // Placer kind and number must both match: {1, 1, 1} fails on the kind, {6, 0, 3} on the
    // number. List order is kept.
    EXPECT_EQ(UnitStates::MarksPlacedBy(marks, UnitStates::kPlacedByMinion, 1),
              (std::vector<UnitStates::Mark>{{0, 0, 1}, {2, 0, 1}}));
}
