/*
 * Applies a minion's states each turn and carries out its delayed strikes. StatesLogic runs the
 * effects of the states held, StatesTrunAdd then ages them and closes the spent ones through
 * CloseStates, and CountDownSkill makes the strikes that fall due. MinionTurnStart calls them in
 * that order after raising TurnNumber. A hit can empty the slot halfway, so the slot's card is
 * checked again as the work goes on.
 */
#include "engine/core/Lifecycle.h"
#include "engine/platform/Random.h"
#include "game/battle/GameFightC.h"
#include "game/battle/GameManager.h"
#include "game/enemies/EnemyC.h"
#include "game/minions/FightQuery.h"
#include "game/minions/MinionC.h"
#include "game/minions/MinionSkill.h"
#include "game/minions/StateMarkers.h"

namespace {

using Chess = TableEnums::ChessColourType;

// An entry the state was not given reads as 0, so a state 33 with one value still heals by it and
// passes 0 to ChessTrans.
int At(const std::vector<int>& date, std::size_t i) {
    return i < date.size() ? date[i] : 0;
}

} // namespace

// The result is a position in states, not a count. Position 0 is a held state, so callers must
// compare with 0 rather than test for truth.
int MinionSkill::GetStatesNumber(int stateType) const {
    return MinionC ? UnitStates::Find(MinionC->states, stateType) : -1;
}

// Takes a position, not a state type, and ignores one out of range, so the negative result for an
// absent state can be passed straight in. Later states move down by one, so a position kept from
// before the call may no longer fit.
void MinionSkill::CloseStates(int statePos) {
    if (!MinionC || statePos < 0 || static_cast<std::size_t>(statePos) >= MinionC->states.size()) {
        return;
    }
    auto& m = *MinionC;
    const int type = m.states[static_cast<std::size_t>(statePos)].type;
    if (type == 15) {
        m.SetLevitating(false);
    }
    const int eff = m.GetStatesEffNumber(type);
    if (eff >= 0) {
        if (hx::Entity* marker = m.statesEff[static_cast<std::size_t>(eff)].get()) {
            hx::destroy(marker);
        }
        m.statesEff.erase(m.statesEff.begin() + eff);
    }
    m.states.erase(m.states.begin() + statePos);
}

void MinionSkill::StatesLogic() {
    if (!MinionC || MinionC->states.empty()) {
        return;
    }
    ::MinionC& m = *MinionC;
    GameFightC* fight = FightQuery::Fight();
    GameManager* board = FightQuery::Board();
    const int self = m.PosNumber;
    const int occupant = m.TheCard.OnlyNumber;
    const int card = m.TheCard.Number;
    auto hurt = [&](int slot, int amount, bool attack, bool magic) {
        if (fight) {
            fight->HurtEffects(slot, amount, attack, magic);
        }
    };
    // A hit may kill the minion: its states go with it and the pass ends.
    auto gone = [&] { return m.TheCard.Number != card || m.TheCard.OnlyNumber != occupant || card == 0; };

    // Walks by index and reads the size anew on each step, because effects can change the list: a
    // state 13 can add state 0, which this same pass then reaches if it lands at the end.
    for (std::size_t i = 0; i < m.states.size() && !gone(); ++i) {
        // A copy, as an effect may erase or move the stored state while D is still in use.
        const StatesDate::State s = m.states[i];
        const std::vector<int>& D = s.Date;
        switch (s.type) {
        case 0:
        case 1:
            hurt(self, s.Rank, false, false);
            break;
        case 8:
            ManaAdd(ColourType::All, At(D, 0));
            break;
        case 13:
            m.AddStates(0, At(D, 0), true, {});
            break;
        case 16:
        case 29:
            hurt(self, At(D, 0), false, true);
            break;
        case 24:
            if (board) {
                board->ChessAdd(At(D, 0), Chess::Poison_Green);
            }
            break;
        case 25: {
            // Confusion: a free attack on any other unit that can be hit, an ally included.
            std::vector<std::pair<bool, int>> targets;
            for (int slot : FightQuery::OccupiedMinionSlots()) {
                if (slot != self) {
                    targets.emplace_back(false, slot);
                }
            }
            for (int slot : FightQuery::OccupiedEnemySlots()) {
                const EnemyC* e = FightQuery::Enemy(slot);
                // Enemies holding state 14 or 15 are left out, while allies are not tested for
                // either.
                if (e->GetStatesNumber(14) < 0 && e->GetStatesNumber(15) < 0) {
                    targets.emplace_back(true, slot);
                }
            }
            if (!targets.empty()) {
                const auto [toEnemy, slot] =
                    targets[static_cast<std::size_t>(hx::Random::range(0, static_cast<int>(targets.size())))];
                MinionFreeAttack(toEnemy, slot, true);
            }
            break;
        }
        case 28:
            hurt(self, At(D, 0), true, false);
            // The hit comes first, and the board is touched only if the minion outlived it. A Date
            // value of 3 means 3 damage, then a count of 6.
            if (board && !gone()) {
                board->DeleUnColorChess(2 * At(D, 0), Chess::Earth_Brown);
            }
            break;
        case 31:
            hurt(self, At(D, 0), true, false);
            break;
        case 33:
            BeHealth(At(D, 0));
            if (board) {
                board->ChessTrans(At(D, 1), Chess::Attack_Sword, Chess::Earth_Brown);
            }
            break;
        case 39:
            if (board) {
                board->ClearColorChess(At(D, 0), Chess::Choose);
            }
            break;
        case 42:
            for (int slot : FightQuery::OccupiedMinionSlots()) {
                if (slot != self) {
                    hurt(slot, At(D, 0), false, true);
                }
            }
            if (!gone()) {
                // Its own share comes last and is cut to a whole number: 3 gives 4.8, so 4.
                hurt(self, static_cast<int>(1.6f * static_cast<float>(At(D, 0))), false, true);
            }
            if (board && !gone()) {
                board->DeleUnColorChess(2 * At(D, 0), Chess::Wind_Gary);
            }
            break;
        case 43:
            MinionAttack();
            break;
        case 67:
            if (board) {
                board->ChessTrans(At(D, 0), Chess::Earth_Brown, Chess::Fire_Red);
            }
            break;
        default:
            break;
        }
    }
}

