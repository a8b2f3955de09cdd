// Windows of another process, for tests that run the real program and look
// at it from outside as a user would.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace utiltest {

class RunningProgram;

// Whether the window is a dialog (of the system's dialog class): a program's
// dialogs and its message boxes are.
bool IsDialogWindow(HWND window);
// The child dialog (a page) of a dialog that holds the control.
HWND PageWith(HWND dialog, int controlId);

// The visible top-level windows of a process.
std::vector<HWND> VisibleWindowsOf(DWORD processId);
// Waits for a visible top-level window of the program that matches; nullptr
// when the program ends or the time runs out first.
HWND WaitForWindowOf(const RunningProgram& program, const std::function<bool(HWND)>& matches,
                     DWORD timeoutMs = 15000);
// Waits for a dialog of the program other than `dialog`: a box over it.
HWND WaitForDialogOver(const RunningProgram& program, HWND dialog, DWORD timeoutMs = 15000);
// Waits until the condition holds, looking again every 20 ms; false when
// the time runs out first.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs = 10000);

// A message box as the system shows it: its text, and which buttons it has.
struct MessageBoxSeen {
    std::wstring caption;
    std::wstring text;
    std::vector<int> buttons;  // control ids of its push buttons
    bool hasIcon = false;
};
MessageBoxSeen ReadMessageBox(HWND box);

}  // namespace utiltest
