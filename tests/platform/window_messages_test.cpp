// The messages of a window's life in the platform's documented order: creation, showing
// (activation and focus), the user's resizing, moving and sizing by the program, minimising,
// restoring, closing and destruction; WM_NCCREATE and WM_CREATE refusing the window; the creation
// record and its lpCreateParams; window extra bytes, user data and subclassing.
//
// Built twice: into the in-process platform tests (headless backend), and with
// MESSAGES_ON_DESKTOP into a program the desktop test runs on a private X server with the Qt
// backend, where the user's resize goes through a real Qt window. The expected sequences are the
// same on both.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "core/window.h"

#ifdef MESSAGES_ON_DESKTOP
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QWindow>

#include "backend/backend.h"
#include "backend/qt/qt_window.h"
#endif

namespace {

std::vector<std::string> messages;
// What the recording procedure answers to WM_NCCREATE and WM_CREATE.
LRESULT ncCreateAnswer = TRUE, createAnswer = 0;
LPVOID seenCreateParams = nullptr;
std::string seenCreateRecord;

std::string describe(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto n = [](auto v) { return std::to_string(v); };
    switch (message) {
        case WM_GETMINMAXINFO: return "WM_GETMINMAXINFO";
        case WM_NCCREATE: return "WM_NCCREATE";
        case WM_NCCALCSIZE: return "WM_NCCALCSIZE " + n(wParam);
        case WM_CREATE: return "WM_CREATE";
        case WM_SHOWWINDOW: return "WM_SHOWWINDOW " + n(wParam);
        case WM_WINDOWPOSCHANGING: return "WM_WINDOWPOSCHANGING";
        case WM_WINDOWPOSCHANGED: return "WM_WINDOWPOSCHANGED";
        case WM_ACTIVATEAPP: return "WM_ACTIVATEAPP " + n(wParam);
        case WM_NCACTIVATE: return "WM_NCACTIVATE " + n(wParam);
        case WM_ACTIVATE: return "WM_ACTIVATE " + n(LOWORD(wParam)) + (HIWORD(wParam) ? " minimized" : "");
        case WM_SETFOCUS: return "WM_SETFOCUS";
        case WM_KILLFOCUS: return "WM_KILLFOCUS";
        case WM_SIZE: return "WM_SIZE " + n(wParam) + " " + n(LOWORD(lParam)) + "x" + n(HIWORD(lParam));
        case WM_MOVE: return "WM_MOVE " + n(GET_X_LPARAM(lParam)) + "," + n(GET_Y_LPARAM(lParam));
        case WM_CLOSE: return "WM_CLOSE";
        case WM_DESTROY: return "WM_DESTROY";
        case WM_NCDESTROY: return "WM_NCDESTROY";
        case WM_CHAR: return "WM_CHAR " + n(wParam);
        default: (void)hwnd; return "";
    }
}

LRESULT CALLBACK RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    std::string line = describe(hwnd, message, wParam, lParam);
    if (!line.empty()) messages.push_back(line);
    if (message == WM_NCCREATE || message == WM_CREATE) {
        const CREATESTRUCTW* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        seenCreateParams = cs->lpCreateParams;
        seenCreateRecord = std::to_string(cs->x) + "," + std::to_string(cs->y) + " " + std::to_string(cs->cx) + "x" +
                           std::to_string(cs->cy) + " " + (cs->lpszName ? "named" : "unnamed");
        if (message == WM_NCCREATE && ncCreateAnswer != TRUE) return ncCreateAnswer;
        if (message == WM_CREATE) return createAnswer;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}


bool registerOnce() {
    static const bool ok = [] {
        WNDCLASSW wc{};
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = RecordingProc;
        wc.cbWndExtra = 2 * sizeof(LONG_PTR);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = u"MessageOrder";
        return RegisterClassW(&wc) != 0;
    }();
    return ok;
}

// Hands out and dispatches what is queued; on the desktop also lets Qt deliver its events, until
// `done` holds (or two seconds have passed).
void pump(const std::function<bool()>& done = [] { return true; }) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    do {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) continue;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    } while (!done() && std::chrono::steady_clock::now() < until);
}

