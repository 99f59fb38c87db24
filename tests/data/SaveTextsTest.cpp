// The text records of the run save ("-") and of the profile's tower progress ("/").

#include "game/data/SaveTexts.h"

#include "engine/platform/Log.h"

#include <climits>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Country = TableEnums::CountryType;
using Counters = std::array<int, SaveTexts::CounterCount>;

// Value-initialising the array sets the counters to 0, so a test names just the leading ones:
// counters({3, 1}) is 3, 1 and fifteen zeros. The list must not be longer than CounterCount,
// because std::copy does not check the end of its target.
Counters counters(std::initializer_list<int> first) {
    Counters c{};
    std::copy(first.begin(), first.end(), c.begin());
    return c;
}

TEST(SaveTexts, SplitKeepsEmptyPieces) {
    using Pieces = std::vector<std::string_view>;
    // A text without a separator comes back whole as one piece. The empty text likewise gives one
    // empty piece, not an empty list.
    EXPECT_EQ(SaveTexts::split("Country", '-'), Pieces{"Country"});
    EXPECT_EQ(SaveTexts::split("", '-'), Pieces{""});
    // Three separators make four pieces: the doubled one yields an empty piece in the middle, the
    // trailing one an empty piece at the end.
    EXPECT_EQ(SaveTexts::split("a--b-", '-'), (Pieces{"a", "", "b", ""}));
    EXPECT_EQ(SaveTexts::split("PataMaxRank/3/-1", '/'), (Pieces{"PataMaxRank", "3", "-1"}));
}

// Empty and HaiDao are dropped on writing, while order and repeats are kept: GaoTa given twice is
// written twice. With no friends the record is the bare key.
TEST(SaveTexts, CountryRecordNamesOnlyTheEightFriendCountries) {
    struct Case {
        std::vector<Country> friends;
        std::string text;
    };
    const Case cases[] = {
        {{}, "Country"},
        {{Country::GaoTa, Country::QiQiu}, "Country-GaoTa-QiQiu"},
        {{Country::YiNa, Country::LongYa, Country::MuYuan, Country::ShengJiao, Country::ShenYun,
          Country::WanLin},
         "Country-YiNa-LongYa-MuYuan-ShengJiao-ShenYun-WanLin"},
        {{Country::Empty, Country::HaiDao, Country::WanLin}, "Country-WanLin"},
        {{Country::GaoTa, Country::GaoTa}, "Country-GaoTa-GaoTa"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SaveTexts::countryRecord(c.friends), c.text);
        // The expected list is the input filtered by isFriendCountry, so the read-back must match
        // in order and repeats too. For {Empty, HaiDao, WanLin} it is {WanLin}.
        std::vector<Country> kept;
        for (Country country : c.friends) {
            if (SaveTexts::isFriendCountry(country)) {
                kept.push_back(country);
            }
        }
        EXPECT_EQ(SaveTexts::readSaveDates({c.text}).CityFriends, kept) << c.text;
    }
}

// In this record '-' is both the separator and the minus sign, so negative values are the hard
// case. INT_MIN and INT_MAX check that the ends of the int range survive the way to text and back.
TEST(SaveTexts, CounterRecordRoundTripsIncludingNegativeAndExtremeValues) {
    const Counters cases[] = {
        Counters{},
        counters({1200, 3, 4, 2, 1, 0, 5, 1, 0, 0, 0, 0, 0, 0, 0, 0, 99}),
        counters({-5, 0, -1}),
        counters({INT_MIN, INT_MAX}),
    };
    for (const Counters& c : cases) {
        const std::string text = SaveTexts::pataCountRecord(c);
        EXPECT_EQ(SaveTexts::readSaveDates({text}).PataCountDate, c) << text;
    }
    EXPECT_EQ(SaveTexts::pataCountRecord(Counters{}), "PataCountDate-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0");
    // In "--5" the first dash separates and the second is the sign, which gives -5; the next
    // single dash starts the 2.
    EXPECT_EQ(SaveTexts::pataCountRecord(counters({-5, 2})),
              "PataCountDate--5-2-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0");
}

