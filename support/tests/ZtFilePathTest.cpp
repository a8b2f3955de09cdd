#include "support/ZtFilePath.h"

#include <windows.h>

#include <shlobj.h>

#include <gtest/gtest.h>

#include "zt_testing/CStringText.h"

#include <map>
#include <string>

namespace {

const wchar_t kLocalAppData[] = L"C:\\Users\\me\\AppData\\Local";
const wchar_t kStore[] = L"C:\\Users\\me\\AppData\\Local\\VirtualStore";

TEST(FilePath, SetPathStripsOnePairOfEnclosingQuotes)
{
    const struct {
        const wchar_t* path;
        bool result;
        const wchar_t* stored;
    } cases[] = {
        {nullptr, false, L""},
        {L"", false, L""},
        {L"\"\"", false, L""},
        {L"C:\\a b\\c", true, L"C:\\a b\\c"},
        {L"\"C:\\a b\\c\"", true, L"C:\\a b\\c"},
        {L"\"\"x\"\"", true, L"\"x\""},
        {L"\"a\"b\"", true, L"a\"b"},
        {L"\"x", true, L"\"x"},
        {L"x\"", true, L"x\""},
        {L"\"", true, L"\""},  // one character is no pair
    };
    CZtFilePath path;
    for (const auto& c : cases) {
        ASSERT_TRUE(path.SetPath(L"previous"));
        EXPECT_EQ(path.SetPath(c.path), c.result) << (c.path ? c.path : L"(null)");
        EXPECT_EQ(path.GetPath(), c.stored);
    }
}

TEST(FilePath, RootNameAsWindowsPathsDecompose)
{
    const struct {
        const wchar_t* path;
        const wchar_t* root;
    } cases[] = {
        {L"C:\\Program Files\\x", L"C:"},
        {L"d:relative", L"d:"},
        {L"", L""},

        // a server, and the two device prefixes that are spelled like one
        {L"\\\\server\\share\\x", L"\\\\server"},
        {L"//server/share", L"//server"},
        {L"\\\\server", L"\\\\server"},
        {L"\\\\?\\C:\\x", L"\\\\?"},
        {L"\\\\.\\pipe\\p", L"\\\\."},
        {L"\\\\", L""},
        {L"\\\\\\x", L""},

        // the NT object prefix: one separator before it, one after it
        {L"\\??\\C:\\x", L"\\??"},
        {L"/?" L"?/x", L"/??"},  // apart, lest "??/" read as a trigraph
        {L"\\??\\", L"\\??"},
        {L"\\??", L""},
        {L"\\??\\\\x", L""},
        {L"\\?\\x", L""},

        // only an ASCII letter and a colon make a drive
        {L"A:", L"A:"},
        {L"Z:\\x", L"Z:"},
        {L"a:", L"a:"},
        {L"z:", L"z:"},
        {L"@:\\x", L""},
        {L"[:\\x", L""},
        {L"`:\\x", L""},
        {L"{:\\x", L""},
        {L"1:\\x", L""},
        {L"\u00c4:\\x", L""},
        {L"::\\x", L""},
        {L"\\rooted\\x", L""},
        {L"relative\\x", L""},
    };
    CZtFilePath path;
    for (const auto& c : cases) {
        path.SetPath(c.path);
        EXPECT_EQ(path.GetRootName(), c.root) << c.path;
        EXPECT_EQ(path.GetPath(), c.path);
    }
}

// Sets an environment variable while it lives.
class ScopedVariable {
public:
    ScopedVariable(const wchar_t* name, const wchar_t* value) : m_name(name)
    {
        wchar_t saved[32767];
        m_hadValue = GetEnvironmentVariableW(name, saved, 32767) > 0;
        m_saved = saved;
        SetEnvironmentVariableW(name, value);
    }
    ~ScopedVariable() { SetEnvironmentVariableW(m_name.c_str(), m_hadValue ? m_saved.c_str() : nullptr); }

private:
    std::wstring m_name;
    std::wstring m_saved;
    bool m_hadValue = false;
};

// The checker with the elevation flags and folder paths of a test.
class CheckerWith : public CZtFilePathChecker {
public:
    CheckerWith(std::uint32_t flags, std::map<int, std::wstring> folders)
        : CZtFilePathChecker(flags, [folders](int csidl, std::wstring& path) {
              const auto found = folders.find(csidl);
              if (found == folders.end())
                  return false;
              path = found->second;
              return true;
          })
    {
    }
};

const std::map<int, std::wstring> kFolders = {
    {CSIDL_PROGRAM_FILES, L"C:\\Program Files"},
    {CSIDL_COMMON_APPDATA, L"C:\\ProgramData"},
    {CSIDL_WINDOWS, L"C:\\windows"},
};

const std::uint32_t kNotElevated = CZtFilePathChecker::kElevationRead;
const std::uint32_t kElevatedAlone = CZtFilePathChecker::kElevationRead | CZtFilePathChecker::kElevated;
const std::uint32_t kBothElevated = kElevatedAlone | CZtFilePathChecker::kLinkedElevated;

struct MapCase {
    const char* label;
    std::uint32_t flags;
    std::wstring path;
    int result;
    std::wstring mapped;  // empty: the path stays
};

TEST(FilePathChecker, MapsProtectedFoldersIntoTheVirtualStore)
{
    const ScopedVariable localAppData(L"LOCALAPPDATA", kLocalAppData);
    const std::wstring store = kStore;
    const MapCase cases[] = {
        // which processes are mapped
        {"not elevated", kNotElevated, L"C:\\Program Files\\App\\data.ini", 1,
         store + L"\\Program Files\\App\\data.ini"},
        {"elevated with an elevated linked token", kBothElevated, L"C:\\Program Files\\a", 1,
         store + L"\\Program Files\\a"},
        {"linked token elevated alone", kNotElevated | CZtFilePathChecker::kLinkedElevated,
         L"C:\\Program Files\\a", 1, store + L"\\Program Files\\a"},
        {"elevated administrator", kElevatedAlone, L"C:\\Program Files\\a", 0, L""},
        {"elevation unknown", 0, L"C:\\Program Files\\a", 0, L""},
        {"elevation bits without the read bit", CZtFilePathChecker::kElevated, L"C:\\Program Files\\a", 0, L""},

        // which paths are mapped
        {"common application data", kNotElevated, L"C:\\ProgramData\\x.ini", 1, store + L"\\ProgramData\\x.ini"},
        {"Windows folder", kNotElevated, L"C:\\windows\\win.ini", 1, store + L"\\windows\\win.ini"},
        {"the folder itself", kNotElevated, L"C:\\Program Files", 1, store + L"\\Program Files"},
        {"a sibling with the folder's name in front", kNotElevated, L"C:\\Program Files (x86)\\a", 1,
         store + L"\\Program Files (x86)\\a"},
        {"every occurrence of the root", kNotElevated, L"C:\\Program Files\\C:x", 1,
         store + L"\\Program Files\\" + store + L"x"},
        {"other letter case", kNotElevated, L"c:\\program files\\a", 0, L""},
        {"elsewhere", kNotElevated, L"D:\\data\\a", 0, L""},
        {"quoted", kNotElevated, L"\"C:\\Program Files\\a\"", 0, L""},
        {"empty", kNotElevated, L"", 0, L""},
        // The store's path and "\Program Files\" take 53 of the 520 characters,
        // the terminating NUL one more.
        {"fits exactly once expanded", kNotElevated, L"C:\\Program Files\\" + std::wstring(466, L'x'), 1,
         store + L"\\Program Files\\" + std::wstring(466, L'x')},
        {"one too long once expanded", kNotElevated, L"C:\\Program Files\\" + std::wstring(467, L'x'), 0, L""},
        {"far too long once expanded", kNotElevated, L"C:\\Program Files\\" + std::wstring(495, L'x'), 0, L""},
    };
    for (const MapCase& c : cases) {
        const CheckerWith checker(c.flags, kFolders);
        CString path(c.path);
        EXPECT_EQ(checker.MapToVirtualStore(path), c.result) << c.label;
        EXPECT_CSTRING_EQ(path, c.mapped.empty() ? c.path : c.mapped) << c.label;
    }
}

TEST(FilePathChecker, SkipsFoldersThatCannotBeFound)
{
    const ScopedVariable localAppData(L"LOCALAPPDATA", kLocalAppData);
    std::map<int, std::wstring> folders = kFolders;
    folders.erase(CSIDL_PROGRAM_FILES);
    folders[CSIDL_COMMON_APPDATA] = L"C:\\Program Files";  // tried second
    const CheckerWith checker(kNotElevated, folders);
    CString path(L"C:\\Program Files\\a");
    EXPECT_EQ(checker.MapToVirtualStore(path), 1);
    EXPECT_CSTRING_EQ(path, std::wstring(kStore) + L"\\Program Files\\a");

    const CheckerWith none(kNotElevated, {});
    CString untouched(L"C:\\Program Files\\a");
    EXPECT_EQ(none.MapToVirtualStore(untouched), 0);
}

TEST(FilePathChecker, ReadsTheRealTokenAndFolders)
{
    const CZtFilePathChecker checker;
    EXPECT_EQ(checker.Flags() & ~7u, 0u);
    EXPECT_NE(checker.Flags() & CZtFilePathChecker::kElevationRead, 0u) << "the token's elevation is readable";

    wchar_t programFiles[MAX_PATH] = {};
    ASSERT_EQ(SHGetFolderPathW(nullptr, CSIDL_PROGRAM_FILES, nullptr, 0, programFiles), S_OK);
    const std::wstring original = std::wstring(programFiles) + L"\\App\\data.ini";
    CString path(original.c_str());
    const bool elevatedAlone = (checker.Flags() & 6) == CZtFilePathChecker::kElevated;
    const int result = checker.MapToVirtualStore(path);
    EXPECT_EQ(result, elevatedAlone ? 0 : 1) << "flags " << checker.Flags();
    if (result == 1) {
        wchar_t store[MAX_PATH] = {};
        ExpandEnvironmentStringsW(L"%LOCALAPPDATA%\\VirtualStore", store, MAX_PATH);
        EXPECT_EQ(std::wstring(path.GetString()).rfind(store, 0), 0u) << path.GetString();
    }
}

}  // namespace
