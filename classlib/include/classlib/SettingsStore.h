// CSettingsStore reads and deletes registry keys under one hive: the
// machine's (administrator mode) or the current user's. A read-only store
// opens keys for reading only and refuses every deletion. Open never
// creates a key. The store closes the key it holds when it goes.
#pragma once

#include "String.h"

#include <windows.h>

class CSettingsStore {
public:
    // bAdmin TRUE: HKEY_LOCAL_MACHINE; FALSE: HKEY_CURRENT_USER.
    CSettingsStore(BOOL bAdmin, BOOL bReadOnly);
    ~CSettingsStore();
    CSettingsStore(const CSettingsStore&) = delete;
    CSettingsStore& operator=(const CSettingsStore&) = delete;

    // Deletes the key with all its sub-keys and values under the hive that
    // bAdmin chooses (as in the constructor). FALSE for a read-only store, an
    // empty path, a missing key or a refused deletion.
    BOOL DeleteKey(LPCTSTR lpszPath, BOOL bAdmin = FALSE);

    // Opens an existing key of the store's hive, closing the one held before.
    BOOL Open(LPCTSTR lpszPath);
    // Reads a string value of the open key; the string changes only on success.
    BOOL Read(LPCTSTR lpszValueName, CString& strValue);
    void Close();

private:
    HKEY m_hRoot;
    BOOL m_bReadOnly;
    HKEY m_hKey = nullptr;
};
