/*
 * Translates between Key values and their spellings, using the name table generated from the key
 * list.
 */
#include "engine/input/Key.h"

#include <algorithm>

namespace hx {
namespace {

// Changes only A to Z, whatever the locale.
char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

} // namespace

std::string_view keyName(Key key) {
    return enumName(key).value_or(std::string_view{});
}

std::optional<Key> keyFromName(std::string_view name) {
    if (auto exact = enumFromName<Key>(name)) {
        return exact;
    }
    // Reached when the exact lookup fails: "escape" matches the entry "Escape" here, and the first
    // match wins.
    for (const auto& entry : enumNames<Key>()) {
        if (equalsIgnoringCase(entry.name, name)) {
            return entry.value;
        }
    }
    return std::nullopt;
}

} // namespace hx
