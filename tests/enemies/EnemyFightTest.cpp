// A headless fight of several enemy turns through the battle's own turn flow, with a fixed seed and the
// player passing every turn: the whole log of what the enemies did to our side and to their own shields
// is compared with what their rows give.

#include "EnemyFixture.h"

#include <sstream>

namespace enemytest {
namespace {

class EnemyFight : public EnemyFixture {
protected:
    struct Snapshot {
        std::array<int, 4> minionHealth{};
        std::array<int, 4> minionShield{};
        std::array<int, 4> enemyShield{};
        int heroHealth = 0;
    };

    Snapshot Take() {
        Snapshot s;
        for (std::size_t i = 0; i < 4; ++i) {
            s.minionHealth[i] = minion(static_cast<int>(i)).NowHealth;
            s.minionShield[i] = minion(static_cast<int>(i)).NowShield;
            s.enemyShield[i] = enemy(static_cast<int>(i)).NowShield;
        }
        s.heroHealth = fight->HeroC ? fight->HeroC->NowHealth : 0;
        return s;
    }

    // One line per change between two frames: our units' losses and the enemies' shield gains.
    void Diff(int turn, const Snapshot& a, const Snapshot& b) {
        auto line = [&](const std::string& who, int delta) {
            std::ostringstream o;
            o << "turn " << turn << ": " << who << (delta > 0 ? " +" : " ") << delta;
            log.push_back(o.str());
        };
        for (std::size_t i = 0; i < 4; ++i) {
            const int loss =
                (b.minionHealth[i] + b.minionShield[i]) - (a.minionHealth[i] + a.minionShield[i]);
            if (loss != 0) {
                line("minion " + std::to_string(i), loss);
            }
            if (b.enemyShield[i] > a.enemyShield[i]) {
                line("enemy " + std::to_string(i) + " shield", b.enemyShield[i] - a.enemyShield[i]);
            }
        }
        if (b.heroHealth != a.heroHealth) {
            line("hero", b.heroHealth - a.heroHealth);
        }
    }

    // The player passes: the board ends the move, the enemies take their turn, the turn comes back.
    void EnemyTurn(int turn) {
        Snapshot before = Take();
        board->startTask(board->IsEndTurnWithChess(true));
        ASSERT_TRUE(t.runUntil(
            [&] {
                const Snapshot now = Take();
                Diff(turn, before, now);
                before = now;
                return fight->FSM->CurrentType() == StateType::EnemyTurn;
            },
            900));
        ASSERT_TRUE(t.runUntil(
            [&] {
                const Snapshot now = Take();
                Diff(turn, before, now);
                before = now;
                return fight->FSM->CurrentType() == StateType::OurTurn && board->AllfillRefreshSwich;
            },
            3000));
        t.stepSeconds(0.5);
        Diff(turn, before, Take());
    }

    std::vector<std::string> log;
};

TEST_F(EnemyFight, SixEnemyTurnsLandWhatTheEnemyRowsSay) {
    hx::Random::initState(4242);
    g->NowDifficulty = 3;
    // Long-lived enemies, so the hero's sword matches during the refills never change the line-up.
    for (int n : {6, 10, 186}) {
        row(n).LowHealth = 200;
    }
    g->EnemyNumbersList = {6, 10, 186, 0};
    fight->InsEnemy();
    for (int slot : {0, 1}) {
        MinionC& m = Seat(slot, slot == 0 ? 336 : 16, 60);
        m.NowShield = 0;
    }
    ASSERT_EQ(enemy(0).NowAttack, 3); // 2 and the drummer's +1
    ASSERT_EQ(enemy(1).NowAttack, 3);
    ASSERT_EQ(enemy(2).NowAttack, 4);
    fight->FSM->TransitionState(StateType::OurTurn);
    ASSERT_TRUE(t.runUntil([&] { return board->AllfillRefreshSwich; }, 600));
    t.stepSeconds(0.5);

    for (int turn = 1; turn <= 6; ++turn) {
        EnemyTurn(turn);
    }
    // Difficulty 3 plays the low loops: 6 {Attack, Defence}, 10 {Defence, Attack}, 186 {Attack, Defence},
    // every count-down 2, the first prepared at the first turn and run when it reaches 0 two turns later.
    // Lane 0 (enemies 0 and 2) hits minion 0, lane 1 (enemy 1) minion 1; defence gives the band's value.
    // The defences give the rows' values (the rare 10 and 186 read their Low band).
    const std::string guard = "turn 3: enemy 1 shield +" + std::to_string(row(10).LowDefenceNumber);
    const std::string reaper = "turn 5: enemy 2 shield +" + std::to_string(row(186).LowDefenceNumber);
    const std::vector<std::string> expected = {
        "turn 3: minion 0 -3", guard,  "turn 3: minion 0 -4", "turn 5: enemy 0 shield +1",
        "turn 5: minion 1 -3", reaper,
    };
    EXPECT_EQ(log, expected);
    EXPECT_EQ(enemy(0).NowAction, A::Attack);
    EXPECT_EQ(enemy(1).NowAction, A::Defence);
    EXPECT_EQ(enemy(2).NowAction, A::Attack);
    EXPECT_EQ(enemy(0).TurnNumber, 6);
}

} // namespace
} // namespace enemytest
