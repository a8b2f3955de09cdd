// CFileFind over a folder with files, a sub-folder and no match, and
// CFile::Remove with the exception it raises.
#include <classlib/File.h>
#include <classlib/FileFind.h>

#include <gtest/gtest.h>

#include "zt_testing/CStringText.h"
#include "zt_testing/TempFolder.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A test's own folder, with helpers that make its files and sub-folders.
class TempFolder : public zt_testing::TempFolder {
public:
    TempFolder() : zt_testing::TempFolder(L"zt-classlib-test") {}

    void File(const std::wstring& name) const
    {
        // CREATE_NEW fails on an existing name, so a helper cannot reuse a file; the handle is
        // closed at once, since only the file's existence matters.
        HANDLE h = CreateFileW(PathOf(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, h);
        CloseHandle(h);
    }
    void Folder(const std::wstring& name) const { ASSERT_TRUE(CreateDirectoryW(PathOf(name).c_str(), nullptr)); }
};

struct Entry {
    std::wstring path;
    bool directory;
    // Orders by path only, so sorted results compare whatever order the search returned them in.
    bool operator<(const Entry& o) const { return path < o.path; }
    // Equality also checks the directory flag, so a folder reported as a file fails the
    // comparison.
    bool operator==(const Entry& o) const { return path == o.path && directory == o.directory; }
};

// The loop of the work-file clean: the result of FindNextFile says whether
// another entry follows, so the entry it made current is handled either way.
std::vector<Entry> FindAll(const std::wstring& pattern)
{
    std::vector<Entry> entries;
    CFileFind finder;
    // Nothing is read when FindFile finds no match, as for a pattern inside an absent folder.
    if (finder.FindFile(pattern.c_str())) {
        BOOL more;
        do {
            // For example, three matches give TRUE, TRUE, FALSE, and all three entries are pushed.
            more = finder.FindNextFile();
            entries.push_back({finder.GetFilePath().GetString(), finder.IsDirectory() != FALSE});
        } while (more);
    }
    finder.Close();
    std::sort(entries.begin(), entries.end());
    return entries;
}

TEST(CFileFindTest, FindsEveryMatchWithFullPathsAndTellsFoldersApart)
{
    TempFolder dir;
    dir.File(L"a.mof");
    dir.File(L"b.mof");
    dir.File(L"keep.zelx");
    dir.Folder(L"sub.mof");
    // inner.mof lies inside the sub-folder, so a search of the top folder does not return it.
    dir.File(L"sub.mof\\inner.mof");

    const std::vector<Entry> expected = {
        {dir.PathOf(L"a.mof"), false},
        {dir.PathOf(L"b.mof"), false},
        {dir.PathOf(L"sub.mof"), true},
    };
    // keep.zelx fails the pattern; the folder sub.mof matches and is marked as a directory.
    EXPECT_EQ(expected, FindAll(dir.PathOf(L"*.mof")));

    // One match: FindNextFile answers FALSE and its entry is still current.
    EXPECT_EQ((std::vector<Entry>{{dir.PathOf(L"keep.zelx"), false}}), FindAll(dir.PathOf(L"keep.zelx")));
    EXPECT_EQ(std::vector<Entry>{}, FindAll(dir.PathOf(L"*.none")));
    // A pattern in a missing folder gives no entries rather than an error.
    EXPECT_EQ(std::vector<Entry>{}, FindAll(dir.PathOf(L"missing\\*.mof")));
}

TEST(CFileFindTest, AnEntryKnowsItsNameAndRootAndCloseEndsTheSearch)
{
    TempFolder dir;
    dir.File(L"keep.zelx");

    CFileFind finder;
    ASSERT_TRUE(finder.FindFile(dir.PathOf(L"keep.zelx").c_str()));
    // With a single match the first call already answers FALSE.
    EXPECT_FALSE(finder.FindNextFile());
    EXPECT_CSTRING_EQ(finder.GetFileName(), L"keep.zelx");
    // Nothing further: a second call changes nothing.
    EXPECT_FALSE(finder.FindNextFile());
    EXPECT_CSTRING_EQ(finder.GetFilePath(), dir.PathOf(L"keep.zelx"));

    finder.Close();
    // After Close no entry is current, so the path is empty.
    EXPECT_FALSE(finder.FindNextFile());
    EXPECT_CSTRING_EQ(finder.GetFilePath(), L"");
}

TEST(CFileTest, RemoveDeletesAFile)
{
    TempFolder dir;
    dir.File(L"keep.zelx");
    CFile::Remove(dir.PathOf(L"keep.zelx").c_str());
    // INVALID_FILE_ATTRIBUTES shows the file no longer exists.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(dir.PathOf(L"keep.zelx").c_str()));
}

TEST(CFileTest, RemoveThatFailsThrowsTheCauseTheSystemErrorAndThePath)
{
    TempFolder dir;
    dir.File(L"readonly.zelx");
    // A read-only file cannot be deleted, which gives access denied.
    SetFileAttributesW(dir.PathOf(L"readonly.zelx").c_str(), FILE_ATTRIBUTE_READONLY);
    // A folder with a file's name gives access denied too when removed as a file.
    dir.Folder(L"keep.zelx");

    struct Case {
        std::wstring path;
        int cause;
        LONG osError;
    };
    const Case cases[] = {
        {dir.PathOf(L"missing.zelx"), CFileException::fileNotFound, ERROR_FILE_NOT_FOUND},
        {dir.PathOf(L"missing\\keep.zelx"), CFileException::badPath, ERROR_PATH_NOT_FOUND},
        {dir.PathOf(L"readonly.zelx"), CFileException::accessDenied, ERROR_ACCESS_DENIED},
        {dir.PathOf(L"keep.zelx"), CFileException::accessDenied, ERROR_ACCESS_DENIED},  // a folder of that name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path.begin(), c.path.end()));
        try {
            CFile::Remove(c.path.c_str());
            ADD_FAILURE() << "no exception";
        } catch (const CFileException& e) {
            EXPECT_EQ(c.cause, e.m_cause);
            EXPECT_EQ(c.osError, e.m_lOsError);
            EXPECT_CSTRING_EQ(e.m_strFileName, c.path);
            // The error text names the path.
            EXPECT_NE(std::wstring::npos, std::wstring(e.GetErrorText()).find(c.path));
                }
    }
}

TEST(CFileExceptionTest, EveryCauseHasATextNamingTheFile)
{
    // Runs from none to one past endOfFile, so the value after endOfFile is checked too.
    for (int cause = CFileException::none; cause <= CFileException::endOfFile + 1; ++cause) {
        const CFileException e(cause, -1, L"C:\\x\\keep.zelx");
        const std::wstring text = e.GetErrorText().GetString();
        EXPECT_NE(std::wstring::npos, text.find(L"C:\\x\\keep.zelx")) << cause;
    }
    // A buffer too small for the text takes as much of its start as fits
    // beside the NUL.
    const CFileException denied(CFileException::accessDenied, 5, L"C:\\long\\path");
    const std::wstring whole = zt_testing::WholeText(denied.GetErrorText());
    // The sizes cover a cut text, an exact fit without room for the NUL, one with room, and 2 and
    // 1; size 8 expects the first 7 characters, and size 1 expects an empty string.
    for (const size_t size : {size_t{8}, whole.size(), whole.size() + 1, size_t{2}, size_t{1}}) {
        // Filled with '#' so characters the call leaves unwritten would differ from the expected
        // text.
        std::vector<wchar_t> buffer(size, L'#');
        EXPECT_TRUE(denied.GetErrorMessage(buffer.data(), static_cast<UINT>(size)));
        // whole.size() + 1 gives the full text; whole.size() drops its last character.
        EXPECT_EQ(whole.substr(0, size - 1), std::wstring(buffer.data())) << "room for " << size;
    }
    // ERROR_SHARING_VIOLATION maps to its own cause, while ERROR_NOT_SUPPORTED falls back to
    // genericException.
    EXPECT_EQ(CFileException::sharingViolation, CFileException::OsErrorToException(ERROR_SHARING_VIOLATION));
    EXPECT_EQ(CFileException::genericException, CFileException::OsErrorToException(ERROR_NOT_SUPPORTED));
}

}  // namespace
