// The enemy side of states, marks and count-downs, and the state effects at the enemy's turn start.

#include "engine/anim/Animator.h"
#include "engine/core/Lifecycle.h"
#include "engine/platform/Numeric.h"
#include "engine/platform/Random.h"
#include "game/battle/GameFightC.h"
#include "game/battle/GameManager.h"
#include "game/data/Globle.h"
#include "game/enemies/EnemyC.h"
#include "game/enemies/EnemyDetail.h"
#include "game/hero/HeroC.h"
#include "game/hero/HeroEvents.h"
#include "game/minions/FightQuery.h"
#include "game/minions/MinionC.h"
#include "game/minions/MinionSkill.h"
#include "game/minions/StateMarkers.h"
#include "game/minions/UnitStates.h"

namespace {

using Colour = TableEnums::ChessColourType;

// State markers in rows of four under the frame; the mark icon beside the frame's right edge.
constexpr int kMarkerRow = 4;
// Four markers at a step of 0.42 run from x -0.63 to 0.63, so a full row is centred on the slot; y
// -1.45 lies below the frame's bottom edge at -1.12.
const hx::Vec3 kFirstMarker{-0.63f, -1.45f, 0};
const hx::Vec2 kMarkerStep{0.42f, -0.42f};
const hx::Vec3 kMarkIcon{0.98f, 0.3f, 0};

} // namespace

// ---- States
// -------------------------------------------------------------------------------------------------

int EnemyC::GetStatesNumber(int statesType) const {
    // Gives a position in states, negative when the type is absent. The position holds only until
    // states next changes, so callers look it up again instead of keeping it.
    return UnitStates::Find(states, statesType);
}

// Adds a state or renews one already held, keeping states, its marker in statesEff and the
// animator in step. An empty slot takes no state.
void EnemyC::AddStates(int stateType, int stateRank, bool CanReduce, std::vector<int> date) {
    if (!Occupied()) {
        return;
    }
    // This must come before the add: afterwards a first stun would find itself in the list and
    // hurt the enemy too.
    if (stateType == 2 && GetStatesNumber(2) >= 0 && FightQuery::HasPassive(40)) {
        // Stunning a stunned enemy again under the hero's passive 40 hurts it by the hero's magic.
        if (GameFightC* fight = FightQuery::Fight()) {
            const HeroC* hero = FightQuery::Hero();
            fight->DamageEffects(PosNumber, hero ? hero->NowMagic : 0, false, true);
        }
        if (!Occupied()) {
            return; // the hit killed it: the state has no one to go to
        }
    }
    const UnitStates::Added added =
        UnitStates::Add(states, UnitStates::Side::Enemy, stateType, stateRank, CanReduce, std::move(date));
    if (added.isNew) {
        // A state whose marker can't be made still counts, so statesEff may be shorter than
        // states. That is why markers are found by type and not by the state's position.
        if (hx::Entity* marker = StateMarkers::Make(*entity(), stateType, PosNumber, true)) {
            statesEff.emplace_back(marker);
        }
        if (stateType == 15) {
            if (auto* animator = getComponent<hx::Animator>()) {
                animator->setBool("IsLevitating", true);
            }
        }
    } else {
        // A repeated state keeps its one marker, which is bound again after the add.
        StateMarkers::Rebind(statesEff, stateType, PosNumber, true);
    }
    LayoutMarkers();
    // Both counters go up by one for a renewed state as well as for a new one.
    if (stateType == 0) {
        HeroEvents::AddHeroScollNumber(24, 1);
    } else if (stateType == 2) {
        HeroEvents::AddHeroScollNumber(25, 1);
    }
    RefreshStats();
}

// Takes a position in states, not a type. A failed lookup's negative result is ignored, so
// GetStatesNumber can be passed straight in. Later states move down one place, which makes
// positions read earlier stale.
void EnemyC::CloseStates(int statePos) {
    if (statePos < 0 || static_cast<std::size_t>(statePos) >= states.size()) {
        return;
    }
    // Read before the erase, since the animator flag and the marker are both chosen by type.
    const int type = states[static_cast<std::size_t>(statePos)].type;
    if (type == 15) {
        if (auto* animator = getComponent<hx::Animator>()) {
            animator->setBool("IsLevitating", false);
        }
    }
    if (const int m = StateMarkers::IndexOf(statesEff, type); m >= 0) {
        // The marker's entity may already be gone; its entry is still erased so that the layout
        // leaves no gap.
        if (hx::Entity* marker = statesEff[static_cast<std::size_t>(m)].get()) {
            hx::destroy(marker);
        }
        statesEff.erase(statesEff.begin() + m);
    }
    states.erase(states.begin() + statePos);
    LayoutMarkers();
}

