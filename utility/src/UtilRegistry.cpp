/*
 * Maps each edition type to a table row and builds registry paths from that row and the strings
 * set in InitKeys. KeysOf finds the row. BuildSettingsKeyPath, DeleteSettingsKey and
 * DeleteJobMarshalKey put together per-user paths under the root key and pass them to
 * DeleteUserKey. GetInstallDir reads a value under the installation key that the row's member
 * pointer names. The constructor runs InitKeys before any path can be built, since every path
 * starts from m_strRootKey.
 */
#include "UtilRegistry.h"

#include "Edition.h"

// What each edition type has in the registry. The settings and JobMarshal
// words follow the program's word in a per-user key; nullptr: no such key.
struct CUtilRegistry::EditionKeys {
    int type;
    const wchar_t* settingsWord;
    bool batchKey;          // ztcore's batch mode has a settings key of its own
    int lastVersion;        // of the settings key; the first is 1
    const wchar_t* jobMarshalWord;
    // A member pointer to one of this object's installation key strings, read by GetInstallDir.
    CString CUtilRegistry::*installKey;
};

namespace {

// JobMarshal keeps its settings under one version, whatever ztcore's is.
constexpr int kJobMarshalVersion = 3;

CString VersionPart(int nVersion)
{
    CString part;
    // Version 28 gives "\28.0".
    part.Format(L"\\%ld.0", static_cast<long>(nVersion));
    return part;
}

}  // namespace

CUtilRegistry::CUtilRegistry() : m_strInstallDirValue(L"InstallDir")
{
    InitKeys();
}

CUtilRegistry::~CUtilRegistry() = default;

void CUtilRegistry::InitKeys()
{
    m_strRootKey = L"SOFTWARE\\Brevik Technology";
    // The four main editions share a family key; the others have single keys
    // whose names join the family word and the edition word with a blank.
    m_strKavenKey = m_strRootKey + L"\\ZELTRA\\KAVEN";
    m_strPirsenKey = m_strRootKey + L"\\ZELTRA\\PIRSEN";
    m_strOrloKey = m_strRootKey + L"\\ZELTRA\\ORLO";
    m_strDraveKey = m_strRootKey + L"\\ZELTRA\\DRAVE";
    m_strVekoKey = m_strRootKey + L"\\ZELTRA Veko";
    m_strKt9Key = m_strRootKey + L"\\ZELTRA KT9";
    m_strDemoDataKey = m_strRootKey + L"\\ZELTRA DemoData";
    m_strRigDeskKey = m_strRootKey + L"\\RigDesk";
    m_strCoreKeyWord = L"\\ztcore";
    m_strJobMarshalKeyWord = L"\\JobMarshal";
}

const CUtilRegistry::EditionKeys* CUtilRegistry::KeysOf(int nEditionType)
{
    // Static, so the row pointers that KeysOf returns stay valid for the program's life. The
    // DemoData and RigDesk rows have no settings or JobMarshal word and a last version of 0.
    static const EditionKeys editions[] = {
        {kEditionTypeKaven, L"\\KAVEN", true, 28, L"\\KAVEN", &CUtilRegistry::m_strKavenKey},
        {kEditionTypePirsen, L"\\PIRSEN", true, 28, L"\\PIRSEN", &CUtilRegistry::m_strPirsenKey},
        {kEditionTypeDrave, L"\\DRAVE", false, 28, nullptr, &CUtilRegistry::m_strDraveKey},
        {kEditionTypeOrlo, L"\\ORLO", false, 28, nullptr, &CUtilRegistry::m_strOrloKey},
        {kEditionTypeVeko, L"\\Veko", true, 15, L"\\Veko", &CUtilRegistry::m_strVekoKey},
        {kEditionTypeDemoData, nullptr, false, 0, nullptr, &CUtilRegistry::m_strDemoDataKey},
        {kEditionTypeRigDesk, nullptr, false, 0, nullptr, &CUtilRegistry::m_strRigDeskKey},
        {kEditionTypeKt9, L"\\KT9", true, 8, L"\\KT9", &CUtilRegistry::m_strKt9Key},
    };
    for (const EditionKeys& edition : editions)
        if (edition.type == nEditionType)
            return &edition;
    // A type with no row, such as 9, gives nullptr.
    return nullptr;
}

BOOL CUtilRegistry::BuildSettingsKeyPath(CString& strKeyPath, int nEditionType, int nVersion, BOOL bBatch) const
{
    const EditionKeys* edition = KeysOf(nEditionType);
    if (edition == nullptr || edition->settingsWord == nullptr)
        return FALSE;
    CString path = m_strRootKey + m_strCoreKeyWord + edition->settingsWord;
    // bBatch is ignored for an edition without a batch key. DRAVE, version 28 gives
    // "SOFTWARE\Brevik Technology\ztcore\DRAVE\28.0" with or without it, while KAVEN with it gives
    // "...\ztcore\KAVEN\Batch\28.0".
    if (bBatch && edition->batchKey)
        path += L"\\Batch";
    strKeyPath = path + VersionPart(nVersion);
    return TRUE;
}

BOOL CUtilRegistry::DeleteSettingsKey(int nEditionType, int nVersion, BOOL bBatch) const
{
    const EditionKeys* edition = KeysOf(nEditionType);
    // The version must lie from 1 to the row's last version: KT9 accepts 1 to 8, and a row whose
    // last version is 0 refuses every version.
    if (edition == nullptr || nVersion < 1 || nVersion > edition->lastVersion)
        return FALSE;
    CString path;
    if (!BuildSettingsKeyPath(path, nEditionType, nVersion, bBatch))
        return FALSE;
    return DeleteUserKey(path);
}

BOOL CUtilRegistry::DeleteJobMarshalKey(int nEditionType) const
{
    const EditionKeys* edition = KeysOf(nEditionType);
    if (edition == nullptr || edition->jobMarshalWord == nullptr)
        return FALSE;
    // KAVEN gives "SOFTWARE\Brevik Technology\JobMarshal\KAVEN\3.0".
    return DeleteUserKey(m_strRootKey + m_strJobMarshalKeyWord + edition->jobMarshalWord +
                         VersionPart(kJobMarshalVersion));
}

BOOL CUtilRegistry::DeleteUserKey(const CString& strKeyPath)
{
    // FALSE, FALSE: the current user's hive, not opened read-only.
    CSettingsStore store(FALSE, FALSE);
    return store.DeleteKey(strKeyPath, FALSE);
}

BOOL CUtilRegistry::GetInstallDir(int nEditionType, int nMajorVersion, int nMinorVersion,
                                  CString& strInstallDir) const
{
    const EditionKeys* edition = KeysOf(nEditionType);
    // Only the lower bounds are checked here; a version with no key fails at Open.
    if (edition == nullptr || nMajorVersion < 1 || nMinorVersion < 0)
        return FALSE;
    // DRAVE with version 28.0 gives "SOFTWARE\Brevik Technology\ZELTRA\DRAVE\28.0".
    CString path = this->*edition->installKey;
    path.AppendFormat(L"\\%ld.%ld", static_cast<long>(nMajorVersion), static_cast<long>(nMinorVersion));

    CSettingsStore store(TRUE, TRUE);
    if (!store.Open(path))
        return FALSE;
    const BOOL read = store.Read(m_strInstallDirValue, strInstallDir);
    store.Close();
    return read;
}
