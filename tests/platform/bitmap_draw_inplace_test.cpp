// Drawing on a bitmap works on the bitmap's premultiplied view in place and stores back only the
// pixels a draw can reach. The pictures must be those of converting the whole bitmap afresh for
// every draw: a sequence of draws on one bitmap is compared with the same sequence on a twin
// whose view is thrown away between draws (a write lock does that), and after every draw the
// kept view must equal a fresh conversion of the stored pixels (a pixel the engine changed
// outside the reach would show there). Then every reader of the bitmap sees the same pixels.
#include <gtest/gtest.h>
#include <gdiplus.h>

#include <cstring>
#include <functional>
#include <vector>

#include "api/image.h"
#include "image/drawn.h"
#include "image/edit.h"
#include "paint/color.h"
#include "gdiplus_window.h"

using namespace Gdiplus;

namespace {

constexpr int kW = 48, kH = 40;

class BitmapDrawInPlaceTest : public GdiplusWindowTest {
protected:
    BitmapDrawInPlaceTest() : GdiplusWindowTest(16, 16) {}
    void TearDown() override {
        for (GpImage* b : made) GdipDisposeImage(b);
        GdiplusWindowTest::TearDown();
    }

    // A bitmap of `format` with a pattern of colours of several alphas.
    GpBitmap* patterned(PixelFormat format) {
        GpBitmap* b = nullptr;
        EXPECT_EQ(GdipCreateBitmapFromScan0(kW, kH, 0, format, nullptr, &b), Ok);
        made.push_back(b);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const ARGB alpha = ARGB((x * 37 + y * 11) % 5 == 0 ? 0 : 0x40 + (x * 7 + y * 13) % 0xC0);
                EXPECT_EQ(GdipBitmapSetPixel(b, x, y, alpha << 24 | ARGB(x * 5) << 16 | ARGB(y * 6) << 8 | 0x35), Ok);
            }
        return b;
    }

    // Every stored byte of a bitmap, row by row, in its own format.
    static std::vector<uint8_t> bytes(GpBitmap* b) {
        const img::Image& image = static_cast<GpImage*>(b)->image;
        const size_t row = (size_t(image.width) * img::bitsPerPixel(image.format) + 7) / 8;
        std::vector<uint8_t> out;
        for (int y = 0; y < image.height; ++y) out.insert(out.end(), image.row(y), image.row(y) + row);
        return out;
    }

    // The first byte where two bitmaps' stored bytes differ, -1 when none does.
    static long firstDifference(GpBitmap* a, GpBitmap* b) {
        const std::vector<uint8_t> x = bytes(a), y = bytes(b);
        if (x.size() != y.size()) return 0;
        for (size_t k = 0; k < x.size(); ++k)
            if (x[k] != y[k]) return long(k);
        return -1;
    }

    // The kept premultiplied view equals a fresh conversion, its opacity included.
    static void expectViewInStep(GpBitmap* b, const char* what) {
        GpImage* i = static_cast<GpImage*>(b);
        const gfx::Pixmap fresh = img::toPixmap(i->image);
        const auto kept = i->pixmap();
        ASSERT_EQ(kept->pixels.size(), fresh.pixels.size());
        size_t differ = 0;
        for (size_t k = 0; k < fresh.pixels.size(); ++k) differ += kept->pixels[k] != fresh.pixels[k];
        EXPECT_EQ(differ, 0u) << what;
        EXPECT_EQ(kept->opaque, fresh.opaque) << what;
    }

    // Throws the bitmap's view away, as any write through a lock does.
    static void resynchronise(GpBitmap* b) {
        Rect all(0, 0, kW, kH);
        BitmapData data{};
        PixelFormat format = 0;
        ASSERT_EQ(GdipGetImagePixelFormat(b, &format), Ok);
        ASSERT_EQ(GdipBitmapLockBits(b, &all, ImageLockModeRead | ImageLockModeWrite, format, &data), Ok);
        ASSERT_EQ(GdipBitmapUnlockBits(b, &data), Ok);
    }

    std::vector<GpImage*> made;
};

// One draw of the sequence, on graphics `g` of bitmap `self`; `other` is a translucent ARGB
// bitmap to draw from, `saved` a brush slot kept across steps.
using Step = std::function<void(GpGraphics* g, GpBitmap* self, GpBitmap* other, GpTexture*& saved)>;

GpSolidFill* solid(ARGB c) {
    GpSolidFill* b = nullptr;
    GdipCreateSolidFill(c, &b);
    return b;
}

void fill(GpGraphics* g, ARGB c, REAL x, REAL y, REAL w, REAL h) {
    GpSolidFill* b = solid(c);
    EXPECT_EQ(GdipFillRectangle(g, b, x, y, w, h), Ok);
    GdipDeleteBrush(b);
}

