// A minion whose lane holds no enemy its lane attacks can reach says so on its slot ("本路没有敌人"),
// before a lane skill or a combo is spent on nobody; the word goes as soon as such an enemy stands there.

#include "../battle/FightFixture.h"
#include "CaseName.h"
#include "engine/render/TextRenderer.h"

namespace {

struct LaneCase {
    const char* name;
    int front;      // card of the lane's front enemy slot (0 empty)
    int back;       // card of the lane's back enemy slot
    int frontState; // a state put on the front enemy (-1 none): 15 levitating, 14 out of reach
    bool warned;
};

constexpr LaneCase kCases[] = {
    {"FrontEnemy", 1, 0, -1, false},
    {"OnlyBackEnemy", 0, 6, -1, false},
    {"EmptyLane", 0, 0, -1, true},
    {"FrontLevitatingBackEmpty", 1, 0, 15, true},
    {"FrontOutOfReachBackThere", 1, 6, 14, false},
};

class LaneWarning : public battletest::FightFixture, public ::testing::WithParamInterface<LaneCase> {};

TEST_P(LaneWarning, TheSlotSaysWhenItsLaneHoldsNobodyToHit) {
    const LaneCase& c = GetParam();
    SampleScene::TestRun run;
    run.enemies = {0, 5, 0, 5}; // the other lane (enemy slots 1 and 3) stays filled
    Open(run);
    // Minion slot 0's lane: enemy slots 0 (front) and 2 (back).
    MinionC& m = *Fight().Minions[0];
    Fight().Enemys[0]->IntoDate(0);
    Fight().Enemys[2]->IntoDate(0);
    t.step(2);
    EXPECT_FALSE(m.NoLaneTarget->entity()->activeInHierarchy()) << "an empty slot says nothing";
    CardDateBase::Card card = *Run().CardRow(334);
    card.OnlyNumber = 900;
    m.InsMinion(card);
    Fight().Enemys[0]->IntoDate(c.front);
    Fight().Enemys[2]->IntoDate(c.back);
    if (c.frontState >= 0) {
        Fight().Enemys[0]->AddStates(c.frontState, 2, false, {});
    }
    t.step(2);
    ASSERT_TRUE(m.NoLaneTarget);
    EXPECT_EQ(m.NoLaneTarget->entity()->activeInHierarchy(), c.warned);
    // The other lane's minion always has someone to hit.
    MinionC& other = *Fight().Minions[1];
    other.InsMinion(card);
    t.step(2);
    EXPECT_FALSE(other.NoLaneTarget->entity()->activeInHierarchy());
    if (c.warned) {
        Fight().Enemys[2]->IntoDate(6); // an enemy comes into the lane
        t.step(2);
        EXPECT_FALSE(m.NoLaneTarget->entity()->activeInHierarchy());
    }
}

INSTANTIATE_TEST_SUITE_P(Lanes, LaneWarning, ::testing::ValuesIn(kCases), hxtest::CaseName{});

} // namespace
