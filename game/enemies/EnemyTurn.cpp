// The enemy's turn: the count-down of its prepared action, the action itself, the choice of the next
// one, the defence action, the battlefield entry, the per-card turn-start hooks and the reaction to the
// hero's attack.

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Lifecycle.h"
#include "engine/platform/Numeric.h"
#include "engine/platform/Random.h"
#include "engine/render/SortingGroup.h"
#include "engine/ui/Canvas.h"
#include "game/NotBuiltYet.h"
#include "game/battle/GameFightC.h"
#include "game/battle/GameManager.h"
#include "game/battle/SortingC.h"
#include "game/data/Globle.h"
#include "game/enemies/EnemyC.h"
#include "game/enemies/EnemyDetail.h"
#include "game/enemies/EnemyRules.h"
#include "game/hero/ThrowBurst.h"
#include "game/hero/effects/DefenceC.h"
#include "game/hero/effects/Effects.h"
#include "game/minions/FightQuery.h"
#include "game/minions/MinionC.h"
#include "game/minions/MinionSkill.h"

#include <algorithm>

namespace {

using A = TableEnums::AtionType;
using Colour = TableEnums::ChessColourType;

using enemy_detail::HasAny;
using enemy_detail::Show;

// A probability test of the turn-start hooks.
bool Chance() {
    return hx::Random::value() < 0.2f;
}

} // namespace

// ---- View helpers --------------------------------------------------------------------------------------

void EnemyC::ShowCold() {
    if (ColdText) {
        ColdText->text = std::to_string(ColdNumber);
    }
}

// Ready means full opacity with a running animator; otherwise the icon is half transparent and
// stands still.
void EnemyC::ActionLook(bool ready) {
    if (!Action) {
        return;
    }
    hx::Color c = Action->color;
    c.a = ready ? 1.0f : 0.5f;
    Action->color = c;
    if (auto* animator = Action->entity()->getComponent<hx::Animator>()) {
        animator->setEnabled(ready);
    }
}

// Gives the playing time in seconds: a clip of 1.2 s at speed 2 takes 0.6 s. A speed of 0 or less
// is read as 1. A missing animator, state or clip gives 0, so waits built on it end at once.
float EnemyC::StateLength(std::string_view state) const {
    const auto* animator = getComponent<hx::Animator>();
    if (!animator || !animator->controller()) {
        return 0;
    }
    const auto& controller = *animator->controller();
    const hx::AnimatorState* s = controller.findState(state);
    const hx::AnimationClip* clip = s ? controller.findClip(s->clip) : nullptr;
    return clip ? clip->length / (s->speed > 0 ? s->speed : 1) : 0;
}

void EnemyC::PlayState(std::string_view state) {
    if (auto* animator = getComponent<hx::Animator>(); animator && !state.empty()) {
        animator->play(state);
    }
}

void EnemyC::SetOrders(int group, int canvas) {
    SortingC::SetOrders(*entity(), group, canvas);
}

void EnemyC::PlayOnce(const std::string& clip) {
    if (clip.empty()) {
        return;
    }
    if (auto* source = getComponent<hx::AudioSource>()) {
        if (auto loaded = hx::AudioClip::load(clip)) {
            source->playOneShot(loaded);
        }
    }
}

// ---- Action choice and count-down
// ----------------------------------------------------------------------------