std::vector<std::pair<const char*, Step>> sequence() {
    std::vector<std::pair<const char*, Step>> s;
    s.push_back({"aliased fill", [](GpGraphics* g, GpBitmap*, GpBitmap*, GpTexture*&) { fill(g, 0x80FF2010, 3.3f, 4.6f, 17, 9); }});
    s.push_back({"texture brush made from the bitmap", [](GpGraphics*, GpBitmap* self, GpBitmap*, GpTexture*& saved) {
                     EXPECT_EQ(GdipCreateTexture(self, WrapModeTile, &saved), Ok);
                 }});
    s.push_back({"anti-aliased ellipse", [](GpGraphics* g, GpBitmap*, GpBitmap*, GpTexture*&) {
                     GdipSetSmoothingMode(g, SmoothingModeAntiAlias);
                     GpSolidFill* b = solid(0x6020E040);
                     EXPECT_EQ(GdipFillEllipse(g, b, 10.2f, 6.7f, 25.5f, 19.1f), Ok);
                     GdipDeleteBrush(b);
                 }});
    s.push_back({"wide translucent line with an arrow", [](GpGraphics* g, GpBitmap*, GpBitmap*, GpTexture*&) {
                     GpPen* p = nullptr;
                     GdipCreatePen1(0xA01030F0, 3, UnitPixel, &p);
                     GdipSetPenEndCap(p, LineCapArrowAnchor);
                     GdipSetPenStartCap(p, LineCapRound);
                     EXPECT_EQ(GdipDrawLine(g, p, 4, 30, 40, 12), Ok);
                     GdipDeletePen(p);
                 }});
    s.push_back({"turned and scaled Bezier with a mitred pen", [](GpGraphics* g, GpBitmap*, GpBitmap*, GpTexture*&) {
                     GdipRotateWorldTransform(g, 20, MatrixOrderPrepend);
                     GdipScaleWorldTransform(g, 1.5f, 0.8f, MatrixOrderAppend);
                     GpPen* p = nullptr;
                     GdipCreatePen1(0x90FFE000, 2.5f, UnitWorld, &p);
                     EXPECT_EQ(GdipDrawBezier(g, p, 5, 5, 30, -10, 2, 40, 28, 20), Ok);
                     GdipDeletePen(p);
                     GdipResetWorldTransform(g);
                 }});
    s.push_back({"text", [](GpGraphics* g, GpBitmap*, GpBitmap*, GpTexture*&) {
                     GpFontFamily* family = nullptr;
                     ASSERT_EQ(GdipGetGenericFontFamilySansSerif(&family), Ok);
                     GpFont* font = nullptr;
                     ASSERT_EQ(GdipCreateFont(family, 15, FontStyleBoldItalic | FontStyleUnderline, UnitPixel, &font), Ok);
                     GpSolidFill* b = solid(0xC0602080);
                     const RectF at(2, 8, 0, 0);
                     EXPECT_EQ(GdipDrawString(g, u"Agj", -1, font, &at, nullptr, b), Ok);
                     GdipSetTextRenderingHint(g, TextRenderingHintClearTypeGridFit);
                     const RectF box(20, 1, 26, 20);
                     EXPECT_EQ(GdipDrawString(g, u"Wy", -1, font, &box, nullptr, b), Ok);
                     GdipDeleteBrush(b);
                     GdipDeleteFont(font);
                     GdipDeleteFontFamily(family);
                 }});
    s.push_back({"image drawn scaled", [](GpGraphics* g, GpBitmap*, GpBitmap* other, GpTexture*&) {
                     EXPECT_EQ(GdipDrawImageRect(g, other, 6.5f, 3.25f, 30, 21), Ok);
                 }});
    s.push_back({"the bitmap drawn onto itself", [](GpGraphics* g, GpBitmap* self, GpBitmap*, GpTexture*&) {
                     EXPECT_EQ(GdipDrawImageRect(g, self, 9, 7, 30, 25), Ok);
                 }});
    s.push_back({"source copy", [](GpGraphics* g, GpBitmap*, GpBitmap*, GpTexture*&) {
                     GdipSetCompositingMode(g, CompositingModeSourceCopy);
                     fill(g, 0x40000080, 30.5f, 20.5f, 15, 15);
                     GdipSetCompositingMode(g, CompositingModeSourceOver);
                 }});
    s.push_back({"clear inside an elliptic clip", [](GpGraphics* g, GpBitmap*, GpBitmap*, GpTexture*&) {
                     GpPath* path = nullptr;
                     GdipCreatePath(FillModeAlternate, &path);
                     GdipAddPathEllipse(path, 12, 10, 24, 20);
                     EXPECT_EQ(GdipSetClipPath(g, path, CombineModeReplace), Ok);
                     EXPECT_EQ(GdipGraphicsClear(g, 0x30FFFFFF), Ok);
                     fill(g, 0xFF00A0A0, 0, 18, kW, 4);
                     GdipDeletePath(path);
                     GdipResetClip(g);
                 }});
    s.push_back({"region filled", [](GpGraphics* g, GpBitmap*, GpBitmap*, GpTexture*&) {
                     GpPath* path = nullptr;
                     GdipCreatePath(FillModeAlternate, &path);
                     GdipAddPathEllipse(path, 1, 20, 18, 18);
                     GpRegion* region = nullptr;
                     GdipCreateRegionPath(path, &region);
                     GpSolidFill* b = solid(0x9080FF00);
                     EXPECT_EQ(GdipFillRegion(g, b, region), Ok);
                     GdipDeleteBrush(b);
                     GdipDeleteRegion(region);
                     GdipDeletePath(path);
                 }});
    s.push_back({"the brush saved before the draws", [](GpGraphics* g, GpBitmap*, GpBitmap*, GpTexture*& saved) {
                     ASSERT_NE(saved, nullptr);
                     EXPECT_EQ(GdipFillRectangle(g, saved, 0, 0, 20, 20), Ok);
                 }});
    s.push_back({"whole clear", [](GpGraphics* g, GpBitmap*, GpBitmap*, GpTexture*&) {
                     EXPECT_EQ(GdipGraphicsClear(g, 0xFF102030), Ok);
                     fill(g, 0x20FFFFFF, 5, 5, 10, 10);
                 }});
    return s;
}

}  // namespace

