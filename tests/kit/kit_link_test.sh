#!/usr/bin/env bash
# What a user's program meets at link time and at start, built against an installed kit with
# pkg-config:
#  - every function our headers declare is in the libraries, with or without -fshort-wchar;
#  - a call of a function we do not implement fails to link, naming it (no silent stubs);
#  - the entry point may be WinMain or wWinMain (or _tWinMain), and a program with neither fails
#    to link, naming WinMain;
#  - the command line reaches WinMain in UTF-8 and wWinMain in UTF-16;
#  - under -fshort-wchar the wrapper classes and the wide functions take L"..." strings.
# usage: kit_link_test.sh SOURCE_DIR BUILD_DIR [EXTRA_FLAGS]
src=$1 build=$2 extra=${3:-}
source "$(dirname "$0")/lib.sh"
inc=$prefix/include/win32-gdiplus

# Nothing in our headers answers for a missing function: no weak or alias definitions.
if grep -nE '__attribute__ *\(\( *(weak|alias)' "$inc"/*.h; then fail "a header defines a weak or alias symbol"; fi

# Every function declared at the top level of the Win32 and flat GDI+ headers, by name; the entry
# points are the program's own.
python3 - "$inc" >"$tmp/all.cpp" <<'PY'
import glob, os, re, sys
names = set()
decl = re.compile(r"^(?!typedef|inline|struct|class|using|return)[A-Za-z_][\w:]*\**\s+(?:WINAPI\s+|WINGDIPAPI\s+)?\**(\w+)\(")
for path in sorted(glob.glob(os.path.join(sys.argv[1], "*.h"))):
    for line in open(path, encoding="utf-8"):
        m = decl.match(line)
        if m and m.group(1) not in ("WinMain", "wWinMain"):
            names.add(m.group(1))
print("#include <windows.h>\n#include <gdiplus.h>\n#include <cstdio>")
print("static const void* const functions[] = {")
for name in sorted(names):
    print("    reinterpret_cast<const void*>(&%s)," % name)
print("};\nint main() {\n    std::printf(\"%zu\\n\", sizeof functions / sizeof functions[0]);\n    return 0;\n}")
PY
count=$(grep -c 'reinterpret_cast' "$tmp/all.cpp")
((count > 150)) || fail "found only $count declared functions; the header scan is broken"
# This program has a main of its own; mold would still take the start-up library's main object
# (it then fails on the missing WinMain), so this link uses the default linker.
for wchar in -fshort-wchar -fno-short-wchar; do
  ldflags=$extra compile_pc "$tmp/all" "$tmp/all.cpp" "$wchar" >"$tmp/all.log" 2>&1 || { cat "$tmp/all.log"; fail "declared functions missing ($wchar)"; }
  [[ $("$tmp/all") == "$count" ]] || fail "the function table program did not run ($wchar)"
done

# A function the layer does not have: the link fails and names it.
cat >"$tmp/missing.cpp" <<'CPP'
#include <windows.h>
extern "C" BOOL WINAPI RegisterHotKey(HWND window, int id, UINT modifiers, UINT key);
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return RegisterHotKey(nullptr, 1, 0, 0x41); }
CPP
if compile_pc "$tmp/missing" "$tmp/missing.cpp" >"$tmp/missing.log" 2>&1; then fail "a call of a missing function linked"; fi
grep -qE "undefined (reference to .|symbol: )RegisterHotKey" "$tmp/missing.log" || { cat "$tmp/missing.log"; fail "the link error does not name RegisterHotKey"; }

# No entry point at all: the link fails and names WinMain.
printf '#include <windows.h>\nint helper() { return 1; }\n' >"$tmp/noentry.cpp"
if compile_pc "$tmp/noentry" "$tmp/noentry.cpp" >"$tmp/noentry.log" 2>&1; then fail "a program without WinMain linked"; fi
grep -qE "undefined (reference to .|symbol: )WinMain" "$tmp/noentry.log" || { cat "$tmp/noentry.log"; fail "the link error does not name WinMain"; }

# WinMain, built without UNICODE: its command line in UTF-8 bytes; the plain names and TEXT() are
# still the wide ones.
cat >"$tmp/narrow.cpp" <<'CPP'
#include <windows.h>
#include <cstring>
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR lpCmdLine, int)
{
    static const TCHAR text[] = TEXT("plain names");
    return lstrlen(text) == 11 ? (int)std::strlen(lpCmdLine) : 100;
}
CPP
compile_pc "$tmp/narrow" "$tmp/narrow.cpp" -UUNICODE -U_UNICODE >"$tmp/narrow.log" 2>&1 || { cat "$tmp/narrow.log"; fail "WinMain program"; }
set +e; WIN32_BACKEND=headless "$tmp/narrow" ab 한; code=$?; set -e
((code == 6)) || fail "WinMain got a command line of the wrong length ($code, want 6: 'ab ' and 3 UTF-8 bytes)"

# _tWinMain with tchar.h: wWinMain, its command line in UTF-16.
cat >"$tmp/wide.cpp" <<'CPP'
#include <windows.h>
#include <tchar.h>
int WINAPI _tWinMain(HINSTANCE, HINSTANCE, LPTSTR lpCmdLine, int)
{
    return lpCmdLine[3] == _T('\xD55C') ? lstrlen(lpCmdLine) : 100;
}
CPP
compile_pc "$tmp/wide" "$tmp/wide.cpp" >"$tmp/wide.log" 2>&1 || { cat "$tmp/wide.log"; fail "wWinMain program"; }
set +e; WIN32_BACKEND=headless "$tmp/wide" ab 한; code=$?; set -e
((code == 4)) || fail "wWinMain got the wrong command line ($code, want 4 UTF-16 units)"
# The wrapper classes and the wide functions under -fshort-wchar, with L"..." literals: names
# and strings cross into the libraries and come back intact.
cat >"$tmp/shortwchar.cpp" <<'CPP'
#include <windows.h>
#include <gdiplus.h>
#include <cstdio>
using namespace Gdiplus;
static int failures = 0;
static void check(bool ok, const char* what) { if (!ok) { std::printf("failed: %s\n", what); ++failures; } }
int main() {
    static_assert(sizeof(WCHAR) == 2 && sizeof(L"ab") == 6, "WCHAR and L\"...\" are UTF-16");
    WCHAR buffer[64];
    check(wsprintfW(buffer, L"%d-%s", 42, L"\uD55C\uAE00") == 5 && buffer[3] == 0xD55C && lstrlenW(buffer) == 5, "wsprintfW");
    GdiplusStartupInput input;
    ULONG_PTR token;
    check(GdiplusStartup(&token, &input, NULL) == Ok, "GdiplusStartup");
    {
        FontFamily family(L"Arial");
        WCHAR name[LF_FACESIZE] = {};
        check(family.GetFamilyName(name) == Ok && name[0] != 0 && lstrlenW(name) < LF_FACESIZE, "FontFamily::GetFamilyName");
        Font font(&family, 20, FontStyleRegular, UnitPixel);
        Bitmap bitmap(200, 50);
        Graphics graphics(&bitmap);
        RectF box;
        check(graphics.MeasureString(L"Hello", -1, &font, RectF(0, 0, 200, 50), NULL, &box) == Ok && box.Width > 20,
              "Graphics::MeasureString");
        SolidBrush black(Color(255, 0, 0, 0));
        check(graphics.Typeslate(L"Hello", 5, &font, PointF(0, 0), &black) == Ok, "Graphics::Typeslate");
        GraphicsPath path;
        check(path.AddString(L"Hi", -1, &family, FontStyleRegular, 20, PointF(0, 0), NULL) == Ok &&
              path.GetPointCount() > 4, "GraphicsPath::AddString");
        Image missing(L"/nonexistent/picture.png");
        check(missing.GetLastStatus() != Ok, "Image from a missing file");
    }
    GdiplusShutdown(token);
    return failures;
}
CPP
ldflags=$extra compile_pc "$tmp/shortwchar" "$tmp/shortwchar.cpp" >"$tmp/shortwchar.log" 2>&1 || { cat "$tmp/shortwchar.log"; fail "the -fshort-wchar program"; }
GDIPLUS_FONT_ALIASES=$prefix/share/win32-gdiplus/fonts/aliases.conf "$tmp/shortwchar" || fail "the wrappers under -fshort-wchar"

echo "kit: $count declared functions link; missing names and a missing entry point fail to link; both entry points run"
