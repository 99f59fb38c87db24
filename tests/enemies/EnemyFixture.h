#pragma once

// A headless battle for the enemy rules: the battle scene with its real board and the content pack,
// four enemy slots built by EnemySlotView and four minion slots, the fight held in its set-up state so
// nothing acts unless a test says so. Slots are filled straight from the tables.

#include "TestEngine.h"
#include "engine/core/Lifecycle.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/TextRenderer.h"
#include "game/battle/ChessC.h"
#include "game/battle/ChessColour.h"
#include "game/battle/FSM.h"
#include "game/battle/GameFightC.h"
#include "game/battle/GameManager.h"
#include "game/battle/SampleScene.h"
#include "game/data/Globle.h"
#include "game/enemies/EnemyC.h"
#include "game/enemies/EnemySlotView.h"
#include "game/hero/HeroC.h"
#include "game/minions/MinionC.h"
#include "game/minions/MinionSkill.h"
#include "game/minions/MinionSlotView.h"
#include "game/views/CardC.h"
#include "game/views/StateShowC.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace enemytest {

using Colour = TableEnums::ChessColourType;
using Kind = GameManager::ChessType;
using A = TableEnums::AtionType;

class EnemyFixture : public ::testing::Test {
protected:
    explicit EnemyFixture(int width = 1280, int height = 720)
        : t(hxtest::TestEngine::Options{.systems = true, .width = width, .height = height}) {}

    hxtest::TestEngine t;
    Globle* g = nullptr;
    GameFightC* fight = nullptr;
    GameManager* board = nullptr;

    void SetUp() override {
        SampleScene::TestRun run;
        run.enemies.clear(); // no enemy seated at the set-up: the tests fill the slots themselves
        run.deck.clear();
        run.xCol = 6;
        run.yRow = 6;
        t.registerScene(SampleScene::kName, SampleScene::kBuildIndex,
                        [run](hx::Scene&) { SampleScene::Build(run); });
        t.openScene(SampleScene::kName);
        g = Globle::Ins();
        fight = GameFightC::Ins();
        board = GameManager::Instance();
        ASSERT_TRUE(g && fight && board);
        ASSERT_TRUE(t.runUntil([&] { return board->AllfillRefreshSwich && board->started(); }));
        g->EnemyNumbersList.clear();
        g->ActNumber = 1;
        g->NowDifficulty = 3;
        g->UnBlockTeach = {1, 0, 0, 0};
        for (int i = 0; i < 4; ++i) {
            const auto s = static_cast<std::size_t>(i);
            if (!fight->Enemys[s]) {
                hx::Entity* e = hx::Entity::create("Enemy" + std::to_string(i));
                // Where the battle screen stands them: enemies left of the board, minions left of them.
                e->transform().setPosition(
                    {-1.0f + 2.05f * static_cast<float>(i / 2), 2.55f - 3.0f * (i % 2), 0});
                fight->Enemys[s] = EnemySlotView::Build(*e, i);
            }
            if (!fight->Minions[s]) {
                hx::Entity* e = hx::Entity::create("Minion" + std::to_string(i));
                e->transform().setPosition(
                    {-3.25f - 2.05f * static_cast<float>(i / 2), 2.55f - 3.0f * (i % 2), 0});
                fight->Minions[s] = MinionSlotView::Build(*e, i);
            }
        }
        if (!fight->MoreEnemy) {
            hx::Entity* more = hx::Entity::create("MoreEnemy");
            more->transform().setPosition({8.6f, 3.9f, 0});
            more->createChild("Text")->addComponent<hx::TextRenderer>();
            more->setActive(false);
            fight->MoreEnemy = more;
        }
        t.step();
        for (auto& counter : fight->ActionScrollList) {
            counter.assign(1, 0);
        }
    }

    EnemyC& enemy(int slot) { return *fight->Enemys[static_cast<std::size_t>(slot)]; }
    MinionC& minion(int slot) { return *fight->Minions[static_cast<std::size_t>(slot)]; }
    CardDateBase::Card& card(int n) { return g->CardDateBase->CardDate[static_cast<std::size_t>(n)]; }
    EnemyDateBase::Enemy& row(int n) { return g->EnemyDateBase->EnemyDate[static_cast<std::size_t>(n)]; }

    // A test enemy written into the tables: no passive of its own, fixed stats, a plain attack loop.
    int Plain(int n, int health = 20, int attack = 3, int magic = 0, int shield = 0) {
        CardDateBase::Card& c = card(n);
        c.Number = n;
        c.Name = "测试敌人" + std::to_string(n);
        c.Attack = attack;
        c.Magic = magic;
        c.Rare = 0;
        c.Level = 0;
        c.nationType = TableEnums::NationType::Human;
        c.countryType = TableEnums::CountryType::Empty;
        EnemyDateBase::Enemy& e = row(n);
        e = EnemyDateBase::Enemy{};
        e.Health = e.MidHealth = e.LowHealth = health;
        e.Sheild = e.MidShield = e.LowShield = shield;
        e.AttackCold = 2;
        e.HeavyCold = 3;
        e.DefenceCold = 2;
        e.SpellCold = 3;
        e.DefenceNumber = e.MidDefenceNumber = e.LowDefenceNumber = 4;
        e.LoopAtion = e.LowLoopAtion = {A::Attack};
        return n;
    }

    // Puts card n into minion slot `slot` with the given live stats.
    MinionC& Seat(int slot, int n, int health = 10, int attack = 2) {
        CardDateBase::Card c = card(n);
        c.Number = n;
        c.Health = c.NowHealth = health;
        c.Attack = attack;
        MinionC& m = minion(slot);
        m.InsMinion(c);
        m.NowHealth = health;
        m.MaxHealth = std::max(m.MaxHealth, health);
        return m;
    }

    void Fill(int slot, int n) { enemy(slot).IntoDate(n); }

    // Runs a task to its end on the slot (false if it never ends).
    bool Run(EnemyC& e, hx::Task task, int maxFrames = 600) {
        hx::TaskHandle h = e.startTask(std::move(task));
        return t.runUntil([&] { return h.done(); }, maxFrames);
    }

    // Normal pieces of a colour on the board.
    int Pieces(Colour c) const { return board->GetChessNumber(Kind::Normal, c); }

    // Repaints the board: water and earth in a checker (no runs), then `extra` pieces of other colours on
    // cells spread over the board.
    void Paint(const std::vector<std::pair<Colour, int>>& extra = {}) {
        for (int y = 0; y < board->yRow; ++y) {
            for (int x = 0; x < board->xCol; ++x) {
                ChessC* p = board->At(x, y);
                if (!p || p->Type == Kind::Empty) {
                    p = board->CreateChess(x, y, Kind::Normal);
                }
                p->colourC->SetColour((x + y) % 2 ? Colour::Water_Blue : Colour::Earth_Brown);
            }
        }
        int cell = 0;
        for (const auto& [colour, count] : extra) {
            for (int i = 0; i < count; ++i, cell += 5) {
                const int c = cell % (board->xCol * board->yRow);
                board->At(c % board->xCol, c / board->xCol)->colourC->SetColour(colour);
            }
        }
    }
};

} // namespace enemytest
