// The program's one door to the Windows API: every other file includes this instead of <windows.h>.
// The resource script includes it too; windres then sees only the constants.
#pragma once

#ifndef STRICT
#define STRICT
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#ifndef RC_INVOKED

// Narrow literals are GBK byte strings: two bytes per Chinese character.
static_assert(sizeof("关于") == 5, "narrow literals must be GBK");

// Reads once, at program start, the facts the program keeps about the system it runs on.
void ReadPlatformFacts();

// Whether the system is of the NT family (platform id VER_PLATFORM_WIN32_NT).
bool IsNtFamily();

// A mouse point from lParam, both words read as unsigned.
POINT PointFromLParam(LPARAM lParam);

#endif
