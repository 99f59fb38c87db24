// The skill button's clicks, keys and aiming.

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/battle/ChessC.h"
#include "game/battle/FSM.h"
#include "game/battle/GameFightC.h"
#include "game/battle/GameManager.h"
#include "game/battle/MouseC.h"
#include "game/battle/UIC.h"
#include "game/data/Globle.h"
#include "game/enemies/EnemyC.h"
#include "game/frontend/TeachC.h"
#include "game/hero/HeroC.h"
#include "game/hero/HeroEvents.h"
#include "game/hero/HeroVisuals.h"
#include "game/hero/SkillC.h"
#include "game/minions/MinionC.h"

#include <array>
#include <string>

namespace {

// Drawing orders of a unit at rest, and raised above the dark overlay while a skill aims at it.
constexpr int kRestCanvas = 10;
constexpr int kRestGroup = 9;
constexpr int kRaisedCanvas = 32;
constexpr int kRaisedGroup = 31;
constexpr int kBoardRaised = 31;
// A state that makes an enemy untargetable by skills.
constexpr int kHiddenState = 14;

constexpr std::array<const char*, 4> kSkillButtons = {"HeroSkill01", "HeroSkill02", "HeroSkill03",
                                                      "HeroSkill04"};

// The tutorial's guided page that teaches the skill button.
bool OnSkillPage() {
    const Globle* g = Globle::Ins();
    return g && g->UnBlockTeach[1] == 1 && g->UnBlockTeach[2] == 20 && g->UnBlockTeach[3] == 0;
}

void SetCursor(MouseC::CursorType type) {
    if (hx::Camera* cam = hx::Camera::main()) {
        if (auto* mouse = cam->entity()->getComponent<MouseC>()) {
            mouse->TransCursor(type);
        }
    }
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

bool Untargetable(const EnemyC& enemy) {
    return enemy.GetStatesNumber(kHiddenState) != -1;
}

} // namespace

void SkillC::onPointerOver() {
    if (hx::Input::getMouseButtonDown(0)) {
        ClickSkillMode();
    }
}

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
    if (hx::Input::getMouseButtonDown(1) || hx::Input::getButtonDown("Cancel")) {
        SkillModeOff();
        return;
    }
    if (!hx::Input::getMouseButtonDown(0) || Globle::IsPointerOverUIObject()) {
        return;
    }
    const hx::Camera* cam = hx::Camera::main();
    if (!cam) {
        return;
    }
    for (const hx::RaycastHit& hit :
         hx::Physics::raycastAll(cam->screenPointToRay(hx::Input::mousePosition()))) {
        hx::Entity* object = hit.collider ? hit.collider->entity() : nullptr;
        if (object && FitsTarget(*object)) {
            startTask(SkillFire(object));
            return;
        }
        // A hit on something the skill cannot take ends aiming; a fitting hit further on still fires.
        SkillModeOff();
    }
}

bool SkillC::FitsTarget(const hx::Entity& hit) const {
    const SkillDateBase::ActiveSkill* row = Row(skillnumber);
    if (!row) {
        return false;
    }
    const bool hero = hit.getComponent<HeroEvents>() != nullptr;
    const bool minion = hit.getComponent<MinionC>() != nullptr;
    const bool enemy = hit.getComponent<EnemyC>() != nullptr;
    const bool me = &hit == entity();
    switch (row->Skilltarget) {
    case SkillTarget::OurAll:
        return hero || minion;
    case SkillTarget::All:
        return hero || minion || enemy;
    case SkillTarget::Minions:
        return minion;
    case SkillTarget::MinionsNoMe:
        return minion && !me;
    case SkillTarget::Enemy:
        return enemy;
    case SkillTarget::Chess:
        return hit.getComponent<ChessC>() != nullptr;
    case SkillTarget::AllNoMe:
        return (hero || minion || enemy) && !me;
    default:
        return false;
    }
}

