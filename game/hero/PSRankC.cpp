#include "game/hero/PSRankC.h"

#include "engine/core/Entity.h"
#include "engine/render/TextRenderer.h"
#include "game/battle/GameFightC.h"
#include "game/enemies/EnemyC.h"
#include "game/hero/HeroC.h"
#include "game/hero/HeroEvents.h"
#include "game/minions/MinionC.h"
#include "game/minions/UnitStates.h"

#include <string>

void PSRankC::IntoStateDate(int type, int pos, bool Isenemy) {
    StateType = type;
    PosNumber = pos;
    IsEnemy = Isenemy;
    ChangeRank();
}

int PSRankC::OwnerRank() const {
    const GameFightC* fight = GameFightC::Ins();
    if (!fight) {
        return 0;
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
        states = &fight->HeroC->HeroEvents->states;
    }
    if (!states) {
        return 0;
    }
    const int i = UnitStates::Find(*states, StateType);
    return i < 0 ? 0 : (*states)[static_cast<std::size_t>(i)].Rank;
}

void PSRankC::ChangeRank() {
    hx::Entity* rank = entity()->findChild("Rank");
    if (!rank) {
        return;
    }
    if (auto* text = rank->getComponent<hx::TextRenderer>()) {
        text->text = std::to_string(OwnerRank());
    }
}
