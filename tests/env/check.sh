#!/usr/bin/env bash
# Test of the test environment, run after setup.sh and before any test program: the prefix's
# desktop is up, exactly one desktop process runs, in a session of its own with its output on
# /dev/null, and no Wine process of the prefix holds a descriptor of ctest's (its output pipe,
# its log) or runs in ctest's session. A test would otherwise start the desktop or a service on
# demand, hand it its output, and ctest would wait for that until the time-out.
# Usage: check.sh STATE_DIR
set -u
STATE=$1
. "$STATE/env.sh"

failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

# What our own descriptors are: what ctest handed this test, and so every test.
ours=()
for fd in /proc/$$/fd/*; do
    target=$(readlink "$fd") || continue
    [ "$target" = /dev/null ] || ours+=("$target")
done
session=$(ps -o sid= -p $$ | tr -d ' ')

desktops=()
for dir in /proc/[0-9]*; do
    pid=${dir#/proc/}
    tr '\0' '\n' 2>/dev/null <"$dir/environ" | grep -qxF "WINEPREFIX=$WINEPREFIX" || continue
    command=$(tr '\0' ' ' 2>/dev/null <"$dir/cmdline" | sed 's/ *$//') || continue
    [ "$(ps -o sid= -p "$pid" | tr -d ' ')" != "$session" ] || fail "$pid ($command) runs in ctest's session"
    for fd in "$dir"/fd/*; do
        target=$(readlink "$fd") || continue
        for mine in "${ours[@]}"; do
            [ "$target" != "$mine" ] || fail "$pid ($command) holds ctest's $target as descriptor ${fd##*/}"
        done
    done
    case $command in
        *'explorer.exe /desktop'*) desktops+=("$pid") ;;
    esac
done

if [ ${#desktops[@]} -ne 1 ]; then
    fail "${#desktops[@]} desktop processes of $WINEPREFIX, not one"
else
    desktop=${desktops[0]}
    [ "$(ps -o sid= -p "$desktop" | tr -d ' ')" != "$session" ] || fail "the desktop runs in ctest's session"
    for fd in 0 1 2; do
        target=$(readlink "/proc/$desktop/fd/$fd")
        [ "$target" = /dev/null ] || fail "the desktop's descriptor $fd is $target, not /dev/null"
    done
    up=$(tr -d '\r\n' <"$STATE/desktop-up" 2>/dev/null)
    [ -n "$up" ] || fail "DesktopUp.exe did not report the desktop"
fi

[ $failures -eq 0 ] && echo "the desktop ($desktop) is up, alone, detached; no Wine process holds ctest's descriptors"
exit $((failures > 0))
