// Phototune's resources: menu 101 (Korean), two pop-up menus without mnemonics or accelerators.
#include "core/menu.h"
#include "resource.h"

namespace {

// The fields are caption, command ID, flags and sub-items; only a popup fills the last.
win32::MenuItem item(const char16_t* caption, UINT id) { return {caption, id, MF_STRING, {}}; }
win32::MenuItem separator() { return {u"", 0, MF_SEPARATOR, {}}; }
win32::MenuItem popup(const char16_t* caption, std::vector<win32::MenuItem> items) {
    return {caption, 0, MF_POPUP, std::move(items)};
}

// The variable exists for its initializer, which registers the menu during static initialization.
// The menu ID is the one phototune.cpp gives as programMenuId, and the item IDs are those its
// OnCommand handles.
const bool menuRegistered = win32::registerMenuResource(IDR_MAINMENU, {
    popup(u"파일", {
        item(u"열기", ID_FILE_OPEN),
    }),
    popup(u"이미지", {
        item(u"수평 대칭", ID_IMAGE_FLIPX),
        item(u"수직 대칭", ID_IMAGE_FLIPY),
        item(u"왼쪽 회전", ID_IMAGE_ROTATELEFT),
        item(u"오른쪽 회전", ID_IMAGE_ROTATERIGHT),
        item(u"180도 회전", ID_IMAGE_ROTATE180),
        separator(),
        item(u"임계치", ID_IMAGE_THRESHOLD),
        item(u"감마", ID_IMAGE_GAMMA),
        separator(),
        item(u"밝게", ID_IMAGE_BRIGHTER),
        item(u"어둡게", ID_IMAGE_DARKER),
        item(u"역상", ID_IMAGE_NEGATIVE),
        item(u"그레이", ID_IMAGE_GRAYSCALE),
    }),
});

}  // namespace
