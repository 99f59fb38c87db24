// Every effect template of the content pack reads with the game's component types and carries the
// component that makes it what it is, with the parts its component names.

#include "CaseName.h"
#include "TestEngine.h"
#include "engine/platform/Archives.h"
#include "game/hero/BeShield.h"
#include "game/hero/HurtC.h"
#include "game/hero/PSRankC.h"
#include "game/hero/StealMoneyC.h"
#include "game/hero/ThrowBurst.h"
#include "game/hero/effects/BlizzardC.h"
#include "game/hero/effects/BooomC.h"
#include "game/hero/effects/ChangePsRatenumber.h"
#include "game/hero/effects/ChimeraC.h"
#include "game/hero/effects/DefenceC.h"
#include "game/hero/effects/DragonBreatheC.h"
#include "game/hero/effects/EffectLibrary.h"
#include "game/hero/effects/EffectsInScene.h"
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

#include <gtest/gtest.h>
#include <string>

namespace effecttest {
namespace {

// Loads effect templates of the content pack one at a time and checks that each carries the
// component and parts it depends on. Cases() pairs a template reference with a check function, and
// GoogleTest runs the parameterised test once per pair. The fixture opens the archives first; the
// test then loads the template through EffectLibrary and hands it to the check. A check either
// returns true or writes a reason into its string argument and returns false, and the test prints
// that reason beside the reference.
struct TemplateCase {
    std::string name;
    std::string ref;
    // The template's component and the parts it must name.
    bool (*check)(const hx::Template&, std::string&);
};

// Searches from the template's root downwards, so a check does not depend on where in the tree the
// component sits. The result is null when there is none: a caller must test it, or run after a
// check that did.
template <class T> const T* Find(const hx::Template& tpl) {
    return tpl.root().getComponentInChildren<T>(true);
}

// Asks only that the component is present and reads none of its fields. Naming the type, as in
// &Plain<Forg>, yields a function pointer with the signature TemplateCase::check needs.
template <class T> bool Plain(const hx::Template& tpl, std::string& why) {
    if (!Find<T>(tpl)) {
        why = "no component";
        return false;
    }
    return true;
}

bool Straight(const hx::Template& tpl, std::string& why) {
    const auto* s = Find<ThrowBurst>(tpl);
    // The null test has to stay first: || stops there, so the fields are read only from a
    // component that exists. A speed of exactly 0 fails too.
    if (!s || s->GoGo.empty() || s->EndGo.empty() || s->EndPS.empty() || s->speed <= 0) {
        why = "a straight projectile needs its flight and burst parts and a speed";
        return false;
    }
    return true;
}

bool Curved(const hx::Template& tpl, std::string& why) {
    const auto* s = Find<ThrowBurstCurve>(tpl);
    // Looser than Straight: no condition is put on a speed or a burst emitter.
    if (!s || s->GoGo.empty() || s->EndGo.empty()) {
        why = "an arcing projectile needs its flight and burst parts";
        return false;
    }
    return true;
}

bool Volley(const hx::Template& tpl, std::string& why) {
    const auto* v = Find<ChimeraC>(tpl);
    if (!v || v->truns.size() != 3 || v->toend.size() != 3) {
        why = "a volley of three";
        return false;
    }
    for (const auto& child : v->truns) {
        // Fails on an empty reference, on a child whose own active flag is set, and on a child
        // without a ThrowBurst. The empty test comes first because the other two go through the
        // reference.
        if (!child || child->activeSelf() || !child->getComponent<ThrowBurst>()) {
            why = "every child a hidden projectile";
            return false;
        }
    }
    return true;
}

bool Marker(const hx::Template& tpl, std::string& why) {
    const auto* r = Find<PSRankC>(tpl);
    // Icon and Rank are looked up by name, so renaming either object in the content fails each
    // case that goes through this check.
    if (!r || !tpl.root().findChild("Icon") || !tpl.root().findChild("Rank")) {
        why = "a marker needs its PSRankC, Icon and Rank";
        return false;
    }
    return true;
}

bool RateMarker(const hx::Template& tpl, std::string& why) {
    // Marker has to pass before the emitters are counted: it proves that a PSRankC exists, and the
    // count below uses Find's result without a null test. On failure its reason is handed on
    // unchanged.
    if (!Marker(tpl, why)) {
        return false;
    }
    if (Find<PSRankC>(tpl)->PSs.size() != 2) {
        why = "the rank's two rates need two emitters";
        return false;
    }
    return true;
}

bool ElementMarker(const hx::Template& tpl, std::string& why) {
    if (!Marker(tpl, why)) {
        return false;
    }
    const auto* d = Find<ElementDragonC>(tpl);
    // Six entries are demanded here on top of what Marker asks, so a marker without its Icon is
    // reported as that and its elements are not counted.
    if (!d || d->Elements.size() != 6) {
        why = "one element object per element";
        return false;
    }
    return true;
}

bool Guns(const hx::Template& tpl, std::string& why) {
    const auto* g = Find<GunNumber>(tpl);
    if (!g || g->Gun.size() != 4) {
        why = "four guns";
        return false;
    }
    return true;
}

bool Charges(const hx::Template& tpl, std::string& why) {
    const auto* r = Find<RiderCharge>(tpl);
    // A clip counts as present only with a length above zero, so a component with three real clips
    // and one of length 0 still fails.
    if (!r || r->MFCharge.length <= 0 || r->MBCharge.length <= 0 || r->EFCharge.length <= 0 ||
        r->EBCharge.length <= 0) {
        why = "four charge clips";
        return false;
    }
    return true;
}

bool SubTemplates(const hx::Template& tpl, std::string& why) {
    std::vector<AssetRef> refs;
    // The first component found decides which references are collected, and later branches are not
    // tried. A template with both an ICryC and an EffsC would have only its ShotEff checked.
    if (const auto* c = Find<ICryC>(tpl)) {
        refs = {c->ShotEff};
    } else if (const auto* s = Find<MagicShotC>(tpl)) {
        refs = {s->ShotEff};
    } else if (const auto* m = Find<MetorC>(tpl)) {
        refs = {m->Eff};
        // Tested apart from the references, because Field must merely be set and is not loaded
        // through the library. Returning here reports a missing field before the load of Eff is
        // tried.
        if (!m->Field) {
            why = "a meteor's field";
            return false;
        }
    } else if (const auto* d = Find<DragonBreatheC>(tpl)) {
        refs = {d->FrontGo, d->BackGo, d->LineGo};
    } else if (const auto* e = Find<EffsC>(tpl)) {
        refs = e->Gos;
    }
    // The branches that list their references by hand add at least one, so for them this means
    // that no component matched. It also stops an EffsC whose Gos is empty, which would otherwise
    // pass the loop below without one load.
    if (refs.empty()) {
        why = "no component";
        return false;
    }
    for (const AssetRef& ref : refs) {
        // Nested templates go through the same library call as the outer one. The first failure
        // ends the check: if a DragonBreatheC's BackGo does not load, LineGo is not tried.
        if (!EffectLibrary::Get(ref)) {
            why = "its template " + ref.text() + " does not load";
            return false;
        }
    }
    return true;
}

std::vector<TemplateCase> Cases() {
    // Each prefix is an archive path ending in a colon, and a row appends the entry's name: have +
    // "Spear.json" gives "AB/havetarget.wenjian:Spear.json".
    const std::string have = "AB/havetarget.wenjian:", eff = "AB/eff01.wenjian:", one = "AB/oneshot.wenjian:",
                      atk = "AB/attacktype.wenjian:", sh = "AB/shieldhealth.wenjian:",
                      st = "AB/states.wenjian:";
    // A row holds the case's name, its reference and its check. Covering another template takes
    // one more row, with a name no other row uses.
    return {
        {"ThrowBurst", have + "ThrowBurst.json", &Straight},
        {"Spear", have + "Spear.json", &Straight},
        {"Tear", have + "Tear.json", &Straight},
        {"Meteor", have + "Meteor.json", &Straight},
        {"Bow", atk + "Bow.json", &Straight},
        {"ThrowBurstCurve", have + "ThrowBurstCurve.json", &Curved},
        {"MagicShot", have + "MagicShot.json", &Curved},
        {"ChimeraC", have + "ChimeraC.json", &Volley},
        {"Forg", have + "Forg.json", &Plain<Forg>},
        {"LightingC", have + "LightingC.json", &Plain<LightingC>},
        {"GunNumber", have + "GunNumber.json", &Guns},
        {"ManaBurn", have + "ManaBurn.json", &Plain<ManaBurn>},
        {"FirebirdC", eff + "FirebirdC.json", &Plain<FirebirdC>},
        {"ICryC", eff + "ICryC.json", &SubTemplates},
        {"LaserGunsC", eff + "LaserGunsC.json", &Plain<LaserGunsC>},
        {"MagicShotC", eff + "MagicShotC.json", &SubTemplates},
        {"MetorC", eff + "MetorC.json", &SubTemplates},
        {"DragonBreatheC", eff + "DragonBreatheC.json", &SubTemplates},
        {"LoopFire", one + "LoopFire.json", &Plain<LoopFire>},
        {"BooomC", one + "BooomC.json", &Plain<BooomC>},
        {"BlizzardC", one + "BlizzardC.json", &Plain<BlizzardC>},
        {"ImmuneC", one + "ImmuneC.json", &Plain<ImmuneC>},
        {"ChangePsRatenumber", one + "ChangePsRatenumber.json", &Plain<ChangePsRatenumber>},
        {"SkillSound", one + "SkillSound.json", &Plain<SkillSound>},
        {"StealMoneyC", one + "StealMoneyC.json", &Plain<StealMoneyC>},
        {"EffsC", one + "EffsC.json", &SubTemplates},
        {"RiderCharge", "AB/ridercharge.wenjian:RiderCharge.json", &Charges},
        {"FreeAttack", "AB/ridercharge.wenjian:FreeAttack.json", &Plain<FreeAttack>},
        {"HurtGo", sh + "HurtGo.json", &Plain<HurtC>},
        {"BeShieldGo", sh + "BeShieldGo.json", &Plain<BeShield>},
        {"BeHealthGo", sh + "BeHealthGo.json", &Plain<BeShield>},
        {"DefenceGo", sh + "DefenceGo.json", &Plain<DefenceC>},
        {"Marker", st + "marker.json", &Marker},
        {"MarkerPoison", st + "marker_0.json", &RateMarker},
        {"MarkerBurn", st + "marker_1.json", &RateMarker},
        {"MarkerAffinity", st + "marker_17.json", &ElementMarker},
        {"MarkerBacklash", st + "marker_19.json", &ElementMarker},
    };
}

class EffectTemplates : public ::testing::TestWithParam<TemplateCase> {
protected:
    void SetUp() override {
        // Runs before each case, since the test body loads from these archives. A failed assertion
        // here is fatal, so GoogleTest skips the body and the report names the archive instead of
        // a template.
        for (const char* archive : EffectsInScene::kArchives) {
            ASSERT_NE(hx::Archives::open(archive), nullptr) << archive;
        }
    }
    hxtest::TestEngine t;
};

TEST_P(EffectTemplates, ReadsAndCarriesItsComponent) {
    const TemplateCase& c = GetParam();
    // The shared pointer keeps the template alive while the check follows raw pointers into it.
    // The assertion below must precede the check, which takes the template by reference.
    std::shared_ptr<hx::Template> tpl = EffectLibrary::Get(c.ref);
    ASSERT_NE(tpl, nullptr) << c.ref;
    std::string why;
    EXPECT_TRUE(c.check(*tpl, why)) << c.ref << ": " << why;
}

// Cases() is evaluated while tests are being registered, before a fixture has opened an archive,
// so it may only build strings and function pointers and must not load anything. GoogleTest
// requires the names made by the last argument to be unique.
INSTANTIATE_TEST_SUITE_P(Pack, EffectTemplates, ::testing::ValuesIn(Cases()), hxtest::CaseName{});

} // namespace
} // namespace effecttest
