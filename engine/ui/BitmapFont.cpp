/*
 * Reads a bitmap font table into glyph, kerning and page lookups, then measures text with them.
 * Parsing goes from the common sizes to the pages and then the chars, since each char is checked
 * against the page size and the number of pages found before it. The first problem ends the parse
 * with a message and no font. Loading adds the page pictures in id order, so a glyph's page number
 * indexes them directly.
 */
#include "engine/ui/BitmapFont.h"

#include "engine/platform/Archives.h"
#include "engine/ui/TextLayout.h"

#include <charconv>
#include <pugixml.hpp>

namespace hx::ui {

namespace {

constexpr int kMaxPages = 64;
// Bounds every attribute that sets no range of its own, which also keeps sums such as x + width
// far from overflowing an int.
constexpr int kMaxSize = 16384;
constexpr std::size_t kMaxGlyphs = 70000;

// Reads an integer attribute; false (and an error naming it) when missing or not a number in range.
bool attr(const pugi::xml_node& n, const char* name, int& out, std::string& error, int lo = -kMaxSize,
          int hi = kMaxSize) {
    pugi::xml_attribute a = n.attribute(name);
    std::string_view v = a ? a.value() : "";
    int value = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
    // The whole value must be consumed: "12px" stops early and is refused, as are "+5" and " 5",
    // because from_chars accepts neither a plus sign nor leading blanks.
    if (!a || v.empty() || ec != std::errc() || end != v.data() + v.size() || value < lo || value > hi) {
        error = std::string("<") + n.name() + "> attribute " + name +
                (a ? " is not a valid number: '" + std::string(v) + "'" : " is missing");
        return false;
    }
    // Written only on success, so a failed read leaves the caller's value as it was.
    out = value;
    return true;
}

} // namespace

std::optional<BitmapFont> BitmapFont::parse(std::string_view xml, std::string& error) {
    pugi::xml_document doc;
    pugi::xml_parse_result res =
        doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!res) {
        error = std::string("bad XML at byte ") + std::to_string(res.offset) + ": " + res.description();
        return std::nullopt;
    }
    pugi::xml_node font = doc.child("font");
    pugi::xml_node common = font.child("common");
    if (!font || !common) {
        error = "no <font><common> element";
        return std::nullopt;
    }
    BitmapFont f;
    if (!attr(common, "lineHeight", f.lineHeight_, error, 1) || !attr(common, "base", f.base_, error, 0) ||
        !attr(common, "scaleW", f.scaleW_, error, 1) || !attr(common, "scaleH", f.scaleH_, error, 1)) {
        return std::nullopt;
    }
    for (pugi::xml_node p : font.child("pages").children("page")) {
        int id = 0;
        if (!attr(p, "id", id, error, 0, kMaxPages - 1)) {
            return std::nullopt;
        }
        std::string file = p.attribute("file").value();
        // load() appends this name to the table's directory, so a name with ".." in it is refused.
        if (file.empty() || file.find("..") != std::string::npos) {
            error = "<page id=" + std::to_string(id) + "> has no usable file";
            return std::nullopt;
        }
        // Pages may come in any order. If id 2 comes first the list grows to three, and slots 0
        // and 1 stay empty until their pages appear.
        if (static_cast<std::size_t>(id) >= f.pageFiles_.size()) {
            f.pageFiles_.resize(static_cast<std::size_t>(id) + 1);
        }
        if (!f.pageFiles_[static_cast<std::size_t>(id)].empty()) {
            error = "page " + std::to_string(id) + " is declared twice";
            return std::nullopt;
        }
        f.pageFiles_[static_cast<std::size_t>(id)] = file;
    }
    // A slot still empty here is an id that was skipped.
    for (const std::string& file : f.pageFiles_) {
        if (file.empty()) {
            error = "page ids are not contiguous from 0";
            return std::nullopt;
        }
    }
    if (f.pageFiles_.empty()) {
        error = "no <page>";
        return std::nullopt;
    }
    // The upper bound for page is the last id found above, so the pages must be read before the
    // chars.
    for (pugi::xml_node c : font.child("chars").children("char")) {
        int id = 0;
        Glyph g;
        if (!attr(c, "id", id, error, 0, 0x10FFFF) || !attr(c, "x", g.x, error, 0) ||
            !attr(c, "y", g.y, error, 0) || !attr(c, "width", g.width, error, 0) ||
            !attr(c, "height", g.height, error, 0) || !attr(c, "xoffset", g.xoffset, error) ||
            !attr(c, "yoffset", g.yoffset, error) || !attr(c, "xadvance", g.xadvance, error) ||
            !attr(c, "page", g.page, error, 0, static_cast<int>(f.pageFiles_.size()) - 1)) {
            return std::nullopt;
        }
        // A glyph may touch the edge but not cross it: with scaleW 256, x 250 and width 6 pass,
        // while width 7 is refused.
        if (g.x + g.width > f.scaleW_ || g.y + g.height > f.scaleH_) {
            error = "char " + std::to_string(id) + " lies outside its page";
            return std::nullopt;
        }
        if (f.glyphs_.size() >= kMaxGlyphs) {
            error = "too many chars";
            return std::nullopt;
        }
        // A repeated id replaces the earlier glyph and does not raise the count checked above.
        f.glyphs_[static_cast<char32_t>(id)] = g;
    }
    for (pugi::xml_node k : font.child("kernings").children("kerning")) {
        int a = 0, b = 0, amount = 0;
        if (!attr(k, "first", a, error, 0, 0x10FFFF) || !attr(k, "second", b, error, 0, 0x10FFFF) ||
            !attr(k, "amount", amount, error)) {
            return std::nullopt;
        }
        if (f.kerning_.size() >= kMaxGlyphs) {
            error = "too many kerning pairs";
            return std::nullopt;
        }
        // The key is ordered: a pair (A, V) says nothing about (V, A).
        f.kerning_[{static_cast<char32_t>(a), static_cast<char32_t>(b)}] = amount;
    }
    return f;
}

