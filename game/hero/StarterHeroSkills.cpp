// The used skills of the starting heroes: 1 (the squire's heavy blow) and 19 (the apprentice's arcane
// missile). The hero's live NowAttack and NowMagic are read when the blow lands.

#include "game/battle/ScriptVocabulary.h"
#include "game/hero/HeroC.h"
#include "game/hero/SkillC.h"
#include "game/hero/SkillScripts.h"
#include "game/hero/effects/Effects.h"

namespace {

using namespace Script;

// Projectiles of hero skills start above the hero's portrait.
constexpr hx::Vec3 kLaunch{-8, 5, 0};

int HeroAttack(const SkillRun& run) {
    return run.skill.HeroC ? run.skill.HeroC->NowAttack : 0;
}

int HeroMagic(const SkillRun& run) {
    return run.skill.HeroC ? run.skill.HeroC->NowMagic : 0;
}

// 1.5 x attack on the clicked enemy, a tenth of a second after the blow shows.
hx::Task Skill1(SkillRun& run) {
    const Unit foe = ClickedEnemy(run.target);
    if (!foe) {
        co_return;
    }
    run.skill.SkillOver();
    Effects::SkillEffect(run.skill.skillnumber, Point(foe), 2.0f);
    co_await hx::seconds(0.1f);
    run.tally += Hit(foe, Times(HeroAttack(run), 1.5f), Kind::Attack);
}

// 2 x magic on the clicked enemy when the missile lands.
hx::Task Skill19(SkillRun& run) {
    const Unit foe = ClickedEnemy(run.target);
    if (!foe) {
        co_return;
    }
    run.skill.SkillOver();
    co_await Effects::Landed(
        Effects::Shoot(Effects::SkillTemplate(run.skill.skillnumber), kLaunch, true, foe.slot));
    run.tally += Hit(foe, Times(HeroMagic(run), 2.0f), Kind::Magic);
}

} // namespace

void FillStarterHeroSkills(SkillScripts::Tables& t) {
    t.Fire.Add(1, &Skill1);
    t.Fire.Add(19, &Skill19);
}
