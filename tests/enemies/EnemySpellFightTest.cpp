// The test fight (SampleScene) with a queue of spell casters, played through the real input path: the
// minions are dragged onto the slots and the board is played move by move, and the enemies' own turns
// cast their spells, each showing its effect: the healer's glow (2), the dart (5), the whirl (18) and the
// skill strike's flash (16).

#include "../battle/BoardPlay.h"
#include "../battle/FightFixture.h"
#include "game/battle/RefreshButtonC.h"
#include "game/enemies/EnemyC.h"
#include "game/enemies/EnemySpells.h"

#include <cstdlib>
#include <set>
#include <string>

namespace battletest {
namespace {

class EnemySpellFight : public FightFixture {
protected:
    static constexpr double kStep = 0.05;
    std::set<std::string> seen;

    void Watch() {
        for (const char* effect : {"HealGlow", "ThrowBurst", "Whirl", "CastFlash"}) {
            if (hx::Entity::find(effect)) {
                seen.insert(effect);
            }
        }
    }
};

TEST_F(EnemySpellFight, TheCastersOfTheQueueCastTheirSpellsInTheirTurns) {
    SampleScene::TestRun run;
    run.deck = {335, 335, 280, 280}; // cards that show no effect of their own
    run.enemies = {2, 5, 18, 16, 2, 5, 18, 16, 2, 5, 18, 16};
    OpenSturdy(run);
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(t.runUntil([&] { return Settled(); }, 300, kStep));
        ASSERT_TRUE(PlaceFromHand());
        t.stepSeconds(0.6, kStep);
    }
    const std::set<std::string> all = {"HealGlow", "ThrowBurst", "Whirl", "CastFlash"};
    for (int action = 0; seen != all && !Fight().IsFightOver; ++action) {
        ASSERT_LT(action, 200) << seen.size() << " of the four spells were seen";
        const auto swaps = MatchingSwaps(Board());
        if (!swaps.empty()) {
            DragPiece(t, swaps.front().first, swaps.front().second);
        } else {
            auto* button = t.findComponent<RefreshButtonC>();
            ASSERT_NE(button, nullptr);
            Click(button->transform().position());
        }
        ASSERT_TRUE(t.runUntil(
            [&] {
                Watch();
                return Settled();
            },
            900, kStep))
            << "the enemy turn never handed the board back";
    }
    EXPECT_EQ(seen, all);
}

// The test fight as `hexmarch --scene SampleScene` opens it: its own queue puts several act-one casters
// in front of the player, and they cast in their turns (the first frame of each caster's spell is kept as
// cast-<card>.png in the screenshot folder when one is given).
TEST_F(EnemySpellFight, TheTestFightsOwnQueueBringsSeveralCasters) {
    SampleScene::TestRun run;
    run.deck = {335, 335, 280, 280};
    OpenSturdy(run);
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(t.runUntil([&] { return Settled(); }, 300, kStep));
        ASSERT_TRUE(PlaceFromHand());
        t.stepSeconds(0.6, kStep);
    }
    t.backend().setDrawing(false); // a long play: frames are drawn only for the pictures kept
    std::set<int> cast;
    auto watchCasters = [&] {
        for (const auto& e : Fight().Enemys) {
            if (e && e->Occupied() && e->IsCasting() && cast.insert(e->TheCard.Number).second) {
                if (const char* dir = std::getenv("HEXMARCH_SCREENSHOT_DIR")) {
                    t.step(5, kStep);
                    t.backend().setDrawing(true);
                    t.step(1, kStep);
                    EXPECT_TRUE(t.backend().captureFrame(std::string(dir) + "/cast-" +
                                                         std::to_string(e->TheCard.Number) + ".png"));
                    t.backend().setDrawing(false);
                }
            }
        }
    };
    for (int action = 0; cast.size() < 3 && !Fight().IsFightOver; ++action) {
        ASSERT_LT(action, 200) << cast.size() << " casters were seen casting";
        const auto swaps = MatchingSwaps(Board());
        if (!swaps.empty()) {
            DragPiece(t, swaps.front().first, swaps.front().second);
        } else {
            auto* button = t.findComponent<RefreshButtonC>();
            ASSERT_NE(button, nullptr);
            Click(button->transform().position());
        }
        ASSERT_TRUE(t.runUntil(
            [&] {
                watchCasters();
                return Settled();
            },
            900, kStep))
            << "the enemy turn never handed the board back";
    }
    EXPECT_GE(cast.size(), 3u);
    for (int card : cast) {
        EXPECT_TRUE(EnemySpells::Find(card) && EnemySpells::Find(card)->body) << "enemy " << card;
    }
}

} // namespace
} // namespace battletest
