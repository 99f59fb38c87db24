/*
 * Builds the five systems up front and lends them to the engine as raw pointers, while the set
 * stays their owner.
 */
#include "engine/backend/SystemSet.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/PointerSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"

namespace hx {

SystemSet::SystemSet()
    : physics_(std::make_unique<PhysicsSystem>()), pointer_(std::make_unique<PointerSystem>()),
      animation_(std::make_unique<AnimationSystem>()), render_(std::make_unique<RenderSystem>()),
      audio_(std::make_unique<AudioSystem>()) {}

// Defined here, where the system types are complete, as unique_ptr needs in order to delete them.
SystemSet::~SystemSet() = default;

void SystemSet::install(Engine& engine) {
    // The result is ignored: without a device, audio still runs and logs.
    audio_->open(engine.backend().headless());
    engine.addSystem(physics_.get());
    engine.addSystem(pointer_.get());
    engine.addSystem(animation_.get());
    engine.addSystem(render_.get());
    engine.addSystem(audio_.get());
}

} // namespace hx
