// The spell sequence of an enemy, its targets, its timing and the skill hits at the attack clips' hit
// frame. Per card number these look up EnemySpells; the rules shared by all cards are here.

#include "engine/platform/Log.h"
#include "game/enemies/EnemyC.h"
#include "game/enemies/EnemyNotBuilt.h"
#include "game/enemies/EnemySpells.h"

#include <set>

namespace {

// A card whose spell is not written yet casts a plain attack; said once per card number.
void SpellNotWritten(int card) {
    static std::set<int> seen;
    if (seen.insert(card).second) {
        hx::Log::warning("EnemyC::Skill: the spell of enemy card %d is not built yet; it attacks instead",
                         card);
    }
}

} // namespace

hx::Task EnemyC::Skill() {
    const int card = TheCard.Number;
    if (const EnemySpell* spell = EnemySpells::Find(card); spell && spell->body) {
        co_await spell->body(*this);
    } else if (EnemySpells::HasBody(card)) {
        SpellNotWritten(card);
        EnemyAttack(false);
    }
    co_await hx::nextFrame();
    enemy_detail::NotBuilt("EnemyC::Skill (the close after the body)");
}

int EnemyC::IsChoiceJudge(bool) {
    enemy_detail::NotBuilt("EnemyC::IsChoiceJudge");
    return 0;
}

bool EnemyC::IsTimeJudge() const {
    enemy_detail::NotBuilt("EnemyC::IsTimeJudge");
    return true;
}

void EnemyC::SkillAnimation() {
    enemy_detail::NotBuilt("EnemyC::SkillAnimation");
    IsSkill = false;
}
