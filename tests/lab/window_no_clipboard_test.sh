#!/bin/bash
# The real program on a Wayland desktop without a seat (Weston's headless backend), where no
# clipboard can be set: "Copy IP" says it could not copy and keeps its caption. Read through
# the accessibility tree. Run inside a lab client namespace.
#   window_no_clipboard_test.sh PELORIX WINDOW_ATSPI
set -euo pipefail
. "$(dirname "$0")/private_session.sh"
PELORIX=$1 ATSPI=$2
. "$(dirname "$0")/atspi_test.sh"
. "$(dirname "$0")/weston.sh"
require_wayland
require_pyatspi

start_weston --backend=headless-backend.so

QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=$runtime/wayland-lab QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    "$PELORIX" 2>"$runtime/program.log" &
program=$!
"$ATSPI" wait-finished 20 || fail "the scan did not finish within 20 s"
"$ATSPI" press "Copy IP"
for _ in $(seq 50); do
    [[ $("$ATSPI" status) == "⚠"* ]] && break
    sleep 0.1
done
status=$("$ATSPI" status)
[[ $status == "⚠  Could not copy 192.168.1."*": the clipboard is not available." ]] ||
    fail "after \"Copy IP\" without a clipboard: $status"
[ "$("$ATSPI" cards)" -gt 0 ] || fail "no cards"
! "$ATSPI" press "✓ Copied!" 2>/dev/null || fail "the caption says \"✓ Copied!\""
echo "without a seat: $status"
