/*
 * Fills the parameters of a recipe template and returns a new JSON tree. expand merges the given
 * values over the declared defaults, then substitute walks the body recursively and replaces
 * references in string values; object keys are copied as they are. The path built on the way down
 * names the field in errors.
 */
#include "tools/art/RecipeExpander.h"

#include "tools/art/RecipeError.h"

namespace hexart {

namespace {

// Strings are used bare, since dump would put quotes around them; the number 3 becomes "3".
std::string textOf(const nlohmann::json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

nlohmann::json substitute(const nlohmann::json& node, const nlohmann::json& params, const std::string& path) {
    if (node.is_object()) {
        nlohmann::json out = nlohmann::json::object();
        for (const auto& [key, value] : node.items()) {
            out[key] = substitute(value, params, path.empty() ? key : path + "." + key);
        }
        return out;
    }
    if (node.is_array()) {
        nlohmann::json out = nlohmann::json::array();
        for (size_t i = 0; i < node.size(); ++i) {
            out.push_back(substitute(node[i], params, path + "[" + std::to_string(i) + "]"));
        }
        return out;
    }
    if (!node.is_string()) {
        return node;
    }
    const std::string& text = node.get_ref<const std::string&>();
    auto lookup = [&](const std::string& name) -> const nlohmann::json& {
        if (!params.contains(name)) {
            throw RecipeError(path, "unknown parameter \"" + name + "\"");
        }
        return params.at(name);
    };
    // A string made up of one reference returns the value itself, so "$size" can yield a number or
    // an array. A lone "$" and a leading "${" fall through to the text replacement below.
    if (text.size() > 1 && text[0] == '$' && text[1] != '{') {
        return lookup(text.substr(1));
    }
    std::string out;
    size_t pos = 0;
    while (true) {
        size_t open = text.find("${", pos);
        if (open == std::string::npos) {
            out += text.substr(pos);
            break;
        }
        size_t close = text.find('}', open);
        if (close == std::string::npos) {
            throw RecipeError(path, "unclosed \"${\"");
        }
        out += text.substr(pos, open - pos);
        out += textOf(lookup(text.substr(open + 2, close - open - 2)));
        // The scan resumes after the closing brace in the original text, so a "${" brought in by a
        // value is not expanded again.
        pos = close + 1;
    }
    return out;
}

} // namespace

nlohmann::json RecipeExpander::expand(const nlohmann::json& recipe, const nlohmann::json& values) {
    if (!recipe.is_object()) {
        throw RecipeError("", "a recipe must be a JSON object");
    }
    nlohmann::json params = recipe.value("params", nlohmann::json::object());
    if (!params.is_object()) {
        throw RecipeError("params", "must be an object of name: default");
    }
    if (!values.is_null()) {
        if (!values.is_object()) {
            throw RecipeError("params", "parameter values must be an object");
        }
        for (const auto& [key, value] : values.items()) {
            // Rejecting undeclared names catches a misspelt parameter that would otherwise
            // silently leave the default in place.
            if (!params.contains(key)) {
                throw RecipeError("params." + key, "the recipe declares no such parameter");
            }
            params[key] = value;
        }
    }
    nlohmann::json body = recipe;
    // Removed before substitution, so the declarations neither reach the result nor get expanded
    // themselves.
    body.erase("params");
    return substitute(body, params, "");
}

} // namespace hexart