// All or nothing: a missing table, a parse error or one unreadable page returns nullptr, with the
// archive and object named in error.
std::shared_ptr<BitmapFont> BitmapFont::load(const std::string& archive, std::string_view xmlObject,
                                             std::string& error) {
    auto bytes = Archives::read(archive, xmlObject);
    if (!bytes) {
        error = archive + ":" + std::string(xmlObject) + " is missing";
        return nullptr;
    }
    auto parsed = parse(*bytes, error);
    if (!parsed) {
        error = archive + ":" + std::string(xmlObject) + ": " + error;
        return nullptr;
    }
    auto font = std::make_shared<BitmapFont>(std::move(*parsed));
    // Keeps the slash: "fonts/num.xml" gives "fonts/". Without a slash, rfind returns npos, and
    // adding 1 wraps to 0, which leaves an empty directory.
    std::string_view dir = xmlObject.substr(0, xmlObject.rfind('/') + 1);
    for (const std::string& file : font->pageFiles_) {
        auto page = hx::Image::load(archive, std::string(dir) + file);
        if (!page) {
            error = archive + ":" + std::string(dir) + file + " (a page of " + std::string(xmlObject) +
                    ") cannot be read";
            return nullptr;
        }
        font->pages.push_back(std::move(page));
    }
    return font;
}

const BitmapFont::Glyph* BitmapFont::glyph(char32_t id) const {
    auto it = glyphs_.find(id);
    return it == glyphs_.end() ? nullptr : &it->second;
}

int BitmapFont::kerning(char32_t first, char32_t second) const {
    auto it = kerning_.find({first, second});
    return it == kerning_.end() ? 0 : it->second;
}

// Sums advances, not ink, so the space after the last glyph counts. Advances of 10 and 12 with a
// kerning of -2 between them give 20.
int BitmapFont::measure(std::string_view text) const {
    int w = 0;
    char32_t prev = 0;
    for (std::size_t at = 0; at < text.size();) {
        char32_t cp;
        at += static_cast<std::size_t>(TextLayout::decode(text, at, cp));
        if (const Glyph* g = glyph(cp)) {
            w += kerning(prev, cp) + g->xadvance;
        }
        // A character without a glyph adds no width but still becomes the previous one, so the
        // glyphs on either side of it are not kerned together.
        prev = cp;
    }
    return w;
}

} // namespace hx::ui
