// wsprintfW against its reference documentation: a table of formats (flags, width, precision,
// size prefixes, every listed type), and the 1,024-character limit held whatever the format and
// the arguments. Under the sanitizers every output goes to a heap block of exactly 1,024
// characters, so a single character written past it, or a string read past its end, is caught.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kLimit = 1024;

struct Case {
    const char16_t* format;
    std::function<int(WCHAR*, const WCHAR*)> call;
    const char16_t* expected;
};

// Cases that take one argument of one type.
template <typename T>
std::function<int(WCHAR*, const WCHAR*)> with(T value) {
    return [value](WCHAR* b, const WCHAR* f) { return wsprintfW(b, f, value); };
}

std::string utf8(const std::u16string& s) {
    std::string out;
    for (char16_t c : s) out += c < 0x80 ? char(c) : '?';
    return out;
}

const char kNarrowHangul[] = "\xED\x95\x9C\xEA\xB8\x80";  // "한글" in UTF-8

const std::vector<Case>& cases() {
    static const std::vector<Case> table = {
        // Signed and unsigned decimals, flags and width.
        {u"%d", with(0), u"0"},
        {u"%d", with(-42), u"-42"},
        {u"%i", with(-2147483647 - 1), u"-2147483648"},
        {u"[%5d]", with(42), u"[   42]"},
        {u"[%-5d]", with(42), u"[42   ]"},
        {u"[%05d]", with(-42), u"[-0042]"},
        {u"[%-05d]", with(42), u"[42   ]"},  // '-' wins over '0'
        {u"[%1d]", with(12345), u"[12345]"},  // width never cuts
        {u"%u", with(-1), u"4294967295"},
        {u"%ld", with(LONG(-7)), u"-7"},
        {u"%lu", with(ULONG(4000000000u)), u"4000000000"},
        {u"%hd", with(70000), u"4464"},  // a short: 70000 - 65536
        {u"%hd", with(0xFFFF), u"-1"},
        {u"%hu", with(-1), u"65535"},
        {u"%I64d", with(-9000000000LL), u"-9000000000"},
        {u"%I64u", with(18446744073709551615ULL), u"18446744073709551615"},
        {u"%I64x", with(0x123456789ABCDEFULL), u"123456789abcdef"},
        {u"%I64X", with(-12345LL), u"FFFFFFFFFFFFCFC7"},
        // Precision of numbers: the minimum number of digits.
        {u"[%.5d]", with(42), u"[00042]"},
        {u"[%.5d]", with(-42), u"[-00042]"},
        {u"[%8.5d]", with(-42), u"[  -00042]"},
        {u"[%-8.5d]", with(42), u"[00042   ]"},
        {u"[%.0d]", with(7), u"[7]"},
        {u"[%.3x]", with(0xA), u"[00a]"},
        // Hexadecimal and the '#' prefix.
        {u"%x", with(255), u"ff"},
        {u"%X", with(255), u"FF"},
        {u"%#x", with(255), u"0xff"},
        {u"%#X", with(255), u"0XFF"},
        {u"[%#8x]", with(255), u"[    0xff]"},
        {u"[%#08x]", with(255), u"[0x0000ff]"},
        {u"[%-#8X]", with(255), u"[0XFF    ]"},
        {u"[%#.4x]", with(255), u"[0x00ff]"},
        {u"%#d", with(255), u"255"},  // the prefix is for hexadecimal values only
        {u"%lx", with(ULONG(0xDEADBEEF)), u"deadbeef"},
        {u"%hx", with(0x12345), u"2345"},
        // Pointers: upper-case hexadecimal, all 16 digits.
        {u"%p", with(reinterpret_cast<void*>(0x1234)), u"0000000000001234"},
        {u"%p", with(static_cast<void*>(nullptr)), u"0000000000000000"},
        // Characters: %c and %lc are WCHAR in the wide function, %C and %hc CHAR.
        {u"%c", with(int(u'다')), u"다"},
        {u"%lc", with(int(u'다')), u"다"},
        {u"%lC", with(int(u'다')), u"다"},
        {u"%C", with(int('A')), u"A"},
        {u"%hc", with(int('z')), u"z"},
        {u"%hC", with(int('z')), u"z"},
        {u"[%3c]", with(int(u'x')), u"[  x]"},
        {u"[%-3c]", with(int(u'x')), u"[x  ]"},
        // Wide strings: %s, %ls and %lS; width pads, precision cuts.
        {u"%s", with(u"가나"), u"가나"},
        {u"%ls", with(u"가나"), u"가나"},
        {u"%lS", with(u"가나"), u"가나"},
        {u"[%6s]", with(u"abc"), u"[   abc]"},
        {u"[%-6s]", with(u"abc"), u"[abc   ]"},
        {u"[%.2s]", with(u"abcdef"), u"[ab]"},
        {u"[%5.2s]", with(u"abcdef"), u"[   ab]"},
        {u"[%-5.2s]", with(u"abcdef"), u"[ab   ]"},
        {u"[%.0s]", with(u"abc"), u"[]"},
        {u"[%05s]", with(u"ab"), u"[000ab]"},
        {u"[%s]", with(static_cast<const WCHAR*>(nullptr)), u"[(null)]"},
        // Narrow strings: %S, %hs and %hS, UTF-8 in, UTF-16 out.
        {u"%S", with("narrow"), u"narrow"},
        {u"%hs", with("narrow"), u"narrow"},
        {u"%hS", with("narrow"), u"narrow"},
        {u"%hs", with(kNarrowHangul), u"한글"},
        {u"[%.1hs]", with(kNarrowHangul), u"[한]"},  // precision in characters, not bytes
        {u"[%4hs]", with(kNarrowHangul), u"[  한글]"},
        {u"[%-4hs]", with("ab"), u"[ab  ]"},
        {u"[%.2hs]", with("abcdef"), u"[ab]"},
        {u"%hs", with("\xFF" "a"), u"\uFFFDa"},  // not UTF-8
        {u"%hs", with("\xF0\x9F\x98\x80"), u"\U0001F600"},  // a pair of surrogates
        {u"[%.1hs]", with("\xF0\x9F\x98\x80"), u"[]"},  // a pair is not split
        {u"[%hs]", with(static_cast<const char*>(nullptr)), u"[(null)]"},
        // Percent signs and what is not a conversion.
        {u"100%% %d", with(5), u"100% 5"},
        {u"%%d", with(5), u"%d"},
        {u"%y", with(5), u"y"},
        {u"%+d", with(5), u"+d"},  // '+' is not a flag of this function
        {u"%5y", with(5), u"y"},
        {u"50%", with(5), u"50"},  // a lone % at the end
        {u"%I64", with(5), u"I64"},
        {u"소요 시간 = %d틱", with(1234), u"소요 시간 = 1234틱"},
        // Several arguments.
        {u"%s|%c|%d|%hs", [](WCHAR* b, const WCHAR* f) { return wsprintfW(b, f, u"가나", u'다', -1, "z"); },
         u"가나|다|-1|z"},
        {u"%I64d %d", [](WCHAR* b, const WCHAR* f) { return wsprintfW(b, f, 1LL << 40, 3); }, u"1099511627776 3"},
    };
    return table;
}

