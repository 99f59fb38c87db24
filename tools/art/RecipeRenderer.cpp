/*
 * Renders a JSON recipe into a PNG, with optional metadata or a glyph table. render either paints
 * the recipe directly or, for a glyph sheet, first generates an ordinary recipe with one clipped
 * group per character; both routes meet in paintRecipe. There a Painter draws the layers in order,
 * recursing for groups and using scratch surfaces for icons and for layers with effects, opacity
 * or blending. Bad fields raise RecipeError with a JSON path that is extended at each level, and
 * cairo objects are held by owning pointers so those throws release them.
 */
#include "tools/art/RecipeRenderer.h"

#include "tools/art/RecipeError.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace hexart {

namespace {

using Json = nlohmann::json;

// The empty path is the recipe's root, which must not produce a leading dot.
std::string join(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
}

// An absent key uses the fallback, or throws if there is none. A present key of the wrong type
// throws even when a fallback exists.
double number(const Json& node, const char* key, const std::string& path,
              std::optional<double> fallback = {}) {
    if (!node.contains(key)) {
        if (fallback) {
            return *fallback;
        }
        throw RecipeError(join(path, key), "missing");
    }
    const Json& value = node.at(key);
    if (!value.is_number()) {
        throw RecipeError(join(path, key), "must be a number");
    }
    return value.get<double>();
}

// An empty vector tells the caller that an optional field is absent and a default is needed. A
// field that is present must have exactly count numbers, optional or not.
std::vector<double> numbers(const Json& node, const char* key, const std::string& path, size_t count,
                            bool required = true) {
    if (!node.contains(key)) {
        if (required) {
            throw RecipeError(join(path, key), "missing");
        }
        return {};
    }
    const Json& value = node.at(key);
    if (!value.is_array() || value.size() != count) {
        throw RecipeError(join(path, key), "must be an array of " + std::to_string(count) + " numbers");
    }
    std::vector<double> out;
    for (const auto& v : value) {
        if (!v.is_number()) {
            throw RecipeError(join(path, key), "must be an array of " + std::to_string(count) + " numbers");
        }
        out.push_back(v.get<double>());
    }
    return out;
}

// A null fallback marks the field as required.
std::string text(const Json& node, const char* key, const std::string& path, const char* fallback = nullptr) {
    if (!node.contains(key)) {
        if (fallback) {
            return fallback;
        }
        throw RecipeError(join(path, key), "missing");
    }
    if (!node.at(key).is_string()) {
        throw RecipeError(join(path, key), "must be a string");
    }
    return node.at(key).get<std::string>();
}

// These deleters let unique_ptr release cairo objects when a RecipeError leaves a half-drawn
// layer.
struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
struct PatternDeleter {
    void operator()(cairo_pattern_t* p) const { cairo_pattern_destroy(p); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;
using Pattern = std::unique_ptr<cairo_pattern_t, PatternDeleter>;

// Three box passes approximate a gaussian; enough for soft shadows and glows.
void blurAlpha(cairo_surface_t* surface, double radius) {
    // A radius of 4 gives r = 2, a window of 5 pixels. The lower bound of 1 keeps a small radius
    // from turning into no blur.
    int r = std::max(1, static_cast<int>(std::lround(radius / 2.0)));
    // Cairo must finish pending drawing before the bytes are touched directly, and must be told of
    // the change afterwards by mark_dirty.
    cairo_surface_flush(surface);
    int w = cairo_image_surface_get_width(surface);
    int h = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    // Sized for the longer direction, so one buffer serves both rows and columns.
    std::vector<int> line(std::max(w, h));
    // Blurs count lines of length pixels each; at maps a line and a position to a byte, which lets
    // the same code run along rows or columns. Each line is copied first because the results
    // overwrite the pixels that later sums still need.
    auto pass = [&](int count, int length, auto at) {
        for (int i = 0; i < count; ++i) {
            for (int j = 0; j < length; ++j) {
                line[j] = *at(i, j);
            }
            int sum = 0;
            // The window around position 0, with the edge pixel repeated for positions outside the
            // line.
            for (int j = -r; j <= r; ++j) {
                sum += line[std::clamp(j, 0, length - 1)];
            }
            for (int j = 0; j < length; ++j) {
                *at(i, j) = static_cast<unsigned char>(sum / (2 * r + 1));
                // Slides the window by adding the pixel that enters and dropping the one that
                // leaves, so the cost does not grow with r. For 10, 20, 30 with r = 1 the sums are
                // 40, 60 and 80, giving 13, 20 and 26.
                sum += line[std::min(j + r + 1, length - 1)] - line[std::max(j - r, 0)];
            }
        }
    };
    for (int k = 0; k < 3; ++k) {
        // The address uses one byte per pixel, so the surface must be A8, as effectFromAlpha
        // creates it.
        pass(h, w, [&](int y, int x) { return data + y * stride + x; });
        pass(w, h, [&](int x, int y) { return data + y * stride + x; });
    }
    cairo_surface_mark_dirty(surface);
}

// Draws layers onto a cairo context. The recursion runs layers, layer, draw, and back to layers
// for a group. Palette, icons and font are held by reference and must outlive the painter; width
// and height are those of the whole picture, and the scratch surfaces use them so that coordinates
// match.
class Painter {
public:
    Painter(const Palette& palette, const IconLibrary& icons, const std::string& font, int w, int h)
        : palette_(palette), icons_(icons), font_(font), width_(w), height_(h) {}

    void layers(cairo_t* cr, const Json& list, const std::string& path) {
        if (!list.is_array()) {
            throw RecipeError(path, "must be an array of layers");
        }
        // Array order is stacking order: later layers cover earlier ones.
        for (size_t i = 0; i < list.size(); ++i) {
            layer(cr, list[i], path + "[" + std::to_string(i) + "]");
        }
    }

    // Gradient coordinates are in the user space current when the pattern becomes the source, not
    // relative to the layer's own rectangle. They therefore turn and scale with an enclosing
    // group.
    Pattern fill(const Json& def, const std::string& path) {
        if (def.is_string()) {
            Rgba c = palette_.parse(def.get<std::string>(), path);
            return Pattern(cairo_pattern_create_rgba(c.r, c.g, c.b, c.a));
        }
        if (!def.is_object()) {
            throw RecipeError(path, "must be a colour or a gradient object");
        }
        Pattern pattern;
        if (def.contains("linear")) {
            auto p = numbers(def, "linear", path, 4);
            pattern.reset(cairo_pattern_create_linear(p[0], p[1], p[2], p[3]));
        } else if (def.contains("radial")) {
            auto p = numbers(def, "radial", path, 3);
            auto focus = numbers(def, "focus", path, 3, false);
            if (focus.empty()) {
                // Without a focus the gradient starts from a point at the centre.
                focus = {p[0], p[1], 0};
            }
            // The focus circle is where offset 0 lies and the main circle is where offset 1 lies,
            // so the argument order decides the direction of the stops.
            pattern.reset(cairo_pattern_create_radial(focus[0], focus[1], focus[2], p[0], p[1], p[2]));
        } else {
            throw RecipeError(path,
                              "a gradient needs \"linear\": [x0, y0, x1, y1] or \"radial\": [cx, cy, r]");
        }
        const std::string stopsPath = join(path, "stops");
        if (!def.contains("stops") || !def.at("stops").is_array() || def.at("stops").size() < 2) {
            throw RecipeError(stopsPath, "a gradient needs at least two [offset, colour] stops");
        }
        const Json& stops = def.at("stops");
        for (size_t i = 0; i < stops.size(); ++i) {
            const std::string stopPath = stopsPath + "[" + std::to_string(i) + "]";
            const Json& stop = stops[i];
            if (!stop.is_array() || stop.size() != 2 || !stop[0].is_number() || !stop[1].is_string()) {
                throw RecipeError(stopPath, "must be [offset, colour]");
            }
            Rgba c = palette_.parse(stop[1].get<std::string>(), stopPath);
            cairo_pattern_add_color_stop_rgba(pattern.get(), stop[0].get<double>(), c.r, c.g, c.b, c.a);
        }
        return pattern;
    }

private:
    // Builds the layer's outline as the current path; false if the type has no geometry.
    bool shape(cairo_t* cr, const Json& node, const std::string& type, const std::string& path) {
        // Drops any outline left by earlier drawing, which would otherwise join this shape.
        cairo_new_path(cr);
        if (type == "rect" || type == "fill") {
            // The two types differ just here: "rect" must give its rectangle, while "fill" may
            // omit it and cover the whole picture.
            auto r = numbers(node, "rect", path, 4, type == "rect");
            if (r.empty()) {
                r = {0, 0, double(width_), double(height_)};
            }
            // Limited to half the shorter side so that the corner arcs cannot overlap: a 100x20
            // rectangle with radius 30 gets 10, which makes round ends.
            double radius = std::min({number(node, "radius", path, 0.0), r[2] / 2, r[3] / 2});
            if (radius <= 0) {
                cairo_rectangle(cr, r[0], r[1], r[2], r[3]);
            } else {
                double x = r[0], y = r[1], w = r[2], h = r[3];
                // Starts without a current point, so no line leads into the first arc. Cairo then
                // joins each arc to the previous one with a straight line, which draws the sides,
                // and close_path adds the last one.
                cairo_new_sub_path(cr);
                cairo_arc(cr, x + w - radius, y + radius, radius, -M_PI / 2, 0);
                cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
                cairo_arc(cr, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
                cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
                cairo_close_path(cr);
            }
            return true;
        }
        if (type == "circle") {
            auto c = numbers(node, "center", path, 2);
            cairo_arc(cr, c[0], c[1], number(node, "radius", path), 0, 2 * M_PI);
            cairo_close_path(cr);
            return true;
        }
        if (type == "ellipse") {
            auto c = numbers(node, "center", path, 2);
            auto radii = numbers(node, "radii", path, 2);
            // A zero radius would make the scale below singular and put the context in an error
            // state.
            if (radii[0] <= 0 || radii[1] <= 0) {
                throw RecipeError(join(path, "radii"), "must be positive");
            }
            // The unit circle is stretched while the path is built, and the scale is undone before
            // any stroke. The path keeps its shape, but the line width stays even all round.
            cairo_save(cr);
            cairo_translate(cr, c[0], c[1]);
            cairo_scale(cr, radii[0], radii[1]);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
            cairo_close_path(cr);
            return true;
        }
        if (type == "polygon") {
            auto c = numbers(node, "center", path, 2);
            double radius = number(node, "radius", path);
            // Fractions are cut off, so 6.9 sides means 6.
            int sides = static_cast<int>(number(node, "sides", path, 6.0));
            if (sides < 3) {
                throw RecipeError(join(path, "sides"), "a polygon needs at least 3 sides");
            }
            double inner = number(node, "innerRadius", path, 0.0);
            double rotation = number(node, "rotation", path, 0.0) * M_PI / 180.0;
            // A positive inner radius turns the polygon into a star: 5 sides give 10 points,
            // alternating between the outer and inner radius.
            int points = inner > 0 ? sides * 2 : sides;
            for (int i = 0; i < points; ++i) {
                // With y pointing down, minus a quarter turn puts the first point straight above
                // the centre. Six points then follow at 60 degree steps.
                double a = rotation - M_PI / 2 + 2 * M_PI * i / points;
                double rr = (inner > 0 && i % 2 == 1) ? inner : radius;
                cairo_line_to(cr, c[0] + rr * std::cos(a), c[1] + rr * std::sin(a));
            }
            cairo_close_path(cr);
            return true;
        }
        if (type == "hexgrid") {
            // Pointy-top hexagons tiling the rect: the map's own geometry, for backgrounds.
            auto r = numbers(node, "rect", path, 4, false);
            if (r.empty()) {
                r = {0, 0, double(width_), double(height_)};
            }
            // Distance from a hexagon's centre to its corners; the lower limit also bounds how
            // many hexagons a rectangle can need.
            double size = number(node, "size", path);
            if (size < 4) {
                throw RecipeError(join(path, "size"), "must be at least 4");
            }
            double gap = number(node, "gap", path, 0.0);
            // For size 20 the hexagons are about 34.6 wide and the rows 30 apart, so the pointed
            // ends of one row fit between those of the next.
            double w = std::sqrt(3.0) * size, h = 1.5 * size;
            // Starting one row and one column early covers the top and left edges. Hexagons on the
            // border reach beyond the rectangle, as no clip is set here.
            for (int row = -1; row * h < r[3] + size; ++row) {
                for (int col = -1; col * w < r[2] + w; ++col) {
                    // Odd rows shift by half a width. The test is != 0 because -1 % 2 is -1 in
                    // C++, and row -1 must shift too.
                    double cx = r[0] + col * w + (row % 2 != 0 ? w / 2 : 0), cy = r[1] + row * h;
                    cairo_new_sub_path(cr); // each hexagon its own outline, no joining lines
                    for (int i = 0; i < 6; ++i) {
                        double a = -M_PI / 2 + M_PI / 3 * i;
                        // The gap shrinks each hexagon around its centre without moving it: size
                        // 20 with gap 2 draws corners at 18.
                        cairo_line_to(cr, cx + (size - gap) * std::cos(a), cy + (size - gap) * std::sin(a));
                    }
                    cairo_close_path(cr);
                }
            }
            return true;
        }
        if (type == "path") {
            const std::string pointsPath = join(path, "points");
            if (!node.contains("points") || !node.at("points").is_array() || node.at("points").size() < 2) {
                throw RecipeError(pointsPath, "a path needs at least two [x, y] points");
            }
            const Json& pts = node.at("points");
            for (size_t i = 0; i < pts.size(); ++i) {
                if (!pts[i].is_array() || pts[i].size() != 2 || !pts[i][0].is_number() ||
                    !pts[i][1].is_number()) {
                    throw RecipeError(pointsPath + "[" + std::to_string(i) + "]", "must be [x, y]");
                }
                cairo_line_to(cr, pts[i][0].get<double>(), pts[i][1].get<double>());
            }
            // An open path matters for the stroke; cairo closes it implicitly when filling.
            if (node.value("closed", true)) {
                cairo_close_path(cr);
            }
            return true;
        }
        // Leaves the error to the caller: draw reports an unknown layer type, a group reports a
        // bad clip.
        return false;
    }

    // Expects the outline to be the current path, as left by shape. The preserve calls keep that
    // path for the next step, and the stroke comes second so its inner half lies over the fill.
    void strokeAndFill(cairo_t* cr, const Json& node, const std::string& path) {
        if (node.contains("fill")) {
            Pattern p = fill(node.at("fill"), join(path, "fill"));
            cairo_set_source(cr, p.get());
            cairo_fill_preserve(cr);
        }
        if (node.contains("stroke")) {
            const Json& stroke = node.at("stroke");
            const std::string strokePath = join(path, "stroke");
            if (!stroke.is_object()) {
                throw RecipeError(strokePath, "must be {\"color\", \"width\"}");
            }
            // The default is a palette name, so a stroke without a colour needs "ink" in the
            // palette and otherwise fails with an unknown colour error.
            Pattern p =
                fill(stroke.contains("color") ? stroke.at("color") : Json("ink"), join(strokePath, "color"));
            cairo_set_source(cr, p.get());
            cairo_set_line_width(cr, number(stroke, "width", strokePath, 2.0));
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke_preserve(cr);
        }
        // The preserve calls leave the outline behind, so it is cleared before other drawing.
        cairo_new_path(cr);
    }

    void icon(cairo_t* cr, const Json& node, const std::string& path) {
        auto r = numbers(node, "rect", path, 4);
        std::string name = text(node, "name", path);
        // The SVG becomes a mask so any colour or gradient can fill it.
        Surface mask(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_));
        // The mask has its own untransformed context. The group's transform is applied once, when
        // the mask is painted through cr, and the alpha of the SVG is all that counts.
        Context mc(cairo_create(mask.get()));
        icons_.draw(mc.get(), name, r[0], r[1], r[2], r[3], join(path, "name"));
        Pattern p = fill(node.contains("fill") ? node.at("fill") : Json("ink"), join(path, "fill"));
        cairo_set_source(cr, p.get());
        cairo_mask_surface(cr, mask.get(), 0, 0);
    }

    void label(cairo_t* cr, const Json& node, const std::string& path) {
        std::string str = text(node, "text", path);
        auto r = numbers(node, "rect", path, 4);
        double size = number(node, "size", path, 24.0);
        std::string align = text(node, "align", path, "center");
        if (align != "left" && align != "center" && align != "right") {
            throw RecipeError(join(path, "align"), "must be left, center or right");
        }
        cairo_select_font_face(cr, font_.c_str(), CAIRO_FONT_SLANT_NORMAL,
                               node.value("bold", false) ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, size);
        cairo_text_extents_t te;
        // Both extents depend on the font face and size just set, so those calls must come first.
        cairo_text_extents(cr, str.c_str(), &te);
        cairo_font_extents_t fe;
        cairo_font_extents(cr, &fe);
        double x = r[0];
        if (align == "center") {
            // With x 10, width 100 and an advance of 60, centred text starts at 30 and
            // right-aligned text at 50.
            x = r[0] + (r[2] - te.x_advance) / 2;
        } else if (align == "right") {
            x = r[0] + r[2] - te.x_advance;
        }
        // Uses the font's ascent and descent rather than the ink, so different strings share one
        // baseline. For height 40, ascent 18 and descent 6 the baseline is at 26, which leaves 8
        // above and below.
        double y = r[1] + (r[3] + fe.ascent - fe.descent) / 2;
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        // Text becomes a path so that it can be outlined as well as filled with a gradient.
        cairo_text_path(cr, str.c_str());
        if (node.contains("textOutline")) {
            const Json& o = node.at("textOutline");
            const std::string oPath = join(path, "textOutline");
            Pattern p = fill(o.contains("color") ? o.at("color") : Json("ink"), join(oPath, "color"));
            cairo_set_source(cr, p.get());
            // A stroke is centred on the outline and the fill drawn afterwards covers its inner
            // half, so the width is doubled to show the requested amount outside.
            cairo_set_line_width(cr, 2 * number(o, "width", oPath, 2.0));
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke_preserve(cr);
        }
        Pattern p = fill(node.contains("fill") ? node.at("fill") : Json("parchment"), join(path, "fill"));
        cairo_set_source(cr, p.get());
        cairo_fill(cr);
    }

    // May leave a changed transform, clip or source on cr. The layer method contains that, either
    // with save and restore or with a separate context.
    void draw(cairo_t* cr, const Json& node, const std::string& type, const std::string& path) {
        if (type == "icon") {
            icon(cr, node, path);
        } else if (type == "text") {
            label(cr, node, path);
        } else if (type == "group") {
            // Groups may turn and scale their contents (one arrow recipe, four directions).
            auto origin = numbers(node, "origin", path, 2, false);
            if (origin.empty()) {
                origin = {width_ / 2.0, height_ / 2.0};
            }
            auto move = numbers(node, "translate", path, 2, false);
            // Applied before the rotation and scale, so the shift is measured in the parent's
            // coordinates.
            if (!move.empty()) {
                cairo_translate(cr, move[0], move[1]);
            }
            // Cairo applies the last transform to points first, so this block reads backwards:
            // move the origin to zero, scale, rotate, move back. With origin (50, 50) and a turn
            // of 90 degrees, the point (60, 50) lands on (50, 60).
            cairo_translate(cr, origin[0], origin[1]);
            cairo_rotate(cr, number(node, "rotate", path, 0.0) * M_PI / 180.0);
            double scale = number(node, "scale", path, 1.0);
            if (scale <= 0) {
                throw RecipeError(join(path, "scale"), "must be positive");
            }
            cairo_scale(cr, scale, scale);
            cairo_translate(cr, -origin[0], -origin[1]);
            // Set after the transform, so the clip shape uses the group's own coordinates and
            // turns with it.
            if (node.contains("clip")) {
                const Json& clip = node.at("clip");
                const std::string clipPath = join(path, "clip");
                if (!clip.is_object() || !shape(cr, clip, text(clip, "type", clipPath), clipPath)) {
                    throw RecipeError(clipPath, "must be a shape (rect, circle, ellipse, polygon, path)");
                }
                cairo_clip(cr);
            }
            layers(cr, node.contains("layers") ? node.at("layers") : Json::array(), join(path, "layers"));
        } else if (shape(cr, node, type, path)) {
            strokeAndFill(cr, node, path);
        } else {
            throw RecipeError(join(path, "type"), "unknown layer type \"" + type + "\"");
        }
    }

    // Builds a shadow or outline from the alpha of the finished layer and paints it in one colour.
    // It must run before the layer itself is painted, since it also covers the area beneath the
    // layer.
    void effectFromAlpha(cairo_t* cr, cairo_surface_t* drawn, const Json& def, const std::string& path,
                         bool isOutline) {
        if (!def.is_object()) {
            throw RecipeError(path, "must be an object");
        }
        Rgba c =
            palette_.parse(text(def, "color", path, isOutline ? "ink" : "#000000@0.5"), join(path, "color"));
        // An A8 surface keeps coverage and drops the colours of whatever is painted into it.
        Surface alpha(cairo_image_surface_create(CAIRO_FORMAT_A8, width_, height_));
        Context ac(cairo_create(alpha.get()));
        if (isOutline) {
            // The shape stamped around a circle gives an even border of the given width.
            double w = number(def, "width", path, 2.0);
            // The stamps are 15 degrees apart: with width 2 the first is shifted by (2, 0) and the
            // seventh by (0, 2).
            for (int i = 0; i < 24; ++i) {
                double a = 2 * M_PI * i / 24;
                cairo_set_source_surface(ac.get(), drawn, w * std::cos(a), w * std::sin(a));
                cairo_paint(ac.get());
            }
        } else {
            auto offset = numbers(def, "offset", path, 2, false);
            if (offset.empty()) {
                offset = {0, 0};
            }
            cairo_set_source_surface(ac.get(), drawn, offset[0], offset[1]);
            cairo_paint(ac.get());
            double blur = number(def, "blur", path, 4.0);
            // A blur of 0 keeps a hard-edged shadow.
            if (blur > 0) {
                blurAlpha(alpha.get(), blur);
            }
        }
        cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
        cairo_mask_surface(cr, alpha.get(), 0, 0);
    }

    // Draws one layer with its effects, opacity and blend mode, and leaves the state of cr as it
    // was. Options are read before cairo_save, so an invalid one throws with the state untouched.
    void layer(cairo_t* cr, const Json& node, const std::string& path) {
        if (!node.is_object()) {
            throw RecipeError(path, "a layer must be an object");
        }
        std::string type = text(node, "type", path);
        double opacity = number(node, "opacity", path, 1.0);
        bool effects = node.contains("shadow") || node.contains("outline");
        cairo_operator_t op = CAIRO_OPERATOR_OVER;
        if (node.contains("blend")) {
            std::string blend = text(node, "blend", path);
            if (blend == "add") {
                op = CAIRO_OPERATOR_ADD;
            } else if (blend == "multiply") {
                op = CAIRO_OPERATOR_MULTIPLY;
            } else if (blend == "screen") {
                op = CAIRO_OPERATOR_SCREEN;
            } else if (blend == "overlay") {
                op = CAIRO_OPERATOR_OVERLAY;
            } else {
                throw RecipeError(join(path, "blend"), "must be add, multiply, screen or overlay");
            }
        }
        cairo_save(cr);
        // A plain layer goes straight to the target, which saves a picture-sized surface.
        if (!effects && opacity >= 1.0 && op == CAIRO_OPERATOR_OVER) {
            draw(cr, node, type, path);
            cairo_restore(cr);
            return;
        }
        // Effects need the layer on its own: drawn alone, then shadow/outline from its alpha, then the layer.
        Surface own(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_));
        {
            // The context starts without cr's transform, because the finished surface is painted
            // through cr later; carrying it over would apply an enclosing group's transform twice.
            // The scope ends the context before its surface is read.
            Context oc(cairo_create(own.get()));
            draw(oc.get(), node, type, path);
        }
        // Collects effects and layer into one image, so opacity and blend act once on the whole.
        // Painted separately at half opacity, the shadow would show through the layer.
        cairo_push_group(cr);
        if (node.contains("shadow")) {
            effectFromAlpha(cr, own.get(), node.at("shadow"), join(path, "shadow"), false);
        }
        if (node.contains("outline")) {
            effectFromAlpha(cr, own.get(), node.at("outline"), join(path, "outline"), true);
        }
        cairo_set_source_surface(cr, own.get(), 0, 0);
        cairo_paint(cr);
        cairo_pop_group_to_source(cr);
        // Set after the group is popped, so the blend mode applies against the picture below and
        // not between the layer and its own shadow.
        cairo_set_operator(cr, op);
        cairo_paint_with_alpha(cr, opacity);
        cairo_restore(cr);
    }

    const Palette& palette_;
    const IconLibrary& icons_;
    const std::string& font_;
    int width_;
    int height_;
};

// Cairo delivers the file in several pieces, in order, so each is appended.
cairo_status_t appendPng(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

std::string encodePng(cairo_surface_t* surface) {
    std::string png;
    cairo_surface_flush(surface);
    if (cairo_surface_write_to_png_stream(surface, appendPng, &png) != CAIRO_STATUS_SUCCESS) {
        throw RecipeError("", "PNG encoding failed");
    }
    return png;
}

// UTF-8 to code points, so a glyph sheet may hold any character the font has.
std::vector<uint32_t> codePoints(const std::string& s, const std::string& path) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        // The high bits of the lead byte tell how many continuation bytes follow; -1 marks a byte
        // that cannot start a character.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // Also refuses a sequence that would run past the end of the string, which keeps s[i + k]
        // below in range.
        if (extra < 0 || i + extra >= s.size()) {
            throw RecipeError(path, "is not valid UTF-8");
        }
        // The mask drops the length bits. For the bytes C3 A9, C3 leaves 3, and 3 * 64 + 41 gives
        // 233.
        uint32_t cp = extra == 0 ? c : (c & (0x3f >> extra));
        for (int k = 1; k <= extra; ++k) {
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// The reverse of codePoints: 233 becomes C3 A9 again.
std::string utf8(uint32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xc0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xe0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    }
    return out;
}

// Every text layer of a glyph template writes the glyph.
Json withGlyph(const Json& node, const std::string& glyph) {
    if (node.is_array()) {
        Json out = Json::array();
        for (const auto& v : node) {
            out.push_back(withGlyph(v, glyph));
        }
        return out;
    }
    if (!node.is_object()) {
        return node;
    }
    Json out = Json::object();
    for (const auto& [key, value] : node.items()) {
        out[key] = withGlyph(value, glyph);
    }
    // Runs after the members are copied, so the glyph replaces any text the template had. The
    // recursion reaches text layers inside groups as well.
    if (node.value("type", "") == "text") {
        out["text"] = glyph;
    }
    return out;
}

// Quotes are escaped too, because the results go inside double-quoted attributes.
std::string xmlEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

} // namespace

namespace {

// Common to single pictures and generated glyph sheets. It returns the surface instead of PNG
// bytes so that the caller can still inspect the pixels, and stores the size in picture.
Surface paintRecipe(const Json& recipe, const Palette& palette, const IconLibrary& icons, const std::string& font,
                    Picture& picture) {
    auto size = numbers(recipe, "size", "", 2);
    // Checked before any surface is created; a generated glyph sheet must pass the same limit.
    if (size[0] < 1 || size[1] < 1 || size[0] > 4096 || size[1] > 4096) {
        throw RecipeError("size", "must be between 1 and 4096 pixels each way");
    }
    // Fractions are cut off, and the lower limit of 1 ensures at least one pixel remains.
    picture.width = static_cast<int>(size[0]);
    picture.height = static_cast<int>(size[1]);
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height));
    Context cr(cairo_create(surface.get()));
    cairo_set_antialias(cr.get(), CAIRO_ANTIALIAS_BEST);
    Painter painter(palette, icons, font, picture.width, picture.height);
    if (recipe.contains("background")) {
        Pattern p = painter.fill(recipe.at("background"), "background");
        cairo_set_source(cr.get(), p.get());
        cairo_paint(cr.get());
    }
    painter.layers(cr.get(), recipe.contains("layers") ? recipe.at("layers") : Json::array(), "layers");
    // Finishes pending drawing so that renderGlyphSheet can read the pixel memory directly.
    cairo_surface_flush(surface.get());
    return surface;
}

// A glyph sheet: cells of `cell` pixels, `columns` to a row, one per character of `chars`, each drawn by
// the `layers` template. The table gives each glyph its inked box, measured from the pixels.
Picture renderGlyphSheet(const Json& recipe, const std::string& objectName, const Palette& palette,
                         const IconLibrary& icons, const std::string& font) {
    const Json& g = recipe.at("glyphs");
    const std::string path = "glyphs";
    if (!g.is_object()) {
        throw RecipeError(path, "must be an object {\"chars\", \"cell\", \"columns\", \"layers\"}");
    }
    if (recipe.contains("size") || recipe.contains("layers")) {
        throw RecipeError("size", "a glyph sheet's size comes from its cells; give no \"size\" or \"layers\"");
    }
    std::vector<uint32_t> chars = codePoints(text(g, "chars", path), join(path, "chars"));
    if (chars.empty()) {
        throw RecipeError(join(path, "chars"), "must name at least one character");
    }
    // The table is keyed by code point, so a repeated character would give two entries with one
    // id.
    for (size_t i = 0; i < chars.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
            if (chars[i] == chars[j]) {
                std::string twice = utf8(chars[i]);
                twice.insert(twice.begin(), '"');
                throw RecipeError(join(path, "chars"), twice + "\" appears twice");
            }
        }
    }
    auto cell = numbers(g, "cell", path, 2);
    int cw = static_cast<int>(cell[0]), ch = static_cast<int>(cell[1]);
    if (cw < 4 || ch < 4) {
        throw RecipeError(join(path, "cell"), "must be at least 4x4 pixels");
    }
    // Defaults to one row of up to 8: three characters give 3 columns, 26 give 8.
    int columns = static_cast<int>(number(g, "columns", path, double(std::min<size_t>(chars.size(), 8))));
    if (columns < 1) {
        throw RecipeError(join(path, "columns"), "must be at least 1");
    }
    // Rounds up, so 26 characters in 8 columns take 4 rows.
    int rows = static_cast<int>((chars.size() + columns - 1) / columns);
    int spacing = static_cast<int>(number(g, "spacing", path, 0.0));
    if (!g.contains("layers") || !g.at("layers").is_array()) {
        throw RecipeError(join(path, "layers"), "must be an array of layers (the glyph template)");
    }