void EnemyC::ChoiceAction() {
    const EnemyRules::Mode mode = EnemyRules::CurrentMode();
    const std::vector<A>& loop = EnemyRules::Loop(ThisEnemy, mode);
    // Wraps in both directions: with 4 entries, index 5 gives entry 1 and index -1 gives entry 3.
    // An empty loop would divide by zero, so both uses check for it first.
    const auto at = [&](int index) {
        const int n = static_cast<int>(loop.size());
        return loop[static_cast<std::size_t>(((index % n) + n) % n)];
    };
    if (!loop.empty()) {
        NowAction = at(ThisActionNumber);
    }
    // With an empty RandomAtion the action stays Random and ends in the default branch of
    // TurnStart.
    if (NowAction == A::Random && !ThisEnemy.RandomAtion.empty()) {
        const int i = hx::Random::range(0, static_cast<int>(ThisEnemy.RandomAtion.size()));
        NowAction = ThisEnemy.RandomAtion[static_cast<std::size_t>(i)];
    }
    if (NowAction == A::Spell && !IsTimeJudge()) {
        // The spell is passed over: the next entry is taken as it stands.
        ++ThisActionNumber;
        // The replacement is not tested again and may itself be a spell or a random entry. A spell
        // passed over at number 2 uses entry 3 and leaves the number at 4.
        if (!loop.empty()) {
            NowAction = at(ThisActionNumber);
        }
    }
    // Must follow the last change of NowAction, since the count and the icon both depend on the
    // final action.
    ColdNumber = EnemyRules::ColdFor(NowAction, ThisEnemy, mode);
    ShowCold();
    if (Action) {
        // The action's enum value is the index into ActionTypes, so that list has to keep the
        // enum's order.
        const auto icon = static_cast<std::size_t>(NowAction);
        Action->spriteName = icon < ActionTypes.size() ? ActionTypes[icon] : std::string();
    }
    ActionLook(false);
    ++ThisActionNumber;
}

void EnemyC::ColdNumberReduce(int Number) {
    // The four states block only a reduction; a negative Number still lengthens the count.
    if (!(Number > 0 && HasAny(*this, {18, 25, 27, 43}))) {
        ColdNumber -= Number;
    }
    if (ColdNumber < 0) {
        ColdNumber = 0;
        ActionLook(true);
    } else {
        // A count of 1 already looks ready, because the next turn's own tick brings it to 0 and
        // the action falls due. An empty slot takes the ready look too.
        ActionLook(!(ColdNumber > 1 && Occupied()));
    }
    ShowCold();
}

// Answers the opposite of what its name suggests: true as soon as one occupied minion slot is
// without state 14, false when no such minion is left. The spell branch of TurnStart relies on
// this sense.
bool EnemyC::IsMinionsAllDie() const {
    for (int slot = 0; slot < 4; ++slot) {
        MinionSkill* m = FightQuery::MinionBehaviour(slot);
        if (FightQuery::MinionOccupied(slot) && (!m || m->GetStatesNumber(14) < 0)) {
            return true;
        }
    }
    return false;
}

// ---- The turn --------------------------------------------------------------------------------------------

