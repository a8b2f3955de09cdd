// The visual set-up calls of the application's start-up. Visual styles come
// from the program's manifest; these calls only record what they are given,
// so that start-up can make them and tests can see them.
#pragma once

#include "Controls.h"
#include "Object.h"

class CMFCVisualManager : public CObject {
public:
    DECLARE_DYNAMIC(CMFCVisualManager)

    static void SetDefaultManager(const CRuntimeClass* pRTI);
    // What SetDefaultManager was given last, or nullptr.
    static const CRuntimeClass* GetDefaultManager();
};

class CMFCVisualManagerWindows : public CMFCVisualManager {
public:
    DECLARE_DYNAMIC(CMFCVisualManagerWindows)
};

class CMFCButton : public CButton {
public:
    DECLARE_DYNAMIC(CMFCButton)

    static void EnableWindowsTheming(BOOL bEnable = TRUE);
    static BOOL IsWindowsThemingEnabled();
};
