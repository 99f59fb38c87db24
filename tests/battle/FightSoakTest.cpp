// A fight played through the real input path for 20 enemy turns with a fixed seed: hand cards dragged onto
// the minion slots, swaps on the board and presses of the refresh button, as a player makes them, against
// a long queue of enemies. After every turn the piles, the hand and the minion slots hold every card of
// the run exactly once, and the hand shows one face per card.

#include "BoardPlay.h"
#include "FightFixture.h"
#include "game/battle/ChessC.h"
#include "game/battle/RefreshButtonC.h"
#include "game/views/CardC.h"

#include <utility>

namespace battletest {
namespace {

class FightSoak : public FightFixture {
protected:
    static constexpr double kStep = 0.05;
    int action = 0;

    ::testing::AssertionResult HandShown() {
        int shown = 0;
        for (std::size_t i = 0; i < Hand().Cards.size(); ++i) {
            const CardC* face = Hand().Cards[i].get();
            if (!face || !face->entity()->activeSelf()) {
                continue;
            }
            ++shown;
            if (i >= Piles().HandDeck.size() || face->TheCard.OnlyNumber != Piles().HandDeck[i].OnlyNumber) {
                return ::testing::AssertionFailure() << "face " << i << " shows a card not at its place";
            }
        }
        if (shown != static_cast<int>(Piles().HandDeck.size())) {
            return ::testing::AssertionFailure()
                   << shown << " faces for " << Piles().HandDeck.size() << " cards in the hand";
        }
        return ::testing::AssertionSuccess();
    }
};

TEST_F(FightSoak, TwentyTurnsKeepEveryCardInOnePlace) {
    SampleScene::TestRun run;
    // Enough enemies for the whole soak, and a hero who outlasts them: the fight must not end under it.
    run.enemies.clear();
    for (int wave = 0; wave < 8; ++wave) {
        run.enemies.insert(run.enemies.end(), {1, 6, 10, 13, 48, 14});
    }
    t.registerScene(SampleScene::kName, SampleScene::kBuildIndex, [run](hx::Scene&) {
        SampleScene::Build(run);
        Globle::Ins()->NowHero.MaXHealth = 5000;
    });
    t.openScene(SampleScene::kName);
    ASSERT_TRUE(t.runUntil([&] { return Board().started() && Board().AllfillRefreshSwich; }));
    t.stepSeconds(1.5);
    ASSERT_TRUE(EveryCardOnce());
    int turnsChecked = 0;
    int placed = 0;
    while (Fight().RoundNumber < 20) {
        ASSERT_LT(++action, 600) << "the fight stopped turning at round " << Fight().RoundNumber;
        // The waits for the board and the enemies run in steps of 1/20 s (the headless clock's time, not
        // the machine's), so the soak stays quick on a busy machine.
        ASSERT_TRUE(t.runUntil([&] { return Settled(); }, 300, kStep))
            << "the player never got the board back (round " << Fight().RoundNumber << ")";
        const int round = Fight().RoundNumber;
        const auto swaps = MatchingSwaps(Board());
        const std::size_t inHand = Piles().HandDeck.size();
        if (action % 4 == 1 && PlaceFromHand()) {
            t.stepSeconds(0.5, kStep);
            placed += Piles().HandDeck.size() < inHand ? 1 : 0;
            ASSERT_TRUE(EveryCardOnce()) << "after a card was placed";
            continue;
        }
        if (!swaps.empty() && action % 3 != 0) {
            const auto& [a, b] = swaps[static_cast<std::size_t>(action * 7) % swaps.size()];
            DragPiece(t, a, b);
        } else {
            auto* button = t.findComponent<RefreshButtonC>();
            ASSERT_NE(button, nullptr);
            Click(button->transform().position());
        }
        ASSERT_TRUE(t.runUntil([&] { return Settled(); }, 300, kStep))
            << "never settled after action " << action;
        if (Fight().RoundNumber == round) {
            continue;
        }
        ASSERT_EQ(Fight().RoundNumber, round + 1) << "one move, one enemy turn";
        t.stepSeconds(
            0.6, kStep); // the hand re-lays 0.3 s after a draw; a fallen card reaches its pile 0.4 s late
        SCOPED_TRACE("round " + std::to_string(Fight().RoundNumber));
        ASSERT_TRUE(EveryCardOnce());
        ASSERT_TRUE(HandShown());
        EXPECT_EQ(Piles().Draw->text, std::to_string(Piles().DrawDeck.size()));
        ++turnsChecked;
    }
    EXPECT_EQ(turnsChecked, 20);
    EXPECT_FALSE(Fight().IsFightOver);
    EXPECT_GE(placed, 4) << "the hand's drop onto the slots was never played";
}

} // namespace
} // namespace battletest
