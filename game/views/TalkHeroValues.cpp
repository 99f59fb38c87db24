/*
 * Collects the hero numbers that TalkMarkup puts into skill texts. The level comes from the run
 * data in Globle, attack and magic from the HeroC held by a controller: Tooltip picks that
 * controller by the active scene, StatsHero by the act number, where 0 means the tower. Nothing is
 * cached, so each call reads the current values.
 */
#include "game/views/TalkHeroValues.h"

#include "game/SceneNames.h"
#include "game/battle/GameFightC.h"
#include "game/data/Globle.h"
#include "game/hero/HeroC.h"
#include "game/map/BMapC.h"
#include "game/tower/PataC.h"

namespace {

int heroLevel() {
    const Globle* g = Globle::Ins();
    return g ? g->NowHero.Level : 0;
}

const HeroC* mapHero() {
    const BMapC* map = BMapC::Ins();
    return map ? map->HeroC.get() : nullptr;
}

const HeroC* battleHero() {
    const GameFightC* fight = GameFightC::Ins();
    return fight ? fight->HeroC.get() : nullptr;
}

const HeroC* towerHero() {
    const PataC* tower = PataC::Ins();
    return tower ? tower->HeroC.get() : nullptr;
}

} // namespace

TalkMarkup::SkillValues TalkHeroValues::Tooltip() {
    TalkMarkup::SkillValues v;
    v.MagicColour = TalkMarkup::kBattleBlue;
    // A hero of level 3 gives offset 2, so an "i" code with argument 1 prints 3.
    v.LevelOffset = heroLevel() - 1;
    const std::string scene = Globle::ActiveScene();
    const HeroC* hero = scene == SceneNames::BigMap        ? mapHero()
                        : scene == SceneNames::SampleScene ? battleHero()
                                                           : nullptr;
    v.HasNumbers = hero != nullptr;
    if (hero) {
        v.Attack = hero->NowAttack;
        v.Magic = hero->NowMagic;
    }
    return v;
}

TalkMarkup::HeroValues TalkHeroValues::StatsHero() {
    const Globle* g = Globle::Ins();
    const HeroC* hero = g && g->ActNumber == 0 ? towerHero() : mapHero();
    TalkMarkup::HeroValues v;
    v.Level = heroLevel();
    if (hero) {
        v.Attack = hero->NowAttack;
        v.Magic = hero->NowMagic;
    }
    return v;
}
