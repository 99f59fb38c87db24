/*
 * Formats the digest as sixteen zero-padded hex digits, so its length never varies.
 */
#include "tools/pack/ContentHash.h"

#include <cstdio>

namespace hexpack {

std::string ContentHash::hex() const {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(state_));
    return text;
}

} // namespace hexpack
