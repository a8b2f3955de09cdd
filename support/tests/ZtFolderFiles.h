// The names of the files in a folder, for tests that check what a write left
// beside its target.
#pragma once

#include <set>
#include <string>

namespace zt_test {

// File and folder names directly in the folder, without the path.
std::set<std::wstring> NamesIn(const std::wstring& folder);

}  // namespace zt_test
