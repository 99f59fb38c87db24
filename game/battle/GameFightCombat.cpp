// Combat resolution of the battle controller: mana of cleared pieces, the combo chain that closes a move,
// the per-colour triggers of a swap, the quad chain and the entry of the hero's attack. The damage
// routes and the field lookups are in GameFightCombatDamage.cpp.

#include "engine/core/Lifecycle.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/battle/DeckC.h"
#include "game/battle/EnvironmentStates.h"
#include "game/battle/GameFightC.h"
#include "game/battle/GameManager.h"
#include "game/battle/UIC.h"
#include "game/data/Globle.h"
#include "game/enemies/EnemyC.h"
#include "game/frontend/TeachC.h"
#include "game/hero/HeroC.h"
#include "game/hero/HeroEvents.h"
#include "game/hero/SkillC.h"
#include "game/minions/FightQuery.h"
#include "game/minions/MinionC.h"
#include "game/minions/MinionSkill.h"

#include <algorithm>

namespace {

using Chess = TableEnums::ChessColourType;
using Colour = TableEnums::ColourType;
using ChessType = ::GameManager::ChessType;
namespace Q = FightQuery;

// The six element colours are the values 0 to 5. Sword, Choose and the other kinds lie outside and
// must not reach ManaColour.
bool IsElement(Chess c) {
    return static_cast<int>(c) >= 0 && static_cast<int>(c) <= 5;
}

// The element colours stand one place higher in the card colours: board colour 0 becomes 1 and 5
// becomes 6. It holds for elements only, so callers test IsElement first.
Colour ManaColour(Chess c) {
    return static_cast<Colour>(static_cast<int>(c) + 1);
}

// The board colour a state's first data value names (an index into the environment's colour list).
bool StateColourIs(const GameFightC& fight, const StatesDate::State& s, Chess cleared) {
    const EnvironmentStates* env = fight.EnvironmentStates.get();
    // The index comes from the state's data, so both ends are checked before it is used. A missing
    // environment, empty data or an index out of range simply counts as no match.
    if (!env || s.Date.empty() || s.Date[0] < 0 ||
        static_cast<std::size_t>(s.Date[0]) >= env->ChessColourStringDicList.size()) {
        return false;
    }
    return env->ChessColourStringDicList[static_cast<std::size_t>(s.Date[0])].colour == cleared;
}

// Runs the operation only when there is a board, which spares each caller the null check.
template <class Op> void OnBoard(Op op) {
    if (::GameManager* board = Q::Board()) {
        op(*board);
    }
}

// Takes a plain function, such as Mana, Shield or Heal below, and calls it with `arg` for each
// occupied slot. EveryMinionSlot does the same but also reaches slots without a card.
void EveryOccupiedMinion(void (*op)(MinionSkill&, int), int arg) {
    for (int slot : Q::OccupiedMinionSlots()) {
        if (MinionSkill* s = Q::MinionBehaviour(slot)) {
            op(*s, arg);
        }
    }
}

void EveryMinionSlot(void (*op)(MinionSkill&, int), int arg) {
    for (int slot = 0; slot < 4; ++slot) {
        if (MinionSkill* s = Q::MinionBehaviour(slot)) {
            op(*s, arg);
        }
    }
}

void Mana(MinionSkill& s, int n) {
    s.ManaAdd(Colour::All, n);
}

void Shield(MinionSkill& s, int n) {
    s.BeShield(n);
}

void Heal(MinionSkill& s, int n) {
    s.BeHealth(n);
}

void EnemyState(int slot, int type, int rank) {
    if (EnemyC* e = Q::Enemy(slot)) {
        e->AddStates(type, rank, true, {});
    }
}

// `count` different occupied enemy slots, each drawn uniformly from those left.
std::vector<int> DrawEnemies(std::vector<int> pool, int count) {
    // The pool is a copy, and each drawn slot is erased from it, so no slot comes up twice. From
    // {0, 2, 3} a draw of index 1 picks slot 2 and leaves {0, 3}. A count above the pool size
    // returns the whole pool in random order, and a count of 0 or less returns nothing.
    std::vector<int> picked;
    while (count-- > 0 && !pool.empty()) {
        const int i = hx::Random::range(0, static_cast<int>(pool.size()));
        picked.push_back(pool[static_cast<std::size_t>(i)]);
        pool.erase(pool.begin() + i);
    }
    return picked;
}

} // namespace

