// What the two clean pages share around their own deletions: their texts
// from ztures and the report that ends a clean.
#pragma once

#include <classlib/ClassLib.h>

#include <initializer_list>

// Sets a control's text to the string of that number in ztures.
void SetTextFromZtures(CWnd& control, UINT stringId);

// The end of a clean. Nothing selected: message 6001. Otherwise message 6000
// with the information icon, then the boxes cleared and the page refreshed.
void ReportCleanEnd(CDialog& page, bool selected, std::initializer_list<CButton*> boxes);
