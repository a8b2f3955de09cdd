// Files for the support library's tests: a scratch folder per test and a
// fixture that fails a test which leaves a working copy ("ztf-" file) behind
// in the temporary folder.
#pragma once

#include <gtest/gtest.h>

#include "zt_testing/TempFolder.h"

#include <set>
#include <string>

namespace zt_test {

// "ztf-", one lower-case letter and five decimal digits.
bool IsWorkingCopyName(const std::wstring& fileName);
// Full paths of the working copies now in the temporary folder, which is
// this test program's own.
std::set<std::wstring> WorkingCopies();
// File and folder names directly in the folder, without the path: what a
// write left beside its target.
std::set<std::wstring> NamesIn(const std::wstring& folder);

std::string ReadBytes(const std::wstring& path);
void WriteBytes(const std::wstring& path, const std::string& bytes);
bool Exists(const std::wstring& path);

// Every test leaves the temporary folder's working copies as it found them.
class WorkingCopyTest : public ::testing::Test {
protected:
    void SetUp() override { m_before = WorkingCopies(); }
    void TearDown() override
    {
        EXPECT_EQ(WorkingCopies(), m_before) << "a working copy was left behind";
    }

    zt_testing::TempFolder m_scratch{L"zt-support-test"};

private:
    std::set<std::wstring> m_before;
};

}  // namespace zt_test
