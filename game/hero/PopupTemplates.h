#pragma once

// The floating numbers of a fight: the damage number (HurtC) and the heal and shield numbers
// (BeShield), as templates the battle keeps in GameFightC.HurtGo, BeHealthGo and BeShieldGo, and the two
// calls that show them. A fight whose templates were not set gets these at its first number.

#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"

#include <memory>

namespace PopupTemplates {

std::shared_ptr<hx::Template> Hurt();
std::shared_ptr<hx::Template> Gain(bool health);

// The damage number at a world position (unparented); Number is set to `number`.
hx::Entity* ShowHurt(hx::Vec3 position, int number);
// The heal (health) or shield number at the unit, as its child; Number is set to `number`.
hx::Entity* ShowGain(hx::Entity& unit, int number, bool health);

} // namespace PopupTemplates
