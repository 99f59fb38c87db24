// Opens arbitrary bytes as a content archive, then lists and reads every object in it.

#include "engine/platform/Archive.h"
#include "engine/platform/Log.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        hx::Log::setLevel(hx::LogLevel::Error);
        return true;
    }();
    (void)quiet;

    std::unique_ptr<hx::Archive> archive =
        hx::Archive::openBytes(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
    if (!archive) {
        return 0;
    }
    for (const std::string& name : archive->names()) {
        if (!archive->contains(name)) {
            __builtin_trap(); // every listed name must be found again
        }
        archive->read(name);
    }
    return 0;
}
