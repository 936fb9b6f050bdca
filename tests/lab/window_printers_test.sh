#!/bin/bash
# The real program on the mixed scenario: its window comes up, the scan runs by itself, and
# every printer of the scenario was asked with both command lines, the pause between them.
# A picture of the finished window is kept.
#   window_printers_test.sh PELORIX X_WINDOW LAB_SCRIPT SCENARIO SCREENSHOT
set -euo pipefail
PELORIX=$1 X_WINDOW=$2 LAB_SCRIPT=$3 SCENARIO=$4 SCREENSHOT=$5
. "$(dirname "$0")/window_lab.sh"

# The scan starts 300 ms after the window; the slowest mixed device takes about 2.2 s.
SWEEP_DONE_S=4

start_program
# The window offers its icon to the window manager, from the smallest drawing to the largest.
icons=$("$X_WINDOW" icons Pelorix) || fail "the window offers no icon (_NET_WM_ICON)"
for size in 16x16 256x256; do
    [[ " $icons " == *" $size "* ]] || fail "no $size icon among: $icons"
done
echo "window icons: $icons"
sleep "$SWEEP_DONE_S"
mkdir -p "$(dirname "$SCREENSHOT")"
"$X_WINDOW" shot Pelorix "$SCREENSHOT" || fail "no screenshot"
echo "screenshot: $SCREENSHOT"
close_and_expect_exit_within 3
expect_quiet_stderr

expect_both_lines_asked "$("$LAB_SCRIPT" report "$PELORIX_LAB")" "$(printers_of "$SCENARIO")"
