/*
 * Builds sample effects on demand, each through a small maker function that spawns a template and
 * fills in the fields its component needs. Play looks a maker up by its position in the Kinds
 * table and passes the showcase itself, so makers read the aim at the moment of the call.
 * Positions come from the fixed slot points or from the units' objects. A maker checks that the
 * object and its component exist before writing to them, so a missing template gives a null
 * result. Some effects get a lifetime in seconds here, while others are spawned without one.
 */
#include "game/hero/effects/EffectShowcase.h"

#include "engine/anim/Animator.h"
#include "engine/core/Lifecycle.h"
#include "game/battle/GameFightC.h"
#include "game/enemies/EnemyC.h"
#include "game/hero/HeroC.h"
#include "game/hero/HeroEvents.h"
#include "game/hero/PopupTemplates.h"
#include "game/hero/StealMoneyC.h"
#include "game/hero/effects/BoardSlotPositions.h"
#include "game/hero/effects/ChangePsRatenumber.h"
#include "game/hero/effects/DefenceC.h"
#include "game/hero/effects/DragonBreatheC.h"
#include "game/hero/effects/EffectLibrary.h"
#include "game/hero/effects/Effects.h"
#include "game/hero/effects/EffsC.h"
#include "game/hero/effects/FirebirdC.h"
#include "game/hero/effects/Forg.h"
#include "game/hero/effects/GunNumber.h"
#include "game/hero/effects/ICryC.h"
#include "game/hero/effects/LaserGunsC.h"
#include "game/hero/effects/LightingC.h"
#include "game/hero/effects/LoopFire.h"
#include "game/hero/effects/MagicShotC.h"
#include "game/hero/effects/ManaBurn.h"
#include "game/hero/effects/MetorC.h"
#include "game/hero/effects/RiderCharge.h"
#include "game/minions/FightQuery.h"
#include "game/minions/MinionC.h"

#include <string>

