/*
 * Cuts the sprite of the SpriteRenderer on the same object into a grid of child entities that fly
 * away from a point. shatter() builds the shards and disables the original renderer; update() then
 * moves and rescales them until the duration has passed, and finish() destroys them and calls
 * onFinished. The original renderer is not enabled again here.
 */
#include "engine/render/SpriteShatter.h"

#include "engine/core/Entity.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace hx {

bool SpriteShatter::shatter(Vec3 fromWorld) {
    auto* source = getComponent<SpriteRenderer>();
    auto sprite = source ? source->sprite() : nullptr;
    if (!sprite || !sprite->valid() || running()) {
        return false;
    }
    const int n = std::clamp(pieces, 1, 256);
    // The grid is nearly square and may exceed the request: 10 gives 3 columns and 4 rows, hence
    // 12 pieces.
    const int cols = std::max(1, static_cast<int>(std::lround(std::sqrt(static_cast<float>(n)))));
    const int rows = (n + cols - 1) / cols;
    const float ppu = sprite->pixelsPerUnit;
    const float left = -sprite->pivot.x * sprite->w / ppu, bottom = -sprite->pivot.y * sprite->h / ppu;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            // Pixel edges of this piece; rows count from the top of the picture.
            const int x0 = sprite->w * c / cols, x1 = sprite->w * (c + 1) / cols;
            const int y0 = sprite->h * r / rows, y1 = sprite->h * (r + 1) / rows;
            // With more columns or rows than pixels, some pieces come out empty and are skipped.
            if (x1 <= x0 || y1 <= y0) {
                continue;
            }
            auto piece = std::make_shared<Sprite>(*sprite);
            piece->x = sprite->x + x0;
            piece->y = sprite->y + y0;
            piece->w = x1 - x0;
            piece->h = y1 - y0;
            piece->pivot = {0.5f, 0.5f};
            piece->borderLeft = piece->borderRight = piece->borderTop = piece->borderBottom = 0;
            Entity* e = entity()->createChild("Shard");
            const float cx = left + (x0 + x1) * 0.5f / ppu;
            const float cy = bottom + (sprite->h - (y0 + y1) * 0.5f) / ppu;
            e->transform().setLocalPosition({source->flipX ? -cx : cx, source->flipY ? -cy : cy, 0});
            auto* r2 = e->addComponent<SpriteRenderer>();
            r2->setSprite(piece);
            r2->color = source->color;
            r2->flipX = source->flipX;
            r2->flipY = source->flipY;
            r2->sortingLayerName = source->sortingLayerName;
            r2->sortingOrder = source->sortingOrder;
            // Must follow setLocalPosition(), since the direction depends on the shard's place in
            // the world. Dropping z keeps the flight in the xy plane.
            Vec3 away = e->transform().position() - fromWorld;
            away.z = 0;
            shards_.push_back({e, away.normalized() * force});
        }
    }
    source->setEnabled(false);
    elapsed_ = 0;
    return true;
}

void SpriteShatter::update() {
    if (shards_.empty()) {
        return;
    }
    const float dt = Time::deltaTime();
    elapsed_ += dt;
    for (Shard& s : shards_) {
        if (Entity* e = s.entity.get()) {
            e->transform().setPosition(e->transform().position() + s.velocity * dt);
            e->transform().setLocalScale(e->transform().localScale() * scalePerFrame);
        }
    }
    if (elapsed_ >= duration) {
        finish();
    }
}

void SpriteShatter::finish() {
    for (Shard& s : shards_) {
        if (Entity* e = s.entity.get()) {
            destroy(e);
        }
    }
    // Cleared before the callback, so the shard list is already empty when onFinished runs.
    shards_.clear();
    if (onFinished) {
        onFinished();
    }
}

} // namespace hx
