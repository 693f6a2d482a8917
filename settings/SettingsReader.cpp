// ReadRegistryString and ReadSetting.
#include "settings/SettingsReader.h"

#include <string.h>

const char SettingsKeyPath[] = "SOFTWARE\\Corvessa\\";

SettingText ReadRegistryString(const char *keyPath, const char *valueName, HKEY root)
{
    SettingText text = {};
    HKEY key;
    // Read access only: the program never writes its settings.
    if (RegOpenKeyExA(root, keyPath, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return text;

    BYTE data[sizeof text.Bytes];
    DWORD size = sizeof data;
    DWORD type = REG_NONE;
    // Fails for a missing value and for data longer than the buffer.
    if (RegQueryValueExA(key, valueName, NULL, &type, data, &size) == ERROR_SUCCESS
        && (type == REG_SZ || type == REG_EXPAND_SZ)) {
        // Drop the terminating zero only where the value has one.
        DWORD length = size > 0 && data[size - 1] == 0 ? size - 1 : size;
        if (length < sizeof text.Bytes)
            memcpy(text.Bytes, data, length);
    }
    RegCloseKey(key);
    return text;
}

SettingText ReadSetting(const char *valueName)
{
    return ReadRegistryString(SettingsKeyPath, valueName, HKEY_LOCAL_MACHINE);
}

bool IsSwitchedOn(const char *text)
{
    return strcmp(text, "1") == 0;
}
