/*
 * Answers where the pointer is on the battlefield and what lies under it. The hit functions do not
 * look at the interface, so a caller that must ignore covered objects asks IsFree first.
 */
#include "game/battle/FieldPointer.h"

#include "engine/core/Entity.h"
#include "engine/input/Input.h"
#include "engine/input/PointerSystem.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/data/Globle.h"

namespace FieldPointer {

bool IsFree() {
    const Globle* g = Globle::Ins();
    if (g && g->IsAndroid) {
        if (hx::Input::touchCount() < 1) {
            return false;
        }
        // The count test above guarantees that touch 0 exists.
        return !hx::PointerSystem::isPointerOverInterface(hx::Input::getTouch(0).fingerId);
    }
    return !hx::PointerSystem::isPointerOverInterface();
}

hx::Vec3 WorldPoint() {
    const hx::Camera* cam = hx::Camera::main();
    if (!cam) {
        return {};
    }
    const hx::Vec2 m = hx::Input::mousePosition();
    hx::Vec3 p = cam->screenToWorldPoint({m.x, m.y, 0});
    p.z = 0;
    return p;
}

namespace {

std::vector<hx::RaycastHit> HitsOn(int layer) {
    const hx::Camera* cam = hx::Camera::main();
    // No camera means no hits, which both public hit functions turn into null.
    if (!cam) {
        return {};
    }
    return hx::Physics::raycastAll(cam->screenPointToRay(hx::Input::mousePosition()), hx::Physics::kInfinity,
                                   hx::Physics::layerBit(layer));
}

} // namespace

hx::Entity* TopHit(int layer) {
    hx::Entity* best = nullptr;
    float bestZ = 0;
    for (const hx::RaycastHit& hit : HitsOn(layer)) {
        const float z = hit.entity->transform().position().z;
        // Testing best first lets objects below z 0 win: of hits at -3 and -1 the second is
        // returned, though neither exceeds the starting 0.
        if (!best || z > bestZ) {
            best = hit.entity;
            bestZ = z;
        }
    }
    return best;
}

hx::Entity* NearestHit(int layer) {
    const std::vector<hx::RaycastHit> hits = HitsOn(layer);
    return hits.empty() ? nullptr : hits.front().entity;
}

} // namespace FieldPointer
