// The three Japanese message tables that the library hands to ztdll, each
// with its length, which its own source derives from the records it holds.
#pragma once

#include "ztdll.h"

#include <cstdint>

// Modifiable, because ztdll takes pointers to modifiable records; nothing
// here changes them, and they stay in place while the library is loaded.
extern zelConstLanguageTag errorMessageTable[];  // descending from -2
extern const int32_t errorMessageCount;
extern zelConstLanguageTag errorDetailTable[];   // descending from -5000
extern const int32_t errorDetailCount;
extern zelConstLanguageTag guiMessageTable[];    // ascending from 1
extern const int32_t guiMessageCount;
