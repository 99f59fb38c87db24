#pragma once

// The game's own resident memory, as the system counts it (Linux: /proc/self/status), for the memory
// budget's checks and the quit log line. 0 where the system does not tell.

#include <cstddef>

namespace hx {

class ProcessMemory {
public:
    static std::size_t residentBytes();
    // The most the process has held resident since it started.
    static std::size_t peakResidentBytes();
};

} // namespace hx
