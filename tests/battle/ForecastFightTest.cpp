// The forecast in a real fight: what it announces for a minion slot during the player's turn is what the
// enemy turn and the next turn start then deal, and asking for it changes nothing and draws nothing.

#include "CaseName.h"
#include "FightFixture.h"
#include "engine/platform/Random.h"
#include "game/battle/ChessC.h"
#include "game/battle/ChessColour.h"
#include "game/minions/MinionSkill.h"

#include <functional>

namespace battletest {
namespace {

using Action = TableEnums::AtionType;
using Chess = TableEnums::ChessColourType;
using L = std::vector<int>;

struct Case {
    const char* name;
    int slot;                // the minion slot holding the card (the others stay empty)
    int health, shield;      // its health and shield when the forecast is asked
    int cold;                // the enemy's count-down before its turn
    Action action;           // its prepared action
    int attack;              // its attack
    std::vector<int> states; // states on the minion (rank 1)
    int black;               // Normal black pieces put on the board
    L sureAttack;            // the forecast's sure attack list of the slot
    int verdict;
    int afterHealth, afterShield; // after the enemy turn and the next turn start (health 0: dead)
};

const Case kCases[] = {
    {"AttackTakesTheShieldFirst", 0, 20, 3, 1, Action::Attack, 7, {}, 0, {7}, 0, 16, 0},
    {"HeavyIsHalfAgainAndKills", 0, 12, 0, 1, Action::Heavy, 10, {}, 0, {15}, 2, 0, 0},
    {"NotActingSparesIt", 0, 12, 0, 3, Action::Heavy, 10, {}, 0, {}, 0, 12, 0},
    {"DefenceSparesIt", 0, 12, 2, 0, Action::Defence, 10, {}, 0, {}, 0, 12, 2},
    {"StateSixTakesTheBlow", 0, 12, 0, 1, Action::Attack, 30, {6}, 0, {30}, 0, 12, 0},
    {"TheBackOfTheLaneWhenTheFrontIsEmpty", 2, 9, 1, 1, Action::Attack, 5, {}, 0, {5}, 0, 5, 0},
    {"ShieldHoldsTheWholeBlow", 0, 9, 8, 1, Action::Attack, 5, {}, 0, {5}, 0, 9, 3},
    {"BlackPiecesAtTheTurnStart", 0, 10, 0, 3, Action::Attack, 5, {}, 4, {}, 0, 6, 0},
    {"BlackPiecesFinishTheBlow", 0, 10, 0, 1, Action::Attack, 7, {}, 3, {7}, 2, 0, 0},
};

class ForecastInFight : public FightFixture, public ::testing::WithParamInterface<Case> {
protected:
    // One enemy (6, no turn-start hooks) in slot 0; the first enemy turn prepares its action, so the
    // forecast is asked from the second player turn on, as in a fight.
    void SetUpFight(const Case& c) {
        SampleScene::TestRun run;
        run.enemies = {6};
        Open(run);
        MinionC& m = *Fight().Minions[static_cast<std::size_t>(c.slot)];
        CardDateBase::Card card = Run().AllDeck[1]; // card 16: an active card, no damage rows
        ASSERT_EQ(card.Number, 16);
        card.Health = card.NowHealth = 40; // room for the health each case sets
        m.InsMinion(card);
        EndMove();
        ASSERT_EQ(State(), StateType::OurTurn);
        EnemyC& e = *Fight().Enemys[0];
        // Its card's attack such that its live attack (auras included) is the case's.
        e.RefreshStats();
        e.TheCard.Attack += c.attack - e.NowAttack;
        e.RefreshStats();
        ASSERT_EQ(e.NowAttack, c.attack);
        e.ColdNumber = c.cold;
        e.NowAction = c.action;
        m.NowHealth = c.health;
        m.NowShield = c.shield;
        for (int s : c.states) {
            m.AddStates(s, 1, true, {});
        }
        PutBlack(c.black);
    }

    void EndMove() {
        const int round = Fight().RoundNumber;
        Fight().OurTurnEnd();
        ASSERT_TRUE(t.runUntil(
            [&] {
                return Fight().RoundNumber > round && State() == StateType::OurTurn &&
                       Board().AllfillRefreshSwich;
            },
            900));
        t.stepSeconds(0.5); // the turn start's blows and the refill settle
    }

