// The end-to-end harness: the program, its settings, its windows, real input and hot keys.
#include "tests/e2e/Harness.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

const char MainWindowTitle[] = "CorvessaSSH连接器!";
const char PromptCaption[] = "提示";
const char ErrorCaption[] = "Error";

const HotKey KeyF2 = {"F2", 0, VK_F2};
const HotKey KeyF3 = {"F3", 0, VK_F3};
const HotKey KeyCtrlF4 = {"Ctrl+F4", MOD_CONTROL, VK_F4};

// Windows paths, set by the build.
static const char CorvessaExe[] = CORVESSA_EXE;
static const char BlockerExe[] = HOT_KEY_BLOCKER_EXE;

static const char SettingsKey[] = "SOFTWARE\\Corvessa";
// The driver is 32-bit like the program, so this is the view the program reads anyway.
static const REGSAM SettingsView = KEY_WOW64_32KEY;

// Message boxes are dialogs; Wine and Windows both give the message text this control id.
static const char DialogClass[] = "#32770";
static const int MessageTextId = 0xFFFF;

static const DWORD PollMs = 5;

// ---- Waiting

// Handles what was sent or posted to the driver's own windows, for up to PollMs, so that a
// program waiting on the driver (activation, focus changes) is never held up.
static void PumpDriverMessages()
{
    MsgWaitForMultipleObjects(0, NULL, FALSE, PollMs, QS_ALLINPUT);
    MSG message;
    while (PeekMessageA(&message, NULL, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

bool WaitUntil(const std::function<bool()> &condition, DWORD timeoutMs)
{
    DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start >= timeoutMs)
            return condition();
        PumpDriverMessages();
    }
    return true;
}

bool WaitForHandle(HANDLE handle, DWORD timeoutMs)
{
    return WaitUntil([&] { return WaitForSingleObject(handle, 0) == WAIT_OBJECT_0; }, timeoutMs);
}

// ---- The settings key

bool SeedSettings(const std::vector<Setting> &settings)
{
    if (!ClearSettings())
        return false;
    HKEY key;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, SettingsKey, 0, NULL, 0, KEY_SET_VALUE | SettingsView,
                        NULL, &key, NULL) != ERROR_SUCCESS)
        return false;
    bool stored = true;
    for (const Setting &setting : settings)
        stored = stored && RegSetValueExA(key, setting.name, 0, REG_SZ,
                                          (const BYTE *)setting.value.c_str(),
                                          setting.value.size() + 1) == ERROR_SUCCESS;
    RegCloseKey(key);
    return stored;
}

bool ClearSettings()
{
    HKEY key;
    LONG opened = RegOpenKeyExA(HKEY_LOCAL_MACHINE, SettingsKey, 0, KEY_ALL_ACCESS | SettingsView,
                                &key);
    if (opened == ERROR_FILE_NOT_FOUND)
        return true;
    if (opened != ERROR_SUCCESS)
        return false;
    RegDeleteTreeA(key, NULL);   // values and subkeys; the key itself goes next
    RegCloseKey(key);
    return RegDeleteKeyExA(HKEY_LOCAL_MACHINE, SettingsKey, SettingsView, 0) == ERROR_SUCCESS;
}

// ---- The program

bool LaunchProgram(Program &program, const char *exePath)
{
    if (!exePath)
        exePath = CorvessaExe;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started = {};
    if (!CreateProcessA(exePath, NULL, NULL, NULL, FALSE, 0, NULL, NULL, &startup, &started)) {
        fprintf(stderr, "cannot start %s: error %lu\n", exePath, GetLastError());
        return false;
    }
    CloseHandle(started.hThread);
    program.process = started.hProcess;
    program.processId = started.dwProcessId;
    program.threadId = started.dwThreadId;
    program.window = NULL;
    return true;
}

namespace {
struct WindowSearch {
    DWORD processId;
    const char *className;
    const char *title;
    bool visibleOnly;
    std::vector<HWND> found;
};
}

static BOOL CALLBACK CollectWindow(HWND window, LPARAM lParam)
{
    WindowSearch &search = *(WindowSearch *)lParam;
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    char className[64] = "";
    GetClassNameA(window, className, sizeof className);
    if (processId == search.processId && strcmp(className, search.className) == 0
        && (!search.title || TitleOf(window) == search.title)
        && (!search.visibleOnly || IsWindowVisible(window)))
        search.found.push_back(window);
    return TRUE;
}

std::vector<HWND> FindTopLevelWindows(DWORD processId, const char *className,
                                      const char *title, bool visibleOnly)
{
    WindowSearch search = {processId, className, title, visibleOnly, {}};
    EnumWindows(CollectWindow, (LPARAM)&search);
    return search.found;
}

