// The deck operations of the game-state object that build or add cards: the tower-buffed card, the copy
// numbers and tallies of cards joining the deck, and the rituals that count them.

#include "GlobleFixture.h"
#include "engine/platform/Random.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using Card = CardDateBase::Card;
using CardJob = TableEnums::JobType;

// Each test writes known values into row 60 of the loaded card table, calls a deck operation on g
// and compares the outcome with that row. The cases of one test share the same g, so a case has to
// set again whatever the case before it changed.
class GlobleDeckTest : public GlobleFixture {
protected:
    static constexpr int kCard = 60;

    // A table card with known stats and the given job.
    const Card& tableCard(CardJob job) {
        // This is a reference into the loaded table, so the writes below change the row that
        // PataCardBuff reads. Fields not set here keep their content values. Callers copy the
        // returned row to keep it as the reference.
        Card& c = card(kCard);
        c.JobType = job;
        c.Health = 10;
        c.NowHealth = 10;
        c.Attack = 2;
        c.Magic = 1;
        c.Shield = 0;
        c.Rare = 1;
        c.OnlyNumber = 0;
        return c;
    }

    // Puts the four card options at -1. A negative option adds nothing, so the gains that remain
    // come from the draws alone.
    void switchOffCardOptions() {
        for (int option = 8; option <= 11; ++option) {
            g->PataShopOption[static_cast<std::size_t>(option)] = -1;
        }
    }
};

// Members default to 0, so {} in a case table means that no stat changed.
struct Gains {
    int health = 0, attack = 0, magic = 0, shield = 0;
};

// NowHealth is left out of the difference, so the tests check it separately against Health.
Gains gainsOver(const Card& buffed, const Card& table) {
    return {buffed.Health - table.Health, buffed.Attack - table.Attack, buffed.Magic - table.Magic,
            buffed.Shield - table.Shield};
}

// Uses EXPECT rather than ASSERT, so one wrong stat does not hide the others of the same case.
void expectGains(const Gains& got, const Gains& expected) {
    EXPECT_EQ(got.health, expected.health);
    EXPECT_EQ(got.attack, expected.attack);
    EXPECT_EQ(got.magic, expected.magic);
    EXPECT_EQ(got.shield, expected.shield);
}

TEST_F(GlobleDeckTest, BuffLevelZeroGivesTheTableCardWithOnlyTheMetaOptions) {
    struct Case {
        // The order differs from Gains: option 8 raises health, 9 shield, 10 attack and 11 magic.
        // So {2, 3, 1, 4} gives 2*8 = 16 health, 3*5 = 15 shield, 1 attack and 4 magic.
        std::array<int, 4> options; // tower options 8, 9, 10, 11
        Gains gains;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, {}},             // nothing bought: options at 0 add 0
        {{2, 3, 1, 4}, {16, 1, 4, 15}}, // 8 health and 5 shield a rank, attack and magic a rank
        {{-2, -3, -1, -4}, {}},         // bought and switched off
        {{1, 0, 0, 2}, {8, 0, 2, 0}},   // one card option on its own
        {{0, 1, -5, 0}, {0, 0, 0, 5}},
    };
    // Emptied first, so the check after the loop fails if PataCardBuff adds a card.
    g->AllDeck.clear();
    for (const Case& c : cases) {
        for (std::size_t k = 0; k < 4; ++k) {
            g->PataShopOption[8 + k] = c.options[k];
        }
        const Card table = tableCard(CardJob::fighter);
        // This one scripted draw is there to be left over: at level 0 it must still be waiting
        // after the call.
        hx::Random::script({500});
        const Card buffed = g->PataCardBuff(kCard, 0);
        EXPECT_EQ(hx::Random::scriptedLeft(), 1u) << "no stat draw at buff level 0";
        hx::Random::clearScript();
        expectGains(gainsOver(buffed, table), c.gains);
        EXPECT_EQ(buffed.NowHealth, buffed.Health);
        // The five stats are put back to the table's values, so the comparison of whole records
        // covers the remaining fields.
        Card rest = buffed;
        rest.Health = table.Health;
        rest.NowHealth = table.NowHealth;
        rest.Attack = table.Attack;
        rest.Magic = table.Magic;
        rest.Shield = table.Shield;
        EXPECT_EQ(rest, table) << "everything else is the table card's, its copy number too";
    }
    EXPECT_TRUE(g->AllDeck.empty()) << "the buffed card is not added to the deck";
}

