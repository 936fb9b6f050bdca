#!/bin/bash
# A second start of the real program, while the first one's window is up and its sweep done,
# ends by itself with status 0 and leaves one window titled Pelorix; the printers were asked
# once each, by the first start alone (the devices' report has one connection per printer).
#   window_second_start_test.sh PELORIX X_WINDOW LAB_SCRIPT SCENARIO
set -euo pipefail
PELORIX=$1 X_WINDOW=$2 LAB_SCRIPT=$3 SCENARIO=$4
. "$(dirname "$0")/window_lab.sh"

command -v xdotool >/dev/null 2>&1 || { echo "SKIPPED: needs xdotool"; exit 77; }

start_program
# The scan starts 300 ms after the window; the slowest mixed device takes about 2.2 s.
sleep 5

second_stderr=$(mktemp)
trap 'stop_program; rm -f "$second_stderr"' EXIT
"$PELORIX" 2>"$second_stderr" &
second=$!
for _ in $(seq 200); do
    kill -0 "$second" 2>/dev/null || break
    sleep 0.05
done
if kill -0 "$second" 2>/dev/null; then
    kill -KILL "$second"
    fail "the second start still runs 10 s later"
fi
wait "$second" || fail "the second start ended with status $?"
[ ! -s "$second_stderr" ] || fail "the second start wrote on stderr: $(head -c 2000 "$second_stderr")"
echo "the second start ended by itself"

windows=$(xdotool search --onlyvisible --name '^Pelorix$' | wc -l)
[ "$windows" = 1 ] || fail "$windows windows titled Pelorix, not one"
kill -0 "$program" 2>/dev/null || fail "the first start has ended"

report=$("$LAB_SCRIPT" report "$PELORIX_LAB")
for host in $(printers_of "$SCENARIO"); do
    connections=$(grep -c "^192.168.1.$host " "$report" || true)
    [ "$connections" = 1 ] ||
        fail "printer 192.168.1.$host had $connections connections, not one: $(grep "^192.168.1.$host " "$report")"
done
echo "every printer was asked once, by the first start"
close_and_expect_exit_within 3
expect_quiet_stderr
