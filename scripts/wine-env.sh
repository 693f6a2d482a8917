# Shell functions that set up what the program needs to run under Wine on Linux: a private X
# display, a Wine prefix and a persistent wineserver. Sourced by the run, test and bench scripts.
# Everything started here is recorded in "$STATE/pids" (record_pid) and ended by stop_all.

export LC_ALL=zh_CN.UTF-8          # Wine's ANSI code page becomes 936 (GBK)
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko installers in a new prefix, and no Linux menu entries in the real home folder
# for the shortcuts an installer makes (Wine's menu builder writes them there).
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEARCH=win64

# make_prefix DIR [managed]: creates a Wine prefix in DIR once. With "unmanaged", Wine places
# its windows itself (no 2 s wait per hidden window without a window manager) and never shows
# its crash dialog: the set-up for tests.
make_prefix() {
    local dir=$1 mode=${2:-managed}
    if [ ! -f "$dir/system.reg" ]; then
        mkdir -p "$dir"
        WINEPREFIX=$dir run_detached wineboot -i
        WINEPREFIX=$dir run_detached wineserver -w
        if [ "$mode" = unmanaged ]; then
            WINEPREFIX=$dir run_detached wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f
            WINEPREFIX=$dir run_detached wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f
            WINEPREFIX=$dir run_detached wineserver -w
        fi
    fi
    # Wine draws the buttons of a title bar (minimise, close) as glyphs of its Marlett font,
    # which this Wine finds only in the prefix's Fonts folder: without it they show as "0 1 r".
    local marlett=/usr/share/wine/fonts/marlett.ttf fonts=$dir/drive_c/windows/Fonts
    if [ -f "$marlett" ] && [ ! -f "$fonts/marlett.ttf" ]; then
        mkdir -p "$fonts"
        cp "$marlett" "$fonts/"
    fi
    export WINEPREFIX=$dir
}

# import_demo_settings: the demo settings of demo-settings.reg, imported into WINEPREFIX's
# 32-bit registry view (the one the program reads) on the prefix's first use.
import_demo_settings() {
    if [ ! -f "$WINEPREFIX/.demo-settings" ]; then
        local file
        file=$(winepath -w "$(dirname "${BASH_SOURCE[0]}")/demo-settings.reg")
        run_detached wine reg import "$file" /reg:32
        touch "$WINEPREFIX/.demo-settings"
    fi
}

# close_descriptors: closes every descriptor of this shell above 2. Only in a subshell that
# then starts a program: the script itself is read through one of them.
close_descriptors() {
    local fd
    for fd in /proc/$BASHPID/fd/*; do
        fd=${fd##*/}
        [ "$fd" -gt 2 ] && eval "exec $fd>&-" 2>/dev/null
    done
    return 0
}

# run_detached COMMAND...: runs the command to its end in a session of its own, with standard
# input, output and error on /dev/null and no other descriptor of the caller's (ctest keeps its
# log open as descriptor 3); answers its exit code. Wine keeps what a program starts on demand
# (its services, the desktop) as long as its server runs: what they inherit, they hold open
# until then, and whoever reads the other end (ctest, a test's output) waits for them.
run_detached() {
    ( close_descriptors; exec setsid -w "$@" ) </dev/null >/dev/null 2>&1
}

# start_detached COMMAND...: the same in the background, recorded so that stop_all ends it.
start_detached() {
    ( close_descriptors; exec setsid "$@" ) </dev/null >/dev/null 2>&1 &
    record_pid $!
}

# record_pid PID: remembers a process this state started, with its start time, so that stop_all
# never ends a process the system has since given the same pid.
record_pid() {
    echo "$1 $(process_start "$1")" >>"$STATE/pids"
}

# forget_pid PID: a recorded process that has ended by itself.
forget_pid() {
    [ -f "$STATE/pids" ] && sed -i "/^$1 /d" "$STATE/pids"
    return 0
}

# process_start PID: the process's start time in clock ticks since boot, or nothing.
process_start() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 0
    stat=${stat##*) }   # the fields after the command name, which may hold spaces
    set -- $stat
    echo "${20}"
}

