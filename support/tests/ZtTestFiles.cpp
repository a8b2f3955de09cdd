/*
 * Helpers for the support tests' files: working-copy names are recognised by their exact shape and
 * gathered from the temporary folder, and whole files are read and written as raw bytes.
 */
#include "ZtTestFiles.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace zt_test {

bool IsWorkingCopyName(const std::wstring& fileName)
{
    // Exactly ten units: "ztf-a12345" passes, while "ztf-A12345" and "ztf-a1234" do not.
    if (fileName.size() != 10 || fileName.compare(0, 4, L"ztf-") != 0)
        return false;
    if (fileName[4] < L'a' || fileName[4] > L'z')
        return false;
    for (std::size_t i = 5; i < 10; ++i) {
        if (fileName[i] < L'0' || fileName[i] > L'9')
            return false;
    }
    return true;
}

std::set<std::wstring> WorkingCopies()
{
    // The temporary folder is this test program's own (the harness gives
    // every test process one): whatever working copy is there, it made.
    const fs::path folder = fs::temp_directory_path();
    std::set<std::wstring> found;
    // Names are matched bare but returned as full paths, which the fixture compares before and
    // after each test.
    for (const std::wstring& name : NamesIn(folder.wstring())) {
        if (IsWorkingCopyName(name))
            found.insert((folder / name).wstring());
    }
    return found;
}

std::set<std::wstring> NamesIn(const std::wstring& folder)
{
    std::set<std::wstring> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().wstring());
    return names;
}

std::string ReadBytes(const std::wstring& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    // A file that fails to open reads as an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::wstring& path, const std::string& bytes)
{
    // Truncation leaves the file holding exactly bytes, whatever was there before.
    std::ofstream out(path.c_str(), std::ios::binary | std::ios::trunc);
    out << bytes;
}

bool Exists(const std::wstring& path)
{
    return fs::exists(path);
}

}  // namespace zt_test
