/*
 * Holds the one cursor request shared by the whole program, with a change counter, in a static
 * created on first use and registered with StaticReset.
 */
#include "engine/render/Cursor.h"

#include "engine/core/StaticState.h"

namespace hx {

namespace {
struct State {
    std::shared_ptr<const Image> image;
    Vec2 hotSpot;
    std::uint64_t version = 0;
};

State& state() {
    static State s;
    static const StaticReset reset(&s, [] { Cursor::reset(); });
    return s;
}
} // namespace

void Cursor::set(std::shared_ptr<const Image> image, Vec2 hotSpot) {
    State& s = state();
    s.image = std::move(image);
    s.hotSpot = hotSpot;
    ++s.version;
}

std::shared_ptr<const Image> Cursor::image() {
    return state().image;
}
Vec2 Cursor::hotSpot() {
    return state().hotSpot;
}
std::uint64_t Cursor::version() {
    return state().version;
}

void Cursor::reset() {
    State& s = state();
    s.image.reset();
    s.hotSpot = {};
    // Counts on instead of returning to zero, so a consumer comparing versions sees the reset as a
    // change.
    ++s.version;
}

} // namespace hx
