// The window calls real programs make, in-process: PeekMessageW's filters and removal, the
// update region (GetUpdateRect, ValidateRect, UpdateWindow), WM_CHAR from TranslateMessage,
// the key state, the mouse capture, system metrics and frames, message box button sets.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "core/msgbox.h"
#include "core/queue.h"
#include "core/window.h"

namespace {

// Exercises the window calls on one popup window whose procedure logs short strings, then checks
// return values, message fields and that log. The fixture shows the window, drains the queue and
// clears the log, so its tests start with nothing pending and nothing logged. Posted messages
// reach the log only once drain dispatches them, while sent ones, such as an erase or a capture
// change, are logged inside the call that causes them. The log is shared, so a test that compares
// it again clears it first. The metrics and message box tests at the end need no window of their
// own.
std::vector<std::string> seen;

LRESULT CALLBACK CallsProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CHAR: seen.push_back("char " + std::to_string(wParam)); return 0;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            // BeginPaint validates the update region. Without it WM_PAINT would keep coming and
            // drain would never finish. If an erase is still pending, it is sent from here, so
            // "erase" is logged before "paint".
            BeginPaint(hwnd, &ps);
            seen.push_back("paint");
            EndPaint(hwnd, &ps);
            return 0;
        }
        // Breaks rather than returns, so that DefWindowProcW still fills the background with the
        // class brush.
        case WM_ERASEBKGND: seen.push_back("erase"); break;
        case WM_CAPTURECHANGED: seen.push_back("capture changed"); return 0;
        case WM_USER: seen.push_back("user " + std::to_string(wParam)); return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

class WindowCalls : public ::testing::Test {
protected:
    void SetUp() override {
        // A static initialiser registers the class once per process; a second registration of the
        // same name would fail in the next test's SetUp.
        static const bool registered = [] {
            WNDCLASSW wc{};
            wc.lpfnWndProc = CallsProc;
            wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
            wc.lpszClassName = u"WindowCalls";
            return RegisterClassW(&wc) != 0;
        }();
        ASSERT_TRUE(registered);
        // A bare WS_POPUP has no frame, so the client area is the full 100 x 80 and the tests'
        // rectangles can be read against that size.
        hwnd = CreateWindowExW(0, u"WindowCalls", u"Calls", WS_POPUP, 0, 0, 100, 80, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(hwnd, nullptr);
        ShowWindow(hwnd, SW_SHOW);
        // Draining must come before the clear: it dispatches the first paint, which would
        // otherwise show up in the test's own log.
        drain();
        seen.clear();
    }
    void TearDown() override {
        DestroyWindow(hwnd);
        drain();
    }
    // Peeks instead of waiting, so it returns once the queue is empty. Characters that
    // TranslateMessage posts are picked up by later rounds of the same loop.
    void drain() {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    HWND hwnd = nullptr;
};

}  // namespace

TEST_F(WindowCalls, PeekMessageFiltersAndRemoval) {
    // The wParam values 1, 2 and 3 identify the messages in the checks below, whatever order the
    // filters take them in.
    PostMessageW(hwnd, WM_USER, 1, 0);
    PostMessageW(hwnd, WM_USER + 5, 2, 0);
    PostMessageW(nullptr, WM_USER, 3, 0);
    MSG msg{};
    // PM_NOREMOVE looks without taking.
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.wParam, 1u);
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.wParam, 1u) << "still first";
    // A range picks the later message out of order.
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_USER + 1, WM_USER + 9, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 2u);
    // (HWND)-1: only messages posted with no window.
    ASSERT_TRUE(PeekMessageW(&msg, reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 3u);
    ASSERT_TRUE(PeekMessageW(&msg, hwnd, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 1u);
    EXPECT_FALSE(PeekMessageW(&msg, hwnd, WM_USER, WM_USER, PM_REMOVE));
    // A quit code comes through, and only to a filter of no window.
    PostQuitMessage(7);
    EXPECT_FALSE(PeekMessageW(&msg, hwnd, 0, 0, PM_NOREMOVE));
    // The range admits only WM_USER, yet the quit still comes back: a message range does not hold
    // it up. Removing it here also keeps it out of the paint checks below.
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_USER, WM_USER, PM_REMOVE));
    EXPECT_EQ(msg.message, UINT(WM_QUIT));
    EXPECT_EQ(msg.wParam, 7u);
    // A paint stays queued whether peeked with or without removal, until the window is valid.
    InvalidateRect(hwnd, nullptr, FALSE);
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, UINT(WM_PAINT));
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, UINT(WM_PAINT));
    ValidateRect(hwnd, nullptr);
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(WindowCalls, UpdateRegionCalls) {
    RECT r{};
    EXPECT_FALSE(GetUpdateRect(hwnd, &r, FALSE));
    EXPECT_EQ(r.right, 0);
    RECT part{10, 20, 30, 40};
    // TRUE marks the part for erasing as well, which the later GetUpdateRect call with TRUE relies
    // on.
    InvalidateRect(hwnd, &part, TRUE);
    ASSERT_TRUE(GetUpdateRect(hwnd, &r, FALSE));
    EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}), (std::vector<LONG>{10, 20, 30, 40}));
    // Erasing through GetUpdateRect leaves the region to paint, no longer to erase.
    ASSERT_TRUE(GetUpdateRect(hwnd, &r, TRUE));
    EXPECT_EQ(seen, std::vector<std::string>{"erase"});
    seen.clear();
    // Validating a strip along a side takes it away; the rest still paints.
    RECT top{0, 0, 100, 30};
    ValidateRect(hwnd, &top);
    ASSERT_TRUE(GetUpdateRect(hwnd, &r, FALSE));
    // The strip covers rows 0 to 30 across the full width, so of rows 20 to 40 only 30 to 40
    // remain, still a plain rectangle.
    EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}), (std::vector<LONG>{10, 30, 30, 40}));
    // UpdateWindow paints at once, without the queue.
    UpdateWindow(hwnd);
    // No second "erase" appears, because GetUpdateRect has already done the erasing.
    EXPECT_EQ(seen, std::vector<std::string>{"paint"});
    EXPECT_FALSE(GetUpdateRect(hwnd, nullptr, FALSE));
    ValidateRect(hwnd, &part);
    EXPECT_FALSE(GetUpdateRect(hwnd, nullptr, FALSE));
}

