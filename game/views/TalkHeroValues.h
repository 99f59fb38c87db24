#pragma once

// The hero values the skill texts read from the open scene.

#include "game/views/TalkMarkup.h"

class TalkHeroValues {
public:
    // The skill button tooltip: the map hero in "BigMap", the battle hero in "SampleScene"; elsewhere, or
    // while that scene's controller or hero is missing, no numbers. The level offset is the run hero's
    // Level - 1 (0 - 1 without a game-state object).
    static TalkMarkup::SkillValues Tooltip();
    // The stats panel and the tower screens: the map hero in a campaign, the tower hero in a tower run;
    // 0 attack and magic while that hero is missing.
    static TalkMarkup::HeroValues StatsHero();
};
