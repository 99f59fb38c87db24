// A volley of 40 effects in flight over the battle screen, with their trails and bursts, on the packed
// content: the whole battle scene (board, hand, four minions, four enemies) software-rendered at 1280 x
// 720, one frame per iteration. Budget: the 8 ms of a battle frame. Whenever a projectile has burst a new
// one is made between frames, so every measured frame has 40 in flight.
//
// Run with HEXMARCH_CONTENT_DIR pointing at a build folder holding AB/ (the build folder of this binary
// by default).

#include "BenchRig.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "game/battle/GameFightC.h"
#include "game/battle/GameManager.h"
#include "game/battle/SampleScene.h"
#include "game/data/Globle.h"
#include "game/enemies/EnemyC.h"
#include "game/hero/effects/Effects.h"
#include "game/minions/MinionC.h"

#include <benchmark/benchmark.h>
#include <iterator>
#include <vector>

namespace {

// The battle scene opened and settled (its board filled, its units in place).
struct BattleRig : benchrig::HeadlessRig {
    BattleRig() : HeadlessRig("effectsbench", 1280, 720) {
        SampleScene::Register(engine->scenes());
        engine->scenes().load(SampleScene::kName);
        for (int i = 0; i < 120; ++i) {
            step();
        }
    }
};

constexpr const char* kShots[] = {"AB/attacktype.wenjian:Bow.json",
                                  "AB/havetarget.wenjian:ThrowBurst.json",
                                  "AB/havetarget.wenjian:ThrowBurstCurve.json",
                                  "AB/havetarget.wenjian:MagicShot.json",
                                  "AB/havetarget.wenjian:Tear.json",
                                  "AB/havetarget.wenjian:Spear.json",
                                  "AB/havetarget.wenjian:Meteor.json",
                                  "AB/havetarget.wenjian:ChimeraC.json"};

constexpr int kKinds = static_cast<int>(std::size(kShots));

// Shot n: from a slot of one side to a slot of the other, of `kind`, or of the kinds in turn when it is -1.
hx::Entity* Shoot(int n, int kind) {
    const bool toEnemy = n % 2 == 0;
    const int from = n % 4, to = (n / 4) % 4;
    return Effects::Shoot(kShots[kind < 0 ? n % kKinds : kind], Effects::SlotPoint(!toEnemy, from), toEnemy,
                          to);
}

void VolleyFrames(benchmark::State& state, int kind, bool keptCopies = true) {
    BattleRig rig;
    rig.backend->setKeptCopies(keptCopies);
    GameFightC* fight = GameFightC::Ins();
    Globle* g = Globle::Ins();
    if (!fight || !g || !Effects::Source("AB/attacktype.wenjian:Bow.json")) {
        state.SkipWithError("no battle or no effect templates: is HEXMARCH_CONTENT_DIR the packed content?");
        return;
    }
    const int cards[4] = {334, 335, 336, 16};
    for (int i = 0; i < 4; ++i) {
        if (MinionC* m = fight->Minions[static_cast<std::size_t>(i)].get()) {
            CardDateBase::Card c = *g->CardRow(cards[i]);
            c.OnlyNumber = 500 + i;
            m->InsMinion(c);
        }
    }
    std::vector<hx::Handle<hx::Entity>> flying;
    int made = 0;
    for (int i = 0; i < 40; ++i) {
        flying.push_back(Shoot(made++, kind));
    }
    for (int i = 0; i < 20; ++i) { // trails grown, caches warm
        rig.step();
    }
    long long particles = 0, frames = 0, blits = 0, blitPixels = 0, geometry = 0, scaled = 0, flipped = 0,
              turned = 0, copies = 0, keptPrefix = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (auto& shot : flying) {
            if (!Effects::InFlight(shot.get())) {
                shot = Shoot(made++, kind);
            }
        }
        state.ResumeTiming();
        rig.step();
        state.PauseTiming();
        hx::Scene& scene = rig.engine->scenes().activeScene();
        for (std::size_t r = 0; r < scene.rootCount(); ++r) {
            for (hx::ParticleSystem* ps : scene.root(r)->getComponentsInChildren<hx::ParticleSystem>(true)) {
                particles += static_cast<long long>(ps->particleCount());
            }
        }
        const hx::RenderTarget::SubmitStats& drawn = rig.backend->lastSubmit();
        blits += drawn.blits;
        blitPixels += drawn.blitPixels;
        geometry += drawn.geometryCalls;
        scaled += drawn.scaledBlits;
        flipped += drawn.flippedBlits;
        turned += drawn.turnedCopies;
        copies += drawn.fromKeptCopies;
        keptPrefix += drawn.fromKeptPrefix;
        ++frames;
        state.ResumeTiming();
    }
    const auto perFrame = [&](long long n) {
        return static_cast<double>(n) / static_cast<double>(std::max(1LL, frames));
    };
    state.counters["particles"] = perFrame(particles);
    state.counters["blits"] = perFrame(blits);
    state.counters["blitMpx"] = perFrame(blitPixels) / 1e6;
    state.counters["geometryCalls"] = perFrame(geometry);
    state.counters["scaled"] = perFrame(scaled);
    state.counters["flipped"] = perFrame(flipped);
    state.counters["turned"] = perFrame(turned);
    state.counters["fromCopies"] = perFrame(copies);
    state.counters["keptPrefix"] = perFrame(keptPrefix); // leading batches copied from the kept picture
    state.counters["made"] = made;
}
void BM_EffectVolleyFrame(benchmark::State& state) {
    VolleyFrames(state, -1);
}
BENCHMARK(BM_EffectVolleyFrame)->Unit(benchmark::kMillisecond);

// The same with every scaled, mirrored and turned picture drawn as it comes (no kept copies), for
// comparison under the same machine load.
void BM_EffectVolleyFrameWithoutKeptCopies(benchmark::State& state) {
    VolleyFrames(state, -1, false);
}
BENCHMARK(BM_EffectVolleyFrameWithoutKeptCopies)->Unit(benchmark::kMillisecond);

// 40 of one kind (the argument indexes kShots): which template costs the frame most.
void BM_EffectVolleyOfOneKind(benchmark::State& state) {
    state.SetLabel(kShots[state.range(0)]);
    VolleyFrames(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_EffectVolleyOfOneKind)->DenseRange(0, kKinds - 1)->Unit(benchmark::kMillisecond);

// The same battle screen with nothing in flight, for comparison.
void BM_BattleFrameNoEffects(benchmark::State& state) {
    BattleRig rig;
    rig.backend->setKeptCopies(state.range(0) != 0);
    long long frames = 0, blits = 0, blitPixels = 0;
    for (auto _ : state) {
        rig.step();
        blits += rig.backend->lastSubmit().blits;
        blitPixels += rig.backend->lastSubmit().blitPixels;
        ++frames;
    }
    state.counters["blits"] = static_cast<double>(blits) / static_cast<double>(std::max(1LL, frames));
    state.counters["blitMpx"] =
        static_cast<double>(blitPixels) / static_cast<double>(std::max(1LL, frames)) / 1e6;
}
BENCHMARK(BM_BattleFrameNoEffects)->Arg(1)->Arg(0)->ArgName("keptCopies")->Unit(benchmark::kMillisecond);

} // namespace
