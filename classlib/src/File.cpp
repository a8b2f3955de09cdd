/*
 * Turns Win32 error codes into CFileException causes, and causes into readable sentences.
 * OsErrorToException looks a code up in a table, ThrowOsError throws the resulting exception, and
 * GetErrorMessage takes the cause's string resource (or its built-in sentence when the resource is
 * missing) and puts the file's path in place of %s. CFile::Remove throws this way when deletion
 * fails.
 */
#include "classlib/File.h"

#include "classlib/StandardIds.h"

#include <cwchar>

IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CFile, CObject)

namespace {

struct OsErrorCause {
    LONG osError;
    int cause;
};

// Searched in order; several OS codes share one cause (three map to hardIO), and any code not
// listed falls back in OsErrorToException.
const OsErrorCause kOsErrorCauses[] = {
    {ERROR_FILE_NOT_FOUND, CFileException::fileNotFound},
    {ERROR_PATH_NOT_FOUND, CFileException::badPath},
    {ERROR_TOO_MANY_OPEN_FILES, CFileException::tooManyOpenFiles},
    {ERROR_ACCESS_DENIED, CFileException::accessDenied},
    {ERROR_INVALID_HANDLE, CFileException::invalidFile},
    {ERROR_CURRENT_DIRECTORY, CFileException::removeCurrentDir},
    {ERROR_CANNOT_MAKE, CFileException::directoryFull},
    {ERROR_NEGATIVE_SEEK, CFileException::badSeek},
    {ERROR_SEEK, CFileException::badSeek},
    {ERROR_WRITE_FAULT, CFileException::hardIO},
    {ERROR_READ_FAULT, CFileException::hardIO},
    {ERROR_GEN_FAILURE, CFileException::hardIO},
    {ERROR_SHARING_VIOLATION, CFileException::sharingViolation},
    {ERROR_LOCK_VIOLATION, CFileException::lockViolation},
    {ERROR_DISK_FULL, CFileException::diskFull},
    {ERROR_HANDLE_DISK_FULL, CFileException::diskFull},
    {ERROR_HANDLE_EOF, CFileException::endOfFile},
    {ERROR_INVALID_NAME, CFileException::badPath},
    {ERROR_BAD_PATHNAME, CFileException::badPath},
    {ERROR_FILENAME_EXCED_RANGE, CFileException::badPath},
};

// The resource ids follow the causes without gaps, so IDS_CLASSLIB_FILE_NONE + cause is the id of
// that cause's text.
static_assert(IDS_CLASSLIB_FILE_END_OF_FILE - IDS_CLASSLIB_FILE_NONE == CFileException::endOfFile,
              "one standard text per cause, in the order of the causes");

// The built-in sentence per cause, for a module without the standard texts;
// %s is the file's path.
const wchar_t* const kCauseTexts[] = {
    /* none             */ L"No error occurred with %s.",
    /* genericException */ L"An unexpected error occurred with %s.",
    /* fileNotFound     */ L"%s was not found.",
    /* badPath          */ L"All or part of the path %s is not valid.",
    /* tooManyOpenFiles */ L"%s could not be opened because too many files are open.",
    /* accessDenied     */ L"Access to %s was denied.",
    /* invalidFile      */ L"An invalid file handle was used with %s.",
    /* removeCurrentDir */ L"%s could not be removed because it is the current folder.",
    /* directoryFull    */ L"%s could not be created because the folder is full.",
    /* badSeek          */ L"Seeking failed in %s.",
    /* hardIO           */ L"A hardware error occurred with %s.",
    /* sharingViolation */ L"%s is in use by another process.",
    /* lockViolation    */ L"A locked part of %s could not be accessed.",
    /* diskFull         */ L"The disk is full while writing %s.",
    /* endOfFile        */ L"An attempt was made to read past the end of %s.",
};

// The first "%s" of the text becomes the path. Put in by hand rather than by
// printf, so that a text from a resource cannot misuse the argument list.
CString WithPath(const CString& text, const CString& path)
{
    // Only the first %s is replaced, and a text without one comes back as it is. Example: "%s was
    // not found." with C:\a.txt gives at 0 and "C:\a.txt was not found.".
    const int at = text.Find(L"%s");
    if (at < 0)
        return text;
    return text.Left(at) + path + text.Mid(at + 2);
}

}  // namespace

CFileException::CFileException(int cause, LONG lOsError, LPCTSTR lpszFileName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszFileName)
{
}

int CFileException::OsErrorToException(LONG lOsError)
{
    for (const OsErrorCause& row : kOsErrorCauses) {
        if (row.osError == lOsError)
            return row.cause;
    }
    // NO_ERROR means no failure and becomes none; any other unlisted code becomes
    // genericException.
    return lOsError == NO_ERROR ? none : genericException;
}

void CFileException::ThrowOsError(LONG lOsError, LPCTSTR lpszFileName)
{
    throw CFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

BOOL CFileException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != nullptr)
        *pnHelpContext = 0;
    if (lpszError == nullptr || nMaxError == 0)
        return FALSE;
    // A cause outside none..endOfFile is read as genericException, which keeps the index into
    // kCauseTexts in range.
    const int cause = m_cause >= none && m_cause <= endOfFile ? m_cause : genericException;
    const CString file =
        m_strFileName.IsEmpty() ? StandardText(IDS_CLASSLIB_UNNAMED_FILE, L"an unnamed file") : m_strFileName;
    const CString text = WithPath(StandardText(IDS_CLASSLIB_FILE_NONE + cause, kCauseTexts[cause]), file);
    // wcsncpy leaves the copy unterminated when it truncates, hence the explicit NUL: with
    // nMaxError 10, a 20-character text keeps its first 9 characters.
    wcsncpy(lpszError, text, nMaxError - 1);
    lpszError[nMaxError - 1] = L'\0';
    return TRUE;
}

void CFile::Remove(LPCTSTR lpszFileName)
{
    // GetLastError is read straight after the failed call, before anything else can replace the
    // error.
    if (!::DeleteFileW(lpszFileName))
        CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), lpszFileName);
}