TEST_F(WindowCalls, TranslateMessageMakesCharactersByTheKeyState) {
    auto press = [&](int vk) {
        PostMessageW(hwnd, WM_KEYDOWN, vk, 1);
        // Bits 30 and 31 say the key was down and is now going up; the low 1 is the repeat count.
        // The cast comes before the shift because 3 << 30 does not fit a 32-bit int.
        PostMessageW(hwnd, WM_KEYUP, vk, LPARAM(3) << 30 | 1);
        drain();
    };
    press('A');
    press('1');
    PostMessageW(hwnd, WM_KEYDOWN, VK_SHIFT, 1);
    press('A');
    press('1');
    PostMessageW(hwnd, WM_KEYUP, VK_SHIFT, LPARAM(3) << 30 | 1);
    press(VK_SPACE);
    press(VK_LEFT);  // no character
    PostMessageW(hwnd, WM_KEYDOWN, VK_CONTROL, 1);
    press('C');
    PostMessageW(hwnd, WM_KEYUP, VK_CONTROL, LPARAM(3) << 30 | 1);
    drain();
    // In order: a, 1, then with Shift A and !, then the space, and Ctrl+C as control code 3. The
    // left arrow adds nothing.
    EXPECT_EQ(seen, (std::vector<std::string>{"char 97", "char 49", "char 65", "char 33", "char 32", "char 3"}));
    EXPECT_EQ(GetKeyState(VK_SHIFT) & 0x8000, 0);
    PostMessageW(hwnd, WM_KEYDOWN, VK_SHIFT, 1);
    EXPECT_NE(GetAsyncKeyState(VK_SHIFT) & 0x8000, 0) << "the key is down now";
    EXPECT_EQ(GetKeyState(VK_SHIFT) & 0x8000, 0) << "not yet as of the messages taken";
    drain();
    EXPECT_NE(GetKeyState(VK_SHIFT) & 0x8000, 0);
    PostMessageW(hwnd, WM_KEYUP, VK_SHIFT, LPARAM(3) << 30 | 1);
    drain();
    // Caps Lock toggles with each press.
    const int toggled = GetKeyState(VK_CAPITAL) & 1;
    press(VK_CAPITAL);
    EXPECT_NE(GetKeyState(VK_CAPITAL) & 1, toggled);
    seen.clear();
    press('B');
    EXPECT_EQ(seen, std::vector<std::string>{toggled ? "char 98" : "char 66"});
    // A second press restores the toggle for whatever runs later in this process.
    press(VK_CAPITAL);
}

