# Sourced, after private_session.sh, by the lab tests that read the window through the
# accessibility tree: how they fail, and the check for the reader they need.
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
require_pyatspi() {
    /usr/bin/python3 -c "import pyatspi" 2>/dev/null ||
        { echo "skipped: python3-pyatspi is not installed"; exit 77; }
}
