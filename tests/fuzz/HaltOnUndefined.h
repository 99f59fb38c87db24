#pragma once

// Included by a fuzz target (once, in its only source): undefined behaviour the sanitizer finds stops
// the run with the input that caused it, instead of scrolling past in the log.
extern "C" const char* __ubsan_default_options() {
    return "halt_on_error=1:print_stacktrace=1";
}