TEST_F(WindowCalls, CaptureFocusAndActivation) {
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(SetCapture(hwnd), nullptr);
    EXPECT_EQ(GetCapture(), hwnd);
    EXPECT_TRUE(ReleaseCapture());
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(seen, std::vector<std::string>{"capture changed"});
    // A handle that is no window is refused and leaves the capture empty.
    EXPECT_EQ(SetCapture(reinterpret_cast<HWND>(0x1234)), nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
    // A window destroyed with the capture loses it.
    SetCapture(hwnd);
    EXPECT_EQ(GetActiveWindow(), hwnd);
    EXPECT_EQ(GetFocus(), hwnd);
    // SetFocus returns the previous holder, so each result here confirms the step before it.
    EXPECT_EQ(SetFocus(nullptr), hwnd);
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_EQ(SetFocus(hwnd), nullptr);
    EXPECT_EQ(GetFocus(), hwnd);
    HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    SetCursor(arrow);
    EXPECT_EQ(SetCursor(nullptr), arrow);
    DestroyWindow(hwnd);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
    // Makes a new window, so that TearDown has a live handle to destroy.
    SetUp();
}

TEST(WindowMetrics, FramesAndTheScreen) {
    EXPECT_GE(GetSystemMetrics(SM_CXSCREEN), 1920);
    EXPECT_GE(GetSystemMetrics(SM_CYSCREEN), 1080);
    EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 23);
    EXPECT_EQ(GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CXPADDEDBORDER), 8);
    EXPECT_EQ(GetSystemMetrics(-5), 0) << "an unknown index";
    // The frames add up from the metrics above: 8 on each side plus a caption of 23 gives a top of
    // -31, and a menu takes 20 more, -51. With the 3-pixel frame the top is -(3 + 23) = -26.
    struct {
        DWORD style, exStyle;
        BOOL menu;
        RECT expected;  // the frame of a client rectangle (0, 0, 100, 50)
    } cases[] = {
        {WS_OVERLAPPEDWINDOW, 0, FALSE, {-8, -31, 108, 58}},
        {WS_OVERLAPPEDWINDOW, 0, TRUE, {-8, -51, 108, 58}},
        {WS_OVERLAPPED, 0, FALSE, {-3, -26, 103, 53}},  // an overlapped window always has a caption
        {WS_POPUP, 0, FALSE, {0, 0, 100, 50}},
        {WS_POPUP | WS_BORDER, 0, FALSE, {-1, -1, 101, 51}},
        {WS_POPUP, WS_EX_CLIENTEDGE, FALSE, {-2, -2, 102, 52}},
    };
    for (const auto& c : cases) {
        // The call grows the rectangle in place, so each case starts from a fresh one.
        RECT r{0, 0, 100, 50};
        ASSERT_TRUE(AdjustWindowRectEx(&r, c.style, c.menu, c.exStyle));
        EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}),
                  (std::vector<LONG>{c.expected.left, c.expected.top, c.expected.right, c.expected.bottom}))
            << std::hex << c.style;
    }
    EXPECT_FALSE(AdjustWindowRect(nullptr, WS_POPUP, FALSE));
}

TEST(WindowMessageBox, ButtonSetsDefaultsAndEscape) {
    // Escape gives Cancel where the set has it; otherwise the only OK, Abort, or No. It does not
    // follow the default button: MB_DEFBUTTON3 on Abort, Retry, Ignore accepts Ignore but escapes
    // to Abort.
    struct {
        UINT type;
        std::vector<int> buttons;
        int accepted, escaped;
    } cases[] = {
        {MB_OK, {IDOK}, IDOK, IDOK},
        {MB_OKCANCEL, {IDOK, IDCANCEL}, IDOK, IDCANCEL},
        {MB_OKCANCEL | MB_DEFBUTTON2, {IDOK, IDCANCEL}, IDCANCEL, IDCANCEL},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, {IDABORT, IDRETRY, IDIGNORE}, IDIGNORE, IDABORT},
        {MB_YESNOCANCEL | MB_ICONQUESTION, {IDYES, IDNO, IDCANCEL}, IDYES, IDCANCEL},
        {MB_YESNO | MB_DEFBUTTON2, {IDYES, IDNO}, IDNO, IDNO},
        {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}, IDRETRY, IDCANCEL},
        {MB_CANCELTRYCONTINUE | MB_DEFBUTTON3, {IDCANCEL, IDTRYAGAIN, IDCONTINUE}, IDCONTINUE, IDCANCEL},
        {MB_YESNO | MB_DEFBUTTON3, {IDYES, IDNO}, IDYES, IDNO},  // no third button: the first
    };
    for (const auto& c : cases) {
        EXPECT_EQ(win32::messageBoxButtons(c.type), c.buttons) << std::hex << c.type;
        EXPECT_EQ(win32::messageBoxDefault(c.type), c.accepted) << std::hex << c.type;
        EXPECT_EQ(win32::messageBoxEscape(c.type), c.escaped) << std::hex << c.type;
    }
    // Cleared so that the code read below can only come from the refused call.
    SetLastError(0);
    EXPECT_EQ(MessageBoxW(nullptr, u"text", u"caption", 7), 0) << "not a button set";
    EXPECT_EQ(GetLastError(), 1438u);  // ERROR_INVALID_MSGBOX_STYLE
    // An owner that is no window fails at once with 0, so the test never waits for a button.
    EXPECT_EQ(MessageBoxW(reinterpret_cast<HWND>(0x1234), u"text", u"caption", MB_OK), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_WINDOW_HANDLE));
}