TEST_F(BitmapDrawInPlaceTest, EveryDrawStoresWhatAFreshConversionWould) {
    const PixelFormat formats[] = {PixelFormat32bppARGB, PixelFormat32bppPARGB, PixelFormat32bppRGB, PixelFormat24bppRGB,
                                   PixelFormat16bppRGB565, PixelFormat16bppRGB555, PixelFormat16bppARGB1555};
    for (PixelFormat format : formats) {
        SCOPED_TRACE(testing::Message() << "format " << std::hex << format);
        GpBitmap* kept = patterned(format);
        GpBitmap* fresh = patterned(format);
        GpBitmap* other = patterned(PixelFormat32bppARGB);
        GpGraphics* gk = nullptr;
        GpGraphics* gf = nullptr;
        ASSERT_EQ(GdipGetImageGraphicsContext(kept, &gk), Ok);
        ASSERT_EQ(GdipGetImageGraphicsContext(fresh, &gf), Ok);
        GpTexture* savedKept = nullptr;
        GpTexture* savedFresh = nullptr;
        for (auto& [what, step] : sequence()) {
            resynchronise(fresh);
            step(gk, kept, other, savedKept);
            step(gf, fresh, other, savedFresh);
            expectViewInStep(kept, what);
            expectViewInStep(fresh, what);
            ASSERT_EQ(firstDifference(kept, fresh), -1) << what;
        }
        GdipDeleteBrush(savedKept);
        GdipDeleteBrush(savedFresh);
        GdipDeleteGraphics(gk);
        GdipDeleteGraphics(gf);
    }
}

