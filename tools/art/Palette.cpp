/*
 * Turns colour text into RGBA values, either from hex digits or by looking up a palette name, then
 * applies an optional alpha factor. Loading a palette uses the same parser, so entries get the
 * same checks as colours in recipes.
 */
#include "tools/art/Palette.h"

#include "tools/art/RecipeError.h"

#include <cctype>
#include <nlohmann/json.hpp>

namespace hexart {

namespace {

// Skips the first character, which parse has already found to be '#'. Checking the digits first
// means stoi cannot fail later.
bool parseHex(const std::string& code, Rgba& out) {
    std::string digits = code.substr(1);
    for (char c : digits) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    if (digits.size() == 3) {
        // Each digit is doubled, so "fa0" becomes "ffaa00".
        digits = {digits[0], digits[0], digits[1], digits[1], digits[2], digits[2]};
    }
    if (digits.size() != 6 && digits.size() != 8) {
        return false;
    }
    auto byte = [&](size_t i) { return std::stoi(digits.substr(i, 2), nullptr, 16) / 255.0; };
    out.r = byte(0);
    out.g = byte(2);
    out.b = byte(4);
    out.a = digits.size() == 8 ? byte(6) : 1.0;
    return true;
}

} // namespace

Palette Palette::fromJson(const nlohmann::json& json) {
    Palette palette;
    if (!json.is_object()) {
        throw RecipeError("", "palette must be an object of name: colour");
    }
    for (const auto& [name, value] : json.items()) {
        if (!value.is_string()) {
            throw RecipeError(name, "colour must be a string");
        }
        // Parsing sees the entries stored so far, and JSON objects iterate in key order, so a
        // colour can refer to a name that sorts before its own.
        palette.colours_[name] = palette.parse(value.get<std::string>(), name);
    }
    return palette;
}

Rgba Palette::parse(const std::string& text, const std::string& field) const {
    std::string base = text;
    double alpha = 1.0;
    if (auto at = text.find('@'); at != std::string::npos) {
        base = text.substr(0, at);
        try {
            size_t used = 0;
            alpha = std::stod(text.substr(at + 1), &used);
            // The count rejects trailing text: "0.5x" uses 3 of 4 characters. The throw joins
            // stod's own failures in one handler.
            if (used != text.size() - at - 1 || alpha < 0 || alpha > 1) {
                throw std::invalid_argument("range");
            }
        } catch (const std::exception&) {
            throw RecipeError(field, "bad alpha in colour \"" + text + "\" (want @0..1)");
        }
    }
    Rgba colour;
    if (!base.empty() && base[0] == '#') {
        if (!parseHex(base, colour)) {
            throw RecipeError(field, "bad colour code \"" + text + "\"");
        }
    } else {
        auto it = colours_.find(base);
        if (it == colours_.end()) {
            throw RecipeError(field, "unknown colour \"" + base + "\" (not a #code nor a palette name)");
        }
        colour = it->second;
    }
    colour.a *= alpha;
    return colour;
}

} // namespace hexart
