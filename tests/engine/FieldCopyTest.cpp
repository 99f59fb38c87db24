// Copying between records that mirror each other by field name.

#include "engine/core/Fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Live {
    int Money = 0;
    std::string FileName;
    std::vector<int> Deck;  // the file keeps another shape under the same name
    int TempFightTimes = 0; // the file names it differently
    bool Loaded = false;    // not in the file at all
    HX_FIELDS(Money, FileName, Deck, TempFightTimes, Loaded)
};

struct Stored {
    int Money = 0;
    std::string FileName;
    std::vector<long> Deck;
    int FightTimes = 0;
    HX_FIELDS(Money, FileName, Deck, FightTimes)
};

} // namespace

TEST(FieldCopy, CopiesFieldsOfTheSameNameAndTypeAndLeavesTheRest) {
    const Live live{.Money = 120, .FileName = "slot 2", .Deck = {7, 8}, .TempFightTimes = 5, .Loaded = true};
    Stored stored{.Money = 0, .FileName = "old", .Deck = {1}, .FightTimes = 9};
    hx::copyFieldsByName(live, stored);
    EXPECT_EQ(stored.Money, 120);
    EXPECT_EQ(stored.FileName, "slot 2");
    EXPECT_EQ(stored.Deck, (std::vector<long>{1})) << "a field of another type is the caller's to convert";
    EXPECT_EQ(stored.FightTimes, 9) << "a differently named field is the caller's to copy";
}

TEST(FieldCopy, CopiesBackWithoutTouchingFieldsTheSourceLacks) {
    const Stored stored{.Money = 40, .FileName = "run", .Deck = {3}, .FightTimes = 2};
    Live live{.Money = 1, .FileName = "", .Deck = {4, 5}, .TempFightTimes = 6, .Loaded = true};
    hx::copyFieldsByName(stored, live);
    EXPECT_EQ(live.Money, 40);
    EXPECT_EQ(live.FileName, "run");
    EXPECT_EQ(live.Deck, (std::vector<int>{4, 5}));
    EXPECT_EQ(live.TempFightTimes, 6);
    EXPECT_TRUE(live.Loaded);
}
