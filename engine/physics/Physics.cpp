/*
 * Answers ray queries by walking both scenes for enabled colliders, intersecting those that pass
 * the filters and sorting the hits. Nothing is cached between queries, and raycast() does the full
 * work of raycastAll() before taking the front hit. The only state kept is gravity, in a static
 * that a static reset restores.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/StaticState.h"
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

namespace hx {

namespace {

constexpr Vec3 kDefaultGravity{0, -9.81f, 0};

Vec3& gravityValue() {
    static Vec3 g = kDefaultGravity;
    static const StaticReset reset(&g, [] { g = kDefaultGravity; });
    return g;
}

void collectScene(Scene& scene, std::vector<Collider*>& out) {
    for (std::size_t i = 0; i < scene.rootCount(); ++i) {
        for (Collider* c : scene.root(i)->getComponentsInChildren<Collider>()) {
            if (c->isActiveAndEnabled()) {
                out.push_back(c);
            }
        }
    }
}

} // namespace

std::vector<Collider*> Physics::activeColliders() {
    std::vector<Collider*> out;
    Engine* engine = Engine::current();
    if (!engine) {
        return out;
    }
    // The active scene comes first; raycastAll relies on this order to settle ties.
    collectScene(engine->scenes().activeScene(), out);
    collectScene(engine->scenes().keptScene(), out);
    return out;
}

std::vector<RaycastHit> Physics::raycastAll(const Ray& ray, float maxDistance, std::uint32_t layerMask,
                                            bool hitTriggers) {
    std::vector<RaycastHit> hits;
    // Normalized so that distances are world units: with a direction of length 2, a hit 10 units
    // away would otherwise report 5.
    Ray r{ray.origin, ray.direction.normalized()};
    // A zero direction, or a limit that is negative or not a number, yields no hits. A limit of 0
    // is valid.
    if (r.direction == Vec3{} || std::isnan(maxDistance) || maxDistance < 0) {
        return hits;
    }
    for (Collider* c : activeColliders()) {
        if (!c->inLayerMask(layerMask) || (c->isTrigger && !hitTriggers)) {
            continue;
        }
        // The limit is inclusive: a hit exactly at maxDistance counts.
        if (auto d = c->intersect(r); d && *d <= maxDistance) {
            hits.push_back({c, c->entity(), r.at(*d), *d});
        }
    }
    // Stable: equal distances keep the hierarchy order they were collected in.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::optional<RaycastHit> Physics::raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask,
                                           bool hitTriggers) {
    auto hits = raycastAll(ray, maxDistance, layerMask, hitTriggers);
    if (hits.empty()) {
        return std::nullopt;
    }
    return hits.front();
}

Vec3 Physics::gravity() {
    return gravityValue();
}

void Physics::setGravity(Vec3 gravity) {
    // The physics system reads gravity once per step, so a change made during a step applies from
    // the next one.
    gravityValue() = gravity;
}

} // namespace hx
