// The open-file common dialog, shown by the backend.
#include <windows.h>

#include <algorithm>

#include "backend/backend.h"
#include "core/text.h"
#include "core/trace.h"
#include "core/window.h"

using namespace win32;

namespace {

DWORD lastError = 0;

// The filter is pairs of zero-terminated strings ("Images", "*.bmp;*.jpg"), ended by an empty one.
// Reading stops at a bounded length, so a filter without its final terminator cannot run away.
std::vector<std::pair<std::u16string, std::u16string>> parseFilter(LPCWSTR filter) {
    std::vector<std::pair<std::u16string, std::u16string>> pairs;
    if (!filter) return pairs;
    constexpr size_t kMaxFilterLength = 1 << 16;
    size_t pos = 0;
    auto next = [&]() -> std::u16string {
        std::u16string s;
        while (pos < kMaxFilterLength && filter[pos]) s += filter[pos++];
        ++pos;
        return s;
    };
    while (pos < kMaxFilterLength && filter[pos]) {
        std::u16string name = next();
        if (pos >= kMaxFilterLength || !filter[pos]) break;  // a name without patterns ends the list
        std::u16string patterns = next();
        pairs.emplace_back(std::move(name), std::move(patterns));
    }
    return pairs;
}

}  // namespace

BOOL WINAPI GetOpenFileNameW(LPOPENFILENAMEW ofn) {
    lastError = 0;
    if (!ofn || ofn->lStructSize < OPENFILENAME_SIZE_VERSION_400W || !ofn->lpstrFile || ofn->nMaxFile == 0) {
        lastError = 0x0001;  // CDERR_STRUCTSIZE / bad record
        return FALSE;
    }
    FileDialogRequest request;
    request.owner = findWindow(ofn->hwndOwner);
    request.title = std::u16string(wideView(ofn->lpstrTitle));
    request.filters = parseFilter(ofn->lpstrFilter);
    request.filterIndex = int(std::max<DWORD>(ofn->nFilterIndex, 1));
    std::optional<std::u16string> chosen = backend().openFileDialog(request);
    if (!chosen) {
        trace("dialog cancelled");
        return FALSE;
    }
    // The path and its terminator must fit the caller's buffer.
    if (chosen->size() + 1 > ofn->nMaxFile) {
        lastError = FNERR_BUFFERTOOSMALL;
        // The first two characters say how long a buffer would be needed, as the platform does.
        if (ofn->nMaxFile >= 2) {
            ofn->lpstrFile[0] = WCHAR((chosen->size() + 1) & 0xFFFF);
            ofn->lpstrFile[1] = WCHAR(((chosen->size() + 1) >> 16) & 0xFFFF);
        }
        trace("dialog path too long");
        return FALSE;
    }
    std::copy(chosen->begin(), chosen->end(), ofn->lpstrFile);
    ofn->lpstrFile[chosen->size()] = 0;
    size_t slash = chosen->find_last_of(u'/');
    size_t nameStart = slash == std::u16string::npos ? 0 : slash + 1;
    size_t dot = chosen->find_last_of(u'.');
    ofn->nFileOffset = WORD(std::min<size_t>(nameStart, 0xFFFF));
    ofn->nFileExtension = WORD(dot == std::u16string::npos || dot < nameStart ? chosen->size() : std::min<size_t>(dot + 1, 0xFFFF));
    if (ofn->lpstrFileTitle && ofn->nMaxFileTitle > 0) {
        std::u16string name = chosen->substr(nameStart);
        size_t n = std::min<size_t>(name.size(), ofn->nMaxFileTitle - 1);
        std::copy_n(name.begin(), n, ofn->lpstrFileTitle);
        ofn->lpstrFileTitle[n] = 0;
    }
    trace("dialog chose " + toUtf8(*chosen));
    return TRUE;
}

DWORD WINAPI CommDlgExtendedError(void) { return lastError; }
