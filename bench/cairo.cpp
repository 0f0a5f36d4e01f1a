// Cairo on an image surface: what a Linux program would most likely draw with. Cairo's pixel
// centres are at half-integers, GDI+'s at integers: every coordinate of ours is given to Cairo
// half a pixel further right and down, so that both draw the same picture.
#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <numbers>

#include "workload.h"

namespace bench {

namespace {

// Draws one workload with Cairo into the pixel buffer that OwnPixels holds. The constructor
// prepares what the workload needs (a gradient, a tile, a mesh or a font face), so draw() can be
// called repeatedly and has only the drawing to do. draw() makes a fresh context, passes it to
// race(), lines() or text() or fills the surface with the prepared pattern, then flushes. Colours
// are packed as 0xAARRGGBB and split into fractions: 0x80FF0000 gives red 1 and alpha 128/255.
void setSource(cairo_t* cr, uint32_t argb) {
    cairo_set_source_rgba(cr, ((argb >> 16) & 255) / 255.0, ((argb >> 8) & 255) / 255.0, (argb & 255) / 255.0,
                          (argb >> 24) / 255.0);
}

void addCorner(cairo_pattern_t* mesh, int corner, uint32_t argb) {
    cairo_mesh_pattern_set_corner_color_rgba(mesh, unsigned(corner), ((argb >> 16) & 255) / 255.0,
                                             ((argb >> 8) & 255) / 255.0, (argb & 255) / 255.0, (argb >> 24) / 255.0);
}

class Cairo final : public OwnPixels {
public:
    explicit Cairo(Work work) : OwnPixels(work), work_(work) {
        // The surface draws straight into pixels_ without a copy, so that buffer must not move
        // while surface_ lives. The last argument is a row's length in bytes.
        surface_ = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels_.data()), CAIRO_FORMAT_ARGB32,
                                                       size_.width, size_.height, size_.width * 4);
        switch (work) {
        case Work::LinearGradient:
            // Pixel 0 has its centre at 0.5 and so gets the first colour exactly; the pixel
            // kGradientLength further right starts the next repeat.
            pattern_ = cairo_pattern_create_linear(0.5, 0, kGradientLength + 0.5, 0);
            cairo_pattern_add_color_stop_rgb(pattern_, 0, ((kGradientFrom >> 16) & 255) / 255.0,
                                             ((kGradientFrom >> 8) & 255) / 255.0, (kGradientFrom & 255) / 255.0);
            cairo_pattern_add_color_stop_rgb(pattern_, 1, ((kGradientTo >> 16) & 255) / 255.0,
                                             ((kGradientTo >> 8) & 255) / 255.0, (kGradientTo & 255) / 255.0);
            cairo_pattern_set_extend(pattern_, CAIRO_EXTEND_REPEAT);
            break;
        case Work::Hatch:
        case Work::Texture: {
            const bool hatch = work == Work::Hatch;
            // The pixels are kept in a member because tile_ reads them in place at every draw.
            image_ = hatch ? hatchTile() : textureImage();
            const int w = hatch ? 8 : kTextureWidth, h = hatch ? 8 : kTextureHeight;
            tile_ = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(image_.data()), CAIRO_FORMAT_ARGB32,
                                                        w, h, w * 4);
            pattern_ = cairo_pattern_create_for_surface(tile_);
            cairo_pattern_set_extend(pattern_, CAIRO_EXTEND_REPEAT);
            // Whole tile pixels are taken, none blended: bench/main.cpp allows these two works no
            // difference. No half pixel is added, as the pixel centres of tile and surface already
            // coincide.
            cairo_pattern_set_filter(pattern_, CAIRO_FILTER_NEAREST);
            break;
        }
        case Work::PathGradient: {
            // Gouraud triangles of the fan (centre, corner i, corner i+1) in every tile the
            // surface shows: the path gradient's picture, nothing outside the triangles.
            pattern_ = cairo_pattern_create_mesh();
            // Tiles cut by the right or bottom edge count too: 300-pixel tiles on a 1024-pixel row
            // give tx 0 to 3, the last starting at 900.
            for (int ty = 0; ty * kTileHeight < size_.height; ++ty)
                for (int tx = 0; tx * kTileWidth < size_.width; ++tx) {
                    const double ox = tx * kTileWidth + 0.5, oy = ty * kTileHeight + 0.5;
                    for (int i = 0; i < 3; ++i) {
                        const Corner& a = kTriangle[i];
                        const Corner& b = kTriangle[(i + 1) % 3];
                        cairo_mesh_pattern_begin_patch(pattern_);
                        cairo_mesh_pattern_move_to(pattern_, ox + kTriangleCentre.x, oy + kTriangleCentre.y);
                        cairo_mesh_pattern_line_to(pattern_, ox + a.x, oy + a.y);
                        cairo_mesh_pattern_line_to(pattern_, ox + b.x, oy + b.y);
                        addCorner(pattern_, 0, kTriangleCentre.argb);
                        addCorner(pattern_, 1, a.argb);
                        addCorner(pattern_, 2, b.argb);
                        // Only two sides were given; Cairo closes the patch back to its first
                        // point and gives the missing fourth corner the colour of corner 0, which
                        // makes a triangle.
                        cairo_mesh_pattern_end_patch(pattern_);
                    }
                }
            break;
        }
        case Work::TextLatin:
        case Work::TextHangul: {
            const TextWork& text = textWork(work);
            FT_Init_FreeType(&library_);
            if (FT_New_Face(library_, text.file.c_str(), 0, &face_) == 0)
                fontFace_ = cairo_ft_font_face_create_for_ft_face(face_, 0);
            break;
        }
        default: break;
        }
    }
    // Members the workload didn't need are still null and are skipped. The Cairo font face borrows
    // face_, and face_ belongs to library_, hence their order. The pixel vectors are freed after
    // this body has run.
    ~Cairo() override {
        if (pattern_) cairo_pattern_destroy(pattern_);
        if (tile_) cairo_surface_destroy(tile_);
        if (fontFace_) cairo_font_face_destroy(fontFace_);
        if (face_) FT_Done_Face(face_);
        if (library_) FT_Done_FreeType(library_);
        cairo_surface_destroy(surface_);
    }

    void draw() override {
        cairo_t* cr = cairo_create(surface_);
        switch (work_) {
        case Work::RaceAntialias:
        case Work::RaceAliased: race(cr); break;
        case Work::LinearGradient:
        case Work::Hatch:
        case Work::Texture:
        case Work::PathGradient:
            cairo_set_source(cr, pattern_);
            cairo_rectangle(cr, 0, 0, size_.width, size_.height);
            cairo_fill(cr);
            break;
        case Work::PolylinesAntialias:
        case Work::PolylinesAliased:
        case Work::PolylinesDashed: lines(cr); break;
        case Work::TextLatin:
        case Work::TextHangul: text(cr); break;
        }
        cairo_destroy(cr);
        // Anything Cairo still holds back must reach pixels_ before the caller reads them.
        cairo_surface_flush(surface_);
    }

