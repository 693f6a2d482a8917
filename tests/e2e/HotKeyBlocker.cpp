// Holds system-wide hot keys, as another program that took them first would.
// Usage: HotKeyBlocker.exe READY_EVENT STOP_EVENT KEY...   (KEY: F2, F3 or Ctrl+F4)
// Registers every KEY, then sets the named event READY_EVENT and holds the keys until the named
// event STOP_EVENT is set. Exit code 0 after a stop, 2 when a key cannot be registered.
#include "platform/Win32.h"

#include <stdio.h>
#include <string.h>

namespace {
struct KeyName {
    const char *name;
    UINT modifiers;
    UINT key;
};
}

static const KeyName KeyNames[] = {
    {"F2", 0, VK_F2},
    {"F3", 0, VK_F3},
    {"Ctrl+F4", MOD_CONTROL, VK_F4},
};

static const KeyName *FindKey(const char *name)
{
    for (const KeyName &key : KeyNames)
        if (strcmp(key.name, name) == 0)
            return &key;
    return NULL;
}

int main(int argc, char **argv)
{
    if (argc < 4) {
        fprintf(stderr, "usage: HotKeyBlocker READY_EVENT STOP_EVENT KEY...\n");
        return 2;
    }
    HANDLE ready = OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[1]);
    HANDLE stop = OpenEventA(SYNCHRONIZE, FALSE, argv[2]);
    if (!ready || !stop) {
        fprintf(stderr, "HotKeyBlocker: no events %s, %s\n", argv[1], argv[2]);
        return 2;
    }
    // Thread hot keys (no window): the ids only need to differ from one another.
    for (int i = 3; i < argc; ++i) {
        const KeyName *key = FindKey(argv[i]);
        if (!key || !RegisterHotKey(NULL, i, key->modifiers, key->key)) {
            fprintf(stderr, "HotKeyBlocker: cannot hold %s\n", argv[i]);
            return 2;
        }
    }
    SetEvent(ready);
    WaitForSingleObject(stop, INFINITE);
    for (int i = 3; i < argc; ++i)
        UnregisterHotKey(NULL, i);
    return 0;
}
