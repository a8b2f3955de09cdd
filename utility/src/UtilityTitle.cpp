/*
 * Joins the title string, the edition word and "[28]" for key version 28, separated by blanks.
 */
#include "UtilityTitle.h"

#include "ZtUtilityApp.h"
#include "ZturesIds.h"

CString UtilityTitle()
{
    CString title;
    title.LoadString(IDS_TITLE);
    CString version;
    version.Format(L"[%ld]", static_cast<long>(theApp.m_nKeyVersion));
    return title + L" " + theApp.m_strEdition + L" " + version;
}
