#!/usr/bin/env bash
# Runs the built program under Wine in a project-local prefix that holds the demo settings.
# With a display it shows there; without one it runs on a private virtual display, saves a
# screenshot of the window and keeps running until Ctrl+C.
# Usage: run.sh BUILD_DIR
set -eu
BUILD=$(cd "$1" && pwd)
ROOT=$(cd "$(dirname "$0")/.." && pwd)
STATE=$BUILD/run
mkdir -p "$STATE"
. "$ROOT/scripts/wine-env.sh"

if [ -n "${DISPLAY:-}" ]; then
    make_prefix "$STATE/prefix"
    import_demo_settings
    exec wine "$BUILD/Corvessa.exe"
fi

trap 'stop_all; exit 0' INT TERM
trap stop_all EXIT
start_demo_desktop "$BUILD"
# In a session of its own, as the display and the desktop are: Ctrl+C reaches only this script,
# which ends Wine before the display, so no Wine process sees its display vanish.
start_detached wine "$BUILD/Corvessa.exe"
read -r x y w h < <(wine "$BUILD/WaitWindow.exe" "CorvessaSSH连接器!" 60000 | tr -d '\r')
shot=$STATE/screenshot.png
import -window root -crop "${w}x${h}+${x}+${y}" +repage "$shot"
echo "The program runs on the virtual display $DISPLAY; screenshot of its window: $shot"
echo "Press Ctrl+C to end it."
wait