// Decays the states by one step, binds again the markers of the types Decay reports through the
// callback, then closes the types it returns.
void EnemyC::StatesTurnAdd() {
    const std::vector<int> closing =
        UnitStates::Decay(states, [&](int type) { StateMarkers::Rebind(statesEff, type, PosNumber, true); });
    // Closed by type, because each close shifts the rest: with positions 1 and 2 both ending,
    // closing 1 moves the other state to 1, and a stored 2 would miss it.
    for (int type : closing) {
        CloseStates(GetStatesNumber(type));
    }
    // An empty slot must not hand leftover states or markers to the next enemy placed in it.
    if (!Occupied()) {
        states.clear();
        StateMarkers::DestroyAll(statesEff);
    }
    RefreshStats();
}

hx::Entity* EnemyC::GetStatesEff(int statesNumber) const {
    const int i = StateMarkers::IndexOf(statesEff, statesNumber);
    return i < 0 ? nullptr : statesEff[static_cast<std::size_t>(i)].get();
}

// An index into statesEff, which need not equal the state's position in states.
int EnemyC::GetStatesEffNumber(int statesNumber) const {
    return StateMarkers::IndexOf(statesEff, statesNumber);
}

void EnemyC::LayoutMarkers() {
    StateMarkers::Layout(statesEff, kFirstMarker, kMarkerStep, kMarkerRow);
}

// ---- Marks
// ----------------------------------------------------------------------------------------------------

void EnemyC::AddMark(int MarkType, int IsMinons, int Pos) {
    if (!UnitStates::AddMark(MarkDates, {MarkType, IsMinons, Pos})) {
        return;
    }
    // One icon stands for all marks on the slot, so a further mark adds no second one.
    if (!MarkGo) {
        MarkGo = StateMarkers::MakeMarkIcon(*entity());
        if (MarkGo) {
            MarkGo->transform().setLocalPosition(kMarkIcon);
        }
    }
}

bool EnemyC::HaveMark(int MarkType, int IsMinons, int Pos) const {
    return UnitStates::HaveMark(MarkDates, {MarkType, IsMinons, Pos});
}

void EnemyC::CloseMark(int MarkType, int IsMinons, int Pos) {
    if (UnitStates::CloseMark(MarkDates, {MarkType, IsMinons, Pos}) && MarkGo) {
        hx::destroy(MarkGo.get());
        // Emptied so that the next AddMark sees no icon and makes a new one.
        MarkGo.reset();
    }
}

// ---- Count-down entries
// ---------------------------------------------------------------------------------------

bool EnemyC::IsTargetDead(int pos) const {
    // A position outside the list counts as a dead target, so nothing fires for it.
    if (pos < 0 || static_cast<std::size_t>(pos) >= CountDownList.size()) {
        return true;
    }
    // An entry holds the mark's type, the turn it falls due, the target's side and the target's
    // slot, in that order.
    const UnitStates::CountDown& e = CountDownList[static_cast<std::size_t>(pos)];
    if (e[2] == UnitStates::kTargetEnemy) {
        const EnemyC* target = FightQuery::Enemy(e[3]);
        // A living unit without this slot's mark counts as dead too: the entry is aimed at the
        // marked unit, not at whoever stands in the slot.
        return !target || !target->HaveMark(e[0], UnitStates::kPlacedByEnemy, PosNumber);
    }
    if (e[2] == UnitStates::kTargetMinion) {
        const MinionC* target = FightQuery::Minion(e[3]);
        return !target || !target->HaveMark(e[0], UnitStates::kPlacedByEnemy, PosNumber);
    }
    return true;
}

// Takes the mark off the target but leaves the entry in CountDownList, so the positions of the
// other entries stay valid.
void EnemyC::ClearMark(int pos) {
    if (pos < 0 || static_cast<std::size_t>(pos) >= CountDownList.size()) {
        return;
    }
    const UnitStates::CountDown e = CountDownList[static_cast<std::size_t>(pos)];
    if (e[2] == UnitStates::kTargetEnemy) {
        if (EnemyC* target = FightQuery::Enemy(e[3])) {
            target->CloseMark(e[0], UnitStates::kPlacedByEnemy, PosNumber);
        }
    } else if (e[2] == UnitStates::kTargetMinion) {
        if (MinionC* target = FightQuery::Minion(e[3])) {
            target->CloseMark(e[0], UnitStates::kPlacedByEnemy, PosNumber);
        }
    }
}