void GameFightC::ManaAddLater(ChessColour colour, float time) {
    startTask(ManaAddLaterCor(colour, time));
}

// The turn is judged in ManaAdd when the delay is over, not when the piece was cleared, so a turn
// change in between decides whether the mana is still given.
hx::Task GameFightC::ManaAddLaterCor(ChessColour colour, float time) {
    co_await hx::seconds(time);
    ManaAdd(colour);
}

void GameFightC::ManaAdd(ChessColour colour) {
    const StateType turn = Q::TurnState();
    // Element mana is given only in the player's turn and the set-up phase. The state effects
    // further down lie outside this test.
    if ((turn == StateType::OurTurn || turn == StateType::FightStart) && IsElement(colour)) {
        for (int slot : Q::OccupiedMinionSlots()) {
            Q::MinionBehaviour(slot)->ManaAdd(ManaColour(colour), 1);
        }
        if (HeroEvents* hero = Q::HeroBehaviour()) {
            hero->ManaAdd(ManaColour(colour), 1);
        }
    }

    // The colour states of cards 74 and 75, on either side, in any turn.
    if (const int slot = IsOnField(true, 74); slot >= 0) {
        const MinionC* m = Q::Minion(slot);
        // GetStatesNumber gives the position in `states`, or -1 when the state is absent, so the
        // sign must be checked before indexing. IsOnField reports only the first matching slot, so
        // a second card 74 on the same side adds nothing.
        const int s = m->MinionSkill ? m->MinionSkill->GetStatesNumber(17) : -1;
        if (s >= 0 && StateColourIs(*this, m->states[static_cast<std::size_t>(s)], colour)) {
            for (int i = 0; i < 4; ++i) {
                if (MinionC* each = Q::Minion(i)) {
                    each->MinionSkill->ManaAdd(Colour::All, 1);
                    each->ChangeStats(2, 1);
                }
            }
        }
    }
    if (const int slot = IsOnField(false, 74); slot >= 0) {
        const EnemyC* e = Q::Enemy(slot);
        const int s = e->GetStatesNumber(17);
        if (s >= 0 && StateColourIs(*this, e->states[static_cast<std::size_t>(s)], colour)) {
            // The enemy side gets the stat change alone, without the mana that the minions receive
            // above.
            for (int i : Q::OccupiedEnemySlots()) {
                Q::Enemy(i)->ChangeStats(2, 1);
            }
        }
    }
    // Health losses reach only the occupied slots: an empty slot has no health to lose.
    if (const int slot = IsOnField(true, 75); slot >= 0) {
        const MinionC* m = Q::Minion(slot);
        const int s = m->MinionSkill ? m->MinionSkill->GetStatesNumber(19) : -1;
        if (s >= 0 && StateColourIs(*this, m->states[static_cast<std::size_t>(s)], colour)) {
            for (int i : Q::OccupiedEnemySlots()) {
                // The slot list is made before the loop, so the card is checked again at each step
                // and a slot emptied in the meantime is passed over.
                if (EnemyC* e = Q::Enemy(i); e && e->TheCard.Number != 0) {
                    e->ChangeStats(1, -1);
                }
            }
        }
    }
    if (const int slot = IsOnField(false, 75); slot >= 0) {
        const EnemyC* e = Q::Enemy(slot);
        const int s = e->GetStatesNumber(19);
        if (s >= 0 && StateColourIs(*this, e->states[static_cast<std::size_t>(s)], colour)) {
            for (int i : Q::OccupiedMinionSlots()) {
                if (MinionC* m = Q::Minion(i); m && m->TheCard.Number != 0) {
                    m->ChangeStats(1, -1);
                }
            }
        }
    }
    // Clearing earth or water raises a stat by 1 for each enemy that bears state 78, whichever
    // side's turn it is.
    if (colour == Chess::Earth_Brown || colour == Chess::Water_Blue) {
        for (int i : Q::OccupiedEnemySlots()) {
            if (EnemyC* e = Q::Enemy(i); e->GetStatesNumber(78) >= 0) {
                e->ChangeStats(0, 1);
            }
        }
    }
    // This uses the turn read at the top of the method, so the effects above cannot change the
    // outcome of the test.
    if (turn != StateType::FightStart && UIC) {
        UIC->ClearCountEvent();
    }
}

