#pragma once

// Turns a template recipe into a concrete one. A recipe may declare "params" with defaults; the manifest
// member gives values. Any string value that is exactly "$name" becomes the parameter's value (of any
// JSON type), and "${name}" inside a longer string is replaced by the value's text. One board-piece
// recipe thus serves every piece: a new picture needs a manifest line, not packer code.

#include <nlohmann/json.hpp>

namespace hexart {

class RecipeExpander {
public:
    // Throws RecipeError naming the field that uses an unknown parameter.
    static nlohmann::json expand(const nlohmann::json& recipe, const nlohmann::json& values);
};

} // namespace hexart
