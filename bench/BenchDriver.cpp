// The Windows side of the benchmark: starts the program and the baseline in turn and times them,
// and waits for, reads and commands their windows for the benchmark script.
//
//   BenchDriver.exe pairs PAIRS WARMUP NAME_A "COMMAND_A" NAME_B "COMMAND_B" [READY_TARGET WS_TARGET]
//       A B A B ...: WARMUP pairs, then PAIRS measured ones; prints medians, min, max and the
//       median of the per-pair ratios A / B. Each run's figures go to stderr.
//   BenchDriver.exe runs RUNS NAME "COMMAND"      the same figures for one program alone
//   BenchDriver.exe idle TITLE [TIMEOUT_MS]       waits until the window is shown, fully revealed
//       and idle; prints "x y w h steps" (steps: the opening's steps for that size)
//   BenchDriver.exe command TITLE ID              posts WM_COMMAND ID to the window TITLE
//   BenchDriver.exe credits                       prints the top of the About box's credits
//       scroller in its frame, and the frame's height
#include "platform/Win32.h"
#include "resources/ResourceIds.h"
#include "skin/OpenAnimation.h"
#include "tools/WindowReveal.h"

// Only the process memory counters: the rest of the platform comes through platform/Win32.h.
#include <psapi.h>

#include <algorithm>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <vector>

static const char MainTitle[] = "CorvessaSSH连接器!";
static const char AboutTitle[] = "关于 CorvessaSSH连接器!";
static const DWORD ShowTimeoutMs = 20000;
static const DWORD ExitTimeoutMs = 20000;

static double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to)
{
    static LARGE_INTEGER frequency;
    if (frequency.QuadPart == 0)
        QueryPerformanceFrequency(&frequency);
    return (double)(to.QuadPart - from.QuadPart) * 1000.0 / (double)frequency.QuadPart;
}

static LARGE_INTEGER Now()
{
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now;
}

static BOOL CALLBACK NoteUpdate(HWND child, LPARAM pending)
{
    if (IsWindowVisible(child) && GetUpdateRect(child, NULL, FALSE))
        *(bool *)pending = true;
    return TRUE;
}

// Whether the window or one of its controls still waits to be painted.
static bool HasPendingPaint(HWND window)
{
    bool pending = GetUpdateRect(window, NULL, FALSE) != 0;
    EnumChildWindows(window, NoteUpdate, (LPARAM)&pending);
    return pending;
}

// Shown, revealed and idle: its thread answers a sent message (its initialisation has returned
// and a message loop runs) and nothing of it waits to be painted.
static bool IsIdle(HWND window)
{
    DWORD_PTR answer;
    if (!SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &answer))
        return false;
    return !HasPendingPaint(window);
}

struct WindowSearch {
    DWORD processId;   // 0: any process
    const char *title;
    HWND found;
};

static BOOL CALLBACK MatchWindow(HWND window, LPARAM lParam)
{
    WindowSearch *search = (WindowSearch *)lParam;
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (search->processId != 0 && processId != search->processId)
        return TRUE;
    char text[256];
    GetWindowTextA(window, text, sizeof text);
    if (strcmp(text, search->title) != 0)
        return TRUE;
    search->found = window;
    return FALSE;
}

static HWND FindTopWindow(DWORD processId, const char *title)
{
    WindowSearch search = {processId, title, NULL};
    EnumWindows(MatchWindow, (LPARAM)&search);
    return search.found;
}

struct RunFigures {
    double revealMs;     // process start to the window fully revealed
    double readyMs;      // process start to the window revealed and idle
    double exitMs;       // command 1002 posted to the process gone
    double peakKiB;      // the child's peak working set while it ran
    int width, height;
};

static void Fail(const char *what, const char *commandLine)
{
    fprintf(stderr, "BenchDriver: %s: %s\n", what, commandLine);
    exit(1);
}

