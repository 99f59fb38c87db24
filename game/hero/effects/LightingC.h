#pragma once

// A lightning line between two objects, redrawn with fresh jitter every frame (not while the game is
// paused): the way from `start` to `target` is split at its middle, the middle pushed by up to half of
// `displacement` on each axis, and each half split again with half the push, until the push is below
// `detail`. With the defaults that is 16 segments, 17 points. A missing end is the world's origin. The
// creator sets `start` and `target` (and moves them on when the beam jumps) and plays ZiZi or Pa on its
// own sound source while the beam is up.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/LineRenderer.h"

#include <string>
#include <vector>

class LightingC : public hx::Component {
    HX_COMPONENT(LightingC)

public:
    float detail = 1.0f;
    float displacement = 15.0f;
    hx::Handle<hx::Entity> target;
    hx::Handle<hx::Entity> start;
    float yOffset = 0;
    float xOffset = 0;
    hx::Handle<hx::LineRenderer> _lineRender;
    std::vector<hx::Vec3> _linePosList;
    std::string ZiZi; // sound references, played by the creating scripts
    std::string Pa;
    HX_FIELDS(detail, displacement, target, start, yOffset, xOffset, _lineRender, _linePosList, ZiZi, Pa)

    void awake() override;
    void update() override;

    // Appends the points of the way from `s` to `d` (without `d`) to `points`; each middle point takes
    // three draws of the game's random generator (x, y, z).
    static void Collect(hx::Vec3 s, hx::Vec3 d, float push, float detail, std::vector<hx::Vec3>& points);

private:
    hx::Vec3 EndOf(const hx::Handle<hx::Entity>& end) const;
};
