#pragma once

// A headless battle scene with the real board, pieces and content pack, on a small grid. Layouts are
// written row by row from the top, one letter a cell: l w a f e d s p b for the colours light, wind,
// water, fire, earth, dark, sword, poison and black; an upper-case letter is a frozen piece of that
// colour; '.' is a hole (placeholder).

#include "TestEngine.h"
#include "engine/core/Lifecycle.h"
#include "engine/platform/Random.h"
#include "game/battle/ChessC.h"
#include "game/battle/ChessClear.h"
#include "game/battle/ChessColour.h"
#include "game/battle/DeckC.h"
#include "game/battle/EnvironmentStates.h"
#include "game/battle/FSM.h"
#include "game/battle/GameFightC.h"
#include "game/battle/GameManager.h"
#include "game/battle/SampleScene.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace battletest {

using Colour = TableEnums::ChessColourType;
using Kind = GameManager::ChessType;

inline constexpr const char* kLetters = "lwafedspb";

inline char letterOf(const ChessC* p) {
    if (!p || p->Type == Kind::Empty) {
        return '.';
    }
    if (!p->colourC) {
        return '?';
    }
    char c = kLetters[static_cast<int>(p->colourC->thisColour)];
    return p->Type == Kind::NoMove ? static_cast<char>(c - 'a' + 'A') : c;
}

class BoardFixture : public ::testing::Test {
protected:
    hxtest::TestEngine t{hxtest::TestEngine::Options{.systems = true}};
    GameManager* gm = nullptr;

    void Open(int cols, int rows, bool tutorialDone = true) {
        SampleScene::TestRun run;
        run.xCol = cols;
        run.yRow = rows;
        run.tutorialDone = tutorialDone;
        run.enemies.clear(); // the board's tests seat no enemy and deal no hand
        run.deck.clear();
        t.registerScene(SampleScene::kName, SampleScene::kBuildIndex,
                        [run](hx::Scene&) { SampleScene::Build(run); });
        t.openScene(SampleScene::kName);
        gm = GameManager::Instance();
        ASSERT_NE(gm, nullptr);
        ASSERT_TRUE(t.runUntil([&] { return gm->AllfillRefreshSwich && gm->started(); }));
        t.stepSeconds(0.3);
        // The first fill's own clears count too; each test starts from zero.
        for (auto& counter : GameFightC::Ins()->ActionScrollList) {
            counter.assign(1, 0);
        }
    }

    void SetUp() override { Open(5, 5); }

    // Replaces every piece by the layout (rows from the top).
    void Layout(const std::vector<std::string>& rows) {
        for (int y = 0; y < gm->yRow; ++y) {
            for (int x = 0; x < gm->xCol; ++x) {
                if (ChessC* old = gm->At(x, y)) {
                    hx::destroyImmediate(old->entity());
                }
                const char ch = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
                if (ch == '.') {
                    gm->CreateChess(x, y, Kind::Empty);
                    continue;
                }
                const bool frozen = ch >= 'A' && ch <= 'Z';
                const char lower = frozen ? static_cast<char>(ch - 'A' + 'a') : ch;
                const auto colour = static_cast<Colour>(std::string(kLetters).find(lower));
                ChessC* p = gm->CreateChess(x, y, frozen ? Kind::NoMove : Kind::Normal);
                p->colourC->SetColour(colour);
                if (colour == Colour::Hurt_Black && p->clearC) {
                    p->clearC->CanClear = false;
                }
            }
        }
    }

    std::vector<std::string> Rows() const {
        std::vector<std::string> out;
        for (int y = 0; y < gm->yRow; ++y) {
            std::string row;
            for (int x = 0; x < gm->xCol; ++x) {
                row += letterOf(gm->At(x, y));
            }
            out.push_back(row);
        }
        return out;
    }

    // Enters the player's turn and lets its own clear and refill settle.
    void EnterOurTurn() {
        Fight().FSM->TransitionState(StateType::OurTurn);
        ASSERT_TRUE(t.runUntil([&] { return gm->AllfillRefreshSwich; }, 300));
    }

    GameFightC& Fight() { return *GameFightC::Ins(); }
    int Counter(int index) { return Fight().ActionScrollList[static_cast<std::size_t>(index)][0]; }
    StateType State() { return Fight().FSM->CurrentType(); }
};

} // namespace battletest
