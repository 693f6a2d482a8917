#!/usr/bin/env bash
# Takes the pictures of the README: the real program under Wine on a private 24-bit virtual
# display with the demo settings. Saves docs/screenshots/main-window.png (the main window) and
# docs/screenshots/about-box.png (the About box, its credits part-way up the frame) and
# docs/screenshots/setup-settings.png (the installer's settings page, filled in from the demo
# settings), then ends everything it started, by process id.
# Usage: screenshots.sh BUILD_DIR
set -eu
BUILD=$(cd "$1" && pwd)
ROOT=$(cd "$(dirname "$0")/.." && pwd)
STATE=$BUILD/screenshots
OUT=$ROOT/docs/screenshots
mkdir -p "$STATE" "$OUT"
. "$ROOT/scripts/wine-env.sh"

MAIN_TITLE="CorvessaSSH连接器!"
ABOUT_TITLE="关于 CorvessaSSH连接器!"
# The credits have come this many pixels (steps of 80 ms) up from the frame's bottom edge.
CREDITS_RISE=45

driver() {
    wine "$BUILD/bench/BenchDriver.exe" "$@" | tr -d '\r'
}

# shoot WINDOW_TITLE FILE: the window's rectangle, once it is fully revealed and painted.
shoot() {
    local x y w h
    read -r x y w h < <(wine "$BUILD/WaitWindow.exe" "$1" 30000 | tr -d '\r')
    driver idle "$1" 30000 >/dev/null
    import -window root -crop "${w}x${h}+${x}+${y}" +repage "$2"
    echo "$2: ${w} x ${h} at ($x, $y)"
}

trap 'set +e; stop_all' EXIT
trap 'exit 1' INT TERM
start_demo_desktop "$BUILD" unmanaged

wine "$BUILD/Corvessa.exe" >/dev/null 2>&1 &
programPid=$!
record_pid "$programPid"
shoot "$MAIN_TITLE" "$OUT/main-window.png"

driver command "$MAIN_TITLE" 1009
wine "$BUILD/WaitWindow.exe" "$ABOUT_TITLE" 30000 >/dev/null
# Poll the scroller's place until the credits are part-way up (about 3.5 s of scrolling).
deadline=$((SECONDS + 30))
while :; do
    read -r creditsTop frameHeight < <(driver credits)
    [ "$creditsTop" -gt $((frameHeight - CREDITS_RISE)) ] || break
    [ $SECONDS -lt $deadline ] || { echo "screenshots: the credits do not move" >&2; exit 1; }
    sleep 0.05
done
shoot "$ABOUT_TITLE" "$OUT/about-box.png"

driver command "$ABOUT_TITLE" 2001
driver idle "$MAIN_TITLE" 30000 >/dev/null
driver command "$MAIN_TITLE" 1002
deadline=$((SECONDS + 20))
while [ -e /proc/$programPid ] && [ "$(awk '{ print $3 }' /proc/$programPid/stat 2>/dev/null)" != Z ]; do
    [ $SECONDS -lt $deadline ] || { echo "screenshots: Corvessa.exe did not end" >&2; exit 1; }
    sleep 0.05
done
forget_pid "$programPid"   # ended: no longer ours to stop

# The installer's settings page: the fourth page of its wizard.
version=$(sed -n 's/^project(Corvessa VERSION \([0-9.]*\).*/\1/p' "$ROOT/CMakeLists.txt")
wine "$BUILD/setup/Corvessa-$version-setup.exe" >/dev/null 2>&1 &
record_pid $!
read -r x y w h < <(wine "$BUILD/WizardNext.exe" "CorvessaSSH连接器 $version 安装" 3 30000 | tr -d '\r')
import -window root -crop "${w}x${h}+${x}+${y}" +repage "$OUT/setup-settings.png"
echo "$OUT/setup-settings.png: ${w} x ${h} at ($x, $y)"
