// The open-file and save-file common dialogs, shown by the backend.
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

// Both dialogs fill the record alike. nFileOffset is where the file name starts; nFileExtension
// where the extension starts (after the last dot of the name), as the documentation says: the
// offset of the terminating zero when the name has no extension, and 0 when it ends in a dot.
// lpstrDefExt (its first three characters) is appended to a name without a dot.
BOOL runFileDialog(LPOPENFILENAMEW ofn, bool save) {
    lastError = 0;
    if (!ofn || ofn->lStructSize < OPENFILENAME_SIZE_VERSION_400W) {
        lastError = CDERR_STRUCTSIZE;
        return FALSE;
    }
    if (!ofn->lpstrFile || ofn->nMaxFile == 0) {
        lastError = CDERR_INITIALIZATION;
        return FALSE;
    }
    FileDialogRequest request;
    request.owner = findWindow(ofn->hwndOwner);
    request.title = std::u16string(wideView(ofn->lpstrTitle));
    request.filters = parseFilter(ofn->lpstrFilter);
    request.filterIndex = int(std::max<DWORD>(ofn->nFilterIndex, 1));
    request.save = save;
    request.overwritePrompt = save && (ofn->Flags & OFN_OVERWRITEPROMPT);
    std::optional<std::u16string> chosen = backend().openFileDialog(request);
    if (!chosen) {
        trace("dialog cancelled");
        return FALSE;
    }
    size_t slash = chosen->find_last_of(u'/');
    size_t nameStart = slash == std::u16string::npos ? 0 : slash + 1;
    size_t dot = chosen->find_last_of(u'.');
    bool hasDot = dot != std::u16string::npos && dot >= nameStart;
    if (!hasDot && ofn->lpstrDefExt && ofn->lpstrDefExt[0]) {
        std::u16string ext(wideView(ofn->lpstrDefExt));
        *chosen += u'.' + ext.substr(0, 3);
        dot = chosen->find_last_of(u'.');
        hasDot = true;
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
    ofn->nFileOffset = WORD(std::min<size_t>(nameStart, 0xFFFF));
    size_t extension;
    if (!hasDot) extension = chosen->size();
    else if (dot + 1 == chosen->size()) extension = 0;
    else extension = dot + 1;
    ofn->nFileExtension = WORD(std::min<size_t>(extension, 0xFFFF));
    if (ofn->lpstrFileTitle && ofn->nMaxFileTitle > 0) {
        std::u16string name = chosen->substr(nameStart);
        size_t n = std::min<size_t>(name.size(), ofn->nMaxFileTitle - 1);
        std::copy_n(name.begin(), n, ofn->lpstrFileTitle);
        ofn->lpstrFileTitle[n] = 0;
    }
    trace("dialog chose " + toUtf8(*chosen));
    return TRUE;
}

}  // namespace

BOOL WINAPI GetOpenFileNameW(LPOPENFILENAMEW ofn) { return runFileDialog(ofn, false); }
BOOL WINAPI GetSaveFileNameW(LPOPENFILENAMEW ofn) { return runFileDialog(ofn, true); }

DWORD WINAPI CommDlgExtendedError(void) { return lastError; }
