#pragma once

// The pieces the minion and enemy slot views are both made of: sprites and bold numbers in the "Units"
// sorting layer, the stat badges, the lunge of an attack clip toward its target and the death shatter.

#include "engine/anim/AnimationClip.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Task.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "game/data/CardDateBase.h"

#include <string>

namespace UnitSlotParts {

hx::SpriteRenderer* Sprite(hx::Entity& parent, const char* name, hx::Vec3 at, float scale,
                           const std::string& pic, int order);
hx::TextRenderer* Text(hx::Entity& parent, const char* name, hx::Vec3 at, int size, int order);
// A stat badge: the icon (an AB/ui.tu picture) with its number on it.
void Badge(hx::Entity& body, const char* name, const char* textName, hx::Vec3 at, const char* icon,
           hx::Handle<hx::Entity>& badge, hx::Handle<hx::TextRenderer>& text);

// Where an attack clip takes the body: most of the way toward the target, in the slot's own units.
hx::Vec3 Toward(hx::Vec3 from, hx::Vec3 to, float scale);
// Wind up, dash in, strike, come back; the strike frame calls `hitEvent`.
hx::AnimationClip Lunge(const std::string& name, hx::Vec3 offset, const char* hitEvent);

// The shatter of a dying unit's picture (sound 5): a copy of the picture breaks into pieces pushed out
// from `pushFrom` below its centre, which shrink each frame and are gone 0.3 s later. The slot itself
// may already hold its next occupant while the pieces fly.
hx::Task Shatter(hx::Handle<hx::SpriteRenderer> picture, hx::Vec3 pushFrom);

// A hovered unit's preview and state panel open over its neighbours, so while the pointer rests on it the
// unit's group draws kHoverLift above its resting order (below kRaisedOrder); the exit takes the lift
// back. A unit that its own clip raised (an attack) keeps that order; SortingC::SetOrders keeps a lift
// through later order changes.
inline constexpr int kRaisedOrder = 20;
inline constexpr int kHoverLift = 100;
void RaiseForHover(hx::Entity& unit, bool on);

// A unit's card preview draws over every unit (raised ones too) and under the hover panels.
inline constexpr int kPreviewOrder = 59;
void PreviewInFront(hx::Entity& preview);

// The values a unit stands with in this fight, for its card preview: the card's own numbers are those of
// its table row (an enemy's in the top band) and would contradict the slot beside it.
struct LiveStats {
    int health = 0;
    int maxHealth = 0;
    int attack = 0;
    int shield = 0;
    int magic = 0;
};
::CardDateBase::Card LiveCard(::CardDateBase::Card card, const LiveStats& now);

} // namespace UnitSlotParts
