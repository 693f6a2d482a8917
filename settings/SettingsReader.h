// Reads the stored connection settings, one string value at a time, from the registry.
#pragma once
#include "platform/Win32.h"

// The settings key under HKEY_LOCAL_MACHINE; nothing in the program writes it.
extern const char SettingsKeyPath[];

// One value's text: at most 255 bytes in the system's ANSI code page, zero-terminated.
struct SettingText {
    char Bytes[256];
};

// The text of a string value, or the empty text when the key or value is missing, cannot be
// read, holds 256 bytes or more, or is not a string. Opens and closes the key on every call.
SettingText ReadRegistryString(const char *keyPath, const char *valueName, HKEY root);

// ReadRegistryString of the settings key under HKEY_LOCAL_MACHINE.
SettingText ReadSetting(const char *valueName);

// A switch setting ("Auto") is on only when its text is exactly "1".
bool IsSwitchedOn(const char *text);
