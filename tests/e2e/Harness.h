// The end-to-end harness: starts the real Corvessa.exe, finds its windows, reads its controls
// across processes, drives it with real input (SendInput) and holds hot keys against it.
// Every wait polls with a deadline and keeps the driver's own messages flowing.
#pragma once
#include "platform/Win32.h"
#include "tools/WindowReveal.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// The program's texts that name its windows (GBK byte strings).
extern const char MainWindowTitle[];   // the main window
extern const char PromptCaption[];     // the boxes of F2 and F3
extern const char ErrorCaption[];      // the box of a hot key that could not be registered

// How long any wait of the harness lasts before it gives up.
const DWORD WaitTimeoutMs = 10000;

// ---- Waiting

// Polls the condition until it holds or the time is up; answers whether it held.
bool WaitUntil(const std::function<bool()> &condition, DWORD timeoutMs = WaitTimeoutMs);

// Waits until the handle is signalled or the time is up.
bool WaitForHandle(HANDLE handle, DWORD timeoutMs = WaitTimeoutMs);

// ---- The settings key (HKEY_LOCAL_MACHINE "SOFTWARE\Corvessa", 32-bit view)

struct Setting {
    const char *name;
    std::string value;   // stored as REG_SZ with its terminating zero
};

// Replaces the settings key by one that holds exactly these string values.
bool SeedSettings(const std::vector<Setting> &settings);

// Removes the whole settings key; answers whether it is gone.
bool ClearSettings();

// ---- The program

struct Program {
    HANDLE process = NULL;
    DWORD processId = 0;
    DWORD threadId = 0;   // its one thread, which owns all its windows
    HWND window = NULL;   // its main window, once found
};

// Starts Corvessa.exe, the one built or the one at exePath; does not wait for anything.
bool LaunchProgram(Program &program, const char *exePath = nullptr);

// Waits until the program's main window is visible and fully revealed; sets program.window.
bool WaitForMainWindow(Program &program);

// LaunchProgram, WaitForMainWindow, then waits until the program's thread has finished its
// start-up and waits for messages: its hot keys are registered, its window settled.
bool StartProgram(Program &program, const char *exePath = nullptr);

// The process's top-level windows of that class and title (any title when it is null), only the
// visible ones if asked.
std::vector<HWND> FindTopLevelWindows(DWORD processId, const char *className, const char *title,
                                      bool visibleOnly);

// The program's main window by title, shown or hidden, or NULL.
HWND FindMainWindow(DWORD processId);


bool IsRunning(const Program &program);

// Waits until the program has ended and reads its exit code.
bool WaitForExit(const Program &program, DWORD &exitCode);

// Ends the program by its handle if it still runs, and forgets it.
void EndProgram(Program &program);

// Whether the window's thread answers a sent message: it is alive and in a message loop.
bool Answers(HWND window);

// Posts a marker to an edit control and waits until its thread has handled it. Posted
// messages are handled in order, so everything posted to that thread before has been handled
// too. Not a marker for hot keys: Windows posts WM_HOTKEY from its input thread, later than
// the key press, so the marker could overtake it.
bool FlushPostedMessages(HWND edit);

// ---- Reading windows

// A window's title as the system keeps it (GetWindowTextA).
std::string TitleOf(HWND window);

// The whole text of a window of any process, by WM_GETTEXT (an edit's text, masked or not).
std::string TextOf(HWND window);

// TextOf the dialog's control with that id.
std::string ControlText(HWND dialog, int id);

bool IsChecked(HWND dialog, int id);

POINT CentreOf(HWND window);   // in screen coordinates

// The window that has the keyboard focus in the program's thread.
HWND FocusOf(const Program &program);

bool WaitForFocus(const Program &program, HWND window);

// ---- Real input

// Brings the window to the foreground and waits until it is there.
bool BringToForeground(HWND window);

// A small window of the driver's own, brought to the foreground, so that keys pressed next
// go to a window of another program than Corvessa.
bool FocusDriverWindow();

// The extra information every mouse input of the harness carries. It tells the harness's moves
// apart, in the system's cursor history, from those a program's X driver makes from X events.
extern const ULONG_PTR HarnessInputMark;

// One mouse input that moves the mouse there (screen coordinates) and, with it, presses or
// releases the buttons of the MOUSEEVENTF_ flags: the system handles the move and the buttons
// together, so nothing can move the mouse between them.
bool SendMouseAt(POINT point, DWORD buttonFlags);

// Moves the mouse there (screen coordinates) and waits until the cursor is there.
bool MoveMouseTo(POINT point);

// A left click at that point.
bool ClickAt(POINT point);

// A left click at the centre of the dialog's control, once nothing covers it.
bool ClickControl(HWND dialog, int id);

// Clicks the dialog's control and waits until it has the focus. The program handles its input
// in order, so all input sent before (and what it posted in turn) has been handled by then.
bool ClickToFocus(const Program &program, int id);

// Presses and releases the key, with the modifier keys held down around it.
bool PressKey(WORD key, const std::vector<WORD> &modifiers = {});

// ---- Message boxes

// The visible message boxes of the process with that caption.
std::vector<HWND> FindMessageBoxes(DWORD processId, const char *caption);

// Waits until the process shows a message box with that caption; answers the first or NULL.
HWND WaitForMessageBox(DWORD processId, const char *caption);

// The message of a box.
std::string MessageBoxText(HWND box);

// Presses the box's OK (WM_COMMAND IDOK) and waits until the box is gone.
bool CloseMessageBox(HWND box);

// ---- Hot keys

struct HotKey {
    const char *name;   // as HotKeyBlocker.exe takes it
    UINT modifiers;
    UINT key;
};
extern const HotKey KeyF2, KeyF3, KeyCtrlF4;

// Focuses the driver's window and presses the hot key there.
bool PressHotKey(const HotKey &hotKey);

// Whether this process could register the hot key now; it releases it again at once.
bool CanRegisterHotKey(const HotKey &hotKey);

// HotKeyBlocker.exe: another process that holds hot keys.
struct Blocker {
    HANDLE process = NULL;
    HANDLE stop = NULL;
};

// Starts a blocker and waits until it holds all these keys.
bool StartBlocker(Blocker &blocker, const std::vector<HotKey> &keys);

// Lets the blocker release its keys and end (ends it by handle if it does not).
void StopBlocker(Blocker &blocker);

// ---- The fixture of every end-to-end test

// Checks that Wine's ANSI code page is 936 and starts without a settings key; ends what the test
// started: the program and the blocker, by their handles, then removes the settings key again.
class CorvessaTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    Program program;
    Blocker blocker;
};
