/*
 * Reads the process's memory figures by scanning /proc/self/status afresh on each call, so no
 * state is kept between calls.
 */
#include "engine/platform/ProcessMemory.h"

#include <cstdio>
#include <cstring>

namespace hx {

namespace {

// A "Key:   1234 kB" line of /proc/self/status, in bytes.
std::size_t statusKilobytes(const char* key) {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) {
        return 0;
    }
    char line[256];
    unsigned long long kb = 0;
    const std::size_t keyLength = std::strlen(key);
    while (std::fgets(line, sizeof line, f)) {
        // The colon must follow the key directly, so "Vm" would not match "VmRSS:". With no match
        // kb stays 0.
        if (std::strncmp(line, key, keyLength) == 0 && line[keyLength] == ':') {
            std::sscanf(line + keyLength + 1, "%llu", &kb);
            break;
        }
    }
    std::fclose(f);
    return static_cast<std::size_t>(kb) * 1024;
}

} // namespace

std::size_t ProcessMemory::residentBytes() {
    return statusKilobytes("VmRSS");
}

std::size_t ProcessMemory::peakResidentBytes() {
    return statusKilobytes("VmHWM");
}

} // namespace hx
