// Menus built in code: CreateMenu/CreatePopupMenu and AppendMenuW make the bar a window is created
// with, items and pop-ups as the program appended them; bad handles fail with the documented error.
#include <gtest/gtest.h>
#include <windows.h>

#include "core/menu.h"

TEST(MenuBuild, AppendedItemsAndPopupsMakeTheWindowsMenuBar) {
    HMENU popup = CreatePopupMenu();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(AppendMenuW(popup, MF_STRING, 7, u"&Open"));
    EXPECT_TRUE(AppendMenuW(popup, MF_SEPARATOR, 0, nullptr));
    EXPECT_TRUE(AppendMenuW(popup, MF_STRING | MF_GRAYED, 8, u"E&xit"));
    HMENU bar = CreateMenu();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), u"&File"));
    EXPECT_EQ(win32::describeMenu(win32::findMenu(bar)->items), "&File (&Open 7, -, E&xit 8)");

    // Refused: a handle that is no menu, a pop-up that is no menu, a menu inside itself.
    const struct {
        HMENU menu;
        UINT flags;
        UINT_PTR item;
    } refused[] = {
        {nullptr, MF_STRING, 1},
        {reinterpret_cast<HMENU>(uintptr_t(0xBAD)), MF_STRING, 1},
        {bar, MF_POPUP, 0xBAD},
        {bar, MF_POPUP, reinterpret_cast<UINT_PTR>(bar)},
    };
    for (const auto& r : refused) {
        SetLastError(0);
        EXPECT_FALSE(AppendMenuW(r.menu, r.flags, r.item, u"x"));
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_MENU_HANDLE));
    }
    EXPECT_EQ(win32::findMenu(bar)->items.size(), 1u) << "a refused call changed the menu";

    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = u"MenuBuild";
    ASSERT_NE(RegisterClassW(&wc), 0);
    HWND hwnd = CreateWindowExW(0, u"MenuBuild", u"", WS_OVERLAPPEDWINDOW, 0, 0, 200, 150, nullptr, bar, nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(GetMenu(hwnd), bar);
    DestroyWindow(hwnd);
    EXPECT_FALSE(DestroyMenu(bar)) << "the window destroys its menu";
    EXPECT_TRUE(DestroyMenu(popup));
}