HWND FindMainWindow(DWORD processId)
{
    std::vector<HWND> found = FindTopLevelWindows(processId, DialogClass, MainWindowTitle, false);
    return found.empty() ? NULL : found[0];
}

bool WaitForMainWindow(Program &program)
{
    bool shown = WaitUntil([&] {
        program.window = FindMainWindow(program.processId);
        bool revealed = program.window && IsWindowVisible(program.window)
                        && IsFullyRevealed(program.window);
        return revealed || !IsRunning(program);
    }) && IsRunning(program);
    if (!shown)
        fprintf(stderr, "no fully shown main window of process %lu (%s)\n", program.processId,
                IsRunning(program) ? "still running" : "ended");
    return shown;
}

bool StartProgram(Program &program, const char *exePath)
{
    // The opening animation and then the hot key registration run inside the initialisation.
    // The first time the dialog's loop finds its queue empty afterwards, the dialog manager
    // shows the window (a no-op when visible, but it undoes an earlier hide). Called once the
    // window is revealed, WaitForInputIdle returns at that moment.
    bool started = LaunchProgram(program, exePath) && WaitForMainWindow(program)
                   && WaitUntil([&] { return WaitForInputIdle(program.process, 0) == 0; })
                   && Answers(program.window);
    if (program.process && !started)
        fprintf(stderr, "the program did not start up and settle\n");
    return started;
}

bool IsRunning(const Program &program)
{
    return program.process && WaitForSingleObject(program.process, 0) == WAIT_TIMEOUT;
}

bool WaitForExit(const Program &program, DWORD &exitCode)
{
    exitCode = STILL_ACTIVE;
    return program.process && WaitForHandle(program.process)
           && GetExitCodeProcess(program.process, &exitCode);
}

void EndProgram(Program &program)
{
    if (!program.process)
        return;
    if (IsRunning(program)) {
        TerminateProcess(program.process, 1);
        WaitForHandle(program.process);
    }
    CloseHandle(program.process);
    program = Program();
}

bool Answers(HWND window)
{
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, WaitTimeoutMs, &result) != 0;
}

bool FlushPostedMessages(HWND edit)
{
    // A new text limit is harmless, and its value can be read back from any process.
    static WPARAM marker = 30000;
    ++marker;
    if (!PostMessageA(edit, EM_SETLIMITTEXT, marker, 0))
        return false;
    return WaitUntil([&] {
        DWORD_PTR limit = 0;
        return SendMessageTimeoutA(edit, EM_GETLIMITTEXT, 0, 0, SMTO_NORMAL, WaitTimeoutMs, &limit)
               && limit == marker;
    });
}

// ---- Reading windows

std::string TitleOf(HWND window)
{
    char title[256] = "";
    GetWindowTextA(window, title, sizeof title);
    return title;
}

std::string TextOf(HWND window)
{
    DWORD_PTR length = 0;
    if (!window || !SendMessageTimeoutA(window, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, WaitTimeoutMs,
                                        &length))
        return std::string();
    // The length may be counted in UTF-16 across processes; leave room for any GBK text.
    std::vector<char> text(2 * length + 2, 0);
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutA(window, WM_GETTEXT, text.size(), (LPARAM)text.data(), SMTO_NORMAL,
                             WaitTimeoutMs, &copied))
        return std::string();
    return std::string(text.data(), strnlen(text.data(), text.size()));
}

std::string ControlText(HWND dialog, int id)
{
    return TextOf(GetDlgItem(dialog, id));
}

bool IsChecked(HWND dialog, int id)
{
    DWORD_PTR state = BST_UNCHECKED;
    SendMessageTimeoutA(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0, SMTO_NORMAL, WaitTimeoutMs,
                        &state);
    return state == BST_CHECKED;
}

POINT CentreOf(HWND window)
{
    RECT place;
    GetWindowRect(window, &place);
    POINT centre = {(place.left + place.right) / 2, (place.top + place.bottom) / 2};
    return centre;
}

HWND FocusOf(const Program &program)
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(program.threadId, &info) ? info.hwndFocus : NULL;
}

bool WaitForFocus(const Program &program, HWND window)
{
    return window && WaitUntil([&] { return FocusOf(program) == window; });
}

// ---- Real input

bool BringToForeground(HWND window)
{
    return WaitUntil([&] {
        if (GetForegroundWindow() == window)
            return true;
        SetForegroundWindow(window);
        return false;
    });
}

static LRESULT CALLBACK DriverWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Keys meant for the program (Alt+F4 among them) must never close the driver's window.
    if (message == WM_CLOSE)
        return 0;
    return DefWindowProcA(window, message, wParam, lParam);
}

