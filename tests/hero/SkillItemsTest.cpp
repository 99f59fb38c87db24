// The equipment effects after a used hero skill: each worn item acts once on a unit that can take it,
// and an item with nothing to act on does nothing.

#include "../minions/MinionFixture.h"
#include "CaseName.h"
#include "engine/platform/Log.h"
#include "game/battle/DeckC.h"
#include "game/hero/HeroC.h"
#include "game/hero/SkillC.h"
#include "game/minions/UnitStates.h"

#include <functional>
#include <gtest/gtest.h>

namespace herotest {
namespace {

struct ItemCase {
    const char* name;
    int item;
    // Seats the units the item may act on; returns the check of what it did.
    std::function<std::function<void()>(miniontest::MinionFixture&)> seat;
};

class SkillItems : public miniontest::MinionFixture, public ::testing::WithParamInterface<ItemCase> {
protected:
    // The tail of a used skill, as its script ends it, and time for the item effects to play out.
    void UseSkill() {
        fight->HeroC->SkillCs[0]->SkillOver();
        t.stepSeconds(3.0);
    }
    size_t Hand() const { return fight->DeckC->HandDeck.size(); }
};

const ItemCase kItemCases[] = {
    {"BoltHitsTheOneEnemyForFiveMagic", 149,
     [](miniontest::MinionFixture& f) -> std::function<void()> {
         EnemyC* foe = f.Foe(2, 334, 20, 0);
         return [foe] { EXPECT_EQ(foe->NowHealth, 15); };
     }},
    {"MendHealsTheHurtMinionNotTheWholeOne", 150,
     [](miniontest::MinionFixture& f) -> std::function<void()> {
         MinionC* whole = f.Place(0, 334, 10);
         MinionC* hurt = f.Place(3, 334, 12);
         hurt->NowHealth = 3;
         return [whole, hurt] {
             EXPECT_EQ(hurt->NowHealth, 9);
             EXPECT_EQ(whole->NowHealth, 10);
         };
     }},
    {"WardGivesTheMinionFightingSpiritForTwo", 151,
     [](miniontest::MinionFixture& f) -> std::function<void()> {
         MinionC* one = f.Place(1, 334, 10);
         return [one] {
             const int at = UnitStates::Find(one->states, 60);
             ASSERT_GE(at, 0);
             EXPECT_EQ(one->states[static_cast<std::size_t>(at)].Rank, 2);
         };
     }},
    {"SlowPutsTheEnemysCountDownUpByOne", 152,
     [](miniontest::MinionFixture& f) -> std::function<void()> {
         EnemyC* foe = f.Foe(0, 334, 20, 0);
         foe->ColdNumber = 2;
         return [foe] { EXPECT_EQ(foe->ColdNumber, 3); };
     }},
};

TEST_P(SkillItems, TheWornItemActsOnceAfterTheSkill) {
    const std::function<void()> check = GetParam().seat(*this);
    Item(GetParam().item);
    t.step();
    hx::Log::resetCounts();
    UseSkill();
    check();
    EXPECT_EQ(hx::Log::count(hx::LogLevel::Warning), 0);
}

INSTANTIATE_TEST_SUITE_P(Items, SkillItems, ::testing::ValuesIn(kItemCases), hxtest::CaseName{});

TEST_F(SkillItems, TheBookmarkDrawsACardAfterEachSkill) {
    ASSERT_FALSE(fight->DeckC->DrawDeck.empty());
    Item(200);
    const size_t before = Hand();
    UseSkill();
    EXPECT_EQ(Hand(), before + 1);
    UseSkill();
    EXPECT_EQ(Hand(), before + 2);
}

// Items whose side is empty or whole: no unit is touched and nothing is drawn.
TEST_F(SkillItems, ItemsWithNothingToActOnDoNothing) {
    MinionC* whole = Place(0, 334, 10);
    for (int i = 0; i < 4; ++i) {
        g->EquipItems[static_cast<std::size_t>(i)] =
            std::array{149, 150, 152, 0}[static_cast<std::size_t>(i)];
    }
    const size_t hand = Hand();
    UseSkill();
    EXPECT_EQ(whole->NowHealth, 10);
    EXPECT_EQ(Hand(), hand);
    for (EnemyC* en : e) {
        EXPECT_EQ(en->TheCard.Number, 0);
    }
}

} // namespace
} // namespace herotest
