/*
 * CPaintDC pairs BeginPaint in its constructor with EndPaint in its destructor, sharing one
 * PAINTSTRUCT.
 */
#include "classlib/PaintDC.h"

#include "classlib/Wnd.h"

BOOL CDC::DrawIcon(int x, int y, HICON hIcon)
{
    return ::DrawIcon(m_hDC, x, y, hIcon);
}

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd->GetSafeHwnd())
{
    m_hDC = ::BeginPaint(m_hWnd, &m_ps);
}

CPaintDC::~CPaintDC()
{
    ::EndPaint(m_hWnd, &m_ps);
}
