// Drives modal dialogs of this thread from a timer: while a modal loop runs,
// each tick runs the current step until it reports done, then the next.
// Steps only look at windows and post messages, as a user's input would
// arrive; none of them runs a modal loop itself.
//
// A script that has not finished in time fails the test and cancels every
// dialog of the thread, so that a test never waits for a human.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace utiltest {

class UiScript {
public:
    using Step = std::function<bool()>;  // true: done, on to the next step

    explicit UiScript(DWORD timeoutMs = 10000);
    ~UiScript();
    UiScript(const UiScript&) = delete;
    UiScript& operator=(const UiScript&) = delete;

    UiScript& Then(Step step);
    // A step that is done at once.
    UiScript& Do(std::function<void()> action);
    // A step that waits until the dialog with that title is there; found receives it.
    UiScript& WaitForDialog(const std::wstring& title, HWND& found);

    bool Finished() const { return next_ == steps_.size(); }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    void RunCurrentStep();
    void GiveUp();

    std::vector<Step> steps_;
    size_t next_ = 0;
    bool running_ = false;
    bool gaveUp_ = false;
    DWORD start_;
    DWORD timeoutMs_;
    UINT_PTR timer_;
};

// The visible dialogs (class #32770) of this thread, top-level ones only.
std::vector<HWND> ThreadDialogs();
// The visible top-level dialog of this thread with that title, or nullptr.
HWND FindThreadDialog(const std::wstring& title);
std::wstring TextOf(HWND window);

}  // namespace utiltest