    // The sheet is expressed as an ordinary recipe, so the template can use every layer type
    // without drawing code of its own.
    Json sheet = Json::object();
    sheet["size"] = {columns * cw, rows * ch};
    sheet["layers"] = Json::array();
    for (size_t i = 0; i < chars.size(); ++i) {
        // With 8 columns and 32x32 cells, glyph 10 goes to x 64, y 32. The translate lets the
        // template treat its cell's corner as (0, 0), and the clip keeps ink out of neighbouring
        // cells.
        int x = static_cast<int>(i % columns) * cw, y = static_cast<int>(i / columns) * ch;
        sheet["layers"].push_back({{"type", "group"},
                                   {"translate", {x, y}},
                                   {"origin", {0, 0}},
                                   {"clip", {{"type", "rect"}, {"rect", {0, 0, cw, ch}}}},
                                   {"layers", withGlyph(g.at("layers"), utf8(chars[i]))}});
    }
    Picture picture;
    Surface surface;
    try {
        surface = paintRecipe(sheet, palette, icons, font, picture);
    } catch (const RecipeError& e) {
        // Errors inside the template point at the template, not at the generated sheet.
        std::string field = e.field();
        // "layers[3].layers[0].fill" becomes "glyphs.layers[0].fill". A field without an inner
        // layer list, such as the size, is reported as "glyphs".
        auto inner = field.find(".layers[");
        throw RecipeError(inner == std::string::npos ? path : join(path, field.substr(field.find("layers", inner))),
                          e.what());
    }

    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    int stride = cairo_image_surface_get_stride(surface.get());
    auto alphaAt = [&](int x, int y) {
        uint32_t px;
        // ARGB32 pixels are native-endian words with alpha in the top byte, so reading a whole
        // word works on either byte order; memcpy avoids an unaligned or aliased access.
        std::memcpy(&px, data + y * stride + x * 4, 4);
        return px >> 24;
    };
    struct Box {
        int x0, y0, x1, y1;
    };
    std::vector<Box> boxes;
    for (size_t i = 0; i < chars.size(); ++i) {
        int cx = static_cast<int>(i % columns) * cw, cy = static_cast<int>(i / columns) * ch;
        // Starts inside out, so the first inked pixel sets all four sides; x1 still at -1 means no
        // ink was found.
        Box b{cw, ch, -1, -1};
        for (int y = 0; y < ch; ++y) {
            for (int x = 0; x < cw; ++x) {
                if (alphaAt(cx + x, cy + y) > 0) {
                    b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x), std::max(b.y1, y)};
                }
            }
        }
        std::string glyph = utf8(chars[i]);
        glyph.insert(glyph.begin(), '"');
        glyph.push_back('"');
        if (b.x1 < 0) {
            throw RecipeError(join(path, "chars"), "glyph " + glyph + " draws nothing");
        }
        // Ink on the cell's edge was most likely cut off by the cell.
        if (b.x0 == 0 || b.y0 == 0 || b.x1 == cw - 1 || b.y1 == ch - 1) {
            throw RecipeError(join(path, "cell"), "glyph " + glyph + " touches the edge of its cell; make the cell bigger");
        }
        boxes.push_back(b);
    }
    // The baseline: given, or the bottom of the first glyph's ink (a digit sits on it).
    int base = static_cast<int>(number(g, "base", path, double(boxes[0].y1 + 1)));

    std::string page = objectName.empty() ? std::string("sheet.png") : objectName;
    // Keeps the part after the last slash, so "fonts/digits.png" becomes "digits.png".
    if (auto slash = page.rfind('/'); slash != std::string::npos) {
        page = page.substr(slash + 1);
    }
    std::string xml = "<?xml version=\"1.0\"?>\n<font>\n";
    xml += "  <info face=\"" + xmlEscape(text(g, "face", path, "glyphs")) + "\" size=\"" + std::to_string(ch) +
           "\" bold=\"1\" italic=\"0\" charset=\"\" unicode=\"1\" stretchH=\"100\" smooth=\"1\" aa=\"1\" "
           "padding=\"0,0,0,0\" spacing=\"0,0\"/>\n";
    xml += "  <common lineHeight=\"" + std::to_string(ch) + "\" base=\"" + std::to_string(base) +
           "\" scaleW=\"" + std::to_string(picture.width) + "\" scaleH=\"" + std::to_string(picture.height) +
           "\" pages=\"1\" packed=\"0\"/>\n";
    xml += "  <pages>\n    <page id=\"0\" file=\"" + xmlEscape(page) + "\"/>\n  </pages>\n";
    xml += "  <chars count=\"" + std::to_string(chars.size()) + "\">\n";
    for (size_t i = 0; i < chars.size(); ++i) {
        const Box& b = boxes[i];
        int cx = static_cast<int>(i % columns) * cw, cy = static_cast<int>(i / columns) * ch;
        // The box holds inclusive pixel positions, hence the + 1: ink from 6 to 25 is 20 wide.
        int w = b.x1 - b.x0 + 1, h = b.y1 - b.y0 + 1;
        // The entry points at the ink, not the cell. The ink's top within the cell becomes
        // yoffset, which keeps glyphs aligned vertically, while the side margins are dropped and
        // the advance is ink width plus spacing. Negative spacing cannot push the advance below 1.
        xml += "    <char id=\"" + std::to_string(chars[i]) + "\" x=\"" + std::to_string(cx + b.x0) + "\" y=\"" +
               std::to_string(cy + b.y0) + "\" width=\"" + std::to_string(w) + "\" height=\"" +
               std::to_string(h) + "\" xoffset=\"0\" yoffset=\"" + std::to_string(b.y0) + "\" xadvance=\"" +
               std::to_string(std::max(1, w + spacing)) + "\" page=\"0\" chnl=\"15\"/>\n";
    }
    xml += "  </chars>\n</font>\n";
    picture.glyphTable = std::move(xml);
    picture.png = encodePng(surface.get());
    return picture;
}

} // namespace

