// The facts read from the system once, and the small adapters of the API's encodings.
#include "platform/Win32.h"

static bool NtFamily;

void ReadPlatformFacts()
{
    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof version;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    GetVersionExA(&version);
#pragma GCC diagnostic pop
    NtFamily = version.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

bool IsNtFamily()
{
    return NtFamily;
}

POINT PointFromLParam(LPARAM lParam)
{
    POINT point = {(LONG)LOWORD(lParam), (LONG)HIWORD(lParam)};
    return point;
}
