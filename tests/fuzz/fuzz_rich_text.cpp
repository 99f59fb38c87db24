// Arbitrary bytes as a rich-text label. Tags only ever remove text, never invent it; text without a "<"
// comes back whole as one span; and the parse of the visible text of a parse is that same text.

#include "FuzzSupport.h"
#include "engine/ui/RichText.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<hx::ui::RichSpan> spans = hx::ui::RichText::parse(text);
    std::string visible;
    for (const hx::ui::RichSpan& span : spans) {
        if (span.size < 0) {
            std::abort();
        }
        visible += span.text;
    }
    if (visible.size() > text.size()) {
        std::abort();
    }
    if (text.find('<') == std::string_view::npos && visible != text) {
        std::abort();
    }
    if (visible.find('<') == std::string::npos) {
        std::string again;
        for (const hx::ui::RichSpan& span : hx::ui::RichText::parse(visible)) {
            again += span.text;
        }
        if (again != visible) {
            std::abort();
        }
    }
    // Colour values are read on their own as well ("<color=...>").
    (void)hx::ui::RichText::parseColor(text.substr(0, 16));
    return 0;
}
