// Images through streams: every encoder saved into a stream on global memory and loaded back
// (the bytes are the file's bytes), loads from the stream's position, the wrapper classes, and
// streams of our own that fail part way, never end, or refuse writes.
#include <gtest/gtest.h>
#include <gdiplus.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gdiplus_window.h"

using namespace Gdiplus;

namespace {

constexpr CLSID encoderId(DWORD n) { return {0x557cf400 + n, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}}; }
const CLSID kBmp = encoderId(0), kJpeg = encoderId(1), kGif = encoderId(2), kPng = encoderId(6);

LARGE_INTEGER large(int64_t v) {
    LARGE_INTEGER l;
    l.QuadPart = v;
    return l;
}

std::vector<uint8_t> streamBytes(IStream* s) {
    HGLOBAL h = nullptr;
    EXPECT_EQ(GetHGlobalFromStream(s, &h), S_OK);
    STATSTG stat{};
    EXPECT_EQ(s->Stat(&stat, STATFLAG_NONAME), S_OK);
    const auto* p = static_cast<const uint8_t*>(GlobalLock(h));
    std::vector<uint8_t> out(p, p + stat.cbSize.QuadPart);
    GlobalUnlock(h);
    return out;
}

// A stream of our own: it serves `data`, failing every read once `failAfter` bytes have gone
// (negative: never), endless when `endless` (any amount, all 0x42), and refusing writes after
// `writeLimit` bytes. It counts its references, so a test sees that GDI+ keeps none.
class TestStream final : public IStream {
public:
    std::vector<uint8_t> data;
    size_t at = 0;
    long failAfter = -1;
    bool endless = false;
    bool claimMore = false;  // a Read that says it read more than it was asked for
    size_t writeLimit = SIZE_MAX;
    std::vector<uint8_t> written;
    ULONG references = 1;
    uint64_t served = 0;

    STDMETHODIMP QueryInterface(REFIID riid, void** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        if (riid != IID_IUnknown && riid != IID_ISequentialStream && riid != IID_IStream) return E_NOINTERFACE;
        *object = this;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++references; }
    STDMETHODIMP_(ULONG) Release() override { return --references; }  // lives on the test's stack
    STDMETHODIMP Read(void* pv, ULONG cb, ULONG* pcbRead) override {
        if (pcbRead) *pcbRead = 0;
        if (failAfter >= 0 && served >= uint64_t(failAfter)) return STG_E_READFAULT;
        ULONG n;
        if (endless) {
            n = cb;
            std::memset(pv, 0x42, n);
        } else {
            n = ULONG(std::min<size_t>(cb, data.size() - at));
            std::memcpy(pv, data.data() + at, n);
            at += n;
        }
        served += n;
        if (pcbRead) *pcbRead = claimMore && n > 0 ? cb + 1 : n;
        return n < cb ? S_FALSE : S_OK;
    }
    STDMETHODIMP Write(const void* pv, ULONG cb, ULONG* pcbWritten) override {
        if (pcbWritten) *pcbWritten = 0;
        if (written.size() + cb > writeLimit) return STG_E_MEDIUMFULL;
        written.insert(written.end(), static_cast<const uint8_t*>(pv), static_cast<const uint8_t*>(pv) + cb);
        if (pcbWritten) *pcbWritten = cb;
        return S_OK;
    }
    STDMETHODIMP Seek(LARGE_INTEGER, DWORD, ULARGE_INTEGER*) override { return E_NOTIMPL; }
    STDMETHODIMP SetSize(ULARGE_INTEGER) override { return E_NOTIMPL; }
    STDMETHODIMP CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override { return E_NOTIMPL; }
    STDMETHODIMP Commit(DWORD) override { return S_OK; }
    STDMETHODIMP Revert() override { return E_NOTIMPL; }
    STDMETHODIMP LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
    STDMETHODIMP UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
    // Claims a size far beyond anything loadable: a loader must not size its buffer from it.
    STDMETHODIMP Stat(STATSTG* stat, DWORD) override {
        if (!stat) return STG_E_INVALIDPOINTER;
        *stat = STATSTG{};
        stat->type = STGTY_STREAM;
        stat->cbSize.QuadPart = uint64_t(1) << 62;
        return S_OK;
    }
    STDMETHODIMP Clone(IStream**) override { return E_NOTIMPL; }
};

