#include "image/image.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>

#include "image/codec.h"
#include "paint/color.h"

namespace img {

int bitsPerPixel(Format format) {
    switch (format) {
        case Format::Indexed1: return 1;
        case Format::Indexed4: return 4;
        case Format::Indexed8: return 8;
        case Format::Rgb24: return 24;
        case Format::Rgb32:
        case Format::Argb32:
        case Format::PArgb32: return 32;
    }
    return 32;
}

bool isIndexed(Format format) { return format == Format::Indexed1 || format == Format::Indexed4 || format == Format::Indexed8; }

Status allocate(Image& image, int width, int height, Format format) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return Status::TooLarge;
    if (uint64_t(width) * uint64_t(height) > kMaxPixels) return Status::TooLarge;
    const uint64_t stride = (uint64_t(width) * uint64_t(bitsPerPixel(format)) + 31) / 32 * 4;
    image.width = width;
    image.height = height;
    image.format = format;
    image.stride = int(stride);
    image.data.assign(size_t(stride) * size_t(height), 0);
    image.palette.clear();
    return Status::Ok;
}

uint32_t Image::pixel(int x, int y) const {
    const uint8_t* p = row(y);
    auto indexed = [&](uint32_t index) { return index < palette.size() ? palette[index] : 0u; };
    switch (format) {
        case Format::Indexed1: return indexed((p[x >> 3] >> (7 - (x & 7))) & 1);
        case Format::Indexed4: return indexed((p[x >> 1] >> (x & 1 ? 0 : 4)) & 0xF);
        case Format::Indexed8: return indexed(p[x]);
        case Format::Rgb24: p += 3 * x; return 0xFF000000u | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
        case Format::Rgb32:
        case Format::Argb32:
        case Format::PArgb32: break;
    }
    p += 4 * x;
    const uint32_t word = uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    if (format == Format::Rgb32) return word | 0xFF000000u;
    if (format == Format::Argb32) return word;
    // Premultiplied to straight.
    const uint32_t a = word >> 24;
    if (a == 0) return 0;
    auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
    return a << 24 | un((word >> 16) & 0xFF) << 16 | un((word >> 8) & 0xFF) << 8 | un(word & 0xFF);
}

gfx::Pixmap toPixmap(const Image& image) {
    gfx::Pixmap pixmap;
    if (image.width <= 0 || image.height <= 0) return pixmap;
    pixmap.width = image.width;
    pixmap.height = image.height;
    pixmap.pixels.resize(size_t(image.width) * size_t(image.height));
    uint32_t alphaAnd = 0xFF;
    uint32_t* out = pixmap.pixels.data();
    for (int y = 0; y < image.height; ++y) {
        if (image.format == Format::Rgb24) {  // the common case of photographs, without the switch
            const uint8_t* p = image.row(y);
            for (int x = 0; x < image.width; ++x, p += 3)
                *out++ = 0xFF000000u | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
            continue;
        }
        for (int x = 0; x < image.width; ++x) {
            const uint32_t c = image.pixel(x, y);
            alphaAnd &= c >> 24;
            *out++ = gfx::premultiply(c);
        }
    }
    pixmap.opaque = alphaAnd == 0xFF;
    return pixmap;
}

Status loadFile(const std::string& utf8Path, Image& image) {
    // Only a regular file is an image file. A named pipe would block the open until a writer
    // comes, and a device may never end; both are refused before they are opened for reading.
    struct stat info;
    if (::stat(utf8Path.c_str(), &info) != 0) return errno == EACCES ? Status::AccessDenied : Status::FileNotFound;
    if (!S_ISREG(info.st_mode)) return Status::NotAFile;
    // Opened without waiting, and looked at again once open: the name may have been replaced since.
    const int fd = ::open(utf8Path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return errno == EACCES ? Status::AccessDenied : Status::FileNotFound;
    std::unique_ptr<int, void (*)(int*)> closer(new int(fd), [](int* f) {
        ::close(*f);
        delete f;
    });
    if (::fstat(fd, &info) != 0) return Status::ReadError;
    if (!S_ISREG(info.st_mode)) return Status::NotAFile;
    // The size first, so an oversized file is refused before anything is allocated for it.
    if (info.st_size < 0) return Status::ReadError;
    if (uint64_t(info.st_size) > kMaxFileBytes) return Status::TooLarge;
    std::vector<uint8_t> bytes(static_cast<size_t>(info.st_size));
    size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return Status::ReadError;
        got += size_t(n);
    }
    return decode(bytes, image);
}

}  // namespace img