namespace {

// The prefixes end in the colon that divides archive from object, so Ref can join the two parts
// directly.
constexpr const char* kHave = "AB/havetarget.wenjian:";
constexpr const char* kEff = "AB/eff01.wenjian:";
constexpr const char* kOne = "AB/oneshot.wenjian:";

std::string Ref(const char* archive, const char* object) {
    return std::string(archive) + object;
}

// The pointer to member lets one function serve several template fields of GameFightC. A template
// set on the running fight wins; the library reference is used when there is no fight or the field
// is empty.
GameFightC::TemplateRef FightTemplate(GameFightC::TemplateRef GameFightC::*field, const char* fallback) {
    const GameFightC* fight = GameFightC::Ins();
    if (fight && fight->*field) {
        return fight->*field;
    }
    return EffectLibrary::Get(std::string_view(fallback));
}

// Uses the slot's fixed point rather than the unit's transform, so there is a place to aim at even
// when the slot is empty.
hx::Vec3 Enemy(const EffectShowcase& o) {
    return Effects::SlotPoint(true, o.EnemySlot());
}
hx::Vec3 Minion(const EffectShowcase& o) {
    return Effects::SlotPoint(false, o.MinionSlot());
}

// Prefers the back row. An aim of 2 or more is returned without asking whether anyone stands
// there, while an aim of 0 or 1 has no say. Otherwise slots 2, 3, 0, 1 are tried in that order:
// with enemies only in 1 and 3 the result is 3. An empty side gives 2.
int BackEnemy(const EffectShowcase& o) {
    if (o.AimEnemy >= 2) {
        return o.AimEnemy;
    }
    for (int slot : {2, 3, 0, 1}) {
        if (FightQuery::EnemyOccupied(slot)) {
            return slot;
        }
    }
    return 2;
}

// Flies from the hero's point. The `true` in this and the similar Shoot calls is the side of the
// target, not of the shooter.
hx::Entity* Bow(EffectShowcase& o) {
    return Effects::Shoot(FightTemplate(&GameFightC::Bow, "AB/attacktype.wenjian:Bow.json"),
                          Effects::HeroPoint(), true, o.EnemySlot());
}
hx::Entity* Leech(EffectShowcase& o) {
    return Effects::Shoot(Effects::CardTemplate(42), Minion(o), true, o.EnemySlot());
}
hx::Entity* Spear(EffectShowcase& o) {
    return Effects::Shoot(Effects::CardTemplate(286), Minion(o), true, BackEnemy(o));
}
// The table rows' own templates on the same components: the fire bolt of card 336 and the arcane missile
// of hero skill 19.
hx::Entity* Firebolt(EffectShowcase& o) {
    return Effects::Shoot(Effects::CardTemplate(336), Minion(o), true, o.EnemySlot());
}
hx::Entity* Missile(EffectShowcase& o) {
    return Effects::Shoot(Effects::SkillTemplate(19), Effects::HeroPoint(), true, o.EnemySlot());
}
hx::Entity* Curve(EffectShowcase& o) {
    return Effects::Shoot(Ref(kHave, "ThrowBurstCurve.json"), Minion(o), true, o.EnemySlot());
}
// Goes the other way from the shots above: it starts at the enemy's point and is aimed at the
// minion side, hence `false`.
hx::Entity* Volley(EffectShowcase& o) {
    return Effects::Shoot(Ref(kHave, "ChimeraC.json"), Enemy(o), false, o.MinionSlot());
}
// Shoot fills in only the end the tongue flies to. Forg also needs to know which unit it starts
// from, so the enemy side, its slot and its point are written here afterwards.
hx::Entity* Tongue(EffectShowcase& o) {
    hx::Entity* e = Effects::Shoot(Ref(kHave, "Forg.json"), Enemy(o), false, o.MinionSlot());
    if (auto* f = e ? e->getComponent<Forg>() : nullptr) {
        f->StartIsEnemy = true;
        f->StartTarget = o.EnemySlot();
        f->endpos = Enemy(o);
    }
    return e;
}
// The bolt joins two unit objects instead of two points. Slot 4 lies outside 0..3, which makes
// UnitObject return the hero. The sound named by the component is played on the effect's own
// object, so it shares that object's lifetime of 1.5 seconds.
hx::Entity* Lightning(EffectShowcase& o) {
    hx::Entity* e = Effects::Spawn(Ref(kHave, "LightingC.json"), Effects::HeroPoint(), nullptr, 1.5f);
    if (auto* bolt = e ? e->getComponent<LightingC>() : nullptr) {
        bolt->start = Effects::UnitObject(false, 4);
        bolt->target = Effects::UnitObject(true, o.EnemySlot());
        Effects::PlayOn(*e, bolt->ZiZi);
    }
    return e;
}
// Shows one gun per occupied enemy slot, and at least one when the side is empty.
hx::Entity* Guns(EffectShowcase&) {
    hx::Entity* e =
        Effects::Spawn(Ref(kHave, "GunNumber.json"), BoardSlotPositions::GunRack(true), nullptr, 1.6f);
    if (auto* guns = e ? e->getComponent<GunNumber>() : nullptr) {
        guns->Number = std::max<int>(1, static_cast<int>(FightQuery::OccupiedEnemySlots().size()));
    }
    return e;
}
// The animator handed over belongs to the minion, not to the spawned effect. Without a unit, or
// with a unit that has no Animator, the effect is still made but PlayOn is not called.
hx::Entity* Charge(EffectShowcase& o) {
    hx::Entity* e = Effects::Spawn("AB/ridercharge.wenjian:RiderCharge.json", Minion(o), nullptr, 1.0f);
    hx::Entity* unit = Effects::UnitObject(false, o.MinionSlot());
    auto* animator = unit ? unit->getComponent<hx::Animator>() : nullptr;
    if (auto* charge = e ? e->getComponent<RiderCharge>() : nullptr; charge && animator) {
        charge->PlayOn(*animator, false, o.MinionSlot());
    }
    return e;
}
// Asks the holder for two of its effects, index 0 at the minion and index 1 at the enemy, each
// with the same 2 seconds as the holder itself.
hx::Entity* Holder(EffectShowcase& o) {
    hx::Entity* e = Effects::Spawn(Ref(kOne, "EffsC.json"), Minion(o), nullptr, 2.0f);
    if (auto* effs = e ? e->getComponent<EffsC>() : nullptr) {
        effs->Spawn(0, Minion(o), 2.0f);
        effs->Spawn(1, Enemy(o), 2.0f);
    }
    return e;
}
hx::Entity* Firebird(EffectShowcase& o) {
    // Only the bird's look: a real one would finish a death that did not happen.
    hx::Entity* e = Effects::Spawn(Effects::CardTemplate(FirebirdC::kCard), Enemy(o), nullptr, 2.0f);
    if (auto* bird = e ? e->getComponent<FirebirdC>() : nullptr) {
        bird->setEnabled(false);
    }
    return e;
}
// The caster is described by its side and slot, here a minion. No seconds are passed, so Spawn
// schedules no removal.
hx::Entity* Tears(EffectShowcase& o) {
    hx::Entity* e = Effects::Spawn(Ref(kEff, "ICryC.json"), Minion(o));
    if (auto* cry = e ? e->getComponent<ICryC>() : nullptr) {
        cry->IamEnemy = false;
        cry->PosNumber = o.MinionSlot();
    }
    return e;
}
// The damage is twice the caster's current NowMagic, or 0 when the slot has no MinionC.
hx::Entity* Lasers(EffectShowcase& o) {
    hx::Entity* e = Effects::Spawn(Ref(kEff, "LaserGunsC.json"), Minion(o), nullptr, 6.0f);
    if (auto* guns = e ? e->getComponent<LaserGunsC>() : nullptr) {
        const MinionC* caster = FightQuery::Minion(o.MinionSlot());
        guns->DammageNumber = caster ? caster->NowMagic * 2 : 0;
        guns->IsEnemy = true;
        std::vector<int> slots = FightQuery::OccupiedEnemySlots();
        // The list must not be empty, because its size is the divisor in the loop below.
        if (slots.empty()) {
            slots = {0};
        }
        // Always gives three targets by going round the occupied slots: slots 1 and 3 yield 1, 3,
        // 1, and a single slot 2 yields 2, 2, 2.
        for (int i = 0; i < 3; ++i) {
            guns->PosNumbers.push_back(slots[static_cast<std::size_t>(i) % slots.size()]);
        }
    }
    return e;
}
// Made as a child of the minion's object when there is one, unlike the effects that are only
// placed at the slot's point.
hx::Entity* LaneVolley(EffectShowcase& o) {
    hx::Entity* e = Effects::OnUnit(Ref(kEff, "MagicShotC.json"), false, o.MinionSlot());
    if (auto* shot = e ? e->getComponent<MagicShotC>() : nullptr) {
        shot->IsToEnemy = true;
    }
    return e;
}
hx::Entity* Meteor(EffectShowcase& o) {
    hx::Entity* e = Effects::Spawn(Ref(kEff, "MetorC.json"), Minion(o));
    if (auto* m = e ? e->getComponent<MetorC>() : nullptr) {
        m->IsToEnemy = true;
        m->TargetPos = o.EnemySlot();
        m->Level = 1;
    }
    return e;
}
// The breath runs as a task on the showcase component, so this function returns while it is still
// going. The slot's parity picks the lane: slots 0 and 2 pass 0, slots 1 and 3 pass 3, the two
// values EffectRules::DragonTargets maps to lanes.
hx::Entity* Dragon(EffectShowcase& o) {
    hx::Entity* e = Effects::Spawn(Ref(kEff, "DragonBreatheC.json"), {0, 0, 0}, nullptr, 4.0f);
    if (e) {
        o.startTask(o.Breathe(e, o.EnemySlot() % 2 == 0 ? 0 : 3));
    }
    return e;
}
// Takes at most three enemies, in the order OccupiedEnemySlots lists them; further ones are passed
// over. With none, the object of slot 0 is asked for instead.
hx::Entity* Flame(EffectShowcase& o) {
    hx::Entity* e = Effects::Spawn(Ref(kOne, "LoopFire.json"), Minion(o), nullptr, 4.0f);
    if (auto* fire = e ? e->getComponent<LoopFire>() : nullptr) {
        for (int slot : FightQuery::OccupiedEnemySlots()) {
            if (fire->Target.size() < 3) {
                fire->Target.push_back(Effects::UnitObject(true, slot));
            }
        }
        if (fire->Target.empty()) {
            fire->Target.push_back(Effects::UnitObject(true, 0));
        }
    }
    return e;
}
hx::Entity* Bomb(EffectShowcase& o) {
    return Effects::Spawn(Ref(kOne, "BooomC.json"), Enemy(o), nullptr, 2.0f);
}
// Covers the side rather than one unit, so it sits 1.5 above the side's centre and the owner's aim
// is not used.
hx::Entity* Blizzard(EffectShowcase&) {
    return Effects::Spawn(Ref(kOne, "BlizzardC.json"),
                          BoardSlotPositions::SideCentre(true) + hx::Vec3{0, 1.5f, 0}, nullptr, 3.0f);
}
// Spawned and aimed in two steps because Shoot has no parameter for a lifetime, and this one is to
// last 3 seconds.
hx::Entity* Burn(EffectShowcase& o) {
    hx::Entity* e = Effects::Spawn(Ref(kHave, "ManaBurn.json"), Minion(o), nullptr, 3.0f);
    if (e) {
        Effects::Aim(*e, true, o.EnemySlot());
    }
    return e;
}
hx::Entity* Hurt(EffectShowcase& o) {
    return PopupTemplates::ShowHurt(Enemy(o), -7);
}
// Needs the unit's object, not just its point, so an empty slot shows nothing. The last argument
// tells the two gains apart: false here for the shield, true in Heal.
hx::Entity* Shield(EffectShowcase& o) {
    hx::Entity* unit = Effects::UnitObject(false, o.MinionSlot());
    return unit ? PopupTemplates::ShowGain(*unit, 5, false) : nullptr;
}
hx::Entity* Heal(EffectShowcase& o) {
    hx::Entity* unit = Effects::UnitObject(false, o.MinionSlot());
    return unit ? PopupTemplates::ShowGain(*unit, 4, true) : nullptr;
}
hx::Entity* Defence(EffectShowcase& o) {
    hx::Entity* e = Effects::Spawn(
        FightTemplate(&GameFightC::DefenceGo, "AB/shieldhealth.wenjian:DefenceGo.json"), Enemy(o));
    if (auto* d = e ? e->getComponent<DefenceC>() : nullptr) {
        d->Number = 6;
    }
    return e;
}
// IntoDate takes the slot first and the side second, the reverse of the order in Aim and Shoot.
hx::Entity* Stream(EffectShowcase& o) {
    hx::Entity* e = Effects::Spawn(Ref(kOne, "StealMoneyC.json"), Enemy(o));
    if (auto* s = e ? e->getComponent<StealMoneyC>() : nullptr) {
        s->IntoDate(o.MinionSlot(), false);
    }
    return e;
}
hx::Entity* Immune(EffectShowcase& o) {
    return Effects::Spawn(Ref(kOne, "ImmuneC.json"), Minion(o), nullptr, 2.0f);
}
// A card's one-shot effect where the card acts: the cast circle of card 334 (a minion's skill) and the
// heal of card 2 (an enemy's spell).
hx::Entity* Cast(EffectShowcase& o) {
    return Effects::CardEffect(334, Minion(o), 1.5f);
}
hx::Entity* EnemyHeal(EffectShowcase& o) {
    return Effects::CardEffect(2, Enemy(o), 1.5f);
}
// A count of 16 is above 15 but not above 20, so the single rate in the list is 70.
hx::Entity* Rate(EffectShowcase& o) {
    hx::Entity* e = Effects::Spawn(Ref(kOne, "ChangePsRatenumber.json"), Minion(o), nullptr, 2.0f);
    if (auto* c = e ? e->getComponent<ChangePsRatenumber>() : nullptr) {
        c->ratenumber = {static_cast<float>(Effects::RateForCount(16))};
    }
    return e;
}
hx::Entity* Sound(EffectShowcase&) {
    return Effects::Spawn(Ref(kOne, "SkillSound.json"), Effects::HeroPoint(), nullptr, 1.0f);
}
hx::Entity* Eat(EffectShowcase& o) {
    return Effects::Spawn(FightTemplate(&GameFightC::EatGo, "AB/shieldhealth.wenjian:EatGo.json"), Enemy(o),
                          nullptr, 1.0f);
}
hx::Entity* Through(EffectShowcase& o) {
    return Effects::Spawn(FightTemplate(&GameFightC::Through, "AB/attacktype.wenjian:Through.json"), Enemy(o),
                          nullptr, 1.0f);
}
hx::Entity* Sweep(EffectShowcase&) {
    return Effects::Spawn(FightTemplate(&GameFightC::Sweep, "AB/attacktype.wenjian:Sweep.json"),
                          BoardSlotPositions::SideCentre(true), nullptr, 1.0f);
}
hx::Entity* Boom(EffectShowcase& o) {
    return Effects::Spawn(FightTemplate(&GameFightC::Boom, "AB/attacktype.wenjian:Boom.json"), Enemy(o),
                          nullptr, 1.0f);
}
// Calls AddStates on the real units, so the states are added to the fight and not just drawn. A
// MinionC whose card number is 0 and an enemy that is not occupied are skipped. There is no effect
// object to hand back, hence the null result.
hx::Entity* Markers(EffectShowcase& o) {
    if (MinionC* m = FightQuery::Minion(o.MinionSlot()); m && m->TheCard.Number != 0) {
        m->AddStates(0, 5, true, {});
        m->AddStates(1, 8, true, {});
        m->AddStates(17, 2, true, {3});
    }
    if (EnemyC* e = FightQuery::Enemy(o.EnemySlot()); e && e->Occupied()) {
        e->AddStates(0, 2, true, {});
        e->AddStates(12, 2, true, {});
        e->AddStates(19, 1, true, {5});
    }
    if (HeroEvents* hero = FightQuery::HeroBehaviour()) {
        hero->AddStates(48, 2, false, {});
    }
    return nullptr;
}

} // namespace

