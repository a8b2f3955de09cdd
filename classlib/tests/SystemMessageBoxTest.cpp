// AfxMessageBox with the system's own box, not the tests' recorder: the box
// is shown for real, and a second thread finds it among the showing
// thread's windows, reads it and answers Cancel.
#include "LongPath.h"

#include <classlib/MessageBox.h>
#include <zt_testing/Display.h>

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <thread>

namespace {

// While it lives, AfxMessageBox shows the system's box again.
class SystemMessageBoxes {
public:
    SystemMessageBoxes() : m_previous(AfxSetMessageBoxHandler(nullptr)) {}
    ~SystemMessageBoxes() { AfxSetMessageBoxHandler(m_previous); }
    SystemMessageBoxes(const SystemMessageBoxes&) = delete;
    SystemMessageBoxes& operator=(const SystemMessageBoxes&) = delete;

private:
    CMessageBoxHandler m_previous;
};

struct SeenBox {
    bool found = false;
    std::wstring windowClass;
    std::wstring caption;
    std::wstring text;
    std::wstring okText;
    std::wstring cancelText;
};

std::wstring WindowText(HWND hwnd)
{
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(hwnd, &text[0], static_cast<int>(text.size()))));
    return text;
}

BOOL CALLBACK TakeIfVisible(HWND hwnd, LPARAM found)
{
    if (!IsWindowVisible(hwnd))
        return TRUE;
    *reinterpret_cast<HWND*>(found) = hwnd;
    return FALSE;
}

// The thread's visible top-level window: a box is made visible only once its
// texts are set.
HWND VisibleWindowOf(DWORD threadId)
{
    HWND found = nullptr;
    EnumThreadWindows(threadId, &TakeIfVisible, reinterpret_cast<LPARAM>(&found));
    return found;
}

// The control id of a message box's text.
constexpr int kTextId = 0xFFFF;

// Waits up to ten seconds for the thread's box, reads it and presses Cancel.
// Whatever window turns up is closed, so the showing thread never waits for
// a person.
SeenBox ReadAndCancelBoxOf(DWORD threadId)
{
    SeenBox seen;
    for (int attempt = 0; attempt < 200; ++attempt) {
        HWND box = VisibleWindowOf(threadId);
        if (box == nullptr) {
            Sleep(50);
            continue;
        }
        wchar_t windowClass[64] = {};
        GetClassNameW(box, windowClass, ARRAYSIZE(windowClass));
        seen.found = true;
        seen.windowClass = windowClass;
        seen.caption = WindowText(box);
        seen.text = WindowText(GetDlgItem(box, kTextId));
        seen.okText = WindowText(GetDlgItem(box, IDOK));
        seen.cancelText = WindowText(GetDlgItem(box, IDCANCEL));
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        break;
    }
    return seen;
}

// The box asks for the neutral language, so its buttons carry the system's
// own texts (English in the test prefix), whatever language the program's
// resources are in.
TEST(SystemMessageBoxTest, ButtonsCarryTheSystemsNeutralTexts)
{
    ZT_REQUIRE_DISPLAY();
    SystemMessageBoxes systemBoxes;
    SeenBox seen;
    std::thread watcher([&seen, showingThread = GetCurrentThreadId()] { seen = ReadAndCancelBoxOf(showingThread); });
    const int answer = AfxMessageBox(L"A real box", MB_OKCANCEL);
    watcher.join();

    ASSERT_TRUE(seen.found) << "no box appeared";
    EXPECT_EQ(L"#32770", seen.windowClass);
    EXPECT_EQ(L"classlib_dialog_test", seen.caption);
    EXPECT_EQ(L"OK", seen.okText);
    EXPECT_EQ(L"Cancel", seen.cancelText);
    EXPECT_EQ(IDCANCEL, answer);
}

// A message built around a path longer than 260 characters reaches the box whole.
TEST(SystemMessageBoxTest, ShowsTheWholeTextOfAMessageAroundALongPath)
{
    ZT_REQUIRE_DISPLAY();
    SystemMessageBoxes systemBoxes;
    const std::wstring text = L"Cannot load " + LongPath(L"ztures.dll");
    SeenBox seen;
    std::thread watcher([&seen, showingThread = GetCurrentThreadId()] { seen = ReadAndCancelBoxOf(showingThread); });
    AfxMessageBox(text.c_str(), MB_OKCANCEL);
    watcher.join();

    ASSERT_TRUE(seen.found) << "no box appeared";
    EXPECT_EQ(text, seen.text);
}

}  // namespace