// The user drags the window's border: on the desktop through the Qt window, headless as the
// script's "resize" step does.
void userResizesClient(HWND hwnd, int width, int height) {
    win32::Window* w = win32::findWindow(hwnd);
    ASSERT_NE(w, nullptr);
#ifdef MESSAGES_ON_DESKTOP
    static_cast<win32::qt::FrameWidget*>(w->backendData)->fitClient(width, height);
    pump([&] { return w->width == width && w->height == height; });
#else
    win32::resizeClient(*w, width, height);
#endif
}

using Lines = std::vector<std::string>;

class MessageOrder : public ::testing::Test {
protected:
    void SetUp() override {
#ifdef MESSAGES_ON_DESKTOP
        ASSERT_STREQ(win32::backend().name(), "qt");
#endif
        ASSERT_TRUE(registerOnce());
        messages.clear();
        ncCreateAnswer = TRUE;
        createAnswer = 0;
    }
    // Records the messages of one step.
    Lines during(const std::function<void()>& step) {
        pump();
        messages.clear();
        step();
        pump();
        Lines out = messages;
        messages.clear();
        return out;
    }
};

}  // namespace

TEST_F(MessageOrder, CreationShowingResizingAndDestruction) {
    HWND hwnd = nullptr;
    int marker = 0;
    // A 400 x 300 overlapped window at (100, 50): its frame is 8 pixels on each side and a 23-pixel
    // caption above, so the client area is 384 x 261 at (108, 81).
    Lines created = during([&] {
        hwnd = CreateWindowExW(0, u"MessageOrder", u"Order", WS_OVERLAPPEDWINDOW, 100, 50, 400, 300, nullptr,
                               nullptr, nullptr, &marker);
    });
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(created, (Lines{"WM_GETMINMAXINFO", "WM_NCCREATE", "WM_NCCALCSIZE 0", "WM_CREATE", "WM_SIZE 0 384x261",
                              "WM_MOVE 108,81"}));
    EXPECT_EQ(seenCreateParams, &marker) << "lpCreateParams reaches WM_CREATE";
    EXPECT_EQ(seenCreateRecord, "100,50 400x300 named");
    RECT r;
    ASSERT_TRUE(GetWindowRect(hwnd, &r));
    EXPECT_EQ((Lines{std::to_string(r.left), std::to_string(r.top), std::to_string(r.right), std::to_string(r.bottom)}),
              (Lines{"100", "50", "500", "350"}));
    ASSERT_TRUE(GetClientRect(hwnd, &r));
    EXPECT_EQ(r.right, 384);
    EXPECT_EQ(r.bottom, 261);
    POINT p{0, 0};
    ClientToScreen(hwnd, &p);
    EXPECT_EQ(p.x, 108);
    EXPECT_EQ(p.y, 81);
    ScreenToClient(hwnd, &p);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);

    EXPECT_EQ(during([&] { ShowWindow(hwnd, SW_SHOWNORMAL); }),
              (Lines{"WM_SHOWWINDOW 1", "WM_WINDOWPOSCHANGING", "WM_ACTIVATEAPP 1", "WM_NCACTIVATE 1", "WM_ACTIVATE 1",
                     "WM_SETFOCUS", "WM_WINDOWPOSCHANGED"}));
    EXPECT_EQ(GetActiveWindow(), hwnd);
    EXPECT_EQ(GetFocus(), hwnd);
    EXPECT_TRUE(IsWindowVisible(hwnd));

    EXPECT_EQ(during([&] { userResizesClient(hwnd, 200, 100); }),
              (Lines{"WM_WINDOWPOSCHANGING", "WM_NCCALCSIZE 1", "WM_WINDOWPOSCHANGED", "WM_SIZE 0 200x100"}));

    EXPECT_EQ(during([&] { MoveWindow(hwnd, 10, 20, 300, 200, TRUE); }),
              (Lines{"WM_WINDOWPOSCHANGING", "WM_NCCALCSIZE 1", "WM_WINDOWPOSCHANGED", "WM_MOVE 18,51",
                     "WM_SIZE 0 284x161"}));
    EXPECT_EQ(during([&] { SetWindowPos(hwnd, nullptr, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE); }),
              (Lines{"WM_WINDOWPOSCHANGING", "WM_WINDOWPOSCHANGED", "WM_MOVE 38,71"}));

    EXPECT_EQ(during([&] { ShowWindow(hwnd, SW_MINIMIZE); }),
              (Lines{"WM_WINDOWPOSCHANGING", "WM_NCCALCSIZE 1", "WM_WINDOWPOSCHANGED", "WM_SIZE 1 0x0", "WM_NCACTIVATE 0",
                     "WM_ACTIVATE 0 minimized", "WM_ACTIVATEAPP 0", "WM_KILLFOCUS"}));
    EXPECT_TRUE(IsIconic(hwnd));
    EXPECT_EQ(GetFocus(), nullptr);

    EXPECT_EQ(during([&] { ShowWindow(hwnd, SW_RESTORE); }),
              (Lines{"WM_WINDOWPOSCHANGING", "WM_NCCALCSIZE 1", "WM_ACTIVATEAPP 1", "WM_NCACTIVATE 1", "WM_ACTIVATE 1",
                     "WM_SETFOCUS", "WM_WINDOWPOSCHANGED", "WM_SIZE 0 284x161"}));
    EXPECT_FALSE(IsIconic(hwnd));
    EXPECT_EQ(GetFocus(), hwnd);

    EXPECT_EQ(during([&] { SendMessageW(hwnd, WM_CLOSE, 0, 0); }),
              (Lines{"WM_CLOSE", "WM_WINDOWPOSCHANGING", "WM_WINDOWPOSCHANGED", "WM_NCACTIVATE 0", "WM_ACTIVATE 0",
                     "WM_ACTIVATEAPP 0", "WM_KILLFOCUS", "WM_DESTROY", "WM_NCDESTROY"}));
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(GetActiveWindow(), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(MessageOrder, VisibleStyleShowsAtCreationAndHidingSendsShowWindow) {
    HWND hwnd = nullptr;
    Lines created = during([&] {
        hwnd = CreateWindowExW(0, u"MessageOrder", u"Order", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                               nullptr, nullptr, nullptr);
    });
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(created, (Lines{"WM_GETMINMAXINFO", "WM_NCCREATE", "WM_NCCALCSIZE 0", "WM_CREATE", "WM_SIZE 0 284x161",
                              "WM_MOVE 8,31", "WM_SHOWWINDOW 1", "WM_WINDOWPOSCHANGING", "WM_ACTIVATEAPP 1",
                              "WM_NCACTIVATE 1", "WM_ACTIVATE 1", "WM_SETFOCUS", "WM_WINDOWPOSCHANGED"}));
    EXPECT_EQ(during([&] { ShowWindow(hwnd, SW_HIDE); }),
              (Lines{"WM_SHOWWINDOW 0", "WM_WINDOWPOSCHANGING", "WM_WINDOWPOSCHANGED", "WM_NCACTIVATE 0", "WM_ACTIVATE 0",
                     "WM_ACTIVATEAPP 0", "WM_KILLFOCUS"}));
    EXPECT_FALSE(IsWindowVisible(hwnd));
    EXPECT_EQ(during([&] { DestroyWindow(hwnd); }), (Lines{"WM_DESTROY", "WM_NCDESTROY"}));
}

TEST_F(MessageOrder, RefusingCreationMakesNoWindow) {
    struct {
        LRESULT ncCreate, create;
        Lines expected;
    } cases[] = {
        {FALSE, 0, {"WM_GETMINMAXINFO", "WM_NCCREATE", "WM_NCDESTROY"}},
        {TRUE, -1, {"WM_GETMINMAXINFO", "WM_NCCREATE", "WM_NCCALCSIZE 0", "WM_CREATE", "WM_DESTROY", "WM_NCDESTROY"}},
    };
    for (const auto& c : cases) {
        ncCreateAnswer = c.ncCreate;
        createAnswer = c.create;
        HWND hwnd = reinterpret_cast<HWND>(1);
        Lines seen = during([&] {
            hwnd = CreateWindowExW(0, u"MessageOrder", u"Refused", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                                   nullptr, nullptr);
        });
        EXPECT_EQ(hwnd, nullptr) << c.ncCreate << " " << c.create;
        EXPECT_EQ(seen, c.expected);
    }
    ncCreateAnswer = TRUE;
    createAnswer = 0;
}

TEST_F(MessageOrder, ExtraBytesUserDataAndSubclassing) {
    HWND hwnd = CreateWindowExW(0, u"MessageOrder", u"Data", WS_POPUP, 0, 0, 50, 40, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    // The extra bytes start at zero and hold what is put there.
    EXPECT_EQ(GetWindowLongPtrW(hwnd, 0), 0);
    EXPECT_EQ(SetWindowLongPtrW(hwnd, 0, 0x1234), 0);
    EXPECT_EQ(SetWindowLongPtrW(hwnd, sizeof(LONG_PTR), -5), 0);
    EXPECT_EQ(GetWindowLongPtrW(hwnd, 0), 0x1234);
    EXPECT_EQ(GetWindowLongPtrW(hwnd, sizeof(LONG_PTR)), -5);
    EXPECT_EQ(GetWindowLongW(hwnd, 4), 0) << "the high half of the first value";
    SetLastError(0);
    EXPECT_EQ(GetWindowLongPtrW(hwnd, 2 * sizeof(LONG_PTR)), 0) << "past the class's cbWndExtra";
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_INDEX));
    EXPECT_EQ(GetWindowLongPtrW(hwnd, sizeof(LONG_PTR) + 1), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_INDEX));

    EXPECT_EQ(SetWindowLongPtrW(hwnd, GWLP_USERDATA, 77), 0);
    EXPECT_EQ(GetWindowLongPtrW(hwnd, GWLP_USERDATA), 77);
    EXPECT_NE(GetWindowLongW(hwnd, GWL_STYLE) & WS_POPUP, 0);

    // Subclassing: the new procedure sees the messages first and hands them on.
    static std::vector<UINT> seen;
    static WNDPROC original = nullptr;
    auto sub = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        seen.push_back(m);
        if (m == WM_USER) return 42;
        return CallWindowProcW(original, h, m, w, l);
    };
    original = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+sub)));
    EXPECT_EQ(original, &RecordingProc);
    EXPECT_EQ(GetWindowLongPtrW(hwnd, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(+sub));
    EXPECT_EQ(SendMessageW(hwnd, WM_USER, 0, 0), 42);
    messages.clear();
    SendMessageW(hwnd, WM_CLOSE, 0, 0);
    EXPECT_EQ(seen.front(), UINT(WM_USER));
    EXPECT_EQ(seen.back(), UINT(WM_NCDESTROY)) << "the subclass gets the last message";
    EXPECT_EQ(messages.back(), "WM_NCDESTROY") << "and hands it on";
    EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(MessageOrder, StaleAndNullHandlesFailWithTheDocumentedError) {
    HWND hwnd = CreateWindowExW(0, u"MessageOrder", u"Gone", WS_POPUP, 0, 0, 50, 40, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    DestroyWindow(hwnd);
    RECT r;
    POINT p{};
    const std::pair<const char*, std::function<bool()>> calls[] = {
        {"GetWindowLongPtrW", [&] { return GetWindowLongPtrW(hwnd, GWLP_USERDATA) == 0; }},
        {"SetWindowLongPtrW", [&] { return SetWindowLongPtrW(hwnd, GWLP_USERDATA, 1) == 0; }},
        {"GetWindowRect", [&] { return !GetWindowRect(hwnd, &r); }},
        {"GetClientRect", [&] { return !GetClientRect(hwnd, &r); }},
        {"MoveWindow", [&] { return !MoveWindow(hwnd, 0, 0, 10, 10, TRUE); }},
        {"SetWindowPos", [&] { return !SetWindowPos(hwnd, nullptr, 0, 0, 10, 10, 0); }},
        {"ShowWindow", [&] { return !ShowWindow(hwnd, SW_SHOW); }},
        {"DestroyWindow", [&] { return !DestroyWindow(hwnd); }},
        {"ClientToScreen", [&] { return !ClientToScreen(hwnd, &p); }},
        {"ScreenToClient", [&] { return !ScreenToClient(hwnd, &p); }},
        {"SendMessageW", [&] { return SendMessageW(hwnd, WM_USER, 0, 0) == 0; }},
        {"PostMessageW", [&] { return !PostMessageW(hwnd, WM_USER, 0, 0); }},
        {"InvalidateRect", [&] { return !InvalidateRect(hwnd, nullptr, TRUE); }},
        {"UpdateWindow", [&] { return !UpdateWindow(hwnd); }},
        {"GetDC", [&] { return GetDC(hwnd) == nullptr; }},
        {"SetWindowTextW", [&] { return !SetWindowTextW(hwnd, u"x"); }},
        {"GetUpdateRect", [&] { return !GetUpdateRect(hwnd, &r, FALSE); }},
    };
    for (const auto& [name, call] : calls) {
        SetLastError(0);
        EXPECT_TRUE(call()) << name;
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_WINDOW_HANDLE)) << name;
    }
    SetLastError(0);
    EXPECT_EQ(CreateWindowExW(0, u"NoSuchClass", u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_CANNOT_FIND_WND_CLASS));
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = u"MessageOrder";
    EXPECT_EQ(RegisterClassW(&wc), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_CLASS_ALREADY_EXISTS));
}