void MinionSkill::StatesTrunAdd() {
    if (!MinionC) {
        return;
    }
    ::MinionC& m = *MinionC;
    // Decay hands back types rather than positions. Closing one state shifts the rest, so the
    // position is looked up anew for each type.
    const std::vector<int> spent = UnitStates::Decay(
        m.states, [&](int type) { StateMarkers::Rebind(m.statesEff, type, m.PosNumber, false); });
    for (int type : spent) {
        CloseStates(GetStatesNumber(type));
    }
    // On an empty slot the remaining states go too. CloseStates(0) removes one state per call, so
    // the loop ends, and markers and pose go with them.
    if (m.TheCard.Number == 0) {
        while (!m.states.empty()) {
            CloseStates(0);
        }
    }
    m.RefreshStats();
}

hx::Entity* MinionSkill::GetStatesEff(int statesNumber) const {
    return MinionC ? MinionC->GetStatesEff(statesNumber) : nullptr;
}

int MinionSkill::GetStatesEffNumber(int statesNumber) const {
    return MinionC ? MinionC->GetStatesEffNumber(statesNumber) : -1;
}

// Tells whether a countdown entry has lost its target: the unit must be there and still bear the
// mark this slot placed. In an entry, [0] is the mark type, [1] the turn it falls due, [2] the
// target's side and [3] its slot. A bad position or an unknown side also gives true.
bool MinionSkill::IsTargetDead(int pos) const {
    if (!MinionC || pos < 0 || static_cast<std::size_t>(pos) >= CountDownList.size()) {
        return true;
    }
    const UnitStates::CountDown& e = CountDownList[static_cast<std::size_t>(pos)];
    const int self = MinionC->PosNumber;
    if (e[2] == UnitStates::kTargetEnemy) {
        const EnemyC* enemy = FightQuery::Enemy(e[3]);
        return !enemy || !enemy->HaveMark(e[0], UnitStates::kPlacedByMinion, self);
    }
    if (e[2] == UnitStates::kTargetMinion) {
        const ::MinionC* minion = FightQuery::Minion(e[3]);
        return !minion || !minion->HaveMark(e[0], UnitStates::kPlacedByMinion, self);
    }
    return true;
}

// The entry is dropped even when the target is gone, and the entries behind it then sit one place
// lower.
void MinionSkill::ClearMark(int pos) {
    if (!MinionC || pos < 0 || static_cast<std::size_t>(pos) >= CountDownList.size()) {
        return;
    }
    const UnitStates::CountDown e = CountDownList[static_cast<std::size_t>(pos)];
    const int self = MinionC->PosNumber;
    if (e[2] == UnitStates::kTargetEnemy) {
        if (EnemyC* enemy = FightQuery::Enemy(e[3])) {
            enemy->CloseMark(e[0], UnitStates::kPlacedByMinion, self);
        }
    } else if (e[2] == UnitStates::kTargetMinion) {
        if (::MinionC* minion = FightQuery::Minion(e[3])) {
            minion->CloseMark(e[0], UnitStates::kPlacedByMinion, self);
        }
    }
    CountDownList.erase(CountDownList.begin() + pos);
}

hx::Task MinionSkill::CountDownSkill() {
    // Goes from the back, because ClearMark erases entry i and so moves only entries already
    // visited.
    for (int i = static_cast<int>(CountDownList.size()) - 1; i >= 0; --i) {
        if (static_cast<std::size_t>(i) >= CountDownList.size()) {
            continue; // the list shrank during a wait
        }
        const UnitStates::CountDown e = CountDownList[static_cast<std::size_t>(i)];
        const bool strikeType = e[0] == 0 || e[0] == 2 || e[0] == 6;
        if (!strikeType || e[1] != TurnNumber || IsTargetDead(i)) {
            continue;
        }
        if (GetStatesNumber(37) >= 0) {
            // The minion cannot attack: the strike does not happen, so neither its mark nor its entry is
            // spent, and no later plain hit may be taken for the skill hit.
            IsSkill = false;
            continue;
        }
        IsSkill = true;
        MinionFreeAttack(true, e[3], true);
        ClearMark(i);
        co_await hx::seconds(0.6f);
    }
    co_await hx::nextFrame();
}
