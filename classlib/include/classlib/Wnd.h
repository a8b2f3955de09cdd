// CWnd is a window object over a window handle, with the window operations
// the application uses. Controls bound to dialog items (CButton, CTabCtrl,
// CStatic) are CWnd objects that only hold the handle: the dialog owns the
// windows. Dialogs (Dialog.h) are the windows this library creates.
//
// Messages are decoded once, in OnWndMsg, and dispatched through the message
// map (MessageMap.h). A handler that wants the default processing of its
// message as well calls Default() (the base handlers OnSysCommand and
// OnPaint do): in a dialog, the dialog manager performs it after the
// handler returns.
#pragma once

#include "CmdTarget.h"
#include "Menu.h"
#include "String.h"

#include <windows.h>

#include <memory>
#include <vector>

class CWnd : public CCmdTarget {
public:
    DECLARE_DYNAMIC(CWnd)

    CWnd() = default;
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;

    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }

    // The child window with that id, as an object that lives as long as this
    // one's window; nullptr when there is none.
    CWnd* GetDlgItem(int nID) const;

    void SetWindowText(LPCTSTR lpszString);
    BOOL ShowWindow(int nCmdShow);
    BOOL IsWindowVisible() const;
    // pWndInsertAfter nullptr: the top of the Z order (HWND_TOP).
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    void GetWindowRect(LPRECT lpRect) const;
    void GetClientRect(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const;
    void ScreenToClient(LPRECT lpRect) const;
    BOOL IsIconic() const;
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    // The window's system menu (bRevert FALSE), or nullptr when it has none;
    // bRevert TRUE restores the default menu and returns nullptr.
    CMenu* GetSystemMenu(BOOL bRevert);

protected:
    // Default processing of WM_SYSCOMMAND and WM_PAINT.
    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnPaint();
    // Asks for the default processing of the message being handled.
    void Default();

    // Decodes a message and calls its handler from the message map. TRUE when
    // a handler took it and did not ask for default processing; *pResult is
    // the handler's result.
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // The window is gone (WM_NCDESTROY): forget its handle and the objects
    // made for its items.
    void OnWindowGone();

private:
    struct MessageInProgress {
        bool defaultRequested = false;
    };
    MessageInProgress* m_pMessageInProgress = nullptr;
    mutable std::vector<std::unique_ptr<CWnd>> m_itemObjects;
    CMenu m_systemMenu;
};