private:
    void race(cairo_t* cr) {
        cairo_set_antialias(cr, work_ == Work::RaceAntialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
        for (const Oval& o : ovals()) {
            const double rx = o.width / 2.0, ry = o.height / 2.0;
            cairo_save(cr);
            // A circle of radius 1 is scaled into the ellipse: left 10 and width 20 give rx 10 and
            // a centre at 20.5, so it spans 10.5 to 30.5.
            cairo_translate(cr, o.left + rx + 0.5, o.top + ry + 0.5);
            cairo_scale(cr, rx, ry);
            cairo_new_path(cr);
            cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
            // The path is already fixed in surface coordinates, so undoing the scale doesn't
            // change it.
            cairo_restore(cr);
            cairo_set_source_rgb(cr, o.red / 255.0, o.green / 255.0, o.blue / 255.0);
            cairo_fill(cr);
        }
    }

    void lines(cairo_t* cr) {
        cairo_set_antialias(cr, work_ == Work::PolylinesAliased ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_DEFAULT);
        cairo_set_line_width(cr, kPenWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        // A join whose miter would be longer than 10 pen widths, at an angle under about 11.5
        // degrees, is cut to a bevel.
        cairo_set_miter_limit(cr, 10);
        if (work_ == Work::PolylinesDashed) {
            // Cairo wants dash lengths in its own units, not in pen widths: a 5-pixel pen gives
            // dashes of 15 and gaps of 5.
            const double dashes[2] = {3 * kPenWidth, 1 * kPenWidth};
            cairo_set_dash(cr, dashes, 2, 0);
        }
        for (const Polyline& p : polylines()) {
            cairo_new_path(cr);
            cairo_move_to(cr, p.x[0] + 0.5, p.y[0] + 0.5);
            for (int i = 1; i < 11; ++i) cairo_line_to(cr, p.x[i] + 0.5, p.y[i] + 0.5);
            setSource(cr, p.argb);
            cairo_stroke(cr);
        }
    }

    // Cairo's own text call: each character's glyph from the font's character map and its
    // advance, no shaping.
    void text(cairo_t* cr) {
        // The face is null when the font file couldn't be opened; Cairo would then fall back to
        // its default font and draw other glyphs.
        if (!fontFace_) return;
        const TextWork& text = textWork(work_);
        cairo_set_font_face(cr, fontFace_);
        cairo_set_font_size(cr, kTextPixels);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_set_font_options(cr, options);
        cairo_font_options_destroy(options);
        cairo_font_extents_t extents;
        // The extents depend on the face, size and options, so they are asked for last. Cairo
        // places text by its baseline, so the ascent is added: y 10 and an ascent of 22 give 32.5.
        cairo_font_extents(cr, &extents);
        cairo_set_source_rgb(cr, 0, 0, 0);
        for (const TextOrigin& o : textOrigins()) {
            cairo_move_to(cr, o.x + 0.5, o.y + extents.ascent + 0.5);
            cairo_show_text(cr, text.utf8.c_str());
        }
    }

    Work work_;
    cairo_surface_t* surface_ = nullptr;
    cairo_surface_t* tile_ = nullptr;
    cairo_pattern_t* pattern_ = nullptr;
    std::vector<uint32_t> image_;
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    cairo_font_face_t* fontFace_ = nullptr;
};

}  // namespace

std::unique_ptr<Contestant> makeCairo(Work work) { return std::make_unique<Cairo>(work); }

}  // namespace bench
