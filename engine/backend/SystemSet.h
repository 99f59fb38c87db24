#pragma once

#include <memory>

namespace hx {

class AnimationSystem;
class AudioSystem;
class Engine;
class PhysicsSystem;
class PointerSystem;
class RenderSystem;

// The engine services a running game needs, put together in frame order: physics (fixed step),
// pointer events, animation, drawing and sound. Create it before the engine and install it once the
// engine exists, so that it outlives the engine's shutdown.
class SystemSet {
public:
    SystemSet();
    ~SystemSet();
    SystemSet(const SystemSet&) = delete;
    SystemSet& operator=(const SystemSet&) = delete;

    // Adds every system to `engine`; opens the sound device unless the backend is headless.
    void install(Engine& engine);

    RenderSystem& render() { return *render_; }
    PhysicsSystem& physics() { return *physics_; }
    PointerSystem& pointer() { return *pointer_; }
    AnimationSystem& animation() { return *animation_; }
    AudioSystem& audio() { return *audio_; }

private:
    std::unique_ptr<PhysicsSystem> physics_;
    std::unique_ptr<PointerSystem> pointer_;
    std::unique_ptr<AnimationSystem> animation_;
    std::unique_ptr<RenderSystem> render_;
    std::unique_ptr<AudioSystem> audio_;
};

} // namespace hx
