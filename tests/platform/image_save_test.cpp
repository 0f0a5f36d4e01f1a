// Saving images: the encoder table, a round trip through every encoder (save, load, compare the
// pixel format and the pixels), the JPEG quality parameter, and saves that fail leaving nothing
// behind.
#include <gtest/gtest.h>
#include <gdiplus.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "gdiplus_window.h"

using namespace Gdiplus;

namespace {

// Widens byte by byte, one UTF-16 unit for one char. That is right for ASCII only, which is what
// the folder template and the file names here consist of.
std::u16string wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// Gives a test its own temporary folder, the encoder table and a list of images to dispose of.
// Tests save into that folder, so files() shows exactly what a save left there, and TearDown
// clears it.
class SaveTest : public GdiplusWindowTest {
protected:
    SaveTest() : GdiplusWindowTest(8, 8) {}
    void SetUp() override {
        GdiplusWindowTest::SetUp();
        // mkdtemp writes the generated name over the X's, so this has to be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/image_save_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        UINT count = 0, size = 0;
        ASSERT_EQ(GdipGetImageEncodersSize(&count, &size), Ok);
        // The size is in bytes and covers the strings placed behind the entries, so it can't be
        // worked out from the count. The entries and their string pointers point into this vector,
        // which must not be resized afterwards.
        table.resize(size);
        encoders = reinterpret_cast<ImageCodecInfo*>(table.data());
        ASSERT_EQ(GdipGetImageEncoders(count, size, encoders), Ok);
        encoderCount = count;
    }
    void TearDown() override {
        // Images go first, then the files, then the folder, because rmdir takes only an empty
        // folder. The base class is torn down last, after the images made under it are gone.
        for (GpImage* i : made) GdipDisposeImage(i);
        for (const std::string& name : files()) std::remove((folder + "/" + name).c_str());
        rmdir(folder.c_str());
        GdiplusWindowTest::TearDown();
    }
    // Lists whatever is in the folder, subfolders and dot files included, so a stray temporary
    // file shows up too. A folder that can't be opened gives an empty set.
    std::set<std::string> files() {
        std::set<std::string> out;
        if (DIR* d = opendir(folder.c_str())) {
            while (dirent* e = readdir(d))
                if (std::strcmp(e->d_name, ".") && std::strcmp(e->d_name, "..")) out.insert(e->d_name);
            closedir(d);
        }
        return out;
    }
    // Finds the class id by exact MIME type. If there is no match it records a failure and returns
    // a zeroed id, so the calling test goes on running.
    CLSID encoder(const char16_t* mime) {
        for (UINT k = 0; k < encoderCount; ++k)
            if (std::u16string(encoders[k].MimeType) == mime) return encoders[k].Clsid;
        ADD_FAILURE() << "no encoder";
        return {};
    }
    // Hands the image to the fixture, which disposes of it in TearDown; a test must not dispose of
    // it as well.
    GpImage* own(GpImage* i) {
        made.push_back(i);
        return i;
    }
    // 6 x 5 pixels of distinct colours drawn from the halftone palette's cube (so GIF keeps them)
    // with, for the formats that have alpha, a transparent and a half-transparent pixel.
    GpBitmap* sample(PixelFormat format) {
        GpBitmap* b = nullptr;
        EXPECT_EQ(GdipCreateBitmapFromScan0(6, 5, 0, format, nullptr, &b), Ok);
        own(b);
        // Indexed images get raw index bytes instead of colours, which avoids any palette
        // matching. At 8 bits per pixel, pixel (2, 1) gets index 37 + 22 + 5 = 64; at 4 bits a
        // byte holds two pixels, at 1 bit eight. The loop runs over the whole stride, padding
        // included.
        if (IsIndexedPixelFormat(format)) {
            BitmapData data{};
            EXPECT_EQ(GdipBitmapLockBits(b, nullptr, ImageLockModeWrite, format, &data), Ok);
            auto* p = static_cast<uint8_t*>(data.Scan0);
            for (int y = 0; y < 5; ++y)
                for (int i = 0; i < data.Stride; ++i) p[y * data.Stride + i] = uint8_t(37 * y + 11 * i + 5);
            EXPECT_EQ(GdipBitmapUnlockBits(b, &data), Ok);
            return b;
        }
        // Channels are multiples of 51, the steps of the cube. Pixel (4, 3) has red 204, green 153
        // and blue 51 * (7 % 6) = 51, so 0xFFCC9933.
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 6; ++x)
                GdipBitmapSetPixel(b, x, y, 0xFF000000u | ARGB(51 * x) << 16 | ARGB(51 * y) << 8 | ARGB(51 * ((x + y) % 6)));
        // Pixel (0, 0) becomes fully transparent and (1, 0) half-transparent red. The 1555 format
        // has a single alpha bit and can't hold the second, so it is left out there.
        if (IsAlphaPixelFormat(format)) {
            GdipBitmapSetPixel(b, 0, 0, 0);
            if (format != PixelFormat16bppARGB1555) GdipBitmapSetPixel(b, 1, 0, 0x80FF0000);
        }
        return b;
    }
    static ARGB at(GpImage* i, int x, int y) {
        ARGB c = 0;
        EXPECT_EQ(GdipBitmapGetPixel(i, x, y, &c), Ok);
        return c;
    }
    // The encoder is picked by MIME type alone; the name only sets the path. Failures are recorded
    // without stopping, so callers that go on to use the result check it for null first. The
    // fixture owns the loaded image.
    GpImage* saveAndLoad(GpImage* image, const char16_t* mime, const std::string& name,
                         const EncoderParameters* params = nullptr) {
        const CLSID clsid = encoder(mime);
        const std::u16string path = wide(folder + "/" + name);
        EXPECT_EQ(GdipSaveImageToFile(image, path.c_str(), &clsid, params), Ok) << name;
        GpImage* loaded = nullptr;
        EXPECT_EQ(GdipLoadImageFromFile(path.c_str(), &loaded), Ok) << name;
        return own(loaded);
    }

