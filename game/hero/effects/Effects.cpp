/*
 * Turns templates into effect objects, aims them and tells scripts when they have landed. The
 * placing functions all work out a position and end in Spawn, which makes nothing from an empty
 * Source; Shoot adds Aim to that. Landed then polls InFlight, which reads the flight flags of the
 * effect's own component. Units, board and tables are reached through the current GameFightC,
 * GameManager and Globle, and their absence gives a null or a zero point instead of a failure.
 */
#include "game/hero/effects/Effects.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Lifecycle.h"
#include "engine/platform/Log.h"
#include "game/battle/GameFightC.h"
#include "game/battle/GameManager.h"
#include "game/data/Globle.h"
#include "game/data/SkillDateBase.h"
#include "game/enemies/EnemyC.h"
#include "game/hero/HeroC.h"
#include "game/hero/StealMoneyC.h"
#include "game/hero/ThrowBurst.h"
#include "game/hero/effects/BoardSlotPositions.h"
#include "game/hero/effects/ChimeraC.h"
#include "game/hero/effects/DefenceC.h"
#include "game/hero/effects/EffectLibrary.h"
#include "game/hero/effects/Forg.h"
#include "game/hero/effects/ManaBurn.h"
#include "game/hero/effects/ThrowBurstCurve.h"
#include "game/minions/MinionC.h"

#include <memory>

namespace Effects {

Source::Source(const AssetRef& ref) : tpl(EffectLibrary::Get(ref)) {}
Source::Source(std::string_view ref) : tpl(EffectLibrary::Get(ref)) {}

// The first component found decides, so the order counts for an object that carries several. Mind
// the opposite senses: `toend` is true during the flight, while `Toend` and `ToShield` become true
// at its end. An object already marked for destruction counts as landed.
bool InFlight(const hx::Entity* effect) {
    if (!effect || effect->destroyPending()) {
        return false;
    }
    if (const auto* shot = effect->getComponent<ThrowBurst>()) {
        return shot->toend;
    }
    if (const auto* curve = effect->getComponent<ThrowBurstCurve>()) {
        return curve->toend;
    }
    if (const auto* volley = effect->getComponent<ChimeraC>()) {
        return volley->InFlight(0);
    }
    if (const auto* tongue = effect->getComponent<Forg>()) {
        return tongue->toend;
    }
    if (const auto* stream = effect->getComponent<StealMoneyC>()) {
        return !stream->Toend;
    }
    if (const auto* shield = effect->getComponent<DefenceC>()) {
        return !shield->ToShield;
    }
    return false;
}

namespace {

// The state of one wait. A destroyed effect makes the handle yield null, which InFlight reports as
// landed. With maxFrames 2, looks one and two answer false and the third logs and gives up, so the
// wait spans two frames after the starting look.
struct LandedWatch {
    hx::Handle<hx::Entity> effect;
    int maxFrames = kLandedFrameCap;
    int looks = 0;