// What was drawn is what every reader sees: pixels, locks, clones, the bitmap drawn elsewhere
// and a texture brush made from it.
TEST_F(BitmapDrawInPlaceTest, ReadersSeeTheDrawnPixels) {
    for (PixelFormat format : {PixelFormat32bppARGB, PixelFormat32bppPARGB, PixelFormat24bppRGB, PixelFormat16bppRGB565}) {
        SCOPED_TRACE(testing::Message() << "format " << std::hex << format);
        GpBitmap* b = patterned(format);
        GpBitmap* twin = patterned(format);
        GpGraphics* g = nullptr;
        ASSERT_EQ(GdipGetImageGraphicsContext(b, &g), Ok);
        GpSolidFill* brush = solid(0x80C04000);
        // A first draw makes the view; the reads below must follow the second one.
        ASSERT_EQ(GdipFillRectangle(g, brush, 0, 0, 10, 10), Ok);
        ASSERT_EQ(GdipFillRectangle(g, brush, 20, 12, 9, 7), Ok);
        GdipDeleteGraphics(g);
        // The twin gets the same pixels the slow way: each pixel set from the drawn bitmap.
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                ARGB c = 0;
                ASSERT_EQ(GdipBitmapGetPixel(b, x, y, &c), Ok);
                if (x >= 20 && x < 29 && y >= 12 && y < 19) {
                    ARGB before = 0;
                    ASSERT_EQ(GdipBitmapGetPixel(twin, x, y, &before), Ok);
                    EXPECT_NE(c, before) << x << "," << y;  // the drawn rectangle is there
                }
            }
        resynchronise(twin);
        ASSERT_EQ(GdipGetImageGraphicsContext(twin, &g), Ok);
        ASSERT_EQ(GdipFillRectangle(g, brush, 0, 0, 10, 10), Ok);
        resynchronise(twin);
        ASSERT_EQ(GdipFillRectangle(g, brush, 20, 12, 9, 7), Ok);
        GdipDeleteGraphics(g);
        GdipDeleteBrush(brush);

        // Locked bits.
        Rect all(0, 0, kW, kH);
        BitmapData lb{}, lt{};
        ASSERT_EQ(GdipBitmapLockBits(b, &all, ImageLockModeRead, PixelFormat32bppARGB, &lb), Ok);
        ASSERT_EQ(GdipBitmapLockBits(twin, &all, ImageLockModeRead, PixelFormat32bppARGB, &lt), Ok);
        for (int y = 0; y < kH; ++y)
            ASSERT_EQ(std::memcmp(static_cast<uint8_t*>(lb.Scan0) + y * lb.Stride,
                                  static_cast<uint8_t*>(lt.Scan0) + y * lt.Stride, size_t(kW) * 4), 0)
                << "row " << y;
        GdipBitmapUnlockBits(b, &lb);
        GdipBitmapUnlockBits(twin, &lt);

        // A clone.
        GpBitmap* clone = nullptr;
        ASSERT_EQ(GdipCloneBitmapAreaI(0, 0, kW, kH, format, b, &clone), Ok);
        made.push_back(clone);
        EXPECT_EQ(firstDifference(clone, twin), -1);

        // Drawn onto another bitmap, directly and through a texture brush.
        for (int way = 0; way < 2; ++way) {
            GpBitmap* onto[2] = {patterned(PixelFormat32bppARGB), patterned(PixelFormat32bppARGB)};
            GpBitmap* from[2] = {b, twin};
            for (int k = 0; k < 2; ++k) {
                ASSERT_EQ(GdipGetImageGraphicsContext(onto[k], &g), Ok);
                if (way == 0) {
                    ASSERT_EQ(GdipDrawImageRect(g, from[k], 3, 2, 40, 33), Ok);
                } else {
                    GpTexture* t = nullptr;
                    ASSERT_EQ(GdipCreateTexture(from[k], WrapModeTileFlipXY, &t), Ok);
                    ASSERT_EQ(GdipFillRectangle(g, t, 0, 0, kW, kH), Ok);
                    GdipDeleteBrush(t);
                }
                GdipDeleteGraphics(g);
            }
            EXPECT_EQ(firstDifference(onto[0], onto[1]), -1) << (way == 0 ? "drawn" : "texture");
        }
    }
}

// Storing a drawn rectangle back gives the bytes of storing the whole view the general way
// (compared with what the image held), for pixels of every alpha in every drawable format,
// and leaves the view equal to a fresh conversion.
TEST(StoreDrawnPixels, MatchTheGeneralStoreInEveryFormat) {
    const img::Format formats[] = {img::Format::Rgb24,  img::Format::Rgb32,  img::Format::Argb32,  img::Format::PArgb32,
                                   img::Format::Rgb555, img::Format::Rgb565, img::Format::Argb1555};
    uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (img::Format format : formats) {
        SCOPED_TRACE(int(format));
        img::Image original;
        ASSERT_EQ(img::allocate(original, 61, 23, format), img::Status::Ok);
        // Raw words of every kind, premultiplied ones whose colour passes their alpha included.
        for (int y = 0; y < original.height; ++y)
            for (int x = 0; x < original.width; ++x) {
                uint32_t raw = next();
                if (x % 4 == 0) raw |= 0xFF000000u;
                if (x % 4 == 1) raw &= 0x00FFFFFFu;
                original.setRaw(x, y, raw);
            }
        const gfx::Pixmap before = img::toPixmap(original);
        gfx::Pixmap drawn = before;
        for (size_t k = 0; k < drawn.pixels.size(); ++k) {
            const uint32_t r = next();
            if (r % 3 == 0) continue;  // left as it was
            // Premultiplied colours: opaque, transparent or in between.
            const uint32_t a = r % 5 == 0 ? 0xFF : r % 7 == 0 ? 0 : (r >> 8) & 0xFF;
            drawn.pixels[k] = gfx::premultiply(a << 24 | (next() & 0xFFFFFF));
        }
        img::Image general = original, byRect = original;
        img::storePixels(general, before, drawn);
        gfx::Pixmap view = drawn;
        int64_t translucent = img::countTranslucent(before);
        img::storeDrawn(byRect, view, {-5, -5, 100, 100}, translucent);
        EXPECT_EQ(general.data, byRect.data);
        const gfx::Pixmap fresh = img::toPixmap(byRect);
        EXPECT_EQ(view.pixels, fresh.pixels);
        EXPECT_EQ(view.opaque, fresh.opaque);
        EXPECT_EQ(translucent, img::countTranslucent(fresh));
    }
}