TEST_F(GlobleDeckTest, EachBuffDrawPicksAStatByTheCardsJob) {
    // A draw below the first threshold gives attack, below the second magic, below the third health,
    // otherwise shield.
    struct Case {
        CardJob job;
        int draw;
        Gains gains;
    };
    // The amounts follow the order health, attack, magic, shield: one draw is worth 5 health, 4
    // shield, 1 attack or 1 magic.
    const Gains atk{0, 1, 0, 0}, mag{0, 0, 1, 0}, hp{5, 0, 0, 0}, sh{0, 0, 0, 4};
    // Most draws sit on either side of a threshold. A fighter changes stat at 350, 400 and 680:
    // 349 still gives attack, while 350 already gives magic.
    const Case cases[] = {
        {CardJob::fighter, 349, atk}, {CardJob::fighter, 350, mag}, {CardJob::fighter, 399, mag},
        {CardJob::fighter, 400, hp},  {CardJob::fighter, 679, hp},  {CardJob::fighter, 680, sh},
        {CardJob::Wizard, 49, atk},   {CardJob::Wizard, 50, mag},   {CardJob::Wizard, 429, mag},
        {CardJob::Wizard, 430, hp},   {CardJob::Wizard, 714, hp},   {CardJob::Wizard, 715, sh},
        {CardJob::Pastor, 99, atk},   {CardJob::Pastor, 100, mag},  {CardJob::Pastor, 420, hp},
        {CardJob::Pastor, 699, hp},   {CardJob::Pastor, 700, sh},   {CardJob::Archers, 389, atk},
        {CardJob::Archers, 390, mag}, {CardJob::Archers, 459, mag}, {CardJob::Archers, 460, hp},
        {CardJob::Archers, 770, sh},  {CardJob::Thief, 0, atk},     {CardJob::Thief, 299, atk},
        {CardJob::Thief, 300, mag},   {CardJob::Thief, 549, mag},   {CardJob::Thief, 550, hp},
        {CardJob::Thief, 849, hp},    {CardJob::Thief, 850, sh},    {CardJob::Thief, 999, sh},
    };
    switchOffCardOptions();
    for (const Case& c : cases) {
        SCOPED_TRACE("job " + std::to_string(static_cast<int>(c.job)) + " draw " + std::to_string(c.draw));
        const Card table = tableCard(c.job);
        hx::Random::script({static_cast<double>(c.draw)});
        const Card buffed = g->PataCardBuff(kCard, 1);
        // Nothing left means that the one level used up the one scripted draw.
        EXPECT_EQ(hx::Random::scriptedLeft(), 0u);
        expectGains(gainsOver(buffed, table), c.gains);
        EXPECT_EQ(buffed.NowHealth, buffed.Health);
    }
}

TEST_F(GlobleDeckTest, BuffDrawsOncePerLevelThenAddsTheOptions) {
    struct Case {
        int buffLevel;
        std::vector<double> draws;
        int option8;
        Gains gains;
    };
    // With the Thief thresholds 300, 550 and 850, the draws 0, 500, 800 and 999 give attack,
    // magic, health and shield once each. In the second case 10 and 20 give 2 attack, 851 gives 4
    // shield, and option 8 at rank 2 adds 16 health.
    const Case cases[] = {
        {4, {0, 500, 800, 999}, -1, {5, 1, 1, 4}},
        {3, {10, 20, 851}, 2, {16, 2, 0, 4}}, // the options come on top of the draws
        {-2, {}, -1, {}},                     // a negative level draws nothing
    };
    switchOffCardOptions();
    for (const Case& c : cases) {
        // Set for every case, because the 2 of the middle case would otherwise still count in the
        // last one.
        g->PataShopOption[8] = c.option8;
        const Card table = tableCard(CardJob::Thief);
        hx::Random::script(c.draws);
        const Card buffed = g->PataCardBuff(kCard, c.buffLevel);
        EXPECT_EQ(hx::Random::scriptedLeft(), 0u) << "level " << c.buffLevel;
        expectGains(gainsOver(buffed, table), c.gains);
        EXPECT_EQ(buffed.NowHealth, buffed.Health);
    }
}