# start_xvfb: a private virtual display of its own number; exports DISPLAY.
start_xvfb() {
    local numberFile="$STATE/display"
    rm -f "$numberFile"
    # Its own session: a Ctrl+C in the terminal ends the scripts, which end Wine before it.
    ( close_descriptors; exec setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp \
        3>"$numberFile" ) </dev/null >/dev/null 2>&1 &
    record_pid $!
    local deadline=$((SECONDS + 30))
    while [ ! -s "$numberFile" ]; do
        [ $SECONDS -lt $deadline ] || { echo "Xvfb did not start" >&2; return 1; }
        sleep 0.05
    done
    export DISPLAY=:$(head -n1 "$numberFile")
}

# start_wineserver TOOLS_DIR: a persistent server for WINEPREFIX, its services and its desktop,
# and returns once all are up. Wine starts each on demand, and what it starts inherits the
# starting program's descriptors: started here, detached, they hold nothing of anyone's. The
# desktop stays up while a program uses it: DesktopUp.exe (in TOOLS_DIR, the build folder) does
# until the server ends. After this each program starts in tens of milliseconds.
start_wineserver() {
    local tools=$1 server ready=$STATE/desktop-up deadline=$((SECONDS + 60))
    start_detached wineserver -f -p
    server=$!
    echo "$WINEPREFIX" >"$STATE/wineprefix"
    # The server works in its own folder and listens there once it is up; a program started
    # before that would start a server of its own.
    while [ ! -S "/proc/$server/cwd/socket" ]; do
        [ $SECONDS -lt $deadline ] || { echo "the Wine server of $WINEPREFIX did not start" >&2; return 1; }
        sleep 0.05
    done
    run_detached wine cmd /c exit
    rm -f "$ready"
    start_detached wine "$tools/DesktopUp.exe" "Z:$ready"
    local holder=$!
    while [ ! -s "$ready" ]; do
        if ! kill -0 "$holder" 2>/dev/null || [ $SECONDS -ge $deadline ]; then
            echo "the Wine desktop of $WINEPREFIX did not come up ($tools/DesktopUp.exe)" >&2
            return 1
        fi
        sleep 0.05
    done
}

# stop_all: ends everything this state started: first the Wine processes of its prefix (the
# server's -k ends exactly its own clients, which would otherwise outlive a killed server and
# keep polling), then, by process id, what is recorded in "$STATE/pids", newest first.
stop_all() {
    if [ -f "$STATE/wineprefix" ]; then
        WINEPREFIX=$(cat "$STATE/wineprefix") wineserver -k >/dev/null 2>&1
        rm -f "$STATE/wineprefix"
    fi
    [ -f "$STATE/pids" ] || return 0
    local pid start ours=()
    while read -r pid start; do
        [ -n "$start" ] && [ "$(process_start "$pid")" = "$start" ] && ours=("$pid" "${ours[@]}")
    done <"$STATE/pids"
    for pid in "${ours[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${ours[@]}"; do
        local waited=0
        while kill -0 "$pid" 2>/dev/null && [ $waited -lt 100 ]; do sleep 0.05; waited=$((waited + 1)); done
        kill -9 "$pid" 2>/dev/null || true
    done
    rm -f "$STATE/pids"
}

# start_demo_desktop TOOLS_DIR [managed|unmanaged]: a private display, the prefix
# "$STATE/prefix" with the demo settings and its persistent server and desktop: where the
# program runs without a display of the user's.
start_demo_desktop() {
    start_xvfb
    make_prefix "$STATE/prefix" "${2:-managed}"
    start_wineserver "$1"
    import_demo_settings
}

# write_env FILE: the environment a later process needs to reach this display and server.
write_env() {
    {
        echo "export LC_ALL=$LC_ALL WINEDEBUG=$WINEDEBUG WINEDLLOVERRIDES='$WINEDLLOVERRIDES'"
        echo "export WINEARCH=$WINEARCH WINEPREFIX='$WINEPREFIX' DISPLAY=$DISPLAY"
    } >"$1"
}
