// What ztdll offers a language resource library: it takes the library's
// message tables at load time and keeps their addresses, so the tables must
// stay where they are for as long as the library stays loaded.
//
// Calling convention: every function is extern "C" __cdecl and exported by
// its plain name (no decoration), so callers bind to it by name.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {

// One record of a message table. A table is a contiguous array of records
// with no terminating record; its length travels as a separate count.
struct zelConstLanguageTag {
    int32_t number;        // negative: error messages and check results; positive: GUI texts
    const wchar_t* text;   // NUL-terminated UTF-16
};

void __cdecl Language_error(zelConstLanguageTag* table, int32_t count);
// Results: 0 when the tables were taken, -1 when a table and its count disagree.
int32_t __cdecl guiInitErrorMessLanguage(zelConstLanguageTag* errorTable, int32_t errorCount,
                                         zelConstLanguageTag* detailTable, int32_t detailCount);
void __cdecl Language_wingui(zelConstLanguageTag* table, int32_t count);
int32_t __cdecl guiInitMessLanguage(zelConstLanguageTag* table, int32_t count);

}  // extern "C"

// The 32-bit record layout that both sides rely on.
static_assert(sizeof(void*) != 4 || sizeof(zelConstLanguageTag) == 8, "record is 8 bytes");
static_assert(offsetof(zelConstLanguageTag, number) == 0, "number comes first");
static_assert(sizeof(void*) != 4 || offsetof(zelConstLanguageTag, text) == 4, "no gap before text");
