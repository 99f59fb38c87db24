#pragma once

#include "engine/core/Handle.h"
#include "engine/render/Renderer.h"

#include <functional>
#include <vector>

namespace hx {

class Entity;

// Breaks the picture of the SpriteRenderer on the same object into pieces: child objects with sprites
// cut from the picture's rectangle, pushed away from a point, shrunk by scalePerFrame every frame and
// destroyed after `duration` seconds. The original renderer is switched off while they fly.
class SpriteShatter : public Component {
    HX_COMPONENT(SpriteShatter)
public:
    int pieces = 9;
    float force = 3.0f;
    float scalePerFrame = 0.96f;
    float duration = 1.0f;
    HX_FIELDS(pieces, force, scalePerFrame, duration)

    // False (nothing happens) without a sprite to break.
    bool shatter(Vec3 fromWorld);
    bool running() const { return !shards_.empty(); }
    std::size_t shardCount() const { return shards_.size(); }
    // Called once the pieces are gone.
    std::function<void()> onFinished;

    void update() override;

private:
    struct Shard {
        Handle<Entity> entity;
        Vec3 velocity;
    };
    void finish();

    std::vector<Shard> shards_;
    float elapsed_ = 0;
};

} // namespace hx
