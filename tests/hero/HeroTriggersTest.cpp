// The hero side's trigger lists, one table per moment: what the run holds -> what changes on the board,
// in the environment and on the hero.

#include "HeroFixture.h"
#include "game/battle/EnvironmentStates.h"

#include <functional>

namespace herotest {
namespace {

using CC = TableEnums::ChessColourType;
using Counts = std::array<int, 9>;
using Kind = GameManager::ChessType;

// Runs one table of cases through a shared test: each case puts an item, passive or deck card into
// the run, lays out a known board, fires one moment of the fight and compares the board, the
// environment's tides or the hero with what is expected. The layouts are five rows of five letters
// in which no two neighbours in a row or column are equal, so no match stands at the start. This
// one has eleven w, eleven a and one each of f, d and e, and no swords.
const std::vector<std::string> kQuiet = {"fawaw", "dwawa", "wawaw", "awawa", "eawaw"};
// Two f and two l, so fire and light are level.
const std::vector<std::string> kTie = {"flwaw", "lwfwa", "wawaw", "awawa", "eawaw"};
// Holds one p and one b, the single poison and single black piece that item 83 has to clear.
const std::vector<std::string> kDirty = {"pbwaw", "dwawa", "wawaw", "awawa", "eawaw"};

// Each value picks one call on the hero's events in the switch of ConditionToEffect; a new moment
// needs a new branch there.
enum class Moment { TurnStart, Appear, Quad };

// One row of the table. The hold step runs before the skills are bound and the board is laid out,
// and expect runs last. Expect names the fixture with the word class because Triggers is defined
// only after this struct.
struct TriggerCase {
    const char* name;
    Moment moment;
    std::vector<std::string> layout;
    std::function<void(Globle&)> hold;
    // Board counts by colour before and 0.3 s after (before any refill); the fixture for the rest.
    std::function<void(const Counts& before, const Counts& after, class Triggers& f)> expect;
};

class Triggers : public HeroFixture, public ::testing::WithParamInterface<TriggerCase> {
public:
    // The index in the result is the numeric value of the colour, 0 to 8, which is what Of relies
    // on when it reads a count.
    Counts Count() {
        Counts out{};
        for (int c = 0; c < 9; ++c) {
            out[static_cast<std::size_t>(c)] = gm->GetChessNumber(Kind::Choose, static_cast<CC>(c));
        }
        return out;
    }
    EnvironmentStates& Env() { return *Fight().EnvironmentStates; }
    // Gives null when no tide of that type is open, so the cases assert on the pointer before
    // reading its rank or date.
    const StatesDate::State* Tide(int type) {
        const int i = Env().GetStateNumber(type);
        return i < 0 ? nullptr : &Env().states[static_cast<std::size_t>(i)];
    }
    // Button 0 carries a light charge of 5 that counts down, so mana given to the hero can be read
    // from it: two light mana from item 35 leave 3, and four of any colour from item 16 leave 1.
    SkillC& Light() { return Button(0); }
    // Pieces recoloured by adds: each counts its old colour (counters 26..31).
    int Added() {
        int n = 0;
        for (int c = 0; c < 6; ++c) {
            // Summing over the six old colours makes the result independent of which pieces the
            // effect picked.
            n += Counter(26 + c);
        }
        return n;
    }
    HeroEvents& Hero() { return Events(); }
    HeroC& Block() { return *hero; }
};

int Of(const Counts& c, CC colour) {
    return c[static_cast<std::size_t>(colour)];
}

// Slot 8 is overwritten, so a case wears one item at a time through this helper.
void Item(Globle& g, int n) {
    g.EquipItems[8] = n;
}
// Replaces the whole passive list and sets the hero's level too, since several expected amounts
// depend on it.
void Passive(Globle& g, int n, int level = 1) {
    g.NowHero.Passives = {n};
    g.NowHero.Level = level;
}
void DeckCard(Globle& g, int n, int level) {
    CardDateBase::Card c;
    c.Number = n;
    c.Level = level;
    g.AllDeck.push_back(c);
}

const TriggerCase kCases[] = {
    // ---- Turn start ----
    {"TurnNothingHeld", Moment::TurnStart, kQuiet, [](Globle&) {},
     [](const Counts& b, const Counts& a, Triggers&) { EXPECT_EQ(a, b); }},
    {"TurnPassive21AddsLevelPlusOneSwords", Moment::TurnStart, kQuiet, [](Globle& g) { Passive(g, 21, 2); },
     [](const Counts&, const Counts&, Triggers& f) { EXPECT_EQ(f.Added(), 3); }},
    {"TurnDeckCard156LevelTwoOnLandThreeWaterToSwords", Moment::TurnStart, kQuiet,
     [](Globle& g) {
         DeckCard(g, 156, 2);
         // The field sets the amount: the same level two card changes three pieces on grass and
         // six at sea.
         g.NowField = GridDateBase::GridType::Grass;
     },
     [](const Counts& b, const Counts& a, Triggers&) {
         // Water goes from 11 to 8. The sword count can be compared with 3 itself because the
         // quiet layout starts with none.
         EXPECT_EQ(Of(a, CC::Water_Blue), Of(b, CC::Water_Blue) - 3);
         EXPECT_EQ(Of(a, CC::Attack_Sword), 3);
     }},
    {"TurnDeckCard156LevelTwoAtSeaSix", Moment::TurnStart, kQuiet,
     [](Globle& g) {
         DeckCard(g, 156, 2);
         g.NowField = GridDateBase::GridType::Sea;
     },
     [](const Counts& b, const Counts& a, Triggers&) {
         EXPECT_EQ(Of(a, CC::Water_Blue), Of(b, CC::Water_Blue) - 6);
     }},
    {"TurnPassive45OpensTide2", Moment::TurnStart, kQuiet, [](Globle& g) { Passive(g, 45); },
     [](const Counts&, const Counts&, Triggers& f) {
         // ASSERT ends the check here if the tide is missing; EXPECT would go on and read through
         // null.
         ASSERT_NE(f.Tide(2), nullptr);
         EXPECT_EQ(f.Tide(2)->Rank, 2);
     }},
    {"TurnItem12OpensTide3", Moment::TurnStart, kQuiet, [](Globle& g) { Item(g, 12); },
     [](const Counts&, const Counts&, Triggers& f) { EXPECT_NE(f.Tide(3), nullptr); }},
    {"TurnItem83RemovesOnePoisonAndOneBlack", Moment::TurnStart, kDirty, [](Globle& g) { Item(g, 83); },
     [](const Counts&, const Counts& a, Triggers&) {
         // The board had exactly one of each, so removing one leaves zero.
         EXPECT_EQ(Of(a, CC::Poison_Green), 0);
         EXPECT_EQ(Of(a, CC::Hurt_Black), 0);
     }},
    {"TurnItem35GivesTheHeroTwoLightMana", Moment::TurnStart, kQuiet, [](Globle& g) { Item(g, 35); },
     [](const Counts&, const Counts&, Triggers& f) { EXPECT_EQ(f.Light().NowPower, 3); }},
    {"TurnItem120TurnsTwoWaterIntoFire", Moment::TurnStart, kQuiet, [](Globle& g) { Item(g, 120); },
     [](const Counts& b, const Counts& a, Triggers&) {
         // With the quiet layout, water goes from 11 to 9 and fire from 1 to 3.
         EXPECT_EQ(Of(a, CC::Water_Blue), Of(b, CC::Water_Blue) - 2);
         EXPECT_EQ(Of(a, CC::Fire_Red), Of(b, CC::Fire_Red) + 2);
     }},
    {"TurnItem126AddsOneWindBelowTwelve", Moment::TurnStart, kQuiet, [](Globle& g) { Item(g, 126); },
     [](const Counts&, const Counts&, Triggers& f) { EXPECT_EQ(f.Added(), 1); }},
    {"TurnItem140MoreFireTurnsFireIntoLight", Moment::TurnStart, kQuiet, [](Globle& g) { Item(g, 140); },
     [](const Counts& b, const Counts& a, Triggers&) {
         EXPECT_EQ(Of(a, CC::Fire_Red), 0);
         // This equality holds only because the layout has no light of its own: the one fire piece
         // becomes the one light piece.
         EXPECT_EQ(Of(a, CC::Light_Yellow), Of(b, CC::Fire_Red));
     }},
    {"TurnItem140TieTurnsLightIntoFire", Moment::TurnStart, kTie, [](Globle& g) { Item(g, 140); },
     [](const Counts& b, const Counts& a, Triggers&) {
         EXPECT_EQ(Of(a, CC::Light_Yellow), 0);
         // In the tie all light joins the fire: 2 + 2 = 4.
         EXPECT_EQ(Of(a, CC::Fire_Red), Of(b, CC::Fire_Red) + Of(b, CC::Light_Yellow));
     }},
    {"TurnItem192RemovesTheDark", Moment::TurnStart, kQuiet, [](Globle& g) { Item(g, 192); },
     [](const Counts&, const Counts& a, Triggers&) { EXPECT_EQ(Of(a, CC::Dark_Purple), 0); }},
    // ---- Fight set-up ----
    {"AppearPassive11OpensTide0WithHalfTheAttack", Moment::Appear, kQuiet,
     [](Globle& g) { Passive(g, 11, 2); },
     [](const Counts&, const Counts&, Triggers& f) {
         ASSERT_NE(f.Tide(0), nullptr);
         EXPECT_EQ(f.Tide(0)->Rank, 2);
         // Integer division rounds down, so an attack of 5 would give 2.
         EXPECT_EQ(f.Tide(0)->Date, std::vector<int>{f.Block().NowAttack / 2});
     }},
    {"AppearPassive27OpensARandomElementTide", Moment::Appear, kQuiet, [](Globle& g) { Passive(g, 27, 2); },
     [](const Counts&, const Counts&, Triggers& f) {
         // The size is asserted before the first entry is read. The type is random, so only its
         // range, 1 to 6, can be checked, while the rank is fixed.
         ASSERT_EQ(f.Env().states.size(), 1u);
         EXPECT_GE(f.Env().states[0].type, 1);
         EXPECT_LE(f.Env().states[0].type, 6);
         EXPECT_EQ(f.Env().states[0].Rank, 3);
     }},
    {"AppearItem16GivesTheHeroFourManaOfAnyColour", Moment::Appear, kQuiet, [](Globle& g) { Item(g, 16); },
     [](const Counts&, const Counts&, Triggers& f) { EXPECT_EQ(f.Light().NowPower, 1); }},
    {"AppearItem127OpensTide2", Moment::Appear, kQuiet, [](Globle& g) { Item(g, 127); },
     [](const Counts&, const Counts&, Triggers& f) { EXPECT_NE(f.Tide(2), nullptr); }},
    // ---- A match of four or more ----
    {"QuadPassive5AddsLevelSwords", Moment::Quad, kQuiet, [](Globle& g) { Passive(g, 5, 2); },
     [](const Counts&, const Counts&, Triggers& f) { EXPECT_EQ(f.Added(), 2); }},
    {"QuadPassive17AtLevelOneNothing", Moment::Quad, kQuiet, [](Globle& g) { Passive(g, 17, 1); },
     [](const Counts& b, const Counts& a, Triggers&) { EXPECT_EQ(a, b); }},
    {"QuadPassive17AtLevelTwoOneEach", Moment::Quad, kQuiet, [](Globle& g) { Passive(g, 17, 2); },
     [](const Counts&, const Counts&, Triggers& f) { EXPECT_EQ(f.Added(), 3); }},
    {"QuadPassive18OpensTide1", Moment::Quad, kQuiet, [](Globle& g) { Passive(g, 18, 3); },
     [](const Counts&, const Counts&, Triggers& f) {
         ASSERT_NE(f.Tide(1), nullptr);
         // Level 3 gives rank 2 here, so the rank is not simply the level.
         EXPECT_EQ(f.Tide(1)->Rank, 2);
     }},
    {"QuadItem13GivesTheHeroState48", Moment::Quad, kQuiet, [](Globle& g) { Item(g, 13); },
     [](const Counts&, const Counts&, Triggers& f) {
         ASSERT_NE(f.Hero().GetStatesNumber(48), -1);
         EXPECT_EQ(f.Hero().states[0].Rank, 2);
         EXPECT_FALSE(f.Hero().states[0].CanReduce);
         EXPECT_EQ(f.Block().NowAttack, 5);
     }},
};

TEST_P(Triggers, ConditionToEffect) {
    const TriggerCase& c = GetParam();
    // A light charge of 5 on button 0 shows the hero's mana.
    ChargeRow(2, 5, {Colour::Light});
    // The run is filled before Bind and before the moment fires, so both see the held item,
    // passive or card.
    c.hold(*g);
    Bind({2, 0, 0, 0});
    Layout(c.layout);
    // Counted after Layout, so the difference to the later count comes from the moment alone.
    const Counts before = Count();
    switch (c.moment) {
    case Moment::TurnStart:
        Events().TurnStart();
        break;
    case Moment::Appear:
        Events().HeroAppear();
        break;
    case Moment::Quad:
        // HeroQuad is handed to startTask to run as a task; 4 is the smallest match in this group
        // of cases.
        Events().startTask(Events().HeroQuad(4));
        break;
    }
    // Gives the recolouring time to show on the pieces, while staying ahead of any refill that
    // would disturb the counts.
    t.stepSeconds(0.3);
    c.expect(before, Count(), *this);
}

// The case name becomes part of the test name, so it must be unique in the table and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, Triggers, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroFixture, SetUpBoardListActsSixTenthsOfASecondLater) {
    g->EquipItems[8] = 87;
    Layout(kQuiet);
    Events().HeroAppear();
    // Still before the delayed list runs, so no sword may exist yet; the next step ends at 0.9 s,
    // which is 0.3 s after the list ran.
    t.stepSeconds(0.5);
    EXPECT_EQ(gm->GetChessNumber(Kind::Choose, CC::Attack_Sword), 0);
    t.stepSeconds(0.4); // the list ran at 0.6 s; the pieces show their colour half way through the add
    EXPECT_EQ(gm->GetChessNumber(Kind::Choose, CC::Attack_Sword), 5);
}

TEST_F(HeroFixture, TurnStartListRunsEvenWhileState59HoldsTheCooldowns) {
    ColdRow(3, 2);
    Bind({3, 0, 0, 0});
    g->NowHero.Passives = {21};
    Layout(kQuiet);
    // Rank 2 falls to 1 at the turn start, so the state is still there when the cooldowns would
    // tick. It keeps the cooldown at 2 but does not stop passive 21 from adding its swords.
    Events().AddStates(59, 2, true, {});
    Events().TurnStart();
    EXPECT_EQ(Button(0).NowCold, 2);
    t.stepSeconds(0.3);
    EXPECT_EQ(gm->GetChessNumber(Kind::Choose, CC::Attack_Sword), 2);
}

} // namespace
} // namespace herotest
