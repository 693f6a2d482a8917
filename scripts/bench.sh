#!/usr/bin/env bash
# The benchmark (`make bench`): the program against a bare dialog that opens the same way, under
# Wine on a private virtual display. Prints every figure beside its target; a missed target is
# reported, never an error. It fails only when it cannot measure at all.
# Usage: bench.sh BUILD_DIR   (BENCH_PAIRS, BENCH_WARMUP, BENCH_NOISE_PAIRS change the run counts)
set -eu
BUILD=$(cd "$1" && pwd)
ROOT=$(cd "$(dirname "$0")/.." && pwd)
STATE=$BUILD/bench/env
mkdir -p "$STATE"
. "$ROOT/scripts/wine-env.sh"

PAIRS=${BENCH_PAIRS:-20}
WARMUP=${BENCH_WARMUP:-2}
NOISE_PAIRS=${BENCH_NOISE_PAIRS:-15}
PLAIN_RUNS=10
IDLE_SECONDS=5
SCROLL_SECONDS=10
LOG=$STATE/runs.log

MAIN_TITLE="CorvessaSSH连接器!"
ABOUT_TITLE="关于 CorvessaSSH连接器!"
PROGRAM=$BUILD/Corvessa.exe
BASELINE=$BUILD/bench/Baseline.exe
DRIVER=$BUILD/bench/BenchDriver.exe
PROBE=$BUILD/bench/AboutProbe.exe

driver() {
    wine "$DRIVER" "$@" | tr -d '\r'
}

