// The hero's states: merge on a re-add, decay at the turn start, markers, lookups.

#include "HeroFixture.h"
#include "game/hero/PSRankC.h"
#include "game/views/StateShowC.h"

namespace herotest {
namespace {

// Adds states to the hero through its event object and checks the state list, the marker list
// beside it, the hero's derived numbers and the hover panel. SetUp fills in the hero after the
// base fixture has run, and State looks an entry up by type, so the type must be held: a missing
// one has index -1. The tests call AddStates first, then drive decay either alone or as part of a
// whole turn start.
class HeroStates : public HeroFixture {
protected:
    void SetUp() override {
        HeroFixture::SetUp();
        hero->InsHero();
    }
    const StatesDate::State& State(int type) {
        return Events().states[static_cast<std::size_t>(Events().GetStatesNumber(type))];
    }
};

// Type 48 adds up, 2 + 1 = 3, while 56 and 59 keep the larger rank: 1 and 1 stay 1, 3 and 2 stay
// 3. Three types held means three entries in both lists, however often a type is added.
TEST_F(HeroStates, StackingTypesAddRanksOthersKeepTheLargerAndTakeTheNewDate) {
    Events().AddStates(48, 2, true, {});
    Events().AddStates(48, 1, false, {});
    EXPECT_EQ(State(48).Rank, 3);
    EXPECT_FALSE(State(48).CanReduce) << "the new CanReduce wins";
    Events().AddStates(56, 1, true, {2});
    Events().AddStates(56, 1, true, {5});
    EXPECT_EQ(State(56).Rank, 1);
    EXPECT_EQ(State(56).Date, std::vector<int>{5});
    Events().AddStates(59, 3, true, {});
    Events().AddStates(59, 2, true, {});
    EXPECT_EQ(State(59).Rank, 3);
    EXPECT_EQ(Events().states.size(), 3u);
    EXPECT_EQ(Events().statesEff.size(), 3u) << "one marker per state, none made on a merge";
}

TEST_F(HeroStates, MarkersNameTheirStateAndFollowTheHeroExceptState42) {
    Events().AddStates(59, 2, true, {});
    Events().AddStates(42, 1, false, {});
    hx::Entity* m59 = Events().GetStatesEff(59);
    hx::Entity* m42 = Events().GetStatesEff(42);
    ASSERT_NE(m59, nullptr);
    ASSERT_NE(m42, nullptr);
    EXPECT_EQ(m59->parent(), hero->entity());
    EXPECT_EQ(m42->parent(), nullptr);
    EXPECT_EQ(m59->getComponent<PSRankC>()->PosNumber, 4);
    EXPECT_FALSE(m59->getComponent<PSRankC>()->IsEnemy);
    // State 42 was added second, so its marker has index 1: markers stand in the order the states
    // were added.
    EXPECT_EQ(Events().GetStatesEffNumber(42), 1);
    EXPECT_EQ(Events().GetStatesEffNumber(7), -1);
    EXPECT_EQ(Events().GetStatesEff(7), nullptr);
}

TEST_F(HeroStates, DecayRemovesRankOneReducibleAndRankZeroStatesWithTheirMarkersAndBonus) {
    Events().AddStates(56, 1, true, {4});
    Events().AddStates(59, 1, true, {});
    // Rank 0 is removed even though this state cannot be reduced; 56 and 59 go because their rank
    // falls from 1 to 0.
    Events().AddStates(48, 0, false, {});
    Events().AddStates(49, 2, false, {});
    EXPECT_EQ(hero->NowMagic, 4);
    Events().StatesTrunAdd();
    ASSERT_EQ(Events().states.size(), 1u);
    EXPECT_EQ(Events().states[0].type, 49);
    EXPECT_EQ(Events().states[0].Rank, 2) << "a state that does not decay keeps its rank";
    EXPECT_EQ(Events().statesEff.size(), 1u);
    EXPECT_EQ(hero->NowMagic, 0) << "the magic of state 56 went with it in the same refresh";
    EXPECT_EQ(hero->NowAttack, 5);
}

// The order inside a turn start decides the last value. State 59 goes 2, 1, gone, and the cooldown
// goes 3, 2, 2, 1; if cooldowns ticked before the decay, the final turn would leave it at 2.
TEST_F(HeroStates, TurnStartDecaysThenTicksCooldownsUnlessState59Holds) {
    ColdRow(3, 3);
    Bind({3, 0, 0, 0});
    EXPECT_EQ(Button(0).NowCold, 3);
    Events().TurnStart();
    EXPECT_EQ(Button(0).NowCold, 2);
    Events().AddStates(59, 2, true, {});
    Events().TurnStart(); // 59 drops to 1 and still holds
    EXPECT_EQ(Button(0).NowCold, 2);
    Events().TurnStart(); // 59 is gone before the cooldowns tick
    EXPECT_EQ(Events().GetStatesNumber(59), -1);
    EXPECT_EQ(Button(0).NowCold, 1);
}

} // namespace
} // namespace herotest

namespace herotest {
namespace {

TEST_F(HeroStates, HoverShowsTheStatePanelAndLeavingHidesIt) {
    Events().AddStates(48, 2, false, {});
    hx::Entity* panel = hero->StateShowC->entity()->parent();
    ASSERT_FALSE(panel->activeSelf());
    const hx::Vec2 p = Pixel(hero->transform().position());
    t.moveMouse(p.x, p.y);
    t.step(2);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_GT(hero->StateShowC->StatePanel->childCount(), 0u) << "one row per state";
    const hx::Vec2 away = Pixel({-4, -4.5f, 0});
    // The pointer has to move off the hero and the frames have to run before the panel can close.
    t.moveMouse(away.x, away.y);
    t.step(2);
    EXPECT_FALSE(panel->activeSelf());
}

} // namespace
} // namespace herotest
