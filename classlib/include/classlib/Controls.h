// The common controls the dialogs bind by data exchange: CButton (push
// buttons and check boxes), CStatic (static text) and CTabCtrl (a tab
// control). Each holds the handle of a control that its dialog owns.
#pragma once

#include "Wnd.h"

#include <windows.h>

#include <commctrl.h>

class CButton : public CWnd {
public:
    DECLARE_DYNAMIC(CButton)

    // BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE.
    int GetCheck() const;
    void SetCheck(int nCheck);
};

class CStatic : public CWnd {
public:
    DECLARE_DYNAMIC(CStatic)
};

class CTabCtrl : public CWnd {
public:
    DECLARE_DYNAMIC(CTabCtrl)

    // Inserts a tab at nItem; returns its index, or -1 on failure.
    LONG InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, int nImage, LPARAM lParam);
    // The selected tab, or -1 when none is.
    int GetCurSel() const;
    // Selects a tab without a change notification; returns the previous selection.
    int SetCurSel(int nItem);
    // bLarger FALSE: turns the control's window rectangle into its display area;
    // TRUE: the reverse.
    void AdjustRect(BOOL bLarger, LPRECT lpRect);
};
