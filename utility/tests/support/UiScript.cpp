/*
 * Runs a queue of steps from a 15 ms thread timer, whose ticks arrive only while this thread pumps
 * messages, such as inside a modal dialog loop. The file-level current pointer ties ticks to the
 * most recently constructed script, and the destructor clears it. Each tick tries the current step
 * and retries it on the next tick while it returns false; past the time limit the script records a
 * test failure and cancels the thread's dialogs.
 */
#include "UiScript.h"

#include <gtest/gtest.h>

namespace utiltest {

namespace {

UiScript* current = nullptr;  // thread timers carry no pointer of their own

BOOL CALLBACK CollectDialog(HWND window, LPARAM list)
{
    wchar_t name[16] = L"";
    GetClassNameW(window, name, 16);
    if (IsWindowVisible(window) && std::wstring(name) == L"#32770")
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

}  // namespace

UiScript::UiScript(DWORD timeoutMs) : start_(GetTickCount()), timeoutMs_(timeoutMs)
{
    current = this;
    timer_ = SetTimer(nullptr, 0, 15, Tick);
}

UiScript::~UiScript()
{
    KillTimer(nullptr, timer_);
    current = nullptr;
}

UiScript& UiScript::Then(Step step)
{
    steps_.push_back(std::move(step));
    return *this;
}

UiScript& UiScript::Do(std::function<void()> action)
{
    return Then([action] {
        action();
        return true;
    });
}

UiScript& UiScript::WaitForDialog(const std::wstring& title, HWND& found)
{
    return Then([title, &found] {
        found = FindThreadDialog(title);
        return found != nullptr;
    });
}

void CALLBACK UiScript::Tick(HWND, UINT, UINT_PTR, DWORD)
{
    if (current != nullptr)
        current->RunCurrentStep();
}

void UiScript::RunCurrentStep()
{
    // running_ keeps a tick dispatched while a step pumps messages from re-entering that step.
    if (running_ || gaveUp_ || Finished())
        return;
    if (GetTickCount() - start_ > timeoutMs_) {
        GiveUp();
        return;
    }
    running_ = true;
    if (steps_[next_]())
        ++next_;
    running_ = false;
}

void UiScript::GiveUp()
{
    gaveUp_ = true;
    // next_ + 1 gives the 1-based number of the step that never finished.
    ADD_FAILURE() << "the dialog script stopped at step " << next_ + 1 << " of " << steps_.size();
    for (HWND dialog : ThreadDialogs())
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
}

std::vector<HWND> ThreadDialogs()
{
    std::vector<HWND> dialogs;
    EnumThreadWindows(GetCurrentThreadId(), CollectDialog, reinterpret_cast<LPARAM>(&dialogs));
    return dialogs;
}

HWND FindThreadDialog(const std::wstring& title)
{
    for (HWND dialog : ThreadDialogs())
        if (TextOf(dialog) == title)
            return dialog;
    return nullptr;
}

std::wstring TextOf(HWND window)
{
    wchar_t text[512] = L"";
    GetWindowTextW(window, text, 512);
    return text;
}

}  // namespace utiltest
