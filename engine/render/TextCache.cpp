/*
 * Draws labels with SDL_ttf and keeps them in one shared state, filled on first use. A lookup
 * either revives an image some caller still holds or counts a miss, picks the font for the size
 * and draws. All sizes are opened from one block of font bytes, which SDL_ttf goes on reading
 * while a font is open. So wherever the bytes change, the open fonts are closed first and the
 * images drawn with them are forgotten.
 */
#include "engine/render/TextCache.h"

#include "engine/core/StaticState.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <map>
#include <tuple>

namespace hx {

namespace {

using Key = std::tuple<std::string, int, std::uint32_t, int>;

struct State {
    // SDL_RWFromConstMem does not copy, so this buffer must stay unchanged and in place while
    // fonts holds any entry.
    std::string fontBytes;
    // Set by the first attempt at the default file, so a missing file is not read again on each
    // miss until clear().
    bool fontTried = false;
    bool fontReported = false;
    std::map<int, TTF_Font*> fonts;
    // Weak references: the cache never keeps an image alive, and an entry may be expired until it
    // is redrawn or swept.
    std::map<Key, std::weak_ptr<const Image>, std::less<>> images;
    std::uint64_t hits = 0, misses = 0;
    std::size_t insertsSinceSweep = 0;
};

State& state() {
    static State s;
    // Built once, on the first call, to hand clear() to StaticReset for this state.
    static const StaticReset reset(&s, [] { TextCache::clear(); });
    return s;
}

void closeFonts(State& s) {
    for (auto& [size, font] : s.fonts) {
        TTF_CloseFont(font);
    }
    s.fonts.clear();
}

// Rounds each channel to a byte, as render() does, so colours that share a key also draw alike.
// For example (1, 0.5, 0, 1) gives 0xFF8000FF, since 0.5 * 255 + 0.5 is 128.
std::uint32_t packColour(Color c) {
    auto b = [](float v) { return static_cast<std::uint32_t>(clamp01(v) * 255.0f + 0.5f); };
    return b(c.r) << 24 | b(c.g) << 16 | b(c.b) << 8 | b(c.a);
}

TTF_Font* fontFor(State& s, int size) {
    if (auto it = s.fonts.find(size); it != s.fonts.end()) {
        return it->second;
    }
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::error("text: SDL_ttf cannot start: %s", TTF_GetError());
        return nullptr;
    }
    if (s.fontBytes.empty() && !s.fontTried) {
        s.fontTried = true;
        if (auto bytes = Files::read(TextCache::defaultFontPath())) {
            s.fontBytes = std::move(*bytes);
        }
    }
    if (s.fontBytes.empty()) {
        if (!s.fontReported) {
            s.fontReported = true;
            Log::error("text: no font (%s is missing and none was set)", TextCache::defaultFontPath());
        }
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(s.fontBytes.data(), static_cast<int>(s.fontBytes.size()));
    // The 1 hands rw to SDL_ttf, which closes it with the font or when opening fails.
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, size) : nullptr;
    if (!font) {
        if (!s.fontReported) {
            s.fontReported = true;
            Log::error("text: cannot open the font at size %d: %s", size, TTF_GetError());
        }
        return nullptr;
    }
    s.fonts[size] = font;
    return font;
}

std::shared_ptr<const Image> render(TTF_Font* font, const std::string& text, Color colour, TextStyle style) {
    TTF_SetFontStyle(font, style == TextStyle::Bold     ? TTF_STYLE_BOLD
                           : style == TextStyle::Italic ? TTF_STYLE_ITALIC
                                                        : TTF_STYLE_NORMAL);
    auto b = [](float v) { return static_cast<Uint8>(clamp01(v) * 255.0f + 0.5f); };
    SDL_Color c{b(colour.r), b(colour.g), b(colour.b), b(colour.a)};
    // A wrap width of 0 breaks lines at newlines only.
    SDL_Surface* drawn = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), c, 0);
    if (!drawn) {
        Log::warning("text: cannot draw '%s': %s", text.c_str(), TTF_GetError());
        return nullptr;
    }
    // RGBA32 means the bytes R, G, B, A in memory order on any endianness, which the row copy
    // below relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(drawn);
    if (!rgba) {
        return nullptr;
    }
    auto image = std::make_shared<Image>(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    auto& px = image->mutablePixels();
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are copied singly because pitch may exceed w * 4 when SDL pads them; the image has
        // no padding.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        std::copy(row, row + rgba->w * 4, px.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

} // namespace

const char* TextCache::defaultFontPath() {
    return "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
}

std::shared_ptr<const Image> TextCache::get(std::string_view text, int pixelSize, Color colour,
                                            TextStyle style) {
    State& s = state();
    if (text.empty() || pixelSize <= 0) {
        return nullptr;
    }
    // Capped before the key is built, so sizes 600 and 900 share the entry for 512.
    pixelSize = std::min(pixelSize, 512);
    Key key{std::string(text), pixelSize, packColour(colour), static_cast<int>(style)};
    if (auto it = s.images.find(key); it != s.images.end()) {
        if (auto image = it->second.lock()) {
            ++s.hits;
            return image;
        }
    }
    ++s.misses;
    TTF_Font* font = fontFor(s, pixelSize);
    if (!font) {
        return nullptr;
    }
    auto image = render(font, std::get<0>(key), colour, style);
    if (image) {
        // On the 257th insert since the last sweep, entries whose image has died are erased;
        // otherwise their keys would pile up.
        if (++s.insertsSinceSweep > 256) {
            s.insertsSinceSweep = 0;
            std::erase_if(s.images, [](const auto& kv) { return kv.second.expired(); });
        }
        s.images[std::move(key)] = image;
    }
    return image;
}

bool TextCache::setFontBytes(std::string bytes) {
    State& s = state();
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::error("text: SDL_ttf cannot start: %s", TTF_GetError());
        return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // A trial opening, so that unreadable bytes leave the current font and images untouched.
    TTF_Font* probe = rw ? TTF_OpenFontRW(rw, 1, 16) : nullptr;
    if (!probe) {
        Log::error("text: the font given cannot be read: %s", TTF_GetError());
        return false;
    }
    TTF_CloseFont(probe);
    closeFonts(s);
    // The key does not name the font, so old entries would return labels in the previous one.
    s.images.clear();
    s.fontBytes = std::move(bytes);
    s.fontReported = false;
    return true;
}

bool TextCache::setFontFile(const std::string& path) {
    auto bytes = Files::read(path);
    if (!bytes) {
        Log::error("text: no font file %s", path.c_str());
        return false;
    }
    return setFontBytes(std::move(*bytes));
}

std::uint64_t TextCache::hits() {
    return state().hits;
}
std::uint64_t TextCache::misses() {
    return state().misses;
}
// Counts expired entries too, until a sweep removes them.
std::size_t TextCache::size() {
    return state().images.size();
}

// Also forgets a font that was set; the next miss tries the default file again.
void TextCache::clear() {
    State& s = state();
    closeFonts(s);
    s.images.clear();
    s.fontBytes.clear();
    s.fontTried = false;
    s.fontReported = false;
    s.hits = s.misses = 0;
}

} // namespace hx
