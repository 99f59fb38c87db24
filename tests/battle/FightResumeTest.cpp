// A fight resumed from its save (继续征途 into a saved fight) starts as that fight started: the save is
// written at the fight's start, so the resumed fight deals the same opening hand from the same piles,
// fills the same board and fields the same enemies, whatever the frame rate of either run.

#include "FightFixture.h"
#include "engine/platform/Random.h"
#include "game/battle/ChessC.h"
#include "game/battle/ChessColour.h"
#include "game/data/SaveNew.h"
#include "game/hero/HeroC.h"

#include <sstream>
#include <string>

namespace battletest {
namespace {

class FightResume : public FightFixture {
protected:
    // Everything of the fight's start a player can see, one line per thing, so a mismatch reads plainly.
    std::vector<std::string> Snapshot() {
        std::vector<std::string> out;
        const auto cards = [](const char* pile, const std::vector<CardDateBase::Card>& cs) {
            std::ostringstream s;
            s << pile << ":";
            for (const auto& c : cs) {
                s << " " << c.Number << "#" << c.OnlyNumber << "/" << c.NowHealth;
            }
            return s.str();
        };
        out.push_back(cards("hand", Piles().HandDeck));
        out.push_back(cards("draw", Piles().DrawDeck));
        out.push_back(cards("fold", Piles().FoldDeck));
        out.push_back(cards("dead", Piles().DeathDeck));
        std::ostringstream board;
        board << "board:";
        for (const auto& column : Board().ChessDates) {
            board << " ";
            for (const auto& piece : column) {
                board << (piece && piece->colourC ? static_cast<int>(piece->colourC->thisColour) : -1);
            }
        }
        out.push_back(board.str());
        for (const auto& e : Fight().Enemys) {
            std::ostringstream s;
            s << "enemy " << e->PosNumber << ": " << e->TheCard.Number << " hp " << e->NowHealth << " sh "
              << e->NowShield << " atk " << e->NowAttack << " action " << static_cast<int>(e->NowAction)
              << " in " << e->ColdNumber;
            out.push_back(s.str());
        }
        for (const auto& m : Fight().Minions) {
            out.push_back("minion " + std::to_string(m->PosNumber) + ": " +
                          std::to_string(m->TheCard.Number));
        }
        out.push_back("hero hp " + std::to_string(Fight().HeroC->NowHealth));
        std::ostringstream queue;
        queue << "waiting:";
        for (int n : Run().EnemyNumbersList) {
            queue << " " << n;
        }
        out.push_back(queue.str());
        return out;
    }

    // Opens the fight and runs its opening (board, piles, hand) at frames of `delta` seconds.
    void OpenAt(double delta) {
        ASSERT_TRUE(
            t.runUntil([&] { return GameFightC::Ins() && Board().started() && Board().AllfillRefreshSwich; },
                       600, delta));
        t.stepSeconds(1.0, delta);
    }
};

TEST_F(FightResume, AResumedFightStartsAsTheSavedFightStarted) {
    SampleScene::TestRun run;
    run.enemies = {5, 1, 2, 192, 9, 6};
    SaveNew save;
    // The first start: the save is taken where the fight writes it, before anything of the fight is done.
    t.registerScene(SampleScene::kName, SampleScene::kBuildIndex, [run, &save](hx::Scene&) {
        SampleScene::Build(run);
        save = Globle::Ins()->CreatSaveDate();
    });
    t.openScene(SampleScene::kName);
    OpenAt(hxtest::TestEngine::kFrame);
    const std::vector<std::string> first = Snapshot();
    ASSERT_EQ(Piles().HandDeck.size(), 6u);
    // Played on a little: a card on the field and a move, as a player who then quits.
    ASSERT_TRUE(PlaceFromHand());
    t.stepSeconds(0.5);

    // 继续征途: the loader puts the save back, seeds the generator with its seed and opens the fight; this
    // machine draws fewer frames a second.
    t.registerScene(SampleScene::kName, SampleScene::kBuildIndex, [run, &save](hx::Scene&) {
        Globle::Ins()->BeLoadGame(save);
        hx::Random::initState(Globle::Ins()->RandomSeed);
        SampleScene::Build(run);
    });
    t.openScene(SampleScene::kName);
    OpenAt(1.0 / 23.0);
    const std::vector<std::string> resumed = Snapshot();
    ASSERT_EQ(first.size(), resumed.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i], resumed[i]);
    }
}

} // namespace
} // namespace battletest
