// The enemy cards whose spells pick their targets by a rule of their own (EnemyC::IsChoiceJudge) or are
// cast only under a condition of their own (EnemyC::IsTimeJudge). The side a rule answers for is its own;
// most ignore the question's side.

#include "engine/platform/Random.h"
#include "game/battle/GameManager.h"
#include "game/battle/ScriptVocabulary.h"
#include "game/enemies/EnemyC.h"
#include "game/enemies/EnemySpells.h"
#include "game/enemies/EnemyTargets.h"
#include "game/minions/FightQuery.h"
#include "game/minions/MinionC.h"

#include <initializer_list>

namespace {

using namespace Script;
using EnemyTargets::Order;
using Nation = TableEnums::NationType;
using Country = TableEnums::CountryType;

// An empty list gives false, so a slot without a card counts as taking no colour in Rule96.
bool Has(const std::vector<Chess>& colours, Chess c) {
    return std::find(colours.begin(), colours.end(), c) != colours.end();
}

// An occupied slot of the side whose unit bears none of the states.
bool FreeOf(bool enemySide, int slot, std::initializer_list<int> states) {
    const Unit u = enemySide ? EnemyAt(slot) : MinionAt(slot);
    if (!Occupied(u)) {
        return false;
    }
    // With an empty list nothing is barred and being occupied is enough, which is how Rule228 asks
    // for any minion.
    for (int s : states) {
        if (HasState(u, s)) {
            return false;
        }
    }
    return true;
}

// State 14 bars a minion in nearly all the picks below; EnemyC::IsMinionsAllDie leaves such
// minions out as well.
bool Minion(int slot, std::initializer_list<int> without) {
    return FreeOf(false, slot, without);
}

// Null when the slot has no minion behaviour, so the rules test the pointer besides Minion(slot)
// before they read the card.
const CardDateBase::Card* MinionCard(int slot) {
    const MinionC* m = FightQuery::Minion(slot);
    return m ? &m->TheCard : nullptr;
}

// The upper bound is exclusive: the answer is a slot 0..3, drawn without asking whether it is
// occupied.
int RandomStart() {
    return hx::Random::range(0, 4);
}

int Hurt(int slot) {
    return MaxHealth(EnemyAt(slot)) - NowHealth(EnemyAt(slot));
}

// Unhurt enemies do not qualify and only serve as the fallback. With 30 of 30, 22 of 30 and 25 of
// 30 health the losses are 0, 8 and 5, so the second is picked.
int MostHurtEnemy() {
    return EnemyTargets::MostHurt(Hurt, [](int i) { return Hurt(i) > 0; });
}

// ---- Rules by card ----

int Rule2(EnemyC&, bool) {
    return MostHurtEnemy();
}

// Takes the first occupied enemy whose prepared action is a spell. The caster is not excluded, and
// its own NowAction is Spell while its turn casts one.
int Rule29(EnemyC&, bool) {
    for (int i : Occupied(true)) {
        if (FightQuery::Enemy(i)->NowAction == TableEnums::AtionType::Spell) {
            return i;
        }
    }
    return EnemyTargets::Default(true);
}

// State 38 gives its bearer a shield after its action (EnemyC::TurnStart), so the first enemy
// still without it is taken; when all have it, the default draws among the occupied.
int Rule35(EnemyC&, bool) {
    for (int i : Occupied(true)) {
        if (!HasState(EnemyAt(i), 38)) {
            return i;
        }
    }
    return EnemyTargets::Default(true);
}

// The weakest minion, the running choice kept in the caster's OurNumber.
int WeakestFromZero(EnemyC& caster, std::initializer_list<int> without) {
    // The start is slot 0 and the comparison strict, so ties go to the lower slot: health 9, 4, 4,
    // 7 gives slot 1. The lambda's copy of the list still points at the caller's array, which is
    // gone after the call, so the scan must not outlive it.
    return EnemyTargets::Scan(
        false, 0, [without](int i) { return Minion(i, without); }, Order::Lowest,
        [&caster](int c) { caster.OurNumber = c; });
}

int Rule41(EnemyC& caster, bool) {
    return WeakestFromZero(caster, {14, 15});
}

int Rule43(EnemyC& caster, bool) {
    return WeakestFromZero(caster, {14});
}

// One of the few rules that follow the question's side. State 14 bars only minions, state 11 both
// sides. On equal health the random start keeps its place.
int Rule45(EnemyC&, bool IsOur) {
    const int start = RandomStart();
    if (IsOur) {
        return EnemyTargets::Scan(
            true, start, [](int i) { return FreeOf(true, i, {11}); }, Order::Lowest);
    }
    return EnemyTargets::Scan(
        false, start,
        [](int i) {
            return Minion(i, {11, 14});
        },
        Order::Lowest);
}

// With Order::Any each qualifying slot replaces the choice, so the highest one wins: if slots 0
// and 2 qualify the answer is 2. The random start matters only when none qualifies.
int Rule53(EnemyC&, bool) {
    return EnemyTargets::Scan(
        false, RandomStart(),
        [](int i) {
            return Minion(i, {24, 14});
        },
        Order::Any);
}

// A minion that takes dark mana; when the choice also takes light, a second scan from it looks for one
// that does not take light.
int Rule96(EnemyC&, bool) {
    auto colours = [](int i) {
        const CardDateBase::Card* c = MinionCard(i);
        return c ? ColoursOf(c->Number) : std::vector<Chess>{};
    };
    int choice = EnemyTargets::Scan(
        false, RandomStart(), [&](int i) { return Minion(i, {14}) && Has(colours(i), Chess::Dark_Purple); },
        Order::Any);
    if (Has(colours(choice), Chess::Light_Yellow)) {
        // The second choice need not take dark mana. If slot 3 takes both colours and slot 1
        // neither, slot 1 is the answer; if every minion takes light, the scan ends where it
        // began, on slot 3.
        choice = EnemyTargets::Scan(
            false, choice, [&](int i) { return Minion(i, {14}) && !Has(colours(i), Chess::Light_Yellow); },
            Order::Any);
    }
    return choice;
}

int Rule97(EnemyC&, bool IsOur) {
    return IsOur ? MostHurtEnemy() : EnemyTargets::Default(false);
}

// No fallback: without an active minion to stop the answer is the start, occupied or not.
int Rule99(EnemyC&, bool) {
    int choice = RandomStart();
    // There is no break, so the last match wins: with active minions in slots 1 and 3 the answer
    // is 3.
    for (int i = 0; i < 4; ++i) {
        const CardDateBase::Card* c = MinionCard(i);
        if (Minion(i, {14, 19}) && c && !c->IsPassive) {
            choice = i;
        }
    }
    return choice;
}

// Also the choice of card 332. The cast conditions of both cards pass for a merely hurt enemy too;
// when no slot holds a DeadCardNumber, the answer is the caster's own slot.
int Rule100(EnemyC& caster, bool) {
    const int pick = EnemyTargets::RandomWhere([](int i) {
        const EnemyC* e = FightQuery::Enemy(i);
        return e && e->DeadCardNumber != 0;
    });
    return pick >= 0 ? pick : caster.PosNumber;
}

int Rule107(EnemyC&, bool) {
    return EnemyTargets::Scan(
        false, RandomStart(),
        [](int i) {
            const CardDateBase::Card* c = MinionCard(i);
            return Minion(i, {14}) && c && c->Rare <= 2;
        },
        Order::Lowest);
}

// Without an enemy of that country the default answers.
int Rule158(EnemyC&, bool) {
    const int pick = EnemyTargets::RandomWhere([](int i) {
        const EnemyC* e = FightQuery::Enemy(i);
        // Occupied() is asked besides the null check, because an enemy object alone does not prove
        // that its slot is in use.
        return e && e->Occupied() && e->TheCard.countryType == Country::HaiDao;
    });
    return pick >= 0 ? pick : EnemyTargets::Default(true);
}

// Reuses the most-hurt walk with the shield as the measure: shields 0, 3, 7, 7 give slot 2, the
// first of the highest. Without any shield the walk's fallback answers.
int Rule174(EnemyC&, bool) {
    return EnemyTargets::MostHurt([](int i) { return NowShield(EnemyAt(i)); },
                                  [](int i) { return NowShield(EnemyAt(i)) >= 1; });
}

int Rule207(EnemyC&, bool) {
    return EnemyTargets::Scan(
        false, RandomStart(),
        [](int i) {
            const MinionC* m = FightQuery::Minion(i);
            // Qualifies with some power or an unfinished combo: at power 0, combo 1 of 3 passes
            // and 3 of 3 does not. A MaxCombo of 0 means there is no combo to count.
            return Minion(i, {14}) && m &&
                   (m->NowPower > 0 || (m->MaxCombo != 0 && m->NowCombo < m->MaxCombo));
        },
        Order::Any);
}

// The strongest attacker of either side: 0..3 a minion, 4..7 an enemy (the caster counts).
int Rule209(EnemyC&, bool) {
    int p = RandomStart();
    int best = NowAttack(MinionAt(p));
    bool enemy = false;
    for (int i = 0; i < 4; ++i) {
        if (Minion(i, {14}) && NowAttack(MinionAt(i)) > best) {
            p = i;
            best = NowAttack(MinionAt(i));
        }
    }
    // The enemies must come after the minions, since the flag is never cleared again. An enemy has
    // to be strictly stronger, so a tie stays with the minion.
    for (int i : Occupied(true)) {
        if (NowAttack(EnemyAt(i)) > best) {
            p = i;
            best = NowAttack(EnemyAt(i));
            enemy = true;
        }
    }
    // The caller has to undo the offset: 6 means enemy slot 2, while 2 means minion slot 2.
    return enemy ? p + 4 : p;
}

// A weaker minion, preferably one with less health than the caster; none in either list: the default.
int Rule219(EnemyC& caster, bool) {
    std::vector<int> weaker;
    std::vector<int> frailer;
    for (int i = 0; i < 4; ++i) {
        // Both comparisons are strict. For a caster with attack 5 and health 20, minions of attack
        // 3 with health 25 and attack 4 with health 10 are both weaker, but only the second is
        // frailer, so it is picked.
        if (Minion(i, {14}) && NowAttack(MinionAt(i)) < caster.NowAttack) {
            weaker.push_back(i);
            if (NowHealth(MinionAt(i)) < caster.NowHealth) {
                frailer.push_back(i);
            }
        }
    }
    if (!frailer.empty()) {
        return Pick(frailer);
    }
    if (!weaker.empty()) {
        return Pick(weaker);
    }
    return EnemyTargets::Default(false);
}

// A random minion free of the states; none: the default.
int RandomMinionElseDefault(std::initializer_list<int> without) {
    const int pick = EnemyTargets::RandomWhere([without](int i) { return Minion(i, without); });
    return pick >= 0 ? pick : EnemyTargets::Default(false);
}

// Narrows in steps: first minions free of both 28 and 14, then those free of 14 alone, then the
// default.
int Rule224(EnemyC&, bool) {
    int pick = EnemyTargets::RandomWhere([](int i) { return Minion(i, {28, 14}); });
    if (pick < 0) {
        pick = EnemyTargets::RandomWhere([](int i) { return Minion(i, {14}); });
    }
    return pick >= 0 ? pick : EnemyTargets::Default(false);
}

int Rule228(EnemyC&, bool) {
    return RandomMinionElseDefault({});
}

// The middle of the board's columns: the first column whose three-wide strip holds the most cells.
int Rule242(EnemyC&, bool) {
    const GameManager* board = FightQuery::Board();
    const int cols = board ? board->xCol : 0;
    int best = -1;
    int answer = 0;
    for (int x = 0; x < cols; ++x) {
        int cells = 0;
        for (int c = x - 1; c <= x + 1; ++c) {
            if (c >= 0 && c < cols) {
                cells += board->yRow;
            }
        }
        if (cells > best) {
            best = cells;
            answer = x;
        }
    }
    return answer;
}

int Rule252(EnemyC&, bool) {
    return RandomMinionElseDefault({31, 14});
}

// Wants a minion that bears state 15, which Rule41 avoids; cards 253 and 287 share it.
int Rule253(EnemyC&, bool) {
    const int pick =
        EnemyTargets::RandomWhere([](int i) { return Minion(i, {14}) && HasState(MinionAt(i), 15); });
    return pick >= 0 ? pick : EnemyTargets::Default(false);
}

// The order decides what is kept, whatever the name says: Rule263 passes Highest and gets the
// healthiest. OurNumber is written after each slot, so it ends equal to the returned slot.
int RunningWeakest(EnemyC& caster, Order order) {
    return EnemyTargets::Scan(
        false, RandomStart(), [](int i) { return Minion(i, {14}); }, order,
        [&caster](int c) { caster.OurNumber = c; });
}

int Rule254(EnemyC& caster, bool) {
    return RunningWeakest(caster, Order::Lowest);
}

int Rule260(EnemyC&, bool) {
    const int pick =
        EnemyTargets::RandomWhere([](int i) { return Minion(i, {14}) && NowShield(MinionAt(i)) <= 0; });
    return pick >= 0 ? pick : EnemyTargets::Default(false);
}

int Rule263(EnemyC& caster, bool) {
    return RunningWeakest(caster, Order::Highest);
}

int Rule264(EnemyC&, bool) {
    return RandomMinionElseDefault({37, 14});
}

int Rule267(EnemyC&, bool) {
    return EnemyTargets::Scan(
        false, RandomStart(),
        [](int i) {
            return Minion(i, {38, 14});
        },
        Order::Highest);
}

int Rule271(EnemyC&, bool) {
    const int pick = EnemyTargets::RandomWhere([](int i) {
        const CardDateBase::Card* c = MinionCard(i);
        // 271 is also the card this rule is registered for, so minions of the same card are passed
        // over while another one is left.
        return Minion(i, {14}) && c && c->Number != 271;
    });
    return pick >= 0 ? pick : EnemyTargets::Default(false);
}

int Rule279(EnemyC&, bool) {
    return EnemyTargets::Scan(
        false, RandomStart(),
        [](int i) {
            return Minion(i, {42, 14});
        },
        Order::Highest);
}

int Rule348(EnemyC& caster, bool) {
    const int reach = caster.NowAttack;
    return EnemyTargets::Scan(
        false, RandomStart(),
        [reach](int i) {
            const CardDateBase::Card* c = MinionCard(i);
            return Minion(i, {14}) && c &&
                   (c->nationType == Nation::Undead || NowHealth(MinionAt(i)) <= reach);
        },
        Order::Any);
}

// ---- Cast conditions ----

bool AnyEnemy(const std::function<bool(const EnemyC&)>& test) {
    for (int i = 0; i < 4; ++i) {
        if (const EnemyC* e = FightQuery::Enemy(i); e && test(*e)) {
            return true;
        }
    }
    return false;
}

bool IsHurt(const EnemyC& e) {
    return e.Occupied() && e.NowHealth < e.MaxHealth;
}

bool Time2(const EnemyC&) {
    return AnyEnemy(IsHurt);
}

// Time332 is the mirror of this: a hurt undead enemy counts only there, a hurt enemy of another
// nation only here. A DeadCardNumber satisfies both.
bool Time100(const EnemyC&) {
    return AnyEnemy([](const EnemyC& e) {
        return e.DeadCardNumber != 0 || (IsHurt(e) && e.TheCard.nationType != Nation::Undead);
    });
}

bool Time332(const EnemyC&) {
    return AnyEnemy([](const EnemyC& e) {
        return e.DeadCardNumber != 0 || (IsHurt(e) && e.TheCard.nationType == Nation::Undead);
    });
}

// The same comparison as the weaker list of Rule219; change them together, or the spell may be
// allowed with no minion of its own to pick.
bool Time219(const EnemyC& caster) {
    return !OccupiedWhere(false, [&](const Unit& u) {
                return !HasState(u, 14) && NowAttack(u) < caster.NowAttack;
            }).empty();
}

bool Time228(const EnemyC& caster) {
    return !OccupiedWhere(false, [&](const Unit& u) {
                const MinionC* m = AsMinion(u);
                return !HasState(u, 14) && m && m->TheCard.Rare <= caster.TheCard.Rare;
            }).empty();
}

} // namespace

