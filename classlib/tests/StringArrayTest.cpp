// CString and CArray: formatting, loading by number, slicing, and the array
// sizing that the process scan relies on.
#include "TestResources.h"

#include <classlib/Array.h>
#include <classlib/ModuleState.h>
#include <classlib/String.h>

#include <gtest/gtest.h>

#include <string>

namespace {

std::wstring W(const CString& s)
{
    return std::wstring(s.GetString(), static_cast<size_t>(s.GetLength()));
}

TEST(CStringTest, FormatFollowsTheWidePrintfConventions)
{
    struct Case {
        const wchar_t* expected;
        CString text;
    };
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
        EXPECT_EQ(c.expected, W(c.text));

    CString appended(L"DRAVE");
    appended.AppendFormat(L" [%ld]", 28L);
    EXPECT_EQ(L"DRAVE [28]", W(appended));
}

TEST(CStringTest, LoadStringTakesTheResourceHandlesStringAndMissingLoadsEmpty)
{
    CString text(L"before");
    EXPECT_TRUE(text.LoadString(IDS_TEST_TEXT));
    EXPECT_EQ(L"L\u00f6schen: \u30c6\u30b9\u30c8", W(text));

    EXPECT_FALSE(text.LoadString(IDS_TEST_MISSING));
    EXPECT_TRUE(text.IsEmpty());
}

TEST(CStringTest, ComparesConcatenatesAndSlices)
{
    const CString folder(L"C:\\Users\\x\\ZELTRA\\");
    EXPECT_TRUE(folder + L"keep.zelx" == L"C:\\Users\\x\\ZELTRA\\keep.zelx");
    EXPECT_TRUE(L"a" + CString(L"b") + L'c' == CString(L"abc"));
    EXPECT_TRUE(CString(L"abc") != L"abd");
    EXPECT_TRUE(CString() == L"");
    EXPECT_TRUE(CString(nullptr).IsEmpty());
    EXPECT_EQ(0, CString(L"DRAVE").CompareNoCase(L"drave"));

    const CString path(L"dir\\file.ext");
    EXPECT_EQ(L"dir", W(path.Left(path.Find(L'\\'))));
    EXPECT_EQ(L"file.ext", W(path.Mid(path.ReverseFind(L'\\') + 1)));
    EXPECT_EQ(L"ext", W(path.Right(3)));
    EXPECT_EQ(L"file", W(path.Mid(4, 4)));
    // Out-of-range counts are cut to the string, not read beyond it.
    EXPECT_EQ(L"dir\\file.ext", W(path.Left(100)));
    EXPECT_EQ(L"", W(path.Mid(100)));
    EXPECT_EQ(-1, path.Find(L"zz"));
    EXPECT_EQ(4, path.Find(L"file"));
}

TEST(CStringTest, GetBufferLetsWin32WriteAndReleaseBufferFixesTheLength)
{
    CString s;
    wchar_t* buffer = s.GetBuffer(MAX_PATH);
    const DWORD length = GetModuleFileNameW(nullptr, buffer, MAX_PATH);
    s.ReleaseBuffer();
    EXPECT_EQ(static_cast<int>(length), s.GetLength());
    EXPECT_NE(-1, s.Find(L"classlib_test"));

    s.GetBuffer(10);
    s.ReleaseBuffer(3);
    EXPECT_EQ(3, s.GetLength());
}

TEST(CArrayTest, SetSizeKeepsEntriesAndZeroesNewOnes)
{
    CArray<DWORD, DWORD> ids;
    ids.SetSize(1024);
    ASSERT_EQ(1024, ids.GetSize());
    EXPECT_EQ(0u, ids[0]);
    EXPECT_EQ(0u, ids[1023]);

    // Filled through the raw storage, as K32EnumProcesses does.
    ids.GetData()[0] = 4;
    ids.GetData()[1023] = 8;
    ids.SetSize(2048);
    EXPECT_EQ(4u, ids[0]);
    EXPECT_EQ(8u, ids[1023]);
    EXPECT_EQ(0u, ids[1024]);
    EXPECT_EQ(0u, ids[2047]);

    ids.SetSize(2);
    EXPECT_EQ(2, ids.GetCount());
    EXPECT_EQ(4u, ids.GetAt(0));

    ids.SetSize(-5);
    EXPECT_TRUE(ids.IsEmpty());
    EXPECT_EQ(nullptr, ids.GetData());
}

TEST(CArrayTest, AddAppendsAndIndexingOutsideThrows)
{
    CArray<int, int> templates;
    EXPECT_EQ(0, templates.Add(129));
    EXPECT_EQ(1, templates.Add(130));
    EXPECT_EQ(2, templates.GetSize());
    EXPECT_EQ(130, templates[1]);
    EXPECT_THROW(templates[2], std::out_of_range);
    EXPECT_THROW(templates.GetAt(-1), std::out_of_range);
    EXPECT_THROW(templates.RemoveAt(1, 2), std::out_of_range);
    templates.RemoveAt(0);
    EXPECT_EQ(130, templates[0]);

    CStringArray paths;
    paths.Add(L"a.mof");
    paths.Add(CString(L"b.mof"));
    ASSERT_EQ(2, paths.GetSize());
    EXPECT_TRUE(paths[1] == L"b.mof");
    paths.RemoveAll();
    EXPECT_EQ(0, paths.GetSize());
}

}  // namespace
