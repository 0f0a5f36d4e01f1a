// Qt's keys and buttons in the terms of our window procedures: virtual-key codes, the key
// message lParam, and the MK_ flags of mouse messages.
#pragma once

#include <windows.h>

#include <QFlags>
#include <Qt>

namespace win32::qt {

// The virtual-key code of a Qt key, or 0 for keys that have none here. The code names the
// physical key, not the character: Shift+1 is still '1' (on a US layout), and the keypad
// digits (Qt::KeypadModifier) are VK_NUMPAD0..9, distinct from the main row.
int virtualKey(int qtKey, Qt::KeyboardModifiers modifiers);

struct KeyMessage {
    UINT message = 0;  // WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN or WM_SYSKEYUP
    LPARAM lParam = 0;
};

// The message for a key going down (or repeating: `wasDown`) or up. A key pressed while Alt is
// down is a system key (WM_SYSKEYDOWN, lParam bit 29), unless Ctrl is down too (Ctrl+Alt is
// AltGr on many layouts); F10 alone is a system key as well. lParam: repeat count 1, the scan
// code in bits 16-23, bit 30 the previous state, bit 31 the transition.
KeyMessage keyMessage(int vk, bool down, bool wasDown, Qt::KeyboardModifiers modifiers, unsigned scanCode);

// MK_ flags for the buttons held (after the event) and the Shift and Ctrl keys.
WPARAM mouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

}  // namespace win32::qt
