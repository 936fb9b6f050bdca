#!/bin/bash
# A second start of the real program, while the first one's window is up and its sweep done,
# ends by itself with status 0, prints nothing and leaves the one window; the printers were
# asked once each, by the first start alone (the devices' report has one connection per
# printer).
#   window_second_start_test.sh PELORIX X_WINDOW LAB_SCRIPT SCENARIO
set -euo pipefail
PELORIX=$1 X_WINDOW=$2 LAB_SCRIPT=$3 SCENARIO=$4
. "$(dirname "$0")/window_lab.sh"

command -v xdotool >/dev/null 2>&1 || { echo "SKIPPED: needs xdotool"; exit 77; }

start_program
# The scan starts 300 ms after the window; the slowest mixed device takes about 2.2 s.
sleep 5
second_output=$(mktemp)
trap 'stop_program; rm -f "$second_output"' EXIT
expect_second_start_to_end "$second_output" "$PELORIX"
[ ! -s "$second_output" ] || fail "the second start printed: $(head -c 2000 "$second_output")"
expect_one_connection_each "$("$LAB_SCRIPT" report "$PELORIX_LAB")" "$(printers_of "$SCENARIO")"
close_and_expect_exit_within 3
expect_quiet_stderr