    std::string folder;
    // Backing store for encoders, which points into it.
    std::vector<uint8_t> table;
    ImageCodecInfo* encoders = nullptr;
    UINT encoderCount = 0;
    std::vector<GpImage*> made;
};

}  // namespace

TEST_F(SaveTest, EncoderTableListsEachFormatWithItsClassIdAndNames) {
    struct { const char16_t* mime; const char16_t* description; GUID format; DWORD clsidData1; } expected[] = {
        {u"image/bmp", u"BMP", ImageFormatBMP, 0x557cf400},
        {u"image/jpeg", u"JPEG", ImageFormatJPEG, 0x557cf401},
        {u"image/gif", u"GIF", ImageFormatGIF, 0x557cf402},
        {u"image/png", u"PNG", ImageFormatPNG, 0x557cf406},
    };
    // This has to stop the test on a mismatch, since the loop indexes expected by k. The
    // comparison also fixes the order of the table.
    ASSERT_EQ(encoderCount, 4u);
    for (UINT k = 0; k < encoderCount; ++k) {
        const ImageCodecInfo& info = encoders[k];
        EXPECT_EQ(std::u16string(info.MimeType), expected[k].mime);
        EXPECT_EQ(std::u16string(info.FormatDescription), expected[k].description);
        EXPECT_TRUE(info.FormatID == expected[k].format);
        EXPECT_EQ(info.Clsid.Data1, expected[k].clsidData1);
        EXPECT_EQ(info.Clsid.Data2, 0x1a04);
        EXPECT_EQ(info.Clsid.Data4[7], 0x2e);
        EXPECT_TRUE(info.Flags & ImageCodecFlagsEncoder);
        EXPECT_GT(info.SigCount, 0u);
        // The strings live in the caller's buffer.
        EXPECT_GE(reinterpret_cast<const uint8_t*>(info.MimeType), table.data());
        EXPECT_LT(reinterpret_cast<const uint8_t*>(info.MimeType), table.data() + table.size());
    }
    // A buffer one byte too small is refused rather than partly filled.
    EXPECT_EQ(GdipGetImageEncoders(encoderCount, UINT(table.size()) - 1, encoders), InvalidParameter);
}

