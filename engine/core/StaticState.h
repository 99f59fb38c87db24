#pragma once

#include <functional>

namespace hx {

// The few static accessors the game keeps (its scene controllers' `Ins`/`Instance` and the like)
// register a reset here, so that the test harness can put every one of them back between tests
// even when a test leaves objects behind.
class StaticState {
public:
    static void registerReset(const void* key, std::function<void()> reset);
    static void resetAll();
};

} // namespace hx