Picture RecipeRenderer::render(const nlohmann::json& recipe, const std::string& objectName) const {
    if (!recipe.is_object()) {
        throw RecipeError("", "a recipe must be a JSON object");
    }
    // A glyph sheet returns early, so "slice" and "hotspot" are not read for it.
    if (recipe.contains("glyphs")) {
        return renderGlyphSheet(recipe, objectName, palette_, icons_, fontFamily_);
    }
    Picture picture;
    Surface surface = paintRecipe(recipe, palette_, icons_, fontFamily_, picture);
    auto size = numbers(recipe, "size", "", 2);

    Json meta = Json::object();
    if (recipe.contains("slice")) {
        auto s = numbers(recipe, "slice", "", 4);
        // Opposite borders must leave at least something between them: on a 64 pixel width, 20 and
        // 20 pass, but 32 and 32 are refused.
        if (s[0] + s[2] >= size[0] || s[1] + s[3] >= size[1] || *std::min_element(s.begin(), s.end()) < 0) {
            throw RecipeError("slice", "borders [left, top, right, bottom] must be >= 0 and leave a middle");
        }
        meta["slice"] = {{"left", s[0]}, {"top", s[1]}, {"right", s[2]}, {"bottom", s[3]}};
    }
    if (recipe.contains("hotspot")) {
        auto h = numbers(recipe, "hotspot", "", 2);
        meta["hotspot"] = {{"x", h[0]}, {"y", h[1]}};
    }
    // The picture's size is added just when there is a slice or hotspot to go with it; otherwise
    // picture.meta is left untouched.
    if (!meta.empty()) {
        meta["width"] = picture.width;
        meta["height"] = picture.height;
        picture.meta = meta.dump(2) + "\n";
    }
    picture.png = encodePng(surface.get());
    return picture;
}

} // namespace hexart
