/*
 * Logs a formatted warning the first time a format string arrives and returns early on repeats;
 * the StaticReset callback empties the set of formats already seen.
 */
#include "game/NotBuiltYet.h"

#include "engine/core/StaticState.h"
#include "engine/platform/Log.h"

#include <cstdarg>
#include <cstdio>
#include <set>
#include <string>

void NotBuiltYet(const char* fmt, ...) {
    static std::set<std::string> said;
    static const hx::StaticReset reset(&said, [] { said.clear(); });
    if (!said.insert(fmt).second) {
        return;
    }
    char text[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    hx::Log::warning("%s", text);
}
