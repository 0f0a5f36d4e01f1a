// Menus loaded from a program's menu resources.
#include <windows.h>

#include "core/error.h"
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

// Menus built in code: an empty bar or pop-up, items appended one by one. A pop-up appended to a
// bar is copied into it as it stands then, so a program fills its pop-ups before it appends them
// (as textbook programs do); the bar goes to CreateWindowW's menu parameter.
HMENU WINAPI CreateMenu() { return createMenu(); }

HMENU WINAPI CreatePopupMenu() { return createMenu(); }

BOOL WINAPI AppendMenuW(HMENU menu, UINT flags, UINT_PTR idNewItem, LPCWSTR newItem) {
    Menu* m = findMenu(menu);
    if (!m) {
        setLastError(ERROR_INVALID_MENU_HANDLE);
        return FALSE;
    }
    MenuItem item;
    item.flags = flags & (MF_POPUP | MF_SEPARATOR | MF_GRAYED | MF_DISABLED | MF_CHECKED);
    if (flags & MF_POPUP) {
        const Menu* popup = findMenu(reinterpret_cast<HMENU>(idNewItem));
        if (!popup || popup == m) {
            setLastError(ERROR_INVALID_MENU_HANDLE);
            return FALSE;
        }
        item.items = popup->items;
    } else if (!(flags & MF_SEPARATOR)) {
        item.id = UINT(idNewItem);
    }
    if (!(flags & MF_SEPARATOR) && newItem) item.caption = newItem;
    m->items.push_back(std::move(item));
    return TRUE;
}
