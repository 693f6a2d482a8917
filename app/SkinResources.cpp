// Storage of the shared handles; WinMain fills them, the window procedures only read them.
#include "app/SkinResources.h"

HINSTANCE ModuleInstance;
HBRUSH BackgroundBrush;
HICON MainIcon;
