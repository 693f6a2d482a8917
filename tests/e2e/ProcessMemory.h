// The memory another process holds, as the system counts it.
#pragma once
#include "platform/Win32.h"

// The process's private memory in bytes (psapi's PagefileUsage), or 0 when it cannot be read.
// Under Wine it is the process's resident anonymous memory on Linux (RssAnon plus VmSwap):
// the heaps, where leaked objects of every kind end up, and not the shared memory that holds
// the windows' images, which comes and goes with the windows.
SIZE_T PrivateMemoryOf(HANDLE process);

// The process's working set in bytes (all its resident memory, shared memory included).
SIZE_T WorkingSetOf(HANDLE process);
