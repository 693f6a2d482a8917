// The test programs' main: GoogleTest's, and an end that waits until every other thread of the
// process has started.
//
// GoogleTest starts a watcher thread the first time a thread uses one of its thread-local values
// (a SCOPED_TRACE, a failure). Under Wine 8, a process that ends while one of its threads is still
// being set up can die with SIGSEGV after every case has passed: the signal that ends the thread
// reaches it before the thread can take a signal. On a busy machine the watcher is often not yet
// running when the last case ends. A thread is past that point once it has run the thread attach
// of the loaded modules, so the program notes each thread's attach and ends only once every
// thread of the process has been noted.
#include "platform/Win32.h"

#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <stdio.h>

namespace {

// The ids of the threads that have run their thread attach and not yet their detach.
volatile LONG StartedThreads[64];

void NTAPI NoteThread(PVOID, DWORD reason, PVOID)
{
    const LONG id = static_cast<LONG>(GetCurrentThreadId());
    if (reason == DLL_THREAD_ATTACH) {
        for (volatile LONG &slot : StartedThreads)
            if (InterlockedCompareExchange(&slot, id, 0) == 0)
                return;
    } else if (reason == DLL_THREAD_DETACH) {
        for (volatile LONG &slot : StartedThreads)
            if (InterlockedCompareExchange(&slot, 0, id) == id)
                return;
    }
}

// Called by the loader for each thread that starts or ends in the process.
extern "C" __attribute__((section(".CRT$XLF"), used))
const PIMAGE_TLS_CALLBACK NoteThreadCallback = NoteThread;

bool HasStarted(DWORD threadId)
{
    for (const volatile LONG &slot : StartedThreads)
        if (static_cast<DWORD>(slot) == threadId)
            return true;
    return false;
}

// Whether every thread of the process but this one has run its thread attach.
bool EveryOtherThreadHasStarted()
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return true;
    THREADENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    bool started = true;
    for (BOOL more = Thread32First(snapshot, &entry); more && started;
         more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID == GetCurrentProcessId() &&
            entry.th32ThreadID != GetCurrentThreadId())
            started = HasStarted(entry.th32ThreadID);
    }
    CloseHandle(snapshot);
    return started;
}

void WaitUntilEveryOtherThreadHasStarted()
{
    const DWORD limitMs = 30000;
    const DWORD begin = GetTickCount();
    while (!EveryOtherThreadHasStarted()) {
        if (GetTickCount() - begin > limitMs) {
            fprintf(stderr, "a thread of the test program did not start within %lu ms\n",
                    static_cast<unsigned long>(limitMs));
            return;
        }
        Sleep(1);
    }
}

} // namespace

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    fflush(stdout);
    WaitUntilEveryOtherThreadHasStarted();
    return result;
}
