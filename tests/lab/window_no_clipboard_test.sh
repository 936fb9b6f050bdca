#!/bin/bash
# The real program on a Wayland desktop without a seat (Weston's headless backend), where no
# clipboard can be set: "Copy IP" says it could not copy and keeps its caption. Read through
# the accessibility tree. Run inside a lab client namespace.
#   window_no_clipboard_test.sh PELORIX WINDOW_ATSPI
set -euo pipefail
. "$(dirname "$0")/private_session.sh"
PELORIX=$1 ATSPI=$2

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
command -v weston >/dev/null 2>&1 || { echo "skipped: weston is not installed"; exit 77; }
[ -e /usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqwayland-generic.so ] ||
    { echo "skipped: Qt's Wayland platform (qt6-wayland) is not installed"; exit 77; }
/usr/bin/python3 -c "import pyatspi" 2>/dev/null ||
    { echo "skipped: python3-pyatspi is not installed"; exit 77; }

runtime=$XDG_RUNTIME_DIR
compositor= program=
cleanup() {
    for pid in $program $compositor; do
        kill -KILL "$pid" 2>/dev/null || true
    done
}
trap cleanup EXIT

weston --backend=headless-backend.so --socket=wayland-lab --idle-time=0 --no-config \
    >"$runtime/weston.log" 2>&1 &
compositor=$!
for _ in $(seq 100); do
    [ -S "$runtime/wayland-lab" ] && break
    sleep 0.05
done
[ -S "$runtime/wayland-lab" ] || fail "Weston gave no socket within 5 s: $(tail -5 "$runtime/weston.log")"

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