TEST_F(GlobleDeckTest, CardsJoiningTheDeckCountTheirRarityInTheTowerOnly) {
    struct Case {
        int act;
        int rare;
    };
    const Case cases[] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 2}, {2, 3}};
    for (const Case& c : cases) {
        g->ActNumber = c.act;
        // The counters start from zero in each case, so the whole array can be compared and a
        // count in a wrong place shows too.
        g->PataCountDate = {};
        card(kCard).Rare = c.rare;
        Card given = card(kCard);
        given.Rare = 0; // a buffed record: the tally takes the table card's rarity
        g->GetCard(kCard);
        g->GetCardBuff(given);
        std::array<int, 17> expected = {};
        if (c.act == 0) {
            // GetCard and GetCardBuff each add one at index 2 + rarity. Rarity 3 therefore leaves
            // a 2 at index 5, and acts 1 and 2 leave all 17 counters at 0.
            expected[static_cast<std::size_t>(2 + c.rare)] = 2;
        }
        EXPECT_EQ(g->PataCountDate, expected) << "act " << c.act << " rarity " << c.rare;
    }
}

TEST_F(GlobleDeckTest, JoiningCardsAdvanceTheRitualsOfJobs28And29) {
    struct Case {
        Nation nation;
        CardJob job;
        bool held;
        // The expected fourth number of entries 28 and 29: undead cards advance the first and
        // Wizard cards the second, so an undead Wizard advances both.
        int undeadProgress, wizardProgress;
    };
    const Case cases[] = {{Nation::Undead, CardJob::fighter, true, 1, 0},
                          {Nation::Human, CardJob::Wizard, true, 0, 1},
                          {Nation::Undead, CardJob::Wizard, true, 1, 1},
                          {Nation::Human, CardJob::Pastor, true, 0, 0},
                          {Nation::Undead, CardJob::Wizard, false, 0, 0}};
    for (const Case& c : cases) {
        card(kCard).nationType = c.nation;
        card(kCard).JobType = c.job;
        g->ScrollNumber.clear();
        if (c.held) {
            g->ScrollNumber = {{65, 28, 5, 0}, {66, 29, 5, 0}};
        }
        g->GetCard(kCard);
        // ScrollNumberGet must return something with a 0 at index 3 even when the list is empty,
        // as in the last case.
        EXPECT_EQ(g->ScrollNumberGet(28)[3], c.undeadProgress);
        EXPECT_EQ(g->ScrollNumberGet(29)[3], c.wizardProgress);
        EXPECT_EQ(g->ScrollNumber.size(), c.held ? 2u : 0u) << "no entry is made for a ritual not held";
    }
    // A buffed record joins without ritual progress.
    card(kCard).nationType = Nation::Undead;
    card(kCard).JobType = CardJob::Wizard;
    // Entered again because the last case of the loop left the list empty.
    g->ScrollNumber = {{65, 28, 5, 0}, {66, 29, 5, 0}};
    g->GetCardBuff(card(kCard));
    EXPECT_EQ(g->ScrollNumberGet(28)[3], 0);
    EXPECT_EQ(g->ScrollNumberGet(29)[3], 0);
}

TEST_F(GlobleDeckTest, BuffedRecordJoinsWithItsOwnStatsAtFullHealth) {
    g->ActNumber = 1;
    g->AllDeck.clear();
    g->NowHero.Passives = {32};
    g->NowHero.Level = 2;
    Card given = card(kCard);
    given.Level = 2;
    given.Rare = 3;
    given.Attack = 9;
    given.Magic = 4;
    given.Health = 20;
    // Below Health, so that the refill to 20 on joining can be seen.
    given.NowHealth = 3;
    given.Fix = 180;
    given.Dates = {"Buff/2"};
    given.OnlyNumber = 77;
    const int only = g->GetCardBuff(given);
    EXPECT_EQ(only, 1) << "a new copy number on the empty deck";
    ASSERT_EQ(g->AllDeck.size(), 1u);
    // Starting from the given record means that any field not overwritten below has to pass
    // through unchanged, such as Level, Rare and Dates.
    Card expected = given;
    expected.OnlyNumber = 1;
    expected.NowHealth = 20;
    expected.Magic = 5; // the hero's passive 32 adds its level - 1
    EXPECT_EQ(g->AllDeck[0], expected);
    EXPECT_EQ(g->LastOnlyNumber, 1);
}

} // namespace