class StreamTest : public GdiplusWindowTest {
protected:
    StreamTest() : GdiplusWindowTest(8, 8) {}
    void TearDown() override {
        for (GpImage* i : made) GdipDisposeImage(i);
        GdiplusWindowTest::TearDown();
    }
    GpImage* own(GpImage* i) {
        if (i) made.push_back(i);
        return i;
    }
    // 7 x 5 pixels from the halftone cube, opaque, so every format keeps them.
    GpBitmap* sample() {
        GpBitmap* b = nullptr;
        EXPECT_EQ(GdipCreateBitmapFromScan0(7, 5, 0, PixelFormat24bppRGB, nullptr, &b), Ok);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x)
                GdipBitmapSetPixel(b, x, y, 0xFF000000u | ARGB(51 * (x % 6)) << 16 | ARGB(51 * y) << 8 | ARGB(51 * ((x + y) % 6)));
        return static_cast<GpBitmap*>(own(b));
    }
    static ARGB at(GpImage* i, int x, int y) {
        ARGB c = 0;
        EXPECT_EQ(GdipBitmapGetPixel(i, x, y, &c), Ok);
        return c;
    }
    std::vector<GpImage*> made;
};

}  // namespace

TEST_F(StreamTest, EveryEncoderRoundTripsThroughAStreamOnGlobalMemory) {
    // The lossless formats give the original's pixels back; JPEG gives what the same file loaded
    // from disk gives.
    struct { const char* name; CLSID clsid; PixelFormat loaded; bool lossless; } cases[] = {
        {"PNG", kPng, PixelFormat24bppRGB, true},
        {"BMP", kBmp, PixelFormat24bppRGB, true},
        {"GIF", kGif, PixelFormat8bppIndexed, true},
        {"JPEG", kJpeg, PixelFormat24bppRGB, false},
    };
    GpBitmap* original = sample();
    for (auto& c : cases) {
        IStream* stream = nullptr;
        ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
        // Saved after a prefix: the file goes at the stream's position.
        ULONG put = 0;
        ASSERT_EQ(stream->Write("prefix", 6, &put), S_OK);
        ASSERT_EQ(GdipSaveImageToStream(original, stream, &c.clsid, nullptr), Ok) << c.name;

        // The stream holds exactly what a file save writes.
        char path[] = "/tmp/image_stream_XXXXXX";
        const int fd = mkstemp(path);
        ASSERT_GE(fd, 0);
        close(fd);
        const std::u16string wide(path, path + std::strlen(path));
        ASSERT_EQ(GdipSaveImageToFile(original, wide.c_str(), &c.clsid, nullptr), Ok);
        std::ifstream file(path, std::ios::binary);
        const std::vector<uint8_t> fileBytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        GpImage* fromFile = nullptr;
        ASSERT_EQ(GdipLoadImageFromFile(wide.c_str(), &fromFile), Ok) << c.name;
        own(fromFile);
        std::remove(path);
        const std::vector<uint8_t> bytes = streamBytes(stream);
        ASSERT_EQ(std::string(bytes.begin(), bytes.begin() + 6), "prefix");
        EXPECT_TRUE(std::vector<uint8_t>(bytes.begin() + 6, bytes.end()) == fileBytes) << c.name;

        // Loaded from the position after the prefix: the rest of the stream is the image.
        ASSERT_EQ(stream->Seek(large(6), STREAM_SEEK_SET, nullptr), S_OK);
        GpImage* loaded = nullptr;
        ASSERT_EQ(GdipLoadImageFromStream(stream, &loaded), Ok) << c.name;
        own(loaded);
        PixelFormat format = 0;
        GdipGetImagePixelFormat(loaded, &format);
        EXPECT_EQ(format, c.loaded) << c.name;
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x)
                EXPECT_EQ(at(loaded, x, y), at(c.lossless ? original : fromFile, x, y)) << c.name << " at " << x << "," << y;
        stream->Release();
    }
}

