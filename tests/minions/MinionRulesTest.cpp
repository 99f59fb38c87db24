/*
 * Checks the minion rules that need no scene: stat bonuses from the surroundings, stat changes
 * from states, the mana colours a card takes, and the steps of a colour combo. Each test fills
 * plain inputs, calls one function and compares the returned value, so no engine or battle is
 * opened. The bonus and state tables both expect a Stats triple whose first number is attack and
 * whose second is magic. The combo table passes the current count in and gets the new count back,
 * together with flags for lost progress and for firing.
 */
#include "game/minions/MinionRules.h"

#include "game/minions/MinionCombos.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

using MinionRules::AuraInputs;
using MinionRules::Stats;
using Colour = ::CardDateBase::ColourType;
using State = StatesDate::State;

// setUp changes just what its row is about; the remaining inputs keep the values the test body
// gives them.
struct AuraCase {
    std::string name;
    std::function<void(AuraInputs&)> setUp;
    Stats expected;
};

class AuraTable : public ::testing::TestWithParam<AuraCase> {};

// The base is card 334, hero level 3 and a grass field. setUp runs after these are set, so a row
// can replace them, as Passive23AtLevelOne does with the level.
TEST_P(AuraTable, Rule) {
    AuraInputs in;
    in.card.Number = 334;
    in.heroLevel = 3;
    in.field = GridDateBase::GridType::Grass;
    GetParam().setUp(in);
    EXPECT_EQ(MinionRules::Aura(in), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Minions, AuraTable,
    ::testing::Values(
        AuraCase{"Nothing", [](AuraInputs&) {}, {0, 0, 0}},
        AuraCase{"TowerRankStatusStartsAtOne", [](AuraInputs& in) { in.runStatus15 = true; }, {1, 1, 0}},
        AuraCase{"EnemyState91LowersBoth",
                 [](AuraInputs& in) {
                     // The two entries add up: 2 + 1 = 3 comes off both attack and magic.
                     in.enemyState91 = {2, 1};
                 },
                 {-3, -3, 0}},
        AuraCase{"Enemy108", [](AuraInputs& in) { in.enemy108 = true; }, {-5, -5, 0}},
        AuraCase{"Card6InTheDeck",
                 [](AuraInputs& in) {
                     // With the deck card at level 2 the attack bonus is 3, one more than the
                     // level.
                     in.deck6 = true;
                     in.deck6Level = 2;
                 },
                 {3, 0, 0}},
        AuraCase{"Card205Wounded",
                 [](AuraInputs& in) {
                     // The bonus equals the current magic of 4. The missing health is 8 - 3 = 5, a
                     // different number, so a rule that used it by mistake would fail this row.
                     in.card.Number = 205;
                     in.NowHealth = 3;
                     in.MaxHealth = 8;
                     in.NowMagic = 4;
                 },
                 {4, 0, 0}},
        AuraCase{"Card205AtFullHealth",
                 [](AuraInputs& in) {
                     // Health equal to its maximum switches the bonus off although the magic is
                     // still 4.
                     in.card.Number = 205;
                     in.NowHealth = in.MaxHealth = 8;
                     in.NowMagic = 4;
                 },
                 {0, 0, 0}},
        AuraCase{"Passive8", [](AuraInputs& in) { in.passives = {8}; }, {3, 0, 0}},
        AuraCase{"Passive20InACity",
                 [](AuraInputs& in) {
                     // The base field is grass, so the city has to be set here; the row after this
                     // one leaves it at grass and expects nothing.
                     in.passives = {20};
                     in.field = GridDateBase::GridType::City;
                 },
                 {3, 0, 0}},
        AuraCase{"Passive20Elsewhere", [](AuraInputs& in) { in.passives = {20}; }, {0, 0, 0}},
        AuraCase{"Passive23Countryman",
                 [](AuraInputs& in) {
                     // One chained assignment gives card and hero the same country, so the two
                     // cannot drift apart when the row is edited.
                     in.passives = {23};
                     in.card.countryType = in.heroCountry = ::CardDateBase::CountryType::GaoTa;
                 },
                 {2, 2, 0}},
        AuraCase{"Passive23AtLevelOne",
                 [](AuraInputs& in) {
                     // Level 3 gives 2 in the row above, while level 1 gives 0.
                     in.passives = {23};
                     in.heroLevel = 1;
                 },
                 {0, 0, 0}},
        AuraCase{"Passive38Wizard",
                 [](AuraInputs& in) {
                     in.passives = {38};
                     in.card.JobType = TableEnums::JobType::Wizard;
                 },
                 {0, 2, 0}},
        AuraCase{"Item31Living", [](AuraInputs& in) { in.items = {31}; }, {2, 2, 9}},
        AuraCase{"Item31Undead",
                 [](AuraInputs& in) {
                     // The same item gives {2, 2, 9} to the card without a nation set, so the
                     // zeros here come from the nation alone.
                     in.items = {31};
                     in.card.nationType = ::CardDateBase::NationType::Undead;
                 },
                 {0, 0, 0}},
        AuraCase{"Item53Undead",
                 [](AuraInputs& in) {
                     // The opposite of item 31: here the Undead card is the one that gains, and
                     // just in the third number.
                     in.items = {53};
                     in.card.nationType = ::CardDateBase::NationType::Undead;
                 },
                 {0, 0, 15}},
        AuraCase{"Item55Living", [](AuraInputs& in) { in.items = {55}; }, {0, 0, -20}},
        AuraCase{"Item119Pastor",
                 [](AuraInputs& in) {
                     in.items = {119};
                     in.card.JobType = TableEnums::JobType::Pastor;
                 },
                 {0, 1, 0}},
        AuraCase{"Item143OnAnEmptySlot",
                 [](AuraInputs& in) {
                     // The job stays set to Wizard on purpose: number 0 is then the one sign that
                     // no minion stands here.
                     in.items = {143};
                     in.card.Number = 0;
                     in.card.JobType = TableEnums::JobType::Wizard;
                 },
                 {0, 0, 0}}),
    [](const ::testing::TestParamInfo<AuraCase>& info) { return info.param.name; });

// A state is written as rank, type, reducible flag and data list, so {3, 23, true, {2}} is type 23
// at rank 3 with the data value 2.
struct BuffCase {
    std::string name;
    State state;
    Stats expected;
};

class BuffTable : public ::testing::TestWithParam<BuffCase> {};

// The braces make a list holding this one state, so a row sees its effect alone; sums are tested
// separately below.
TEST_P(BuffTable, Row) {
    EXPECT_EQ(MinionRules::Buff({GetParam().state}), GetParam().expected);
}

// The rows differ in what they scale with. Type 23 multiplies rank by data (3 * 2 = 6), type 12
// takes 2 attack per rank (3 gives -6), and type 60 gives 1 even at rank 5. Type 51 reads its data
// in another order than Stats: {5, 2, 1} becomes {-2, -1, -5}, so the first value goes to the
// third number. An empty data list counts as zeros and must not be read past its end.
INSTANTIATE_TEST_SUITE_P(Minions, BuffTable,
                         ::testing::Values(BuffCase{"Type3AddsAttack", {2, 3, true, {4}}, {4, 0, 0}},
                                           BuffCase{"Type77AddsAttack", {1, 77, true, {2}}, {2, 0, 0}},
                                           BuffCase{"Type12ByRank", {3, 12, true, {}}, {-6, 0, 0}},
                                           BuffCase{"Type23RankTimesDate", {3, 23, true, {2}}, {6, 0, 0}},
                                           BuffCase{"Type26", {1, 26, true, {3}}, {-3, 0, 0}},
                                           BuffCase{"Type34", {1, 34, true, {3, 2}}, {-3, -2, 0}},
                                           BuffCase{"Type41ByRank", {4, 41, true, {}}, {0, -4, 0}},
                                           BuffCase{"Type44", {2, 44, true, {3}}, {6, 6, 0}},
                                           BuffCase{"Type51", {1, 51, true, {5, 2, 1}}, {-2, -1, -5}},
                                           BuffCase{"Type53", {1, 53, true, {3}}, {0, 3, 0}},
                                           BuffCase{"Type60", {5, 60, true, {}}, {1, 0, 0}},
                                           BuffCase{"Type66", {1, 66, true, {2}}, {2, 2, 0}},
                                           BuffCase{"Type69ByRank", {3, 69, false, {}}, {3, 0, 0}},
                                           BuffCase{"Type75", {1, 75, true, {2}}, {-2, -2, 0}},
                                           BuffCase{"Type72", {1, 72, true, {2}}, {0, -2, 0}},
                                           BuffCase{"OtherTypesNothing", {3, 0, true, {9}}, {0, 0, 0}},
                                           BuffCase{"MissingDataCountsZero", {2, 44, true, {}}, {0, 0, 0}}),
                         [](const ::testing::TestParamInfo<BuffCase>& info) { return info.param.name; });

// Type 3 gives 2 attack, type 41 at rank 2 takes 2 magic, and type 64 adds 1 to both: 2 + 1 = 3
// attack and -2 + 1 = -1 magic.
TEST(MinionRules, BuffSumsEveryState) {
    EXPECT_EQ(MinionRules::Buff({{1, 3, true, {2}}, {2, 41, true, {}}, {1, 64, true, {1}}}),
              (Stats{3, -1, 0}));
}

// Either of the card's two colours is enough, and the colour All matches from both sides: as the
// offered mana and as the card's own colour. Earth is refused first and accepted once colour01 is
// All.
TEST(MinionRules, ManaColours) {
    ::CardDateBase::Card c;
    c.colour01 = Colour::Fire;
    c.colour02 = Colour::Water;
    EXPECT_TRUE(MinionRules::TakesMana(c, Colour::Fire));
    EXPECT_TRUE(MinionRules::TakesMana(c, Colour::Water));
    EXPECT_TRUE(MinionRules::TakesMana(c, Colour::All));
    EXPECT_FALSE(MinionRules::TakesMana(c, Colour::Earth));
    c.colour01 = Colour::All;
    EXPECT_TRUE(MinionRules::TakesMana(c, Colour::Earth));
}

// `now` counts the steps still to go, from `max` down to 0. `expected` is the colour the next step
// asks for and `colour` the one that came.
struct ComboCase {
    std::string name;
    int max, now;
    Colour expected, colour;
    bool blocked;
    int afterNow;
    bool lost, fires;
};

class ComboTable : public ::testing::TestWithParam<ComboCase> {};

TEST_P(ComboTable, Step) {
    const ComboCase& c = GetParam();
    const MinionCombos::Step s = MinionCombos::Advance(c.max, c.now, c.expected, c.colour, c.blocked);
    EXPECT_EQ(s.NowCombo, c.afterNow);
    EXPECT_EQ(s.progressLost, c.lost);
    EXPECT_EQ(s.fires, c.fires);
}

// A match lowers the count, and reaching 0 fires: 2 to 1 does not fire, 1 to 0 does. A wrong
// colour puts the count back to max, and progress counts as lost if a step had already been made.
// Blocking stops the advance but not the reset. After firing the count is left at 0, so starting
// the combo again is up to the caller. A max of -1 means no combo and stays -1.
INSTANTIATE_TEST_SUITE_P(
    Minions, ComboTable,
    ::testing::Values(
        ComboCase{"FirstOfTwo", 2, 2, Colour::Fire, Colour::Fire, false, 1, false, false},
        ComboCase{"SecondOfTwoFires", 2, 1, Colour::Water, Colour::Water, false, 0, false, true},
        ComboCase{"WrongAfterProgressResetsWithTheTip", 2, 1, Colour::Water, Colour::Earth, false, 2, true,
                  false},
        ComboCase{"WrongFirstResetsSilently", 2, 2, Colour::Fire, Colour::Earth, false, 2, false, false},
        ComboCase{"AllAdvancesAndNeverResets", 3, 2, Colour::Wind, Colour::All, false, 1, false, false},
        ComboCase{"ExpectedAllMetByAllTakesTwo", 3, 3, Colour::All, Colour::All, false, 1, false, false},
        ComboCase{"ExpectedAllAtTheLastStepFiresAtZero", 1, 1, Colour::All, Colour::All, false, 0, false,
                  true},
        ComboCase{"BlockedStaysOnAMatch", 2, 2, Colour::Fire, Colour::Fire, true, 2, false, false},
        ComboCase{"BlockedIsStillReset", 2, 1, Colour::Water, Colour::Earth, true, 2, true, false},
        ComboCase{"OneColourFiresEachTime", 1, 1, Colour::Fire, Colour::Fire, false, 0, false, true},
        ComboCase{"NoComboNeverFires", -1, -1, Colour::Empty, Colour::Fire, false, -1, false, false},
        ComboCase{"EmptySlotIsResetHarmlessly", 0, 0, Colour::Empty, Colour::Fire, false, 0, false, false}),
    [](const ::testing::TestParamInfo<ComboCase>& info) { return info.param.name; });

} // namespace
