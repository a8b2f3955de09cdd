// The text of the main window's title, repeated by the About box: ztures
// string 102, the edition word and the key version in square brackets.
#pragma once

#include <classlib/String.h>

CString UtilityTitle();