# CPU time in nanoseconds that the threads of a Linux process have run, read from the kernel's
# scheduler statistics (nanosecond resolution; the clock ticks of /proc/PID/stat are 10 ms).
cpu_ns() {
    local total=0 task run
    for task in /proc/"$1"/task/*; do
        read -r run _ <"$task/schedstat" 2>/dev/null || continue
        total=$((total + run))
    done
    echo "$total"
}

now_ns() {
    date +%s%N
}

# The pid this script recorded whose command name starts with $1 (Xvfb, wineserver).
recorded_pid() {
    local pid
    for pid in $(cut -d' ' -f1 "$STATE/pids"); do
        case "$(cat /proc/"$pid"/comm 2>/dev/null)" in "$1"*) echo "$pid"; return 0 ;; esac
    done
    return 1
}

# verdict VALUE OPERATOR LIMIT: "met" or "MISSED".
verdict() {
    awk -v v="$1" -v op="$2" -v limit="$3" 'BEGIN {
        ok = (op == "<=") ? v <= limit : v < limit
        print ok ? "met" : "MISSED"
    }'
}

ms() {
    awk -v ns="$1" 'BEGIN { printf "%.1f", ns / 1e6 }'
}

# wait_gone PID SECONDS: polls until the process has ended (a zombie child has ended too).
wait_gone() {
    local deadline=$((SECONDS + $2))
    while [ -e /proc/"$1" ] && [ "$(awk '{ print $3 }' /proc/"$1"/stat 2>/dev/null)" != Z ]; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.05
    done
}

trap 'set +e; stop_all' EXIT
trap 'exit 1' INT TERM
start_demo_desktop "$BUILD" unmanaged
: >"$LOG"
XVFB_PID=$(recorded_pid Xvfb)
SERVER_PID=$(recorded_pid wineserver)

echo "Corvessa benchmark: Wine $(wine --version | tr -d '\r'), display $DISPLAY, $(nproc) cores,"
echo "  load average $(cut -d' ' -f1-3 /proc/loadavg); Xvfb pid $XVFB_PID, wineserver pid $SERVER_PID"
echo "  each run's figures: $LOG"
echo

echo "Executable size"
programSize=$(stat -c %s "$PROGRAM")
baselineSize=$(stat -c %s "$BASELINE")
printf "    %-44s%9d bytes (%.1f KiB)   target <= 64 KiB: %s\n" "Corvessa.exe" "$programSize" \
    "$(awk -v b="$programSize" 'BEGIN { print b / 1024 }')" "$(verdict "$programSize" "<=" 65536)"
printf "    %-44s%9d bytes (%.1f KiB)\n" "Baseline.exe" "$baselineSize" \
    "$(awk -v b="$baselineSize" 'BEGIN { print b / 1024 }')"
echo

echo "Start-up, working set and exit against the bare dialog with the same opening"
driver pairs "$PAIRS" "$WARMUP" Corvessa "$(winepath -w "$PROGRAM")" \
    Baseline "$(winepath -w "$BASELINE")" 1.15 1.10 2>>"$LOG"
echo
echo "Noise floor: the baseline against itself"
driver pairs "$NOISE_PAIRS" 1 Baseline "$(winepath -w "$BASELINE")" \
    "Baseline'" "$(winepath -w "$BASELINE")" 2>>"$LOG"
echo
echo "Information: the bare dialog without the opening"
driver runs "$PLAIN_RUNS" Plain "$(winepath -w "$BASELINE") --plain" 2>>"$LOG"
echo

# CPU time is read on the Linux side: GetProcessTimes on another process answers the caller's
# own times under Wine. The `wine` launcher script and Wine's loader exec themselves into the
# Windows program, so the pid of a background `wine PROGRAM` job is the Linux process that runs
# PROGRAM; its command name confirms it before anything is measured.
# start_measured EXE [ARGS]: starts it, waits until its main window is idle; sets measuredPid,
# width, height and steps.
start_measured() {
    wine "$@" >/dev/null 2>&1 &
    measuredPid=$!
    record_pid "$measuredPid"
    read -r _ _ width height steps < <(driver idle "$MAIN_TITLE" 30000)
    local name
    name=$(cat /proc/$measuredPid/comm 2>/dev/null || true)
    if [ "$name" != "$(basename "$1")" ]; then
        echo "bench: process $measuredPid is \"$name\", not $(basename "$1")" >&2
        exit 1
    fi
}

# close_measured: command 1002, then waits for the end; an ended pid is no longer ours to stop.
close_measured() {
    driver command "$MAIN_TITLE" 1002
    wait_gone $measuredPid 20 || { echo "bench: $measuredPid did not end after command 1002" >&2; exit 1; }
    forget_pid "$measuredPid"
}

# idle_cpu EXE: CPU time in nanoseconds of its process while its window is idle, read at 0, 0.5,
# IDLE_SECONDS and IDLE_SECONDS + 0.5 s from the moment the window is idle; prints "first tail
# steady": the first IDLE_SECONDS, the first half second alone, and IDLE_SECONDS after that half
# second. The half second holds what Wine does once the thread first waits: the X server's
# Expose events of the opening's region changes (over 800 for 262 steps). After it only the
# caret of the focused field blinks, every 0.5 s.
idle_cpu() {
    start_measured "$1"
    local c0 c1 c2 c3
    c0=$(cpu_ns $measuredPid)
    sleep 0.5                           # the measured intervals themselves, not waits
    c1=$(cpu_ns $measuredPid)
    sleep "$((IDLE_SECONDS - 1)).5"
    c2=$(cpu_ns $measuredPid)
    sleep 0.5
    c3=$(cpu_ns $measuredPid)
    close_measured
    echo "$((c2 - c0)) $((c1 - c0)) $((c3 - c1))"
}

# median3 A B C
median3() {
    printf '%s\n' "$@" | sort -n | sed -n 2p
}

# idle_row LABEL TARGET_NS PROGRAM_VALUES... -- BASELINE_VALUES...: medians, each run, verdict.
idle_row() {
    local label=$1 target=$2 programValues=() baselineValues=()
    shift 2
    while [ "$1" != -- ]; do programValues+=("$1"); shift; done
    shift
    baselineValues=("$@")
    local programMedian baselineMedian
    programMedian=$(median3 "${programValues[@]}")
    baselineMedian=$(median3 "${baselineValues[@]}")
    printf "    %-44s%9s%9s" "$label" "$(ms "$programMedian")" "$(ms "$baselineMedian")"
    [ -z "$target" ] || printf "   target < 10 ms: %s" "$(verdict "$programMedian" "<" "$target")"
    printf "\n        %-40s%s /%s\n" "each run" \
        "$(for v in "${programValues[@]}"; do printf ' %s' "$(ms "$v")"; done)" \
        "$(for v in "${baselineValues[@]}"; do printf ' %s' "$(ms "$v")"; done)"
}

echo "CPU time, read from Linux (all threads of the process)"
programFirst=(); programTail=(); programSteady=(); baselineFirst=(); baselineTail=(); baselineSteady=()
for run in 1 2 3; do
    read -r first tail steady < <(idle_cpu "$PROGRAM")
    programFirst+=("$first"); programTail+=("$tail"); programSteady+=("$steady")
    read -r first tail steady < <(idle_cpu "$BASELINE")
    baselineFirst+=("$first"); baselineTail+=("$tail"); baselineSteady+=("$steady")
done
printf "    %-44s%9s%9s   (ms, medians of 3 runs each)\n" "idle, the window shown and idle" Corvessa Baseline
idle_row "the first ${IDLE_SECONDS} s" 10000000 "${programFirst[@]}" -- "${baselineFirst[@]}"
idle_row "  of which the first 0.5 s" "" "${programTail[@]}" -- "${baselineTail[@]}"
idle_row "${IDLE_SECONDS} s after that first 0.5 s" 10000000 "${programSteady[@]}" -- \
    "${baselineSteady[@]}"

start_measured "$PROGRAM"
programPid=$measuredPid
driver command "$MAIN_TITLE" 1009
driver idle "$ABOUT_TITLE" 30000 >/dev/null
read -r creditsY0 frameHeight < <(driver credits)
cpu0=$(cpu_ns $programPid); server0=$(cpu_ns "$SERVER_PID"); xvfb0=$(cpu_ns "$XVFB_PID"); t0=$(now_ns)
sleep "$SCROLL_SECONDS"   # the measured interval
cpu1=$(cpu_ns $programPid); server1=$(cpu_ns "$SERVER_PID"); xvfb1=$(cpu_ns "$XVFB_PID"); t1=$(now_ns)
read -r creditsY1 _ < <(driver credits)
# One pixel per step; a cycle is the frame's height plus 205 steps.
moved=$((creditsY0 - creditsY1))
[ $moved -ge 0 ] || moved=$((moved + frameHeight + 205))
scrollNs=$((cpu1 - cpu0))
share=$(awk -v c=$scrollNs -v t=$((t1 - t0)) 'BEGIN { printf "%.2f", 100 * c / t }')
printf "    %-44s%9s %% of a core   target < 2%%: %s\n" "About box scrolling, ${SCROLL_SECONDS} s" \
    "$share" "$(verdict "$share" "<" 2)"
printf "    %-44s%9s ms in %.1f s; the credits moved %d steps, %.2f ms each\n" "  Corvessa" \
    "$(ms $scrollNs)" "$(awk -v t=$((t1 - t0)) 'BEGIN { print t / 1e9 }')" "$moved" \
    "$(awk -v c=$scrollNs -v m=$moved 'BEGIN { print m ? c / m / 1e6 : 0 }')"
printf "    %-44s%9s ms (wineserver), %s ms (Xvfb)\n" "  meanwhile, information" \
    "$(ms $((server1 - server0)))" "$(ms $((xvfb1 - xvfb0)))"
echo

driver command "$ABOUT_TITLE" 2001
driver idle "$MAIN_TITLE" 30000 >/dev/null
close_measured

echo "Where the About box's scrolling spends its CPU: the program's own About box in a process"
echo "of the benchmark (AboutProbe), its windows subclassed and timed"
wine "$PROBE" | tr -d '\r'
echo

echo "Opening animation"
printf "    %-44s%9d steps for the window's measured %d x %d (AnimationLastStep + 1)\n" \
    "steps" "$steps" "$width" "$height"
