#include "engine/platform/Numeric.h"

#include <charconv>
#include <limits>
#include <system_error>

namespace hx {
namespace {

template <class T> std::string formatShortest(T v) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    if (result.ec != std::errc()) {
        return "nan"; // cannot happen with this buffer size
    }
    return std::string(buffer, result.ptr);
}

template <class T> bool parseWhole(std::string_view text, T& out) {
    if (text.empty()) {
        return false;
    }
    T value{};
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value, std::chars_format::general);
    if (result.ec != std::errc() || result.ptr != end) {
        return false;
    }
    out = value;
    return true;
}

} // namespace

int truncToInt(float v) {
    // Compare before converting: the cast itself is undefined outside the range. The written-out limits
    // are exact as floats; every float in [-2^31, 2^31) truncates into int.
    if (!(v >= -2147483648.0f && v < 2147483648.0f)) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(v);
}

int truncToInt(double v) {
    // A double can sit strictly between -2^31 - 1 and -2^31 and still truncate to INT_MIN.
    if (!(v > -2147483649.0 && v < 2147483648.0)) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(v);
}

std::string formatFloat(float v) {
    return formatShortest(v);
}
std::string formatDouble(double v) {
    return formatShortest(v);
}

bool parseFloat(std::string_view text, float& out) {
    return parseWhole(text, out);
}
bool parseDouble(std::string_view text, double& out) {
    return parseWhole(text, out);
}

} // namespace hx