static HWND DriverWindow()
{
    static HWND window;
    if (!window) {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = DriverWindowProc;
        windowClass.hInstance = GetModuleHandleA(NULL);
        windowClass.hbrBackground = (HBRUSH)GetStockObject(GRAY_BRUSH);
        windowClass.lpszClassName = "CorvessaTestDriver";
        RegisterClassA(&windowClass);
        // In the screen's corner, clear of the centred windows of the program.
        window = CreateWindowExA(0, windowClass.lpszClassName, "Corvessa test driver",
                                 WS_POPUP | WS_VISIBLE, 0, 0, 48, 48, NULL, NULL,
                                 windowClass.hInstance, NULL);
    }
    return window;
}

bool FocusDriverWindow()
{
    HWND window = DriverWindow();
    return window && BringToForeground(window);
}

const ULONG_PTR HarnessInputMark = 0x4B52414D;

// A mouse event at a point of the screen. Absolute coordinates run over 0..65535 of the
// screen; the system maps them back as (value * width) >> 16, so take the smallest value that
// maps to the wanted pixel.
static INPUT MouseInputAt(POINT point, DWORD buttonFlags)
{
    int width = GetSystemMetrics(SM_CXSCREEN);
    int height = GetSystemMetrics(SM_CYSCREEN);
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = (point.x * 65536 + width - 1) / width;
    input.mi.dy = (point.y * 65536 + height - 1) / height;
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | buttonFlags;
    input.mi.dwExtraInfo = HarnessInputMark;
    return input;
}

bool SendMouseAt(POINT point, DWORD buttonFlags)
{
    INPUT input = MouseInputAt(point, buttonFlags);
    return SendInput(1, &input, sizeof input) == 1;
}

bool MoveMouseTo(POINT point)
{
    if (!SendMouseAt(point, 0))
        return false;
    return WaitUntil([&] {
        POINT cursor;
        return GetCursorPos(&cursor) && cursor.x == point.x && cursor.y == point.y;
    });
}

bool ClickAt(POINT point)
{
    // A press soon after another at about the same place is a double click, which a control
    // takes for something else (a static notifies STN_DBLCLK): let the double-click time pass.
    static POINT lastPoint;
    static DWORD lastTick;
    static bool clickedBefore;
    if (clickedBefore && abs(point.x - lastPoint.x) <= GetSystemMetrics(SM_CXDOUBLECLK)
        && abs(point.y - lastPoint.y) <= GetSystemMetrics(SM_CYDOUBLECLK))
        WaitUntil([] { return GetTickCount() - lastTick > GetDoubleClickTime(); });
    if (!MoveMouseTo(point))
        return false;
    // Press and release carry the point as well, so they land there even if the cursor has
    // been moved again since the move above.
    INPUT inputs[2] = {MouseInputAt(point, MOUSEEVENTF_LEFTDOWN),
                       MouseInputAt(point, MOUSEEVENTF_LEFTUP)};
    if (SendInput(2, inputs, sizeof inputs[0]) != 2)
        return false;
    lastPoint = point;
    lastTick = GetTickCount();
    clickedBefore = true;
    return true;
}

bool ClickControl(HWND dialog, int id)
{
    HWND control = GetDlgItem(dialog, id);
    if (!control)
        return false;
    POINT centre = CentreOf(control);
    // Whatever lies above the control at that point (a box, another window) would get the click.
    if (!WaitUntil([&] { return IsWindowVisible(control) && WindowFromPoint(centre) == control; })) {
        fprintf(stderr, "control %d is hidden or covered at (%ld, %ld)\n", id, centre.x, centre.y);
        return false;
    }
    return ClickAt(centre);
}

bool ClickToFocus(const Program &program, int id)
{
    HWND control = GetDlgItem(program.window, id);
    return control && FocusOf(program) != control && ClickControl(program.window, id)
           && WaitForFocus(program, control);
}

static INPUT KeyInput(WORD key, bool down)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = (WORD)MapVirtualKeyA(key, MAPVK_VK_TO_VSC);
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    return input;
}

bool PressKey(WORD key, const std::vector<WORD> &modifiers)
{
    std::vector<INPUT> inputs;
    for (WORD modifier : modifiers)
        inputs.push_back(KeyInput(modifier, true));
    inputs.push_back(KeyInput(key, true));
    inputs.push_back(KeyInput(key, false));
    for (auto modifier = modifiers.rbegin(); modifier != modifiers.rend(); ++modifier)
        inputs.push_back(KeyInput(*modifier, false));
    return SendInput(inputs.size(), inputs.data(), sizeof inputs[0]) == inputs.size();
}

// ---- Message boxes

std::vector<HWND> FindMessageBoxes(DWORD processId, const char *caption)
{
    return FindTopLevelWindows(processId, DialogClass, caption, true);
}

