/*
 * Marks the possible targets while the player aims a skill, and finds the object under the mouse.
 * Begin shows the overlay, lifts the draw order of the units that suit the skill and remembers
 * them in Raised, from which Targets reads. Pick casts a ray from the mouse position and lets Fits
 * judge each object by its components. End puts cursor, overlay and draw orders back, and should
 * run before another Begin.
 */
#include "game/battle/SkillAiming.h"

#include "engine/core/StaticState.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/battle/ChessC.h"
#include "game/battle/GameFightC.h"
#include "game/battle/GameManager.h"
#include "game/battle/MouseC.h"
#include "game/battle/UIC.h"
#include "game/enemies/EnemyC.h"
#include "game/hero/HeroC.h"
#include "game/hero/HeroEvents.h"
#include "game/hero/HeroVisuals.h"
#include "game/minions/MinionC.h"

namespace SkillAiming {

namespace {

// Rest writes these fixed numbers back instead of the order a unit had before, so they must match
// the units' normal draw order.
constexpr int kRestCanvas = 10;
constexpr int kRestGroup = 9;
constexpr int kRaisedCanvas = 32;
constexpr int kRaisedGroup = 31;
// The board keeps canvas order 10 throughout; only its group order moves between 0 and 31.
constexpr int kBoardRaised = 31;
constexpr int kBoardRest = 0;
// An enemy in this state cannot be aimed at.
constexpr int kHiddenState = 14;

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

// The units the running aim raised.
std::vector<hx::Handle<hx::Entity>>& Raised() {
    static std::vector<hx::Handle<hx::Entity>> raised;
    // The list is static and would outlive the fight, so a reset that empties it is registered
    // along with it.
    static const hx::StaticReset reset(&raised, [] { raised.clear(); });
    return raised;
}

void Raise(hx::Entity* unit) {
    HeroVisuals::SetDrawOrder(unit, kRaisedCanvas, kRaisedGroup);
    if (unit) {
        Raised().emplace_back(unit);
    }
}

void Rest(const hx::Entity* unit) {
    // The cast is needed because the caster comes in as const while its draw order has to change.
    HeroVisuals::SetDrawOrder(const_cast<hx::Entity*>(unit), kRestCanvas, kRestGroup);
    std::erase_if(Raised(), [unit](const hx::Handle<hx::Entity>& h) { return h.get() == unit; });
}

} // namespace

bool Aims(SkillTarget kind) {
    // Relies on the enum's order: a new aiming kind must lie between OurAll and AllNoMe to be
    // accepted.
    return kind >= SkillTarget::OurAll && kind <= SkillTarget::AllNoMe;
}

void Begin(SkillTarget kind, const hx::Entity* caster, Caster who) {
    GameFightC* fight = GameFightC::Ins();
    if (!fight || !Aims(kind)) {
        return;
    }
    HeroVisuals::Show(Overlay(*fight), true);
    // This only forgets the earlier units; their draw order stays raised until End lowers it.
    Raised().clear();
    const bool hero = kind == SkillTarget::OurAll;
    // For AllNoMe the caster matters: a minion's skill raises minions and enemies, a hero's raises
    // enemies only.
    const bool minions = kind == SkillTarget::OurAll || kind == SkillTarget::All ||
                         kind == SkillTarget::Minions || kind == SkillTarget::MinionsNoMe ||
                         (kind == SkillTarget::AllNoMe && who == Caster::Minion);
    const bool enemies =
        kind == SkillTarget::All || kind == SkillTarget::Enemy || kind == SkillTarget::AllNoMe;
    if (hero && fight->HeroC) {
        Raise(fight->HeroC->entity());
    }
    if (minions) {
        for (const auto& m : fight->Minions) {
            if (m) {
                Raise(m->entity());
            }
        }
    }
    if ((kind == SkillTarget::MinionsNoMe || (kind == SkillTarget::AllNoMe && who == Caster::Minion)) &&
        caster) {
        // Has to follow the loop above, which raised the caster with the other minions. Rest also
        // takes it off the list, so Targets leaves it out.
        Rest(caster);
    }
    if (enemies) {
        for (const auto& e : fight->Enemys) {
            // A negative position means that the enemy doesn't have the state.
            if (e && e->GetStatesNumber(kHiddenState) < 0) {
                Raise(e->entity());
            }
        }
    }
    // Aiming at pieces raises the board as a whole and records no unit, so Targets is empty for
    // this kind.
    if (kind == SkillTarget::Chess && fight->GameManager) {
        HeroVisuals::SetDrawOrder(fight->GameManager->entity(), kRestCanvas, kBoardRaised);
    }
}

// Takes no skill kind and lowers every unit, raised or not. Cursor and list come first, so they
// are reset even when there is no fight.
void End() {
    SetCursor(MouseC::CursorType::Normal);
    Raised().clear();
    GameFightC* fight = GameFightC::Ins();
    if (!fight) {
        return;
    }
    HeroVisuals::Show(Overlay(*fight), false);
    if (fight->HeroC) {
        Rest(fight->HeroC->entity());
    }
    for (const auto& m : fight->Minions) {
        if (m) {
            Rest(m->entity());
            m->CloseCardShow();
        }
    }
    for (const auto& e : fight->Enemys) {
        if (e) {
            Rest(e->entity());
            e->CloseCardShow();
        }
    }
    if (fight->GameManager) {
        HeroVisuals::SetDrawOrder(fight->GameManager->entity(), kRestCanvas, kBoardRest);
    }
}

std::vector<hx::Entity*> Targets() {
    std::vector<hx::Entity*> out;
    for (const hx::Handle<hx::Entity>& h : Raised()) {
        // A unit destroyed during the aim leaves an empty handle, which is skipped. The result
        // holds plain pointers, so don't keep it for later frames.
        if (h) {
            out.push_back(h.get());
        }
    }
    return out;
}

void MagicCursor() {
    SetCursor(MouseC::CursorType::Magic);
}

bool Fits(SkillTarget kind, const hx::Entity& hit, const hx::Entity* caster) {
    const bool hero = hit.getComponent<HeroEvents>() != nullptr;
    const bool minion = hit.getComponent<MinionC>() != nullptr;
    const bool enemy = hit.getComponent<EnemyC>() != nullptr;
    // Compared by address, so with a null caster nothing counts as the caster and the NoMe kinds
    // exclude nobody.
    const bool me = &hit == caster;
    switch (kind) {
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

// Walks the hits in the order the ray cast returns them and stops at the first that fits. If an
// unsuitable object comes before a fitting enemy, both hit and missed are set, so look at hit
// first. Without a camera, or with nothing under the mouse, the result keeps its defaults.
Picked Pick(SkillTarget kind, const hx::Entity* caster) {
    Picked picked;
    const hx::Camera* cam = hx::Camera::main();
    if (!cam) {
        return picked;
    }
    for (const hx::RaycastHit& hit :
         hx::Physics::raycastAll(cam->screenPointToRay(hx::Input::mousePosition()))) {
        hx::Entity* object = hit.collider ? hit.collider->entity() : nullptr;
        if (object && Fits(kind, *object, caster)) {
            picked.hit = object;
            return picked;
        }
        picked.missed = true;
    }
    return picked;
}

} // namespace SkillAiming
