#include "qt_keys.h"

#include <cstring>

namespace win32::qt {

namespace {

int keypadKey(int key) {
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return VK_NUMPAD0 + (key - Qt::Key_0);
    switch (key) {
        case Qt::Key_Asterisk: return VK_MULTIPLY;
        case Qt::Key_Plus: return VK_ADD;
        case Qt::Key_Minus: return VK_SUBTRACT;
        case Qt::Key_Period:
        case Qt::Key_Comma: return VK_DECIMAL;
        case Qt::Key_Slash: return VK_DIVIDE;
        // With Num Lock off the keypad sends navigation keys, which are the same as the main ones.
        default: return 0;
    }
}

}  // namespace

int virtualKey(int key, Qt::KeyboardModifiers modifiers) {
    if (modifiers & Qt::KeypadModifier) {
        if (int vk = keypadKey(key)) return vk;
    }
    // Qt's codes for digits and capital letters are their ASCII codes, as the virtual keys are.
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z)) return key;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return VK_F1 + (key - Qt::Key_F1);
    switch (key) {
        case Qt::Key_Space: return VK_SPACE;
        case Qt::Key_Return:
        case Qt::Key_Enter: return VK_RETURN;
        case Qt::Key_Escape: return VK_ESCAPE;
        case Qt::Key_Backspace: return VK_BACK;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return VK_TAB;
        case Qt::Key_Shift: return VK_SHIFT;
        case Qt::Key_Control: return VK_CONTROL;
        case Qt::Key_Alt:
        case Qt::Key_AltGr: return VK_MENU;
        case Qt::Key_Pause: return VK_PAUSE;
        case Qt::Key_CapsLock: return VK_CAPITAL;
        case Qt::Key_PageUp: return VK_PRIOR;
        case Qt::Key_PageDown: return VK_NEXT;
        case Qt::Key_End: return VK_END;
        case Qt::Key_Home: return VK_HOME;
        case Qt::Key_Left: return VK_LEFT;
        case Qt::Key_Up: return VK_UP;
        case Qt::Key_Right: return VK_RIGHT;
        case Qt::Key_Down: return VK_DOWN;
        case Qt::Key_Insert: return VK_INSERT;
        case Qt::Key_Delete: return VK_DELETE;
        default: break;
    }
    // Qt reports the character of a shifted digit key; the virtual key is the digit's. The
    // symbols are those of the US layout's main row, ')' over '0' to '(' over '9'.
    static constexpr char kShiftedDigits[] = ")!@#$%^&*(";
    if (key > 0 && key < 0x80) {
        if (const char* at = std::strchr(kShiftedDigits, key)) return '0' + int(at - kShiftedDigits);
    }
    return 0;
}

KeyMessage keyMessage(int vk, bool down, bool wasDown, Qt::KeyboardModifiers modifiers, unsigned scanCode) {
    bool alt = (modifiers & Qt::AltModifier) || vk == VK_MENU;
    bool system = (alt && !(modifiers & Qt::ControlModifier)) || vk == VK_F10;
    KeyMessage m;
    m.message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    m.lParam = 1 | LPARAM(scanCode & 0xFF) << 16;
    if (alt) m.lParam |= LPARAM(1) << 29;
    if (wasDown || !down) m.lParam |= LPARAM(1) << 30;
    if (!down) m.lParam |= LPARAM(1) << 31;
    return m;
}

WPARAM mouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    WPARAM flags = 0;
    if (buttons & Qt::LeftButton) flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton) flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton) flags |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier) flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier) flags |= MK_CONTROL;
    return flags;
}

}  // namespace win32::qt
