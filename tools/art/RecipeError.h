#pragma once

// A problem in an art or audio recipe: which field (a JSON path such as "layers[2].fill") and what is
// wrong. The packer turns it into "file: field F: message".

#include <stdexcept>
#include <string>

namespace hexart {

class RecipeError : public std::runtime_error {
public:
    RecipeError(std::string field, const std::string& message)
        : std::runtime_error(message), field_(std::move(field)) {}
    const std::string& field() const { return field_; }

private:
    std::string field_;
};

} // namespace hexart
