/*
 * Binds a state marker to its owner and redraws it from the owner's current state. The marker
 * keeps only the type, slot and side, and looks the state up through the running fight at each
 * redraw, so it holds no copy that could go stale. Without a fight, an owner or a matching state
 * it draws rank 0.
 */
#include "game/hero/PSRankC.h"

#include "engine/core/Entity.h"
#include "engine/render/TextRenderer.h"
#include "game/battle/GameFightC.h"
#include "game/enemies/EnemyC.h"
#include "game/hero/HeroC.h"
#include "game/hero/HeroEvents.h"
#include "game/hero/effects/EffectParts.h"
#include "game/hero/effects/EffectRules.h"
#include "game/hero/effects/ElementDragonC.h"
#include "game/minions/MinionC.h"

#include <string>

// All three keys must be set before ChangeRank, which uses them to find the state.
void PSRankC::IntoStateDate(int type, int pos, bool Isenemy) {
    StateType = type;
    PosNumber = pos;
    IsEnemy = Isenemy;
    ChangeRank();
}

const StatesDate::State* PSRankC::OwnerState() const {
    const GameFightC* fight = GameFightC::Ins();
    if (!fight) {
        return nullptr;
    }
    const std::vector<StatesDate::State>* states = nullptr;
    if (IsEnemy && PosNumber >= 0 && PosNumber < 4) {
        if (const EnemyC* e = fight->Enemys[static_cast<std::size_t>(PosNumber)].get()) {
            states = &e->states;
        }
    } else if (!IsEnemy && PosNumber >= 0 && PosNumber < 4) {
        if (const MinionC* m = fight->Minions[static_cast<std::size_t>(PosNumber)].get()) {
            states = &m->states;
        }
    } else if (!IsEnemy && fight->HeroC && fight->HeroC->HeroEvents) {
        // Reached for the hero side with any slot outside 0 to 3. An enemy marker with such a slot
        // matches no branch and finds nothing.
        states = &fight->HeroC->HeroEvents->states;
    }
    if (!states) {
        return nullptr;
    }
    // Searched from the back, so of two entries of this type with ranks 2 and 5, in that order,
    // the one with 5 is returned. The pointer leads into the owner's list and must not be kept
    // across changes to it.
    for (auto it = states->rbegin(); it != states->rend(); ++it) {
        if (it->type == StateType) {
            return &*it;
        }
    }
    return nullptr;
}

int PSRankC::OwnerRank() const {
    const StatesDate::State* s = OwnerState();
    return s ? s->Rank : 0;
}

void PSRankC::ChangeRank() {
    const StatesDate::State* state = OwnerState();
    const int rank = state ? state->Rank : 0;
    // Without a pair of rates for this type the emitters are left as they are.
    if (const auto rates = EffectRules::MarkerRates(StateType, rank)) {
        // The rank's pair goes to the first two emitters; any further emitter keeps its own rate.
        for (std::size_t i = 0; i < PSs.size() && i < rates->size(); ++i) {
            if (hx::ParticleSystem* ps = PSs[i].get()) {
                EffectParts::SetRate(*ps, (*rates)[i]);
            }
        }
    }
    if (auto* elements = entity()->getComponent<ElementDragonC>()) {
        // With no state, or one without data, -1 is passed in place of an element.
        elements->Show(state && !state->Date.empty() ? state->Date[0] : -1);
    }
    if (hx::Entity* label = entity()->findChild("Rank")) {
        if (auto* text = label->getComponent<hx::TextRenderer>()) {
            text->text = std::to_string(rank);
        }
    }
}