// One start of COMMAND_LINE up to its exit; every failure ends the benchmark with a message.
static RunFigures RunOnce(const char *commandLine)
{
    RunFigures figures = {};
    char line[2 * MAX_PATH];
    lstrcpynA(line, commandLine, sizeof line);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};

    LARGE_INTEGER started = Now();
    if (!CreateProcessA(NULL, line, NULL, NULL, FALSE, 0, NULL, NULL, &startup, &process))
        Fail("cannot start", commandLine);

    HWND window = NULL;
    for (;;) {
        window = FindTopWindow(process.dwProcessId, MainTitle);
        if (window && IsWindowVisible(window) && IsFullyRevealed(window))
            break;
        if (WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0)
            Fail("ended before its window showed", commandLine);
        if (Milliseconds(started, Now()) > ShowTimeoutMs)
            Fail("no window within the time-out", commandLine);
        Sleep(1);
    }
    figures.revealMs = Milliseconds(started, Now());
    while (!IsIdle(window)) {
        if (Milliseconds(started, Now()) > ShowTimeoutMs)
            Fail("window never became idle", commandLine);
        Sleep(1);
    }
    figures.readyMs = Milliseconds(started, Now());

    RECT place;
    GetWindowRect(window, &place);
    figures.width = place.right - place.left;
    figures.height = place.bottom - place.top;
    PROCESS_MEMORY_COUNTERS memory = {};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(process.hProcess, &memory, sizeof memory);
    figures.peakKiB = memory.PeakWorkingSetSize / 1024.0;

    LARGE_INTEGER closing = Now();
    PostMessageA(window, WM_COMMAND, IDC_MAIN_CLOSE, 0);
    if (WaitForSingleObject(process.hProcess, ExitTimeoutMs) != WAIT_OBJECT_0)
        Fail("did not end after command 1002", commandLine);
    figures.exitMs = Milliseconds(closing, Now());
    DWORD exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    if (exitCode != 0)
        Fail("ended with a nonzero exit code", commandLine);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return figures;
}

struct Spread {
    double median, min, max;
};

static Spread SpreadOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    size_t n = values.size();
    double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return Spread{median, values.front(), values.back()};
}

static void PrintRow(const char *label, const Spread &spread, const char *format)
{
    char line[160];
    int used = snprintf(line, sizeof line, "    %-44s", label);
    used += snprintf(line + used, sizeof line - used, format, spread.median);
    used += snprintf(line + used, sizeof line - used, format, spread.min);
    snprintf(line + used, sizeof line - used, format, spread.max);
    printf("%s\n", line);
}

static void PrintRatio(const char *label, const Spread &spread, double target)
{
    printf("    %-44s%9.3f%9.3f%9.3f", label, spread.median, spread.min, spread.max);
    if (target > 0)
        printf("   target <= %.2f: %s", target, spread.median <= target ? "met" : "MISSED");
    printf("\n");
}

enum Figure { Reveal, Ready, Exit, Peak, FigureCount };
static const char *const FigureTitles[FigureCount] = {
    "process start to fully revealed (ms)",
    "process start to revealed and idle (ms)",
    "command 1002 to process exit (ms)",
    "peak working set (KiB)",
};

static double FigureOf(const RunFigures &run, int figure)
{
    switch (figure) {
    case Reveal: return run.revealMs;
    case Ready:  return run.readyMs;
    case Exit:   return run.exitMs;
    default:     return run.peakKiB;
    }
}

static void PrintRunLog(const char *name, int index, const RunFigures &run)
{
    fprintf(stderr, "%-14s %3d  revealed %7.1f ms  idle %7.1f ms  exit %6.1f ms  peak %8.0f KiB  %dx%d\n",
            name, index, run.revealMs, run.readyMs, run.exitMs, run.peakKiB, run.width, run.height);
}

static void PrintWindow(const RunFigures &run)
{
    printf("    window %d x %d: the opening takes %d steps (AnimationLastStep + 1)\n", run.width,
           run.height, AnimationLastStep(run.width, run.height) + 1);
}

static int RunPairs(int pairs, int warmup, const char *nameA, const char *commandA,
                    const char *nameB, const char *commandB, double readyTarget, double peakTarget)
{
    std::vector<RunFigures> runsA, runsB;
    for (int i = 0; i < warmup + pairs; ++i) {
        RunFigures a = RunOnce(commandA);
        RunFigures b = RunOnce(commandB);
        PrintRunLog(nameA, i - warmup, a);
        PrintRunLog(nameB, i - warmup, b);
        if (i >= warmup) {
            runsA.push_back(a);
            runsB.push_back(b);
        }
    }
    printf("  %s against %s: %d pairs %s %s ... after %d warm-up pairs\n", nameA, nameB, pairs,
           nameA, nameB, warmup);
    printf("    %-44s%9s%9s%9s\n", "", "median", "min", "max");
    for (int figure = 0; figure < FigureCount; ++figure) {
        std::vector<double> a, b, ratios;
        for (int i = 0; i < pairs; ++i) {
            a.push_back(FigureOf(runsA[i], figure));
            b.push_back(FigureOf(runsB[i], figure));
            ratios.push_back(FigureOf(runsA[i], figure) / FigureOf(runsB[i], figure));
        }
        const char *format = figure == Peak ? "%9.0f" : "%9.1f";
        printf("  %s\n", FigureTitles[figure]);
        PrintRow(nameA, SpreadOf(a), format);
        PrintRow(nameB, SpreadOf(b), format);
        char label[80];
        snprintf(label, sizeof label, "ratio %s / %s", nameA, nameB);
        double target = figure == Ready ? readyTarget : figure == Peak ? peakTarget : 0;
        PrintRatio(label, SpreadOf(ratios), target);
    }
    PrintWindow(runsA.back());
    return 0;
}

