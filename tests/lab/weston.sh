# Sourced, after atspi_test.sh, by the lab tests that run the window on Wayland under Weston.
# require_wayland skips where Weston or Qt's Wayland platform is missing. start_weston
# OPTION... starts Weston with the socket wayland-lab in the runtime folder and waits for it;
# Weston and the program (its pid in $program) are killed when the test ends.
require_wayland() {
    command -v weston >/dev/null 2>&1 || { echo "skipped: weston is not installed"; exit 77; }
    [ -e /usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqwayland-generic.so ] ||
        { echo "skipped: Qt's Wayland platform (qt6-wayland) is not installed"; exit 77; }
}

runtime=$XDG_RUNTIME_DIR
compositor= program=
cleanup() {
    for pid in $program $compositor; do
        kill -KILL "$pid" 2>/dev/null || true
    done
}
trap cleanup EXIT

start_weston() {
    weston "$@" --socket=wayland-lab --idle-time=0 --no-config >"$runtime/weston.log" 2>&1 &
    compositor=$!
    for _ in $(seq 100); do
        [ -S "$runtime/wayland-lab" ] && break
        sleep 0.05
    done
    [ -S "$runtime/wayland-lab" ] ||
        fail "Weston gave no socket within 5 s: $(tail -5 "$runtime/weston.log")"
}
