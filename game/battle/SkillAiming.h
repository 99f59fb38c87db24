#pragma once

// The aiming of a skill that takes a target, shared by the hero's skill buttons and the minions' active
// skills: while it aims, the dim overlay (UIC.BlackDi) is up and the units (or the board) the skill may
// take are drawn above it (canvas 32, group 31; the board group 31); the end of aiming puts everything
// back (units canvas 10, group 9, their card previews closed; the board group 0) with the normal cursor.
// A click during aiming is a ray cast from the camera whose hits are taken in the order it gives them.

#include "engine/core/Entity.h"
#include "game/data/TableEnums.h"

#include <vector>

namespace SkillAiming {

using SkillTarget = TableEnums::SkillTarget;

// The kinds that aim at all (OurAll .. AllNoMe).
bool Aims(SkillTarget kind);

// Who aims: a minion raises the minion slots for AllNoMe too, a hero's button only the enemies.
enum class Caster { Hero, Minion };

// Overlay shown, the fitting units raised. `caster` is the object of the minion or button that aims,
// which the kinds that leave it out (MinionsNoMe, AllNoMe) put back at rest.
void Begin(SkillTarget kind, const hx::Entity* caster, Caster who);

// Normal cursor, overlay hidden, every unit and the board back at rest, previews closed.
void End();

// The units the running aim raised, the ones a click may take (none when nothing aims): the hover panels
// keep clear of them.
std::vector<hx::Entity*> Targets();

// The magic cursor a used skill shows until the aiming ends.
void MagicCursor();

// Whether a hit object fits the kind: the hero (HeroEvents), a minion slot (MinionC), an enemy slot
// (EnemyC) or a board piece (ChessC), `caster` excluded for the NoMe kinds.
bool Fits(SkillTarget kind, const hx::Entity& hit, const hx::Entity* caster);

// The ray-cast walk under the pointer: the first fitting object, or null, and whether a hit that does not
// fit came before it (the caller ends its aiming for such a hit; the walk still goes on to a fitting one).
// A click that hits nothing ends nothing.
struct Picked {
    hx::Entity* hit = nullptr;
    bool missed = false;
};
Picked Pick(SkillTarget kind, const hx::Entity* caster);

} // namespace SkillAiming
