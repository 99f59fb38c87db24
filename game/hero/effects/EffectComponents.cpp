/*
 * Fills a component registry with the game's effect types, each under a string name.
 * EffectLibrary::RegisterComponents calls it right after the engine's own types are registered,
 * and the template loader is then given that registry, so an effect template can mix both kinds.
 * It keeps no state of its own: each EffectLibrary store, the lasting one or one made for a single
 * read, has its own registry filled from this same list.
 */
#include "game/hero/effects/EffectComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/hero/BeShield.h"
#include "game/hero/HurtC.h"
#include "game/hero/PSRankC.h"
#include "game/hero/StealMoneyC.h"
#include "game/hero/ThrowBurst.h"
#include "game/hero/TideIconC.h"
#include "game/hero/TidesC.h"
#include "game/hero/effects/BlizzardC.h"
#include "game/hero/effects/BooomC.h"
#include "game/hero/effects/BurstFade.h"
#include "game/hero/effects/ChangePsRatenumber.h"
#include "game/hero/effects/ChimeraC.h"
#include "game/hero/effects/DefenceC.h"
#include "game/hero/effects/DragonBreatheC.h"
#include "game/hero/effects/EffsC.h"
#include "game/hero/effects/ElementDragonC.h"
#include "game/hero/effects/FirebirdC.h"
#include "game/hero/effects/Forg.h"
#include "game/hero/effects/FreeAttack.h"
#include "game/hero/effects/GunNumber.h"
#include "game/hero/effects/ICryC.h"
#include "game/hero/effects/ImmuneC.h"
#include "game/hero/effects/LaserGunsC.h"
#include "game/hero/effects/LightingC.h"
#include "game/hero/effects/LoopFire.h"
#include "game/hero/effects/MagicShotC.h"
#include "game/hero/effects/ManaBurn.h"
#include "game/hero/effects/MetorC.h"
#include "game/hero/effects/RiderCharge.h"
#include "game/hero/effects/SkillSound.h"
#include "game/hero/effects/ThrowBurstCurve.h"

// The strings are the names template files use, so renaming a class must leave its string alone
// unless the templates change with it.
void EffectComponents::Register(hx::ComponentRegistry& registry) {
    // Projectiles and beams.
    registry.registerType<ThrowBurst>("ThrowBurst");
    registry.registerType<ThrowBurstCurve>("ThrowBurstCurve");
    // A volley looks on its children for ThrowBurst or ThrowBurstCurve, so a template using it
    // relies on those two names as well.
    registry.registerType<ChimeraC>("ChimeraC");
    registry.registerType<Forg>("Forg");
    registry.registerType<LightingC>("LightingC");
    registry.registerType<GunNumber>("GunNumber");
    registry.registerType<RiderCharge>("RiderCharge");
    registry.registerType<EffsC>("EffsC");
    registry.registerType<ElementDragonC>("ElementDragonC");
    registry.registerType<FreeAttack>("FreeAttack");
    // Effects that deal their own damage, and the timed visual scripts.
    registry.registerType<FirebirdC>("FirebirdC");
    registry.registerType<ICryC>("ICryC");
    registry.registerType<LaserGunsC>("LaserGunsC");
    registry.registerType<MagicShotC>("MagicShotC");
    registry.registerType<MetorC>("MetorC");
    registry.registerType<DragonBreatheC>("DragonBreatheC");
    registry.registerType<LoopFire>("LoopFire");
    registry.registerType<BooomC>("BooomC");
    registry.registerType<BurstFade>("BurstFade");
    // Works on a ParticleSystem found through its entity, a type that comes from the engine's
    // registration and not from this list.
    registry.registerType<BlizzardC>("BlizzardC");
    registry.registerType<ManaBurn>("ManaBurn");
    // Markers, numbers and small scripts.
    registry.registerType<PSRankC>("PSRankC");
    registry.registerType<HurtC>("HurtC");
    registry.registerType<BeShield>("BeShield");
    // Runs and removes itself once started, but its creator has to fill in Number before the
    // amount is shown, 0.35 seconds in.
    registry.registerType<DefenceC>("DefenceC");
    registry.registerType<StealMoneyC>("StealMoneyC");
    registry.registerType<ImmuneC>("ImmuneC");
    registry.registerType<ChangePsRatenumber>("ChangePsRatenumber");
    registry.registerType<SkillSound>("SkillSound");
    registry.registerType<TidesC>("TidesC");
    registry.registerType<TideIconC>("TideIconC");
}
