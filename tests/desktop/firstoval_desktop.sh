#!/usr/bin/env bash
# tests/desktop/firstoval_desktop.sh BIN_DIR: Firstoval on a real X display (its own Xvfb, no
# window manager), through the Qt backend.
#   1. the window appears with the program's name as title and WM_CLASS, client area 1024x768;
#   2. its pixels equal, exactly, the headless snapshot of the same program at the same size
#      (the X server is 24-bit TrueColor, so no colour conversion: the tolerance is zero), and
#      again after the window is resized to 400x300;
#   3. a key press of '1' reaches the program as VK 0x31, down and up;
#   4. a left click reaches it as a button press at its client coordinates;
#   5. Alt+F4 goes through WM_SYSKEYDOWN to a close, and the program exits with code 0;
#   6. started again, the window manager's close request (the close button) ends it with code 0.
# Exits 0 on success, 1 on failure (saying what differed), 77 when the display tools are missing
# outside CI (reported as skipped; in CI a missing tool is a failure). Every wait is bounded.
set -uo pipefail

bin=${1:?usage: firstoval_desktop.sh BIN_DIR WM_CLOSE}
wm_close=${2:?usage: firstoval_desktop.sh BIN_DIR WM_CLOSE}
exe="$bin/firstoval"
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

missing=()
for tool in Xvfb xdotool xprop import convert python3; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
if ((${#missing[@]})); then
  [[ -n "${CI:-}" ]] && fail "missing ${missing[*]} (tools/setup.sh installs them)"
  echo "SKIP: missing ${missing[*]} (run tools/setup.sh)" >&2
  exit 77
fi
[[ -x "$exe" ]] || fail "no program at $exe"

work=$(mktemp -d)
xvfb_pid=""
prog_pid=""
cleanup() {
  [[ -n "$prog_pid" ]] && kill "$prog_pid" 2>/dev/null
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null
  [[ -n "$xvfb_pid" ]] && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# wait_for SECONDS COMMAND...: runs COMMAND until it succeeds; a hang guard, not a timing check.
wait_for() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}
traced() { grep -qxF "$1" "$work/trace.txt" 2>/dev/null; }

# 1. The references: the same program headless, at the default client size, then resized.
printf 'snapshot %s\nresize 400 300\nsnapshot %s\n' "$work/full.png" "$work/small.png" >"$work/script.txt"
WIN32_BACKEND=headless WIN32_SCRIPT="$work/script.txt" timeout 60 "$exe" >"$work/headless.log" 2>&1 ||
  fail "headless run failed: $(cat "$work/headless.log")"

# 2. A private X server; -displayfd picks a free display number and reports it once it listens.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
wait_for 30 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n1 "$work/display")"

# In a sanitizer build, leaks inside the system libraries Qt uses are not ours to report.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$here/lsan.supp"
WIN32_BACKEND=qt WIN32_TRACE="$work/trace.txt" "$exe" >"$work/program.log" 2>&1 &
prog_pid=$!

wid=$(timeout 30 xdotool search --sync --name '^Firstoval$' 2>/dev/null | head -n1)
[[ -n "$wid" ]] || fail "no window named Firstoval appeared; program said: $(cat "$work/program.log")"
wm_class=$(xprop -id "$wid" WM_CLASS)
[[ "$wm_class" == *'"Firstoval", "Firstoval"'* ]] || fail "WM_CLASS is $wm_class"

# 3. The client area (the whole window: Firstoval has no menu bar) against the reference. The
# program paints on its first WM_PAINT and Qt shows it on its next turn of the event loop, so
# the screenshot is retaken until it matches, within the hang guard; the last one is judged.
same_as() {
  import -window "$wid" "$work/desktop.png" 2>/dev/null &&
    convert "$work/desktop.png" -alpha off "$work/desktop.ppm" 2>/dev/null &&
    cmp -s "$work/$1.ppm" "$work/desktop.ppm"
}
# expect_picture NAME: the window shows the headless snapshot NAME.png.
expect_picture() {
  convert "$work/$1.png" -alpha off "$work/$1.ppm" || fail "cannot read the headless snapshot $1.png"
  wait_for 20 same_as "$1" && return 0
  local report keep="$bin/../desktop-test-failure"
  report=$(python3 "$here/ppm_diff.py" "$work/$1.ppm" "$work/desktop.ppm")
  mkdir -p "$keep" && cp "$work/$1.png" "$keep/headless-$1.png" && cp "$work/desktop.png" "$keep/desktop-$1.png"
  fail "the desktop window differs from the headless snapshot $1: $report (images kept in $keep)"
}
wait_for 30 traced "paint erase" || fail "the program never painted"
expect_picture full

# The user makes the window smaller: Qt's resize becomes WM_SIZE and a repaint.
# (The old picture cut to size would look the same: the repaint is checked in the trace.)
xdotool windowsize "$wid" 400 300
repainted() { (($(grep -cxF "paint erase" "$work/trace.txt") >= 2)); }
wait_for 20 repainted || fail "resizing did not repaint; trace: $(tr '\n' '|' <"$work/trace.txt")"
expect_picture small

# 4. A key press reaches the window procedure's queue as the digit's virtual key.
xdotool key --window "$wid" 1
wait_for 20 traced "key up 0x31" || fail "key 1 did not arrive; trace: $(tr '\n' '|' <"$work/trace.txt")"
traced "key down 0x31" || fail "key 1 came up without going down"

# 5. A click of the left button, at client coordinates.
xdotool mousemove --window "$wid" 50 60 click 1
wait_for 20 traced "button down left 50 60" || fail "the click did not arrive; trace: $(tr '\n' '|' <"$work/trace.txt")"

# 6. Alt+F4: a system key, which DefWindowProcW turns into the close command. (xdotool may
# complain that the window is gone before it sends the releases.)
xdotool key --window "$wid" alt+F4 2>/dev/null
wait_for 30 eval '! kill -0 "$prog_pid" 2>/dev/null' ||
  fail "the program did not exit after Alt+F4; trace: $(tr '\n' '|' <"$work/trace.txt")"
wait "$prog_pid"
code=$?
prog_pid=""
traced "syskey down 0x73" || fail "F4 with Alt was not a system key; trace: $(tr '\n' '|' <"$work/trace.txt")"
traced "destroyed Firstoval" || fail "the window was not destroyed"
((code == 0)) || fail "exit code $code; program said: $(cat "$work/program.log")"
# 7. Again, closed by the window manager's close request, as the close button sends it.
: >"$work/trace.txt"
WIN32_BACKEND=qt WIN32_TRACE="$work/trace.txt" "$exe" >"$work/program.log" 2>&1 &
prog_pid=$!
wid=$(timeout 30 xdotool search --sync --name '^Firstoval$' 2>/dev/null | head -n1)
[[ -n "$wid" ]] || fail "the second run showed no window; program said: $(cat "$work/program.log")"
wait_for 30 traced "paint erase" || fail "the second run never painted"
"$wm_close" "$wid" || fail "could not send the close request"
wait_for 30 eval '! kill -0 "$prog_pid" 2>/dev/null' ||
  fail "the program did not exit on the close request; trace: $(tr '\n' '|' <"$work/trace.txt")"
wait "$prog_pid"
code=$?
prog_pid=""
traced "close request" || fail "the close request was not seen"
((code == 0)) || fail "exit code $code after the close request; program said: $(cat "$work/program.log")"
echo "ok: Firstoval on Xvfb $DISPLAY matches the headless snapshot, takes keys and clicks, closes with Alt+F4 and by the close request"
