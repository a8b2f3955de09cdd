#include "classlib/ModuleState.h"

// The linker's symbol for the start of the image this code is linked into:
// the program or the DLL, since every module links the library statically.
extern "C" IMAGE_DOS_HEADER __ImageBase;

CModuleState* AfxGetModuleState()
{
    // Made on first use, so that static initialisers (the application
    // object's constructor among them) find it whatever their order.
    static CModuleState state{
        reinterpret_cast<HINSTANCE>(&__ImageBase),
        reinterpret_cast<HINSTANCE>(&__ImageBase),
        nullptr,
        false,
        false,
    };
    return &state;
}

HINSTANCE AfxGetInstanceHandle()
{
    return AfxGetModuleState()->m_hCurrentInstanceHandle;
}

HINSTANCE AfxGetResourceHandle()
{
    return AfxGetModuleState()->m_hCurrentResourceHandle;
}

void AfxSetResourceHandle(HINSTANCE hResource)
{
    AfxGetModuleState()->m_hCurrentResourceHandle = hResource;
}

void AfxEnableControlContainer()
{
    AfxGetModuleState()->m_bControlContainerEnabled = true;
}
