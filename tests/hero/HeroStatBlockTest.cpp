// The hero's stat block: derived stats from the run's hero, items, statuses, aura and buff; stat changes.

#include "HeroFixture.h"

#include <functional>

namespace herotest {
namespace {

// Checks how the hero's shown stats follow from the run's data, and how stat changes write back to
// that data. Table rows prepare a run, InsHero derives the stats, and the tests compare them with
// expected numbers; the single tests after them cover labels, colours and panels. The values in
// Globle are the source and those in HeroC are the result, so setups change the run first and set
// the hero up afterwards.
struct StatCase {
    const char* name;
    std::function<void(Globle&)> setup;
    int attack, magic, health, maxHealth, shield;
};

// GoogleTest finds this function through the namespace of the type, so it must stay beside
// StatCase. It prints the case name on a failure instead of the raw bytes of the struct.
void PrintTo(const StatCase& c, std::ostream* os) {
    *os << c.name;
}

class StatBlock : public HeroFixture, public ::testing::WithParamInterface<StatCase> {};

// Job 1: 30 health, 3 attack, no magic.
const StatCase kStatCases[] = {
    {"Base", [](Globle&) {}, 3, 0, 30, 30, 0},
    {"PermanentBonusesAndLosses",
     [](Globle& g) {
         // Attack is 3 + 2 - 1 = 4. The maximum is 30 + 5 = 35, and the 7 damage is taken from
         // that, which leaves 28.
         g.NowHero.AttackPlus = 2;
         g.NowHero.DamageAttack = 1;
         g.NowHero.MagicPlus = 3;
         g.NowHero.HealthPlus = 5;
         g.NowHero.DamageHealth = 7;
     },
     4, 3, 28, 35, 0},
    {"EquippedItem",
     [](Globle& g) {
         // Writes known numbers into the row, so the expected sums do not depend on the item's
         // real content: attack 3 + 2, health 30 + 4.
         auto& row = g.ItemDateBase->ItemDate[5];
         row.HeroAttack = 2;
         row.HeroMagic = 1;
         row.HeroHealth = 4;
         row.HeroSheild = 3;
         g.EquipItems[0] = 5;
     },
     5, 1, 34, 34, 3},
    {"RunStatusHealth", [](Globle& g) { g.HeroState.Health = 10; }, 3, 0, 40, 40, 0},
    {"DeckCard172",
     [](Globle& g) {
         CardDateBase::Card c;
         c.Number = 172;
         c.Level = 1;
         g.AllDeck.push_back(c);
     },
     5, 0, 30, 30, 0},
    {"Item38AtFullHealth", [](Globle& g) { g.EquipItems[8] = 38; }, 3, 0, 30, 30, 0},
    {"Item38TwoMissing",
     [](Globle& g) {
         // Two missing health give 1 attack, so 3 becomes 4; the row before shows that full health
         // gives none.
         g.EquipItems[8] = 38;
         g.NowHero.DamageHealth = 2;
     },
     4, 0, 28, 30, 0},
    {"Item38ThirtyMissing",
     [](Globle& g) {
         g.EquipItems[8] = 38;
         // The larger maximum leaves the hero alive with 30 health missing, which gives 10 attack:
         // 3 + 10 = 13.
         g.NowHero.MaXHealth = 60;
         g.NowHero.DamageHealth = 30;
     },
     13, 0, 30, 60, 0},
    {"Passive20InCity",
     [](Globle& g) {
         // In a city, level 3 adds 3 attack. The next case has the same passive on another field
         // and gets nothing.
         g.NowHero.Passives.push_back(20);
         g.NowHero.Level = 3;
         g.NowField = GridDateBase::GridType::City;
     },
     6, 0, 30, 30, 0},
    {"Passive20ElsewhereNothing",
     [](Globle& g) {
         g.NowHero.Passives.push_back(20);
         g.NowField = GridDateBase::GridType::Grass;
     },
     3, 0, 30, 30, 0},
    {"RealShield", [](Globle& g) { g.NowHero.Shield = 6; }, 3, 0, 30, 30, 6},
};

TEST_P(StatBlock, DerivedStats) {
    const StatCase& c = GetParam();
    c.setup(*g);
    hero->InsHero();
    EXPECT_EQ(hero->NowAttack, c.attack);
    EXPECT_EQ(hero->NowMagic, c.magic);
    EXPECT_EQ(hero->NowHealth, c.health);
    EXPECT_EQ(hero->MaxHealth, c.maxHealth);
    EXPECT_EQ(hero->NowShield, c.shield);
    // A second refresh changes nothing: every value comes from the run, not from the last one.
    hero->HeroRefresh();
    EXPECT_EQ(hero->NowAttack, c.attack);
    EXPECT_EQ(hero->NowHealth, c.health);
}

INSTANTIATE_TEST_SUITE_P(Cases, StatBlock, ::testing::ValuesIn(kStatCases),
                         [](const auto& info) { return std::string(info.param.name); });

// `stats` picks the value to change, 1 for health and 2 for shield, and a negative number is a
// loss. The last three fields are the expected shield, health damage and counter 0.
struct ChangeCase {
    const char* name;
    int shield;
    int stats, number;
    bool isbuff;
    int shieldAfter, damageHealthAfter, counter0;
};

void PrintTo(const ChangeCase& c, std::ostream* os) {
    *os << c.name;
}

class ChangeStats : public HeroFixture, public ::testing::WithParamInterface<ChangeCase> {};

// A hit of 12 on a shield of 10 uses up the shield, and the remaining 2 become health damage and
// count as -2. What the shield absorbs is not counted. DamageHealth is signed, so a heal of 5 on
// an unhurt hero leaves it at -5.
const ChangeCase kChangeCases[] = {
    {"HitAbsorbedByShield", 10, 1, -7, false, 3, 0, 0},
    {"HitPastShield", 10, 1, -12, false, 0, 2, -2},
    {"HitWithoutShield", 0, 1, -4, false, 0, 4, -4},
    {"HealRaisesHealth", 0, 1, 5, false, 0, -5, 5},
    {"ShieldLossFloorsAtZero", 3, 2, -5, false, 0, 0, 0},
    {"ShieldLossFloorsAtZeroBuffMode", 3, 2, -5, true, 0, 0, 0},
    {"ShieldGain", 0, 2, 4, false, 4, 0, 0},
};

// Checks the run's stored values as well as the derived health, so a change that reaches only one
// of the two is noticed.
TEST_P(ChangeStats, HealthAndShield) {
    const ChangeCase& c = GetParam();
    g->NowHero.Shield = c.shield;
    hero->InsHero();
    hero->ChangeStats(c.stats, c.number, c.isbuff);
    EXPECT_EQ(g->NowHero.Shield, c.shieldAfter);
    EXPECT_EQ(g->NowHero.DamageHealth, c.damageHealthAfter);
    EXPECT_EQ(Counter(0), c.counter0);
    EXPECT_EQ(hero->NowHealth, hero->MaxHealth - c.damageHealthAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChangeStats, ::testing::ValuesIn(kChangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// DamageAttack holds losses, so a gain of 4 makes it -4 and attack 3 + 4 = 7. The next change of
// -6 brings it to 2, which shows red, and the last gain of 2 brings it to 0 and back to white. The
// colour follows the sign of this net loss, not the latest change.
TEST_F(HeroFixture, AttackGainInLossModeTurnsTheNumberGreen) {
    hero->InsHero();
    EXPECT_EQ(HeroVisuals::Label(hero->AttackText.get()), "3");
    hero->ChangeStats(3, 4, false);
    EXPECT_EQ(g->NowHero.DamageAttack, -4);
    EXPECT_EQ(hero->NowAttack, 7);
    EXPECT_EQ(HeroVisuals::Label(hero->AttackText.get()), "7");
    // Fetched once and read after each change, so the test relies on the refresh recolouring the
    // same component.
    const auto* text = hero->AttackText->getComponent<hx::TextRenderer>();
    EXPECT_EQ(text->color, (hx::Color{0, 1, 0, 1}));
    hero->ChangeStats(3, -6, false); // now a net loss of 2
    EXPECT_EQ(text->color, (hx::Color{1, 0, 0, 1}));
    hero->ChangeStats(3, 2, false);
    EXPECT_EQ(text->color, (hx::Color{1, 1, 1, 1}));
}

// In buff mode the change goes to AttackPlus and MagicPlus and not to the Damage fields: 3 + 2 = 5
// attack, 0 + 3 = 3 magic. Counter 0 stays untouched.
TEST_F(HeroFixture, BuffModeChangesThePermanentBonuses) {
    hero->InsHero();
    hero->ChangeStats(3, 2, true);
    hero->ChangeStats(4, 3, true);
    EXPECT_EQ(g->NowHero.AttackPlus, 2);
    EXPECT_EQ(g->NowHero.MagicPlus, 3);
    EXPECT_EQ(hero->NowAttack, 5);
    EXPECT_EQ(hero->NowMagic, 3);
    EXPECT_EQ(Counter(0), 0);
}

// Unlike the plain heal in the table above, which only lowers DamageHealth, the same 5 in buff
// mode lifts the maximum from 30 to 35, and the current health with it.
TEST_F(HeroFixture, HealthBonusWonInBattleRaisesTheMaximumToo) {
    hero->InsHero();
    hero->ChangeStats(1, 5, true);
    EXPECT_EQ(hero->MaxHealth, 35);
    EXPECT_EQ(hero->NowHealth, 35);
    EXPECT_EQ(HeroVisuals::Label(hero->HealthText.get()), "35");
}

TEST_F(HeroFixture, MagicPanelHiddenWithoutMagicAndShieldPanelOnlyForTheRealShield) {
    auto& row = g->ItemDateBase->ItemDate[5];
    // Gives the hero a shield of 3 from equipment alone, so NowShield is 3 while the run's own
    // Shield is still 0 and the panel stays hidden.
    row.HeroSheild = 3;
    g->EquipItems[0] = 5;
    hero->InsHero();
    EXPECT_FALSE(HeroVisuals::Shown(hero->Magic.get()));
    EXPECT_EQ(HeroVisuals::Label(hero->MagicText.get()), "");
    EXPECT_EQ(hero->NowShield, 3);
    EXPECT_FALSE(HeroVisuals::Shown(hero->Sheild.get())) << "equipment shield absorbs nothing";
    hero->ChangeStats(2, 2, false);
    EXPECT_TRUE(HeroVisuals::Shown(hero->Sheild.get()));
    // Once there is real shield, the label shows the total: 3 from the item plus 2 gained.
    EXPECT_EQ(HeroVisuals::Label(hero->SheildText.get()), "5");
    hero->ChangeStats(4, 2, true);
    EXPECT_TRUE(HeroVisuals::Shown(hero->Magic.get()));
    EXPECT_EQ(HeroVisuals::Label(hero->MagicText.get()), "2");
}

TEST_F(HeroFixture, PortraitIsTheJobsPicture) {
    hero->InsHero();
    EXPECT_EQ(hero->Tu->getComponent<hx::SpriteRenderer>()->spriteName, "AB/herotu.tu:hero_1.png");
    // The hero is set up again after the job change, so portrait and stats are both read for the
    // new job. Its 3 magic is also what brings up the magic panel.
    g->ChangeJob(22);
    hero->InsHero();
    EXPECT_EQ(hero->Tu->getComponent<hx::SpriteRenderer>()->spriteName, "AB/herotu.tu:hero_22.png");
    EXPECT_TRUE(HeroVisuals::Shown(hero->Magic.get()));
    EXPECT_EQ(hero->NowMagic, 3);
}

// Together the three statuses add 3 attack and 4 magic, so the stats become 3 + 3 = 6 and 0 + 4 =
// 4. The test calls no refresh, so AddStates itself must bring the stats up to date.
TEST_F(HeroFixture, StateBuffsReachAttackAndMagic) {
    hero->InsHero();
    Events().AddStates(48, 2, false, {});
    Events().AddStates(49, 1, false, {});
    Events().AddStates(56, 1, true, {4});
    EXPECT_EQ(hero->BuffAttack, 3);
    EXPECT_EQ(hero->BuffMagic, 4);
    EXPECT_EQ(hero->NowAttack, 6);
    EXPECT_EQ(hero->NowMagic, 4);
}

} // namespace
} // namespace herotest
