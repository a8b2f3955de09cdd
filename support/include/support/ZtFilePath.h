// A path holder, and the elevation checker that maps a path under Program
// Files, the common application-data folder or the Windows folder into the
// per-user virtual store where a process without elevation finds its writes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "classlib/String.h"

class CZtFilePath {
public:
    CZtFilePath() = default;
    virtual ~CZtFilePath() = default;

    // Stores the path without one pair of enclosing double quotes; true
    // when the stored path is not empty.
    bool SetPath(const wchar_t* path);
    const std::wstring& GetPath() const { return m_strPath; }
    // A drive (an ASCII letter) with its colon, a server with its two
    // leading slashes, a device prefix; empty when the path has none.
    std::wstring GetRootName() const;

private:
    std::wstring m_strPath;
};

class CZtFilePathChecker {
public:
    enum Flag : std::uint32_t {
        kElevationRead = 1,    // the process token's elevation could be read
        kElevated = 2,         // the process token is elevated
        kLinkedElevated = 4,   // its linked token could be read and is elevated
    };
    // A protected folder's current path by its CSIDL; false when unknown.
    using FolderLookup = std::function<bool(int csidl, std::wstring& path)>;

    // Reads the elevation of the process token and of its linked token.
    CZtFilePathChecker();
    virtual ~CZtFilePathChecker() = default;

    // Replaces a path under a protected folder by its place under
    // "%LOCALAPPDATA%\VirtualStore", expanded, and returns 1; else 0 and
    // the path stays as it was.
    int MapToVirtualStore(CString& path) const;
    std::uint32_t Flags() const { return m_nFlags; }

protected:
    // Elevation flags and folders given, for tests of the mapping rules.
    CZtFilePathChecker(std::uint32_t flags, FolderLookup folders);

private:
    bool MapsIntoVirtualStore() const;

    std::uint32_t m_nFlags = 0;
    FolderLookup m_folders;
};
