// The module state: what the class library knows of the module it runs in,
// namely the module's instance handle, the resource handle from which
// dialogs, icons and strings are taken by number, and the module's one
// application object.
//
// Every module (the program, each DLL) links the class library statically,
// so each has its own copy of this state: a DLL's state holds the DLL's own
// instance and resource handles and its own application object, whatever
// the program that loads it does with its state. Both handles start as the
// module's own handle, and the state can be used from static initialisers.
#pragma once

#include <windows.h>

class CWinApp;

struct CModuleState {
    HINSTANCE m_hCurrentInstanceHandle;
    HINSTANCE m_hCurrentResourceHandle;
    CWinApp* m_pCurrentWinApp;
    bool m_bDLL;                      // set by the DLL entry
    bool m_bControlContainerEnabled;  // recorded by AfxEnableControlContainer
};

// This module's state.
CModuleState* AfxGetModuleState();

HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
// Makes hResource the source of everything this module loads by number.
void AfxSetResourceHandle(HINSTANCE hResource);

// Records that the module allows control containers; this library hosts no
// controls of its own beyond the system's.
void AfxEnableControlContainer();
