#pragma once

// The vocabulary every per-number script uses to show its effects: make an effect from its template at
// a slot, on a unit, at a board cell or at the hero; aim a projectile, beam or stream at a slot; wait
// until it has landed; play an effect's sound.
//
//     hx::Handle<hx::Entity> shot = Effects::Shoot(Effects::CardTemplate(42), Here(s), true, target);
//     co_await Effects::Landed(shot);   // a frame at a time, at most kLandedFrameCap frames
//     fight->DamageEffects(target, amount, true, false);
//
// Templates come from the content pack (EffectLibrary); a template that is missing makes no object and
// every wait on "no object" ends at once, so a script always goes on.

#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Task.h"
#include "engine/core/Template.h"
#include "game/data/AssetRef.h"

#include <memory>
#include <string>
#include <string_view>

namespace hx {
class Component;
}

namespace Effects {

// Where a template comes from: a template already read, or an asset reference of the content pack.
struct Source {
    std::shared_ptr<hx::Template> tpl;
    Source() = default;
    Source(std::shared_ptr<hx::Template> t) : tpl(std::move(t)) {}    // NOLINT: implicit on purpose
    Source(const AssetRef& ref);                                      // NOLINT
    Source(std::string_view ref);                                     // NOLINT
    Source(const char* ref) : Source(std::string_view(ref)) {}        // NOLINT
    Source(const std::string& ref) : Source(std::string_view(ref)) {} // NOLINT
    explicit operator bool() const { return static_cast<bool>(tpl); }
};

// ---- Waiting ----

// The most frames a script waits for one effect; an effect still in flight by then (lost off the
// screen, or never able to arrive) is taken as landed and logged, so no fight hangs on it.
inline constexpr int kLandedFrameCap = 600;

// True while the effect is on its way: a ThrowBurst, ThrowBurstCurve or Forg whose `toend` holds, a
// ChimeraC whose first child has not burst, a StealMoneyC not yet home (`Toend` false), a DefenceC whose
// shield has not shown (`ToShield` false). Any other object, and one that is gone, has landed.
bool InFlight(const hx::Entity* effect);

// Awaitable: tested at once, then once a frame; resumes when the effect has landed, is destroyed, or
// after `maxFrames` frames.
hx::WaitUntil Landed(hx::Handle<hx::Entity> effect, int maxFrames = kLandedFrameCap);

// ---- Making ----

// A copy of the template at `at` (world), as a child of `parent` when given, destroyed `seconds` later
// when seconds > 0. Null without a template.
hx::Entity* Spawn(const Source& source, hx::Vec3 at, hx::Entity* parent = nullptr, float seconds = 0);

// The fixed point of a slot (BoardSlotPositions: true an enemy slot, false a minion slot, outside 0..3
// the hero), a board cell's centre, the hero's point.
hx::Vec3 SlotPoint(bool isEnemy, int slot);
hx::Vec3 CellPoint(int x, int y);
hx::Vec3 HeroPoint();
// The object of a unit: an enemy or minion slot, or the hero block for a minion-side index outside
// 0..3. Null when the fight has none there.
hx::Entity* UnitObject(bool isEnemy, int slot);

hx::Entity* AtSlot(const Source& source, bool isEnemy, int slot, float seconds = 0);
hx::Entity* AtCell(const Source& source, int x, int y, float seconds = 0);
hx::Entity* AtHero(const Source& source, float seconds = 0);
// As a child of the unit's object, at its position (falls back to the slot's point, unparented, when the
// fight has no object there).
hx::Entity* OnUnit(const Source& source, bool isEnemy, int slot, float seconds = 0);

// Writes the side and slot into whatever the effect aims with: ThrowBurst, ThrowBurstCurve, ChimeraC,
// Forg (its end), ManaBurn, StealMoneyC (IntoDate).
void Aim(hx::Entity& effect, bool isEnemy, int target);
// Spawn at `from`, then Aim.
hx::Entity* Shoot(const Source& source, hx::Vec3 from, bool isEnemy, int target);

// The effect templates the tables give a card (CardDate[n].effect) and an active skill
// (ActiveSkillDate[n].effect); null when none.
std::shared_ptr<hx::Template> CardTemplate(int card);
std::shared_ptr<hx::Template> SkillTemplate(int skill);
hx::Entity* CardEffect(int card, hx::Vec3 at, float seconds = 0);
hx::Entity* SkillEffect(int skill, hx::Vec3 at, float seconds = 0);

// ---- Sound ----

// Plays the clip `ref` once on the object's sound source (adding one when it has none); on the game's
// own source (Globle) for PlayGlobal. Nothing for an empty or missing clip.
void PlayOn(hx::Entity& on, const std::string& ref);
void PlayGlobal(const std::string& ref);

// ---- Rules the creators share ----

// The emission rate a script gives a ChangePsRatenumber for a count: above 20 90, above 15 70, above
// 10 50, above 5 30, else 10.
int RateForCount(int count);

} // namespace Effects