hx::Task EnemyC::TurnStart() {
    if (Occupied() && IsStart) {
        // State 35 stops this tick but not ColdNumberReduce, whose own list lacks it.
        if (!HasAny(*this, {18, 25, 27, 35, 43})) {
            --ColdNumber;
        }
        ShowCold();
    }
    // Stands after the tick, so a newly arrived enemy does not lose a count on the turn that sets
    // it.
    if (Occupied() && !IsStart) {
        Show(Cold, true);
        Show(ColdText, true);
        Show(Action, true);
        ActionLook(true);
        ThisActionNumber = 0;
        ChoiceAction();
        if (GameFightC* fight = FightQuery::Fight(); fight && fight->IsOnField(false, 32) >= 0) {
            ColdNumberReduce(1);
        }
        if (const Globle* g = FightQuery::Run(); g && g->UnBlockTeach[1] == 1) {
            ++ColdNumber;
            ShowCold(); // the tutorial's count-down shows what it really holds
        }
        IsStart = true;
    }

    StatesLogic();
    ++TurnNumber;
    startTask(CountDownSkill());
    // Neither task is awaited, so the turn goes on while a hook still waits, for instance for its
    // projectile. nowCor keeps only the latest task and is overwritten below by a defence or a
    // spell.
    nowCor = startTask(EnemyTurnStart());

    if (ColdNumber <= 1 || !Occupied()) {
        if (Globle* g = FightQuery::Run()) {
            g->OpenBigTips(NowAction == A::Spell ? 17 : 16);
        }
        ActionLook(true);
    } else {
        ActionLook(false);
    }

    // A count of 1 only gets the ready look above; the action itself needs a count below 1.
    if (ColdNumber < 1 && Occupied()) {
        bool lost = false;
        if (GetStatesNumber(2) >= 0) {
            ChoiceAction(); // the action is lost, without the shield of state 38
            lost = true;
        } else {
            if (NowAction == A::Random && !ThisEnemy.RandomAtion.empty()) {
                // A random entry left unresolved by a passed-over spell resolves now, before it acts.
                const int i = hx::Random::range(0, static_cast<int>(ThisEnemy.RandomAtion.size()));
                NowAction = ThisEnemy.RandomAtion[static_cast<std::size_t>(i)];
            }
            switch (NowAction) {
            case A::Attack:
            case A::Heavy:
                // State 37 takes away the blow and its wait, but the action is still spent: the
                // next one is chosen below.
                if (GetStatesNumber(37) < 0) {
                    EnemyAttack(NowAction == A::Heavy);
                    const float wait = StateLength(AttackHeroAn);
                    co_await hx::seconds(wait);
                }
                break;
            case A::Defence: {
                nowCor = startTask(Defence());
                // The defence task is not awaited itself; 0.4 s leaves room for the 0.3 s after
                // which it grants the shield.
                co_await hx::seconds(0.4);
                break;
            }
            case A::Spell:
                // Without a minion free of state 14, or under state 37, the spell is skipped
                // without a wait and still counts as used.
                if (IsMinionsAllDie() && GetStatesNumber(37) < 0) {
                    spellCor_ = startTask(Skill());
                    nowCor = spellCor_;
                    // The local copy keeps the wait on this spell even if spellCor_ is assigned
                    // again meanwhile.
                    const hx::TaskHandle spell = spellCor_;
                    co_await spell;
                }
                break;
            default: {
                // A random action with nothing to resolve to: the hero-attack pose, and no blow.
                poseOnly_ = true;
                freeOnHero_ = false;
                PlayState(AttackHeroAn);
                const float wait = StateLength(AttackHeroAn);
                co_await hx::seconds(wait);
                break;
            }
            }
        }
        if (!lost) {
            // GetStatesNumber gives an index into states, negative when the state is absent, so 0
            // is a hit. The shield comes even if state 37 stopped the action.
            if (const int s = GetStatesNumber(38); s >= 0) {
                const auto& d = states[static_cast<std::size_t>(s)].Date;
                BeShield(d.empty() ? 0 : d[0]);
            }
            ChoiceAction();
        }
    }

    StatesTurnAdd();
    co_await hx::nextFrame();
}

hx::Task EnemyC::Defence() {
    const Globle* g = FightQuery::Run();
    // Worked out before the wait, so the number on the effect and the shield gained are the same.
    // Without a run the difficulty counts as 0.
    const int value = EnemyRules::DefenceValue(ThisEnemy, g ? g->NowDifficulty : 0, TheCard.Rare);
    GameFightC* fight = FightQuery::Fight();
    hx::Handle<hx::Entity> effect;
    if (fight && fight->DefenceGo) {
        effect = Effects::Spawn(fight->DefenceGo, transform().position());
        if (auto* shield = effect ? effect->getComponent<DefenceC>() : nullptr) {
            shield->Number = value;
        }
    }
    // The shield is gained once the effect shows it (0.3 s after it appears).
    if (effect) {
        co_await Effects::Landed(effect);
    } else {
        co_await hx::seconds(0.3);
    }
    ChangeStats(2, value);
}

hx::Task EnemyC::IntoBattleField() {
    co_await hx::nextFrame();
    // This card casts on arrival, one frame later, without a count-down or an action choice.
    if (TheCard.Number == 333) {
        spellCor_ = startTask(Skill());
        nowCor = spellCor_;
    }
}

