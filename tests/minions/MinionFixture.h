#pragma once

// The battle scene headless with the real content, the board on a small grid and four minion slots
// built as the battle builds them, plus helpers to put cards into slots, give the run items and hero
// passives, and read the fight counters. Enemy slots are only filled as far as a test needs: their card
// number, stats and states are written directly.

#include "TestEngine.h"
#include "engine/core/Lifecycle.h"
#include "engine/platform/Random.h"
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
#include "game/minions/MinionSkill.h"
#include "game/minions/MinionSlotView.h"

#include <array>
#include <gtest/gtest.h>
#include <string>

namespace miniontest {

using Card = ::CardDateBase::Card;
using Colour = ::CardDateBase::ColourType;
using Chess = TableEnums::ChessColourType;

inline constexpr std::array<hx::Vec3, 4> kMinionAt = {
    {{-3.4f, 2.55f, 0}, {-3.4f, -0.45f, 0}, {-5.55f, 2.55f, 0}, {-5.55f, -0.45f, 0}}};
inline constexpr std::array<hx::Vec3, 4> kEnemyAt = {
    {{-1.0f, 2.55f, 0}, {-1.0f, -0.45f, 0}, {1.15f, 2.55f, 0}, {1.15f, -0.45f, 0}}};

class MinionFixture : public ::testing::Test {
public:
    hxtest::TestEngine t{hxtest::TestEngine::Options{.systems = true}};
    GameFightC* fight = nullptr;
    Globle* g = nullptr;
    std::array<MinionC*, 4> m{};
    std::array<EnemyC*, 4> e{};

    void Open(int cols = 5, int rows = 5) {
        SampleScene::TestRun run;
        run.enemies.clear(); // no enemy seated at the set-up: the tests fill the slots themselves
        run.xCol = cols;
        run.yRow = rows;
        t.registerScene(SampleScene::kName, SampleScene::kBuildIndex,
                        [run](hx::Scene&) { SampleScene::Build(run); });
        t.openScene(SampleScene::kName);
        fight = GameFightC::Ins();
        g = Globle::Ins();
        ASSERT_NE(fight, nullptr);
        ASSERT_NE(g, nullptr);
        EnsureSlots();
        ASSERT_TRUE(
            t.runUntil([&] { return GameManager::Instance() && GameManager::Instance()->started(); }));
        // The opening hand is drawn over the first second; a pile test must not meet its reshuffles.
        t.stepSeconds(1.5);
        g->EquipItems.assign(9, 0);
        g->NowHero.Passives.clear();
        g->NowHero.Level = 1;
        g->MinionEquip = {};
        g->MinionState = {};
        for (auto& counter : fight->ActionScrollList) {
            counter.assign(1, 0);
        }
        // The tests choose their enemies: the set-up's queue is taken off the field (without a death, so
        // no wave refills a slot).
        for (EnemyC* en : e) {
            en->TheCard = Card{};
            en->states.clear();
            en->MarkDates.clear();
            en->NowHealth = en->MaxHealth = en->NowShield = 0;
        }
        g->EnemyNumbersList.clear();
    }

    void SetUp() override { Open(); }

    // Slots the scene has not made yet are made here the way the battle makes them.
    void EnsureSlots() {
        hx::Entity* root = fight->entity();
        for (std::size_t i = 0; i < 4; ++i) {
            MinionC* slot = fight->Minions[i].get();
            if (!slot || !slot->entity()->findChild("Body")) {
                if (slot) {
                    hx::destroyImmediate(slot->entity());
                }
                hx::Entity* obj = root->createChild("Minion" + std::to_string(i));
                obj->transform().setPosition(kMinionAt[i]);
                slot = MinionSlotView::Build(*obj, static_cast<int>(i));
                fight->Minions[i] = slot;
            }
            m[i] = slot;
            EnemyC* enemy = fight->Enemys[i].get();
            if (!enemy) {
                hx::Entity* obj = root->createChild("Enemy" + std::to_string(i));
                obj->transform().setPosition(kEnemyAt[i]);
                enemy = obj->addComponent<EnemyC>();
                enemy->PosNumber = static_cast<int>(i);
                fight->Enemys[i] = enemy;
            }
            e[i] = enemy;
        }
    }

    Card Row(int number) const { return *g->CardRow(number); }

    // A deck copy of card `number` in slot `slot`, with the given stats (health also its NowHealth).
    MinionC* Place(int slot, int number, int health = 10, int attack = 3, int shield = 0, int magic = 0) {
        Card c = Row(number);
        c.Health = c.NowHealth = health;
        c.Attack = attack;
        c.Shield = shield;
        c.Magic = magic;
        c.OnlyNumber = 100 + slot;
        m[static_cast<std::size_t>(slot)]->InsMinion(c);
        return m[static_cast<std::size_t>(slot)];
    }

    // A card with no rules of its own (4 is a passive card whose rules key only on attack hits, so tests
    // that need a plain minion use a fresh non-passive row).
    Card Plain(int health = 10, int attack = 3) const {
        Card c;
        c.Number = 334;
        c.Name = "测试";
        c.Health = c.NowHealth = health;
        c.Attack = attack;
        c.OnlyNumber = 77;
        return c;
    }

    // An occupied enemy slot with the given health and shield.
    EnemyC* Foe(int slot, int number = 334, int health = 20, int shield = 0) {
        EnemyC* en = e[static_cast<std::size_t>(slot)];
        en->TheCard = Row(number);
        en->NowHealth = en->MaxHealth = health;
        // Its table row gives no health of its own: the fight's gain keeps the maximum where it is.
        en->tempMaxHealth = health;
        en->NowShield = shield;
        return en;
    }

    // The scene's hand, or one made for the test.
    HandDeckC* Hand() {
        if (!fight->HandDeckC) {
            auto* hand = hx::Entity::create("HandDeckC")->addComponent<HandDeckC>();
            hand->DeckC = fight->DeckC;
            fight->HandDeckC = hand;
        }
        return fight->HandDeckC.get();
    }

    // Presses over the slot and releases there with `dragged` held, as the hand leaves it while a card
    // is dragged off it: the enlarged card, frozen while the button is held.
    void DropOn(MinionC& slot, const Card& dragged) {
        HandDeckC* hand = Hand();
        const hx::Vec3 at = hx::Camera::main()->worldToScreenPoint(slot.entity()->transform().position());
        t.moveMouse(at.x, at.y);
        t.step();
        t.input().pressMouse(hx::MouseButton::Left);
        t.step();
        hand->IsShowCard = true;
        hand->IsShowChange = true;
        slot.DragCard = dragged;
        t.input().releaseMouse(hx::MouseButton::Left);
        t.step();
        hand->IsShowCard = false;
        t.moveMouse(4, 4);
        t.step();
    }

    // A ready copy of `number` in `slot` (charge full, attack 3), in the player's turn.
    MinionC* Ready(int slot, int number, int magic = 4) {
        MinionC* r = Place(slot, number, 20, 3, 0, magic);
        if (fight->FSM->CurrentType() != StateType::OurTurn) {
            State(StateType::OurTurn);
        }
        r->NowPower = 0;
        r->RefreshStats();
        t.step();
        return r;
    }

    void Item(int n) { g->EquipItems[0] = n; }
    void Passive(int n) { g->NowHero.Passives.push_back(n); }
    int Counter(int pos) const { return fight->ActionScrollList[static_cast<std::size_t>(pos)][0]; }
    void State(StateType s) { fight->FSM->TransitionState(s); }
};

} // namespace miniontest