// The rules are local to this file, so a rule has no effect until it is entered here under its
// card number.
void FillEnemyTargetRules(EnemySpells::Table& t) {
    for (int n : {2, 206, 305, 345}) {
        t.At(n).choice = &Rule2;
    }
    t.At(29).choice = &Rule29;
    t.At(35).choice = &Rule35;
    t.At(41).choice = &Rule41;
    t.At(43).choice = &Rule43;
    t.At(45).choice = &Rule45;
    t.At(53).choice = &Rule53;
    t.At(96).choice = &Rule96;
    t.At(97).choice = &Rule97;
    t.At(99).choice = &Rule99;
    t.At(100).choice = &Rule100;
    t.At(332).choice = &Rule100;
    t.At(107).choice = &Rule107;
    t.At(158).choice = &Rule158;
    t.At(174).choice = &Rule174;
    t.At(207).choice = &Rule207;
    t.At(209).choice = &Rule209;
    t.At(219).choice = &Rule219;
    t.At(224).choice = &Rule224;
    t.At(228).choice = &Rule228;
    t.At(242).choice = &Rule242;
    t.At(252).choice = &Rule252;
    t.At(253).choice = &Rule253;
    t.At(287).choice = &Rule253;
    t.At(254).choice = &Rule254;
    t.At(260).choice = &Rule260;
    t.At(263).choice = &Rule263;
    t.At(264).choice = &Rule264;
    t.At(267).choice = &Rule267;
    t.At(271).choice = &Rule271;
    t.At(279).choice = &Rule279;
    t.At(348).choice = &Rule348;

    // A shared choice brings no condition with it: 206, 305 and 345 use Rule2 but get no Time2
    // here.
    t.At(2).time = &Time2;
    t.At(100).time = &Time100;
    t.At(332).time = &Time332;
    t.At(219).time = &Time219;
    t.At(228).time = &Time228;
}