TEST_F(SaveTest, EveryEncoderRoundTripsPixelsAndFormatsWhereTheFileFormatAllows) {
    // The third column is the format expected after loading. PNG keeps the indexed depths, turns
    // formats with alpha into 32bpp ARGB and the others into 24bpp; BMP keeps 32bpp RGB and ARGB
    // apart; GIF comes back as 8bpp indexed whatever went in.
    struct { PixelFormat in; const char16_t* mime; PixelFormat out; const char* file; } cases[] = {
        {PixelFormat32bppARGB, u"image/png", PixelFormat32bppARGB, "argb.png"},
        {PixelFormat32bppPARGB, u"image/png", PixelFormat32bppARGB, "pargb.png"},
        {PixelFormat24bppRGB, u"image/png", PixelFormat24bppRGB, "rgb.png"},
        {PixelFormat32bppRGB, u"image/png", PixelFormat24bppRGB, "rgb32.png"},
        {PixelFormat16bppRGB565, u"image/png", PixelFormat24bppRGB, "rgb565.png"},
        {PixelFormat16bppARGB1555, u"image/png", PixelFormat32bppARGB, "argb1555.png"},
        {PixelFormat8bppIndexed, u"image/png", PixelFormat8bppIndexed, "i8.png"},
        {PixelFormat4bppIndexed, u"image/png", PixelFormat4bppIndexed, "i4.png"},
        {PixelFormat1bppIndexed, u"image/png", PixelFormat1bppIndexed, "i1.png"},
        {PixelFormat32bppARGB, u"image/bmp", PixelFormat32bppARGB, "argb.bmp"},
        {PixelFormat24bppRGB, u"image/bmp", PixelFormat24bppRGB, "rgb.bmp"},
        {PixelFormat32bppRGB, u"image/bmp", PixelFormat32bppRGB, "rgb32.bmp"},
        {PixelFormat16bppRGB555, u"image/bmp", PixelFormat24bppRGB, "rgb555.bmp"},
        {PixelFormat8bppIndexed, u"image/bmp", PixelFormat8bppIndexed, "i8.bmp"},
        {PixelFormat4bppIndexed, u"image/bmp", PixelFormat4bppIndexed, "i4.bmp"},
        {PixelFormat1bppIndexed, u"image/bmp", PixelFormat1bppIndexed, "i1.bmp"},
        {PixelFormat8bppIndexed, u"image/gif", PixelFormat8bppIndexed, "i8.gif"},
        {PixelFormat4bppIndexed, u"image/gif", PixelFormat8bppIndexed, "i4.gif"},
        {PixelFormat24bppRGB, u"image/gif", PixelFormat8bppIndexed, "rgb.gif"},
        {PixelFormat32bppARGB, u"image/gif", PixelFormat8bppIndexed, "argb.gif"},
    };
    for (auto& c : cases) {
        GpBitmap* original = sample(c.in);
        // The two axes differ so that swapping them would show.
        ASSERT_EQ(GdipBitmapSetResolution(original, 150, 75), Ok);
        GpImage* loaded = saveAndLoad(original, c.mime, c.file);
        ASSERT_NE(loaded, nullptr) << c.file;
        PixelFormat format = 0;
        GdipGetImagePixelFormat(loaded, &format);
        EXPECT_EQ(format, c.out) << c.file;
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 6; ++x) {
                // The expected colour is read back from the original, not recomputed, so what the
                // source format itself lost, such as the low bits in 565, doesn't count against
                // the encoder.
                ARGB want = at(original, x, y);
                // GIF keeps one fully transparent entry and no partial alpha.
                if (std::u16string(c.mime) == u"image/gif" && (want >> 24) != 0) want |= 0xFF000000u;
                const ARGB got = at(loaded, x, y);
                // A fully transparent pixel is compared by alpha alone, as its hidden colour need
                // not survive. The half-transparent 0x80FF0000 is expected from a GIF as
                // 0xFFFF0000.
                if ((want >> 24) == 0) {
                    EXPECT_EQ(got >> 24, 0u) << c.file << " at " << x << "," << y;
                } else {
                    EXPECT_EQ(got, want) << c.file << " at " << x << "," << y;
                }
            }
        // GIF has no field for a resolution. PNG and BMP store whole pixels per metre, hence the
        // tolerance: 150 DPI is 5905.5 per metre, and 5906 reads back as about 150.01.
        if (std::u16string(c.mime) != u"image/gif") {
            REAL dpiX = 0, dpiY = 0;
            GdipGetImageHorizontalResolution(loaded, &dpiX);
            GdipGetImageVerticalResolution(loaded, &dpiY);
            EXPECT_NEAR(dpiX, 150, 0.05) << c.file;
            EXPECT_NEAR(dpiY, 75, 0.05) << c.file;
        }
        GUID raw{};
        // The loaded image must name the format of the encoder that wrote it, which shows that the
        // class id, not the file extension, chose the encoder.
        GdipGetImageRawFormat(loaded, &raw);
        const CLSID clsid = encoder(c.mime);
        for (UINT k = 0; k < encoderCount; ++k)
            if (encoders[k].Clsid == clsid) {
                EXPECT_TRUE(raw == encoders[k].FormatID) << c.file;
            }
    }
}

