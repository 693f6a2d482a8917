#!/usr/bin/env bash
# Runs a Windows test program in the test environment that setup.sh made, and ends when it ends.
# The program's output reaches ctest through a file, not through ctest's pipe: a process the
# test leaves behind (an uninstaller's copy, a program a failed test did not end) inherits the
# program's output and would hold the pipe open, and ctest would wait for it until the time-out.
# Usage: wine-run.sh STATE_DIR PROGRAM.exe [ARGS...]
STATE=$1
shift
if [ ! -f "$STATE/env.sh" ]; then
    echo "no test environment in $STATE: run the tests through ctest" >&2
    exit 2
fi
. "$(dirname "$0")/../../scripts/wine-env.sh"
. "$STATE/env.sh"
output=$(mktemp "$STATE/output.XXXXXX")
# The program runs as a child of a subshell that waits for it, so that once it has ended its
# process id is gone at once (a child of ours would stay a zombie until we wait for it).
(
    close_descriptors
    wine "$@" </dev/null >"$output" 2>&1 &
    echo $! >"$output.pid"
    wait $!
    echo $? >"$output.code"
) &
runner=$!
while [ ! -s "$output.pid" ]; do sleep 0.01; done
# Passes the output on as it comes, and ends once the program has ended and all it wrote is out.
tail -n +1 -s 0.1 -f --pid="$(cat "$output.pid")" "$output"
wait "$runner"
code=$(cat "$output.code")
rm -f "$output" "$output.pid" "$output.code"
exit "$code"