    bool operator()() {
        if (!InFlight(effect.get())) {
            return true;
        }
        // The first look is made in the step that starts the wait; each later one is a frame.
        if (looks++ < maxFrames) {
            return false;
        }
        const hx::Entity* e = effect.get();
        hx::Log::warning("effect %s still in flight after %d frames; the script goes on without it",
                         e ? e->name().c_str() : "?", maxFrames);
        return true;
    }
};

} // namespace

hx::WaitUntil Landed(hx::Handle<hx::Entity> effect, int maxFrames) {
    // The watch is held by shared pointer so that copies of the predicate advance one common frame
    // count.
    auto watch = std::make_shared<LandedWatch>(LandedWatch{std::move(effect), maxFrames, 0});
    return hx::WaitUntil{[watch] { return (*watch)(); }};
}

// With `seconds` at 0 no destruction is scheduled, and the object stays until something else
// removes it.
hx::Entity* Spawn(const Source& source, hx::Vec3 at, hx::Entity* parent, float seconds) {
    if (!source.tpl) {
        return nullptr;
    }
    hx::Entity* e = hx::instantiate(*source.tpl, at, {}, parent);
    if (e && seconds > 0) {
        hx::destroy(e, seconds);
    }
    return e;
}

hx::Vec3 SlotPoint(bool isEnemy, int slot) {
    return BoardSlotPositions::Of(isEnemy, slot);
}

hx::Vec3 CellPoint(int x, int y) {
    const GameManager* board = GameManager::Instance();
    return board ? board->PosFix(x, y) : hx::Vec3{0, 0, 0};
}

hx::Vec3 HeroPoint() {
    return BoardSlotPositions::Hero();
}

// For a slot outside 0..3 the side is not looked at: the hero's object comes back either way.
// Within 0..3 the fight's own arrays are read, and an empty entry gives null.
hx::Entity* UnitObject(bool isEnemy, int slot) {
    const GameFightC* fight = GameFightC::Ins();
    if (!fight) {
        return nullptr;
    }
    if (slot >= 0 && slot <= 3) {
        const auto i = static_cast<std::size_t>(slot);
        if (isEnemy) {
            const EnemyC* e = fight->Enemys[i].get();
            return e ? e->entity() : nullptr;
        }
        const MinionC* m = fight->Minions[i].get();
        return m ? m->entity() : nullptr;
    }
    const HeroC* hero = fight->HeroC.get();
    return hero ? hero->entity() : nullptr;
}

hx::Entity* AtSlot(const Source& source, bool isEnemy, int slot, float seconds) {
    return Spawn(source, SlotPoint(isEnemy, slot), nullptr, seconds);
}

hx::Entity* AtCell(const Source& source, int x, int y, float seconds) {
    return Spawn(source, CellPoint(x, y), nullptr, seconds);
}

hx::Entity* AtHero(const Source& source, float seconds) {
    return Spawn(source, HeroPoint(), nullptr, seconds);
}

hx::Entity* OnUnit(const Source& source, bool isEnemy, int slot, float seconds) {
    if (hx::Entity* unit = UnitObject(isEnemy, slot)) {
        return Spawn(source, unit->transform().position(), unit, seconds);
    }
    return AtSlot(source, isEnemy, slot, seconds);
}

// The tests are independent rather than an else chain, so each matching component on the object is
// written. An effect with none of them is left unchanged. A new kind of aimed effect needs its own
// branch here, and one in InFlight if scripts wait for it.
void Aim(hx::Entity& effect, bool isEnemy, int target) {
    if (auto* shot = effect.getComponent<ThrowBurst>()) {
        shot->IsEnemy = isEnemy;
        shot->Target = target;
    }
    if (auto* curve = effect.getComponent<ThrowBurstCurve>()) {
        curve->IsEnemy = isEnemy;
        curve->Target = target;
    }
    if (auto* volley = effect.getComponent<ChimeraC>()) {
        volley->IsEnemy = isEnemy;
        volley->Target = target;
    }
    if (auto* tongue = effect.getComponent<Forg>()) {
        tongue->IsEnemy = isEnemy;
        tongue->Target = target;
    }
    if (auto* burn = effect.getComponent<ManaBurn>()) {
        burn->IsEnemy = isEnemy;
        burn->Target = target;
    }
    if (auto* stream = effect.getComponent<StealMoneyC>()) {
        stream->IntoDate(target, isEnemy);
    }
}

// The aim is written in the same call that makes the object, so the caller receives it already
// aimed. No lifetime is set.
hx::Entity* Shoot(const Source& source, hx::Vec3 from, bool isEnemy, int target) {
    hx::Entity* e = Spawn(source, from);
    if (e) {
        Aim(*e, isEnemy, target);
    }
    return e;
}

// A null result becomes an empty Source in CardEffect, which then makes nothing.
std::shared_ptr<hx::Template> CardTemplate(int card) {
    const Globle* g = Globle::Ins();
    const ::CardDateBase::Card* row = g ? g->CardRow(card) : nullptr;
    return row ? EffectLibrary::Get(row->effect) : nullptr;
}

// The sign is tested before the cast to an unsigned index, and the size before the row is read.
std::shared_ptr<hx::Template> SkillTemplate(int skill) {
    const Globle* g = Globle::Ins();
    if (!g || !g->SkillDateBase || skill < 0 ||
        static_cast<std::size_t>(skill) >= g->SkillDateBase->ActiveSkillDate.size()) {
        return nullptr;
    }
    return EffectLibrary::Get(g->SkillDateBase->ActiveSkillDate[static_cast<std::size_t>(skill)].effect);
}

hx::Entity* CardEffect(int card, hx::Vec3 at, float seconds) {
    return Spawn(CardTemplate(card), at, nullptr, seconds);
}

hx::Entity* SkillEffect(int skill, hx::Vec3 at, float seconds) {
    return Spawn(SkillTemplate(skill), at, nullptr, seconds);
}

// The clip is loaded before the object is touched, so a missing clip does not leave an unused
// AudioSource behind. A source added here is found again by the next call.
void PlayOn(hx::Entity& on, const std::string& ref) {
    if (ref.empty()) {
        return;
    }
    std::shared_ptr<const hx::AudioClip> clip = hx::AudioClip::load(ref);
    if (!clip) {
        return;
    }
    auto* source = on.getComponent<hx::AudioSource>();
    if (!source) {
        source = on.addComponent<hx::AudioSource>();
    }
    source->playOneShot(clip);
}

void PlayGlobal(const std::string& ref) {
    if (Globle* g = Globle::Ins()) {
        PlayOn(*g->entity(), ref);
    }
}

// The limits are strict and tested from the top down: 21 gives 90 but 20 gives 70, and 5 still
// gives 10.
int RateForCount(int count) {
    if (count > 20) {
        return 90;
    }
    if (count > 15) {
        return 70;
    }
    if (count > 10) {
        return 50;
    }
    return count > 5 ? 30 : 10;
}

} // namespace Effects
