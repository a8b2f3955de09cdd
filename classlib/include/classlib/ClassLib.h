// The class library: a small layer over Win32 for the two deliverables, with
// the names their code uses. One header per concern; this one includes them
// all.
//
//   Object.h         CObject, CRuntimeClass, DECLARE_DYNAMIC, IMPLEMENT_DYNAMIC, RUNTIME_CLASS
//   String.h         CString (wide)
//   Array.h          CArray<TYPE, ARG_TYPE>, CStringArray
//   MessageMap.h     CMessageMap tables and their rows: ON_BN_CLICKED, ON_NOTIFY,
//                    ON_WM_SYSCOMMAND, ON_WM_PAINT, ON_WM_QUERYDRAGICON, ON_COMMAND
//   CmdTarget.h      CCmdTarget
//   ModuleState.h    CModuleState, AfxGetInstanceHandle, AfxGetResourceHandle,
//                    AfxSetResourceHandle, AfxEnableControlContainer
//   WinApp.h         CWinThread, CWinApp, CWinAppEx, AfxGetApp, AfxGetMainWnd,
//                    AfxGetAppName; the program entry (wWinMain) and DLL entry (DllMain)
//   MessageBox.h     AfxMessageBox, AfxSetMessageBoxHandler (the seam for tests)
//   Wnd.h, Menu.h    CWnd, CMenu
//   Dialog.h         CDialog, CDataExchange, DDX_Control
//   Controls.h       CButton, CStatic, CTabCtrl
//   PaintDC.h        CDC, CPaintDC
//   Exception.h      CException
//   StandardIds.h    numbers of the library's standard texts (res/ holds them in Japanese)
//   File.h           CFile::Remove, CFileException
//   FileFind.h       CFileFind
//   SettingsStore.h  CSettingsStore
//   Theming.h        CMFCVisualManager, CMFCVisualManagerWindows, CMFCButton
//
// A Windows program links classlib (which adds -municode for it) and defines
// one static CWinApp object; the library's wWinMain runs it. A DLL links
// classlib and defines one static CWinApp object; the library's DllMain runs
// it. Each module has its own module state (ModuleState.h).
#pragma once

#include "Array.h"
#include "CmdTarget.h"
#include "Controls.h"
#include "Dialog.h"
#include "Exception.h"
#include "File.h"
#include "FileFind.h"
#include "Menu.h"
#include "MessageBox.h"
#include "MessageMap.h"
#include "ModuleState.h"
#include "Object.h"
#include "PaintDC.h"
#include "SettingsStore.h"
#include "String.h"
#include "Theming.h"
#include "WinApp.h"
#include "Wnd.h"
