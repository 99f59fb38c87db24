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
#include "game/views/CardC.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace battletest {

class FightFixture : public ::testing::Test {
protected:
    FightFixture() = default;
    // A frame of another size (screenshots at other resolutions).
    FightFixture(int width, int height)
        : t{hxtest::TestEngine::Options{.systems = true, .width = width, .height = height}} {}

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

    // Opens the scene with `run`, a hero of 5000 health and copies of 300 health (a long fight that the
    // board and the enemies, not the damage, decide), and lets the set-up and the opening hand finish.
    void OpenSturdy(const SampleScene::TestRun& run) {
        t.registerScene(SampleScene::kName, SampleScene::kBuildIndex, [run](hx::Scene&) {
            SampleScene::Build(run);
            Globle* g = Globle::Ins();
            g->NowHero.MaXHealth = 5000;
            for (auto& card : g->AllDeck) {
                card.Health = card.NowHealth = 300;
            }
        });
        t.openScene(SampleScene::kName);
        ASSERT_TRUE(t.runUntil([&] { return Board().started() && Board().AllfillRefreshSwich; }));
        t.stepSeconds(1.5);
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

    // The player has the board: it is filled and still, in the set-up or the player's turn.
    bool Settled() {
        return Board().AllfillRefreshSwich && Fight().ChessCanTrans &&
               (State() == StateType::FightStart || State() == StateType::OurTurn);
    }

    // A click at a world point, the pointer then moved off it.
    void Click(hx::Vec3 world) {
        const hx::Vec2 at = Pixel(world);
        t.moveMouse(at.x, at.y);
        t.step();
        t.click(at.x, at.y);
        t.step();
        t.moveMouse(4, 4);
        t.step();
    }

    // Drags the first hand card onto the first empty minion slot; false when there is none.
    bool PlaceFromHand() {
        int slot = -1;
        for (int i = 0; i < 4 && slot < 0; ++i) {
            if (Fight().Minions[static_cast<std::size_t>(i)]->TheCard.Number == 0) {
                slot = i;
            }
        }
        if (slot < 0 || Piles().HandDeck.empty() || !Hand().Cards[0]->entity()->activeSelf()) {
            return false;
        }
        const hx::Vec3 card = Hand().Cards[0]->transform().position() + hx::Vec3{0, 0.9f, 0};
        const hx::Vec2 from = Pixel(card);
        const hx::Vec2 to = Pixel(Fight().Minions[static_cast<std::size_t>(slot)]->transform().position());
        t.drag(from.x, from.y, to.x, to.y);
        return true;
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
