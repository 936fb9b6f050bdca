# Sourced first by the lab tests that read the window through the accessibility tree: runs
# the test again inside a session bus of its own, with a runtime folder of its own. The
# accessibility bus keeps its socket in that folder (without one, in ~/.cache/at-spi, named by
# the X display alone), so tests in other namespaces on a display of the same number cannot
# take each other's bus away.
if [ -z "${PELORIX_PRIVATE_SESSION:-}" ]; then
    command -v dbus-run-session >/dev/null 2>&1 ||
        { echo "skipped: dbus-run-session (dbus) is not installed"; exit 77; }
    XDG_RUNTIME_DIR=$(mktemp -d)
    chmod 700 "$XDG_RUNTIME_DIR"
    export XDG_RUNTIME_DIR PELORIX_PRIVATE_SESSION=1
    status=0
    dbus-run-session -- "$0" "$@" || status=$?
    rm -rf "$XDG_RUNTIME_DIR"
    exit "$status"
fi
