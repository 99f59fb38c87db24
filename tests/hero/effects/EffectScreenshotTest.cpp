// The effect kinds mid-flight over the battle screen, in five sheets: projectiles and beams, the effects
// that deal their own damage, the small scripts and numbers, the state markers of every side, and the
// pictures the kinds end in. Each
// kind is made so long before the capture that it is in the middle of what it does.

#include "EffectFixture.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/hero/HeroC.h"
#include "game/hero/HeroEvents.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

namespace effecttest {
namespace {

struct Shot {
    std::string_view kind;
    double lead;    // seconds before the capture
    int enemy = -1; // the slots it aims at
    int minion = -1;
};

int IndexOf(std::string_view kind) {
    const auto& kinds = EffectShowcase::Kinds();
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (kinds[i].name == kind) {
            return static_cast<int>(i);
        }
    }
    ADD_FAILURE() << "no kind " << kind;
    return -1;
}

class EffectScreenshot : public EffectFixture {
protected:
    // Makes every shot at its time and captures once the last lead has run out.
    void Sheet(std::vector<Shot> shots, const std::string& name) {
        Army();
        std::sort(shots.begin(), shots.end(), [](const Shot& a, const Shot& b) { return a.lead > b.lead; });
        const double start = hx::Time::timeAsDouble();
        const double capture = start + shots.front().lead;
        for (const Shot& s : shots) {
            while (hx::Time::timeAsDouble() < capture - s.lead) {
                t.step();
            }
            showcase->AimEnemy = s.enemy;
            showcase->AimMinion = s.minion;
            const int i = IndexOf(s.kind);
            ASSERT_GE(i, 0);
            showcase->Play(i);
        }
        while (hx::Time::timeAsDouble() < capture) {
            t.step();
        }
        Capture(name);
    }
};

TEST_F(EffectScreenshot, ProjectilesAndBeams) {
    Sheet({{"ThrowBurst: Bow", 0.25, 3},
           {"ThrowBurst: card 42", 0.2, 1, 0},
           {"ThrowBurst: card 286", 0.25, 2, 2},
           {"ThrowBurstCurve", 0.3, 0, 3},
           {"ChimeraC", 0.55, 1, 1},
           {"Forg", 0.3, 3, 2},
           {"LightingC", 0.1, 0},
           {"GunNumber", 0.3}},
          "effects_projectiles.png");
}

TEST_F(EffectScreenshot, EffectsThatDealTheirOwnDamage) {
    Sheet({{"FirebirdC", 0.3, 2},
           {"ICryC", 0.35, -1, 1},
           {"LaserGunsC", 0.6, 3, 0},
           {"MagicShotC", 0.75, -1, 2},
           {"MetorC", 1.2, 1, 3},
           {"DragonBreatheC", 0.3, 0}},
          "effects_damage.png");
}

TEST_F(EffectScreenshot, SmallScriptsAndNumbers) {
    Sheet({{"LoopFire", 0.45, -1, 0},
           {"BooomC", 0.7, 2},
           {"BlizzardC", 0.6},
           {"ManaBurn", 0.3, 3, 3},
           {"HurtC", 0.15, 0},
           {"BeShield: shield", 0.2, -1, 1},
           {"BeShield: heal", 0.2, -1, 2},
           {"DefenceC", 0.45, 1},
           {"StealMoneyC", 1.25, 2, 1},
           {"ImmuneC", 0.8, -1, 3},
           {"ChangePsRatenumber", 0.6, -1, 0},
           {"EatGo", 0.2, 3},
           {"RiderCharge", 0.25, -1, 1},
           {"EffsC", 0.2, 1, 2}},
          "effects_scripts.png");
}

TEST_F(EffectScreenshot, StateMarkersOfEverySide) {
    Army();
    const std::vector<std::pair<int, int>> minionStates[4] = {{{0, 5}, {1, 8}, {17, 2}},
                                                              {{6, 1}, {7, 1}, {12, 3}},
                                                              {{23, 2}, {33, 1}},
                                                              {{15, 1}, {44, 2}, {69, 3}}};
    const std::vector<std::pair<int, int>> enemyStates[4] = {{{0, 9}, {2, 1}},
                                                             {{1, 2}, {18, 1}, {19, 1}},
                                                             {{54, 2}, {55, 2}, {74, 1}},
                                                             {{81, 1}, {90, 1}, {92, 1}}};
    for (int i = 0; i < 4; ++i) {
        for (const auto& [type, rank] : minionStates[i]) {
            m[static_cast<std::size_t>(i)]->AddStates(type, rank, true, {type == 17 ? 3 : 2});
        }
        for (const auto& [type, rank] : enemyStates[i]) {
            e[static_cast<std::size_t>(i)]->AddStates(type, rank, true, {type == 19 ? 5 : 2});
        }
    }
    HeroEvents& hero = *fight->HeroC->HeroEvents;
    hero.AddStates(48, 2, false, {});
    hero.AddStates(56, 2, true, {3});
    hero.AddStates(59, 1, true, {});
    t.stepSeconds(1.0);
    Capture("effects_markers.png");
    EXPECT_EQ(m[0]->statesEff.size(), 3u);
    EXPECT_EQ(e[3]->statesEff.size(), 3u);
}

// Every kind that ends in a picture of its own, caught just after that picture appears: a player must
// tell them apart at a glance (the arrow's splinters, the spear's cracks, the blood's splatter, the
// splash, the claw marks, the rune, the sparkle, the cast circle, the heal cross, the ward). Two
// sheets, so that no two land on the same unit.
struct Impact {
    std::string_view kind;
    std::string_view picture; // in AB/eff02.wenjian
    int enemy = -1;
    int minion = -1;
};

// The first shown sprite drawing `picture`, or null.
hx::SpriteRenderer* Showing(hxtest::TestEngine& t, std::string_view picture) {
    hx::Scene& s = t.engine().scenes().activeScene();
    for (std::size_t i = 0; i < s.rootCount(); ++i) {
        for (hx::SpriteRenderer* r : s.root(i)->getComponentsInChildren<hx::SpriteRenderer>(false)) {
            const std::string& name = r->spriteName;
            if (r->enabled() && name.size() >= picture.size() &&
                name.compare(name.size() - picture.size(), picture.size(), picture) == 0) {
                return r;
            }
        }
    }
    return nullptr;
}

class EffectImpacts : public EffectScreenshot {
protected:
    void Sheet(const std::vector<Impact>& impacts, const std::string& name) {
        Army();
        // How long each kind takes to show its picture, made alone.
        std::vector<double> appears;
        for (const Impact& k : impacts) {
            showcase->AimEnemy = k.enemy;
            showcase->AimMinion = k.minion;
            const int i = IndexOf(k.kind);
            ASSERT_GE(i, 0);
            const double start = hx::Time::timeAsDouble();
            showcase->Play(i);
            ASSERT_TRUE(t.runUntil([&] { return Showing(t, k.picture) != nullptr; }, 300)) << k.kind;
            appears.push_back(hx::Time::timeAsDouble() - start);
            t.stepSeconds(3); // gone before the next one
            ASSERT_EQ(Showing(t, k.picture), nullptr) << k.kind << " still shows";
        }
        Army(); // the units back as they were, whatever the first pass dealt them
        // Then all of them together, timed to show at once, a little into their fade.
        constexpr double kInto = 0.1;
        const double longest = *std::max_element(appears.begin(), appears.end());
        const double capture = hx::Time::timeAsDouble() + longest + kInto;
        std::vector<std::size_t> order(impacts.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            order[i] = i;
        }
        std::sort(order.begin(), order.end(),
                  [&](std::size_t a, std::size_t b) { return appears[a] > appears[b]; });
        for (std::size_t i : order) {
            while (hx::Time::timeAsDouble() < capture - kInto - appears[i]) {
                t.step();
            }
            showcase->AimEnemy = impacts[i].enemy;
            showcase->AimMinion = impacts[i].minion;
            showcase->Play(IndexOf(impacts[i].kind));
        }
        while (hx::Time::timeAsDouble() < capture) {
            t.step();
        }
        for (const Impact& k : impacts) {
            EXPECT_NE(Showing(t, k.picture), nullptr) << k.kind << " shows no " << k.picture;
        }
        Capture(name);
    }
};

TEST_F(EffectImpacts, ProjectilesEndInPicturesOfTheirOwn) {
    Sheet({{"ThrowBurst: Bow", "fx/impact_arrow.png", 3},
           {"ThrowBurst: card 42", "fx/impact_blood.png", 1, 0},
           {"ThrowBurst: card 286", "fx/impact_spear.png", 2, 2},
           {"ThrowBurstCurve", "fx/impact_splash.png", 0, 3},
           {"ChimeraC", "fx/impact_claw.png", 1, 1},
           {"Card effect: card 334", "fx/cast_circle.png", -1, 0},
           {"ImmuneC", "fx/ward_hex.png", -1, 3}},
          "effects_impacts.png");
}

TEST_F(EffectImpacts, SpellsEndInPicturesOfTheirOwn) {
    Sheet({{"ThrowBurst: skill 19", "fx/impact_sparkle.png", 3},
           {"MagicShotC", "fx/impact_rune.png", -1, 2},
           {"Card effect: card 2", "fx/heal_cross.png", 1},
           {"ThrowBurst: card 336", "fx/burst_fire.png", 1, 1}},
          "effects_impacts_spells.png");
}

} // namespace
} // namespace effecttest
