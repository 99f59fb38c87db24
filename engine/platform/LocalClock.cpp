#include "engine/platform/LocalClock.h"

#include <ctime>

namespace hx {

LocalTime LocalClock::now() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    // localtime_r: the file worker stamps names too, and localtime() shares one static buffer.
    if (localtime_r(&t, &tm) == nullptr) {
        return LocalTime{1970, 1, 1, 0, 0, 0};
    }
    return LocalTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

} // namespace hx
