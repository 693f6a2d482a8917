// Where the About box's scrolling spends its time: runs the program's own About box in this
// process for a few seconds with its windows subclassed, counts and times what each scroll step
// makes them do, and times the pieces of one credits paint on their own.
// Usage: AboutProbe.exe [SECONDS [ROUNDS]]
#include "about/AboutDialog.h"
#include "about/CreditsScroller.h"
#include "app/SkinResources.h"
#include "resources/ResourceIds.h"

#include <stdio.h>
#include <stdlib.h>

static double Milliseconds(LONGLONG ticks)
{
    static LARGE_INTEGER frequency;
    if (frequency.QuadPart == 0)
        QueryPerformanceFrequency(&frequency);
    return (double)ticks * 1000.0 / (double)frequency.QuadPart;
}

static LONGLONG Now()
{
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

// CPU time of this process's thread in nanoseconds, from the Linux scheduler (Wine's Z: is /).
static long long ThreadCpuNs()
{
    FILE *file = fopen("Z:\\proc\\thread-self\\schedstat", "r");
    long long ns = -1;
    if (file) {
        if (fscanf(file, "%lld", &ns) != 1)
            ns = -1;
        fclose(file);
    }
    if (ns < 0) {
        fprintf(stderr, "AboutProbe: cannot read the thread's CPU time from /proc\n");
        exit(1);
    }
    return ns;
}

enum Role { Dialog, Frame, Scroller, OtherControl, RoleCount };
static const char *const RoleNames[RoleCount] = {"About box", "credits frame", "credits scroller",
                                                 "other controls"};

struct Tally {
    UINT message;
    int count;
    LONGLONG ticks;   // inclusive of what the handler caused inside it
};

static Tally Tallies[RoleCount][64];
static WNDPROC Previous[RoleCount];
static HWND ScrollerWindow, FrameWindow, AboutWindow;
static bool Counting;

static void Record(int role, UINT message, LONGLONG ticks)
{
    for (Tally &tally : Tallies[role]) {
        if (tally.count == 0 || tally.message == message) {
            tally.message = message;
            ++tally.count;
            tally.ticks += ticks;
            return;
        }
    }
}

static LRESULT Timed(int role, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    LONGLONG started = Now();
    LRESULT answer = CallWindowProcA(Previous[role], window, message, wParam, lParam);
    if (Counting)
        Record(role, message, Now() - started);
    return answer;
}

static LRESULT CALLBACK DialogHook(HWND w, UINT m, WPARAM wp, LPARAM lp) { return Timed(Dialog, w, m, wp, lp); }
static LRESULT CALLBACK FrameHook(HWND w, UINT m, WPARAM wp, LPARAM lp) { return Timed(Frame, w, m, wp, lp); }
static LRESULT CALLBACK ScrollerHook(HWND w, UINT m, WPARAM wp, LPARAM lp) { return Timed(Scroller, w, m, wp, lp); }
static LRESULT CALLBACK OtherHook(HWND w, UINT m, WPARAM wp, LPARAM lp) { return Timed(OtherControl, w, m, wp, lp); }

static void Subclass(HWND window, int role, WNDPROC hook)
{
    WNDPROC previous = (WNDPROC)SetWindowLongA(window, GWL_WNDPROC, (LONG)hook);
    if (role != OtherControl || Previous[role] == NULL)
        Previous[role] = previous;
}

static BOOL CALLBACK SubclassControl(HWND child, LPARAM)
{
    // The other controls all are statics and owner-drawn buttons: one class, one procedure.
    char className[32];
    GetClassNameA(child, className, sizeof className);
    if (child != FrameWindow && child != ScrollerWindow && lstrcmpiA(className, "Static") == 0)
        Subclass(child, OtherControl, OtherHook);
    return TRUE;
}

static const char SongTi[] = "宋体";

// How the timed run's steps go: as the program does them, the same without the pause, only the
// pause, or nothing at all (the floor of waking up for the timer).
enum Variant { AsIs, NoPause, PauseOnly, TimerOnly, VariantCount };
static const char *const VariantNames[VariantCount] = {
    "as the program does it",
    "the same step without its Sleep(20)",
    "only the Sleep(20), nothing moved",
    "only the timer: nothing at all on a tick"};
static Variant Running;
static int Steps;

static int Seconds = 2;
static int Rounds = 2;
static long long CpuAtStart;
static LONGLONG WallAtStart;
static long long CpuUsed;
static LONGLONG WallUsed;

static void CALLBACK EndProbe(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(NULL, timer);
    Counting = false;
    CpuUsed = ThreadCpuNs() - CpuAtStart;
    WallUsed = Now() - WallAtStart;
    PostMessageA(AboutWindow, WM_COMMAND, IDC_ABOUT_OK, 0);
}

// The box is open and its timer runs: from here on every step is counted, for Seconds.
static void StartCounting(HWND window)
{
    AboutWindow = window;
    SetTimer(NULL, 0, Seconds * 1000, EndProbe);
    Counting = true;
    CpuAtStart = ThreadCpuNs();
    WallAtStart = Now();
}

static INT_PTR CALLBACK ProbeAboutProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER && Counting) {
        ++Steps;
        switch (Running) {
        case PauseOnly:
            Sleep(20);
            return 1;
        case TimerOnly:
            return 1;
        case NoPause:
            // StepCredits less its pause.
            CreditsScroll.Y = NextCreditsY(CreditsScroll.Y);
            SetWindowPos(CreditsScroll.Scroller, HWND_TOP, 0, CreditsScroll.Y, CreditsScroll.Width,
                         CreditsScroll.Lines * CreditsLinePitch, 0);
            CreditsScroll.Y = WrapCreditsY(CreditsScroll.Y, CreditsScroll.Height, CreditsScroll.Lines);
            return 1;
        default:
            break;
        }
    }
    INT_PTR answer = AboutDialogProc(window, message, wParam, lParam);
    if (message != WM_INITDIALOG)
        return answer;
    if (Running == AsIs) {
        // Only this run is taken apart by window and message.
        FrameWindow = CreditsScroll.Frame;
        ScrollerWindow = CreditsScroll.Scroller;
        Subclass(window, Dialog, DialogHook);
        Subclass(FrameWindow, Frame, FrameHook);
        Subclass(ScrollerWindow, Scroller, ScrollerHook);
        EnumChildWindows(window, SubclassControl, 0);
    }
    StartCounting(window);
    return answer;
}

