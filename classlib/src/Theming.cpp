/*
 * Holds two process-wide settings in file-local globals: the default visual manager's runtime
 * class and the button theming flag. Each setter stores its value unchecked, and each getter
 * returns it, starting from nullptr and FALSE.
 */
#include "classlib/Theming.h"

IMPLEMENT_DYNAMIC(CMFCVisualManager, CObject)
IMPLEMENT_DYNAMIC(CMFCVisualManagerWindows, CMFCVisualManager)
IMPLEMENT_DYNAMIC(CMFCButton, CButton)

namespace {
const CRuntimeClass* g_defaultManager = nullptr;
BOOL g_windowsTheming = FALSE;
}  // namespace

void CMFCVisualManager::SetDefaultManager(const CRuntimeClass* pRTI)
{
    g_defaultManager = pRTI;
}

const CRuntimeClass* CMFCVisualManager::GetDefaultManager()
{
    return g_defaultManager;
}

void CMFCButton::EnableWindowsTheming(BOOL bEnable)
{
    g_windowsTheming = bEnable;
}

BOOL CMFCButton::IsWindowsThemingEnabled()
{
    return g_windowsTheming;
}
