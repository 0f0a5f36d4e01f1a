// Kernel helpers: the wide formatter and string length.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

TEST(Kernel, WsprintfFormats) {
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
        WCHAR buffer[1025];
        int n = wsprintfW(buffer, c.format, c.value);
        EXPECT_EQ(std::u16string(buffer), std::u16string(c.expected));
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
    EXPECT_GE(DWORD(b - a), 15u);
}
