/*
 * Copies battle units into plain UnitInfo values for display. The functions start from the open
 * battle, pick a slot or the hero, and copy its fields; when a step finds nothing they return
 * early with Present still false. The result is a snapshot, so it has to be built again to see
 * later changes. MarkOf follows a mark back to the unit that placed it and reads that unit's
 * current numbers.
 */
#include "game/views/UnitInfo.h"

#include "game/battle/GameFightC.h"
#include "game/enemies/EnemyC.h"
#include "game/hero/HeroC.h"
#include "game/hero/HeroEvents.h"
#include "game/minions/MinionC.h"
#include "game/minions/MinionSkill.h"

#include <cstddef>

namespace {

// A position outside 0 to 3 gives null instead of indexing past the array, which leaves callers
// one pointer to test.
template <class Unit> Unit* Slot(const std::array<hx::Handle<Unit>, 4>& slots, int pos) {
    if (pos < 0 || pos >= 4) {
        return nullptr;
    }
    return slots[static_cast<std::size_t>(pos)].get();
}

// Copies each entry into a vector of ints, giving the enemy's and the minion skill's count-down
// lists the one form that TurnsLeft is called with.
template <class List> std::vector<std::vector<int>> Rows(const List& list) {
    std::vector<std::vector<int>> out;
    for (const auto& entry : list) {
        out.emplace_back(entry.begin(), entry.end());
    }
    return out;
}

} // namespace

UnitInfo UnitInfo::Minion(int pos) {
    UnitInfo u;
    GameFightC* fight = GameFightC::Ins();
    const MinionC* m = fight ? Slot(fight->Minions, pos) : nullptr;
    if (!m) {
        return u;
    }
    u.Present = true;
    u.Card = m->TheCard;
    u.Attack = m->NowAttack;
    u.Magic = m->NowMagic;
    u.States = m->states;
    u.Marks.assign(m->MarkDates.begin(), m->MarkDates.end());
    return u;
}

UnitInfo UnitInfo::Enemy(int pos) {
    UnitInfo u;
    // Set before the lookup, so even an absent enemy is reported on the enemy side.
    u.IsEnemy = true;
    GameFightC* fight = GameFightC::Ins();
    const EnemyC* e = fight ? Slot(fight->Enemys, pos) : nullptr;
    if (!e) {
        return u;
    }
    u.Present = true;
    u.Card = e->TheCard;
    u.Row = e->ThisEnemy;
    u.Attack = e->NowAttack;
    u.Magic = e->NowMagic;
    u.IsStart = e->IsStart;
    u.NowAction = e->NowAction;
    u.States = e->states;
    u.Marks.assign(e->MarkDates.begin(), e->MarkDates.end());
    return u;
}

UnitInfo UnitInfo::Hero() {
    UnitInfo u;
    GameFightC* fight = GameFightC::Ins();
    const HeroC* hero = fight ? fight->HeroC.get() : nullptr;
    // The states sit on HeroEvents, reached through HeroC; if either is missing, Present stays
    // false.
    const HeroEvents* events = hero ? hero->HeroEvents.get() : nullptr;
    if (!events) {
        return u;
    }
    u.Present = true;
    u.States = events->states;
    return u;
}

UnitInfo UnitInfo::Of(bool isEnemy, int pos) {
    return isEnemy ? Enemy(pos) : Minion(pos);
}

// Field 1 picks the side, field 2 the slot, and field 0 is looked up in the placer's count-down
// list. For {7, 1, 2} the placer is the enemy in slot 2, and for {7, 0, 2} the minion in slot 2.
// The mark itself is copied first, so it is returned even without a battle.
TalkMarkup::MarkInput UnitInfo::MarkOf(const std::array<int, 3>& mark) {
    TalkMarkup::MarkInput in;
    in.Mark.assign(mark.begin(), mark.end());
    GameFightC* fight = GameFightC::Ins();
    if (!fight) {
        return in;
    }
    if (mark[1] == 1) {
        if (const EnemyC* e = Slot(fight->Enemys, mark[2])) {
            in.PlacerAttack = e->NowAttack;
            in.PlacerMagic = e->NowMagic;
            in.TurnsLeft = TalkMarkup::TurnsLeft(Rows(e->CountDownList), mark[0], e->TurnNumber);
        }
    } else if (const MinionC* m = Slot(fight->Minions, mark[2])) {
        in.PlacerAttack = m->NowAttack;
        in.PlacerMagic = m->NowMagic;
        // An enemy carries its own count-down list, but a minion's is on its MinionSkill. Without
        // that component the attack and magic set above still stand.
        if (const MinionSkill* skill = m->MinionSkill.get()) {
            in.TurnsLeft = TalkMarkup::TurnsLeft(Rows(skill->CountDownList), mark[0], skill->TurnNumber);
        }
    }
    return in;
}
