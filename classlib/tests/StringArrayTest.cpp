// CString and CArray: formatting, loading by number, slicing, and the array
// sizing that the process scan relies on.
#include "TestResources.h"

#include <classlib/Array.h>
#include <classlib/ModuleState.h>
#include <classlib/String.h>

#include <gtest/gtest.h>

#include "zt_testing/CStringText.h"

#include <string>

namespace {

TEST(CStringTest, FormatFollowsTheWidePrintfConventions)
{
    struct Case {
        const wchar_t* expected;
        CString text;
    };
    // Each call starts from "old content", so each case also shows that Format replaces the whole
    // string rather than appending to it.
    auto format = [](const wchar_t* f, auto... args) {
        CString s(L"old content");
        s.Format(f, args...);
        return s;
    };
    const Case cases[] = {
        {L"\\28.0", format(L"\\%ld.0", 28L)},
        {L"\\-1.0", format(L"\\%ld.0", -1L)},
        {L"[28]", format(L"[%ld]", 28L)},
        {L"\\28.0", format(L"\\%ld.%ld", 28L, 0L)},
        // %s takes a wide string, as everywhere in this library.
        {L"Cannot load ztures.dll", format(L"Cannot load %s", L"ztures.dll")},
        {L"", format(L"")},
    };
    for (const Case& c : cases)
        EXPECT_CSTRING_EQ(c.text, c.expected);

    CString appended(L"DRAVE");
    // AppendFormat keeps the existing text and adds the formatted part after it.
    appended.AppendFormat(L" [%ld]", 28L);
    EXPECT_CSTRING_EQ(appended, L"DRAVE [28]");
}

TEST(CStringTest, LoadStringTakesTheResourceHandlesStringAndMissingLoadsEmpty)
{
    CString text(L"before");
    // The text comes from the table behind the current resource handle, which is the program's own
    // here.
    EXPECT_TRUE(text.LoadString(IDS_TEST_TEXT));
    EXPECT_CSTRING_EQ(text, L"L\u00f6schen: \u30c6\u30b9\u30c8");

    // A missing id returns FALSE and empties the string, which until now held the loaded text.
    EXPECT_FALSE(text.LoadString(IDS_TEST_MISSING));
    EXPECT_TRUE(text.IsEmpty());
}

TEST(CStringTest, ComparesConcatenatesAndSlices)
{
    const CString folder(L"C:\\Users\\x\\ZELTRA\\");
    EXPECT_CSTRING_EQ(folder + L"keep.zelx", L"C:\\Users\\x\\ZELTRA\\keep.zelx");
    EXPECT_CSTRING_EQ(L"a" + CString(L"b") + L'c', L"abc");
    EXPECT_TRUE(CString(L"abc") == CString(L"abc"));
    EXPECT_TRUE(CString(L"abc") != L"abd");
    EXPECT_TRUE(CString() == L"");
    EXPECT_TRUE(CString(nullptr).IsEmpty());
    EXPECT_EQ(0, CString(L"DRAVE").CompareNoCase(L"drave"));

    const CString path(L"dir\\file.ext");
    // Find gives 3, so Left(3) is "dir". ReverseFind also gives 3, so Mid(4) starts at "file.ext".
    // Mid(4, 4) takes four characters, "file".
    EXPECT_CSTRING_EQ(path.Left(path.Find(L'\\')), L"dir");
    EXPECT_CSTRING_EQ(path.Mid(path.ReverseFind(L'\\') + 1), L"file.ext");
    EXPECT_CSTRING_EQ(path.Mid(4, 4), L"file");
    // Out-of-range counts are cut to the string, not read beyond it.
    EXPECT_CSTRING_EQ(path.Left(100), L"dir\\file.ext");
    EXPECT_CSTRING_EQ(path.Mid(100), L"");
    EXPECT_EQ(-1, path.Find(L"zz"));
    EXPECT_EQ(4, path.Find(L"file"));
}

TEST(CStringTest, GetBufferLetsWin32WriteAndReleaseBufferFixesTheLength)
{
    CString s;
    wchar_t* buffer = s.GetBuffer(MAX_PATH);
    const DWORD length = GetModuleFileNameW(nullptr, buffer, MAX_PATH);
    // Without a count, ReleaseBuffer measures up to the first null. That is why the length matches
    // the count GetModuleFileNameW returned.
    s.ReleaseBuffer();
    EXPECT_EQ(static_cast<int>(length), s.GetLength());
    EXPECT_NE(-1, s.Find(L"classlib_test"));

    s.GetBuffer(10);
    // With a count, the length is set to 3 whatever the buffer holds.
    s.ReleaseBuffer(3);
    EXPECT_EQ(3, s.GetLength());
}

TEST(CArrayTest, SetSizeKeepsEntriesAndZeroesNewOnes)
{
    CArray<DWORD, DWORD> ids;
    // Growing the array fills new entries with zero, so 0 through 1023 all read 0.
    ids.SetSize(1024);
    ASSERT_EQ(1024, ids.GetSize());
    EXPECT_EQ(0u, ids[0]);
    EXPECT_EQ(0u, ids[1023]);

    // Filled through the raw storage, as K32EnumProcesses does.
    ids.GetData()[0] = 4;
    ids.GetData()[1023] = 8;
    // Growing from 1024 to 2048 keeps entries 0 to 1023 and zeroes entries 1024 to 2047.
    ids.SetSize(2048);
    EXPECT_EQ(4u, ids[0]);
    EXPECT_EQ(8u, ids[1023]);
    EXPECT_EQ(0u, ids[1024]);
    EXPECT_EQ(0u, ids[2047]);

    // Shrinking keeps the leading entries.
    ids.SetSize(2);
    EXPECT_EQ(2, ids.GetSize());
    EXPECT_EQ(4u, ids.GetAt(0));

    // A negative size empties the array and leaves GetData null.
    ids.SetSize(-5);
    EXPECT_EQ(0, ids.GetSize());
    EXPECT_EQ(nullptr, ids.GetData());
}

TEST(CArrayTest, AddAppendsAndIndexingOutsideThrows)
{
    CArray<int, int> templates;
    // Add returns the new entry's index: 0, then 1.
    EXPECT_EQ(0, templates.Add(129));
    EXPECT_EQ(1, templates.Add(130));
    EXPECT_EQ(2, templates.GetSize());
    EXPECT_EQ(130, templates[1]);
    // Both indexing and GetAt throw std::out_of_range for index 2 and for index -1.
    EXPECT_THROW(templates[2], std::out_of_range);
    EXPECT_THROW(templates.GetAt(-1), std::out_of_range);

    CStringArray paths;
    paths.Add(L"a.mof");
    // Add accepts both a literal and a CString.
    paths.Add(CString(L"b.mof"));
    ASSERT_EQ(2, paths.GetSize());
    EXPECT_CSTRING_EQ(paths[1], L"b.mof");
}

}  // namespace
