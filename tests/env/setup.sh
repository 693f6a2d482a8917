#!/usr/bin/env bash
# Test fixture: a private Xvfb, the test Wine prefix and a persistent wineserver for one ctest run.
# Usage: setup.sh STATE_DIR
set -eu
STATE=$1
mkdir -p "$STATE"
. "$(dirname "$0")/../../scripts/wine-env.sh"
"$(dirname "$0")/teardown.sh" "$STATE"
start_xvfb
make_prefix "$STATE/prefix" unmanaged
start_wineserver
write_env "$STATE/env.sh"
echo "test environment: DISPLAY=$DISPLAY WINEPREFIX=$WINEPREFIX"