TEST_F(SaveTest, JpegKeepsColoursCloselyAndTakesItsQuality) {
    GpBitmap* original = nullptr;
    ASSERT_EQ(GdipCreateBitmapFromScan0(32, 32, 0, PixelFormat24bppRGB, nullptr, &original), Ok);
    own(original);
    // A smooth gradient with constant blue, which JPEG compresses with little error at high
    // quality.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) GdipBitmapSetPixel(original, x, y, 0xFF000000u | ARGB(8 * x) << 16 | ARGB(8 * y) << 8 | 0x80);
    ULONG quality = 100;
    EncoderParameters params{};
    params.Count = 1;
    // The parameter holds a pointer to quality, not its value. Assigning quality later therefore
    // changes what the next save with params uses, and the variable has to outlive those saves.
    params.Parameter[0] = {EncoderQuality, 1, EncoderParameterValueTypeLong, &quality};
    GpImage* best = saveAndLoad(original, u"image/jpeg", "best.jpg", &params);
    PixelFormat format = 0;
    GdipGetImagePixelFormat(best, &format);
    EXPECT_EQ(format, PixelFormat24bppRGB);
    for (int y = 0; y < 32; y += 5)
        for (int x = 0; x < 32; x += 5) {
            const ARGB a = at(original, x, y), b = at(best, x, y);
            // Blue, green and red are compared in turn, with up to 6 levels of loss allowed in a
            // channel.
            for (int shift : {0, 8, 16}) EXPECT_NEAR(int((a >> shift) & 0xFF), int((b >> shift) & 0xFF), 6) << x << "," << y;
        }
    quality = 5;
    saveAndLoad(original, u"image/jpeg", "worst.jpg", &params);
    struct stat bestInfo, worstInfo;
    ASSERT_EQ(stat((folder + "/best.jpg").c_str(), &bestInfo), 0);
    ASSERT_EQ(stat((folder + "/worst.jpg").c_str(), &worstInfo), 0);
    // The same pixels at quality 5 must take fewer bytes than at 100, which shows that the
    // parameter reaches the encoder.
    EXPECT_LT(worstInfo.st_size, bestInfo.st_size);
    // The quality's range, as the encoder lists it, and a value past it.
    const CLSID jpeg = encoder(u"image/jpeg");
    UINT size = 0;
    ASSERT_EQ(GdipGetEncoderParameterListSize(original, &jpeg, &size), Ok);
    std::vector<uint8_t> list(size);
    auto* listed = reinterpret_cast<EncoderParameters*>(list.data());
    ASSERT_EQ(GdipGetEncoderParameterList(original, &jpeg, size, listed), Ok);
    ASSERT_EQ(listed->Count, 1u);
    EXPECT_TRUE(listed->Parameter[0].Guid == EncoderQuality);
    // The value is a range, lowest then highest, so element 1 is the upper limit.
    EXPECT_EQ(static_cast<ULONG*>(listed->Parameter[0].Value)[1], 100u);
    quality = 101;
    const std::u16string path = wide(folder + "/bad.jpg");
    EXPECT_EQ(GdipSaveImageToFile(original, path.c_str(), &jpeg, &params), InvalidParameter);
    // The refused save must not leave even an empty file under the requested name.
    EXPECT_EQ(files().count("bad.jpg"), 0u);
}

