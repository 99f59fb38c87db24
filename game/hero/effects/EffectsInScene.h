#pragma once

// What the battle scene takes from the effect library: the fight's templates (damage, heal and shield
// numbers, the enemy's shield, the eat effect, the hero's attack patterns) from the card table's
// references, every effect template read once while the scene is built (so no fight frame waits for a
// file), and the effect debug keys.

class GameFightC;

class EffectsInScene {
public:
    // The archives that hold effect templates.
    static constexpr const char* kArchives[] = {
        "AB/attacktype.wenjian", "AB/shieldhealth.wenjian", "AB/havetarget.wenjian",  "AB/eff01.wenjian",
        "AB/eff02.wenjian",      "AB/oneshot.wenjian",      "AB/ridercharge.wenjian", "AB/states.wenjian"};

    static void Place(GameFightC& fight);
    // Fills the fight's template fields the scene left empty.
    static void TakeTemplates(GameFightC& fight);
    // Reads every template of the effect archives that are open.
    static void Preload();
};
