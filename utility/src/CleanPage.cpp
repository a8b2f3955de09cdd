/*
 * Sets up the settings-reset page and runs its clean command. OnInitDialog labels the three check
 * boxes from the first row of kEditionLabels whose flag is set in the app's edition flags, and
 * hides any box whose label is null. The clean button hands DeleteCheckedKeys to RunCleanCommand,
 * which calls it only while ztcore is not running. DeleteCheckedKeys reads each box and deletes
 * the matching registry key for the app's edition type and key version.
 */
#include "CleanPage.h"

#include "CleanPageSupport.h"
#include "Edition.h"
#include "UtilRegistry.h"
#include "ZtUtilityApp.h"
#include "ZturesIds.h"

namespace {

// The check boxes' labels for an edition; nullptr: the box is hidden.
struct EditionLabels {
    // One edition bit, tested with & against the app's flags.
    int flag;
    const wchar_t* core;
    const wchar_t* batch;
    const wchar_t* jobMarshal;
};

// In the order the flags are tested: the first set bit decides, DRAVE before ORLO.
constexpr EditionLabels kEditionLabels[] = {
    {kEditionFlagKaven, L"ZELTRA KAVENsentry", L"Batch KAVEN", L"JobMarshal KAVEN"},
    {kEditionFlagPirsen, L"ZELTRA PIRSENsentry", L"Batch PIRSEN", L"JobMarshal PIRSEN"},
    {kEditionFlagDrave, L"ZELTRA DRAVEsentry", nullptr, nullptr},
    {kEditionFlagOrlo, L"ZELTRA ORLOsentry", nullptr, nullptr},
    {kEditionFlagVeko, L"ZELTRA Veko", L"Batch Veko", L"JobMarshal Veko"},
    {kEditionFlagKt9, L"ZELTRA KT9", L"Batch KT9", L"JobMarshal KT9"},
};
constexpr EditionLabels kNoEdition = {0, nullptr, nullptr, nullptr};

const EditionLabels& LabelsFor(int nEditionFlags)
{
    // Flags holding both the DRAVE and ORLO bits pick the DRAVE row: the core box reads ZELTRA
    // DRAVEsentry, and the batch and JobMarshal boxes hide.
    for (const EditionLabels& labels : kEditionLabels)
        if (nEditionFlags & labels.flag)
            return labels;
    // When no known bit is set, all three boxes hide.
    return kNoEdition;
}

// A hidden box keeps its template's text.
void Label(CButton& box, const wchar_t* text)
{
    if (text != nullptr)
        box.SetWindowText(text);
    else
        box.ShowWindow(SW_HIDE);
}

}  // namespace

IMPLEMENT_DYNAMIC(CCleanPage, CDialog)

const CMessageMapEntry CCleanPage::messageEntries[] = {
    ON_BN_CLICKED(IDC_CLEAN, &CCleanPage::OnBnClickedClean),
};
const CMessageMap CCleanPage::messageMap{&CDialog::messageMap, messageEntries};

CCleanPage::CCleanPage() : CDialog(IDD_CLEAN_PAGE) {}

CCleanPage::~CCleanPage() = default;

void CCleanPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_CLEAN, m_btnClean);
    DDX_Control(pDX, IDC_CHECK_CORE, m_checkCore);
    DDX_Control(pDX, IDC_CHECK_BATCH, m_checkBatch);
    DDX_Control(pDX, IDC_CHECK_JOBMARSHAL, m_checkJobMarshal);
    DDX_Control(pDX, IDC_CLEAN_NOTE, m_staticNote);
}

BOOL CCleanPage::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetTextFromZtures(m_btnClean, IDS_CLEAN);
    SetTextFromZtures(m_staticNote, IDS_CLEAN_NOTE);
    LabelCheckBoxes(theApp.m_nEditionFlags);
    return TRUE;
}

void CCleanPage::LabelCheckBoxes(int nEditionFlags)
{
    const EditionLabels& labels = LabelsFor(nEditionFlags);
    Label(m_checkCore, labels.core);
    Label(m_checkBatch, labels.batch);
    Label(m_checkJobMarshal, labels.jobMarshal);
}

void CCleanPage::OnBnClickedClean()
{
    RunCleanCommand(*this, [this] { return DeleteCheckedKeys(); }, {&m_checkCore, &m_checkBatch, &m_checkJobMarshal});
}

bool CCleanPage::DeleteCheckedKeys()
{
    // No result is reported: a missing key has nothing left to reset.
    const CUtilRegistry registry;
    const int type = theApp.m_nEditionType;
    const int version = theApp.m_nKeyVersion;
    bool anyChecked = false;
    // Any state but unchecked counts as checked, an indeterminate one included.
    if (m_checkCore.GetCheck() != BST_UNCHECKED) {
        anyChecked = true;
        // The last argument is FALSE here for the core box and TRUE below for the batch box;
        // nothing else tells the two deletions apart.
        registry.DeleteSettingsKey(type, version, FALSE);
    }
    if (m_checkBatch.GetCheck() != BST_UNCHECKED) {
        anyChecked = true;
        registry.DeleteSettingsKey(type, version, TRUE);
    }
    if (m_checkJobMarshal.GetCheck() != BST_UNCHECKED) {
        anyChecked = true;
        registry.DeleteJobMarshalKey(type);
    }
    // False makes RunCleanCommand report that nothing was selected and leave the boxes as they
    // are.
    return anyChecked;
}
