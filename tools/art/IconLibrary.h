#pragma once

// The SVG icons under content/art/icons/<name>.svg, drawn as alpha masks so a recipe can tint them with
// any colour or gradient. Files are read once and shared; rendering is safe from several threads.

#include <cairo.h>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>

namespace hexart {

class IconLibrary {
public:
    explicit IconLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {}

    bool has(const std::string& name) const;
    std::filesystem::path pathOf(const std::string& name) const { return folder_ / (name + ".svg"); }
    // Draws the icon fitted (aspect kept, centred) into the rectangle of `cr`'s current user space.
    // Throws RecipeError(field, ...) for a missing or unreadable icon.
    void draw(cairo_t* cr, const std::string& name, double x, double y, double w, double h,
              const std::string& field) const;

private:
    const std::string& bytes(const std::string& name, const std::string& field) const;

    std::filesystem::path folder_;
    mutable std::mutex mutex_;
    mutable std::map<std::string, std::string> cache_;
};

} // namespace hexart
