// WinMain: the shared handles, the main dialog, release, ExitProcess(0).
#include "app/MainDialog.h"
#include "app/SkinResources.h"
#include "resources/ResourceIds.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    ReadPlatformFacts();
    ModuleInstance = GetModuleHandleA(NULL);
    BackgroundBrush = CreateSolidBrush(BackgroundColour);
    MainIcon = LoadIconA(ModuleInstance, IDI_MAIN);

    // Returns once the main window has ended, whichever way; the result is of no use.
    DialogBoxParamA(ModuleInstance, MAKEINTRESOURCEA(IDD_MAIN), NULL, MainDialogProc, 0);

    DeleteObject(BackgroundBrush);
    // The quit the main window posted while it was destroyed is never fetched: the process ends here.
    ExitProcess(0);
}
