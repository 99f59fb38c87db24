#pragma once

// Seam members log once per process that their work is not built yet, then do nothing.

#include "engine/platform/Log.h"

#include <set>
#include <string>

inline void NotBuiltYet(const char* what) {
    static std::set<std::string> said;
    if (said.insert(what).second) {
        hx::Log::warning("%s: not built yet", what);
    }
}
