/*
 * Iterates a folder listing one entry ahead. FindFile opens the search and reads the first entry
 * into m_next, and each FindNextFile makes that entry current and reads the next one. FindNextFile
 * must therefore be called before the current entry is read, and its FALSE means the entry just
 * made current is the last, still readable. Close, run by FindFile and the destructor, releases
 * the handle and clears the state.
 */
#include "classlib/FileFind.h"

CFileFind::~CFileFind()
{
    Close();
}

BOOL CFileFind::FindFile(LPCTSTR pstrName, DWORD)
{
    Close();
    const wchar_t* pattern = pstrName != nullptr ? pstrName : L"*.*";
    m_hFind = ::FindFirstFileW(pattern, &m_next);
    if (m_hFind == INVALID_HANDLE_VALUE)
        return FALSE;
    m_bHasNext = true;

    // The folder searched is the pattern's folder, taken from its full path.
    const DWORD length = ::GetFullPathNameW(pattern, 0, nullptr, nullptr);
    CString full;
    if (length > 0) {
        const DWORD written = ::GetFullPathNameW(pattern, length, full.GetBuffer(static_cast<int>(length)), nullptr);
        // On success the count written excludes the NUL and so is below length; otherwise the path
        // is left empty.
        full.ReleaseBuffer(written < length ? static_cast<int>(written) : 0);
    }
    const int slash = full.ReverseFind(L'\\');
    m_strRoot = slash >= 0 ? full.Left(slash) : CString();
    return TRUE;
}

BOOL CFileFind::FindNextFile()
{
    if (!m_bHasNext)
        return FALSE;
    m_found = m_next;
    m_bHasCurrent = true;
    m_bHasNext = ::FindNextFileW(m_hFind, &m_next) != FALSE;
    return m_bHasNext ? TRUE : FALSE;
}

void CFileFind::Close()
{
    if (m_hFind != INVALID_HANDLE_VALUE) {
        ::FindClose(m_hFind);
        m_hFind = INVALID_HANDLE_VALUE;
    }
    m_bHasNext = false;
    m_bHasCurrent = false;
    m_strRoot.Empty();
}

BOOL CFileFind::IsDirectory() const
{
    return m_bHasCurrent && (m_found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

CString CFileFind::GetFileName() const
{
    return m_bHasCurrent ? CString(m_found.cFileName) : CString();
}

CString CFileFind::GetFilePath() const
{
    if (!m_bHasCurrent)
        return CString();
    return m_strRoot + L'\\' + m_found.cFileName;
}
