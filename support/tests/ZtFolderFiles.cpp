/*
 * Lists the bare names of the entries directly inside a folder, in sorted order, for comparing
 * what tests left there.
 */
#include "ZtFolderFiles.h"

#include <filesystem>

namespace zt_test {

std::set<std::wstring> NamesIn(const std::wstring& folder)
{
    std::set<std::wstring> names;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().wstring());
    return names;
}

}  // namespace zt_test