TEST(SaveTexts, ReadingTheRunSaveRecords) {
    struct Case {
        const char* name;
        std::vector<std::string> dates;
        Counters counters;
        std::vector<Country> friends;
        // Whether reading must log a warning. Counter records that do not parse warn, while
        // unknown country names and those outside the eight are skipped silently.
        bool warns;
    };
    // One bad value discards its whole record: "PataCountDate-1-x-3" leaves the counters at 0
    // instead of keeping the 1. Reading ends at the first Country record, so a counter record
    // takes effect when it stands before the friends and is ignored after them.
    const Case cases[] = {
        {"nothing", {}, {}, {}, false},
        {"campaign without friends", {"ActII", "Country"}, {}, {}, false},
        {"fewer counters fill from the start", {"PataCountDate-1-2-3"}, counters({1, 2, 3}), {}, false},
        {"more than 17 counters fill only 17",
         {"PataCountDate-1-2-3-4-5-6-7-8-9-10-11-12-13-14-15-16-17-18-19"},
         counters({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}),
         {},
         false},
        {"no values", {"PataCountDate"}, {}, {}, false},
        {"a letter makes the record absent", {"PataCountDate-1-x-3"}, {}, {}, true},
        {"a trailing separator is malformed", {"PataCountDate-4-"}, {}, {}, true},
        {"two separators in a row then nothing", {"PataCountDate-4--"}, {}, {}, true},
        {"out of int range", {"PataCountDate-99999999999"}, {}, {}, true},
        {"spaces do not parse", {"PataCountDate- 4"}, {}, {}, true},
        {"a later good record still reads", {"PataCountDate-x", "PataCountDate-8"}, counters({8}), {}, true},
        {"unknown country names are skipped",
         {"Country-GaoTa-Atlantis--QiQiu"},
         {},
         {Country::GaoTa, Country::QiQiu},
         false},
        {"a country outside the eight is skipped", {"Country-HaiDao-ShenYun"}, {}, {Country::ShenYun}, false},
        {"reading stops at the friends record",
         {"ActII", "Country-YiNa", "PataCountDate-5", "Country-GaoTa"},
         {},
         {Country::YiNa},
         false},
        {"counters before the friends are read",
         {"PataCountDate-5", "Country-YiNa"},
         counters({5}),
         {Country::YiNa},
         false},
        {"a longer key is another record", {"Countryside-GaoTa", "PataCountDateX-4"}, {}, {}, false},
        {"empty entries are ignored", {"", "-", "Country-WanLin"}, {}, {Country::WanLin}, false},
    };
    for (const Case& c : cases) {
        // The warning count carries over from case to case; without the reset, one warning would
        // make the later cases look as if they had warned too.
        hx::Log::resetCounts();
        SaveTexts::SaveRecords read = SaveTexts::readSaveDates(c.dates);
        EXPECT_EQ(read.PataCountDate, c.counters) << c.name;
        EXPECT_EQ(read.CityFriends, c.friends) << c.name;
        EXPECT_EQ(hx::Log::count(hx::LogLevel::Warning) > 0, c.warns) << c.name;
    }
}

// The whole first piece must equal the key, including upper and lower case: "ActII-extra" matches,
// "ActIII" and "actii" do not. The record may stand anywhere in the list, but the word as a later
// piece, as in "Country-ActII", does not count.
TEST(SaveTexts, ActIIIsFoundByItsKeyAnywhere) {
    struct Case {
        std::vector<std::string> dates;
        bool actII;
    };
    const Case cases[] = {
        {{}, false},
        {{"ActII"}, true},
        {{"Country-GaoTa", "ActII"}, true},
        {{"ActII-extra"}, true},
        {{"ActIII"}, false},
        {{"Country-ActII"}, false},
        {{"actii"}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SaveTexts::isActII(c.dates), c.actII) << ::testing::PrintToString(c.dates);
    }
}

// The second argument decides which record follows the entries passed in: 1 and 2 add the friends,
// 0 adds the counters.
TEST(SaveTexts, SaveDatesAddTheModesRecord) {
    // The tally is not zero and goes into each call, so counters written in a friends mode would
    // show up as an extra record.
    const Counters tally = counters({3, 1});
    EXPECT_EQ(SaveTexts::saveDates({"ActII"}, 2, {Country::GaoTa}, tally),
              (std::vector<std::string>{"ActII", "Country-GaoTa"}));
    EXPECT_EQ(SaveTexts::saveDates({}, 1, {}, tally), (std::vector<std::string>{"Country"}));
    EXPECT_EQ(SaveTexts::saveDates({"ActII"}, 0, {Country::GaoTa}, tally),
              (std::vector<std::string>{"ActII", "PataCountDate-3-1-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0"}));
}

// ---- Profile tower records ----

TEST(SaveTexts, TowerRecordsAreWrittenWithSlashes) {
    EXPECT_EQ(SaveTexts::maxRankRecord(3, 7), "PataMaxRank/3/7");
    // With '/' as separator the dash can only be a sign, so -40 has a single one, unlike a
    // negative value in the counter record.
    EXPECT_EQ(SaveTexts::shopPointRecord(-40), "PataShopPoint/-40");
    EXPECT_EQ(SaveTexts::jobLockRecord({1, 0}), "PataShopJobLock/1/0");
    EXPECT_EQ(SaveTexts::shopOptionRecord({1, -2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5}),
              "PataShopOption/1/-2/0/0/0/0/0/0/0/0/0/5");
}