// Translates the board colour into a card colour, collects every combo whose next step is that
// colour, and only then starts the two tasks that act on it. The targets therefore describe the
// combos as they stood before this clear advanced them. Minion slots come first in the list as 4
// to 7, then skill buttons as 0 to 3.
std::vector<int> GameFightC::LetsComBo(ChessColour colour, bool IsEnd) {
    Colour c = Colour::Empty;
    if (IsElement(colour)) {
        c = ManaColour(colour);
        // Each element has its own counter, 17 to 22: colour 0 adds to 17, colour 5 to 22.
        HeroEvents::AddHeroScollNumber(17 + static_cast<int>(colour), 1);
    } else if (colour == Chess::Attack_Sword) {
        c = Colour::Attack;
    } else if (colour == Chess::Choose) {
        c = Colour::All;
    }

    std::vector<int> targets;
    // A piece that maps to no card colour finds no targets, but both tasks below still run with
    // Empty, so a move that ends the turn still ends it.
    if (c != Colour::Empty) {
        for (int slot = 0; slot < 4; ++slot) {
            const MinionSkill* s = Q::MinionBehaviour(slot);
            if (s && s->MinionC->MaxCombo > 0 && s->NextComboColour() == c) {
                targets.push_back(4 + slot);
            }
        }
        const Globle* g = Q::Run();
        const ::HeroC* hero = HeroC.get();
        // The loop condition also carries the null checks: without a hero, a run or a skill table
        // no button is looked at.
        for (int i = 0; hero && g && g->SkillDateBase && i < 4; ++i) {
            const SkillC* button = hero->SkillCs[static_cast<std::size_t>(i)].get();
            const auto& rows = g->SkillDateBase->ActiveSkillDate;
            // Skips missing buttons, skills without a combo and skill numbers outside the table.
            if (!button || button->MaxCombo <= 0 || button->skillnumber < 0 ||
                static_cast<std::size_t>(button->skillnumber) >= rows.size()) {
                continue;
            }
            const auto& row = rows[static_cast<std::size_t>(button->skillnumber)];
            // NowCombo counts down from MaxCombo, so the difference is the number of steps already
            // done. With MaxCombo 3 and NowCombo 2 it is 1, and Combo02 is the next colour. Any
            // other difference gives Empty, which cannot match because `c` is not Empty here.
            const Colour next = button->MaxCombo - button->NowCombo == 0   ? row.Combo01
                                : button->MaxCombo - button->NowCombo == 1 ? row.Combo02
                                : button->MaxCombo - button->NowCombo == 2 ? row.Combo03
                                                                           : Colour::Empty;
            if (next == c) {
                targets.push_back(i);
            }
        }
    }
    // The triggers wait one frame and the combo chain 0.4 s, so the triggers normally act first.
    startTask(HandClearEvent(colour, c));
    startTask(OnebyoneCombo(c, IsEnd));
    return targets;
}

hx::Task GameFightC::OnebyoneCombo(CardColour colour, bool IsEnd) {
    // A combo closes the tutorial overlay while the third tutorial value is between 14 and 16,
    // since the player has then made the move.
    if (const Globle* g = Q::Run(); g && g->UnBlockTeach[1] == 1 && g->UnBlockTeach[3] == 0 &&
                                    g->UnBlockTeach[2] >= 14 && g->UnBlockTeach[2] <= 16) {
        if (Teach) {
            if (TeachC* teach = Teach->getComponent<TeachC>(); teach && teach->TeachDi) {
                teach->TeachDi->setActive(false);
            }
            Teach->setActive(false);
        }
    }
    // This must be set before the first wait. Set any later, another swap could be accepted during
    // the 0.4 s or while the combos play.
    if (IsEnd) {
        ChessCanTrans = false;
    }
    co_await hx::seconds(0.4f);
    // The hero goes first, then slots 0 to 3, each awaited before the next starts, so that one
    // combo's effects are finished when the next begins.
    if (HeroEvents* hero = Q::HeroBehaviour()) {
        const hx::TaskHandle h = hero->startTask(hero->ComboAdd(colour));
        co_await h;
    }
    // Empty slots take part too: a colour resets them harmlessly.
    for (int slot = 0; slot < 4; ++slot) {
        if (MinionSkill* s = Q::MinionBehaviour(slot)) {
            const hx::TaskHandle h = s->startTask(s->ComboAdd(colour));
            co_await h;
        }
    }
    // The turn ends only after the last combo has finished. Moved up, it would hand the turn over
    // while skills are still running.
    if (IsEnd) {
        OurTurnEnd();
    }
}