// An output block of exactly 1,024 characters on the heap: the sanitizers see any write past it.
std::unique_ptr<WCHAR[]> block() {
    auto b = std::make_unique<WCHAR[]>(kLimit);
    std::fill_n(b.get(), kLimit, WCHAR(0xAAAA));
    return b;
}

}  // namespace

TEST(Wsprintf, FormatsAsDocumented) {
    for (const Case& c : cases()) {
        auto buffer = block();
        const int n = c.call(buffer.get(), c.format);
        EXPECT_EQ(std::u16string(buffer.get()), std::u16string(c.expected)) << utf8(c.format);
        EXPECT_EQ(n, lstrlenW(c.expected)) << utf8(c.format);
    }
}

TEST(Wsprintf, NeverWritesPastItsLimit) {
    const std::string longNarrow(5000, 'n');
    const std::u16string longWide(5000, u'w');
    const std::u16string longFormat(3000, u'f');
    struct Limit {
        const char* what;
        std::function<int(WCHAR*)> call;
        WCHAR last;  // the 1,023rd character
    } cases[] = {
        {"narrow string", [&](WCHAR* b) { return wsprintfW(b, u"%hs", longNarrow.c_str()); }, u'n'},
        {"narrow %S", [&](WCHAR* b) { return wsprintfW(b, u"%S", longNarrow.c_str()); }, u'n'},
        {"wide string", [&](WCHAR* b) { return wsprintfW(b, u"%s", longWide.c_str()); }, u'w'},
        {"literal format", [&](WCHAR* b) { return wsprintfW(b, longFormat.c_str()); }, u'f'},
        {"wide width", [&](WCHAR* b) { return wsprintfW(b, u"%2000d", 7); }, u' '},
        {"huge width", [&](WCHAR* b) { return wsprintfW(b, u"%99999999999999999999d", 7); }, u' '},
        {"left width", [&](WCHAR* b) { return wsprintfW(b, u"%-3000s", u"x"); }, u' '},
        {"zero width", [&](WCHAR* b) { return wsprintfW(b, u"%03000d", -7); }, u'0'},
        {"precision", [&](WCHAR* b) { return wsprintfW(b, u"%.5000d", 7); }, u'0'},
        {"string width", [&](WCHAR* b) { return wsprintfW(b, u"%3000hs", "x"); }, u' '},
        {"hex prefix width", [&](WCHAR* b) { return wsprintfW(b, u"%#01030x", 1); }, u'0'},
        {"many conversions",
         [&](WCHAR* b) {
             return wsprintfW(b, u"%s%s%s%s%s%s", longWide.c_str(), longWide.c_str(), longWide.c_str(),
                              longWide.c_str(), longWide.c_str(), longWide.c_str());
         },
         u'w'},
        {"text then a number at the edge",
         [&](WCHAR* b) { return wsprintfW(b, u"%.1020s%d", longWide.c_str(), 123456); }, u'3'},
    };
    for (const Limit& c : cases) {
        auto buffer = block();
        const int n = c.call(buffer.get());
        EXPECT_EQ(n, kLimit - 1) << c.what;
        EXPECT_EQ(buffer[kLimit - 1], 0) << c.what << ": terminated within the limit";
        EXPECT_EQ(buffer[kLimit - 2], c.last) << c.what;
    }
}

