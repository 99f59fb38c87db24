// The skill button's clicks, keys and aiming.

#include "engine/input/Input.h"
#include "game/battle/FSM.h"
#include "game/battle/GameFightC.h"
#include "game/battle/SkillAiming.h"
#include "game/battle/UIC.h"
#include "game/data/Globle.h"
#include "game/frontend/CancelKey.h"
#include "game/frontend/TeachC.h"
#include "game/hero/HeroVisuals.h"
#include "game/hero/SkillC.h"

#include <array>

namespace {

// Indexed by Posnumber, so the order here is the order of the four buttons; update() checks the
// range before it indexes.
constexpr std::array<const char*, 4> kSkillButtons = {"HeroSkill01", "HeroSkill02", "HeroSkill03",
                                                      "HeroSkill04"};

// The tutorial's guided page that teaches the skill button.
bool OnSkillPage() {
    const Globle* g = Globle::Ins();
    return g && g->UnBlockTeach[1] == 1 && g->UnBlockTeach[2] == 20 && g->UnBlockTeach[3] == 0;
}

hx::Entity* Overlay(const GameFightC& fight) {
    return fight.UIC ? fight.UIC->BlackDi.get() : nullptr;
}

TeachC* Tutorial(const GameFightC& fight) {
    return fight.Teach ? fight.Teach->getComponent<TeachC>() : nullptr;
}

void ShowTutorialHint(const GameFightC& fight, bool shown) {
    if (TeachC* teach = Tutorial(fight)) {
        HeroVisuals::Show(teach->TeachDi.get(), shown);
    }
}

} // namespace

void SkillC::onPointerOver() {
    if (hx::Input::getMouseButtonDown(0)) {
        ClickSkillMode();
    }
}

// Aim() comes before the input button's test, so a running aim handles this frame's cancel or
// target click first. Mouse and input button both end in ClickSkillMode(), which holds the
// conditions for use.
void SkillC::update() {
    if (!IsLive() || !GameFightC::Ins()) {
        return;
    }
    if (SkillMode) {
        Aim();
    }
    if (Posnumber >= 0 && Posnumber < static_cast<int>(kSkillButtons.size()) &&
        hx::Input::getButtonDown(kSkillButtons[static_cast<std::size_t>(Posnumber)])) {
        ClickSkillMode();
    }
}

void SkillC::Aim() {
    // A right click or the Cancel key gives up; the skill stays ready.
    if (hx::Input::getMouseButtonDown(1) || CancelKey::Take(*entity())) {
        SkillModeOff();
        return;
    }
    // A click that lands on the interface is not a target choice, and aiming goes on.
    if (!hx::Input::getMouseButtonDown(0) || Globle::IsPointerOverUIObject()) {
        return;
    }
    const SkillDateBase::ActiveSkill* row = Row(skillnumber);
    if (!row) {
        return;
    }
    // A hit on something the skill cannot take ends aiming; a fitting hit further on still fires.
    const SkillAiming::Picked picked = SkillAiming::Pick(row->Skilltarget, entity());
    if (picked.missed) {
        SkillModeOff();
    }
    // A hit without a miss needs no SkillModeOff() here, because SkillFire() ends aiming itself
    // before it runs the body.
    if (picked.hit) {
        startTask(SkillFire(picked.hit));
    }
}

bool SkillC::FitsTarget(const hx::Entity& hit) const {
    const SkillDateBase::ActiveSkill* row = Row(skillnumber);
    return row && SkillAiming::Fits(row->Skilltarget, hit, entity());
}

void SkillC::ClickSkillMode() {
    GameFightC* fight = GameFightC::Ins();
    if (!IsLive() || !fight) {
        return; // a read-only display, or outside battle
    }
    const bool blocked = Globle::IsPointerOverUIObject() || HeroVisuals::Shown(Overlay(*fight));
    // The tutorial page lifts only this test; the ready look and the player's turn are still
    // required below.
    if (blocked && !OnSkillPage()) {
        return;
    }
    // The visible DiReady picture is itself the readiness state, so whatever shows or hides it
    // also allows or blocks the skill.
    if (!HeroVisuals::Shown(DiReady.get()) || !fight->FSM ||
        fight->FSM->CurrentType() != StateType::OurTurn) {
        return;
    }
    const SkillDateBase::ActiveSkill* row = Row(skillnumber);
    if (!row) {
        return;
    }
    // Set before the kind is looked at; the two branches that do not aim call SkillModeOff(),
    // which puts the cursor back.
    SkillAiming::MagicCursor();
    const SkillTarget kind = row->Skilltarget;
    if (kind == SkillTarget::None) {
        SkillModeOff();
        startTask(SkillFire(nullptr));
    } else if (SkillAiming::Aims(kind)) {
        SkillAiming::Begin(kind, entity(), SkillAiming::Caster::Hero);
        startTask(SkillModeOn());
    } else {
        SkillModeOff();
    }
}

hx::Task SkillC::SkillModeOn() {
    // Aim() reads the same kind of left press that hit the button. With SkillMode raised at once,
    // that press could also count as the target click, so the flag waits for the next frame.
    co_await hx::nextFrame();
    SkillMode = true;
    CancelKey::Opened(entity());
    if (OnSkillPage()) {
        if (const GameFightC* fight = GameFightC::Ins()) {
            ShowTutorialHint(*fight, false);
        }
    }
}

// Also runs when no aim is active, for a skill without target and at the start of SkillFire(), so
// its steps must bear being repeated.
void SkillC::SkillModeOff() {
    SkillMode = false;
    CancelKey::Closed(entity());
    SkillAiming::End();
    if (OnSkillPage()) {
        if (const GameFightC* fight = GameFightC::Ins()) {
            ShowTutorialHint(*fight, true);
        }
    }
}