bool EnemyC::IsMarkHappen(int CountDownPos) const {
    if (CountDownPos < 0 || static_cast<std::size_t>(CountDownPos) >= CountDownList.size()) {
        return false;
    }
    // True one turn ahead: with TurnNumber 3, an entry due on turn 4 passes, while one due on turn
    // 3 belongs to CountDownSkill.
    return CountDownList[static_cast<std::size_t>(CountDownPos)][1] == TurnNumber + 1 &&
           !IsTargetDead(CountDownPos);
}

hx::Task EnemyC::CountDownSkill() {
    // By index: a hit can change the list (a refill's own spells add entries).
    for (std::size_t i = 0; i < CountDownList.size(); ++i) {
        // A copy, since the list may grow and move its storage while this task waits.
        const UnitStates::CountDown e = CountDownList[i];
        const bool fires =
            (e[0] == 1 || e[0] == 3 || e[0] == 7) && e[1] == TurnNumber && !IsTargetDead(static_cast<int>(i));
        if (!fires) {
            continue;
        }
        // Set before the attack starts, because SkillAnimation reads it at the hit frame to choose
        // the card's skill hit over the plain blow, then clears it.
        IsSkill = true;
        EnemyFreeAttack(true, e[3], false);
        ClearMark(static_cast<int>(i));
        co_await hx::seconds(0.6);
    }
    co_await hx::nextFrame();
}

// ---- State effects at turn start
// ------------------------------------------------------------------------------

namespace {

// A hit of the enemy on itself through the enemy-side routing, so its own reductions and reactions apply.
int Hurt(EnemyC& e, int amount, bool IsAttack, bool IsMagic) {
    // Returns what DamageEffects reports, which the poison effect uses as the amount to heal; 0
    // without a fight.
    GameFightC* fight = FightQuery::Fight();
    return fight ? fight->DamageEffects(e.PosNumber, amount, IsAttack, IsMagic) : 0;
}

void RemoveAll(Colour colour) {
    if (GameManager* board = FightQuery::Board()) {
        // Asking for as many pieces as the board counts of that colour clears them all.
        board->DeletaColorChess(board->GetChessNumber(GameManager::ChessType::Normal, colour), colour);
    }
}

// The state's rank and first two parameters.
struct StateValues {
    // A parameter the state doesn't carry stays 0.
    int R = 0;
    int D0 = 0;
    int D1 = 0;
};

} // namespace

