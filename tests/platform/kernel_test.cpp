// Kernel helpers: the wide formatter and string length.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

// Checks string formatting, clocks, the last-error value and UTF-8 conversion by calling each
// function and comparing its result with a fixed value or a lower bound. Formatting and conversion
// run through tables of cases, so a new case is usually one more row. The last-error value is
// state that carries over between calls, so checks that depend on it store 0 or a known value
// first. The clock tests really sleep and accept a little less than the time asked for.
TEST(Kernel, WsprintfFormats) {
    // The lowest int is spelled -2147483647 - 1 because 2147483648 does not fit an int, so its
    // negation would have a wider type and not initialize the int field.
    struct { const char16_t* format; int value; const char16_t* expected; } cases[] = {
        {u"%d", 0, u"0"},
        {u"%d", -42, u"-42"},
        {u"%d", -2147483647 - 1, u"-2147483648"},
        {u"[%5d]", 42, u"[   42]"},
        {u"[%-5d]", 42, u"[42   ]"},
        {u"[%05d]", -42, u"[-0042]"},
        {u"%x", 255, u"ff"},
        {u"%X", 255, u"FF"},
        {u"%u", -1, u"4294967295"},
        {u"소요 시간 = %d틱", 1234, u"소요 시간 = 1234틱"},
        {u"100%% %d", 5, u"100% 5"},
    };
    for (auto& c : cases) {
        // wsprintfW is given no buffer size, so the array must hold whatever a row produces.
        WCHAR buffer[1025];
        int n = wsprintfW(buffer, c.format, c.value);
        EXPECT_EQ(std::u16string(buffer), std::u16string(c.expected));
        // The returned count leaves out the terminator: "[   42]" gives 7.
        EXPECT_EQ(n, lstrlenW(c.expected));
    }
    WCHAR buffer[64];
    wsprintfW(buffer, u"%s|%c", u"가나", u'다');
    EXPECT_EQ(std::u16string(buffer), u"가나|다");
    EXPECT_EQ(lstrlenW(nullptr), 0);
}

TEST(Kernel, TickCountMovesForward) {
    DWORD a = GetTickCount();
    Sleep(20);
    DWORD b = GetTickCount();
    // Unsigned subtraction survives the counter wrapping to 0: from 0xFFFFFFF8 to 0x0000000C is
    // still 20. The bound is under 20 because the tick count advances in coarse steps.
    EXPECT_GE(DWORD(b - a), 15u);
}

TEST(Kernel, CountersMoveForward) {
    const ULONGLONG a = GetTickCount64();
    LARGE_INTEGER frequency{}, start{}, end{};
    ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
    EXPECT_GT(frequency.QuadPart, 0);
    ASSERT_TRUE(QueryPerformanceCounter(&start));
    Sleep(20);
    ASSERT_TRUE(QueryPerformanceCounter(&end));
    const ULONGLONG b = GetTickCount64();
    EXPECT_GE(b - a, 15u);
    // Multiplying before dividing keeps the milliseconds: at 10,000,000 counts a second, 200,000
    // counts give 20, while dividing first would give 0.
    EXPECT_GE((end.QuadPart - start.QuadPart) * 1000 / frequency.QuadPart, 15);
    SetLastError(0);
    EXPECT_FALSE(QueryPerformanceCounter(nullptr));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
}

TEST(Kernel, LastErrorIsKept) {
    SetLastError(1234);
    EXPECT_EQ(GetLastError(), 1234u);
    SetLastError(0);
    EXPECT_EQ(GetLastError(), 0u);
}

