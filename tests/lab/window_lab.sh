# Shared by the window tests: starts the real program on this X display (the test runs
# inside a lab client namespace, under lab/with_xvfb) and stops it when the test ends.
#   PELORIX, X_WINDOW: the program and the lab's x_window tool

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

program=
program_stderr=
stop_program() {
    if [ -n "$program" ] && kill -0 "$program" 2>/dev/null; then
        kill -KILL "$program"
    fi
    [ -z "$program_stderr" ] || rm -f "$program_stderr"
}
trap stop_program EXIT

start_program() {
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
    program_stderr=$(mktemp)
    "$PELORIX" 2>"$program_stderr" &
    program=$!
    "$X_WINDOW" wait Pelorix 5000 || fail "no window titled Pelorix within 5 s"
}

# Closes the window as the close box does; fails unless the window has gone 500 ms later
# and the process ends within $1 seconds.
close_and_expect_exit_within() {
    local limit_s=$1 start elapsed_ms
    start=$(date +%s%N)
    "$X_WINDOW" close Pelorix || fail "could not ask the window to close"
    sleep 0.5
    ! "$X_WINDOW" wait Pelorix 0 || fail "the window is still on screen 500 ms after closing"
    for _ in $(seq $((limit_s * 20))); do
        kill -0 "$program" 2>/dev/null || break
        sleep 0.05
    done
    elapsed_ms=$((($(date +%s%N) - start) / 1000000))
    kill -0 "$program" 2>/dev/null && fail "still running ${elapsed_ms} ms after the window was closed"
    wait "$program" || fail "the program exited with status $?"
    program=
    echo "the program ended ${elapsed_ms} ms after the window was closed"
}

# The program prints nothing at all, from start to end (a libpng warning about the logo,
# say, would be a fault).
expect_quiet_stderr() {
    [ ! -s "$program_stderr" ] || fail "the program wrote on stderr: $(head -c 2000 "$program_stderr")"
}

# The host numbers of the printers in scenario file $1.
printers_of() {
    awk '!/^[[:space:]]*#/ && $2 == "printer" { print $1 }' "$1"
}

# Fails unless every printer host in $2 was asked both command lines, in one connection with
# the pause between them, according to the devices' report $1.
expect_both_lines_asked() {
    local report=$1 printers=$2 host
    [ -n "$printers" ] || fail "the scenario has no printers"
    for host in $printers; do
        grep -qF "192.168.1.$host 1 received=^XSET,IMMEDIATE,1\r\n~S,CHECK\r\n chunks=2 " "$report" ||
            fail "printer 192.168.1.$host was not asked both lines: $(grep "^192.168.1.$host " "$report")"
    done
    echo "every printer ($(echo $printers)) saw both command lines"
}

# Starts the program once more while the first one's window is up (COMMAND... starts it, its
# output going to file $1): that start must end by itself within 10 s with status 0 and leave
# one window titled Pelorix on screen, the first one's.
expect_second_start_to_end() {
    local output=$1 second windows
    shift
    "$@" >"$output" 2>&1 &
    second=$!
    for _ in $(seq 200); do
        kill -0 "$second" 2>/dev/null || break
        sleep 0.05
    done
    if kill -0 "$second" 2>/dev/null; then
        kill -KILL "$second"
        fail "the second start still runs 10 s later (see $output)"
    fi
    wait "$second" || fail "the second start ended with status $? (see $output)"
    windows=$(xdotool search --onlyvisible --name '^Pelorix$' | wc -l)
    [ "$windows" = 1 ] || fail "$windows windows titled Pelorix after the second start, not one"
    kill -0 "$program" 2>/dev/null || fail "the first start ended with the second"
    echo "the second start ended by itself and left the one window"
}

# Fails unless each printer host in $2 had exactly one connection, according to the devices'
# report $1: no start but the first swept.
expect_one_connection_each() {
    local report=$1 printers=$2 host connections
    for host in $printers; do
        connections=$(grep -c "^192.168.1.$host " "$report" || true)
        [ "$connections" = 1 ] || fail "printer 192.168.1.$host had $connections connections," \
            "not one: $(grep "^192.168.1.$host " "$report")"
    done
    echo "every printer ($(echo $printers)) was asked once"
}
