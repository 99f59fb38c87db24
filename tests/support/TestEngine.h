#pragma once

#include "engine/backend/SystemSet.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputState.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace hxtest {

// A headless engine for a test: a data folder of its own, every static reset before and after, a
// manual clock stepped 1/60 s per frame unless told otherwise, and input injected between frames.
// Background archive opens in flight finish before each frame, so a load ends in the frame after it
// started whatever the machine's speed: wait for conditions, never for wall time.
//
//     hxtest::TestEngine t;
//     auto* e = hx::Entity::create("Panel");
//     auto* c = e->addComponent<MyComponent>();
//     t.step();                        // one frame
//     t.stepSeconds(0.5);              // half a second of frames
//     ASSERT_TRUE(t.runUntil([&] { return c->done; }));
class TestEngine {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    struct Options {
        // Install the game's engine services (physics, pointer events, animation, drawing, sound) as
        // the game runs them. Off by default: engine tests add just the system they test.
        bool systems = false;
        // Size of the headless frame (screenshots at other resolutions).
        int width = 1280;
        int height = 720;
    };

    TestEngine() : TestEngine(Options{}) {}
    explicit TestEngine(Options options);
    ~TestEngine();
    TestEngine(const TestEngine&) = delete;
    TestEngine& operator=(const TestEngine&) = delete;

    hx::Engine& engine() { return *engine_; }
    hx::HeadlessBackend& backend() { return *backend_; }
    hx::InputState& input() { return engine_->input(); }
    hx::SceneManager& scenes() { return engine_->scenes(); }
    // The installed services (null unless Options::systems).
    hx::SystemSet* systems() { return systems_.get(); }
    const std::string& dataDir() const { return dataDir_; }

    // Frames of `delta` seconds each.
    void step(int frames = 1, double delta = kFrame);
    // Frames of `delta` until at least `seconds` of unscaled time have passed.
    void stepSeconds(double seconds, double delta = kFrame);
    // Steps frames until `condition` holds (checked before each frame); false if `maxFrames` ran out.
    bool runUntil(const std::function<bool()>& condition, int maxFrames = 600, double delta = kFrame);

    void registerScene(std::string name, int buildIndex, hx::SceneBuilder builder);
    // Loads a scene and steps the one frame that activates it.
    void openScene(std::string_view name);

    hx::Entity* find(std::string_view nameOrPath) const { return hx::Entity::find(nameOrPath); }
    template <class T> T* findComponent() const {
        hx::Scene& s = engine_->scenes().activeScene();
        for (std::size_t i = 0; i < s.rootCount(); ++i) {
            if (T* t = s.root(i)->getComponentInChildren<T>(true)) {
                return t;
            }
        }
        return nullptr;
    }

    // Input between frames (positions in pixels from the bottom left).
    void tapKey(hx::Key key) { input().tapKey(key); }
    void pressKey(hx::Key key) { input().pressKey(key); }
    void releaseKey(hx::Key key) { input().releaseKey(key); }
    void moveMouse(float x, float y) { input().moveMouseTo(x, y); }
    void click(float x, float y, hx::MouseButton button = hx::MouseButton::Left);
    // A left-button drag as a hand makes it: rest on `from` two frames, press, move there in four steps
    // (a frame each), release, then move the pointer away to the window's corner.
    void drag(float fromX, float fromY, float toX, float toY);

    // Puts every engine-wide static back (random, settings, paths, archives, log counts, time, input,
    // the game's registered accessors). Called by the constructor and destructor.
    static void resetStatics();

private:
    std::string dataDir_;
    hx::HeadlessBackend* backend_ = nullptr;
    std::unique_ptr<hx::SystemSet> systems_; // before the engine: it must outlive its shutdown
    std::unique_ptr<hx::Engine> engine_;
};

} // namespace hxtest