// A window made at the default size (CW_USEDEFAULT) gets the backend's default client area,
// 1024 x 768, with or without a menu bar: the frame, the caption and the menu bar are added around
// it (8-pixel frame, 23-pixel caption, 20-pixel menu bar), so the window rectangle grows by the
// menu bar and the client area does not. On the desktop the client widget Qt shows is that size
// too, under Qt's own menu bar, so a screenshot of the client area equals the headless snapshot.
TEST_F(MessageOrder, DefaultSizeGivesTheSameClientAreaWithOrWithoutAMenuBar) {
    struct {
        bool menu;
        LONG windowHeight;
    } cases[] = {{false, 768 + 2 * 8 + 23}, {true, 768 + 2 * 8 + 23 + 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.menu ? "with a menu bar" : "without a menu bar");
        HMENU menu = nullptr;
        if (c.menu) {
            HMENU popup = CreatePopupMenu();
            ASSERT_TRUE(AppendMenuW(popup, MF_STRING, 1, u"&Save"));
            menu = CreateMenu();
            ASSERT_TRUE(AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), u"&File"));
        }
        HWND hwnd = CreateWindowExW(0, u"MessageOrder", u"Default", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                    CW_USEDEFAULT, CW_USEDEFAULT, nullptr, menu, nullptr, nullptr);
        ASSERT_NE(hwnd, nullptr);
        ShowWindow(hwnd, SW_SHOWNORMAL);
        pump();
        RECT client{}, window{};
        ASSERT_TRUE(GetClientRect(hwnd, &client));
        ASSERT_TRUE(GetWindowRect(hwnd, &window));
        EXPECT_EQ(client.right, 1024);
        EXPECT_EQ(client.bottom, 768);
        EXPECT_EQ(window.right - window.left, 1024 + 2 * 8);
        EXPECT_EQ(window.bottom - window.top, c.windowHeight);
