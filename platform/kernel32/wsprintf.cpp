// wsprintfW and wvsprintfW, by the platform's reference documentation:
//
//   %[-][#][0][width][.precision][size]type
//
// - `-` left-aligns in the field (padding with blanks on the right; `0` is then ignored, as
//   zeros on the right would change the number).
// - `#` prefixes hexadecimal values with 0x or 0X (the case of the conversion).
// - `0` pads with zeros to the field width; for numbers the zeros come after the sign and the
//   prefix, for characters and strings before the text.
// - width: the minimum number of characters; it never cuts a value.
// - .precision: for numbers the minimum number of digits (zeros in front); for strings the most
//   characters copied (a string is never read past them, so it need not end within them).
// - size: `h` (CHAR text, short integers), `l` (WCHAR text, long integers, 32 bits as on the
//   platform), `I64` (64-bit integers).
// - types: c C d i s S u x X p, and %% for a percent sign. In the wide function %c and %s are
//   WCHAR, %C and %S CHAR; %hc %hC %hs %hS are always CHAR and %lc %lC %ls %lS always WCHAR.
//   CHAR text is in the process code page, which here is UTF-8 (GetACP is CP_UTF8): a byte
//   sequence that is not UTF-8 becomes U+FFFD, and a lone %C byte above 0x7F too.
//   %p is the pointer in upper-case hexadecimal, zero-filled to 16 digits.
// - Anything else after a % is written as it stands (the % is dropped), and takes no argument.
//
// The output holds at most 1,024 characters, its terminating zero included: 1,023 characters are
// kept and the rest cut, whatever the format and the arguments, and the result is always
// terminated. The return value is the number of characters stored, terminator not counted; it is
// less than the full length when the output was cut, as the documentation says of a failure.
#include <windows.h>

#include <cstdarg>
#include <cstdint>

