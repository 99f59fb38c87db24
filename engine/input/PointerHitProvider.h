#pragma once

#include "engine/core/Math.h"

namespace hx {

class Entity;

// Answers "which interface element is under this pixel" for the pointer system, ahead of the world
// colliders. Providers are asked in decreasing priority (ties: the order they were added).
//
// hitTest returns the object that should get the pointer events (or nullptr) and sets `blocks`:
//   element, blocks = true   the element takes the pointer; nothing behind is asked; the point counts
//                            as over the interface (a canvas flagged as interface).
//   element, blocks = false  a pass-through hit (a canvas not flagged as interface): later providers
//                            and then the world are asked, and the element gets the events only if
//                            none of them hits anything. It does not count as over the interface.
//   nullptr, blocks = true   a blocker with no receiver (a modal backdrop): no target at all, the
//                            world is not asked, and the point counts as over the interface.
//   nullptr, blocks = false  a miss.
// `blocks` arrives set to false.
//
// A provider removes itself from the current pointer system when destroyed.
class PointerHitProvider {
public:
    PointerHitProvider() = default;
    PointerHitProvider(const PointerHitProvider&) = delete;
    PointerHitProvider& operator=(const PointerHitProvider&) = delete;
    virtual ~PointerHitProvider();

    virtual Entity* hitTest(Vec2 screenPixel, bool& blocks) = 0;
    virtual int priority() const { return 0; }
};

} // namespace hx
