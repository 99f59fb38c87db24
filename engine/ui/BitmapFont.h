#pragma once

#include "engine/render/Image.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace hx::ui {

// A picture font described by a BMFont XML table: <common lineHeight base scaleW scaleH>,
// <page id file>, <char id x y width height xoffset yoffset xadvance page>, <kerning first second
// amount>. parse() checks everything (numbers, pages in range, glyphs inside their page) and reports
// the first problem instead of drawing garbage; load() also reads the page pictures from the archive,
// next to the table.
class BitmapFont {
public:
    struct Glyph {
        int x = 0, y = 0, width = 0, height = 0, xoffset = 0, yoffset = 0, xadvance = 0, page = 0;
    };

    static std::optional<BitmapFont> parse(std::string_view xml, std::string& error);
    static std::shared_ptr<BitmapFont> load(const std::string& archive, std::string_view xmlObject,
                                            std::string& error);

    int lineHeight() const { return lineHeight_; }
    int base() const { return base_; }
    int scaleW() const { return scaleW_; }
    int scaleH() const { return scaleH_; }
    const std::vector<std::string>& pageFiles() const { return pageFiles_; }
    const Glyph* glyph(char32_t id) const;
    int kerning(char32_t first, char32_t second) const;
    std::size_t glyphCount() const { return glyphs_.size(); }

    // Page pictures, set by load() (or by hand).
    std::vector<std::shared_ptr<const hx::Image>> pages;

    // Width in font pixels of a UTF-8 string (advances plus kerning).
    int measure(std::string_view text) const;

private:
    int lineHeight_ = 0, base_ = 0, scaleW_ = 0, scaleH_ = 0;
    std::vector<std::string> pageFiles_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::map<std::pair<char32_t, char32_t>, int> kerning_;
};

} // namespace hx::ui
