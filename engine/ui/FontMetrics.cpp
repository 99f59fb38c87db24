/*
 * Measures text with SDL_ttf, using one lazily loaded set of font bytes and one open TTF_Font per
 * size. Every query goes through font(), which loads the bytes on first use, opens the requested
 * size and caches it. advance() adds a second cache on top of width(), keyed by character, size
 * and style. All of this lives in the single State returned by state().
 */
#include "engine/ui/FontMetrics.h"

#include "engine/core/StaticState.h"
#include "engine/platform/Archives.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

namespace hx::ui {

namespace {

struct State {
    bool tried = false;
    std::string bytes;
    std::map<int, TTF_Font*> fonts;
    std::unordered_map<std::uint64_t, int> advances;
};

// The fonts read from s.bytes while they are open, so they are closed before the state and its
// bytes are replaced.
void closeAll(State& s) {
    for (auto& [size, f] : s.fonts) {
        TTF_CloseFont(f);
    }
    s = State{};
}

State& state() {
    static State s;
    static const StaticReset reset(&s, [] { closeAll(state()); });
    return s;
}

TTF_Font* font(int size) {
    State& s = state();
    size = std::clamp(size, 1, 512);
    if (auto it = s.fonts.find(size); it != s.fonts.end()) {
        return it->second;
    }
    // The bytes are looked up once; after a failure later calls return null without searching or
    // logging again.
    if (!s.tried) {
        s.tried = true;
        if (auto packed = Archives::read("AB/ui.tu", "font/wqy-microhei.ttc")) {
            s.bytes = std::move(*packed);
        } else if (auto system = Files::read(TextCache::defaultFontPath())) {
            s.bytes = std::move(*system);
        }
        if (!s.bytes.empty()) {
            TextCache::setFontBytes(s.bytes);
        } else {
            Log::error("ui: no interface font (AB/ui.tu:font/wqy-microhei.ttc or %s)",
                       TextCache::defaultFontPath());
        }
    }
    if (s.bytes.empty() || (!TTF_WasInit() && TTF_Init() != 0)) {
        return nullptr;
    }
    // SDL does not copy this memory, so s.bytes must stay unchanged while a font is open. The 1
    // passed below makes SDL_ttf close the stream along with the font.
    SDL_RWops* rw = SDL_RWFromConstMem(s.bytes.data(), static_cast<int>(s.bytes.size()));
    TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, size) : nullptr;
    if (f) {
        s.fonts[size] = f;
    }
    return f;
}

int styleBits(TextStyle style) {
    return style == TextStyle::Bold     ? TTF_STYLE_BOLD
           : style == TextStyle::Italic ? TTF_STYLE_ITALIC
                                        : TTF_STYLE_NORMAL;
}

} // namespace

int FontMetrics::width(std::string_view text, int size, TextStyle style) {
    TTF_Font* f = font(size);
    if (!f || text.empty()) {
        return 0;
    }
    // The TTF_Font is shared by all styles of a size, so the style is set before each measurement.
    TTF_SetFontStyle(f, styleBits(style));
    int w = 0, h = 0;
    // SDL_ttf needs a terminating zero, which a string_view does not guarantee.
    std::string s(text);
    if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) {
        return 0;
    }
    return w;
}

int FontMetrics::advance(char32_t cp, int size, TextStyle style) {
    State& s = state();
    // The style takes the low 4 bits, the size (at most 512, so 10 bits) starts at bit 4 and the
    // character at bit 24. The size is clamped as in font(), so sizes that share a font share an
    // entry.
    std::uint64_t key = static_cast<std::uint64_t>(cp) << 24 |
                        static_cast<std::uint64_t>(std::clamp(size, 1, 512)) << 4 |
                        static_cast<std::uint64_t>(style);
    if (auto it = s.advances.find(key); it != s.advances.end()) {
        return it->second;
    }
    // Encodes the character as UTF-8 with room for the terminator: U+4E2D becomes E4 B8 AD.
    // Character 0 gives an empty string and so width 0.
    char buf[5] = {};
    if (cp < 0x80) {
        buf[0] = static_cast<char>(cp);
    } else if (cp < 0x800) {
        buf[0] = static_cast<char>(0xC0 | (cp >> 6));
        buf[1] = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        buf[0] = static_cast<char>(0xE0 | (cp >> 12));
        buf[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        buf[2] = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        buf[0] = static_cast<char>(0xF0 | (cp >> 18));
        buf[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        buf[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        buf[3] = static_cast<char>(0x80 | (cp & 0x3F));
    }
    int w = width(buf, size, style);
    s.advances[key] = w;
    return w;
}

int FontMetrics::lineHeight(int size) {
    TTF_Font* f = font(size);
    // Without a font the size itself stands in, so lines keep a height even though width() returns
    // 0.
    return f ? TTF_FontLineSkip(f) : size;
}

int FontMetrics::ascent(int size) {
    TTF_Font* f = font(size);
    return f ? TTF_FontAscent(f) : size;
}

bool FontMetrics::available() {
    return font(16) != nullptr;
}

} // namespace hx::ui
