// Feeds arbitrary bytes to the settings parser, as if they were the settings file. Whatever parses must
// write out as text that parses back to the same text.

#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        hx::Log::setLevel(hx::LogLevel::Error);
        return true;
    }();
    (void)quiet;

    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (hx::Settings::parseForTests(bytes)) {
        const std::string first = hx::Settings::serializeForTests();
        if (!hx::Settings::parseForTests(first) || hx::Settings::serializeForTests() != first) {
            __builtin_trap();
        }
    }
    hx::Settings::reset();
    return 0;
}