// UTF-8 both ways as the documentation gives it: a length of -1 counts the terminator, an output
// length of 0 asks for the size, a buffer too small fails with ERROR_INSUFFICIENT_BUFFER, bad
// input becomes U+FFFD or fails with the strict flag.
TEST(Kernel, Utf8Conversion) {
    // The first row builds its string with an explicit count of 4 so the terminator is part of the
    // expected text. Literals are split after some hex escapes, since "\xFFb" would read the b as
    // another hex digit.
    struct {
        const char* what;
        const char* text;
        int length;
        DWORD flags;
        std::u16string expected;  // empty: fails
        DWORD error;
    } toWide[] = {
        {"ASCII with its terminator", "abc", -1, 0, std::u16string(u"abc", 4), 0},
        {"ASCII without", "abc", 3, 0, u"abc", 0},
        {"Hangul", "\xED\x95\x9C\xEA\xB8\x80", 6, 0, u"한글", 0},
        {"beyond the BMP: a pair", "\xF0\x9F\x98\x80", 4, 0, u"\U0001F600", 0},
        {"a bad byte", "a\xFF" "b", 3, 0, u"a\uFFFDb", 0},
        {"a cut sequence is one U+FFFD", "\xE2\x82" "A", 3, 0, u"\uFFFDA", 0},
        {"an encoded surrogate", "\xED\xA0\x80", 3, 0, u"\uFFFD\uFFFD\uFFFD", 0},
        {"an overlong form", "\xC0\xAF", 2, 0, u"\uFFFD\uFFFD", 0},
        {"strict: a bad byte fails", "a\xFF", 2, MB_ERR_INVALID_CHARS, u"", ERROR_NO_UNICODE_TRANSLATION},
        {"strict: good input", "ok", 2, MB_ERR_INVALID_CHARS, u"ok", 0},
        {"an empty input fails", "", 0, 0, u"", ERROR_INVALID_PARAMETER},
        {"unknown flags", "a", 1, 0x4, u"", ERROR_INVALID_FLAGS},
    };
    for (const auto& c : toWide) {
        SetLastError(0);
        // The size query is checked on failing rows too: their expected text is empty, so its size
        // matches the returned 0.
        const int size = MultiByteToWideChar(CP_UTF8, c.flags, c.text, c.length, nullptr, 0);
        EXPECT_EQ(size, int(c.expected.size())) << c.what;
        EXPECT_EQ(GetLastError(), c.error) << c.what;
        if (c.expected.empty()) continue;
        std::u16string out(size_t(size), u'?');
        EXPECT_EQ(MultiByteToWideChar(CP_UTF8, c.flags, c.text, c.length, out.data(), size), size) << c.what;
        EXPECT_EQ(out, c.expected) << c.what;
        // With a size of 1, the short buffer would have length 0, which asks for the size instead
        // of failing.
        if (size > 1) {
            SetLastError(0);
            EXPECT_EQ(MultiByteToWideChar(CP_UTF8, c.flags, c.text, c.length, out.data(), size - 1), 0) << c.what;
            EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER)) << c.what;
        }
    }
    struct {
        const char* what;
        std::u16string text;
        DWORD flags;
        std::string expected;
        DWORD error;
    } toNarrow[] = {
        {"Hangul", u"한글", 0, "\xED\x95\x9C\xEA\xB8\x80", 0},
        {"a pair", u"\U0001F600", 0, "\xF0\x9F\x98\x80", 0},
        {"a lone surrogate", std::u16string(1, char16_t(0xD800)) + u"a", 0, "\xEF\xBF\xBD" "a", 0},
        {"strict: a lone surrogate fails", std::u16string(1, char16_t(0xDC00)), WC_ERR_INVALID_CHARS, "",
         ERROR_NO_UNICODE_TRANSLATION},
    };
    for (const auto& c : toNarrow) {
        SetLastError(0);
        const int size = WideCharToMultiByte(CP_UTF8, c.flags, c.text.data(), int(c.text.size()), nullptr, 0, nullptr, nullptr);
        EXPECT_EQ(size, int(c.expected.size())) << c.what;
        EXPECT_EQ(GetLastError(), c.error) << c.what;
        if (c.expected.empty()) continue;
        std::string out(size_t(size), '?');
        EXPECT_EQ(WideCharToMultiByte(CP_UTF8, c.flags, c.text.data(), int(c.text.size()), out.data(), size, nullptr, nullptr), size);
        EXPECT_EQ(out, c.expected) << c.what;
        SetLastError(0);
        // No size guard is needed here: the shortest successful row is 4 bytes, so the reduced
        // length is never 0.
        EXPECT_EQ(WideCharToMultiByte(CP_UTF8, c.flags, c.text.data(), int(c.text.size()), out.data(), size - 1, nullptr, nullptr), 0);
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER)) << c.what;
    }
    char buffer[8];
    BOOL used = FALSE;
    SetLastError(0);
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"a", 1, buffer, 8, nullptr, &used), 0) << "UTF-8 takes no default character";
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"ab", -1, buffer, 8, nullptr, nullptr), 3) << "with the terminator";
    // The comparison relies on the -1 length above, which makes the conversion write the
    // terminator into the uninitialized buffer.
    EXPECT_STREQ(buffer, "ab");
    EXPECT_EQ(MultiByteToWideChar(12345, 0, "a", 1, nullptr, 0), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
}
