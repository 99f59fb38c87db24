#pragma once

// Named colours of the style sheet (content/art/palette.json), so recipes say "gold" rather than a hex
// code and a palette change reaches every picture.
//
// A colour is written "#rgb", "#rrggbb", "#rrggbbaa" or a palette name, each optionally followed by
// "@alpha" (0..1) that multiplies the alpha: "ink@0.5".

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace hexart {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};

class Palette {
public:
    // Throws RecipeError (field = the colour name) for a malformed entry.
    static Palette fromJson(const nlohmann::json& json);

    void set(const std::string& name, Rgba colour) { colours_[name] = colour; }
    // Throws RecipeError(field, ...) when `text` is neither a valid code nor a known name.
    Rgba parse(const std::string& text, const std::string& field) const;

private:
    std::map<std::string, Rgba> colours_;
};

} // namespace hexart
