/*
 * Draws a jagged line between two objects by splitting the way at its middle again and again.
 * update reads both ends, lets Collect fill the point list, adds the far end and hands the list to
 * the line renderer.
 */
#include "game/hero/effects/LightingC.h"

#include "engine/core/Time.h"
#include "engine/platform/Random.h"

void LightingC::awake() {
    if (!_lineRender) {
        _lineRender = getComponent<hx::LineRenderer>();
    }
    _linePosList.clear();
}

hx::Vec3 LightingC::EndOf(const hx::Handle<hx::Entity>& end) const {
    const hx::Entity* e = end.get();
    if (!e) {
        return {0, 0, 0};
    }
    return e->transform().position() + hx::Vec3{0, yOffset, 0} + hx::Vec3{xOffset, 0, 0};
}

void LightingC::Collect(hx::Vec3 s, hx::Vec3 d, float push, float detail, std::vector<hx::Vec3>& points) {
    // A push that is not a number would never fall below the detail.
    if (!(push >= detail)) {
        points.push_back(s);
        return;
    }
    hx::Vec3 m = (s + d) * 0.5f;
    m.x += push * (hx::Random::value() - 0.5f);
    m.y += push * (hx::Random::value() - 0.5f);
    m.z += push * (hx::Random::value() - 0.5f);
    push *= 0.5f;
    // The near half goes first, which keeps the points in order along the line. Each call leaves
    // out its far end, so the shared middle is added only once.
    Collect(s, m, push, detail, points);
    Collect(m, d, push, detail, points);
}

void LightingC::update() {
    if (hx::Time::timeScale() == 0) {
        return;
    }
    _linePosList.clear();
    const hx::Vec3 d = EndOf(target);
    const hx::Vec3 s = EndOf(start);
    // A detail of 0 or less would split the way without end.
    Collect(s, d, displacement, detail > 0 ? detail : 1.0f, _linePosList);
    _linePosList.push_back(d);
    if (hx::LineRenderer* line = _lineRender.get()) {
        line->useWorldSpace = true;
        line->points.assign(_linePosList.begin(), _linePosList.end());
    }
}
