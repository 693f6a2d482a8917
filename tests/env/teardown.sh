#!/usr/bin/env bash
# Test fixture: ends what setup.sh started, by process id.
# Usage: teardown.sh STATE_DIR
set -u
STATE=$1
. "$(dirname "$0")/../../scripts/wine-env.sh"
stop_all
rm -f "$STATE/env.sh"
