// ztcore's major version, read from the stand-in built at several versions.
#include "CoreVersion.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

TEST(CoreVersion, IsTheFirstFileVersionNumberOr28)
{
    struct Case {
        const wchar_t* file;
        int version;
    };
    const Case cases[] = {
        {L"ztcore_v31_2.exe", 31},     // 31.2.0.0
        {L"ztcore.exe", 28},           // 28.0.0.0, product version 31.0.0.0
        {L"ztcore_v0_9.exe", 28},      // 0.9.0.0: a first number of 0
        {L"ztcore_unversioned.exe", 28},
        {L"no-such-ztcore.exe", 28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.file, c.file + wcslen(c.file)));
        EXPECT_EQ(ReadCoreMajorVersion(utiltest::BinFile(c.file).c_str()), c.version);
    }
}

TEST(CoreVersion, CoreFileLiesBesideTheProgram)
{
    wchar_t path[MAX_PATH] = L"";
    // Fills path with the full path of ztcore.exe in the folder of the given module, here the test
    // program's.
    CoreFileBeside(GetModuleHandleW(nullptr), path);
    EXPECT_EQ(std::wstring(path), utiltest::BinFile(L"ztcore.exe"));
}

}  // namespace
