// The spell sequence of an enemy, its targets, its timing and the blow at the hit frame of the
// free-attack and charge clips. Per card number these look up EnemySpells; the rules all cards share
// are here.

#include "engine/platform/Log.h"
#include "engine/platform/Numeric.h"
#include "engine/platform/Random.h"
#include "game/battle/GameFightC.h"
#include "game/enemies/EnemyC.h"
#include "game/enemies/EnemyDetail.h"
#include "game/enemies/EnemySpells.h"
#include "game/enemies/EnemyTargets.h"
#include "game/minions/FightQuery.h"
#include "game/minions/MinionC.h"
#include "game/minions/MinionSkill.h"

#include <algorithm>
#include <set>
#include <string>

namespace {

// A behaviour of a card that is not written yet; said once per card and kind.
void NotWritten(const char* what, int card) {
    static std::set<std::pair<std::string, int>> seen;
    if (seen.insert({what, card}).second) {
        hx::Log::warning("EnemyC: the %s of enemy card %d is not built yet", what, card);
    }
}

} // namespace

hx::Task EnemyC::Skill() {
    const int card = TheCard.Number;
    if (const EnemySpell* spell = EnemySpells::Find(card); spell && spell->body) {
        co_await spell->body(*this);
    } else if (EnemySpells::HasBody(card)) {
        // Until its spell is written the enemy attacks instead.
        NotWritten("spell", card);
        EnemyAttack(false);
        const float wait = StateLength(AttackHeroAn);
        co_await hx::seconds(wait);
    }
    co_await hx::nextFrame();

    // Minion card 273 (or a minion carrying its passive) strikes back at every caster.
    GameFightC* fight = FightQuery::Fight();
    const int striker = fight ? fight->IsOnField(true, 273) : -1;
    if (striker < 0) {
        co_return;
    }
    FightQuery::CardEffect(273, transform().position(), 2);
    co_await hx::seconds(0.1);
    const MinionC* m = FightQuery::Minion(striker);
    const int fromMinion = m ? hx::truncToInt(0.7f * static_cast<float>(m->NowMagic)) : 0;
    HitEnemy(PosNumber, std::max(fromMinion, NowMagic), false, true);
}

int EnemyC::IsChoiceJudge(bool IsOur) {
    const int card = TheCard.Number;
    if (const EnemySpell* spell = EnemySpells::Find(card); spell && spell->choice) {
        return spell->choice(*this, IsOur);
    }
    if (EnemySpells::HasChoiceRule(card)) {
        NotWritten("target rule", card);
    }
    return EnemyTargets::Default(IsOur);
}

bool EnemyC::IsTimeJudge() const {
    const int card = TheCard.Number;
    if (const EnemySpell* spell = EnemySpells::Find(card); spell && spell->time) {
        return spell->time(*this);
    }
    if (EnemySpells::HasTimeRule(card)) {
        NotWritten("cast condition", card);
    }
    return !FightQuery::OccupiedMinionSlots().empty();
}

void EnemyC::SkillAnimation() {
    PlayOnce(AttackAu);
    SetOrders(14, 13);
    if (!IsSkill) {
        HitOurs(OurNumber, EnemyDamageNumber, true, false);
        return;
    }
    const int card = TheCard.Number;
    if (const EnemySpell* spell = EnemySpells::Find(card); spell && spell->hit) {
        spell->hit(*this);
    } else if (EnemySpells::HasSkillHit(card)) {
        NotWritten("skill hit", card);
    }
    IsSkill = false;
}
