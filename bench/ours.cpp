// Our GDI and GDI+ on a window, called as a program calls them (Ovalrace's race exactly as it does),
// and the wmemset floor.
#include <windows.h>
#include <gdiplus.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwchar>

#include "core/window.h"
#include "workload.h"

namespace bench {

namespace {

// Puts the benchmark's workloads through GDI and GDI+ calls on a headless popup window, and
// through a bare row fill for comparison. The three factories at the end pick a class for a
// workload and return null where that contestant does not take part. The window classes share
// OnWindow, which keeps the workload and the window handle and reads or clears the window's
// surface directly, while Floor writes to a pixel buffer of its own. Work done in a constructor,
// such as building brushes or spans, stays outside draw.
HWND createWindow(Size size) {
    // Runs once per process, and its result is kept: after a failed startup or registration, later
    // calls return null without trying again.
    static bool ready = [] {
        setenv("WIN32_BACKEND", "headless", 1);
        ULONG_PTR token;
        Gdiplus::GdiplusStartupInput input;
        if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) return false;
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        // A window class takes a system colour as its index plus one, so that index zero is not
        // mistaken for a null brush.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = u"Bench";
        return RegisterClassW(&wc) != 0;
    }();
    if (!ready) return nullptr;
    // A window without a frame: its client area, the surface, is the workload's size.
    return CreateWindowExW(0, u"Bench", u"Bench", WS_POPUP, 0, 0, size.width, size.height, nullptr, nullptr,
                           nullptr, nullptr);
}

class OnWindow : public Contestant {
public:
    explicit OnWindow(Work work) : work_(work), window_(createWindow(surfaceSize(work))) {}
    void clear() override {
        // Fills the surface's memory without going through GDI. If the window is not found, clear
        // does nothing and pixels returns null.
        if (win32::Window* w = win32::findWindow(window_)) std::fill(w->surface.pixels.begin(), w->surface.pixels.end(), kWhite);
    }
    const uint32_t* pixels() const override {
        win32::Window* w = win32::findWindow(window_);
        return w ? w->surface.pixels.data() : nullptr;
    }

protected:
    Work work_;
    HWND window_;
};

// Makes and deletes a brush for each oval inside draw, so that cost belongs to the drawing, unlike
// GdiplusRace, which recolours one brush.
class Gdi final : public OnWindow {
public:
    using OnWindow::OnWindow;
    void draw() override {
        HDC hdc = GetDC(window_);
        // Ellipse outlines with the selected pen as well as filling, so the null pen leaves just
        // the fill.
        SelectObject(hdc, GetStockObject(NULL_PEN));
        for (const Oval& o : ovals()) {
            HBRUSH brush = CreateSolidBrush(RGB(o.red, o.green, o.blue));
            HGDIOBJ kept = SelectObject(hdc, brush);
            // GDI takes the right and bottom edges, not a width and height: left 10 and width 30
            // pass 10 and 40.
            Ellipse(hdc, o.left, o.top, o.left + o.width, o.top + o.height);
            // The inner call puts the old brush back and returns the one made above. A brush must
            // be out of the device context before it is deleted.
            DeleteObject(SelectObject(hdc, kept));
        }
        ReleaseDC(window_, hdc);
    }
};

class GdiplusRace final : public OnWindow {
public:
    using OnWindow::OnWindow;
    void draw() override {
        using namespace ::Gdiplus;
        GpGraphics* graphics = nullptr;
        GdipCreateFromHWND(window_, &graphics);
        // The aliased race sets nothing, because a new graphics object starts without
        // anti-aliasing.
        if (work_ == Work::RaceAntialias) GdipSetSmoothingMode(graphics, SmoothingModeAntiAlias);
        GpSolidFill* brush = nullptr;
        // The black is a placeholder: each oval sets its own colour before the fill.
        GdipCreateSolidFill(0xFF000000, &brush);
        for (const Oval& o : ovals()) {
            GdipSetSolidFillColor(brush, o.argb());
            GdipFillEllipseI(graphics, brush, o.left, o.top, o.width, o.height);
        }
        GdipDeleteBrush(brush);
        GdipDeleteGraphics(graphics);
    }
};

// One rectangle over the window with the workload's brush, made once (as a program keeps its
// brushes); the fill is what is timed.
class GdiplusPaint final : public OnWindow {
public:
    explicit GdiplusPaint(Work work) : OnWindow(work) {
        using namespace ::Gdiplus;
        switch (work) {
        case Work::LinearGradient:
            // This brush tiles by default, so the gradient starts again after each kGradientLength
            // pixels; the Qt contestant asks for the same with its repeat spread.
            brush_ = std::make_unique<LinearGradientBrush>(PointF(0, 0), PointF(float(kGradientLength), 0),
                                                           Color(kGradientFrom), Color(kGradientTo));
            break;
        case Work::Hatch:
            // The hatch lines are black, the first colour, on a white ground.
            brush_ = std::make_unique<HatchBrush>(HatchStyleDiagonalCross, Color(0xFF000000u), Color(kWhite));
            break;
        case Work::Texture: {
            image_ = textureImage();
            // This constructor wraps the given memory instead of copying it, so image_ must stay
            // alive and must not reallocate while the bitmap is in use. The stride is four bytes
            // per pixel with no padding.
            bitmap_ = std::make_unique<Bitmap>(kTextureWidth, kTextureHeight, kTextureWidth * 4, PixelFormat32bppPARGB,
                                               reinterpret_cast<BYTE*>(image_.data()));
            brush_ = std::make_unique<TextureBrush>(bitmap_.get(), WrapModeTile);
            break;
        }
        case Work::PathGradient: {
            PointF points[3];
            Color colors[3];
            for (int i = 0; i < 3; ++i) {
                points[i] = PointF(float(kTriangle[i].x), float(kTriangle[i].y));
                colors[i] = Color(kTriangle[i].argb);
            }
            // Held by its own type until set up, because the centre and surround setters do not
            // exist on the Brush base that brush_ points to.
            auto brush = std::make_unique<RadiashadeBrush>(points, 3, WrapModeTile);
            brush->SetCenterColor(Color(kTriangleCentre.argb));
            // SetSurroundColors takes the count by pointer and writes back how many colours it
            // used, so it needs a variable.
            INT count = 3;
            brush->SetSurroundColors(colors, &count);
            brush->SetCenterPoint(PointF(float(kTriangleCentre.x), float(kTriangleCentre.y)));
            brush_ = std::move(brush);
            break;
        }
        default: break;
        }
    }
    void draw() override {
        ::Gdiplus::Graphics graphics(window_);
        const Size size = surfaceSize(work_);
        graphics.FillRectangle(brush_.get(), 0, 0, size.width, size.height);
    }

private:
    // Declared in order of dependence. Members are destroyed in reverse, so the brush goes before
    // the bitmap, and the bitmap before the pixels it wraps.
    std::vector<uint32_t> image_;
    std::unique_ptr<::Gdiplus::Bitmap> bitmap_;
    std::unique_ptr<::Gdiplus::Brush> brush_;
};

class GdiplusPolylines final : public OnWindow {
public:
    using OnWindow::OnWindow;
    void draw() override {
        using namespace ::Gdiplus;
        Graphics graphics(window_);
        // Dashed lines are anti-aliased too; just the aliased workload keeps the default mode.
        if (work_ != Work::PolylinesAliased) graphics.SetSmoothingMode(SmoothingModeAntiAlias);
        Pen pen(Color(0xFF000000u), float(kPenWidth));
        // Mitred up to the limit of 10, bevelled beyond, as Cairo's and Qt's SVG joins are.
        pen.SetLineJoin(LineJoinMiterClipped);
        // The dash style is measured in pen widths, three on and one off, the pattern the Qt
        // contestant spells out as {3, 1}.
        if (work_ == Work::PolylinesDashed) pen.SetDashStyle(DashStyleDash);
        PointF points[11];
        for (const Polyline& p : polylines()) {
            // Eleven points make ten joined segments. They are converted to float here, within the
            // timed drawing.
            for (int i = 0; i < 11; ++i) points[i] = PointF(float(p.x[i]), float(p.y[i]));
            pen.SetColor(Color(p.argb));
            graphics.DrawLines(&pen, points, 11);
        }
    }
};

class GdiplusText final : public OnWindow {
public:
    // family_ is built from text_, so text_ must stay declared first. Each char of the name
    // becomes one UTF-16 unit, which is right for ASCII names only.
    explicit GdiplusText(Work work)
        : OnWindow(work), text_(textWork(work)),
          family_(text_.family.begin(), text_.family.end()) {}
    void draw() override {
        using namespace ::Gdiplus;
        Graphics graphics(window_);
        graphics.SetTextRenderingHint(TextRenderingHintAntiAlias);
        // The font and brush are built on each draw, so their creation counts in the time.
        // UnitPixel makes the size independent of the screen's resolution.
        Font font(family_.c_str(), float(kTextPixels), FontStyleRegular, UnitPixel);
        SolidBrush black(Color(0xFF000000u));
        const INT length = INT(text_.text.size());
        for (const TextOrigin& o : textOrigins())
            graphics.DrawString(text_.text.c_str(), length, &font, PointF(float(o.x), float(o.y)), &black);
    }

private:
    const TextWork& text_;
    std::u16string family_;
};

// The floor: the rows the picture covers, found before timing starts, each filled with wmemset
// in one colour; the timed part is nothing but that.
class Floor final : public OwnPixels {
public:
    // Spans are stored in drawing order and not merged, so where ovals overlap the later one
    // overwrites the earlier, as in a real race. Nothing is clipped: the ovals must lie within the
    // surface.
    explicit Floor(Work work) : OwnPixels(work) {
        const int width = size_.width;
        if (work == Work::RaceAntialias || work == Work::RaceAliased) {
            // The pixels inside each ellipse (centre sampling of the exact ellipse).
            for (const Oval& o : ovals()) {
                const double rx = o.width / 2.0, ry = o.height / 2.0, cx = o.left + rx, cy = o.top + ry;
                for (int y = o.top; y <= o.top + o.height; ++y) {
                    const double dy = (y - cy) / ry;
                    // The top and bottom rows touch the ellipse at a single point, where dy is -1
                    // or 1, and give no span.
                    if (dy * dy >= 1) continue;
                    const double half = rx * std::sqrt(1 - dy * dy);
                    // Rounding both ends up includes a pixel on the left edge and excludes one on
                    // the right. For a 4 by 4 oval at 0, 0, row 1 has dy -0.5 and half 1.73, so x0
                    // is 1 and x1 is 4: pixels 1 to 3.
                    const int x0 = int(std::ceil(cx - half)), x1 = int(std::ceil(cx + half));
                    if (x1 > x0) spans_.push_back({y * width + x0, x1 - x0, o.argb()});
                }
            }
        } else {
            for (int y = 0; y < size_.height; ++y) spans_.push_back({y * width, width, 0xFF808080u});
        }
    }
    void draw() override {
        // wmemset writes whole wchar_t units, so one unit must be exactly one pixel; a platform
        // with a 16-bit wchar_t stops here at compile time.
        static_assert(sizeof(wchar_t) == sizeof(uint32_t));
        auto* base = reinterpret_cast<wchar_t*>(pixels_.data());
        for (const Span& s : spans_) std::wmemset(base + s.offset, wchar_t(s.color), size_t(s.length));
    }

private:
    // Offset and length count pixels, not bytes, in a buffer whose rows follow each other without
    // padding.
    struct Span {
        int offset, length;
        uint32_t color;
    };
    std::vector<Span> spans_;
};

}  // namespace

