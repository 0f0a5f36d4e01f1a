// Kernel services: the tick counter, sleeping, and wide-string helpers.
#include <windows.h>

#include <chrono>
#include <cstdarg>
#include <string>
#include <thread>

#include "core/text.h"
#include "core/window.h"

DWORD WINAPI GetTickCount(void) {
    // Milliseconds, 32 bits, wrapping after about 49.7 days like the platform's counter. The
    // offset keeps a freshly started process away from zero, where tick arithmetic hides bugs.
    return DWORD(win32::tickClock() + 1000000u);
}

void WINAPI Sleep(DWORD milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

int WINAPI lstrlenW(LPCWSTR s) { return s ? int(win32::wideLength(s)) : 0; }

namespace {

void appendNumber(std::u16string& out, unsigned long long magnitude, bool negative, int base, bool upper, int width,
                  bool zeroPad, bool leftAlign) {
    char digits[32];
    int n = 0;
    do {
        int d = int(magnitude % unsigned(base));
        digits[n++] = char(d < 10 ? '0' + d : (upper ? 'A' : 'a') + d - 10);
        magnitude /= unsigned(base);
    } while (magnitude && n < 30);
    if (negative) digits[n++] = '-';
    std::u16string body;
    for (int i = n - 1; i >= 0; --i) body += char16_t(digits[i]);
    int pad = width - int(body.size());
    if (pad > 0 && !leftAlign) {
        if (zeroPad) {
            size_t at = negative ? 1 : 0;
            body.insert(at, size_t(pad), u'0');
        } else {
            body.insert(0, size_t(pad), u' ');
        }
    } else if (pad > 0) {
        body.append(size_t(pad), u' ');
    }
    out += body;
}

}  // namespace

// The platform's formatter: %d %i %u %x %X %c %s %% with flags '-', '0', a width and the 'l'
// size prefix; no floating point. The output stops at 1024 characters, as the platform's does.
int wsprintfW(LPWSTR buffer, LPCWSTR format, ...) {
    if (!buffer || !format) return 0;
    std::u16string out;
    va_list args;
    va_start(args, format);
    for (const WCHAR* p = format; *p; ++p) {
        if (*p != u'%') {
            out += *p;
            continue;
        }
        ++p;
        bool leftAlign = false, zeroPad = false;
        for (;; ++p) {
            if (*p == u'-') leftAlign = true;
            else if (*p == u'0') zeroPad = true;
            else break;
        }
        int width = 0;
        while (*p >= u'0' && *p <= u'9') width = std::min(width * 10 + (*p++ - u'0'), 1024);
        if (*p == u'l' || *p == u'h') ++p;
        switch (*p) {
            case u'd':
            case u'i': {
                long long v = va_arg(args, int);
                appendNumber(out, v < 0 ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v),
                             v < 0, 10, false, width, zeroPad, leftAlign);
                break;
            }
            case u'u': appendNumber(out, va_arg(args, unsigned), false, 10, false, width, zeroPad, leftAlign); break;
            case u'x': appendNumber(out, va_arg(args, unsigned), false, 16, false, width, zeroPad, leftAlign); break;
            case u'X': appendNumber(out, va_arg(args, unsigned), false, 16, true, width, zeroPad, leftAlign); break;
            case u'c': out += char16_t(va_arg(args, int)); break;
            case u's': {
                const WCHAR* s = va_arg(args, const WCHAR*);
                out += s ? std::u16string(s) : std::u16string(u"(null)");
                break;
            }
            case u'%': out += u'%'; break;
            case 0: --p; break;  // a lone '%' at the end
            default: out += *p; break;
        }
    }
    va_end(args);
    if (out.size() > 1024) out.resize(1024);
    std::copy(out.begin(), out.end(), buffer);
    buffer[out.size()] = 0;
    return int(out.size());
}
