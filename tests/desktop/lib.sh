# Shared steps of the desktop tests, sourced by them: a private Xvfb (no window manager), the
# program under the Qt backend, screenshots compared pixel for pixel with headless snapshots
# (the X server is 24-bit TrueColor, so there is no colour conversion and the tolerance is zero).
# Every wait is bounded; a failure says what differed and exits 1; missing tools exit 77 outside
# CI (reported as skipped) and fail in CI.

desktop_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# desktop_init: checks the tools, makes the work folder $work and arranges the clean-up.
desktop_init() {
  local missing=() tool
  for tool in Xvfb xdotool xprop import convert identify python3; do
    command -v "$tool" >/dev/null || missing+=("$tool")
  done
  if ((${#missing[@]})); then
    [[ -n "${CI:-}" ]] && fail "missing ${missing[*]} (tools/setup.sh installs them)"
    echo "SKIP: missing ${missing[*]} (run tools/setup.sh)" >&2
    exit 77
  fi
  work=$(mktemp -d)
  xvfb_pid=""
  prog_pid=""
  trap desktop_cleanup EXIT
  trap 'exit 1' INT TERM HUP
}

desktop_cleanup() {
  [[ -n "$prog_pid" ]] && kill "$prog_pid" 2>/dev/null
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null
  [[ -n "$xvfb_pid" ]] && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}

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
trace_text() { tr '\n' '|' <"$work/trace.txt"; }

# headless EXE SCRIPT: runs the program headless with the script text (snapshots into $work).
headless() {
  printf '%s' "$2" >"$work/script.txt"
  WIN32_BACKEND=headless WIN32_SCRIPT="$work/script.txt" timeout 120 "$1" >"$work/headless.log" 2>&1 ||
    fail "headless run of $1 failed: $(cat "$work/headless.log")"
}

# start_xvfb: a private X server; -displayfd picks a free display number and reports it once it listens.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  wait_for 30 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(head -n1 "$work/display")"
  # In a sanitizer build, leaks inside the system libraries Qt uses are not ours to report.
  export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$desktop_here/lsan.supp"
}

# start_qt EXE TITLE: starts the program on the desktop; sets $prog_pid and $wid once its window
# is there and has painted.
start_qt() {
  : >"$work/trace.txt"
  WIN32_BACKEND=qt WIN32_TRACE="$work/trace.txt" "$1" >"$work/program.log" 2>&1 &
  prog_pid=$!
  # Only a mapped window: Qt also names a hidden 1x1 helper window after the program, and X lists
  # the two in no fixed order.
  wid=$(timeout 30 xdotool search --sync --onlyvisible --name "^$2\$" 2>/dev/null | head -n1)
  [[ -n "$wid" ]] || fail "no window named $2 appeared; program said: $(cat "$work/program.log")"
  wait_for 30 traced "paint erase" || fail "$2 never painted"
}

# expect_picture NAME: the window's client area shows the headless snapshot $work/NAME.png. The
# program paints on its WM_PAINT and Qt shows it on its next turn of the event loop, so the
# screenshot is retaken until it matches, within the hang guard; the last one is judged.
# The screenshot is of the whole X window: with no window manager that is the client area alone,
# or, for a program with a menu bar (traced as "menu bar ..."), the menu bar above the client
# area. Then the client area is the bottom of the window, as wide as the window and as high as the
# snapshot; the window must be exactly as wide, and only a menu bar's height (1 to 40 pixels)
# taller, or the whole window is compared and the sizes are reported.
same_as() {
  rm -f "$work/desktop.png"
  import -window "$wid" "$work/desktop.png" 2>/dev/null || return 1
  local crop=() size w h
  if grep -q '^menu bar ' "$work/trace.txt" 2>/dev/null; then
    size=$(identify -format '%w %h' "$work/desktop.png" 2>/dev/null) || return 1
    read -r w h <<<"$size"
    if ((w == snapshot_w && h > snapshot_h && h - snapshot_h <= 40)); then
      crop=(-gravity SouthWest -crop "${snapshot_w}x${snapshot_h}+0+0" +repage)
    fi
  fi
  convert "$work/desktop.png" "${crop[@]}" -alpha off "$work/desktop.ppm" 2>/dev/null &&
    cmp -s "$work/$1.ppm" "$work/desktop.ppm"
}
expect_picture() {
  convert "$work/$1.png" -alpha off "$work/$1.ppm" || fail "cannot read the headless snapshot $1.png"
  read -r snapshot_w snapshot_h <<<"$(identify -format '%w %h' "$work/$1.png")"
  wait_for 20 same_as "$1" && return 0
  local report keep="$bin/../desktop-test-failure"
  report=$(python3 "$desktop_here/ppm_diff.py" "$work/$1.ppm" "$work/desktop.ppm")
  mkdir -p "$keep" && cp "$work/$1.png" "$keep/headless-$1.png" && cp "$work/desktop.png" "$keep/desktop-$1.png"
  fail "the desktop window differs from the headless snapshot $1: $report (images kept in $keep)"
}

# expect_exit WHAT: the program ends, with exit code 0, after WHAT was done to it.
expect_exit() {
  wait_for 30 eval '! kill -0 "$prog_pid" 2>/dev/null' || fail "the program did not exit after $1; trace: $(trace_text)"
  wait "$prog_pid"
  local code=$?
  prog_pid=""
  ((code == 0)) || fail "exit code $code after $1; program said: $(cat "$work/program.log")"
}
