#include "UtilEnvLoad.h"

#include "ZtUtilityApp.h"

#include <support/ZtWString.h>
#include <support/ZtXML.h>

#include <string>

namespace {

// Environment files are named by year; a version's year is the version plus this.
constexpr int kYearOfVersion0 = 1995;
constexpr int kCurrentYear = 2026;
constexpr int kOldestVersion = 16;  // 2011
// The one version whose file lies in the folder of the maker's former name.
constexpr int kFormerMakerVersion = 15;
constexpr const wchar_t* kMakerFolder = L"Brevik Technology";
constexpr const wchar_t* kFormerMakerFolder = L"Brevik Products";

CString EnvFileName(const wchar_t* format, int number)
{
    CString name;
    name.Format(format, number);
    return name;
}

// Copies an older environment file to the current name. A failed copy
// leaves the current file missing, which reads as the default setting.
void CopyEnvFile(const CString& from, const CString& to)
{
    CopyFileW(from, to, FALSE);
}

}  // namespace

BOOL FileExists(LPCTSTR path)
{
    CFileFind finder;
    const BOOL found = finder.FindFile(path);
    finder.Close();
    return found;
}

CUtilEnvLoad::CUtilEnvLoad() : m_nStartVersion(28)
{
    m_strEnvFile.Format(L"%s%s", theApp.m_szEnvFolder, EnvFileName(L"ztcore%4d.xml", kCurrentYear).GetString());
}

CUtilEnvLoad::~CUtilEnvLoad() = default;

void CUtilEnvLoad::PrepareEnvFile()
{
    if (FileExists(m_strEnvFile))
        return;

    const CString folder = theApp.m_szEnvFolder;
    for (int version = m_nStartVersion - 1; version >= kOldestVersion; --version) {
        const CString older = folder + EnvFileName(L"ztcore%4d.xml", version + kYearOfVersion0);
        if (FileExists(older)) {
            CopyEnvFile(older, m_strEnvFile);
            return;
        }
    }

    std::wstring formerFolder = folder.GetString();
    ReplaceAll(formerFolder, kMakerFolder, kFormerMakerFolder);
    const CString former = CString(formerFolder) + EnvFileName(L"ztcore%2d.xml", kFormerMakerVersion);
    if (FileExists(former))
        CopyEnvFile(former, m_strEnvFile);
}

BOOL CUtilEnvLoad::Load(int* pFlags)
{
    PrepareEnvFile();

    // The document is only read, so its end writes nothing back.
    CZtXML document(L"config");
    document.Load(m_strEnvFile.GetString());
    if (!document.IsLoaded())
        return FALSE;
    if (document.GetInt(L"Common", L"SaveEachWatch", 1) == 1)
        *pFlags |= kEnvFlagEditionFolder;
    return TRUE;
}
