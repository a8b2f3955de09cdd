#include "support/ZtFilePath.h"

#include <windows.h>

#include <shlobj.h>

#include <algorithm>

#include "support/ZtWString.h"

namespace {

const wchar_t kVirtualStore[] = L"%LOCALAPPDATA%\\VirtualStore";
const int kProtectedFolders[] = {CSIDL_PROGRAM_FILES, CSIDL_COMMON_APPDATA, CSIDL_WINDOWS};
const DWORD kExpandedSize = 520;

bool CurrentFolderPath(int csidl, std::wstring& path)
{
    wchar_t buffer[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, buffer)))
        return false;
    path = buffer;
    return true;
}

class CTokenHandle {
public:
    explicit CTokenHandle(HANDLE token) : m_hToken(token) {}
    ~CTokenHandle() { CloseHandle(m_hToken); }
    CTokenHandle(const CTokenHandle&) = delete;
    CTokenHandle& operator=(const CTokenHandle&) = delete;
    HANDLE Get() const { return m_hToken; }

private:
    HANDLE m_hToken;
};

bool ReadElevation(HANDLE token, bool& elevated)
{
    TOKEN_ELEVATION elevation = {};
    DWORD size = 0;
    if (!GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size))
        return false;
    elevated = elevation.TokenIsElevated != 0;
    return true;
}

std::uint32_t ReadProcessElevation()
{
    HANDLE processToken = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &processToken))
        return 0;
    const CTokenHandle token(processToken);
    bool elevated = false;
    if (!ReadElevation(token.Get(), elevated))
        return 0;
    std::uint32_t flags = CZtFilePathChecker::kElevationRead;
    if (elevated)
        flags |= CZtFilePathChecker::kElevated;

    TOKEN_LINKED_TOKEN linked = {};
    DWORD size = 0;
    if (!GetTokenInformation(token.Get(), TokenLinkedToken, &linked, sizeof linked, &size))
        return flags;
    const CTokenHandle linkedToken(linked.LinkedToken);
    bool linkedElevated = false;
    if (ReadElevation(linkedToken.Get(), linkedElevated) && linkedElevated)
        flags |= CZtFilePathChecker::kLinkedElevated;
    return flags;
}

}  // namespace

bool CZtFilePath::SetPath(const wchar_t* path)
{
    m_strPath.clear();
    if (!path)
        return false;
    std::wstring text = path;
    // One pair of enclosing quotes; a lone quote is no pair.
    if (text.size() >= 2 && text.front() == L'"' && text.back() == L'"')
        text = text.substr(1, text.size() - 2);
    m_strPath = std::move(text);
    return !m_strPath.empty();
}

// As the standard library decomposes a Windows path: a drive (an ASCII
// letter and a colon), the NT object prefix "\??" when a separator and then
// no second one follow it, or "\\" with a name up to the next separator,
// which covers a server as well as the device prefixes "\\?" and "\\.".
std::wstring CZtFilePath::GetRootName() const
{
    const auto isSeparator = [](wchar_t c) { return c == L'\\' || c == L'/'; };
    const auto isDriveLetter = [](wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); };
    const std::wstring& p = m_strPath;
    if (p.size() < 2)
        return std::wstring();
    if (isDriveLetter(p[0]) && p[1] == L':')
        return p.substr(0, 2);
    if (!isSeparator(p[0]))
        return std::wstring();
    if (p.size() >= 4 && p[1] == L'?' && p[2] == L'?' && isSeparator(p[3]) && (p.size() == 4 || !isSeparator(p[4])))
        return p.substr(0, 3);
    if (p.size() >= 3 && isSeparator(p[1]) && !isSeparator(p[2]))
        return std::wstring(p.begin(), std::find_if(p.begin() + 3, p.end(), isSeparator));
    return std::wstring();
}

CZtFilePathChecker::CZtFilePathChecker() : m_nFlags(ReadProcessElevation()), m_folders(CurrentFolderPath) {}

CZtFilePathChecker::CZtFilePathChecker(std::uint32_t flags, FolderLookup folders)
    : m_nFlags(flags), m_folders(std::move(folders))
{
}

// A process whose elevation is unknown is left alone, and so is an elevated
// one without an elevated linked token (the usual elevated administrator):
// its writes are not virtualised.
bool CZtFilePathChecker::MapsIntoVirtualStore() const
{
    if (!(m_nFlags & kElevationRead))
        return false;
    return !((m_nFlags & kElevated) && !(m_nFlags & kLinkedElevated));
}

int CZtFilePathChecker::MapToVirtualStore(CString& path) const
{
    if (path.IsEmpty() || !MapsIntoVirtualStore())
        return 0;
    const std::wstring text = path.GetString();
    for (const int csidl : kProtectedFolders) {
        std::wstring folder;
        if (!m_folders(csidl, folder) || folder.empty())
            continue;
        // Case counts, and nothing need follow the folder's name.
        if (text.compare(0, folder.size(), folder) != 0)
            continue;

        CZtFilePath holder;
        holder.SetPath(text.c_str());
        const std::wstring root = holder.GetRootName();
        if (root.empty())
            return 0;
        std::wstring mapped = holder.GetPath();
        ReplaceAll(mapped, root, kVirtualStore);
        wchar_t expanded[kExpandedSize] = {};
        const DWORD needed = ExpandEnvironmentStringsW(mapped.c_str(), expanded, kExpandedSize);
        // A path that does not fit stays as it was.
        if (needed == 0 || needed > kExpandedSize)
            return 0;
        path = expanded;
        return 1;
    }
    return 0;
}
