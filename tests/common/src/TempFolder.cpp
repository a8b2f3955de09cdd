/*
 * Gives tests throwaway folders. CreateUniqueFolder picks a free name by counting up from a start
 * number. TempFolder makes such a folder in the temporary folder, and when the object goes
 * RemoveTree deletes the folder with all it holds. EntriesOf lists a folder's contents so that
 * leftovers can be seen.
 */
#include "zt_testing/TempFolder.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <stdexcept>

namespace zt_testing {
namespace {

// Deletes a file or a folder tree; read-only entries are made writable
// first, since Windows refuses to delete them.
void RemoveTree(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return;
    // Cleared before the type test, which still uses the attributes read above; a folder loses
    // read-only too, so its own removal below can succeed.
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        DeleteFileW(path.c_str());
        return;
    }
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((path + L"\\*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = data.cFileName;
            if (name != L"." && name != L"..")
                RemoveTree(path + L"\\" + name);
        } while (FindNextFileW(find, &data));
        FindClose(find);
    }
    // Runs after every child has been removed, since a folder with entries in it cannot be
    // deleted.
    RemoveDirectoryW(path.c_str());
}

}  // namespace

std::wstring CreateUniqueFolder(const std::wstring& base, const std::wstring& prefix)
{
    // With a tick count of 1000 and process id 32, the first name tried ends in -968.
    return CreateUniqueFolder(base, prefix, GetTickCount() ^ GetCurrentProcessId());
}

std::wstring CreateUniqueFolder(const std::wstring& base, const std::wstring& prefix, unsigned first)
{
    for (unsigned n = first;; ++n) {
        const std::wstring candidate = base + prefix + L"-" + std::to_wstring(n);
        if (CreateDirectoryW(candidate.c_str(), nullptr))
            return candidate;
        // Only a taken name moves on to the next number; any other error, such as a missing base,
        // throws.
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            throw std::runtime_error("cannot create a temporary folder");
    }
}

std::vector<std::wstring> EntriesOf(const std::wstring& folder)
{
    std::vector<std::wstring> entries;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return entries;
    do {
        const std::wstring name = data.cFileName;
        if (name != L"." && name != L"..")
            entries.push_back(name);
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return entries;
}

TempFolder::TempFolder(const std::wstring& prefix)
{
    wchar_t base[MAX_PATH] = L"";
    // Under the test main this is the run's own folder, and its path ends in the backslash
    // CreateUniqueFolder expects.
    GetTempPathW(MAX_PATH, base);
    m_path = CreateUniqueFolder(base, prefix);
}

TempFolder::~TempFolder()
{
    RemoveTree(m_path);
    EXPECT_EQ(GetFileAttributesW(m_path.c_str()), INVALID_FILE_ATTRIBUTES) << "temporary folder left behind";
}

}  // namespace zt_testing