static const char *MessageName(UINT message)
{
    static char other[16];
    switch (message) {
    case WM_PAINT: return "WM_PAINT";
    case WM_ERASEBKGND: return "WM_ERASEBKGND";
    case WM_NCPAINT: return "WM_NCPAINT";
    case WM_TIMER: return "WM_TIMER, less its Sleep(20)";
    case WM_CTLCOLORSTATIC: return "WM_CTLCOLORSTATIC";
    case WM_WINDOWPOSCHANGING: return "WM_WINDOWPOSCHANGING";
    case WM_WINDOWPOSCHANGED: return "WM_WINDOWPOSCHANGED";
    case WM_MOVE: return "WM_MOVE";
    case WM_CHILDACTIVATE: return "WM_CHILDACTIVATE";
    case WM_NCCALCSIZE: return "WM_NCCALCSIZE";
    case WM_GETTEXT: return "WM_GETTEXT";
    case WM_SYNCPAINT: return "WM_SYNCPAINT";
    case WM_NCHITTEST: return "WM_NCHITTEST";
    case WM_SETCURSOR: return "WM_SETCURSOR";
    case WM_MOUSEMOVE: return "WM_MOUSEMOVE";
    case WM_DRAWITEM: return "WM_DRAWITEM";
    }
    snprintf(other, sizeof other, "0x%04X", message);
    return other;
}

// Each piece of one credits paint as the program makes it, repeated on the scroller's own device
// context with the clip a step leaves: one newly exposed row at the bottom of the frame.
static void TimePaintPieces(HWND scroller, HWND frame)
{
    const int repeats = 300;
    RECT client, frameClient;
    GetClientRect(scroller, &client);
    GetClientRect(frame, &frameClient);
    // A row the frame shows: its last one, in the scroller's coordinates.
    POINT row = {0, frameClient.bottom - 1};
    MapWindowPoints(frame, scroller, &row, 1);
    if (row.y < 0 || row.y >= client.bottom)
        row.y = client.bottom / 2;

    HDC dc = GetDC(scroller);
    IntersectClipRect(dc, 0, row.y, client.right, row.y + 1);
    SetBkMode(dc, TRANSPARENT);

    LONGLONG started = Now();
    for (int i = 0; i < repeats; ++i) {
        HFONT font = CreateFontA(-12, 0, 0, 0, FW_DONTCARE, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, SongTi);
        HGDIOBJ old = SelectObject(dc, font);
        SelectObject(dc, old);
        DeleteObject(font);
    }
    double fontMs = Milliseconds(Now() - started) / repeats;

    HFONT font = CreateFontA(-12, 0, 0, 0, FW_DONTCARE, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, SongTi);
    HGDIOBJ old = SelectObject(dc, font);
    CreditsBand band = {0, 0, 0};
    started = Now();
    for (int i = 0; i < repeats; ++i) {
        TEXTMETRICA metrics;
        GetTextMetricsA(dc, &metrics);
        band = CreditsBandOf(CreditsText, metrics.tmHeight, row.y, row.y + 1);
        RECT textRect = client;
        textRect.top += band.FirstLine * metrics.tmHeight;
        DrawTextA(dc, CreditsText + band.Start, band.Length, &textRect, DT_CENTER);
    }
    double bandMs = Milliseconds(Now() - started) / repeats;
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(scroller, dc);

    printf("  one credits paint, piece by piece (mean of %d, clipped to one row)\n", repeats);
    printf("    %-44s%8.3f ms\n", "CreateFontA + select + delete (-12, SongTi)", fontMs);
    printf("    %-44s%8.3f ms (line %d, %d bytes)\n", "the lines under the row: band + DrawTextA",
           bandMs, band.FirstLine + 1, band.Length);
}

static HWND ProbeFrame, ProbeScroller;

