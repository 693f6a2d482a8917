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
        WINEPREFIX=$dir wineboot -i >/dev/null 2>&1
        WINEPREFIX=$dir wineserver -w
        if [ "$mode" = unmanaged ]; then
            WINEPREFIX=$dir wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
            WINEPREFIX=$dir wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
            WINEPREFIX=$dir wineserver -w
        fi
    fi
    export WINEPREFIX=$dir
}

# import_demo_settings: the demo settings of demo-settings.reg, imported into WINEPREFIX's
# 32-bit registry view (the one the program reads) on the prefix's first use.
import_demo_settings() {
    if [ ! -f "$WINEPREFIX/.demo-settings" ]; then
        local file
        file=$(winepath -w "$(dirname "${BASH_SOURCE[0]}")/demo-settings.reg")
        wine reg import "$file" /reg:32 >/dev/null 2>&1
        touch "$WINEPREFIX/.demo-settings"
    fi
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
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numberFile" >/dev/null 2>&1 &
    record_pid $!
    local deadline=$((SECONDS + 30))
    while [ ! -s "$numberFile" ]; do
        [ $SECONDS -lt $deadline ] || { echo "Xvfb did not start" >&2; return 1; }
        sleep 0.05
    done
    export DISPLAY=:$(head -n1 "$numberFile")
}

# start_wineserver: a persistent server for WINEPREFIX, warmed up by one throwaway start, so each
# later program starts in tens of milliseconds. The desktop process starts here too, with its
# output going nowhere: started on demand by the first program that needs a desktop, it would
# hold that program's output open (a test's, to ctest) until the server ends.
start_wineserver() {
    setsid wineserver -f -p </dev/null >/dev/null 2>&1 &
    record_pid $!
    echo "$WINEPREFIX" >"$STATE/wineprefix"
    wine cmd /c exit >/dev/null 2>&1
    setsid wine explorer.exe /desktop </dev/null >/dev/null 2>&1 &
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

# start_demo_desktop [managed|unmanaged]: a private display, the prefix "$STATE/prefix" with the
# demo settings and its persistent server: where the program runs without a display of the user's.
start_demo_desktop() {
    start_xvfb
    make_prefix "$STATE/prefix" "${1:-managed}"
    start_wineserver
    import_demo_settings
}

# write_env FILE: the environment a later process needs to reach this display and server.
write_env() {
    {
        echo "export LC_ALL=$LC_ALL WINEDEBUG=$WINEDEBUG WINEDLLOVERRIDES='$WINEDLLOVERRIDES'"
        echo "export WINEARCH=$WINEARCH WINEPREFIX='$WINEPREFIX' DISPLAY=$DISPLAY"
    } >"$1"
}