// Runs the effect of each listed state the enemy holds, at most once per call and in table order,
// whatever order the states were gained in.
void EnemyC::StatesLogic() {
    using Apply = void (*)(EnemyC&, const StateValues&);
    struct Effect {
        int type;
        Apply apply;
    };
    // Order matters. Type 13 adds poison (type 0) after the poison row has passed, so poison
    // gained that way first hurts on the next call.
    static const Effect kEffects[] = {
        {0,
         [](EnemyC& e, const StateValues& v) {
             // Minion 56 heals by the part of the poison that got past the shield.
             const int passed = Hurt(e, v.R, false, false);
             for (int slot = 0; slot < 4; ++slot) {
                 const MinionC* m = FightQuery::Minion(slot);
                 MinionSkill* s = FightQuery::MinionBehaviour(slot);
                 if (m && s && m->TheCard.Number == 56) {
                     s->BeHealth(passed);
                 }
             }
         }},
        {1, [](EnemyC& e, const StateValues& v) { Hurt(e, v.R, false, false); }},
        {4,
         [](EnemyC& e, const StateValues&) {
             // This state acts only while the enemy's next action is an attack.
             if (e.NowAction == TableEnums::AtionType::Attack) {
                 e.ColdNumberReduce(1);
             }
         }},
        {9, [](EnemyC& e, const StateValues& v) { e.ColdNumberReduce(v.D0); }},
        {13, [](EnemyC& e, const StateValues& v) { e.AddStates(0, v.D0, true, {}); }},
        {16, [](EnemyC& e, const StateValues& v) { Hurt(e, v.D0, false, true); }},
        {17,
         [](EnemyC& e, const StateValues&) {
             RemoveAll(Colour::Light_Yellow);
             e.ColdNumberReduce(2);
         }},
        {19,
         [](EnemyC& e, const StateValues&) {
             RemoveAll(Colour::Dark_Purple);
             e.ColdNumberReduce(2);
         }},
        {24,
         [](EnemyC&, const StateValues& v) {
             if (GameManager* board = FightQuery::Board()) {
                 board->ChessAdd(v.D0, Colour::Poison_Green);
             }
         }},
        {25, [](EnemyC& e, const StateValues&) { e.ConfusedAttack(); }},
        {28,
         [](EnemyC& e, const StateValues& v) {
             Hurt(e, v.D0, true, false);
             if (GameManager* board = FightQuery::Board()) {
                 board->ChessAdd(v.D0, Colour::Earth_Brown);
             }
         }},
        {29, [](EnemyC& e, const StateValues& v) { Hurt(e, v.D0, false, true); }},
        {30, [](EnemyC& e, const StateValues&) { e.ColdNumberReduce(1); }},
        {31, [](EnemyC& e, const StateValues& v) { Hurt(e, v.D0, true, false); }},
        {35,
         [](EnemyC& e, const StateValues& v) {
             e.BeHealth(v.D0);
             if (GameManager* board = FightQuery::Board()) {
                 // The second parameter sets both piece counts; the first is only the heal.
                 board->DeletaColorChess(v.D1, Colour::Attack_Sword);
                 board->DeleUnColorChess(v.D1, Colour::Earth_Brown);
             }
         }},
        {39,
         [](EnemyC&, const StateValues& v) {
             if (GameManager* board = FightQuery::Board()) {
                 board->DeletaColorChess(v.D0, Colour::Choose);
             }
         }},
        {42,
         [](EnemyC& e, const StateValues& v) {
             if (GameManager* board = FightQuery::Board()) {
                 board->ChessAdd(2 * v.D0, Colour::Wind_Gary);
             }
             // The other enemies are struck before the holder, so they are hit even if its own
             // blow kills it. With a parameter of 4: 8 pieces, 4 damage to each other enemy, and
             // 6.4 cut to 6 for itself.
             for (int slot = 0; slot < 4; ++slot) {
                 const EnemyC* other = FightQuery::Enemy(slot);
                 GameFightC* fight = FightQuery::Fight();
                 if (other && other != &e && other->Occupied() && fight) {
                     fight->DamageEffects(slot, v.D0, false, true);
                 }
             }
             Hurt(e, hx::truncToInt(static_cast<float>(v.D0) * 1.6f), false, true);
         }},
        {43, [](EnemyC& e, const StateValues&) { e.EnemyAttack(false); }},
        {54,
         [](EnemyC& e, const StateValues& v) {
             // Rows above may already have called ColdNumberReduce in this pass, so the test sees
             // the count they left.
             if (e.ColdNumber <= 0) {
                 Hurt(e, v.D0, false, true);
             }
         }},
        {55, [](EnemyC& e, const StateValues& v) { Hurt(e, v.D0, false, true); }},
    };
    // The table in order, each type looked up anew against whoever holds the slot by then: an effect
    // may close a state, or kill the enemy and refill the slot with a newcomer that carries none.
    for (const Effect& effect : kEffects) {
        const int pos = GetStatesNumber(effect.type);
        if (pos < 0) {
            continue;
        }
        const StatesDate::State& s = states[static_cast<std::size_t>(pos)];
        // Copied out before the call, since an effect may change states and leave the reference
        // dangling.
        const StateValues values{s.Rank, s.Date.size() > 0 ? s.Date[0] : 0,
                                 s.Date.size() > 1 ? s.Date[1] : 0};
        effect.apply(*this, values);
    }
}

// Strikes one random unit from either side, never itself. Candidates share one list: 0 to 3 are
// minion slots, 4 to 7 are enemy slots plus 4.
void EnemyC::ConfusedAttack() {
    std::vector<int> candidates;
    for (int slot = 0; slot < 4; ++slot) {
        const MinionSkill* s = FightQuery::MinionBehaviour(slot);
        // Minions holding state 14 or 15 can't be picked; an occupied slot without a MinionSkill
        // still can. Enemies get no such test below.
        if (FightQuery::MinionOccupied(slot) &&
            (!s || (s->GetStatesNumber(14) < 0 && s->GetStatesNumber(15) < 0))) {
            candidates.push_back(slot);
        }
    }
    for (int slot = 0; slot < 4; ++slot) {
        const EnemyC* e = FightQuery::Enemy(slot);
        if (e && e != this && e->Occupied()) {
            candidates.push_back(4 + slot);
        }
    }
    // Without this, the pick below would index an empty list.
    if (candidates.empty()) {
        return;
    }
    // Relies on the upper bound being excluded: with three candidates the index is 0, 1 or 2.
    const int pick =
        candidates[static_cast<std::size_t>(hx::Random::range(0, static_cast<int>(candidates.size())))];
    if (pick < 4) {
        EnemyFreeAttack(true, pick, false);
    } else {
        // Undoes the offset: a pick of 6 is enemy slot 2.
        EnemyFreeAttack(false, pick - 4, false);
    }
}
