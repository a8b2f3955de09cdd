// What the two clean pages share around their own deletions: their texts
// from ztures and the course of the clean command.
#pragma once

#include <classlib/ClassLib.h>

#include <functional>
#include <initializer_list>

// Sets a control's text to the string of that number in ztures.
void SetTextFromZtures(CWnd& control, UINT stringId);

// The clean button's command. While ztcore runs, "ztcore.exe running" and
// nothing else. Otherwise the page's data exchange runs, removeChecked asks
// each check box for its state and deletes what is checked (false when
// nothing was), and the clean ends: nothing selected, message 6001; else
// message 6000 with the information icon, then the boxes cleared and the data
// exchange run again. The pages' data exchange moves no values, either way:
// it only binds their member controls to the dialog items once more. An
// exception from removeChecked ends the command there.
void RunCleanCommand(CDialog& page, const std::function<bool()>& removeChecked,
                     std::initializer_list<CButton*> boxes);
