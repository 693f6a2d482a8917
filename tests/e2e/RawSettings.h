// Settings values of any type and exact size, as other programs may have stored them.
#pragma once
#include "platform/Win32.h"

#include <string>
#include <vector>

struct RawSetting {
    const char *name;
    DWORD type;          // REG_SZ, REG_DWORD, REG_BINARY, ...
    std::string bytes;   // stored exactly: a string's terminating zero only if it is in here
};

// Replaces the settings key by one that holds exactly these values.
bool SeedRawSettings(const std::vector<RawSetting> &settings);

// The number of bytes the settings value holds as the program's ANSI calls see it, or -1 when
// it cannot be read.
long StoredSize(const char *name);
