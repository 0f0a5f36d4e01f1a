// wsprintfW with any format: flags, widths and precisions of any length, sizes and types known
// and unknown, unpaired surrogates. The arguments are 32 pointers to one string from the input,
// ended by two zero units so that it ends read as CHAR text or as WCHAR text; read as a number
// (an argument slot holds 64 bits here, whatever is read from it) each is an address. The output
// is a buffer of exactly the documented 1,024 characters on the heap, so a write past it is a
// finding; the result must be terminated, and its length returned.
#include <windows.h>

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first byte: how many units of the rest make the argument string; then the format.
    const size_t argLength = size ? data[0] : 0;
    size_t pos = size ? 1 : 0;
    auto unit = [&] {
        const WCHAR c = WCHAR(pos + 1 < size ? data[pos] | data[pos + 1] << 8 : 0);
        pos += 2;
        return c;
    };
    std::u16string argument;
    for (size_t i = 0; i < argLength && pos < size; ++i) argument += unit();
    argument += u'\0';  // with the string's own zero, two zero units: a CHAR string ends too
    // The format, cut before a 33rd conversion so that no conversion lacks its argument.
    std::u16string format;
    int percents = 0;
    while (pos < size) {
        const WCHAR c = unit();
        if (c == u'%' && ++percents > 32) break;
        format += c;
    }
    const WCHAR* a = argument.c_str();
    std::vector<WCHAR> out(1024, WCHAR(0xDEAD));
    const int n = wsprintfW(out.data(), format.c_str(), a, a, a, a, a, a, a, a, a, a, a, a, a, a, a, a, a, a, a, a, a,
                            a, a, a, a, a, a, a, a, a, a, a);
    if (n < 0 || n > 1023 || out[size_t(n)] != 0) __builtin_trap();
    return 0;
}