TEST_F(SaveTest, FailedSavesReturnAStatusAndLeaveNoFile) {
    GpBitmap* b = sample(PixelFormat32bppARGB);
    const CLSID png = encoder(u"image/png");
    const std::u16string missing = wide(folder + "/no/such/folder/x.png");
    // A missing parent folder is reported as FileNotFound, while a path that names an existing
    // folder gives AccessDenied below.
    EXPECT_EQ(GdipSaveImageToFile(b, missing.c_str(), &png, nullptr), FileNotFound);
    ASSERT_EQ(mkdir((folder + "/sub").c_str(), 0755), 0);
    const std::u16string aFolder = wide(folder + "/sub");
    EXPECT_EQ(GdipSaveImageToFile(b, aFolder.c_str(), &png, nullptr), AccessDenied);
    // Removed here because files() counts subfolders and is expected to be empty further down.
    rmdir((folder + "/sub").c_str());
    if (geteuid() != 0) {  // the superuser writes anywhere
        // Read and search permission without write: the folder can still be listed, but no file
        // can be created in it.
        ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
        const std::u16string locked = wide(folder + "/x.png");
        EXPECT_EQ(GdipSaveImageToFile(b, locked.c_str(), &png, nullptr), AccessDenied);
        // Write permission has to come back before the later saves, and before TearDown deletes
        // files from the folder.
        chmod(folder.c_str(), 0755);
    }
    EXPECT_TRUE(files().empty()) << "no partial or temporary file is left";
    // An unknown class id, and no class id at all.
    CLSID unknown = png;
    // Only the first field differs from the PNG id, so a lookup that compared just the rest would
    // wrongly match.
    unknown.Data1 = 0x12345678;
    const std::u16string path = wide(folder + "/y.png");
    EXPECT_EQ(GdipSaveImageToFile(b, path.c_str(), &unknown, nullptr), FileNotFound);
    EXPECT_EQ(GdipSaveImageToFile(b, path.c_str(), nullptr, nullptr), InvalidParameter);
    // A save replaces a file that is there.
    ASSERT_EQ(GdipSaveImageToFile(b, path.c_str(), &png, nullptr), Ok);
    // The second image has another pixel format, so the loaded format tells which save the file
    // holds: 24bpp for the new one, 32bpp ARGB for the old.
    GpBitmap* other = sample(PixelFormat24bppRGB);
    ASSERT_EQ(GdipSaveImageToFile(other, path.c_str(), &png, nullptr), Ok);
    GpImage* loaded = nullptr;
    ASSERT_EQ(GdipLoadImageFromFile(path.c_str(), &loaded), Ok);
    own(loaded);
    PixelFormat f = 0;
    GdipGetImagePixelFormat(loaded, &f);
    EXPECT_EQ(f, PixelFormat24bppRGB);
    // Exactly one name: the second save replaced the first and left no temporary file beside it.
    EXPECT_EQ(files(), std::set<std::string>{"y.png"});
}