static int RunAlone(int runs, const char *name, const char *command)
{
    std::vector<RunFigures> all;
    for (int i = 0; i < runs; ++i) {
        all.push_back(RunOnce(command));
        PrintRunLog(name, i, all.back());
    }
    printf("  %s alone: %d runs\n", name, runs);
    printf("    %-44s%9s%9s%9s\n", "", "median", "min", "max");
    for (int figure = 0; figure < FigureCount; ++figure) {
        std::vector<double> values;
        for (const RunFigures &run : all)
            values.push_back(FigureOf(run, figure));
        PrintRow(FigureTitles[figure], SpreadOf(values), figure == Peak ? "%9.0f" : "%9.1f");
    }
    return 0;
}

static int WaitIdle(const char *title, DWORD timeout)
{
    LARGE_INTEGER started = Now();
    while (Milliseconds(started, Now()) < timeout) {
        HWND window = FindTopWindow(0, title);
        if (window && IsWindowVisible(window) && IsFullyRevealed(window) && IsIdle(window)) {
            RECT place;
            GetWindowRect(window, &place);
            int width = place.right - place.left, height = place.bottom - place.top;
            printf("%ld %ld %d %d %d\n", place.left, place.top, width, height,
                   AnimationLastStep(width, height) + 1);
            return 0;
        }
        Sleep(5);
    }
    fprintf(stderr, "BenchDriver: no idle window \"%s\" within %lu ms\n", title, timeout);
    return 1;
}

static int PostCommand(const char *title, int id)
{
    HWND window = FindTopWindow(0, title);
    if (!window) {
        fprintf(stderr, "BenchDriver: no window \"%s\"\n", title);
        return 1;
    }
    PostMessageA(window, WM_COMMAND, (WPARAM)id, 0);
    return 0;
}

static int PrintCredits()
{
    HWND about = FindTopWindow(0, AboutTitle);
    HWND frame = about ? GetDlgItem(about, IDC_ABOUT_CREDITS) : NULL;
    HWND scroller = frame ? GetWindow(frame, GW_CHILD) : NULL;
    if (!scroller) {
        fprintf(stderr, "BenchDriver: no credits scroller\n");
        return 1;
    }
    RECT place, frameClient;
    GetWindowRect(scroller, &place);
    MapWindowPoints(NULL, frame, (POINT *)&place, 2);
    GetClientRect(frame, &frameClient);
    printf("%ld %ld\n", place.top, frameClient.bottom);
    return 0;
}

static void Usage()
{
    fprintf(stderr, "usage: BenchDriver pairs PAIRS WARMUP NAME_A COMMAND_A NAME_B COMMAND_B"
                    " [READY_TARGET PEAK_TARGET]\n"
                    "       BenchDriver runs RUNS NAME COMMAND\n"
                    "       BenchDriver idle TITLE [TIMEOUT_MS]\n"
                    "       BenchDriver command TITLE ID\n"
                    "       BenchDriver credits\n");
    exit(2);
}

int main(int argc, char **argv)
{
    setvbuf(stdout, NULL, _IONBF, 0);
    if (argc < 2)
        Usage();
    const char *mode = argv[1];
    if (strcmp(mode, "pairs") == 0 && argc >= 8)
        return RunPairs(atoi(argv[2]), atoi(argv[3]), argv[4], argv[5], argv[6], argv[7],
                        argc > 8 ? atof(argv[8]) : 0, argc > 9 ? atof(argv[9]) : 0);
    if (strcmp(mode, "runs") == 0 && argc == 5)
        return RunAlone(atoi(argv[2]), argv[3], argv[4]);
    if (strcmp(mode, "idle") == 0 && argc >= 3)
        return WaitIdle(argv[2], argc > 3 ? strtoul(argv[3], NULL, 10) : 30000);
    if (strcmp(mode, "command") == 0 && argc == 4)
        return PostCommand(argv[2], atoi(argv[3]));
    if (strcmp(mode, "credits") == 0)
        return PrintCredits();
    Usage();
}
