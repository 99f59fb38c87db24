#pragma once

// Places a unit's hover panel in the battle scene by the rule of PanelPlacement: the boxes are the units'
// colliders, the panel's and the preview's laid-out rectangles and the main camera's view.

#include "engine/core/Entity.h"
#include "game/battle/PanelPlacement.h"

#include <vector>

namespace HoverPanel {

// The box of a unit (its collider), or an empty box when it has none.
PanelPlacement::Box UnitBox(const hx::Entity& unit);
// The box of an interface object's laid-out rectangle, or an empty box when it has none.
PanelPlacement::Box RectBox(const hx::Entity& e);

// Moves `root` (the panel's world canvas, its pivot at the top left) so that the laid-out panel on it
// (`panel`, the object with the panel's rectangle) stands beside `unit`, clear of the units the running
// aim may take and of `preview` while that shows. Returns the side taken.
PanelPlacement::Side Place(const hx::Entity& unit, hx::Entity& root, const hx::Entity& panel,
                           const hx::Entity* preview, const std::vector<PanelPlacement::Side>& sides);

} // namespace HoverPanel
