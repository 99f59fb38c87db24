#pragma once

#include <functional>
#include <utility>

namespace hx {

// The few static accessors the game keeps (its scene controllers' `Ins`/`Instance` and the like)
// register a reset here, so that the test harness can put every one of them back between tests
// even when a test leaves objects behind.
class StaticState {
public:
    static void registerReset(const void* key, std::function<void()> reset);
    static void resetAll();
};

// Registers a reset for a function-local static once, when that static is first reached:
//
//     State& state() {
//         static State s;
//         static const hx::StaticReset reset(&s, [] { s = State{}; });
//         return s;
//     }
struct StaticReset {
    StaticReset(const void* key, std::function<void()> reset) {
        StaticState::registerReset(key, std::move(reset));
    }
};

// Points a game accessor's static handle (`Ins`, `Instance`) at `self`; the harness clears it between
// tests. Call it from the component's `awake`.
template <class Slot, class T> void setStaticInstance(Slot& slot, T* self) {
    StaticState::registerReset(&slot, [&slot] { slot.reset(); }); // once per slot: the key is its address
    slot = self;
}

} // namespace hx
