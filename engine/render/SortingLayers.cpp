/*
 * Holds one process-wide list of layer names and turns a name into its index there. Replacing the
 * list also bumps the version and forgets which unknown names were logged, so a name is logged
 * again if the new list lacks it too. Restoring the defaults goes through the same path.
 */
#include "engine/render/SortingLayers.h"

#include "engine/core/StaticState.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <set>

namespace hx {

namespace {

struct State {
    std::vector<std::string> names;
    std::set<std::string, std::less<>> reported;
    std::uint32_t version = 1;
};

std::vector<std::string> defaults() {
    return {"Background", "Default", "Units", "UI", "Teach"};
}

State& state() {
    static State s{defaults(), {}, 1};
    static const StaticReset reset(&s, [] { SortingLayers::reset(); });
    return s;
}

} // namespace

const std::vector<std::string>& SortingLayers::names() {
    return state().names;
}

void SortingLayers::set(std::vector<std::string> names) {
    State& s = state();
    s.names = std::move(names);
    s.reported.clear();
    ++s.version;
}

void SortingLayers::reset() {
    set(defaults());
}

std::uint32_t SortingLayers::version() {
    return state().version;
}

// With the default list "Units" gives 2 and an unknown name gives 1, the index of "Default"; a
// list without "Default" gives 0.
int SortingLayers::id(std::string_view name) {
    State& s = state();
    auto it = std::find(s.names.begin(), s.names.end(), name);
    if (it != s.names.end()) {
        return static_cast<int>(it - s.names.begin());
    }
    if (!s.reported.count(name)) {
        s.reported.emplace(name);
        Log::error("unknown sorting layer '%.*s' (drawn in Default)", static_cast<int>(name.size()),
                   name.data());
    }
    auto def = std::find(s.names.begin(), s.names.end(), "Default");
    return def != s.names.end() ? static_cast<int>(def - s.names.begin()) : 0;
}

} // namespace hx
