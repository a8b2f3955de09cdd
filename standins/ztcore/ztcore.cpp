// A process that stays until it is ended, so that the running check sees it.
// It has no window: whoever started it ends it.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    Sleep(INFINITE);
    return 0;
}