TEST(SaveTexts, ReadingTowerRecords) {
    struct Case {
        const char* name;
        std::vector<std::string> dates;
        SaveTexts::TowerRecords expected;
    };
    SaveTexts::TowerRecords full;
    full.PataMaxRank = {3, 7};
    full.PataShopOption = {1, -2, 0, 0, 0, 0, 0, 0, 4, 0, 0, 5};
    full.PataShopJobLock = {1, 1};
    full.PataShopPoint = 2450;
    // The flags tell a record that was read from one that was absent, which the values alone
    // cannot do, since 0 is also a legal value.
    full.hasMaxRank = full.hasShopOption = full.hasJobLock = full.hasShopPoint = true;

    SaveTexts::TowerRecords clamped;
    clamped.PataShopJobLock = {4, 5};
    clamped.hasJobLock = true;

    // A record with too few values still counts as present: "PataMaxRank/6" reads as {6, 0} with
    // its flag set.
    SaveTexts::TowerRecords shortRank;
    shortRank.PataMaxRank = {6, 0};
    shortRank.hasMaxRank = true;

    const Case cases[] = {
        {"none", {}, {}},
        {"all four among other records",
         {"SkillCount-12", "PataMaxRank/3/7", "PataShopOption/1/-2/0/0/0/0/0/0/4/0/0/5", "DamageCount-9",
          "PataShopJobLock/1/1", "PataShopPoint/2450"},
         full},
        {"values past the array are ignored", {"PataShopJobLock/4/5/6/7"}, clamped},
        {"missing values stay 0", {"PataMaxRank/6"}, shortRank},
        {"malformed records read as absent",
         {"PataShopPoint/abc", "PataMaxRank/1//2", "PataShopJobLock/1/", "PataShopOption/--1"},
         {}},
        {"a dash does not separate tower records", {"PataShopPoint-5"}, {}},
    };
    // The comparison covers values and flags together. For the malformed records it therefore also
    // proves that no part is kept, such as the leading 1 of "PataMaxRank/1//2".
    for (const Case& c : cases) {
        EXPECT_EQ(SaveTexts::readTowerRecords(c.dates), c.expected) << c.name;
    }
}

// The return value tells whether the list was changed. Absent records are appended with zeros
// after the existing entries, and an unreadable record is reset to zeros if its key has no
// readable one.
TEST(SaveTexts, EnsureTowerRecordsAddsMissingAndRestartsUnreadableOnes) {
    std::vector<std::string> dates = {"SkillCount-3"};
    EXPECT_TRUE(SaveTexts::ensureTowerRecords(dates));
    EXPECT_EQ(dates, (std::vector<std::string>{"SkillCount-3", "PataMaxRank/0/0",
                                               "PataShopOption/0/0/0/0/0/0/0/0/0/0/0/0",
                                               "PataShopJobLock/0/0", "PataShopPoint/0"}));
    // The records added by the first call are readable, so a second call has nothing to do.
    EXPECT_FALSE(SaveTexts::ensureTowerRecords(dates));

    // "PataShopOption/1/2" holds two of twelve values, yet it is readable and must stay as it is;
    // only "12x" is unreadable here.
    std::vector<std::string> damaged = {"PataShopPoint/12x", "PataMaxRank/4/2", "PataShopOption/1/2",
                                        "PataShopJobLock/0/1"};
    EXPECT_TRUE(SaveTexts::ensureTowerRecords(damaged));
    // Replaced where it stood, so no second "PataShopPoint" record appears.
    EXPECT_EQ(damaged, (std::vector<std::string>{"PataShopPoint/0", "PataMaxRank/4/2", "PataShopOption/1/2",
                                                 "PataShopJobLock/0/1"}));
}

TEST(SaveTexts, EnsureTowerRecordsLeavesAKeyWithAReadableRecordAlone) {
    // Zeroing the unreadable copy would let it win over the good one on the next read.
    std::vector<std::string> dates = {"PataShopPoint/2450", "PataShopPoint/x",  "PataMaxRank/oops",
                                      "PataMaxRank/4/2",    "PataShopOption/1", "PataShopJobLock/0/1"};
    // The two damaged keys cover both orders: the bad PataShopPoint follows its good record, the
    // bad PataMaxRank precedes it.
    const std::vector<std::string> before = dates;
    EXPECT_FALSE(SaveTexts::ensureTowerRecords(dates));
    EXPECT_EQ(dates, before);
    EXPECT_EQ(SaveTexts::readTowerRecords(dates).PataShopPoint, 2450);
    EXPECT_EQ(SaveTexts::readTowerRecords(dates).PataMaxRank, (std::array<int, 2>{4, 2}));
}

// The return value is the number of records rewritten. Each match is replaced in place, so the
// list keeps its length and order, and both PataShopPoint entries end up as 90.
TEST(SaveTexts, ReplaceRecordsRewritesEveryRecordOfTheKey) {
    std::vector<std::string> dates = {"PataShopPoint/1", "PataMaxRank/1/1", "PataShopPoint/2"};
    EXPECT_EQ(SaveTexts::replaceRecords(dates, SaveTexts::PataShopPoint, '/', SaveTexts::shopPointRecord(90)),
              2);
    EXPECT_EQ(dates, (std::vector<std::string>{"PataShopPoint/90", "PataMaxRank/1/1", "PataShopPoint/90"}));
    // A key that is not in the list gives 0, which lets a caller notice that nothing was replaced.
    EXPECT_EQ(SaveTexts::replaceRecords(dates, "PataShopJobLock", '/', "PataShopJobLock/0/0"), 0);
}

} // namespace
