// Feeds arbitrary bytes to the bitmap-font table reader: it must reject or accept, never crash.
#include "engine/ui/BitmapFont.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto font = hx::ui::BitmapFont::parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (font) {
        (void)font->measure("0123456789+-");
        (void)font->glyph('0');
    }
    return 0;
}