// Goes through the C++ classes instead of the flat functions: size query, table, search by MIME
// type, then Save and a load by constructor.
TEST_F(SaveTest, WrapperSavesThroughTheTextbooksEncoderLookup) {
    Bitmap bitmap(4, 4, PixelFormat32bppARGB);
    bitmap.SetPixel(1, 2, Color(255, 10, 20, 30));
    UINT count = 0, size = 0;
    ASSERT_EQ(GetImageEncodersSize(&count, &size), Ok);
    std::vector<uint8_t> buffer(size);
    auto* info = reinterpret_cast<ImageCodecInfo*>(buffer.data());
    ASSERT_EQ(GetImageEncoders(count, size, info), Ok);
    const CLSID* bmp = nullptr;
    // The pointer refers to an entry inside buffer, so buffer must stay alive and unresized until
    // Save has returned.
    for (UINT k = 0; k < count; ++k)
        if (std::u16string(info[k].MimeType) == u"image/bmp") bmp = &info[k].Clsid;
    ASSERT_NE(bmp, nullptr);
    const std::u16string path = wide(folder + "/w.bmp");
    ASSERT_EQ(bitmap.Save(path.c_str(), bmp), Ok);
    Bitmap loaded(path.c_str());
    // A constructor can't return a status, so a failed load shows only here.
    ASSERT_EQ(loaded.GetLastStatus(), Ok);
    Color c;
    loaded.GetPixel(1, 2, &c);
    EXPECT_EQ(c.GetValue(), Color(255, 10, 20, 30).GetValue());
}

TEST_F(SaveTest, IndicesPastAShortPaletteSaveAsTransparentAndLoadBack) {
    // A 4-bit image given a 2-entry palette, with a pixel of index 9: it reads as transparent
    // black, and each file format still gets a colour table that covers it.
    GpBitmap* b = nullptr;
    ASSERT_EQ(GdipCreateBitmapFromScan0(4, 1, 0, PixelFormat4bppIndexed, nullptr, &b), Ok);
    own(b);
    // Laid out like ColorPalette, whose declaration has room for one entry only: flags, count,
    // then the colours. Index 0 is blue and index 1 red; 2 to 15 have no entry.
    const struct {
        UINT flags = 0, count = 2;
        ARGB entries[2] = {0xFF0000FF, 0xFFFF0000};
    } palette;
    ASSERT_EQ(GdipSetImagePalette(b, reinterpret_cast<const ColorPalette*>(&palette)), Ok);
    BitmapData data{};
    ASSERT_EQ(GdipBitmapLockBits(b, nullptr, ImageLockModeWrite, PixelFormat4bppIndexed, &data), Ok);
    // The high nibble is the left pixel, so pixel 0 has index 1 and pixel 1 has index 9. The next
    // byte gives pixels 2 and 3 index 0.
    static_cast<uint8_t*>(data.Scan0)[0] = 0x19;  // indices 1 and 9
    static_cast<uint8_t*>(data.Scan0)[1] = 0x00;
    ASSERT_EQ(GdipBitmapUnlockBits(b, &data), Ok);
    ASSERT_EQ(at(b, 1, 0), 0u);
    for (auto [mime, file] : {std::pair{u"image/png", "short.png"}, {u"image/gif", "short.gif"}, {u"image/bmp", "short.bmp"}}) {
        GpImage* loaded = saveAndLoad(b, mime, file);
        ASSERT_NE(loaded, nullptr) << file;
        // Red and blue must survive at their own indices, so covering index 9 may not disturb the
        // two given entries.
        EXPECT_EQ(at(loaded, 0, 0), 0xFFFF0000u) << file;
        EXPECT_EQ(at(loaded, 2, 0), 0xFF0000FFu) << file;
        // BMP colour tables have no alpha: the added entry is opaque black there.
        EXPECT_EQ(at(loaded, 1, 0), std::string(file) == "short.bmp" ? 0xFF000000u : 0u) << file;
    }
}
