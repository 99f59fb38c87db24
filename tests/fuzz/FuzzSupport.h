#pragma once

// Included by each fuzz target (once, in its only source).

#include "engine/platform/Log.h"

// Undefined behaviour the sanitizer finds stops the run with the input that caused it, instead of
// scrolling past in the log.
extern "C" const char* __ubsan_default_options() {
    return "halt_on_error=1:print_stacktrace=1";
}

namespace hxfuzz {

// Readers log every refusal; millions of runs need only the errors. Call at the top of the target.
inline void quietLog() {
    static const bool quiet = [] {
        hx::Log::setLevel(hx::LogLevel::Error);
        return true;
    }();
    (void)quiet;
}

} // namespace hxfuzz
