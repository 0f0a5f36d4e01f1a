#!/usr/bin/env bash
# tests/desktop/messages_desktop.sh TEST_BINARY: the window message sequence test on a private X
# server (no window manager) through the Qt backend; the same expectations as the headless run.
# Exits 0 on success, 1 on failure, 77 when the display tools are missing outside CI.
set -uo pipefail
exe=${1:?usage: messages_desktop.sh TEST_BINARY}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
bin=$(dirname "$exe")
source "$here/lib.sh"
desktop_init
start_xvfb
WIN32_BACKEND=qt timeout 120 "$exe" || fail "the message sequence differs on the desktop"