    // Black pieces in the bottom row (no run of three, so nothing clears them).
    void PutBlack(int n) {
        for (int x = 0; x < n; ++x) {
            ChessC* p = Board().At(x * 2, Board().yRow - 1);
            ASSERT_NE(p, nullptr);
            p->colourC->SetColour(Chess::Hurt_Black);
        }
        ASSERT_EQ(Board().GetChessNumber(GameManager::ChessType::Normal, Chess::Hurt_Black), n);
    }
};

TEST_P(ForecastInFight, AnnouncesWhatTheEnemyTurnThenDeals) {
    const Case& c = GetParam();
    SetUpFight(c);
    MinionC& m = *Fight().Minions[static_cast<std::size_t>(c.slot)];
    const int occupant = m.TheCard.OnlyNumber;
    EXPECT_EQ(Fight().IsWillDie(c.slot), c.verdict);
    EXPECT_EQ(Fight().SureAttackHurtNumber[static_cast<std::size_t>(c.slot)], c.sureAttack);
    EndMove();
    if (c.afterHealth <= 0) {
        EXPECT_TRUE(m.TheCard.OnlyNumber != occupant || m.TheCard.Number == 0) << "the minion should be dead";
        return;
    }
    ASSERT_EQ(m.TheCard.OnlyNumber, occupant) << "the minion should have lived";
    EXPECT_EQ(m.NowHealth, c.afterHealth);
    EXPECT_EQ(m.NowShield, c.afterShield);
}

INSTANTIATE_TEST_SUITE_P(Forecast, ForecastInFight, ::testing::ValuesIn(kCases), hxtest::CaseName{});

class ForecastFight : public FightFixture {};

// What a forecast could touch: the slots' stats and states, the enemy, the board, the counters, the hand.
std::string Picture(GameFightC& f) {
    std::string s;
    for (const auto& slot : f.Minions) {
        const MinionC& m = *slot;
        s += std::to_string(m.NowHealth) + "/" + std::to_string(m.NowShield) + "/" +
             std::to_string(m.NowPower) + "/" + std::to_string(m.states.size()) + " ";
    }
    for (const auto& slot : f.Enemys) {
        const EnemyC& e = *slot;
        s += std::to_string(e.NowHealth) + "/" + std::to_string(e.NowShield) + "/" +
             std::to_string(e.ColdNumber) + " ";
    }
    const GameManager& b = *f.GameManager;
    for (int x = 0; x < b.xCol; ++x) {
        for (int y = 0; y < b.yRow; ++y) {
            const ChessC* p = b.At(x, y);
            s += p && p->colourC ? std::to_string(static_cast<int>(p->colourC->ThisColour())) : "-";
        }
    }
    for (const auto& counter : f.ActionScrollList) {
        s += "," + std::to_string(counter[0]);
    }
    s += " hand " + std::to_string(f.DeckC->HandDeck.size());
    return s;
}

TEST_F(ForecastFight, ChangesNothingAndDrawsNothingWithoutEnemy174) {
    SampleScene::TestRun run;
    run.enemies = {6, 1};
    Open(run);
    for (int slot = 0; slot < 2; ++slot) {
        Fight().Minions[static_cast<std::size_t>(slot)]->InsMinion(Run().AllDeck[1]);
    }
    Fight().Minions[0]->AddStates(6, 1, true, {}); // a block a real hit would spend
    const std::string before = Picture(Fight());
    hx::Random::initState(77);
    for (int slot = 0; slot < 4; ++slot) {
        Fight().IsWillDie(slot);
    }
    const uint32_t next = hx::Random::nextRaw();
    hx::Random::initState(77);
    EXPECT_EQ(next, hx::Random::nextRaw()) << "the forecast drew from the generator";
    EXPECT_EQ(Picture(Fight()), before);
}

TEST_F(ForecastFight, DrawsOneNumberPerForecastWhileEnemy174HasItsSpellDue) {
    SampleScene::TestRun run;
    run.enemies = {6};
    Open(run);
    Fight().Minions[0]->InsMinion(Run().AllDeck[1]);
    EnemyC& e = *Fight().Enemys[0];
    e.TheCard.Number = 174;
    e.ColdNumber = 1;
    e.NowAction = Action::Spell;
    hx::Random::initState(77);
    Fight().IsWillDie(0);
    const uint32_t next = hx::Random::nextRaw();
    hx::Random::initState(77);
    hx::Random::nextRaw();
    EXPECT_EQ(next, hx::Random::nextRaw()) << "one draw, no more";
    e.ColdNumber = 2; // not due: nothing drawn
    hx::Random::initState(77);
    Fight().IsWillDie(0);
    const uint32_t quiet = hx::Random::nextRaw();
    hx::Random::initState(77);
    EXPECT_EQ(quiet, hx::Random::nextRaw());
}

} // namespace
} // namespace battletest
