// The work-file-removal page, a child dialog that the main dialog shows
// under its second tab when the per-user folder is known. Its clean button
// deletes the work file "keep.zelx" and the "*.mof" files that lie directly
// in that folder.
#pragma once

#include <classlib/ClassLib.h>

class CFileCleanPage : public CDialog {
public:
    DECLARE_DYNAMIC(CFileCleanPage)

    CFileCleanPage();
    ~CFileCleanPage() override;

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    void OnBnClickedClean();

    DECLARE_MESSAGE_MAP()

private:
    // Deletes the checked kinds of work file; false when none was checked.
    bool RemoveCheckedFiles();
    // Deletes the folder's keep.zelx when there is one; throws
    // CFileException when it is there and cannot be deleted.
    static void RemoveKeepFile(const CString& folder);
    // Deletes the folder's own "*.mof" files; one that cannot be deleted stays.
    static void RemoveMofFiles(const CString& folder);

    CButton m_btnClean;
    CButton m_chkSpare1;  // no function on this page: never shown
    CButton m_chkSpare2;  // no function on this page: never shown
    CButton m_chkKeep;
    CButton m_chkMof;
};

// Whether a file's own name ends in ".mof", letter case ignored as Windows
// compares names. A "*.mof" search also matches names through their 8.3
// short names ("data.mofx" as DATA~1.MOF); this tells those apart.
bool IsMofFileName(LPCTSTR name);
