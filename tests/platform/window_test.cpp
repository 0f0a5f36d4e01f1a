// Windows and messages in-process: creation, the update region and erasing, the order in which
// the queue hands out posted messages, paints and timers, and the default window procedure.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "core/queue.h"
#include "core/window.h"

namespace {

// Checks the order in which messages reach a window by logging them and comparing the log with an
// expected list. RecordingProc appends a word to the shared events vector for the messages it
// handles, and pump() drains the queue into that procedure. The fixture creates and shows a
// window, pumps its first paint away and clears the log, so a test body starts from a painted
// window and an empty log. A test then acts on the window, pumps, and compares; nothing queued
// shows up in the log before the pump.
std::vector<std::string> events;
HWND createdInside = nullptr;

LRESULT CALLBACK RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            createdInside = hwnd;
            events.push_back("create");
            return 0;
        case WM_ERASEBKGND:
            events.push_back("erase");
            // Goes on to DefWindowProcW, which fills with the class brush and reports the
            // background as erased. Returning 0 here would leave ps.fErase set and log "paint (not
            // erased)".
            break;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            // Sends WM_ERASEBKGND from inside the call when an erase is due, so "erase" is logged
            // before "paint". It also validates the update region; otherwise WM_PAINT would keep
            // coming and pump() would not end.
            BeginPaint(hwnd, &ps);
            events.push_back(ps.fErase ? "paint (not erased)" : "paint");
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_TIMER:
            events.push_back("timer " + std::to_string(wParam));
            return 0;
        case WM_USER:
            events.push_back("user");
            return 0;
        case WM_DESTROY:
            events.push_back("destroy");
            return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Hands out and dispatches messages until the queue has nothing more, without waiting.
void pump() {
    MSG msg;
    while (win32::peekNextMessage(msg)) {
        // Skips rather than stops, so messages still queued behind a quit are handed out too.
        if (msg.message == WM_QUIT) continue;
        DispatchMessageW(&msg);
    }
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs once per process: registering the same class name a second time would fail.
        static bool registered = [] {
            WNDCLASSW wc{};
            // A change of width or height invalidates the whole client area, which the resize test
            // relies on.
            wc.style = CS_HREDRAW | CS_VREDRAW;
            wc.lpfnWndProc = RecordingProc;
            wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
            wc.lpszClassName = u"Recording";
            return RegisterClassW(&wc) != 0;
        }();
        ASSERT_TRUE(registered);
        events.clear();
        hwnd = CreateWindowExW(0, u"Recording", u"Recording", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 320,
                               200, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(hwnd, nullptr);
        ShowWindow(hwnd, SW_SHOWNORMAL);
        pump();
        events.clear();
    }
    void TearDown() override {
        DestroyWindow(hwnd);
        pump();
    }
    HWND hwnd = nullptr;
};

}  // namespace

