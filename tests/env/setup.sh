#!/usr/bin/env bash
# Test fixture: a private Xvfb, the test Wine prefix, and its persistent wineserver, services and
# desktop, all up before the first test, for one ctest run.
# Usage: setup.sh STATE_DIR TOOLS_DIR   (TOOLS_DIR: the build folder, which holds DesktopUp.exe)
set -eu
STATE=$1 TOOLS=$2
mkdir -p "$STATE"
. "$(dirname "$0")/../../scripts/wine-env.sh"
"$(dirname "$0")/teardown.sh" "$STATE"
start_xvfb
make_prefix "$STATE/prefix" unmanaged
start_wineserver "$TOOLS"
write_env "$STATE/env.sh"
echo "test environment: DISPLAY=$DISPLAY WINEPREFIX=$WINEPREFIX"
