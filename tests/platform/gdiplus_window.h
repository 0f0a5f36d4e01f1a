// The fixture of the in-process GDI+ tests: GDI+ started, and one plain window of a chosen client
// size whose surface the tests draw into and read back.
#pragma once

#include <gtest/gtest.h>
#include <gdiplus.h>

#include <cstdint>

#include "core/window.h"

class GdiplusWindowTest : public ::testing::Test {
protected:
    GdiplusWindowTest(int width, int height) : width_(width), height_(height) {}

    void SetUp() override {
        Gdiplus::GdiplusStartupInput input;
        ASSERT_EQ(Gdiplus::GdiplusStartup(&token, &input, nullptr), Gdiplus::Ok);
        static const bool registered = [] {
            WNDCLASSW wc{};
            wc.lpfnWndProc = DefWindowProcW;
            wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
            wc.lpszClassName = u"GdiplusWindowTest";
            return RegisterClassW(&wc) != 0;
        }();
        ASSERT_TRUE(registered);
        hwnd = CreateWindowExW(0, u"GdiplusWindowTest", u"", WS_POPUP, 0, 0, width_, height_, nullptr,
                               nullptr, nullptr, nullptr);
        ASSERT_NE(hwnd, nullptr);
    }
    void TearDown() override {
        DestroyWindow(hwnd);
        Gdiplus::GdiplusShutdown(token);
    }

    win32::Window& window() { return *win32::findWindow(hwnd); }
    // The premultiplied surface pixel, and the same as straight RGB for opaque pixels.
    uint32_t pixel(int x, int y) { return window().surface.row(y)[x]; }
    uint32_t rgb(int x, int y) { return pixel(x, y) & 0xFFFFFF; }

    ULONG_PTR token = 0;
    HWND hwnd = nullptr;

private:
    int width_, height_;
};
