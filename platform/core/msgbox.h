// The button sets of MessageBoxW: which buttons each MB_ type shows, in order, what accepting the
// default button (MB_DEFBUTTONn) returns, and what Escape or the close button returns.
#pragma once

#include <windows.h>

#include <vector>

namespace win32 {

// The results of the buttons of a style, left to right; empty for a style that is not one.
inline std::vector<int> messageBoxButtons(UINT type) {
    switch (type & MB_TYPEMASK) {
        case MB_OK: return {IDOK};
        case MB_OKCANCEL: return {IDOK, IDCANCEL};
        case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
        case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
        case MB_YESNO: return {IDYES, IDNO};
        case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
        case MB_CANCELTRYCONTINUE: return {IDCANCEL, IDTRYAGAIN, IDCONTINUE};
        default: return {};
    }
}

// The default button's result: MB_DEFBUTTON2 or 3 names the second or third, when there is one.
inline int messageBoxDefault(UINT type) {
    const std::vector<int> buttons = messageBoxButtons(type);
    if (buttons.empty()) return 0;
    const size_t index = (type & MB_DEFMASK) >> 8;
    return buttons[index < buttons.size() ? index : 0];
}

// Escape and the close button: Cancel when the set has it, OK for a lone OK; the sets without a
// Cancel button cannot be closed that way on the platform, and a script's "dialog cancel" answers
// them with their negative choice (No, Abort).
inline int messageBoxEscape(UINT type) {
    switch (type & MB_TYPEMASK) {
        case MB_OK: return IDOK;
        case MB_YESNO: return IDNO;
        case MB_ABORTRETRYIGNORE: return IDABORT;
        default: return messageBoxButtons(type).empty() ? 0 : IDCANCEL;
    }
}

}  // namespace win32
