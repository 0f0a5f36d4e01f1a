// Where a window says it is in each show state: a minimised top-level window reports the
// platform's parking place, (-32000, -32000) at the minimised size, through GetWindowRect and
// GetWindowPlacement, which also keeps the rectangle the window comes back to.
#include <gtest/gtest.h>
#include <windows.h>

namespace {

// Writes the edges as "left,top right,bottom", not a size, so one comparison covers all four and a
// failure prints them: a 300 x 200 window at (50, 60) gives "50,60 350,260".
std::string box(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

class WindowPlacement : public ::testing::Test {
protected:
    void SetUp() override {
        // SetUp runs before each test, but a class name can be registered only once, so the static
        // keeps the first result for later tests.
        static const bool registered = [] {
            WNDCLASSW wc{};
            wc.lpfnWndProc = DefWindowProcW;
            wc.lpszClassName = u"WindowPlacement";
            return RegisterClassW(&wc) != 0;
        }();
        ASSERT_TRUE(registered);
        hwnd = CreateWindowExW(0, u"WindowPlacement", u"Placement", WS_OVERLAPPEDWINDOW, 50, 60, 300, 200, nullptr,
                               nullptr, nullptr, nullptr);
        ASSERT_NE(hwnd, nullptr);
        ShowWindow(hwnd, SW_SHOWNORMAL);
    }
    void TearDown() override { DestroyWindow(hwnd); }
    // Sets the length first, because the call refuses a structure without it. The check is EXPECT
    // because GoogleTest's ASSERT macros need a function returning void.
    WINDOWPLACEMENT placement() {
        WINDOWPLACEMENT p{};
        p.length = sizeof p;
        EXPECT_TRUE(GetWindowPlacement(hwnd, &p));
        return p;
    }
    HWND hwnd = nullptr;
};

}  // namespace

TEST_F(WindowPlacement, MinimisedWindowsAreParkedOffTheScreen) {
    RECT normal{};
    ASSERT_TRUE(GetWindowRect(hwnd, &normal));
    EXPECT_EQ(box(normal), "50,60 350,260");
    WINDOWPLACEMENT p = placement();
    EXPECT_EQ(p.showCmd, UINT(SW_SHOWNORMAL));
    // Not minimised yet, so no parking place is reported: x is -1 here and -32000 once minimised.
    EXPECT_EQ(p.ptMinPosition.x, -1);
    EXPECT_EQ(box(p.rcNormalPosition), box(normal));

    ShowWindow(hwnd, SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(hwnd));
    RECT parked{};
    ASSERT_TRUE(GetWindowRect(hwnd, &parked));
    EXPECT_EQ(box(parked), "-32000,-32000 " + std::to_string(-32000 + GetSystemMetrics(SM_CXMINIMIZED)) + "," +
                               std::to_string(-32000 + GetSystemMetrics(SM_CYMINIMIZED)));
    // The comparison above takes its size from the same metric, so it would also pass with a width
    // of zero.
    EXPECT_GT(GetSystemMetrics(SM_CXMINIMIZED), 0);
    p = placement();
    EXPECT_EQ(p.showCmd, UINT(SW_SHOWMINIMIZED));
    EXPECT_EQ(p.ptMinPosition.x, -32000);
    EXPECT_EQ(p.ptMinPosition.y, -32000);
    EXPECT_EQ(p.flags & WPF_RESTORETOMAXIMIZED, 0u);
    EXPECT_EQ(box(p.rcNormalPosition), box(normal)) << "the rectangle it comes back to";

    ShowWindow(hwnd, SW_RESTORE);
    RECT back{};
    ASSERT_TRUE(GetWindowRect(hwnd, &back));
    EXPECT_EQ(box(back), box(normal));
    EXPECT_EQ(placement().showCmd, UINT(SW_SHOWNORMAL));

    // Minimised from maximised, it comes back maximised.
    ShowWindow(hwnd, SW_SHOWMAXIMIZED);
    EXPECT_EQ(placement().showCmd, UINT(SW_SHOWMAXIMIZED));
    ShowWindow(hwnd, SW_MINIMIZE);
    // showCmd is the same as when minimised from normal; only the flag tells that the window
    // returns to maximised.
    p = placement();
    EXPECT_EQ(p.showCmd, UINT(SW_SHOWMINIMIZED));
    EXPECT_EQ(p.flags & WPF_RESTORETOMAXIMIZED, UINT(WPF_RESTORETOMAXIMIZED));
}

TEST_F(WindowPlacement, PlacementRefusesBadArguments) {
    WINDOWPLACEMENT p{};
    p.length = 0;  // the caller must set the length
    SetLastError(0);
    EXPECT_FALSE(GetWindowPlacement(hwnd, &p));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    EXPECT_FALSE(GetWindowPlacement(hwnd, nullptr));
    // With the length now valid, the handle is the only bad argument, so the error must come from
    // it.
    p.length = sizeof p;
    SetLastError(0);
    EXPECT_FALSE(GetWindowPlacement(reinterpret_cast<HWND>(0x1234), &p));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_WINDOW_HANDLE));
}
