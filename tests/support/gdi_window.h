// A bare popup window of a given size and a DC on it, for tests that draw with GDI and read the
// window's pixels back.
#pragma once

#include <windows.h>

#include <cstdint>

#include "core/window.h"

namespace suite {

struct GdiWindow {
    HWND hwnd = nullptr;
    HDC hdc = nullptr;

    // Opens the window (white background) and takes its DC; false when either fails.
    bool open(int width, int height) {
        static const bool registered = [] {
            WNDCLASSW wc{};
            wc.lpfnWndProc = DefWindowProcW;
            wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
            wc.lpszClassName = u"SuiteGdiWindow";
            return RegisterClassW(&wc) != 0;
        }();
        if (!registered) return false;
        hwnd = CreateWindowExW(0, u"SuiteGdiWindow", u"", WS_POPUP, 0, 0, width, height, nullptr, nullptr, nullptr,
                               nullptr);
        if (hwnd) hdc = GetDC(hwnd);
        return hdc != nullptr;
    }
    void close() {
        if (hdc) ReleaseDC(hwnd, hdc);
        if (hwnd) DestroyWindow(hwnd);
        hwnd = nullptr;
        hdc = nullptr;
    }
    // The colour of a pixel as 0xRRGGBB.
    uint32_t rgb(int x, int y) const { return win32::findWindow(hwnd)->surface.row(y)[x] & 0xFFFFFF; }
    const auto& surface() const { return win32::findWindow(hwnd)->surface; }
};

}  // namespace suite
