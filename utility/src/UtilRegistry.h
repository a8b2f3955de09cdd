// The registry keys of the product family's programs, and what the utility
// does with them: it deletes ztcore's and JobMarshal's per-user settings of
// one edition, recursively, and reads the installation folder that the
// machine's hive records for an edition. Every path is put together from
// the fixed pieces below and the caller's edition type and versions.
//
// Requests that an edition has no key for, or versions outside the range
// that the edition's key may carry, are refused with FALSE before the
// registry is touched. Nothing here creates a key or writes a value.
#pragma once

#include <classlib/ClassLib.h>

class CUtilRegistry {
public:
    CUtilRegistry();
    ~CUtilRegistry();

    // The path of ztcore's per-user settings key (of its batch mode when
    // bBatch is set and the edition has one), for any version. FALSE, with
    // strKeyPath left as it was, when the edition type has no settings key.
    BOOL BuildSettingsKeyPath(CString& strKeyPath, int nEditionType, int nVersion, BOOL bBatch) const;
    // Deletes that key with all it holds from the current user's hive. TRUE
    // when it was deleted; FALSE when refused or when the deletion failed
    // (a missing key among the reasons).
    BOOL DeleteSettingsKey(int nEditionType, int nVersion, BOOL bBatch) const;
    // Deletes JobMarshal's per-user key of the edition, as above.
    BOOL DeleteJobMarshalKey(int nEditionType) const;
    // Reads the "InstallDir" value of the edition's installation key of that
    // version from the machine's hive, opened for reading only.
    // strInstallDir changes only when the value is read.
    BOOL GetInstallDir(int nEditionType, int nMajorVersion, int nMinorVersion, CString& strInstallDir) const;

private:
    struct EditionKeys;
    // The row of the edition type, or nullptr for a type the family has not.
    static const EditionKeys* KeysOf(int nEditionType);
    static BOOL DeleteUserKey(const CString& strKeyPath);

    void InitKeys();

    CString m_strRootKey;
    // Installation keys of the machine's hive, one per edition type.
    CString m_strKavenKey;
    CString m_strPirsenKey;
    CString m_strOrloKey;
    CString m_strDraveKey;
    CString m_strVekoKey;
    CString m_strKt9Key;
    CString m_strDemoDataKey;
    CString m_strRigDeskKey;
    // Program words of the per-user keys.
    CString m_strCoreKeyWord;
    CString m_strJobMarshalKeyWord;
    CString m_strInstallDirValue;
};
