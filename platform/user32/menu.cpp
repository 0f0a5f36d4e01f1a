// Menus loaded from a program's menu resources.
#include <windows.h>

#include "core/menu.h"

using namespace win32;

HMENU WINAPI LoadMenuW(HINSTANCE, LPCWSTR name) {
    if (!IS_INTRESOURCE(name)) return nullptr;
    return loadMenuResource(int(reinterpret_cast<uintptr_t>(name)));
}

HMENU WINAPI GetMenu(HWND hwnd) {
    Window* w = findWindow(hwnd);
    return w ? w->menu : nullptr;
}

BOOL WINAPI DestroyMenu(HMENU menu) { return destroyMenu(menu) ? TRUE : FALSE; }