#ifdef MESSAGES_ON_DESKTOP
        auto* frame = static_cast<win32::qt::FrameWidget*>(win32::findWindow(hwnd)->backendData);
        EXPECT_EQ(frame->client()->width(), 1024);
        EXPECT_EQ(frame->client()->height(), 768);
        if (c.menu) EXPECT_GT(frame->height(), 768) << "the menu bar is above the client area";
        else EXPECT_EQ(frame->height(), 768);
#endif
        DestroyWindow(hwnd);
        pump();
    }
}

#ifdef MESSAGES_ON_DESKTOP
// The desktop's keyboard layout and input methods make the characters: TranslateMessage sends
// what the layout made of a press (a shifted letter, an accented one), and a finished Korean
// syllable from an input method arrives as WM_CHAR.
TEST_F(MessageOrder, DesktopKeyboardLayoutAndInputMethodMakeCharacters) {
    HWND hwnd = CreateWindowExW(0, u"MessageOrder", u"Keys", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                                nullptr, nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    QWidget* client = static_cast<win32::qt::FrameWidget*>(win32::findWindow(hwnd)->backendData)->client();
    Lines typed = during([&] {
        QKeyEvent shiftA(QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"));
        QCoreApplication::sendEvent(client, &shiftA);
        QKeyEvent accented(QEvent::KeyPress, Qt::Key_E, Qt::NoModifier, QString::fromUtf16(u"\u00E9"));
        QCoreApplication::sendEvent(client, &accented);
        QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
        QCoreApplication::sendEvent(client, &left);
        pump();  // the presses are handled before the input method finishes its syllables
        QInputMethodEvent composed;
        composed.setCommitString(QString::fromUtf16(u"\uD55C\uAE00"));
        QCoreApplication::sendEvent(client, &composed);
    });
    Lines chars;
    for (const auto& line : typed)
        if (line.rfind("WM_CHAR", 0) == 0) chars.push_back(line);
    EXPECT_EQ(chars, (Lines{"WM_CHAR 65", "WM_CHAR 233", "WM_CHAR 54620", "WM_CHAR 44544"}));
    DestroyWindow(hwnd);
    pump();
}
#endif

#ifdef MESSAGES_ON_DESKTOP
namespace {

// A window whose timer is always due again by the time its tick and the paint it causes are
// handled: each takes longer than the timer's interval.
bool busyKeySeen = false;

LRESULT CALLBACK BusyTimerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_TIMER:
            Sleep(15);
            InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            BeginPaint(hwnd, &ps);
            Sleep(15);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_KEYDOWN:
            busyKeySeen = true;
            return 0;
        default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace

// GetMessageW takes in the desktop's events even when a paint or a timer is always due: a window
// shown after its timer started is still put on the screen (exposed), and a key pressed while
// the program is busy with its animation still reaches it. The key event is queued in Qt, so
// only taking in Qt's events delivers it.
TEST_F(MessageOrder, DesktopEventsReachAProgramWhoseTimerIsAlwaysDue) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = BusyTimerProc;
    wc.lpszClassName = u"BusyTimer";
    ASSERT_NE(RegisterClassW(&wc), 0);
    HWND hwnd = CreateWindowExW(0, u"BusyTimer", u"Busy", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                                nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    // As a program that starts its timer in WM_CREATE: the timer runs before the window is shown.
    ASSERT_NE(SetTimer(hwnd, 1, 5, nullptr), 0u);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    busyKeySeen = false;
    auto* frame = static_cast<win32::qt::FrameWidget*>(win32::findWindow(hwnd)->backendData);
    QCoreApplication::postEvent(frame->client(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" ")));
    // A hang guard of two seconds, about sixty ticks and paints.
    auto exposed = [&] { return frame->windowHandle() && frame->windowHandle()->isExposed(); };
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    MSG msg;
    while (!(busyKeySeen && exposed()) && std::chrono::steady_clock::now() < until && GetMessageW(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    EXPECT_TRUE(exposed()) << "the window never reached the screen while a timer or a paint was always due";
    EXPECT_TRUE(busyKeySeen) << "the key never arrived while a timer or a paint was always due";
    KillTimer(hwnd, 1);
    DestroyWindow(hwnd);
    UnregisterClassW(u"BusyTimer", nullptr);
    pump();
}
#endif
