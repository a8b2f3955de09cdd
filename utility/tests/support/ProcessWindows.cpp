/*
 * Finds and inspects the windows of another running process from outside. EnumWindows fills a
 * Search with that process's visible top-level windows, and WaitForWindowOf polls that list until
 * a window matches, the program exits or the time runs out. ReadMessageBox reads a box's caption,
 * text, icon and visible buttons from its child controls.
 */
#include "ProcessWindows.h"

#include "TestFiles.h"
#include "UiScript.h"

namespace utiltest {

namespace {

struct Search {
    DWORD processId;
    std::vector<HWND> found;
};

// EnumWindows callback: param carries the Search, and returning TRUE keeps the enumeration going
// over every top-level window.
BOOL CALLBACK CollectVisible(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<Search*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->processId && IsWindowVisible(window))
        search->found.push_back(window);
    return TRUE;
}

// Message boxes give their text and icon these control ids.
constexpr int kMessageBoxTextId = 0xFFFF;
constexpr int kMessageBoxIconId = 0x0440;

}  // namespace

bool IsDialogWindow(HWND window)
{
    wchar_t name[16] = L"";
    // The 16-character buffer fits the system dialog class name; longer class names are cut off
    // and so never match.
    GetClassNameW(window, name, 16);
    return std::wstring(name) == L"#32770";
}

HWND PageWith(HWND dialog, int controlId)
{
    // Only direct children are examined, and GetDlgItem looks only among each page's children, so
    // the first page that directly holds the control wins.
    for (HWND c = GetWindow(dialog, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT))
        if (GetDlgItem(c, controlId) != nullptr)
            return c;
    return nullptr;
}

std::vector<HWND> VisibleWindowsOf(DWORD processId)
{
    Search search{processId, {}};
    EnumWindows(CollectVisible, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND WaitForWindowOf(const RunningProgram& program, const std::function<bool(HWND)>& matches,
                     DWORD timeoutMs)
{
    const DWORD start = GetTickCount();
    // Unsigned subtraction keeps the elapsed time right even if the tick count wraps during the
    // wait.
    while (GetTickCount() - start < timeoutMs) {
        for (HWND window : VisibleWindowsOf(program.Id()))
            if (matches(window))
                return window;
        // The 20 ms wait is both the poll delay and the check for the program's exit, which ends
        // the wait early with nullptr.
        if (WaitForSingleObject(program.Handle(), 20) == WAIT_OBJECT_0)
            return nullptr;
    }
    return nullptr;
}

HWND WaitForDialogOver(const RunningProgram& program, HWND dialog, DWORD timeoutMs)
{
    return WaitForWindowOf(program, [dialog](HWND w) { return w != dialog && IsDialogWindow(w); }, timeoutMs);
}

bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs)
{
    const DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start > timeoutMs)
            return false;
        Sleep(20);
    }
    return true;
}

MessageBoxSeen ReadMessageBox(HWND box)
{
    MessageBoxSeen seen;
    seen.caption = TextOf(box);
    seen.text = TextOf(GetDlgItem(box, kMessageBoxTextId));
    const HWND icon = GetDlgItem(box, kMessageBoxIconId);
    // The icon control counts only if it actually holds an icon.
    seen.hasIcon = icon != nullptr && SendMessageW(icon, STM_GETICON, 0, 0) != 0;
    for (HWND c = GetWindow(box, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
        wchar_t name[16] = L"";
        GetClassNameW(c, name, 16);
        // Visible buttons are collected in child order; hidden ones are left out.
        if (_wcsicmp(name, L"Button") == 0 && IsWindowVisible(c))
            seen.buttons.push_back(GetDlgCtrlID(c));
    }
    return seen;
}

}  // namespace utiltest
