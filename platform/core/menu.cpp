/*
 * Holds menu templates by resource id and live menus by handle, and writes menus out as text. A
 * template must be registered before loadMenuResource can make a menu from it; destroyMenu ends
 * that menu and leaves the template.
 */
#include "menu.h"

#include <map>

#include "handles.h"
#include "text.h"

namespace win32 {

namespace {

std::map<int, std::vector<MenuItem>>& resources() {
    static auto* table = new std::map<int, std::vector<MenuItem>>();
    return *table;
}

HandleTable<Menu>& menus() {
    static auto* table = new HandleTable<Menu>(0x60010);
    return *table;
}

}  // namespace

bool registerMenuResource(int id, std::vector<MenuItem> items) {
    // Registering an id again replaces its template; menus already loaded keep their items.
    resources()[id] = std::move(items);
    return true;
}

HMENU loadMenuResource(int id) {
    auto it = resources().find(id);
    if (it == resources().end()) return nullptr;
    auto menu = std::make_unique<Menu>();
    // The items are copied, so changing this menu leaves the template and other menus loaded from
    // it as they were.
    menu->items = it->second;
    return reinterpret_cast<HMENU>(menus().add(std::move(menu)));
}

HMENU createMenu() { return reinterpret_cast<HMENU>(menus().add(std::make_unique<Menu>())); }

Menu* findMenu(HMENU menu) { return menus().find(reinterpret_cast<uintptr_t>(menu)); }

bool destroyMenu(HMENU menu) { return menus().remove(reinterpret_cast<uintptr_t>(menu)) != nullptr; }

namespace {

std::string describeItems(const std::vector<MenuItem>& items, const char* between) {
    std::string out;
    for (const MenuItem& item : items) {
        if (!out.empty()) out += between;
        if (item.flags & MF_SEPARATOR) {
            out += "-";
        } else if (item.flags & MF_POPUP) {
            // A submenu nests in brackets with commas, whatever separates the top level: "File
            // (Open 1, -, Exit 2) | Help 9".
            out += toUtf8(item.caption) + " (" + describeItems(item.items, ", ") + ")";
        } else {
            out += toUtf8(item.caption) + " " + std::to_string(item.id);
        }
    }
    return out;
}

}  // namespace

std::string describeMenu(const std::vector<MenuItem>& items) { return describeItems(items, " | "); }

}  // namespace win32