// ---- Per-card turn-start hooks
// --------------------------------------------------------------------------------

hx::Task EnemyC::EnemyTurnStart() {
    GameManager* board = FightQuery::Board();
    const int L = TheCard.Level;
    const bool sea = FightQuery::Run() && FightQuery::Run()->NowField == GridDateBase::GridType::Sea;
    double wait = 0;
    switch (TheCard.Number) {
    case 1:
        if (Chance()) {
            BeShield(NowAttack);
            wait = 0.3;
        }
        break;
    case 13:
        // Stops once its own shield reaches three times its attack: at attack 4 a shield of 11
        // still triggers it, 12 does not. At level 2 every living enemy, itself included, gains 6.
        if (NowShield < 3 * NowAttack) {
            const int amount = L + 4;
            for (int slot = 0; slot < 4; ++slot) {
                EnemyC* e = FightQuery::Enemy(slot);
                if (e && e->Occupied() && e->NowHealth > 0) {
                    e->BeShield(amount);
                }
            }
            wait = 0.1;
        }
        break;
    case 42:
        if (Chance()) {
            // A projectile at a minion; its hit heals this enemy by as much.
            const int target = IsChoiceJudge(false);
            hx::Handle<ThrowBurst> shot;
            if (hx::Entity* effect = FightQuery::CardEffect(TheCard.Number, transform().position(), 0)) {
                ThrowBurst* burst = effect->getComponent<ThrowBurst>();
                if (!burst) {
                    burst = effect->addComponent<ThrowBurst>();
                }
                burst->IsEnemy = false;
                burst->Target = target;
                shot = burst;
            }
            // The handle turns false when the burst is destroyed, so the loop also ends if the
            // projectile vanishes early. Without an effect the hit follows at once.
            while (shot && shot->toend) {
                co_await hx::nextFrame();
            }
            // A lowered attack neither hits nor heals (a negative heal would hurt the enemy itself).
            const int amount = std::max(0, hx::truncToInt(static_cast<float>(NowAttack) * 0.7f));
            HitOurs(target, amount, true, false);
            if (amount > 0) {
                BeHealth(amount);
            }
        }
        break;
    case 156:
        if (board) {
            // Both counts double at sea, though written differently: at level 2, 3 becomes 6 for
            // each.
            board->DeleUnColorChess(sea ? (L + 1) * 2 : L + 1, Colour::Water_Blue);
            board->DeletaColorChess(sea ? L * 2 + 2 : L + 1, Colour::Attack_Sword);
        }
        wait = 0.3;
        break;
    case 157:
        if (board) {
            board->DeleUnColorChess(L + 3, Colour::Water_Blue);
            board->DeletaColorChess(L + 3, Colour::Attack_Sword);
        }
        break;
    case 186:
        if (board) {
            board->DeletaColorChess(L + 3, Colour::Attack_Sword);
        }
        break;
    case 192:
        if (GameFightC* fight = FightQuery::Fight()) {
            fight->HurtEffects(IsChoiceJudge(false), L + 2, true, false);
        }
        break;
    case 196:
        if (Chance()) {
            if (board) {
                board->DeleUnColorChess(L + 6, Colour::Wind_Gary);
            }
            wait = 0.3;
        }
        break;
    case 199:
        if (board) {
            board->DeletaColorChess(L + 3, Colour::Choose);
        }
        break;
    default:
        break;
    }
    // One shared pause for the hooks that set it; the others leave it at 0 and end on the next
    // frame.
    if (wait > 0) {
        co_await hx::seconds(wait);
    }
    co_await hx::nextFrame();
}

// Depends on state 89 and not on the card number, so any enemy bearing it reacts.
hx::Task EnemyC::EnemySkillAfterHeroAttack() {
    if (GetStatesNumber(89) >= 0) {
        if (GameManager* board = FightQuery::Board()) {
            board->ChessAdd(2, Colour::Poison_Green);
        }
    }
    co_await hx::nextFrame();
}
