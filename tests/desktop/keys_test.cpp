// The desktop backend's translation of Qt keys and buttons into our key and mouse messages.
#include <gtest/gtest.h>

#include "backend/qt/qt_keys.h"

using namespace win32::qt;

// The same Qt key can stand for different physical keys, so the rows pair a key with its
// modifiers: Key_1 gives '1' alone but VK_NUMPAD1 with KeypadModifier. In the other direction, a
// shifted symbol such as Key_Exclam must come back to the digit key that produced it.
TEST(QtKeys, VirtualKeys) {
    struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        // Expected code; 0 means the key has no translation.
        int vk;
        const char* what;
    } cases[] = {
        {Qt::Key_1, Qt::NoModifier, '1', "main row digit"},
        {Qt::Key_0, Qt::NoModifier, '0', "main row zero"},
        {Qt::Key_Exclam, Qt::ShiftModifier, '1', "Shift+1 is still the 1 key"},
        {Qt::Key_ParenRight, Qt::ShiftModifier, '0', "Shift+0"},
        {Qt::Key_1, Qt::KeypadModifier, VK_NUMPAD1, "keypad digit"},
        {Qt::Key_9, Qt::KeypadModifier, VK_NUMPAD9, "keypad nine"},
        {Qt::Key_Plus, Qt::KeypadModifier, VK_ADD, "keypad plus"},
        {Qt::Key_Minus, Qt::KeypadModifier, VK_SUBTRACT, "keypad minus"},
        {Qt::Key_Asterisk, Qt::KeypadModifier, VK_MULTIPLY, "keypad star, not Shift+8"},
        {Qt::Key_Home, Qt::KeypadModifier, VK_HOME, "keypad 7 with Num Lock off"},
        {Qt::Key_Enter, Qt::KeypadModifier, VK_RETURN, "keypad Enter"},
        {Qt::Key_A, Qt::NoModifier, 'A', "letter"},
        {Qt::Key_Z, Qt::ShiftModifier, 'Z', "shifted letter"},
        {Qt::Key_F1, Qt::NoModifier, VK_F1, "F1"},
        {Qt::Key_F4, Qt::AltModifier, VK_F4, "F4"},
        {Qt::Key_F12, Qt::NoModifier, VK_F12, "F12"},
        {Qt::Key_Space, Qt::NoModifier, VK_SPACE, "space"},
        {Qt::Key_Left, Qt::NoModifier, VK_LEFT, "left"},
        {Qt::Key_Up, Qt::NoModifier, VK_UP, "up"},
        {Qt::Key_Right, Qt::NoModifier, VK_RIGHT, "right"},
        {Qt::Key_Down, Qt::NoModifier, VK_DOWN, "down"},
        {Qt::Key_Shift, Qt::ShiftModifier, VK_SHIFT, "shift"},
        {Qt::Key_Control, Qt::ControlModifier, VK_CONTROL, "control"},
        {Qt::Key_Alt, Qt::AltModifier, VK_MENU, "alt"},
        {Qt::Key_Return, Qt::NoModifier, VK_RETURN, "return"},
        {Qt::Key_Escape, Qt::NoModifier, VK_ESCAPE, "escape"},
        {Qt::Key_Backspace, Qt::NoModifier, VK_BACK, "backspace"},
        {Qt::Key_Tab, Qt::NoModifier, VK_TAB, "tab"},
        {Qt::Key_Backtab, Qt::ShiftModifier, VK_TAB, "Shift+Tab"},
        {Qt::Key_Comma, Qt::NoModifier, 0, "main comma has no code here"},
        {Qt::Key_unknown, Qt::NoModifier, 0, "unknown key"},
    };
    for (const auto& c : cases) EXPECT_EQ(virtualKey(c.key, c.modifiers), c.vk) << c.what;
}

// Alt turns a key message into its WM_SYS form, but Ctrl+Alt keeps WM_KEYDOWN while still carrying
// the Alt bit. VK_MENU gets that bit on its press even though the modifiers passed in lack Alt,
// and F10 is a system key without it.
TEST(QtKeys, KeyMessages) {
    // The 1 is widened to LPARAM before the shift. Shifting a plain int into bit 31 would give a
    // negative value, and sign extension would then set the upper half of a 64-bit LPARAM.
    constexpr LPARAM kAlt = LPARAM(1) << 29, kWasDown = LPARAM(1) << 30, kUp = LPARAM(1) << 31;
    struct {
        int vk;
        // Both true means auto-repeat; a release has down false and wasDown true.
        bool down, wasDown;
        Qt::KeyboardModifiers modifiers;
        UINT message;
        LPARAM flags;
        const char* what;
    } cases[] = {
        {'1', true, false, Qt::NoModifier, WM_KEYDOWN, 0, "press"},
        {'1', true, true, Qt::NoModifier, WM_KEYDOWN, kWasDown, "auto-repeat"},
        {'1', false, true, Qt::NoModifier, WM_KEYUP, kWasDown | kUp, "release"},
        {VK_F4, true, false, Qt::AltModifier, WM_SYSKEYDOWN, kAlt, "Alt+F4"},
        {VK_F4, false, true, Qt::AltModifier, WM_SYSKEYUP, kAlt | kWasDown | kUp, "Alt+F4 released"},
        {VK_MENU, true, false, Qt::NoModifier, WM_SYSKEYDOWN, kAlt, "Alt itself"},
        {'1', true, false, Qt::AltModifier | Qt::ControlModifier, WM_KEYDOWN, kAlt, "Ctrl+Alt is not a system key"},
        {VK_F10, true, false, Qt::NoModifier, WM_SYSKEYDOWN, 0, "F10 alone"},
    };
    for (const auto& c : cases) {
        // Scan code 2 goes in for every row, F4 and Alt included, so it must be passed through and
        // not derived from vk. Releasing '1' thus gives 0xC0000000 | 0x20000 | 1 = 0xC0020001.
        KeyMessage m = keyMessage(c.vk, c.down, c.wasDown, c.modifiers, 2);
        EXPECT_EQ(m.message, c.message) << c.what;
        // Repeat count 1 and the scan code in bits 16-23, whatever the flags.
        EXPECT_EQ(m.lParam, c.flags | (LPARAM(2) << 16) | 1) << c.what;
    }
}

// Buttons and modifiers are merged into one mask, and a modifier counts even when no button is
// held, as in a plain move with Ctrl down.
TEST(QtKeys, MouseFlags) {
    EXPECT_EQ(mouseKeyFlags(Qt::LeftButton, Qt::NoModifier), WPARAM(MK_LBUTTON));
    EXPECT_EQ(mouseKeyFlags(Qt::RightButton | Qt::MiddleButton, Qt::ShiftModifier),
              WPARAM(MK_RBUTTON | MK_MBUTTON | MK_SHIFT));
    EXPECT_EQ(mouseKeyFlags(Qt::NoButton, Qt::ControlModifier), WPARAM(MK_CONTROL));
}
