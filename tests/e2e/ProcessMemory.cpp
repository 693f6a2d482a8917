// Memory figures of another process by psapi; Wine reads them from /proc/<pid>/status.
#include "tests/e2e/ProcessMemory.h"

#include <psapi.h>

static PROCESS_MEMORY_COUNTERS CountersOf(HANDLE process)
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(process, &counters, sizeof counters))
        counters = PROCESS_MEMORY_COUNTERS();
    return counters;
}

SIZE_T PrivateMemoryOf(HANDLE process)
{
    return CountersOf(process).PagefileUsage;
}

SIZE_T WorkingSetOf(HANDLE process)
{
    return CountersOf(process).WorkingSetSize;
}
