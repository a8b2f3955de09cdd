// CFile offers the file operation the application needs, Remove, and
// CFileException is what it throws: the cause (one of the enumerators,
// derived from the system error), the system error itself and the file's
// path, which the exception's text names.
#pragma once

#include "Exception.h"
#include "String.h"

#include <windows.h>

class CFileException : public CException {
public:
    DECLARE_DYNAMIC(CFileException)

    enum {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile,
    };

    explicit CFileException(int cause = none, LONG lOsError = -1, LPCTSTR lpszFileName = nullptr);

    int m_cause;
    LONG m_lOsError;
    CString m_strFileName;

    // The cause for a system error code.
    static int OsErrorToException(LONG lOsError);
    [[noreturn]] static void ThrowOsError(LONG lOsError, LPCTSTR lpszFileName = nullptr);

    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const override;
};

class CFile : public CObject {
public:
    DECLARE_DYNAMIC(CFile)

    // Deletes the file; throws CFileException when it cannot.
    static void Remove(LPCTSTR lpszFileName);
};