// A set aim is returned even if that slot is empty; occupancy matters only when the aim is outside
// 0..3.
int EffectShowcase::EnemySlot() const {
    if (AimEnemy >= 0 && AimEnemy <= 3) {
        return AimEnemy;
    }
    const std::vector<int> slots = FightQuery::OccupiedEnemySlots();
    return slots.empty() ? 0 : slots.front();
}

int EffectShowcase::MinionSlot() const {
    if (AimMinion >= 0 && AimMinion <= 3) {
        return AimMinion;
    }
    const std::vector<int> slots = FightQuery::OccupiedMinionSlots();
    return slots.empty() ? 0 : slots.front();
}

// The handle is a by-value parameter, so the coroutine keeps its own copy. The dragon is looked up
// once before the wait and not touched after it, since its 4 seconds may have run out by then.
// With no dragon or no DragonBreatheC the task ends at once.
hx::Task EffectShowcase::Breathe(hx::Handle<hx::Entity> dragon, int slot) {
    if (auto* breath = dragon ? dragon->getComponent<DragonBreatheC>() : nullptr) {
        co_await breath->SkillFire(slot);
    }
}

// Built on the first call and kept for the whole run, so the returned reference stays valid. An
// entry's position is the index Play takes: a new kind put in the middle shifts the indexes of
// those after it.
const std::vector<EffectShowcase::Kind>& EffectShowcase::Kinds() {
    static const std::vector<Kind> kinds = {
        {"ThrowBurst: Bow", &Bow},
        {"ThrowBurst: card 42", &Leech},
        {"ThrowBurst: card 286", &Spear},
        {"ThrowBurstCurve", &Curve},
        {"ChimeraC", &Volley},
        {"Forg", &Tongue},
        {"LightingC", &Lightning},
        {"GunNumber", &Guns},
        {"RiderCharge", &Charge},
        {"EffsC", &Holder},
        {"FirebirdC", &Firebird},
        {"ICryC", &Tears},
        {"LaserGunsC", &Lasers},
        {"MagicShotC", &LaneVolley},
        {"MetorC", &Meteor},
        {"DragonBreatheC", &Dragon},
        {"LoopFire", &Flame},
        {"BooomC", &Bomb},
        {"BlizzardC", &Blizzard},
        {"ManaBurn", &Burn},
        {"HurtC", &Hurt},
        {"BeShield: shield", &Shield},
        {"BeShield: heal", &Heal},
        {"DefenceC", &Defence},
        {"StealMoneyC", &Stream},
        {"ImmuneC", &Immune},
        {"ChangePsRatenumber", &Rate},
        {"SkillSound", &Sound},
        {"EatGo", &Eat},
        {"Through", &Through},
        {"Sweep", &Sweep},
        {"Boom", &Boom},
        {"ThrowBurst: card 336", &Firebolt},
        {"ThrowBurst: skill 19", &Missile},
        {"Card effect: card 334", &Cast},
        {"Card effect: card 2", &EnemyHeal},
        {"State markers", &Markers},
    };
    return kinds;
}

hx::Entity* EffectShowcase::Play(int index) {
    const auto& kinds = Kinds();
    // The negative test must come first, because the cast would turn -1 into a huge unsigned
    // number.
    if (index < 0 || static_cast<std::size_t>(index) >= kinds.size()) {
        return nullptr;
    }
    return kinds[static_cast<std::size_t>(index)].make(*this);
}
