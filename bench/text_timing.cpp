// Text: 40 Latin characters drawn 1,000 times and 10 Hangul characters drawn 1,000 times, 24 px,
// anti-aliased, black on an 840 x 680 window: ours through the wrapper classes (shaped) against
// Cairo's unshaped toy text. Not built by CMake; the engine benchmark will take these rows over.
// Build like polyline_timing.cpp. Prints the median CPU milliseconds of interleaved repetitions
// and our ratio to Cairo.
#include <windows.h>
#include <gdiplus.h>

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <vector>

namespace {

// Wraps each pairing of library and script in a closure that draws its string kCount times, then
// times the closures in turn by CPU clock. Each library keeps one surface, and the text piles up
// on it because nothing is cleared between runs. Fonts and brush on our side are made once before
// timing, while Cairo's closures select their font face at the start of each run. The report reads
// the contestants in pairs, ours first.
constexpr int kWidth = 840, kHeight = 680, kCount = 1000;
const char16_t kLatin[] = u"The quick brown fox jumps over a lazy dog";  // 40 characters
// Cairo's text call takes UTF-8 and ours UTF-16, so each string is kept in both encodings, and an
// edit to one needs the same edit to the other.
const char kLatinUtf8[] = "The quick brown fox jumps over a lazy dog";
const char16_t kHangul[] = u"한글 문자를 그린다요";  // 10 characters
const char kHangulUtf8[] = "한글 문자를 그린다요";

// Sums the CPU time of all the process's threads, so time spent waiting does not count.
double cpuMs() {
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Contestant {
    const char* name;
    std::function<void()> draw;
    std::vector<double> times;
};

}  // namespace

int main(int argc, char** argv) {
    const int reps = argc > 1 ? std::atoi(argv[1]) : 15;
    ULONG_PTR token;
    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&token, &input, nullptr);
    using namespace Gdiplus;
    setenv("WIN32_BACKEND", "headless", 1);
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = u"Text";
    RegisterClassW(&wc);
    HWND window = CreateWindowExW(0, u"Text", u"Text", WS_POPUP, 0, 0, kWidth, kHeight, nullptr, nullptr, nullptr,
                                  nullptr);
    // Created after GdiplusStartup, which must come before other GDI+ use, and shared by both of
    // our contestants.
    Graphics graphics(window);
    graphics.SetTextRenderingHint(TextRenderingHintAntiAlias);
    Font latin(u"Liberation Sans", 24, FontStyleRegular, UnitPixel);
    Font hangul(u"NanumGothic", 24, FontStyleRegular, UnitPixel);
    SolidBrush black(Color(255, 0, 0, 0));
    auto oursDraw = [&](const char16_t* text, int length, Font& font) {
        // The text pointer and length are copied, but the font is held by reference, so latin and
        // hangul must outlive the closures.
        return [&, text, length] {
            // Positions cycle through 7 columns and 25 rows: i = 30 gives x 20 and y 130. The
            // pairs repeat after 175 draws, so later text lands on earlier text.
            for (int i = 0; i < kCount; ++i)
                graphics.DrawString(reinterpret_cast<const WCHAR*>(text), length, &font,
                                    PointF(float(i % 7) * 10, float(i % 25) * 26), &black);
        };
    };

    // Cairo draws into this memory directly, so the vector must outlive the surface.
    std::vector<uint32_t> theirs(size_t(kWidth) * kHeight, 0xFFFFFFFF);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(theirs.data()),
                                                                   CAIRO_FORMAT_ARGB32, kWidth, kHeight, kWidth * 4);
    cairo_t* cr = cairo_create(surface);
    // Colour and size are the same for both Cairo contestants, so they are set once; the font face
    // differs and is selected in each run.
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_font_size(cr, 24);
    auto cairoDraw = [&](const char* text, const char* family) {
        return [&, text, family] {
            cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
            for (int i = 0; i < kCount; ++i) {
                // Cairo places text by its baseline and DrawString by its top left corner, so 22
                // pixels are added: i = 30 gives y 152 against 130 on our side. The call is needed
                // each time because showing text moves the current point.
                cairo_move_to(cr, (i % 7) * 10, (i % 25) * 26 + 22);
                cairo_show_text(cr, text);
            }
        };
    };

    std::vector<Contestant> all = {
        {"ours Latin", oursDraw(kLatin, 40, latin), {}},
        {"cairo Latin", cairoDraw(kLatinUtf8, "Liberation Sans"), {}},
        {"ours Hangul", oursDraw(kHangul, 10, hangul), {}},
        {"cairo Hangul", cairoDraw(kHangulUtf8, "NanumGothic"), {}},
    };
    for (Contestant& c : all) c.draw();  // warm-up: fonts opened, glyphs cached
    // Contestants alternate within each repetition, so a change in the machine's speed touches
    // them all alike.
    for (int r = 0; r < reps; ++r)
        for (Contestant& c : all) {
            const double t0 = cpuMs();
            c.draw();
            c.times.push_back(cpuMs() - t0);
        }
    // Works on a sorted copy, and one unusually slow run hardly moves the result, as it would an
    // average.
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    for (size_t i = 0; i < all.size(); i += 2) {
        // The step of two keeps ours in a and Cairo's in b, so a ratio above 1 means ours used
        // more CPU time.
        const double a = median(all[i].times), b = median(all[i + 1].times);
        std::printf("%-14s %8.2f ms   %-14s %8.2f ms   ratio %.3f\n", all[i].name, a, all[i + 1].name, b, a / b);
    }
    // The context goes first, then the surface, while the pixel buffer is still alive.
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return 0;
}