hx::Task GameFightC::HandClearEvent(ChessColour ChessColour, CardColour) {
    // The run, the hero and the level are read after this wait, so the triggers see the state of
    // the next frame, not that of the swap.
    co_await hx::nextFrame();
    Globle* g = Q::Run();
    ::HeroC* hero = HeroC.get();
    HeroEvents* heroEvents = Q::HeroBehaviour();
    const int level = Q::HeroLevel();
    auto item = [](int n) { return Q::HasItem(n); };
    auto passive = [](int n) { return Q::HasPassive(n); };
    // With passive 37 each element raises its own environment state by rank 2: light 1, wind 2,
    // water 3, fire 4, earth 5 and dark 6. A sword clear raises none.
    auto tide = [this](int type, int rank) {
        if (EnvironmentStates) {
            EnvironmentStates->EnvironmentStatesAdd(type, rank, {});
        }
    };
    // The tests inside a case are independent, so several items and passives can act on one clear,
    // in the order written.
    switch (ChessColour) {
    case Chess::Light_Yellow:
        if (item(19)) {
            for (int slot : Q::OccupiedMinionSlots()) {
                // Undead minions are left out of this heal.
                if (Q::Minion(slot)->TheCard.nationType != ::CardDateBase::NationType::Undead) {
                    Q::MinionBehaviour(slot)->BeHealth(4);
                }
            }
        }
        if (item(52)) {
            EveryOccupiedMinion(&Mana, 1);
        }
        if (item(80)) {
            OnBoard([](::GameManager& b) { b.DeletaColorChess(4, Chess::Poison_Green); });
        }
        if (item(178)) {
            OnBoard([](::GameManager& b) { b.ChessAdd(2, Chess::Fire_Red); });
        }
        if (passive(37)) {
            tide(1, 2);
        }
        break;
    case Chess::Wind_Gary:
        if (item(79)) {
            OnBoard([](::GameManager& b) { b.ChessTrans(3, Chess::Wind_Gary, Chess::Attack_Sword); });
        }
        if (item(199) && DeckC) {
            DeckC->DrawACard();
        }
        if (passive(37)) {
            tide(2, 2);
        }
        if (passive(44) && hero) {
            const int slot = Q::RandomOccupiedEnemy();
            if (slot >= 0) {
                if (hx::Entity* eff =
                        Q::CardEffect(58, Q::Enemy(slot)->entity()->transform().position(), 2.0f)) {
                    (void)eff;
                }
                // The hit is twice the hero's magic, so 7 magic gives 14. Counter 5 grows by the
                // health the enemy really lost, as returned by DamageEffects, not by the 14.
                const int loss = DamageEffects(
                    slot, static_cast<int>(static_cast<float>(hero->NowMagic) * 2.0f), false, true);
                HeroEvents::AddHeroScollNumber(5, loss);
            }
        }
        break;
    case Chess::Water_Blue:
        if (passive(33)) {
            // The number of enemies is one below the hero level: none at level 1, two at level 3,
            // and no more than there are occupied slots.
            for (int slot : DrawEnemies(Q::OccupiedEnemySlots(), level - 1)) {
                EnemyState(slot, 2, 2);
            }
        }
        if (passive(37)) {
            tide(3, 2);
        }
        if (item(136)) {
            // Only enemies without state 2 enter the pool, so the draw is not spent on one that
            // has it already. If all of them have it, nothing happens.
            std::vector<int> pool;
            for (int slot : Q::OccupiedEnemySlots()) {
                if (Q::Enemy(slot)->GetStatesNumber(2) < 0) {
                    pool.push_back(slot);
                }
            }
            for (int slot : DrawEnemies(pool, 1)) {
                EnemyState(slot, 2, 2);
            }
        }
        if (item(148)) {
            // Rank 4 on a sea field, 2 elsewhere. It comes on top of passive 37, which makes its
            // own call above.
            tide(3, g && g->NowField == GridDateBase::GridType::Sea ? 4 : 2);
        }
        break;
    case Chess::Fire_Red:
        if (item(42)) {
            // Goes over all four slots, not just the occupied ones.
            for (int slot = 0; slot < 4; ++slot) {
                if (MinionSkill* s = Q::MinionBehaviour(slot)) {
                    s->ManaAdd(Colour::Fire, 4);
                }
            }
        }
        if (item(139)) {
            OnBoard([](::GameManager& b) { b.ChessBoom(1, Chess::Fire_Red); });
        }
        if (item(159)) {
            OnBoard([](::GameManager& b) { b.ChessAdd(2, Chess::Fire_Red); });
        }
        // The counterpart of the light case: item 178 adds two light pieces after a fire clear and
        // two fire pieces after a light clear.
        if (item(178)) {
            OnBoard([](::GameManager& b) { b.ChessAdd(2, Chess::Light_Yellow); });
        }
        if (passive(37)) {
            tide(4, 2);
        }
        break;
    case Chess::Earth_Brown:
        if (passive(37)) {
            tide(5, 2);
        }
        break;
    case Chess::Dark_Purple:
        if (item(81)) {
            OnBoard([](::GameManager& b) { b.ChessTrans(5, Chess::Light_Yellow, Chess::Dark_Purple); });
        }
        if (item(115)) {
            OnBoard([](::GameManager& b) { b.ChessAdd(3, Chess::Attack_Sword); });
        }
        if (passive(37)) {
            tide(6, 2);
        }
        break;
    case Chess::Attack_Sword:
        if (passive(2)) {
            // One sword more than the hero level, so level 2 adds three.
            OnBoard([level](::GameManager& b) { b.ChessAdd(level + 1, Chess::Attack_Sword); });
        }
        if (passive(16) && hero) {
            // Half the hero's attack, rounded down: 7 attack gives 3 shield.
            EveryOccupiedMinion(&Shield, hero->NowAttack / 2);
        }
        if (item(77)) {
            for (int slot : Q::OccupiedMinionSlots()) {
                MinionSkill* s = Q::MinionBehaviour(slot);
                // Started without being awaited, unlike the steps of OnebyoneCombo, so these
                // combos run side by side and this method goes on at once.
                s->startTask(s->ComboAdd(Colour::All));
            }
        }
        if (item(145)) {
            for (int slot : DrawEnemies(Q::OccupiedEnemySlots(), 1)) {
                EnemyState(slot, 0, 3);
            }
        }
        if (item(147)) {
            EveryOccupiedMinion(&Heal, 4);
        }
        if (item(155)) {
            for (int slot : DrawEnemies(Q::OccupiedEnemySlots(), 1)) {
                Q::Enemy(slot)->ColdNumberReduce(-1);
            }
        }
        break;
    default:
        break;
    }
    // Stands outside the switch, so it also applies to colours that have no case there. Each
    // occupied enemy whose card holds the cleared colour takes level + 2, for instance 5 at level
    // 3, as a hit that is neither attack nor magic.
    if (passive(34) && g) {
        for (int slot : Q::OccupiedEnemySlots()) {
            const std::vector<Chess> colours = g->GetColourTypes(Q::Enemy(slot)->TheCard.Number);
            if (std::find(colours.begin(), colours.end(), ChessColour) != colours.end()) {
                DamageEffects(slot, level + 2, false, false);
            }
        }
    }
    (void)heroEvents;
}

