/*
 * Decodes a list of PNG pictures, places them on a twelve-column grid and returns the grid as one
 * PNG. The work runs in two passes: the first decodes and places each picture, so the number of
 * rows is known before the sheet surface is created, and the second draws checker, picture and
 * label, then releases the picture. PNG data moves through memory in both directions, by way of
 * the two stream callbacks.
 */
#include "tools/art/ContactSheet.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>

namespace hexart {

namespace {

// Read position kept between successive readPng calls; the bytes are borrowed, so the entry must
// outlive the decoding.
struct Reader {
    const std::string* bytes;
    size_t pos = 0;
};

cairo_status_t readPng(void* closure, unsigned char* data, unsigned int length) {
    auto* r = static_cast<Reader*>(closure);
    // Truncated data becomes a read error, which puts the decoded surface in an error state that
    // render checks for.
    if (r->pos + length > r->bytes->size()) {
        return CAIRO_STATUS_READ_ERROR;
    }
    std::copy_n(r->bytes->data() + r->pos, length, data);
    r->pos += length;
    return CAIRO_STATUS_SUCCESS;
}

cairo_status_t appendPng(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

std::string ContactSheet::render(const std::vector<Entry>& entries, const std::string& fontFamily) {
    // Wide pictures (backgrounds, bars) get a double-width cell so they stay legible.
    const int cell = 168, pad = 10, label = 30, columns = 12;
    struct Placed {
        cairo_surface_t* image;
        int x, y, span;
        const Entry* entry;
    };
    std::vector<Placed> placed;
    int col = 0, row = 0;
    for (const Entry& e : entries) {
        Reader reader{&e.png};
        cairo_surface_t* image = cairo_image_surface_create_from_png_stream(readPng, &reader);
        // Cairo reports a failed decode through an error surface, so it is still destroyed; the
        // entry takes no cell.
        if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(image);
            continue;
        }
        int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
        // 300x200 gives 600 >= 600 and spans three cells; 299x200 gives 598 and stays in one.
        int span = w * 2 >= h * 3 ? 3 : 1; // 3:2 and wider
        // A wide picture is not split across rows: at column 10, 10 + 3 exceeds 12, so it starts
        // the next row and leaves two cells empty.
        if (col + span > columns) {
            col = 0;
            ++row;
        }
        placed.push_back({image, col, row, span, &e});
        col += span;
    }
    const int width = columns * cell + 2 * pad;
    // row is a zero-based index, hence the + 1; one row gives 198 + 20 + 40 = 258 pixels.
    const int height = (row + 1) * (cell + label) + 2 * pad + 40;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.10, 0.11, 0.14);
    cairo_paint(cr);
    cairo_select_font_face(cr, fontFamily.c_str(), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_source_rgb(cr, 0.92, 0.86, 0.72);
    cairo_set_font_size(cr, 20);
    cairo_move_to(cr, pad, 28);
    cairo_show_text(cr, "Hexmarch contact sheet");
    for (const Placed& p : placed) {
        double cx = pad + p.x * cell, cy = 40 + pad + p.y * (cell + label);
        double cw = p.span * cell - 8, ch = cell - 8;
        // A light checker shows transparency.
        for (int yy = 0; yy < ch; yy += 12) {
            for (int xx = 0; xx < cw; xx += 12) {
                bool dark = ((xx + yy) / 12) % 2 == 0;
                cairo_set_source_rgb(cr, dark ? 0.20 : 0.25, dark ? 0.21 : 0.26, dark ? 0.25 : 0.30);
                cairo_rectangle(cr, cx + xx, cy + yy, std::min(12.0, cw - xx), std::min(12.0, ch - yy));
                cairo_fill(cr);
            }
        }
        int w = cairo_image_surface_get_width(p.image), h = cairo_image_surface_get_height(p.image);
        // A 16x16 picture stops at 2x and becomes 32x32, while a 992x320 one in a 496x160 area is
        // halved.
        double scale = std::min({cw / w, ch / h, 2.0});
        cairo_save(cr);
        cairo_translate(cr, cx + (cw - w * scale) / 2, cy + (ch - h * scale) / 2);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, p.image, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_set_source_rgb(cr, 0.85, 0.82, 0.75);
        cairo_set_font_size(cr, 11);
        cairo_text_extents_t te;
        std::string text = p.entry->label;
        cairo_text_extents(cr, text.c_str(), &te);
        // The size check ends the loop with one byte left, even if that is still too wide.
        while (te.x_advance > cw && text.size() > 1) {
            text.erase(0, 1); // keep the end: the object name matters more than the archive
            cairo_text_extents(cr, text.c_str(), &te);
        }
        cairo_move_to(cr, cx, cy + ch + 14);
        cairo_show_text(cr, text.c_str());
        cairo_surface_destroy(p.image);
    }
    cairo_destroy(cr);
    std::string png;
    cairo_surface_write_to_png_stream(sheet, appendPng, &png);
    cairo_surface_destroy(sheet);
    return png;
}

} // namespace hexart
