#pragma once

// The objects that show a unit's states and marks, shared by minions, enemies and the hero. A state's
// marker comes from the state table (StatesDate.StatesEffects[type]): a template there (".json", e.g. the
// burning marker with its flames) is the marker itself; a picture is shown by the common marker template
// (AB/states.wenjian:marker.json) with the rank beside it; a type without an entry shows the plain badge,
// so no state is ever invisible. Every marker carries a PSRankC naming its state, by which the owner
// finds it; without the content's templates the marker is drawn in code.

#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <vector>

class StatesDate;

namespace StateMarkers {

// The state table of the fight (GameFightC.StatesDate, else the table under Globle), or null.
const StatesDate* Table();

// Makes the marker of state `type` as a child of `owner` (type 42 stays unparented, where it was made)
// and binds it to its owner (PSRankC.IntoStateDate(type, pos, isEnemy)).
hx::Entity* Make(hx::Entity& owner, int type, int pos, bool isEnemy);
// The position of the marker of `type` in a unit's marker list, or -1.
int IndexOf(const std::vector<hx::Handle<hx::Entity>>& markers, int type);
// Rebinds the marker of `type` so it shows the owner's new rank.
void Rebind(const std::vector<hx::Handle<hx::Entity>>& markers, int type, int pos, bool isEnemy);
// Destroys every marker and empties the list.
void DestroyAll(std::vector<hx::Handle<hx::Entity>>& markers);
// Lines the parented markers up from `first` (local to the owner), `step` apart, `perRow` to a row.
void Layout(const std::vector<hx::Handle<hx::Entity>>& markers, hx::Vec3 first, hx::Vec2 step, int perRow);

// The mark icon of a unit (StatesDate.MarkGo, else a plain badge) as a child of `owner`.
hx::Entity* MakeMarkIcon(hx::Entity& owner);

} // namespace StateMarkers
