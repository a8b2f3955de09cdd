#include "ZtTestFiles.h"

#include <windows.h>

#include <cwctype>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace zt_test {

bool IsWorkingCopyName(const std::wstring& fileName)
{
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
    // The C runtime ends each name with the last five digits of the calling
    // thread's id (Windows) or of the process id (Wine): names that only this
    // process makes, whatever other test programs do in the folder meanwhile.
    const auto lastFiveDigits = [](DWORD id) {
        wchar_t digits[8];
        swprintf(digits, 8, L"%05lu", static_cast<unsigned long>(id % 100000));
        return std::wstring(digits);
    };
    const std::wstring ownDigits[] = {lastFiveDigits(GetCurrentThreadId()), lastFiveDigits(GetCurrentProcessId())};
    std::set<std::wstring> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::temp_directory_path())) {
        const std::wstring name = entry.path().filename().wstring();
        if (!IsWorkingCopyName(name))
            continue;
        for (const std::wstring& digits : ownDigits) {
            if (name.compare(5, 5, digits) == 0)
                found.insert(entry.path().wstring());
        }
    }
    return found;
}

std::string ReadBytes(const std::wstring& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::wstring& path, const std::string& bytes)
{
    std::ofstream out(path.c_str(), std::ios::binary | std::ios::trunc);
    out << bytes;
}

bool Exists(const std::wstring& path)
{
    return fs::exists(path);
}

}  // namespace zt_test
