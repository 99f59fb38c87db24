#pragma once

// Small pieces every effect component shares: showing and hiding its groups of objects and emitters,
// starting emitters, turning an object in the screen's plane, and the per-step fraction of a flight.

#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/ParticleSystem.h"

#include <vector>

namespace EffectParts {

using Objects = std::vector<hx::Handle<hx::Entity>>;
using Emitters = std::vector<hx::Handle<hx::ParticleSystem>>;

void Show(const Objects& objects, bool shown);
// Shows or hides the objects the emitters sit on.
void Show(const Emitters& emitters, bool shown);
// Shows the emitters' objects and starts them from the beginning of their cycle.
void Start(const Emitters& emitters);
// The constant emission rate over time of one emitter.
void SetRate(hx::ParticleSystem& emitter, float rate);

// Turns `t` about the view axis only, so that its local +x points at `point` (an effect's pictures are
// drawn facing +x). Nothing changes when the point is where the object is.
void Face(hx::Transform& t, hx::Vec3 point);
// The heading in degrees (counter-clockwise from +x) from `from` to `to`.
float HeadingDegrees(hx::Vec3 from, hx::Vec3 to);

// The share of the remaining way an effect covers per step: `speed` x the length of the current frame,
// taken once when the effect is made. A frame of no length (the very first one, or a paused game) counts
// as one fixed step, so a flight made then still moves.
float StepOf(float speed);

// Distance in the screen's plane and in space.
float Distance(hx::Vec3 a, hx::Vec3 b);

} // namespace EffectParts
