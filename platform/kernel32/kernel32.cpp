// Kernel services: the tick counters, sleeping, the last error, UTF-8 conversion and wide-string
// helpers (the formatter is in wsprintf.cpp).
#include <windows.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "core/error.h"
#include "core/text.h"
#include "core/window.h"

DWORD WINAPI GetTickCount(void) {
    // Milliseconds, 32 bits, wrapping after about 49.7 days like the platform's counter. The
    // offset keeps a freshly started process away from zero, where tick arithmetic hides bugs.
    return DWORD(win32::tickClock() + 1000000u);
}

void WINAPI Sleep(DWORD milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

int WINAPI lstrlenW(LPCWSTR s) { return s ? int(win32::wideLength(s)) : 0; }

ULONGLONG WINAPI GetTickCount64(void) { return ULONGLONG(win32::tickClock() + 1000000u); }

// The performance counter counts nanoseconds of the monotonic clock.
BOOL WINAPI QueryPerformanceCounter(LARGE_INTEGER* count) {
    if (!count) {
        win32::setLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    count->QuadPart = LONGLONG(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
    return TRUE;
}

BOOL WINAPI QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
    if (!frequency) {
        win32::setLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    frequency->QuadPart = 1000000000;
    return TRUE;
}

DWORD WINAPI GetLastError(void) { return win32::lastError(); }
void WINAPI SetLastError(DWORD code) { win32::setLastError(code); }

// The process code page is UTF-8, as on the platform with the UTF-8 code page chosen.
UINT WINAPI GetACP(void) { return CP_UTF8; }

namespace {

bool isUtf8(UINT codePage) {
    return codePage == CP_UTF8 || codePage == CP_ACP || codePage == CP_THREAD_ACP || codePage == CP_OEMCP;
}

// One code point from UTF-8 [s, end); advances s. A malformed sequence gives U+FFFD for its
// longest valid beginning (at least one byte), as the Unicode standard recommends and the
// platform does; `bad` is set.
char32_t decodeStrict(const unsigned char*& s, const unsigned char* end, bool& bad) {
    const unsigned char b = *s++;
    if (b < 0x80) return b;
    int extra;
    char32_t c;
    unsigned char lo = 0x80, hi = 0xBF;  // the range of the second byte
    if (b >= 0xC2 && b <= 0xDF) extra = 1, c = b & 0x1F;
    else if (b >= 0xE0 && b <= 0xEF) {
        extra = 2, c = b & 0x0F;
        if (b == 0xE0) lo = 0xA0;
        if (b == 0xED) hi = 0x9F;  // no surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        extra = 3, c = b & 0x07;
        if (b == 0xF0) lo = 0x90;
        if (b == 0xF4) hi = 0x8F;  // nothing past U+10FFFF
    } else {
        bad = true;
        return 0xFFFD;
    }
    for (int k = 0; k < extra; ++k) {
        const unsigned char lower = k == 0 ? lo : 0x80, upper = k == 0 ? hi : 0xBF;
        if (s >= end || *s < lower || *s > upper) {
            bad = true;
            return 0xFFFD;
        }
        c = (c << 6) | (*s++ & 0x3F);
    }
    return c;
}

}  // namespace

// UTF-8 to UTF-16. A length of -1 reads through the terminating zero (and counts it); a wide
// length of 0 asks only for the size needed. Fails (0, with the last error) for a null or empty
// input, an unknown code page (ERROR_INVALID_PARAMETER), flags UTF-8 does not take
// (ERROR_INVALID_FLAGS), a buffer too small (ERROR_INSUFFICIENT_BUFFER), and with
// MB_ERR_INVALID_CHARS for input that is not UTF-8 (ERROR_NO_UNICODE_TRANSLATION); without that
// flag such input becomes U+FFFD.
int WINAPI MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int length, LPWSTR wide, int wideLength) {
    if (!text || length == 0 || length < -1 || wideLength < 0 || (!wide && wideLength) || !isUtf8(codePage)) {
        win32::setLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (flags & ~DWORD(MB_ERR_INVALID_CHARS)) {
        win32::setLastError(ERROR_INVALID_FLAGS);
        return 0;
    }
    const size_t n = length == -1 ? std::strlen(text) + 1 : size_t(length);
    const unsigned char* s = reinterpret_cast<const unsigned char*>(text);
    const unsigned char* end = s + n;
    int needed = 0;
    bool overflow = false;
    auto put = [&](char16_t c) {
        if (wideLength) {
            if (needed < wideLength) wide[needed] = c;
            else overflow = true;
        }
        ++needed;
    };
    while (s < end) {
        bool bad = false;
        const char32_t c = decodeStrict(s, end, bad);
        if (bad && (flags & MB_ERR_INVALID_CHARS)) {
            win32::setLastError(ERROR_NO_UNICODE_TRANSLATION);
            return 0;
        }
        if (c >= 0x10000) {
            put(char16_t(0xD800 + ((c - 0x10000) >> 10)));
            put(char16_t(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            put(char16_t(c));
        }
        if (needed > 0x7FFFFFF0) break;
    }
    if (overflow) {
        win32::setLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    return needed;
}

// UTF-16 to UTF-8, the mirror of the above: unpaired surrogates become U+FFFD, or fail with
// WC_ERR_INVALID_CHARS; for UTF-8 the default character arguments must be null
// (ERROR_INVALID_PARAMETER).
int WINAPI WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wide, int wideLength, LPSTR text, int length,
                               LPCSTR defaultChar, BOOL* usedDefaultChar) {
    if (!wide || wideLength == 0 || wideLength < -1 || length < 0 || (!text && length) || !isUtf8(codePage) ||
        defaultChar || usedDefaultChar) {
        win32::setLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (flags & ~DWORD(WC_ERR_INVALID_CHARS)) {
        win32::setLastError(ERROR_INVALID_FLAGS);
        return 0;
    }
    const size_t n = wideLength == -1 ? win32::wideLength(wide) + 1 : size_t(wideLength);
    int needed = 0;
    bool overflow = false;
    auto put = [&](unsigned char c) {
        if (length) {
            if (needed < length) text[needed] = char(c);
            else overflow = true;
        }
        ++needed;
    };
    for (size_t i = 0; i < n; ++i) {
        char32_t c = wide[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < n && wide[i + 1] >= 0xDC00 && wide[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (wide[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            if (flags & WC_ERR_INVALID_CHARS) {
                win32::setLastError(ERROR_NO_UNICODE_TRANSLATION);
                return 0;
            }
            c = 0xFFFD;
        }
        if (c < 0x80) {
            put(static_cast<unsigned char>(c));
        } else if (c < 0x800) {
            put(static_cast<unsigned char>(0xC0 | (c >> 6)));
            put(static_cast<unsigned char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            put(static_cast<unsigned char>(0xE0 | (c >> 12)));
            put(static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F)));
            put(static_cast<unsigned char>(0x80 | (c & 0x3F)));
        } else {
            put(static_cast<unsigned char>(0xF0 | (c >> 18)));
            put(static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F)));
            put(static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F)));
            put(static_cast<unsigned char>(0x80 | (c & 0x3F)));
        }
        if (needed > 0x7FFFFFF0) break;
    }
    if (overflow) {
        win32::setLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    return needed;
}
