// One engine frame with a scene of the size the battle reaches: 500 objects carrying 1,000 components
// that do a little work each update, and 2,000 tasks waiting on the mix of waits the game uses.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Task.h"

namespace {

// The angle is never wrapped, so after 360 updates it passes 360 and keeps growing; each update
// therefore hands the transform a new rotation.
struct Spinner : hx::Component {
    HX_COMPONENT(Spinner)
public:
    float angle = 0;
    void update() override {
        angle += 1.0f;
        transform().setLocalEulerAngles({0, 0, angle});
    }
};

struct Counter : hx::Component {
    HX_COMPONENT(Counter)
public:
    int frames = 0;
    void update() override { ++frames; }
    // Adding 0 leaves the count as update() set it; the override just gives each Counter a call in
    // the late pass too.
    void lateUpdate() override { frames += 0; }
};

// Never returns, so the number of waiting tasks holds steady. At 1/60 s a frame the 0.5 s wait
// ends after about 30 frames and is taken again, while the flag wait stays pending as long as
// *flag is 0.
hx::Task waitLong(int kind, const int* flag) {
    for (;;) {
        switch (kind % 4) {
        case 0: co_await hx::seconds(1000.0); break;
        case 1: co_await hx::until([flag] { return *flag != 0; }); break;
        case 2: co_await hx::frames(100000); break;
        default: co_await hx::seconds(0.5); break;
        }
    }
}

void BM_EngineFrame(benchmark::State& state) {
    auto backend = std::make_unique<hx::HeadlessBackend>();
    hx::Engine engine(std::move(backend));
    // Static because the tasks keep its address and the engine, declared earlier, is destroyed
    // after any later local.
    static int neverSet = 0;
    std::vector<hx::Component*> owners;
    for (int i = 0; i < 500; ++i) {
        hx::Entity* e = hx::Entity::create("Unit");
        owners.push_back(e->addComponent<Spinner>());
        e->addComponent<Counter>();
    }
    for (int i = 0; i < 2000; ++i) {
        // Each owner gets four tasks of one kind, as 500 divides by 4: owner 1 gets i = 1, 501,
        // 1001 and 1501, all flag waits.
        owners[static_cast<std::size_t>(i) % owners.size()]->startTask(waitLong(i, &neverSet));
    }
    // One frame runs untimed, keeping first-frame work out of the measurement.
    engine.frame(1.0 / 60.0);
    for (auto _ : state) {
        engine.frame(1.0 / 60.0);
    }
    state.counters["tasks"] = static_cast<double>(engine.scheduler().activeCount());
    state.counters["components"] = static_cast<double>(engine.lifecycle().liveComponentCount());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

} // namespace
