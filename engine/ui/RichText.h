#pragma once

#include "engine/core/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hx::ui {

// A piece of text with one style.
struct RichSpan {
    std::string text;
    bool bold = false;
    bool italic = false;
    std::optional<Color> color;
    int size = 0; // 0: the Text's own size
    bool operator==(const RichSpan&) const = default;
};

// Splits marked-up text into styled spans. Tags: <b> </b>, <i> </i>, <color=name> <color=#rrggbb>
// <color=#rrggbbaa> </color>, <size=n> </size>; they nest, and a closing tag closes the latest open
// tag of its kind. A tag that is unknown, malformed, never closed or closes nothing is kept as
// literal text, so a stray "<" in a sentence shows as written.
class RichText {
public:
    static std::vector<RichSpan> parse(std::string_view text);
    // "red", "#647fff", "#647fff80"; nullopt for anything else.
    static std::optional<Color> parseColor(std::string_view value);
};

} // namespace hx::ui
