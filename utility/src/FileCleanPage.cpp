/*
 * Implements the work-file-removal page. OnInitDialog labels the controls from ztures and hides
 * the spare boxes, or every box when the build has no edition. The clean button hands
 * RemoveCheckedFiles to RunCleanCommand together with the four boxes. RemoveCheckedFiles reads the
 * two visible boxes and calls the static removers on theApp.m_strUserFolder.
 */
#include "FileCleanPage.h"

#include "CleanPageSupport.h"
#include "ZtUtilityApp.h"
#include "ZturesIds.h"

#include <io.h>

#include <cwchar>

IMPLEMENT_DYNAMIC(CFileCleanPage, CDialog)

const CMessageMapEntry CFileCleanPage::messageEntries[] = {
    ON_BN_CLICKED(IDC_CLEAN, &CFileCleanPage::OnBnClickedClean),
};
const CMessageMap CFileCleanPage::messageMap{&CDialog::messageMap, messageEntries};

namespace {

constexpr const wchar_t* kKeepFileName = L"keep.zelx";
constexpr const wchar_t* kMofPattern = L"*.mof";
constexpr const wchar_t kMofExtension[] = L".mof";

}  // namespace

// "data.MOF" matches and "data.mofx" does not; a name shorter than ".mof", such as "mof", fails
// the length test before the pointer could step in front of the name.
bool IsMofFileName(LPCTSTR name)
{
    const int extensionLength = static_cast<int>(wcslen(kMofExtension));
    const int length = static_cast<int>(wcslen(name));
    // Ordinal, ignoring case: the comparison the file system makes of names.
    return length >= extensionLength &&
           CompareStringOrdinal(name + length - extensionLength, extensionLength, kMofExtension, extensionLength,
                                TRUE) == CSTR_EQUAL;
}

CFileCleanPage::CFileCleanPage() : CDialog(IDD_FILECLEAN_PAGE) {}

CFileCleanPage::~CFileCleanPage() = default;

void CFileCleanPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_CLEAN, m_btnClean);
    DDX_Control(pDX, IDC_CHECK_SPARE1, m_chkSpare1);
    DDX_Control(pDX, IDC_CHECK_SPARE2, m_chkSpare2);
    DDX_Control(pDX, IDC_CHECK_KEEP, m_chkKeep);
    DDX_Control(pDX, IDC_CHECK_MOF, m_chkMof);
}

BOOL CFileCleanPage::OnInitDialog()
{
    CDialog::OnInitDialog();

    SetTextFromZtures(m_btnClean, IDS_CLEAN);
    SetTextFromZtures(m_chkKeep, IDS_CHECK_KEEP);
    SetTextFromZtures(m_chkMof, IDS_CHECK_MOF);

    // Each spare is unchecked as well as hidden, so a checked state from the template cannot stay
    // on an invisible box.
    for (CButton* spare : {&m_chkSpare1, &m_chkSpare2}) {
        spare->SetCheck(BST_UNCHECKED);
        spare->ShowWindow(SW_HIDE);
    }
    // A build without an edition has nothing of its own to remove.
    if (theApp.m_nEditionFlags == 0) {
        for (CButton* box : {&m_chkSpare1, &m_chkSpare2, &m_chkKeep, &m_chkMof})
            box->ShowWindow(SW_HIDE);
    }
    return TRUE;
}

void CFileCleanPage::OnBnClickedClean()
{
    RunCleanCommand(*this, [this] { return RemoveCheckedFiles(); },
                    {&m_chkKeep, &m_chkMof, &m_chkSpare1, &m_chkSpare2});
}

bool CFileCleanPage::RemoveCheckedFiles()
{
    const CString& folder = theApp.m_strUserFolder;
    bool selected = false;
    // Any state but unchecked counts, so an indeterminate box also selects its kind.
    if (m_chkKeep.GetCheck() != BST_UNCHECKED) {
        // A keep.zelx that cannot be deleted throws: the class library
        // reports it, and the rest of the command does not run.
        RemoveKeepFile(folder);
        selected = true;
    }
    if (m_chkMof.GetCheck() != BST_UNCHECKED) {
        RemoveMofFiles(folder);
        selected = true;
    }
    return selected;
}

void CFileCleanPage::RemoveKeepFile(const CString& folder)
{
    // The user folder ends in a backslash, so the name is appended directly.
    const CString path = folder + kKeepFileName;
    CFileFind finder;
    // Searching first lets a missing file pass quietly instead of making CFile::Remove throw.
    if (finder.FindFile(path))
        CFile::Remove(path);
}

void CFileCleanPage::RemoveMofFiles(const CString& folder)
{
    // Collected first, deleted afterwards: the search is not disturbed by
    // deletions in the folder it is reading.
    CStringArray paths;
    CFileFind finder;
    if (finder.FindFile(folder + kMofPattern)) {
        BOOL more;
        do {
            // FindNextFile returns FALSE when it moves onto the last match, and that match is
            // still examined before the loop ends.
            more = finder.FindNextFile();
            if (!finder.IsDirectory() && IsMofFileName(finder.GetFileName()))
                paths.Add(finder.GetFilePath());
        } while (more);
    }
    finder.Close();

    // The result of _wunlink is ignored: a file that cannot be deleted stays, and the rest are
    // still tried.
    for (INT_PTR i = 0; i < paths.GetSize(); ++i)
        _wunlink(paths[i]);
}
