#!/usr/bin/env bash
# Runs a Windows test program in the test environment that setup.sh made.
# Usage: wine-run.sh STATE_DIR PROGRAM.exe [ARGS...]
STATE=$1
shift
if [ ! -f "$STATE/env.sh" ]; then
    echo "no test environment in $STATE: run the tests through ctest" >&2
    exit 2
fi
. "$STATE/env.sh"
exec wine "$@"
