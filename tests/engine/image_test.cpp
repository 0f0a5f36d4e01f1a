// Image decoding: a JPEG made here decodes to 24-bit RGB with its colours; damaged, foreign and
// oversized inputs fail cleanly with their status and leave no image.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "image/codec.h"
#include "image/image.h"

using namespace img;

namespace {

// A width x height JPEG, left half red and right half blue, at high quality.
std::vector<uint8_t> encodeJpeg(int width, int height) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The error manager must be in place before the compressor is created, because creation
    // already reports its errors through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // A null buffer of size 0 makes the library allocate the output itself. It may move the buffer
    // as it grows, so buffer and size are read after finishing, and the caller has to free it.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set first; the quality follows
    // because the defaults would overwrite it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    // One row serves for the whole picture, as its lines are identical. It starts zeroed, which
    // leaves green at 0.
    std::vector<uint8_t> row(size_t(width) * 3);
    for (int x = 0; x < width; ++x) {
        row[3 * x + 0] = x < width / 2 ? 255 : 0;
        row[3 * x + 2] = x < width / 2 ? 0 : 255;
    }
    // The library advances next_scanline itself with each row written.
    while (info.next_scanline < info.image_height) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&info, &r, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<uint8_t> bytes(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return bytes;
}

// Overwrites the size in the frame header (the SOF0 marker) of a baseline JPEG.
std::vector<uint8_t> withSize(std::vector<uint8_t> bytes, int width, int height) {
    // Starts past the two-byte start marker. After the frame marker come two length bytes and one
    // precision byte, so height sits at offset 5 and width at 7, high byte first: 60000 is stored
    // as 0xEA, 0x60. The bound keeps the writes inside the file.
    for (size_t i = 2; i + 9 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) {
            bytes[i + 5] = uint8_t(height >> 8);
            bytes[i + 6] = uint8_t(height);
            bytes[i + 7] = uint8_t(width >> 8);
            bytes[i + 8] = uint8_t(width);
            break;
        }
    return bytes;
}

// Compares channel by channel, alpha included, since JPEG is lossy and exact colours cannot be
// expected. The casts to int keep a negative difference from wrapping round.
bool near(uint32_t a, uint32_t b, int tolerance) {
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) return false;
    return true;
}

}  // namespace

TEST(JpegCodec, DecodesToRgbWithTheColoursEncoded) {
    Image image;
    ASSERT_EQ(decode(encodeJpeg(40, 24), image), Status::Ok);
    EXPECT_EQ(image.width, 40);
    EXPECT_EQ(image.height, 24);
    EXPECT_EQ(image.format, Format::Rgb24);
    EXPECT_EQ(image.stride, 120);
    // Both samples lie well away from the seam at x = 20, where compression smears red and blue
    // into each other.
    EXPECT_TRUE(near(image.pixel(5, 12), 0xFFFF0000, 6));
    EXPECT_TRUE(near(image.pixel(34, 12), 0xFF0000FF, 6));
    const gfx::Pixmap pixmap = toPixmap(image);
    EXPECT_TRUE(pixmap.opaque);
    // With full alpha, premultiplying changes nothing, so pixmap and image must agree exactly.
    EXPECT_EQ(pixmap.row(12)[34], image.pixel(34, 12));
}

TEST(JpegCodec, BadInputFailsCleanly) {
    const std::vector<uint8_t> good = encodeJpeg(16, 16);
    // Twenty bytes end before the frame header, so the decoder never learns a size.
    std::vector<uint8_t> truncatedHeader(good.begin(), good.begin() + 20);
    std::vector<uint8_t> garbage = {0xFF, 0xD8, 0xFF, 0x00, 0x13, 0x37, 0x42, 0x42, 0x42};
    struct { const char* what; std::vector<uint8_t> bytes; Status expected; } cases[] = {
        {"empty", {}, Status::UnknownFormat},
        {"WebP signature", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'E', 'B', 'P'}, Status::UnknownFormat},
        {"start marker only", {0xFF, 0xD8, 0xFF}, Status::Corrupt},
        {"header cut short", truncatedHeader, Status::Corrupt},
        {"garbage after the start marker", garbage, Status::Corrupt},
        {"60000 by 60000 pixels claimed", withSize(good, 60000, 60000), Status::TooLarge},
        {"zero width", withSize(good, 0, 16), Status::Corrupt},
    };
    for (auto& c : cases) {
        Image image;
        image.width = 7;  // must be cleared on failure
        EXPECT_EQ(decode(c.bytes, image), c.expected) << c.what;
        EXPECT_EQ(image.width, 0) << c.what;
        EXPECT_TRUE(image.data.empty()) << c.what;
    }
    // A file cut in the middle of its data still decodes, as far as it goes.
    Image partial;
    const std::vector<uint8_t> large = encodeJpeg(256, 256);
    // The cut falls in the compressed data, after the headers that give the size, which is why
    // this succeeds where the short header fails. The pixels past the cut are not checked.
    std::vector<uint8_t> cut(large.begin(), large.begin() + large.size() * 9 / 10);
    EXPECT_EQ(decode(cut, partial), Status::Ok);
    EXPECT_EQ(partial.width, 256);
}

TEST(ImageFile, MissingFilesAndSizeLimits) {
    Image image;
    EXPECT_EQ(loadFile("/nonexistent/Pride200.jpg", image), Status::FileNotFound);
    // TooLarge also answers for a side of zero.
    EXPECT_EQ(allocate(image, 0, 10, Format::Rgb24), Status::TooLarge);
    // At one row high this would need under 200 KB, so it is the side that is refused, not the
    // memory.
    EXPECT_EQ(allocate(image, 65536, 1, Format::Rgb24), Status::TooLarge);
    EXPECT_EQ(allocate(image, 10000, 10000, Format::Argb32), Status::TooLarge);  // 400 MB
    EXPECT_TRUE(image.data.empty());
    EXPECT_EQ(allocate(image, 3, 2, Format::Rgb24), Status::Ok);
    EXPECT_EQ(image.stride, 12);  // rows padded to 4 bytes

    // The process id keeps test runs going on at the same time from sharing a file.
    const std::string path = testing::TempDir() + "image_test_" + std::to_string(getpid()) + ".jpg";
    const std::vector<uint8_t> bytes = encodeJpeg(8, 8);
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    // Closing flushes the buffered bytes, so the load below sees the whole file.
    std::fclose(f);
    // The image still holds the 3 by 2 allocation, so this also shows that loading replaces
    // earlier contents.
    EXPECT_EQ(loadFile(path, image), Status::Ok);
    EXPECT_EQ(image.width, 8);
    std::remove(path.c_str());
}
