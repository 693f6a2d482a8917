// Raw values under HKEY_LOCAL_MACHINE "SOFTWARE\Corvessa", in the 32-bit view the program reads.
#include "tests/e2e/RawSettings.h"

#include "tests/e2e/Harness.h"

static const char SettingsKey[] = "SOFTWARE\\Corvessa";

bool SeedRawSettings(const std::vector<RawSetting> &settings)
{
    if (!ClearSettings())
        return false;
    HKEY key;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, SettingsKey, 0, NULL, 0,
                        KEY_SET_VALUE | KEY_WOW64_32KEY, NULL, &key, NULL) != ERROR_SUCCESS)
        return false;
    bool stored = true;
    for (const RawSetting &setting : settings) {
        // RegSetValueExA stores a string's terminating zero on its own when the byte after the
        // data is zero; a byte that is not keeps the data exactly as given.
        std::string data = setting.bytes + '\xFF';
        stored = stored && RegSetValueExA(key, setting.name, 0, setting.type,
                                          (const BYTE *)data.data(), setting.bytes.size())
                               == ERROR_SUCCESS;
    }
    RegCloseKey(key);
    return stored;
}

long StoredSize(const char *name)
{
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, SettingsKey, 0, KEY_QUERY_VALUE | KEY_WOW64_32KEY, &key)
        != ERROR_SUCCESS)
        return -1;
    // With a buffer: asked for a size alone, a string's size may be counted in UTF-16.
    BYTE data[1024];
    DWORD size = sizeof data;
    LONG queried = RegQueryValueExA(key, name, NULL, NULL, data, &size);
    RegCloseKey(key);
    return queried == ERROR_SUCCESS ? (long)size : -1;
}