TEST(Wsprintf, PrecisionStopsReadingAString) {
    // Strings without a terminator, each in a block of exactly its length: a read past the
    // precision is caught by the sanitizers.
    auto narrow = std::make_unique<char[]>(3);
    std::copy_n("abc", 3, narrow.get());
    auto wide = std::make_unique<WCHAR[]>(3);
    std::copy_n(u"xyz", 3, wide.get());
    auto buffer = block();
    EXPECT_EQ(wsprintfW(buffer.get(), u"%.3hs|%.3s|%.2hs", narrow.get(), wide.get(), narrow.get()), 10);
    EXPECT_EQ(std::u16string(buffer.get()), u"abc|xyz|ab");
}

TEST(Wsprintf, NullArgumentsAndTheVaListForm) {
    EXPECT_EQ(wsprintfW(nullptr, u"%d", 1), 0);
    auto buffer = block();
    EXPECT_EQ(wsprintfW(buffer.get(), nullptr), 0);
    EXPECT_EQ(buffer[0], 0);
    auto viaList = [](WCHAR* b, const WCHAR* f, ...) {
        va_list args;
        va_start(args, f);
        const int n = wvsprintfW(b, f, args);
        va_end(args);
        return n;
    };
    EXPECT_EQ(viaList(buffer.get(), u"%d-%s", 5, u"ok"), 4);
    EXPECT_EQ(std::u16string(buffer.get()), u"5-ok");
}
