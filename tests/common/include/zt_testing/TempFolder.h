// A fresh folder of a test's own in the temporary folder. It goes with all
// it holds, read-only entries included, when the object does; the test fails
// when something stays behind.
#pragma once

#include <string>
#include <vector>

namespace zt_testing {

// Makes a new folder in <base> named <prefix>-<number> and returns its path
// (base ends in a backslash, as GetTempPathW gives it). Throws when none
// can be made. The numbers tried start from one that differs from process
// to process and from run to run, or from <first>.
std::wstring CreateUniqueFolder(const std::wstring& base, const std::wstring& prefix);
std::wstring CreateUniqueFolder(const std::wstring& base, const std::wstring& prefix, unsigned first);

// The names of the files and folders directly in <folder>; none when it
// cannot be read.
std::vector<std::wstring> EntriesOf(const std::wstring& folder);

class TempFolder {
public:
    // prefix: the start of the folder's name, telling whose folder it is.
    explicit TempFolder(const std::wstring& prefix = L"zt-test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::wstring& Path() const { return m_path; }
    std::wstring PathOf(const std::wstring& name) const { return m_path + L"\\" + name; }

private:
    std::wstring m_path;
};

}  // namespace zt_testing
