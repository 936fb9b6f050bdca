#!/bin/bash
# Closing the real program's window in the middle of a sweep of silent listeners (every
# probe then waits up to 2 s for a reply) takes the window away and ends the process
# within 3 s.
#   window_close_test.sh PELORIX X_WINDOW
set -euo pipefail
PELORIX=$1 X_WINDOW=$2
. "$(dirname "$0")/window_lab.sh"

start_program
# The scan starts 300 ms after the window; a second in, every worker holds a connection.
sleep 1
close_and_expect_exit_within 3