// The item effects are started here one after another, each test independent of the others. The
// quad skills of the hero and the minions come last, in a task of their own, so the method returns
// before they have finished.
void GameFightC::LetsQuad(ChessColour colour, int number) {
    hx::Log::debug("GameFightC::LetsQuad(%d, %d)", static_cast<int>(colour), number);
    if (Q::HasItem(22)) {
        EveryOccupiedMinion(&Mana, 1);
        if (HeroEvents* hero = Q::HeroBehaviour()) {
            hero->ManaAdd(Colour::All, 1);
        }
    }
    if (Q::HasItem(88)) {
        OnBoard([](::GameManager& b) { b.ChessAdd(2, Chess::Attack_Sword); });
    }
    // The pieces are counted before they are deleted, since the count is also the shield: nine
    // Normal pieces of the colour give each occupied minion 9. Sword and other non-element runs do
    // not trigger it.
    if (Q::HasItem(90) && IsElement(colour)) {
        int n = 0;
        OnBoard([&n, colour](::GameManager& b) {
            n = b.GetChessNumber(ChessType::Normal, colour);
            b.DeletaColorChess(n, colour);
        });
        EveryOccupiedMinion(&Shield, n);
    }
    if (Q::HasItem(114) && IsElement(colour)) {
        OnBoard([colour](::GameManager& b) { b.ChessBoom(1, colour); });
    }
    if (Q::HasItem(130) && colour == Chess::Fire_Red) {
        // This reaches empty slots as well, whereas items 22 and 179 give mana to occupied slots
        // only.
        EveryMinionSlot(&Mana, 3);
    }
    if (Q::HasItem(146)) {
        for (int slot : DrawEnemies(Q::OccupiedEnemySlots(), 1)) {
            EnemyState(slot, 0, 2);
        }
    }
    // Needs a run of five or more, so a run of four leaves the cooldowns alone. One button is
    // drawn from those still cooling, which keeps NowCold from falling below 0.
    if (Q::HasItem(177) && number >= 5 && HeroC) {
        std::vector<SkillC*> cooling;
        for (const auto& button : HeroC->SkillCs) {
            if (button && button->NowCold > 0) {
                cooling.push_back(button.get());
            }
        }
        if (!cooling.empty()) {
            SkillC* pick =
                cooling[static_cast<std::size_t>(hx::Random::range(0, static_cast<int>(cooling.size())))];
            --pick->NowCold;
            // Called after the change so that the hero block takes in the new cooldown.
            HeroC->HeroRefresh();
        }
    }
    // Adds to item 22: with both, each occupied minion gets 2 mana from one run, while the hero
    // gets only the 1 of item 22.
    if (Q::HasItem(179)) {
        EveryOccupiedMinion(&Mana, 1);
    }
    if (Q::HasItem(180)) {
        OnBoard([](::GameManager& b) { b.ChessAdd(2, Chess::Water_Blue); });
    }
    if (Q::HasItem(194)) {
        OnBoard([](::GameManager& b) { b.DeletaColorChess(2, Chess::Attack_Sword); });
        // A negative slot means that no enemy is left to hit.
        if (const int slot = Q::RandomOccupiedEnemy(); slot >= 0) {
            DamageEffects(slot, 3, true, false);
        }
    }
    startTask(OnebyoneQuead(number));
}

hx::Task GameFightC::OnebyoneQuead(int number) {
    // Same order as the combo chain: the hero first, then slots 0 to 3, each waiting for the one
    // before.
    if (HeroEvents* hero = Q::HeroBehaviour()) {
        const hx::TaskHandle h = hero->startTask(hero->HeroQuad(number));
        co_await h;
    }
    for (int slot = 0; slot < 4; ++slot) {
        if (MinionSkill* s = Q::MinionBehaviour(slot)) {
            // The running task is also kept in the minion's nowCor. The wait uses a local copy, so
            // a later change of nowCor does not alter which task is awaited here.
            s->nowCor = s->startTask(s->MinionQuad(number));
            const hx::TaskHandle h = s->nowCor;
            co_await h;
        }
    }
}

void GameFightC::OurAttack(int number) {
    hx::Log::debug("GameFightC::OurAttack(%d)", number);
    HeroEvents* hero = Q::HeroBehaviour();
    if (!hero) {
        return;
    }
    // State 49 is added before the attack starts, so it is already in place when HeroAttack runs.
    // A run of three attacks without it.
    if (Q::HasItem(78) && number >= 4) {
        hero->AddStates(49, 1, false, {});
    }
    hero->HeroAttack(number);
}
