/*
 * Keeps a process-wide list of reset callbacks, with an address as the key of each, and runs them
 * in the order they were registered.
 */
#include "engine/core/StaticState.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace hx {

namespace {
std::vector<std::pair<const void*, std::function<void()>>>& resets() {
    static std::vector<std::pair<const void*, std::function<void()>>> r;
    return r;
}
} // namespace

void StaticState::registerReset(const void* key, std::function<void()> reset) {
    auto& r = resets();
    auto it = std::find_if(r.begin(), r.end(), [key](const auto& p) { return p.first == key; });
    // A repeated key keeps its first callback; the new one is dropped.
    if (it == r.end()) {
        r.emplace_back(key, std::move(reset));
    }
}

void StaticState::resetAll() {
    for (auto& [key, reset] : resets()) {
        reset();
    }
}

} // namespace hx