void SkillC::ClickSkillMode() {
    GameFightC* fight = GameFightC::Ins();
    if (!IsLive() || !fight) {
        return; // a read-only display, or outside battle
    }
    const bool blocked = Globle::IsPointerOverUIObject() || HeroVisuals::Shown(Overlay(*fight));
    if (blocked && !OnSkillPage()) {
        return;
    }
    if (!HeroVisuals::Shown(DiReady.get()) || !fight->FSM ||
        fight->FSM->CurrentType() != StateType::OurTurn) {
        return;
    }
    const SkillDateBase::ActiveSkill* row = Row(skillnumber);
    if (!row) {
        return;
    }
    SetCursor(MouseC::CursorType::Magic);
    const SkillTarget kind = row->Skilltarget;
    if (kind == SkillTarget::None) {
        SkillModeOff();
        startTask(SkillFire(nullptr));
    } else if (kind >= SkillTarget::OurAll && kind <= SkillTarget::AllNoMe) {
        HeroVisuals::Show(Overlay(*fight), true);
        RaiseTargets(kind);
        startTask(SkillModeOn());
    } else {
        SkillModeOff();
    }
}

void SkillC::RaiseTargets(SkillTarget kind) {
    GameFightC* fight = GameFightC::Ins();
    auto raise = [](hx::Entity* unit) { HeroVisuals::SetDrawOrder(unit, kRaisedCanvas, kRaisedGroup); };
    const bool hero = kind == SkillTarget::OurAll;
    const bool minions = kind == SkillTarget::OurAll || kind == SkillTarget::All ||
                         kind == SkillTarget::Minions || kind == SkillTarget::MinionsNoMe;
    const bool enemies =
        kind == SkillTarget::All || kind == SkillTarget::Enemy || kind == SkillTarget::AllNoMe;
    if (hero && HeroC) {
        raise(HeroC->entity());
    }
    if (minions) {
        for (const auto& m : fight->Minions) {
            if (m) {
                raise(m->entity());
            }
        }
    }
    if (kind == SkillTarget::MinionsNoMe) {
        HeroVisuals::SetDrawOrder(entity(), kRestCanvas, kRestGroup);
    }
    if (enemies) {
        for (const auto& e : fight->Enemys) {
            if (e && !Untargetable(*e)) {
                raise(e->entity());
            }
        }
    }
    if (kind == SkillTarget::Chess && fight->GameManager) {
        HeroVisuals::SetDrawOrder(fight->GameManager->entity(), kRestCanvas, kBoardRaised);
    }
}

hx::Task SkillC::SkillModeOn() {
    co_await hx::nextFrame();
    SkillMode = true;
    if (OnSkillPage()) {
        if (const GameFightC* fight = GameFightC::Ins()) {
            ShowTutorialHint(*fight, false);
        }
    }
}

void SkillC::SkillModeOff() {
    SetCursor(MouseC::CursorType::Normal);
    SkillMode = false;
    GameFightC* fight = GameFightC::Ins();
    if (!fight) {
        return;
    }
    HeroVisuals::Show(Overlay(*fight), false);
    if (HeroC) {
        HeroVisuals::SetDrawOrder(HeroC->entity(), kRestCanvas, kRestGroup);
    }
    for (const auto& m : fight->Minions) {
        if (m) {
            HeroVisuals::SetDrawOrder(m->entity(), kRestCanvas, kRestGroup);
            m->CloseCardShow();
        }
    }
    for (const auto& e : fight->Enemys) {
        if (e) {
            HeroVisuals::SetDrawOrder(e->entity(), kRestCanvas, kRestGroup);
            e->CloseCardShow();
        }
    }
    if (fight->GameManager) {
        HeroVisuals::SetDrawOrder(fight->GameManager->entity(), kRestCanvas, 0);
    }
    if (OnSkillPage()) {
        ShowTutorialHint(*fight, true);
    }
}
