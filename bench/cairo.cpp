// Cairo on an image surface: what a Linux program would most likely draw with.
#include <cairo.h>

#include <algorithm>

#include "workload.h"

namespace bench {

namespace {

class Cairo final : public Contestant {
public:
    explicit Cairo(bool antialias)
        : antialias_(antialias), pixels_(size_t(kWidth) * kHeight, kWhite),
          surface_(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels_.data()),
                                                       CAIRO_FORMAT_ARGB32, kWidth, kHeight, kWidth * 4)) {}
    ~Cairo() override { cairo_surface_destroy(surface_); }

    void clear() override { std::fill(pixels_.begin(), pixels_.end(), kWhite); }
    void draw() override {
        cairo_t* cr = cairo_create(surface_);
        cairo_set_antialias(cr, antialias_ ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
        for (const Oval& o : ovals()) {
            // Cairo's pixel centres are at half-integers, GDI+'s at integers: the same ellipse
            // sits half a pixel further right and down in Cairo's space.
            const double rx = o.width / 2.0, ry = o.height / 2.0;
            cairo_save(cr);
            cairo_translate(cr, o.left + rx + 0.5, o.top + ry + 0.5);
            cairo_scale(cr, rx, ry);
            cairo_new_path(cr);
            cairo_arc(cr, 0, 0, 1, 0, 2 * 3.14159265358979323846);
            cairo_restore(cr);
            cairo_set_source_rgb(cr, o.red / 255.0, o.green / 255.0, o.blue / 255.0);
            cairo_fill(cr);
        }
        cairo_destroy(cr);
        cairo_surface_flush(surface_);
    }
    const uint32_t* pixels() const override { return pixels_.data(); }

private:
    bool antialias_;
    std::vector<uint32_t> pixels_;
    cairo_surface_t* surface_;
};

}  // namespace

std::unique_ptr<Contestant> makeCairo(bool antialias) { return std::make_unique<Cairo>(antialias); }

}  // namespace bench
