#pragma once

// One of the hero's four active-skill buttons: bound to a skill number, it becomes ready by a charge
// that mana of given colours fills, by a cooldown of player turns or by a combo of swap colours that
// fires the skill by itself. A ready skill is used by a click or its named input button in the player's
// turn; skills with a target enter aiming, and the next click on a fitting unit or piece fires them.
// Bound without a hero (InsSkill(n, nullptr)) it is a read-only display for the map, tower and
// collection panels and never reacts.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "game/data/SkillDateBase.h"
#include "game/data/TableEnums.h"

#include <string>
#include <vector>

class HeroC;

class SkillC : public hx::Component {
    HX_COMPONENT(SkillC)

public:
    using ColourType = TableEnums::ColourType;
    using SkillTarget = TableEnums::SkillTarget;

    // ---- View references, set in the scene ----
    hx::Handle<hx::Entity> DiReady; // shown exactly when the skill can be used (the click's readiness test)
    hx::Handle<hx::Entity> tu;      // the icon; tinted by readiness
    hx::Handle<hx::Entity> Power;   // charge panel and remaining charge
    hx::Handle<hx::Entity> PowerText;
    hx::Handle<hx::Entity> Cold; // cooldown panel and remaining turns
    hx::Handle<hx::Entity> ColdText;
    hx::Handle<hx::Entity> mask1; // the charge ring: up to three colour segments split by masks
    hx::Handle<hx::Entity> mask2;
    hx::Handle<hx::Entity> Power1;
    hx::Handle<hx::Entity> Power2;
    hx::Handle<hx::Entity> Power3;
    hx::Handle<hx::Entity> Button; // the frame: Di[0] while charging, Di[1] when the charge is full
    hx::Handle<hx::Entity> Combo1; // combo pips, dark or lit by colour
    hx::Handle<hx::Entity> Combo2;
    hx::Handle<hx::Entity> Combo3;
    hx::Handle<hx::Entity> KeyDi; // hint of the input button
    hx::Handle<hx::Entity> KeyText;
    // Picture sets (sprite names); the colour sets are indexed by ColourType.
    std::vector<std::string> Mask;
    std::vector<std::string> Di;
    std::vector<std::string> PowerColor;
    std::vector<std::string> ComboDark;
    std::vector<std::string> ComboLight;
    int Posnumber = 0;         // 0..3, the button's position (set in the scene)
    int skillnumber = 0;       // row of the active-skill table; 0 = no skill
    hx::Handle<::HeroC> HeroC; // none in read-only displays
    int NowCold = 0;           // remaining cooldown turns
    int NowPower = 0;          // remaining charge
    int MaxCombo = -1;         // number of combo colours (1..3), -1 for a skill without combo
    int NowCombo = -1;         // combo colours still to match; fires at 0
    bool SkillMode = false;    // true while aiming

    HX_FIELDS(DiReady, tu, Power, PowerText, Cold, ColdText, mask1, mask2, Power1, Power2, Power3, Button,
              Combo1, Combo2, Combo3, KeyDi, KeyText, Mask, Di, PowerColor, ComboDark, ComboLight, Posnumber,
              skillnumber, HeroC, NowCold, NowPower, MaxCombo, NowCombo, SkillMode)

    // Binds the button to skill `SkillNumber` (0: hidden). `heroC` null makes a read-only display.
    void InsSkill(int SkillNumber, ::HeroC* heroC);
    // Redraws readiness: charge, then combo, then cooldown (the last applicable check decides).
    void SkillRefresh();
    // Mana towards the charge (charge skills only).
    void ManaAdd(ColourType colour, int number);
    // One swap colour towards the combo; when it completes, runs the combo skill and ends with it.
    hx::Task ComboAdd(ColourType colour);
    // A click (or the input button) on the button.
    void ClickSkillMode();
    // Starts aiming one frame later.
    hx::Task SkillModeOn();
    // Ends aiming: cursor, overlay and every unit's drawing order back.
    void SkillModeOff();
    // The skill took effect: readiness starts again, the after-skill item effects start.
    void SkillOver();

    // The script of a used skill: the shared frame (counters, aiming off) around the body of the skill's
    // number, `target` the clicked unit or piece (none for skills without target).
    hx::Task SkillFire(hx::Handle<hx::Entity> target);
    // The script of a combo skill that fired by itself.
    hx::Task ComboSkill();
    // The equipment effects that follow every used skill.
    hx::Task SrollItemEvent();

    void update() override;
    void onPointerOver() override;

    // ---- Rules, usable without a scene ----
    // The skill-table row of `number`, null outside the table (or without tables).
    static const SkillDateBase::ActiveSkill* Row(int number);
    // The combo colour expected next, Empty when none.
    ColourType ExpectedCombo() const;
    // Whether a ray-cast hit on `hit` fits this skill's target kind.
    bool FitsTarget(const hx::Entity& hit) const;
    // Whether the button reacts at all: bound to a hero (not a read-only display).
    bool IsLive() const;

private:
    void Aim();
    void SetReadyLook(bool ready);
};
