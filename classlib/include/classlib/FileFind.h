// CFileFind searches a folder for the entries that match a path or a
// pattern with wildcards. FindFile starts the search; each FindNextFile
// makes the next entry current and returns whether a further entry follows,
// so a loop "do { more = FindNextFile(); use it } while (more)" handles the
// last entry too. The search is closed by Close, by a new FindFile, or when
// the object goes.
#pragma once

#include "String.h"

#include <windows.h>

class CFileFind {
public:
    CFileFind() = default;
    ~CFileFind();
    CFileFind(const CFileFind&) = delete;
    CFileFind& operator=(const CFileFind&) = delete;

    // nullptr searches the current folder for every entry ("*.*"). FALSE when
    // nothing matches.
    BOOL FindFile(LPCTSTR pstrName = nullptr, DWORD dwUnused = 0);
    BOOL FindNextFile();
    void Close();

    // Of the current entry:
    BOOL IsDirectory() const;
    CString GetFileName() const;
    CString GetFilePath() const;  // the searched folder and the name

private:
    HANDLE m_hFind = INVALID_HANDLE_VALUE;
    WIN32_FIND_DATAW m_next{};   // found by the system, not yet handed out
    WIN32_FIND_DATAW m_found{};  // the current entry
    bool m_bHasNext = false;
    bool m_bHasCurrent = false;
    CString m_strRoot;
};