// GDI's Ellipse does not anti-alias, so GDI enters the aliased race alone.
std::unique_ptr<Contestant> makeGdi(Work work) {
    return work == Work::RaceAliased ? std::make_unique<Gdi>(work) : nullptr;
}

std::unique_ptr<Contestant> makeGdiplus(Work work) {
    switch (work) {
    case Work::RaceAntialias:
    case Work::RaceAliased: return std::make_unique<GdiplusRace>(work);
    case Work::LinearGradient:
    case Work::Hatch:
    case Work::Texture:
    case Work::PathGradient: return std::make_unique<GdiplusPaint>(work);
    case Work::PolylinesAntialias:
    case Work::PolylinesAliased:
    case Work::PolylinesDashed: return std::make_unique<GdiplusPolylines>(work);
    case Work::TextLatin:
    case Work::TextHangul: return std::make_unique<GdiplusText>(work);
    }
    return nullptr;
}

// Path gradients, polylines and text get no floor, since Floor knows only the spans of ovals and
// whole rows.
std::unique_ptr<Contestant> makeFloor(Work work) {
    switch (work) {
    case Work::RaceAntialias:
    case Work::RaceAliased:
    case Work::LinearGradient:
    case Work::Hatch:
    case Work::Texture: return std::make_unique<Floor>(work);
    default: return nullptr;
    }
}

}  // namespace bench