TEST_F(StreamTest, WrappersLoadAndSaveThroughStreamsAndTheLoadKeepsNoReference) {
    Bitmap bitmap(3, 2, PixelFormat32bppARGB);
    bitmap.SetPixel(2, 1, Color(128, 200, 100, 50));
    IStream* stream = nullptr;
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
    ASSERT_EQ(bitmap.Save(stream, &kPng), Ok);
    stream->Seek(large(0), STREAM_SEEK_SET, nullptr);
    Bitmap* fromStream = Bitmap::FromStream(stream);
    ASSERT_EQ(fromStream->GetLastStatus(), Ok);
    Color c;
    fromStream->GetPixel(2, 1, &c);
    EXPECT_EQ(c.GetValue(), Color(128, 200, 100, 50).GetValue());
    delete fromStream;

    // Image::FromStream and the ICM form read the same; the image outlives the stream.
    stream->Seek(large(0), STREAM_SEEK_SET, nullptr);
    Image* image = Image::FromStream(stream, TRUE);
    stream->Seek(large(0), STREAM_SEEK_SET, nullptr);
    Bitmap icm(stream, TRUE);
    EXPECT_EQ(stream->Release(), 0u);
    ASSERT_EQ(image->GetLastStatus(), Ok);
    EXPECT_EQ(image->GetWidth(), 3u);
    EXPECT_EQ(icm.GetLastStatus(), Ok);
    EXPECT_EQ(icm.GetHeight(), 2u);
    delete image;

    // A stream of our own: GDI+ reads it and gives back every reference it took.
    TestStream own;
    ASSERT_EQ(bitmap.Save(&own, &kBmp), Ok);
    own.data = own.written;
    Image fromOwn(&own);
    EXPECT_EQ(fromOwn.GetLastStatus(), Ok);
    EXPECT_EQ(own.references, 1u);

    // A null stream and an empty one.
    Image none(static_cast<IStream*>(nullptr));
    EXPECT_EQ(none.GetLastStatus(), InvalidParameter);
    EXPECT_EQ(bitmap.Save(static_cast<IStream*>(nullptr), &kPng), InvalidParameter);
    IStream* empty = nullptr;
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &empty), S_OK);
    GpImage* nothing = reinterpret_cast<GpImage*>(1);
    EXPECT_EQ(GdipCreateBitmapFromStream(empty, &nothing), UnknownImageFormat);
    EXPECT_EQ(nothing, nullptr);
    empty->Release();
}

TEST_F(StreamTest, HostileStreamsGiveAStatusAndNoImage) {
    // A complete PNG to serve.
    TestStream source;
    ASSERT_EQ(GdipSaveImageToStream(sample(), &source, &kPng, nullptr), Ok);
    ASSERT_GT(source.written.size(), 40u);

    struct { const char* what; long failAfter; bool endless; bool claimMore; Status status; } cases[] = {
        {"a read fails part way", 20, false, false, Win32Error},
        {"the first read fails", 0, false, false, Win32Error},
        {"a read claims more than asked", -1, false, true, Win32Error},
        // Endless: refused once past the file-size bound (256 MiB), not read forever.
        {"the stream never ends", -1, true, false, OutOfMemory},
    };
    for (auto& c : cases) {
        TestStream s;
        s.data = source.written;
        s.failAfter = c.failAfter;
        s.endless = c.endless;
        s.claimMore = c.claimMore;
        GpImage* image = reinterpret_cast<GpImage*>(1);
        EXPECT_EQ(GdipLoadImageFromStream(&s, &image), c.status) << c.what;
        EXPECT_EQ(image, nullptr) << c.what;
        EXPECT_EQ(s.references, 1u) << c.what;
        if (c.endless) {
            EXPECT_LE(s.served, (uint64_t(256) << 20) + 64 * 1024) << "reads stop at the bound";
        }
    }

    // Writes refused part way: the save reports it.
    TestStream full;
    full.writeLimit = 10;
    EXPECT_EQ(GdipSaveImageToStream(sample(), &full, &kPng, nullptr), Win32Error);
}
