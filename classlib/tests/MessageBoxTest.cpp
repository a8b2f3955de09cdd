// AfxMessageBox: texts by literal or number (whole, also around a path
// longer than 260 characters), flags, help context and caption, seen
// through the seam.
#include "LongPath.h"
#include "MessageBoxRecorder.h"
#include "TestResources.h"

#include <classlib/File.h>
#include <classlib/MessageBox.h>
#include <classlib/StandardIds.h>
#include <classlib/WinApp.h>

#include <gtest/gtest.h>

#include "zt_testing/CStringText.h"

#include <functional>
#include <string>

namespace {

// A string of this program's own table, read without the class library.
std::wstring OwnString(UINT id)
{
    const wchar_t* text = nullptr;
    const int length = LoadStringW(GetModuleHandleW(nullptr), id, reinterpret_cast<LPWSTR>(&text), 0);
    return std::wstring(text != nullptr ? text : L"", length > 0 ? length : 0);
}

// The standard text of a cause, with the file's path in place of its "%s".
std::wstring FileText(UINT id, const std::wstring& path)
{
    std::wstring text = OwnString(id);
    const size_t at = text.find(L"%s");
    return at == std::wstring::npos ? text : text.replace(at, 2, path);
}

TEST(AfxMessageBoxTest, PassesTextFlagsAndHelpContext)
{
    struct Case {
        const char* name;
        std::function<int()> show;
        const wchar_t* text;
        UINT type;
        DWORD helpContext;
    };
    const std::wstring loaded = L"L\u00f6schen: \u30c6\u30b9\u30c8";
    // Messages built around a path that is longer than 260 characters keep their end.
    const std::wstring path = LongPath(L"keep.zelx");
    const std::wstring cannotLoad = L"Cannot load " + path;
    const std::wstring denied = FileText(IDS_CLASSLIB_FILE_ACCESS_DENIED, path);
    const Case cases[] = {
        {"literal, defaults", [] { return AfxMessageBox(L"ztcore.exe running"); }, L"ztcore.exe running", MB_OK, 0},
        {"literal, help 0", [] { return AfxMessageBox(L"ztcore.exe running", MB_OK, 0); }, L"ztcore.exe running",
         MB_OK, 0},
        {"literal, own help", [] { return AfxMessageBox(L"x", MB_ICONINFORMATION, 77); }, L"x", MB_ICONINFORMATION,
         77},
        // Help id -1 (the default for numbered texts) makes the number the context.
        {"number, help -1", [] { return AfxMessageBox(IDS_TEST_TEXT, MB_ICONINFORMATION, static_cast<UINT>(-1)); },
         loaded.c_str(), MB_ICONINFORMATION, IDS_TEST_TEXT},
        {"number, defaults", [] { return AfxMessageBox(IDS_TEST_TEXT); }, loaded.c_str(), MB_OK, IDS_TEST_TEXT},
        {"number, own help", [] { return AfxMessageBox(IDS_TEST_TEXT, MB_OK, 42); }, loaded.c_str(), MB_OK, 42},
        {"missing number", [] { return AfxMessageBox(IDS_TEST_MISSING, MB_OK); }, L"", MB_OK, IDS_TEST_MISSING},
        {"literal around a long path", [&] { return AfxMessageBox(cannotLoad.c_str(), MB_OK); }, cannotLoad.c_str(),
         MB_OK, 0},
        // The standard error box of a file that could not be deleted.
        {"file error around a long path",
         [&] {
             return CFileException(CFileException::accessDenied, ERROR_ACCESS_DENIED, path.c_str())
                 .ReportError(MB_OK | MB_ICONSTOP);
         },
         denied.c_str(), MB_OK | MB_ICONSTOP, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageBoxRecorder recorder(IDCANCEL);
        EXPECT_EQ(IDCANCEL, c.show());
        ASSERT_EQ(1u, recorder.boxes.size());
        EXPECT_CSTRING_EQ(recorder.boxes[0].text, c.text);
        EXPECT_EQ(c.type, recorder.boxes[0].type);
        EXPECT_EQ(c.helpContext, recorder.boxes[0].helpContext);
    }
}

TEST(AfxMessageBoxTest, CaptionIsTheProgramFilesBaseName)
{
    MessageBoxRecorder recorder;
    AfxMessageBox(L"without an application object");
    {
        CWinApp unnamed;
        AfxMessageBox(L"with an application object that names itself after its file");
    }
    {
        CWinApp named(L"Named");
        AfxMessageBox(L"with a named application");
    }
    ASSERT_EQ(3u, recorder.boxes.size());
    EXPECT_CSTRING_EQ(recorder.boxes[0].caption, L"classlib_test");
    EXPECT_CSTRING_EQ(recorder.boxes[1].caption, L"classlib_test");
    EXPECT_CSTRING_EQ(recorder.boxes[2].caption, L"Named");
}

}  // namespace