namespace {

constexpr int kLimit = 1024;          // characters, the terminating zero included
constexpr int kMaxField = kLimit;     // widths and precisions beyond the limit change nothing

// The output so far; characters past the limit are dropped.
class Output {
public:
    explicit Output(WCHAR* buffer) : buffer_(buffer) {}
    void put(WCHAR c) {
        if (length_ < kLimit - 1) buffer_[length_++] = c;
    }
    void repeat(WCHAR c, int n) {
        for (int i = 0; i < n && !full(); ++i) put(c);
    }
    bool full() const { return length_ >= kLimit - 1; }
    int finish() {
        buffer_[length_] = 0;
        return length_;
    }

private:
    WCHAR* buffer_;
    int length_ = 0;
};

struct Spec {
    bool left = false, prefix = false, zero = false;
    int width = 0;
    int precision = -1;  // -1: none given
    enum Size { Default, Short, Long, Wide64 } size = Default;
};

// Reads a run of decimal digits, saturating at kMaxField.
int readNumber(const WCHAR*& p) {
    int v = 0;
    while (*p >= u'0' && *p <= u'9') {
        v = v * 10 + (*p - u'0');
        if (v > kMaxField) v = kMaxField;
        ++p;
    }
    return v;
}

// Pads and writes an already formed text of `length` characters produced by `emit`.
template <typename Emit>
void field(Output& out, const Spec& spec, int length, Emit&& emit) {
    const int pad = spec.width > length ? spec.width - length : 0;
    if (!spec.left) out.repeat(spec.zero ? u'0' : u' ', pad);
    emit();
    if (spec.left) out.repeat(u' ', pad);
}

void number(Output& out, const Spec& spec, uint64_t magnitude, bool negative, int base, bool upper) {
    char digits[24];
    int n = 0;
    do {
        const int d = int(magnitude % unsigned(base));
        digits[n++] = char(d < 10 ? '0' + d : (upper ? 'A' : 'a') + d - 10);
        magnitude /= unsigned(base);
    } while (magnitude);
    const bool hexPrefix = spec.prefix && base == 16;
    const int lead = (negative ? 1 : 0) + (hexPrefix ? 2 : 0);
    int zeros = spec.precision > n ? spec.precision - n : 0;
    // With `0` the field is filled with zeros between the sign or prefix and the digits.
    if (spec.zero && !spec.left && spec.width > lead + zeros + n) zeros = spec.width - lead - n;
    Spec plain = spec;
    plain.zero = false;
    field(out, plain, lead + zeros + n, [&] {
        if (negative) out.put(u'-');
        if (hexPrefix) {
            out.put(u'0');
            out.put(upper ? u'X' : u'x');
        }
        out.repeat(u'0', zeros);
        while (n > 0) out.put(WCHAR(digits[--n]));
    });
}

// One code point from UTF-8 at s (reading no further than `end`, when one is given, and never
// past a zero byte); advances s. Malformed input yields U+FFFD and advances one byte.
char32_t decodeUtf8(const unsigned char*& s, const unsigned char* end) {
    const unsigned char b = *s++;
    if (b < 0x80) return b;
    int extra;
    char32_t c;
    if ((b & 0xE0) == 0xC0) extra = 1, c = b & 0x1F;
    else if ((b & 0xF0) == 0xE0) extra = 2, c = b & 0x0F;
    else if ((b & 0xF8) == 0xF0) extra = 3, c = b & 0x07;
    else return 0xFFFD;
    const unsigned char* p = s;
    for (int k = 0; k < extra; ++k, ++p) {
        if ((end && p >= end) || (*p & 0xC0) != 0x80) return 0xFFFD;
        c = (c << 6) | (*p & 0x3F);
    }
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (c < kMin[extra] || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) return 0xFFFD;
    s = p;
    return c;
}

// A CHAR string as UTF-16: calls put for each unit, at most `max` units (-1: no limit), never
// splitting a surrogate pair and never reading past the bytes needed. Returns the units made.
template <typename Put>
int narrowText(const char* text, int max, Put&& put) {
    const unsigned char* s = reinterpret_cast<const unsigned char*>(text);
    int units = 0;
    while ((max < 0 || units < max) && *s) {
        const unsigned char* at = s;
        const char32_t c = decodeUtf8(s, nullptr);
        const int need = c >= 0x10000 ? 2 : 1;
        if (max >= 0 && units + need > max) {
            s = at;
            break;
        }
        if (need == 2) {
            put(WCHAR(0xD800 + ((c - 0x10000) >> 10)));
            put(WCHAR(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            put(WCHAR(c));
        }
        units += need;
    }
    return units;
}

// The number of characters copied from a string: up to its end or the precision, whichever is
// first; counting stops at the output limit, as more could never be stored.
void wideString(Output& out, const Spec& spec, const WCHAR* s) {
    if (!s) s = u"(null)";
    const int max = spec.precision >= 0 ? spec.precision : kMaxField;
    int n = 0;
    while (n < max && s[n]) ++n;
    field(out, spec, n, [&] {
        for (int i = 0; i < n; ++i) out.put(s[i]);
    });
}

void narrowString(Output& out, const Spec& spec, const char* s) {
    if (!s) s = "(null)";
    const int max = spec.precision >= 0 ? spec.precision : kMaxField;
    const int n = narrowText(s, max, [](WCHAR) {});
    field(out, spec, n, [&] { narrowText(s, n, [&](WCHAR c) { out.put(c); }); });
}

WCHAR narrowChar(int c) {
    const unsigned char b = static_cast<unsigned char>(c);
    return b < 0x80 ? WCHAR(b) : WCHAR(0xFFFD);
}

}  // namespace

int WINAPI wvsprintfW(LPWSTR buffer, LPCWSTR format, va_list args) {
    if (!buffer) return 0;
    Output out(buffer);
    if (!format) return out.finish();
    const WCHAR* p = format;
    while (*p && !out.full()) {
        if (*p != u'%') {
            out.put(*p++);
            continue;
        }
        ++p;
        if (*p == u'%') {
            out.put(*p++);
            continue;
        }
        Spec spec;
        for (;; ++p) {
            if (*p == u'-') spec.left = true;
            else if (*p == u'#') spec.prefix = true;
            else if (*p == u'0') spec.zero = true;
            else break;
        }
        spec.width = readNumber(p);
        if (*p == u'.') {
            ++p;
            spec.precision = readNumber(p);
        }
        const WCHAR* sizeAt = p;
        if (*p == u'h') spec.size = Spec::Short, ++p;
        else if (*p == u'l') spec.size = Spec::Long, ++p;
        else if (p[0] == u'I' && p[1] == u'6' && p[2] == u'4') spec.size = Spec::Wide64, p += 3;
        const WCHAR type = *p;
        const bool integer = type == u'd' || type == u'i' || type == u'u' || type == u'x' || type == u'X';
        if (spec.size == Spec::Wide64 && !integer) {
            // I64 belongs to integers only: written as it stands.
            p = sizeAt;
            continue;
        }
        switch (type) {
            case u'd':
            case u'i': {
                int64_t v;
                if (spec.size == Spec::Wide64) v = va_arg(args, long long);
                else if (spec.size == Spec::Short) v = short(va_arg(args, int));
                else v = va_arg(args, int);
                const uint64_t magnitude = v < 0 ? 0 - uint64_t(v) : uint64_t(v);
                number(out, spec, magnitude, v < 0, 10, false);
                break;
            }
            case u'u':
            case u'x':
            case u'X': {
                uint64_t v;
                if (spec.size == Spec::Wide64) v = va_arg(args, unsigned long long);
                else if (spec.size == Spec::Short) v = static_cast<unsigned short>(va_arg(args, unsigned));
                else v = va_arg(args, unsigned);
                number(out, spec, v, false, type == u'u' ? 10 : 16, type == u'X');
                break;
            }
            case u'p': {
                Spec pointer = spec;
                if (pointer.precision < 16) pointer.precision = 16;
                number(out, pointer, uint64_t(reinterpret_cast<uintptr_t>(va_arg(args, void*))), false, 16, true);
                break;
            }
            case u'c':
            case u'C': {
                const bool narrow = spec.size == Spec::Short || (type == u'C' && spec.size != Spec::Long);
                const int c = va_arg(args, int);
                const WCHAR ch = narrow ? narrowChar(c) : WCHAR(c);
                field(out, spec, 1, [&] { out.put(ch); });
                break;
            }
            case u's':
            case u'S': {
                const bool narrow = spec.size == Spec::Short || (type == u'S' && spec.size != Spec::Long);
                if (narrow) narrowString(out, spec, va_arg(args, const char*));
                else wideString(out, spec, va_arg(args, const WCHAR*));
                break;
            }
            case 0:
                break;  // a lone % at the end: nothing
            default:
                // Not a conversion: the characters after the % are written as they stand.
                p = sizeAt;
                continue;
        }
        if (*p) ++p;
    }
    return out.finish();
}

int WINAPIV wsprintfW(LPWSTR buffer, LPCWSTR format, ...) {
    va_list args;
    va_start(args, format);
    const int n = wvsprintfW(buffer, format, args);
    va_end(args);
    return n;
}
