/*
 * Wraps window-handle calls for CWnd and routes window messages through the class's message map.
 * OnWndMsg takes a command or notification code and control id, looks up a map row and runs its
 * handler with a stack frame marked as the message in progress. A handler that calls Default sets
 * a flag in that frame. OnWndMsg then reports the message as unhandled, so default processing
 * still runs. GetDlgItem caches one CWnd per child handle, and OnWindowGone drops that cache, the
 * handle and the system menu handle once the window is destroyed.
 */
#include "classlib/Wnd.h"

#include "classlib/WinApp.h"

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

namespace {

// Marks a message as in progress for Default() and unmarks it on the way
// out, also when its handler throws.
template <class Frame>
class InProgress {
public:
    // Saves the slot's previous frame and restores it in the destructor, so a message handled
    // inside another handler gives the outer frame back rather than null.
    InProgress(Frame*& slot, Frame& frame) : m_slot(slot), m_previous(slot) { slot = &frame; }
    ~InProgress() { m_slot = m_previous; }
    InProgress(const InProgress&) = delete;
    InProgress& operator=(const InProgress&) = delete;

private:
    Frame*& m_slot;
    Frame* m_previous;
};

}  // namespace

CWnd::~CWnd()
{
    // The application's main window pointer never outlives its object.
    CWinApp* app = AfxGetApp();
    if (app != nullptr && app->m_pMainWnd == this)
        app->m_pMainWnd = nullptr;
}

CWnd* CWnd::GetDlgItem(int nID) const
{
    HWND item = ::GetDlgItem(m_hWnd, nID);
    if (item == nullptr)
        return nullptr;
    // Searches the cache first so repeated calls for the same child return the same object.
    for (const auto& object : m_itemObjects) {
        if (object->m_hWnd == item)
            return object.get();
    }
    // Each wrapper lives on the heap under a unique_ptr, so returned pointers stay valid when the
    // vector grows, until OnWindowGone clears it or this object dies.
    m_itemObjects.push_back(std::make_unique<CWnd>());
    m_itemObjects.back()->m_hWnd = item;
    return m_itemObjects.back().get();
}

void CWnd::SetWindowText(LPCTSTR lpszString)
{
    ::SetWindowTextW(m_hWnd, lpszString);
}

BOOL CWnd::ShowWindow(int nCmdShow)
{
    return ::ShowWindow(m_hWnd, nCmdShow);
}

BOOL CWnd::IsWindowVisible() const
{
    return ::IsWindowVisible(m_hWnd);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    // A null insert-after window means HWND_TOP, putting this window at the top of the Z order.
    HWND insertAfter = pWndInsertAfter != nullptr ? pWndInsertAfter->m_hWnd : HWND_TOP;
    return ::SetWindowPos(m_hWnd, insertAfter, x, y, cx, cy, nFlags);
}

void CWnd::GetWindowRect(LPRECT lpRect) const
{
    ::GetWindowRect(m_hWnd, lpRect);
}

void CWnd::GetClientRect(LPRECT lpRect) const
{
    ::GetClientRect(m_hWnd, lpRect);
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const
{
    ::ScreenToClient(m_hWnd, lpPoint);
}

void CWnd::ScreenToClient(LPRECT lpRect) const
{
    // Both corners; MapWindowPoints also mirrors right-to-left windows.
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(lpRect), 2);
}

BOOL CWnd::IsIconic() const
{
    return ::IsIconic(m_hWnd);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert)
{
    // The one menu wrapper is reused on every call; only its handle is refreshed.
    m_systemMenu.m_hMenu = ::GetSystemMenu(m_hWnd, bRevert);
    return m_systemMenu.m_hMenu != nullptr ? &m_systemMenu : nullptr;
}

void CWnd::OnSysCommand(UINT, LPARAM)
{
    Default();
}

void CWnd::OnPaint()
{
    Default();
}

void CWnd::Default()
{
    // Outside OnWndMsg no frame is set and the call does nothing.
    if (m_pMessageInProgress != nullptr)
        m_pMessageInProgress->defaultRequested = true;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    UINT code = 0;
    UINT id = 0;
    if (message == WM_COMMAND) {
        // For WM_COMMAND the notification code is the high word and the control id the low word of
        // wParam.
        code = HIWORD(wParam);
        id = LOWORD(wParam);
    } else if (message == WM_NOTIFY) {
        // WM_NOTIFY carries an NMHDR pointer in lParam holding the code and the sender's id; other
        // messages search with code and id 0.
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        code = header->code;
        id = static_cast<UINT>(header->idFrom);
    }

    const CMessageMapEntry* row = GetMessageMap()->Find(message, code, id);
    if (row == nullptr)
        return FALSE;

    // The frame outlives the inner scope, so its flag can be read after mark has restored the
    // previous frame, also on the normal path.
    MessageInProgress frame;
    {
        InProgress<MessageInProgress> mark(m_pMessageInProgress, frame);
        *pResult = row->handler(*this, wParam, lParam);
    }
    // FALSE tells the caller the message still needs default processing, even though the handler's
    // result is already stored in *pResult.
    return frame.defaultRequested ? FALSE : TRUE;
}

void CWnd::OnWindowGone()
{
    // The cached item wrappers refer to children of the destroyed window and are dropped together
    // with the handle.
    m_hWnd = nullptr;
    m_itemObjects.clear();
    m_systemMenu.m_hMenu = nullptr;
}
