#include "classlib/SettingsStore.h"

#include <vector>

namespace {

HKEY Hive(BOOL bAdmin)
{
    return bAdmin ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

}  // namespace

CSettingsStore::CSettingsStore(BOOL bAdmin, BOOL bReadOnly) : m_hRoot(Hive(bAdmin)), m_bReadOnly(bReadOnly) {}

CSettingsStore::~CSettingsStore()
{
    Close();
}

BOOL CSettingsStore::DeleteKey(LPCTSTR lpszPath, BOOL bAdmin)
{
    // An empty path would name the hive itself, and RegDeleteTreeW would
    // empty the whole hive: refused.
    if (m_bReadOnly || lpszPath == nullptr || *lpszPath == L'\0')
        return FALSE;
    // With a sub-key name, RegDeleteTreeW removes the key itself as well as
    // its content; a missing key gives ERROR_FILE_NOT_FOUND.
    return ::RegDeleteTreeW(Hive(bAdmin), lpszPath) == ERROR_SUCCESS;
}

BOOL CSettingsStore::Open(LPCTSTR lpszPath)
{
    Close();
    if (lpszPath == nullptr)
        return FALSE;
    const REGSAM access = m_bReadOnly ? KEY_READ : KEY_READ | KEY_WRITE;
    HKEY key = nullptr;
    if (::RegOpenKeyExW(m_hRoot, lpszPath, 0, access, &key) != ERROR_SUCCESS)
        return FALSE;
    m_hKey = key;
    return TRUE;
}

BOOL CSettingsStore::Read(LPCTSTR lpszValueName, CString& strValue)
{
    if (m_hKey == nullptr)
        return FALSE;
    DWORD type = 0;
    DWORD size = 0;
    if (::RegQueryValueExW(m_hKey, lpszValueName, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return FALSE;
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        return FALSE;
    // The stored data need not end with a NUL, nor have an even size.
    std::vector<wchar_t> data(size / sizeof(wchar_t) + 1, L'\0');
    DWORD read = size;
    if (::RegQueryValueExW(m_hKey, lpszValueName, nullptr, &type, reinterpret_cast<LPBYTE>(data.data()), &read) !=
        ERROR_SUCCESS)
        return FALSE;
    size_t length = read / sizeof(wchar_t);
    if (length > data.size() - 1)
        length = data.size() - 1;
    while (length > 0 && data[length - 1] == L'\0')
        --length;
    strValue = CString(data.data(), static_cast<int>(length));
    return TRUE;
}

void CSettingsStore::Close()
{
    if (m_hKey != nullptr) {
        ::RegCloseKey(m_hKey);
        m_hKey = nullptr;
    }
}