HWND WaitForMessageBox(DWORD processId, const char *caption)
{
    HWND box = NULL;
    WaitUntil([&] {
        std::vector<HWND> boxes = FindMessageBoxes(processId, caption);
        box = boxes.empty() ? NULL : boxes[0];
        return box != NULL;
    });
    return box;
}

static BOOL CALLBACK FindTextStatic(HWND child, LPARAM lParam)
{
    char className[16] = "";
    GetClassNameA(child, className, sizeof className);
    if (_stricmp(className, "Static") == 0 && !TextOf(child).empty()) {
        *(HWND *)lParam = child;
        return FALSE;
    }
    return TRUE;
}

std::string MessageBoxText(HWND box)
{
    HWND text = GetDlgItem(box, MessageTextId);
    if (!text)   // a platform that numbers it otherwise: the first static with a text
        EnumChildWindows(box, FindTextStatic, (LPARAM)&text);
    return TextOf(text);
}

bool CloseMessageBox(HWND box)
{
    return PostMessageA(box, WM_COMMAND, IDOK, 0) && WaitUntil([&] { return !IsWindow(box); });
}

// ---- Hot keys

bool PressHotKey(const HotKey &hotKey)
{
    std::vector<WORD> modifiers;
    if (hotKey.modifiers & MOD_CONTROL)
        modifiers.push_back(VK_CONTROL);
    if (hotKey.modifiers & MOD_ALT)
        modifiers.push_back(VK_MENU);
    if (hotKey.modifiers & MOD_SHIFT)
        modifiers.push_back(VK_SHIFT);
    return FocusDriverWindow() && PressKey(hotKey.key, modifiers);
}

bool CanRegisterHotKey(const HotKey &hotKey)
{
    const int probeId = 0xB000;
    if (!RegisterHotKey(NULL, probeId, hotKey.modifiers, hotKey.key))
        return false;
    UnregisterHotKey(NULL, probeId);
    return true;
}

bool StartBlocker(Blocker &blocker, const std::vector<HotKey> &keys)
{
    static int count;
    ++count;
    char readyName[64], stopName[64];
    wsprintfA(readyName, "CorvessaTest.BlockerReady.%lu.%d", GetCurrentProcessId(), count);
    wsprintfA(stopName, "CorvessaTest.BlockerStop.%lu.%d", GetCurrentProcessId(), count);
    HANDLE ready = CreateEventA(NULL, TRUE, FALSE, readyName);
    blocker.stop = CreateEventA(NULL, TRUE, FALSE, stopName);
    if (!ready || !blocker.stop)
        return false;

    std::string commandLine = std::string("\"") + BlockerExe + "\" " + readyName + " " + stopName;
    for (const HotKey &key : keys)
        commandLine += std::string(" ") + key.name;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started = {};
    bool holding = false;
    if (CreateProcessA(BlockerExe, &commandLine[0], NULL, NULL, FALSE, 0, NULL, NULL, &startup,
                       &started)) {
        CloseHandle(started.hThread);
        blocker.process = started.hProcess;
        // Ready, or ended because a key could not be held.
        HANDLE either[2] = {ready, blocker.process};
        holding = WaitUntil([&] {
            return WaitForMultipleObjects(2, either, FALSE, 0) != WAIT_TIMEOUT;
        }) && WaitForSingleObject(ready, 0) == WAIT_OBJECT_0;
    }
    CloseHandle(ready);
    if (!holding)
        fprintf(stderr, "the hot key blocker does not hold its keys\n");
    return holding;
}

void StopBlocker(Blocker &blocker)
{
    if (blocker.process) {
        SetEvent(blocker.stop);
        if (!WaitForHandle(blocker.process))
            TerminateProcess(blocker.process, 1);
        WaitForHandle(blocker.process);
        CloseHandle(blocker.process);
    }
    if (blocker.stop)
        CloseHandle(blocker.stop);
    blocker = Blocker();
}

// ---- The fixture

void CorvessaTest::SetUp()
{
    // The tests compare the program's texts as GBK bytes. Under another code page every one of
    // them would fail as a byte mismatch that points nowhere near the cause.
    UINT codePage = GetACP();
    ASSERT_EQ(936u, codePage)
        << "Wine's ANSI code page is " << codePage << ", not 936 (GBK): every Chinese text of"
        << " the program would read as other bytes. Run the tests with LC_ALL=zh_CN.UTF-8 (the"
        << " zh_CN.UTF-8 locale), as ctest's test environment does.";
    ASSERT_TRUE(ClearSettings());
}

void CorvessaTest::TearDown()
{
    EndProgram(program);
    StopBlocker(blocker);
    EXPECT_TRUE(ClearSettings());
}
