#pragma once

// The battle scene set up from a test run (SampleScene::TestRun): the real controller, board, piles,
// hand and slots on the headless clock, with the content pack.

#include "CardPlaces.h"
#include "TestEngine.h"
#include "engine/core/Entity.h"
#include "engine/render/Camera.h"
#include "game/battle/DeckC.h"
#include "game/battle/FSM.h"
#include "game/battle/GameFightC.h"
#include "game/battle/GameManager.h"
#include "game/battle/HandDeckC.h"
#include "game/battle/SampleScene.h"
#include "game/data/Globle.h"
#include "game/enemies/EnemyC.h"
#include "game/minions/MinionC.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace battletest {

class FightFixture : public ::testing::Test {
protected:
    hxtest::TestEngine t{hxtest::TestEngine::Options{.systems = true}};

    // Opens the scene with `run` and lets the set-up and the opening hand finish.
    void Open(const SampleScene::TestRun& run = {}) {
        t.registerScene(SampleScene::kName, SampleScene::kBuildIndex,
                        [run](hx::Scene&) { SampleScene::Build(run); });
        t.openScene(SampleScene::kName);
        ASSERT_NE(GameFightC::Ins(), nullptr);
        ASSERT_TRUE(t.runUntil([&] { return Board().started() && Board().AllfillRefreshSwich; }));
        // The opening hand: six cards 0.1 s apart from the frame after the set-up.
        t.stepSeconds(0.8);
    }

    GameFightC& Fight() { return *GameFightC::Ins(); }
    GameManager& Board() { return *GameManager::Instance(); }
    DeckC& Piles() { return *Fight().DeckC; }
    HandDeckC& Hand() { return *Fight().HandDeckC; }
    Globle& Run() { return *Globle::Ins(); }
    StateType State() { return Fight().TurnState(); }

    // Every card of the run deck is in exactly one place: a pile, the hand or a minion slot.
    ::testing::AssertionResult EveryCardOnce() { return battletest::EveryCardOnce(Fight(), Run()); }

    hx::Vec2 Pixel(hx::Vec3 world) {
        const hx::Vec3 s = hx::Camera::main()->worldToScreenPoint(world);
        return {s.x, s.y};
    }

    // The cards' numbers of the hand, in order.
    std::vector<int> HandNumbers() {
        std::vector<int> out;
        for (const auto& c : Piles().HandDeck) {
            out.push_back(c.Number);
        }
        return out;
    }
};

} // namespace battletest
