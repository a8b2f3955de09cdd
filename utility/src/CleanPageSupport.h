// What the two clean pages share around their own deletions: their texts
// from ztures and the course of the clean command.
#pragma once

#include <classlib/ClassLib.h>

#include <functional>
#include <initializer_list>

// Sets a control's text to the string of that number in ztures.
void SetTextFromZtures(CWnd& control, UINT stringId);

// The clean button's command. While ztcore runs, "ztcore.exe running" and
// nothing else. Otherwise the page's controls are read, removeChecked deletes
// what is checked (false when nothing was), and the clean ends: nothing
// selected, message 6001; else message 6000 with the information icon, then
// the boxes cleared and the page refreshed. An exception from removeChecked
// ends the command there.
void RunCleanCommand(CDialog& page, const std::function<bool()>& removeChecked,
                     std::initializer_list<CButton*> boxes);