// CPU time per step of STEPS steps done here, as StepCredits does them but without its pause,
// each painted at once, or with nothing painted when PAINT is false.
static double StepCpuMs(bool paint, int steps)
{
    short y = CreditsScroll.Y;
    long long started = ThreadCpuNs();
    for (int i = 0; i < steps; ++i) {
        y = NextCreditsY(y);
        SetWindowPos(ProbeScroller, HWND_TOP, 0, y, CreditsScroll.Width,
                     CreditsScroll.Lines * CreditsLinePitch, 0);
        y = WrapCreditsY(y, CreditsScroll.Height, CreditsScroll.Lines);
        if (paint) {
            UpdateWindow(ProbeFrame);
            UpdateWindow(ProbeScroller);
        } else {
            ValidateRect(ProbeFrame, NULL);
            ValidateRect(ProbeScroller, NULL);
        }
    }
    CreditsScroll.Y = y;
    return (ThreadCpuNs() - started) / 1e6 / steps;
}

static void TimeSteps()
{
    const int steps = 300;
    double asIs = StepCpuMs(true, steps);
    double moveOnly = StepCpuMs(false, steps);

    printf("  a step done and painted at once, without the pause (CPU of %d steps each)\n", steps);
    printf("    %-44s%8.3f ms\n", "as the program does it", asIs);
    printf("    %-44s%8.3f ms\n", "  of which the move alone (nothing painted)", moveOnly);
    printf("    %-44s%8.3f ms\n", "  of which the paints", asIs - moveOnly);
}

static INT_PTR CALLBACK PiecesAboutProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER && wParam == 1) {
        KillTimer(window, 1);
        KillTimer(window, ScrollTimer);
        TimePaintPieces(ProbeScroller, ProbeFrame);
        TimeSteps();
        PostMessageA(window, WM_COMMAND, IDC_ABOUT_OK, 0);
        return 1;
    }
    INT_PTR answer = AboutDialogProc(window, message, wParam, lParam);
    if (message == WM_INITDIALOG) {
        ProbeFrame = CreditsScroll.Frame;
        ProbeScroller = CreditsScroll.Scroller;
        // Let the first steps bring the scroller into the frame, then time and close.
        SetTimer(window, 1, 1500, NULL);
    }
    return answer;
}

int main(int argc, char **argv)
{
    setvbuf(stdout, NULL, _IONBF, 0);
    if (argc > 1 && atoi(argv[1]) > 0)
        Seconds = atoi(argv[1]);
    if (argc > 2 && atoi(argv[2]) > 0)
        Rounds = atoi(argv[2]);
    ReadPlatformFacts();
    ModuleInstance = GetModuleHandleA(NULL);
    BackgroundBrush = CreateSolidBrush(BackgroundColour);
    MainIcon = LoadIconA(ModuleInstance, IDI_MAIN);

    // Interleaved rounds, so a change in the machine's load meets every way alike.
    printf("  the About box in this process: %d rounds of %d s per way of stepping, its real timer\n",
           Rounds, Seconds);
    long long cpuNs[VariantCount] = {};
    LONGLONG wallTicks[VariantCount] = {};
    int stepCount[VariantCount] = {};
    for (int round = 0; round < Rounds; ++round) {
        for (int variant = 0; variant < VariantCount; ++variant) {
            Running = (Variant)variant;
            Steps = 0;
            DialogBoxParamA(ModuleInstance, MAKEINTRESOURCEA(IDD_ABOUT), NULL, ProbeAboutProc, 0);
            cpuNs[variant] += CpuUsed;
            wallTicks[variant] += WallUsed;
            stepCount[variant] += Steps;
        }
    }
    for (int variant = 0; variant < VariantCount; ++variant) {
        if (stepCount[variant] == 0) {
            fprintf(stderr, "AboutProbe: no scroll step was counted\n");
            return 1;
        }
        printf("    %-44s%8.3f ms CPU per step, %.2f %% of a core (%d steps)\n",
               VariantNames[variant], cpuNs[variant] / 1e6 / stepCount[variant],
               100.0 * cpuNs[variant] / 1e6 / Milliseconds(wallTicks[variant]), stepCount[variant]);
    }
    int steps = stepCount[AsIs];
    printf("  per step as the program does it, by window and message (count x ms, wall time)\n");
    for (int role = 0; role < RoleCount; ++role) {
        for (const Tally &tally : Tallies[role]) {
            if (tally.count == 0)
                break;
            double perStep = (double)tally.count / steps;
            if (perStep < 0.5)   // the first paints after opening, not the steps
                continue;
            double ms = Milliseconds(tally.ticks) - (tally.message == WM_TIMER && role == Dialog ? 20.0 * tally.count : 0);
            printf("    %-15s %-28s%6.2f x %8.3f ms\n", RoleNames[role], MessageName(tally.message),
                   perStep, ms / tally.count);
        }
    }

    DialogBoxParamA(ModuleInstance, MAKEINTRESOURCEA(IDD_ABOUT), NULL, PiecesAboutProc, 0);
    DeleteObject(BackgroundBrush);
    return 0;
}
