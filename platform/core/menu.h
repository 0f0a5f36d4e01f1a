// Menus. A program's menu resources are registered at static initialisation by its resource
// file (the counterpart of a compiled resource script); LoadMenuW builds a menu from one.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "window.h"

namespace win32 {

struct MenuItem {
    std::u16string caption;  // may contain '&' mnemonics
    UINT id = 0;
    UINT flags = MF_STRING;  // MF_POPUP, MF_SEPARATOR, MF_GRAYED, MF_CHECKED
    std::vector<MenuItem> items;  // for MF_POPUP
};

struct Menu {
    std::vector<MenuItem> items;
};

// Registers a menu resource; returns true so it can initialise a static.
bool registerMenuResource(int id, std::vector<MenuItem> items);
HMENU loadMenuResource(int id);
// A new empty menu.
HMENU createMenu();
Menu* findMenu(HMENU menu);
bool destroyMenu(HMENU menu);

// The menu as one trace line: items with their command ids, "-" for a separator, a pop-up's items
// in parentheses after its caption, the bar's menus apart by " | ":
// "파일 (열기 40001) | 이미지 (수평 대칭 40002, -, 그레이 40009)".
std::string describeMenu(const std::vector<MenuItem>& items);

}  // namespace win32