TEST_F(WindowTest, CreateArrivesBeforeCreateWindowReturnsAndFirstShowPaintsErased) {
    // Replaces the fixture's window, already shown and painted, with an unshown one; storing it in
    // hwnd lets TearDown destroy it.
    DestroyWindow(hwnd);
    events.clear();
    hwnd = CreateWindowExW(0, u"Recording", u"Recording", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(createdInside, hwnd);
    EXPECT_EQ(events, std::vector<std::string>{"create"});
    pump();
    EXPECT_EQ(events, std::vector<std::string>{"create"}) << "an unshown window is not painted";
    ShowWindow(hwnd, SW_SHOWNORMAL);
    pump();
    EXPECT_EQ(events, (std::vector<std::string>{"create", "erase", "paint"}));
}

TEST_F(WindowTest, EraseFlagAccumulatesUntilThePaint) {
    // The third row is the telling one: a later FALSE does not cancel the erase asked for earlier.
    // Both calls merge into one paint.
    struct { BOOL first, second; std::vector<std::string> expected; } cases[] = {
        {FALSE, FALSE, {"paint"}},
        {FALSE, TRUE, {"erase", "paint"}},
        {TRUE, FALSE, {"erase", "paint"}},
        {TRUE, TRUE, {"erase", "paint"}},
    };
    for (auto& c : cases) {
        events.clear();
        RECT part{0, 0, 10, 10};
        InvalidateRect(hwnd, nullptr, c.first);
        InvalidateRect(hwnd, &part, c.second);
        pump();
        EXPECT_EQ(events, c.expected) << c.first << " then " << c.second;
    }
}

TEST_F(WindowTest, PostedMessagesComeBeforePaintsAndPaintsBeforeTimers) {
    // Set up in the reverse of the expected order, so arrival order alone could not give "user",
    // "paint", "timer 7".
    SetTimer(hwnd, 7, 200, nullptr);
    win32::fireAllTimers();
    InvalidateRect(hwnd, nullptr, FALSE);
    PostMessageW(hwnd, WM_USER, 0, 0);
    pump();
    EXPECT_EQ(events, (std::vector<std::string>{"user", "paint", "timer 7"}));
    KillTimer(hwnd, 7);
}

TEST_F(WindowTest, TimerMessagesCoalesce) {
    SetTimer(hwnd, 1, 200, nullptr);
    win32::fireAllTimers();
    // Fired twice with no pump between, yet only one "timer 1" is delivered.
    win32::fireAllTimers();
    pump();
    EXPECT_EQ(events, std::vector<std::string>{"timer 1"});
    KillTimer(hwnd, 1);
    win32::fireAllTimers();
    events.clear();
    pump();
    EXPECT_TRUE(events.empty()) << "a killed timer fires no more";
}

TEST_F(WindowTest, ResizeRepaintsWholeAreaErased) {
    win32::Window* w = win32::findWindow(hwnd);
    ASSERT_NE(w, nullptr);
    win32::resizeClient(*w, 100, 200);
    // Checked before pump(), because painting empties the update region.
    EXPECT_TRUE(w->hasUpdate);
    EXPECT_EQ(w->update.right, 100);
    EXPECT_EQ(w->update.bottom, 200);
    pump();
    EXPECT_EQ(events, (std::vector<std::string>{"erase", "paint"}));
    RECT rc;
    GetClientRect(hwnd, &rc);
    EXPECT_EQ(rc.right, 100);
    EXPECT_EQ(rc.bottom, 200);
    // The class brush COLOR_WINDOW + 1 erases to white.
    EXPECT_EQ(w->surface.pixels[0], 0xFFFFFFFFu);
}

TEST_F(WindowTest, MinimisedWindowIsNotPaintedUntilRestored) {
    ShowWindow(hwnd, SW_MINIMIZE);
    InvalidateRect(hwnd, nullptr, TRUE);
    pump();
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(IsIconic(hwnd));
    ShowWindow(hwnd, SW_RESTORE);
    pump();
    // One erase and one paint cover both the request made while minimised and the restore.
    EXPECT_EQ(events, (std::vector<std::string>{"erase", "paint"}));
}

TEST_F(WindowTest, CloseCommandAndAltF4DestroyTheWindow) {
    struct { UINT message; WPARAM wParam; LPARAM lParam; } cases[] = {
        {WM_SYSCOMMAND, SC_CLOSE, 0},
        {WM_SYSKEYDOWN, VK_F4, LPARAM(1) << 29},
    };
    for (auto& c : cases) {
        PostMessageW(hwnd, c.message, c.wParam, c.lParam);
        pump();
        EXPECT_FALSE(IsWindow(hwnd)) << c.message;
        EXPECT_EQ(events.back(), "destroy");
        // Gives the next pass a live window and an empty log, and leaves TearDown one to destroy.
        SetUp();
    }
}

TEST(WindowApi, BadHandlesAndArgumentsAreRefused) {
    HWND bogus = reinterpret_cast<HWND>(0x1234);
    RECT rc;
    EXPECT_FALSE(GetClientRect(bogus, &rc));
    EXPECT_FALSE(InvalidateRect(bogus, nullptr, TRUE));
    EXPECT_FALSE(SetWindowTextW(bogus, u"x"));
    EXPECT_FALSE(DestroyWindow(nullptr));
    EXPECT_EQ(GetDC(bogus), nullptr);
    EXPECT_EQ(RegisterClassW(nullptr), 0);
    EXPECT_EQ(CreateWindowExW(0, u"NoSuchClass", u"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(SetTimer(bogus, 1, 10, nullptr), 0u);
    // Here a null instance is valid: it selects the system's predefined icons and cursors.
    EXPECT_EQ(LoadIconW(nullptr, IDI_APPLICATION) != nullptr, true);
    EXPECT_EQ(LoadCursorW(nullptr, IDC_ARROW) != nullptr, true);
}
