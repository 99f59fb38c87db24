/*
 * Builds one crowded scene on a headless 1280 x 720 backend and times how long the engine takes to
 * run a frame of it. The scene is set up once, then three untimed frames run before the measured
 * loop. Each measured pass moves the backend's clock and the engine on by the same fixed step, so
 * the load does not depend on real time. The counters are read after the loop and before shutdown.
 */
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

// One software-rendered 1280 x 720 frame of a busy battle: 2,000 sprites, 200 unchanged labels and
// 500 live particles, orthographic camera. Budget: 8 ms per frame in a Release build.
void BM_RenderFrame(benchmark::State& state) {
    auto backend = std::make_unique<hx::HeadlessBackend>(1280, 720);
    // The engine takes ownership of the backend on the next line, so this raw pointer is taken
    // first and is valid only while the engine keeps it.
    hx::HeadlessBackend* clock = backend.get();
    hx::Engine engine(std::move(backend));
    hx::RenderSystem render;
    engine.addSystem(&render);

    auto* camE = hx::Entity::create("Camera");
    camE->transform().setPosition({0, 0, -10});
    auto* cam = camE->addComponent<hx::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 3.6f;

    std::shared_ptr<hx::Sprite> sprites[4];
    const hx::Color colours[4] = {
        {0.9f, 0.2f, 0.2f, 0.9f}, {0.2f, 0.8f, 0.3f}, {0.2f, 0.4f, 0.9f}, {1, 1, 1, 0.7f}};
    for (int i = 0; i < 4; ++i) {
        sprites[i] = hx::Sprite::fromImage(hx::Image::solid(40, 40, colours[i]));
    }
    for (int i = 0; i < 2000; ++i) {
        auto* e = hx::Entity::create("Sprite");
        // 50 columns by 40 rows: i = 1999 gives column 49, row 39, at about (6.05, 3.23).
        e->transform().setPosition({-6.2f + (i % 50) * 0.25f, -3.4f + (i / 50) * 0.17f, 0});
        auto* r = e->addComponent<hx::SpriteRenderer>();
        r->setSprite(sprites[i % 4]);
        // 7 and 4 share no factor, so every sorting order mixes all four images.
        r->sortingOrder = i % 7;
    }
    for (int i = 0; i < 200; ++i) {
        auto* e = hx::Entity::create("Label");
        e->transform().setPosition({-5.5f + (i % 10) * 1.2f, -3.2f + (i / 10) * 0.34f, 0});
        auto* t = e->addComponent<hx::TextRenderer>();
        t->text = "HP " + std::to_string(i * 7 % 100);
        t->fontSize = 18;
        t->sortingLayerName = "UI";
    }
    auto* fxE = hx::Entity::create("Particles");
    auto* fx = fxE->addComponent<hx::ParticleSystem>();
    fx->seed = 3;
    fx->rateOverTime = 0;
    fx->maxParticles = 500;
    // Nothing expires during the run: at 1/60 s a frame, this lifetime lasts 60 million frames.
    fx->startLifetime = 1e6f;
    fx->startSpeed = 0.5f;
    fx->startSize = 0.1f;
    fx->sortingLayerName = "UI";
    fx->emit(500);

    const double dt = 1.0 / 60.0;
    for (int i = 0; i < 3; ++i) { // warm the caches: textures, label images
        clock->advance(dt);
        engine.frame(dt);
    }
    for (auto _ : state) {
        clock->advance(dt);
        engine.frame(dt);
    }
    // These values describe the last frame, not an average.
    state.counters["triangles"] = static_cast<double>(render.lastTriangleCount());
    state.counters["particles"] = static_cast<double>(fx->particleCount());
    // How the target drew it: blits, SDL_RenderGeometry calls, batches hidden under opaque blits.
    const hx::RenderTarget::SubmitStats& submitted = clock->lastSubmit();
    state.counters["blits"] = submitted.blits;
    state.counters["geometry"] = submitted.geometryCalls;
    state.counters["hidden"] = submitted.hidden;
    state.counters["trimmed"] = submitted.trimmed;
    state.counters["blitPixels"] = static_cast<double>(submitted.blitPixels);
    // render is declared after engine and so destroyed before it; shutting down here happens while
    // the system still exists.
    engine.shutdown();
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond);

} // namespace
