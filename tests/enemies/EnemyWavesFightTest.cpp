// The test fight of "SampleScene" as it opens: its fixed queue of act-one enemies acts turn after turn
// and refills its slots until the queue is empty and the last enemy falls.

#include "TestEngine.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "game/battle/FSM.h"
#include "game/battle/GameFightC.h"
#include "game/battle/GameManager.h"
#include "game/battle/SampleScene.h"
#include "game/data/Globle.h"
#include "game/enemies/EnemyC.h"
#include "game/views/CardC.h"
#include "game/views/StateShowC.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <set>

namespace {

// Runs the whole fight without input: each round passes the player's move, waits for the enemies,
// then deals fixed damage so that slots fall empty and are filled from the queue. The limit of 40
// turns ends a fight that never finishes, and the checks after the loop then fail.
TEST(EnemyWaves, TheTestFightsQueueActsTurnAfterTurnUntilItIsEmpty) {
    hxtest::TestEngine t{hxtest::TestEngine::Options{.systems = true}};
    const SampleScene::TestRun run;
    t.registerScene(SampleScene::kName, SampleScene::kBuildIndex,
                    [run](hx::Scene&) { SampleScene::Build(run); });
    t.openScene(SampleScene::kName);
    GameFightC* fight = GameFightC::Ins();
    GameManager* board = GameManager::Instance();
    Globle* g = Globle::Ins();
    ASSERT_TRUE(fight && board && g);
    ASSERT_TRUE(t.runUntil([&] { return board->AllfillRefreshSwich && board->started(); }, 600));
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(fight->Enemys[static_cast<std::size_t>(i)]);
        EXPECT_EQ(fight->Enemys[static_cast<std::size_t>(i)]->TheCard.Number,
                  run.enemies[static_cast<std::size_t>(i)]);
    }

    std::set<int> seen;
    int turns = 0;
    while (!fight->IsFightOver && turns < 40) {
        ++turns;
        // The player's move: it passes, and the enemies take their turn.
        std::array<int, 4> before{};
        for (std::size_t i = 0; i < 4; ++i) {
            // TurnNumber is noted before the enemies act and has to be higher afterwards in all
            // four slots, occupied or not.
            before[i] = fight->Enemys[i]->TurnNumber;
        }
        board->startTask(board->IsEndTurnWithChess(true));
        // Waiting for the enemy turn first matters: the state may still be OurTurn just after the
        // move is passed, and the next wait would then succeed before an enemy had acted.
        ASSERT_TRUE(t.runUntil([&] { return fight->FSM->CurrentType() == StateType::EnemyTurn; }, 900));
        ASSERT_TRUE(t.runUntil(
            [&] { return fight->FSM->CurrentType() == StateType::OurTurn && board->AllfillRefreshSwich; },
            3000));
        for (std::size_t i = 0; i < 4; ++i) {
            const EnemyC& e = *fight->Enemys[i];
            EXPECT_GT(e.TurnNumber, before[i]) << "slot " << i << " took no turn in turn " << turns;
            if (e.Occupied()) {
                seen.insert(e.TheCard.Number);
                EXPECT_TRUE(e.IsStart);
            }
        }
        if (turns == 3) {
            if (const char* dir = std::getenv("HEXMARCH_SCREENSHOT_DIR")) {
                EXPECT_TRUE(t.backend().captureFrame(std::string(dir) + "/enemy-waves-turn3.png"));
            }
        }
        // Between the enemy turns our side wins ground: the front enemies take a heavy blow.
        for (int slot : {0, 1}) {
            fight->DamageEffects(slot, 20, false, false);
        }
        for (int slot : {2, 3}) {
            if (turns % 2 == 0) {
                fight->DamageEffects(slot, 20, false, false);
            }
        }
        t.stepSeconds(0.5);
    }
    EXPECT_TRUE(g->EnemyNumbersList.empty());
    EXPECT_TRUE(fight->IsFightOver);
    // Numbers are noted after an enemy turn, so each queued enemy must have stood through at least
    // one. Both sides are sets, so a number queued twice counts once.
    EXPECT_EQ(seen, (std::set<int>(run.enemies.begin(), run.enemies.end())));
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_FALSE(fight->Enemys[i]->Occupied());
    }
}

// Hovering works in two stages: the name and the state panel open within 5 frames, and the card
// follows after a longer stay, here within 90 more. Leaving closes both.
TEST(EnemyWaves, HoveringAnEnemyWithTheMouseOpensItsPanelAndThenItsCard) {
    hxtest::TestEngine t{hxtest::TestEngine::Options{.systems = true}};
    const SampleScene::TestRun run;
    t.registerScene(SampleScene::kName, SampleScene::kBuildIndex,
                    [run](hx::Scene&) { SampleScene::Build(run); });
    t.openScene(SampleScene::kName);
    GameFightC* fight = GameFightC::Ins();
    ASSERT_TRUE(t.runUntil([&] { return GameManager::Instance()->AllfillRefreshSwich; }, 600));
    EnemyC& e = *fight->Enemys[2];
    // The mouse works in screen coordinates, so the enemy's world position is projected through
    // the main camera first.
    const hx::Vec3 at = hx::Camera::main()->worldToScreenPoint(e.transform().position());
    t.moveMouse(at.x, at.y);
    t.step(5);
    EXPECT_TRUE(e.Name->entity()->activeSelf());
    EXPECT_TRUE(e.StateShowC->entity()->activeInHierarchy());
    EXPECT_FALSE(e.ShowSwich);
    t.step(90);
    EXPECT_TRUE(e.ShowSwich);
    EXPECT_TRUE(e.CardC->entity()->activeInHierarchy());
    if (const char* dir = std::getenv("HEXMARCH_SCREENSHOT_DIR")) {
        EXPECT_TRUE(t.backend().captureFrame(std::string(dir) + "/enemy-hover-battle.png"));
    }
    // A point near the screen's corner, away from the enemy, ends the hover.
    t.moveMouse(5, 5);
    t.step(3);
    EXPECT_FALSE(e.ShowSwich);
    EXPECT_FALSE(e.StateShowC->entity()->activeInHierarchy());
    EXPECT_FALSE(e.CardC->entity()->activeInHierarchy());
}

} // namespace
