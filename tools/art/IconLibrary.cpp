/*
 * Loads SVG icons by name and renders them through librsvg into a rectangle of the caller's cairo
 * context. draw asks bytes for the file's content, which comes from a cache shared under a mutex,
 * and parses a fresh handle for each call, so no librsvg object is shared between threads.
 */
#include "tools/art/IconLibrary.h"

#include "tools/art/RecipeError.h"

#include <fstream>
#include <librsvg/rsvg.h>
#include <sstream>

namespace hexart {

bool IconLibrary::has(const std::string& name) const {
    return std::filesystem::exists(pathOf(name));
}

// The reference stays valid after the lock is released, because map insertions do not move
// existing entries and no code here erases them.
const std::string& IconLibrary::bytes(const std::string& name, const std::string& field) const {
    std::lock_guard lock(mutex_);
    auto it = cache_.find(name);
    if (it != cache_.end()) {
        return it->second;
    }
    // The lock is held during the read, so threads asking for one icon read it once; a failed open
    // throws before anything is cached.
    std::ifstream in(pathOf(name), std::ios::binary);
    if (!in) {
        throw RecipeError(field, "no icon \"" + name +
                                     "\" (add it to content/art/icons.txt and run "
                                     "tools/icons/extract.mjs)");
    }
    std::ostringstream text;
    text << in.rdbuf();
    return cache_.emplace(name, text.str()).first->second;
}

void IconLibrary::draw(cairo_t* cr, const std::string& name, double x, double y, double w, double h,
                       const std::string& field) const {
    const std::string& svg = bytes(name, field);
    GError* error = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
    if (handle == nullptr) {
        std::string reason = error ? error->message : "unknown error";
        g_clear_error(&error);
        throw RecipeError(field, "icon \"" + name + "\" is not valid SVG: " + reason);
    }
    RsvgRectangle viewport{x, y, w, h};
    bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &error);
    // The message is copied and the handle released before the throw, so the error path leaks
    // neither.
    std::string reason = error ? error->message : "";
    g_clear_error(&error);
    g_object_unref(handle);
    if (!drawn) {
        throw RecipeError(field, "icon \"" + name + "\" failed to render: " + reason);
    }
}

} // namespace hexart
