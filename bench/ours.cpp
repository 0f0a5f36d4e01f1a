// Our GDI and GDI+ on a window, called exactly as Ovalrace calls them.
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

HWND createWindow() {
    static bool ready = [] {
        setenv("WIN32_BACKEND", "headless", 1);
        ULONG_PTR token;
        Gdiplus::GdiplusStartupInput input;
        if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) return false;
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = u"Bench";
        return RegisterClassW(&wc) != 0;
    }();
    if (!ready) return nullptr;
    return CreateWindowExW(0, u"Bench", u"Bench", WS_OVERLAPPEDWINDOW, 0, 0, kWidth, kHeight, nullptr, nullptr,
                           nullptr, nullptr);
}

class OnWindow : public Contestant {
public:
    OnWindow() : window_(createWindow()) {}
    void clear() override {
        if (win32::Window* w = win32::findWindow(window_)) std::fill(w->surface.pixels.begin(), w->surface.pixels.end(), kWhite);
    }
    const uint32_t* pixels() const override {
        win32::Window* w = win32::findWindow(window_);
        return w ? w->surface.pixels.data() : nullptr;
    }

protected:
    HWND window_;
};

class Gdi final : public OnWindow {
public:
    void draw() override {
        HDC hdc = GetDC(window_);
        SelectObject(hdc, GetStockObject(NULL_PEN));
        for (const Oval& o : ovals()) {
            HBRUSH brush = CreateSolidBrush(RGB(o.red, o.green, o.blue));
            HGDIOBJ kept = SelectObject(hdc, brush);
            Ellipse(hdc, o.left, o.top, o.left + o.width, o.top + o.height);
            DeleteObject(SelectObject(hdc, kept));
        }
        ReleaseDC(window_, hdc);
    }
};

class Gdiplus final : public OnWindow {
public:
    explicit Gdiplus(bool antialias) : antialias_(antialias) {}
    void draw() override {
        using namespace ::Gdiplus;
        GpGraphics* graphics = nullptr;
        GdipCreateFromHWND(window_, &graphics);
        if (antialias_) GdipSetSmoothingMode(graphics, SmoothingModeAntiAlias);
        GpSolidFill* brush = nullptr;
        GdipCreateSolidFill(0xFF000000, &brush);
        for (const Oval& o : ovals()) {
            GdipSetSolidFillColor(brush, o.argb());
            GdipFillEllipseI(graphics, brush, o.left, o.top, o.width, o.height);
        }
        GdipDeleteBrush(brush);
        GdipDeleteGraphics(graphics);
    }

private:
    bool antialias_;
};

// The floor: the pixels inside each ellipse (centre sampling of the exact ellipse), found before
// timing starts, so that the timed part is nothing but filling rows with wmemset.
class Floor final : public Contestant {
public:
    Floor() : pixels_(size_t(kWidth) * kHeight, kWhite) {
        for (const Oval& o : ovals()) {
            const double rx = o.width / 2.0, ry = o.height / 2.0, cx = o.left + rx, cy = o.top + ry;
            for (int y = o.top; y <= o.top + o.height; ++y) {
                const double dy = (y - cy) / ry;
                if (dy * dy >= 1) continue;
                const double half = rx * std::sqrt(1 - dy * dy);
                const int x0 = int(std::ceil(cx - half)), x1 = int(std::ceil(cx + half));
                if (x1 > x0) spans_.push_back({y * kWidth + x0, x1 - x0, o.argb()});
            }
        }
    }
    void clear() override { std::fill(pixels_.begin(), pixels_.end(), kWhite); }
    void draw() override {
        static_assert(sizeof(wchar_t) == sizeof(uint32_t));
        auto* base = reinterpret_cast<wchar_t*>(pixels_.data());
        for (const Span& s : spans_) std::wmemset(base + s.offset, wchar_t(s.color), size_t(s.length));
    }
    const uint32_t* pixels() const override { return pixels_.data(); }

private:
    struct Span {
        int offset, length;
        uint32_t color;
    };
    std::vector<uint32_t> pixels_;
    std::vector<Span> spans_;
};

}  // namespace

const std::vector<Oval>& ovals() {
    static const std::vector<Oval> list = [] {
        std::vector<Oval> v;
        std::srand(1);  // the sequence of a program that never seeds
        for (int i = 0; i < 10000; ++i) {
            Oval o;
            o.blue = uint8_t(std::rand() % 256);
            o.green = uint8_t(std::rand() % 256);
            o.red = uint8_t(std::rand() % 256);
            o.left = std::rand() % 640;
            o.top = std::rand() % 480;
            o.width = std::rand() % 150 + 50;
            o.height = std::rand() % 150 + 50;
            v.push_back(o);
        }
        return v;
    }();
    return list;
}

std::unique_ptr<Contestant> makeGdi() { return std::make_unique<Gdi>(); }
std::unique_ptr<Contestant> makeGdiplus(bool antialias) { return std::make_unique<Gdiplus>(antialias); }
std::unique_ptr<Contestant> makeFloor() { return std::make_unique<Floor>(); }

}  // namespace bench
