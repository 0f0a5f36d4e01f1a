#!/usr/bin/env bash
# tests/desktop/programs_desktop.sh BIN_DIR WM_CLOSE ASSETS: every built program whose picture
# holds still opens its window on a real X display (its own Xvfb, no window manager) through the
# Qt backend, shows exactly its headless snapshot, changes scene on a digit key where it has
# scenes, and ends with exit code 0 on the window manager's close request.
set -uo pipefail

bin=${1:?usage: programs_desktop.sh BIN_DIR WM_CLOSE ASSETS}
wm_close=${2:?usage: programs_desktop.sh BIN_DIR WM_CLOSE ASSETS}
assets=${3:?usage: programs_desktop.sh BIN_DIR WM_CLOSE ASSETS}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/lib.sh"
desktop_init
start_xvfb
# Fillswatch reads its sample image from the working directory.
[[ -d "$assets" ]] && cd "$assets"

# program title [digit]: the digit, when given, is a scene key pressed after the first picture; the
# title is a pattern of the window's name, without spaces ('.' stands for one).
# The programs driven by a timer (Antmarch, Backbuffer, Pinwheel) run with their timers stopped:
# they hold the picture they paint before the first tick, which a headless run shows before any
# "tick" step. Ovalrace (random ellipses) is left out.
export WIN32_TIMERS=stopped
tested=0
while read -r program title key; do
  exe="$bin/$program"
  [[ -x "$exe" ]] || continue
  steps="snapshot $work/first.png"$'\n'
  [[ -n "$key" ]] && steps+="key 0x3$key"$'\n'"snapshot $work/scene.png"$'\n'
  headless "$exe" "$steps"
  start_qt "$exe" "$title"
  expect_picture first
  if [[ -n "$key" ]]; then
    xdotool key --window "$wid" "$key"
    wait_for 20 traced "key up 0x3$key" || fail "$title: key $key did not arrive; trace: $(trace_text)"
    expect_picture scene
  fi
  "$wm_close" "$wid" || fail "$title: could not send the close request"
  expect_exit "the close request to $title"
  echo "ok: $title"
  tested=$((tested + 1))
done <<'LIST'
strokeswatch Strokeswatch 6
fillswatch Fillswatch 5
radiashade Radiashade
typeslate Typeslate 4
unitscale Unitscale
figureline Figureline
coordshift Coordshift
hellowin Hello,.GDI\+
regionclip Regions.and.clipping
turnpetal Turning.petals
shapegallery Shapegallery.-.1:.shapes 2
textframe Text.in.a.frame:.trimming.and.measuring 2
zoomview Interpolation.modes
phototune Phototune
antmarch Antmarch
backbuffer Double.buffering.with.a.memory.DC
pinwheel Pinwheel.in.the.wind
hitprobe Hitprobe
LIST

# Hitprobe's beeps: heard where there is a sound device or server, and otherwise the display's
# bell, with nothing printed on the console either way.
if [[ -x "$bin/hitprobe" ]]; then
  start_qt "$bin/hitprobe" Hitprobe
  xdotool mousemove --window "$wid" 185 110 click 1
  wait_for 20 traced "beep 0x0" || fail "Hitprobe: the click inside the glyph did not beep; trace: $(trace_text)"
  "$wm_close" "$wid" || fail "Hitprobe: could not send the close request"
  expect_exit "the close request to Hitprobe"
  ! grep -q "ALSA" "$work/program.log" || fail "Hitprobe's beep printed sound errors: $(cat "$work/program.log")"
  echo "ok: Hitprobe beeps quietly"
fi
echo "ok: $tested programs on Xvfb $DISPLAY match their headless snapshots"
