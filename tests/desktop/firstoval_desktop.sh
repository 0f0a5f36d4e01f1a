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
#   6. started again, the window manager's close request (the close button) ends it with code 0;
#   7. Antmarch (a timer keeps it painting), its window destroyed by another X client as a window
#      manager or the session's end can do, gets WM_DESTROY and exits with code 0, quietly;
#   8. Antmarch again, when the X server goes away: it ends (code 1) with a message, no hang.
# Exits 0 on success, 1 on failure (saying what differed), 77 when the display tools are missing
# outside CI (reported as skipped; in CI a missing tool is a failure). Every wait is bounded.
set -uo pipefail

bin=${1:?usage: firstoval_desktop.sh BIN_DIR WM_CLOSE}
wm_close=${2:?usage: firstoval_desktop.sh BIN_DIR WM_CLOSE}
exe="$bin/firstoval"
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/lib.sh"
desktop_init
[[ -x "$exe" ]] || fail "no program at $exe"

# 1. The references: the same program headless, at the default client size, then resized.
headless "$exe" "$(printf 'snapshot %s\nresize 400 300\nsnapshot %s\n' "$work/full.png" "$work/small.png")"

# 2. The program on a private X server.
start_xvfb
start_qt "$exe" Firstoval
wm_class=$(xprop -id "$wid" WM_CLASS)
[[ "$wm_class" == *'"Firstoval", "Firstoval"'* ]] || fail "WM_CLASS is $wm_class"

# 3. The client area (the whole window: Firstoval has no menu bar) against the reference.
expect_picture full

# The user makes the window smaller: Qt's resize becomes WM_SIZE and a repaint.
# (The old picture cut to size would look the same: the repaint is checked in the trace.)
xdotool windowsize "$wid" 400 300
repainted() { (($(grep -cxF "paint erase" "$work/trace.txt") >= 2)); }
wait_for 20 repainted || fail "resizing did not repaint; trace: $(trace_text)"
expect_picture small

# 4. A key press reaches the window procedure's queue as the digit's virtual key.
xdotool key --window "$wid" 1
wait_for 20 traced "key up 0x31" || fail "key 1 did not arrive; trace: $(trace_text)"
traced "key down 0x31" || fail "key 1 came up without going down"

# 5. A click of the left button, at client coordinates.
xdotool mousemove --window "$wid" 50 60 click 1
wait_for 20 traced "button down left 50 60" || fail "the click did not arrive; trace: $(trace_text)"

# 6. Alt+F4: a system key, which DefWindowProcW turns into the close command. (xdotool may
# complain that the window is gone before it sends the releases.)
xdotool key --window "$wid" alt+F4 2>/dev/null
expect_exit "Alt+F4"
traced "syskey down 0x73" || fail "F4 with Alt was not a system key; trace: $(trace_text)"
traced "destroyed Firstoval" || fail "the window was not destroyed"

# 7. Again, closed by the window manager's close request, as the close button sends it.
start_qt "$exe" Firstoval
"$wm_close" "$wid" || fail "could not send the close request"
expect_exit "the close request"
traced "close request" || fail "the close request was not seen"

# 8. Antmarch's window destroyed from outside: the program ends as after a close.
if [[ -x "$bin/antmarch" ]]; then
  start_qt "$bin/antmarch" Antmarch
  xdotool windowclose "$wid" 2>/dev/null || fail "could not destroy the window"
  expect_exit "its window was destroyed from outside"
  traced "window destroyed by the display" || fail "the destroyed window was not noticed; trace: $(trace_text)"
  traced "destroyed Antmarch" || fail "the window was not destroyed; trace: $(trace_text)"
  ! grep -qi "error" "$work/program.log" || fail "the program reported errors: $(cat "$work/program.log")"

  # 9. The display connection lost: the program ends with a message, neither hangs nor crashes.
  start_qt "$bin/antmarch" Antmarch
  kill "$xvfb_pid" && wait "$xvfb_pid" 2>/dev/null
  xvfb_pid=""
  wait_for 30 eval '! kill -0 "$prog_pid" 2>/dev/null' || fail "the program did not end when the display went away"
  wait "$prog_pid"
  code=$?
  prog_pid=""
  ((code == 1)) || fail "exit code $code when the display went away: $(cat "$work/program.log")"
  grep -q "connection broke" "$work/program.log" || fail "no message when the display went away: $(cat "$work/program.log")"
fi
echo "ok: Firstoval on Xvfb $DISPLAY matches the headless snapshot, takes keys and clicks, closes with Alt+F4 and by the close request; Antmarch ends when its window is destroyed from outside and when the display goes away"
