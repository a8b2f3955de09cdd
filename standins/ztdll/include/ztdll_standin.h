// What the ztdll stand-in adds to ztdll's interface: a record of the calls it
// received, for tests, and a lookup of a received text by number, for hosts.
// Same convention as ztdll.h: extern "C" __cdecl, exported by plain name.
#pragma once

#include "ztdll.h"

extern "C" {

enum ZtdllFunction : int32_t {
    ZtdllLanguageError = 1,
    ZtdllGuiInitErrorMessLanguage,
    ZtdllLanguageWingui,
    ZtdllGuiInitMessLanguage,
};

// One call as the stand-in received it.
struct ZtdllCall {
    ZtdllFunction function;
    const zelConstLanguageTag* table;
    int32_t count;
    const zelConstLanguageTag* detailTable;  // guiInitErrorMessLanguage only, else null
    int32_t detailCount;
    wchar_t locale[256];                     // the C runtime's LC_ALL locale during the call
};

int32_t __cdecl ZtdllCallCount();
// False when index is not that of a recorded call.
bool __cdecl ZtdllGetCall(int32_t index, ZtdllCall* call);
// Forgets the recorded calls and the tables received, as if freshly loaded.
void __cdecl ZtdllForgetCalls();
// True when every table received still holds the records and texts it held
// when it was received. Tables passed with a bad count are not kept.
bool __cdecl ZtdllTablesUnchanged();

enum ZtdllTextKind : int32_t { ZtdllErrorMessage, ZtdllExplanation, ZtdllGuiText };
// The text with this number in the last table received of this kind, or null.
const wchar_t* __cdecl ZtdllFindText(ZtdllTextKind kind, int32_t number);

}  // extern "C"
