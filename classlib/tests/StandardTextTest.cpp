// The texts of the library's error reports come from the string table of
// the current resource handle: this test program carries the Japanese set
// (its script includes it), the probe DLL carries none, so the built-in
// English sentences stand in.
#include "MessageBoxRecorder.h"

#include <classlib/ClassLib.h>
#include <classlib/StandardIds.h>

#include <gtest/gtest.h>

#include "zt_testing/CStringText.h"

#include <algorithm>
#include <set>
#include <string>

namespace {

// U+3002, the ideographic full stop.
const wchar_t kJapaneseFullStop = L'\u3002';

std::wstring TableText(HMODULE module, UINT id)
{
    const wchar_t* text = nullptr;
    const int length = LoadStringW(module, id, reinterpret_cast<LPWSTR>(&text), 0);
    // With a buffer length of 0, LoadStringW returns a read-only pointer into the resource that is
    // not null-terminated, so the length has to be passed along. A missing id gives 0, which
    // becomes an empty string.
    return std::wstring(text != nullptr ? text : L"", std::max(length, 0));
}

bool IsAscii(const std::wstring& text)
{
    // True when every code unit is below 0x80. The tests use this to tell the built-in English
    // texts from the table's texts.
    return std::all_of(text.begin(), text.end(), [](wchar_t c) { return c < 0x80; });
}

size_t Occurrences(const std::wstring& text, const std::wstring& part)
{
    size_t count = 0;
    // Each search restarts one character past the last match, so overlapping matches are counted:
    // "aa" occurs twice in "aaa".
    for (size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class StandardTextTest : public testing::Test {
protected:
    // probe_ is loaded when the fixture is constructed. The test stops here if that load failed.
    void SetUp() override { ASSERT_NE(nullptr, probe_); }
    void TearDown() override
    {
        // The handle is restored before the probe is freed. TearDown also runs after a failed
        // SetUp, which is why probe_ is checked for null.
        AfxSetResourceHandle(self_);
        if (probe_ != nullptr)
            FreeLibrary(probe_);
    }

    struct Module {
        const char* name;
        HMODULE handle;
        bool carriesTexts;
    };

    const HMODULE self_ = GetModuleHandleW(nullptr);
    // Loaded only for its resources: with a data-file load, the DLL's entry point does not run, so
    // no InitInstance and no probe events.
    const HMODULE probe_ = LoadLibraryExW(L"classlib_probe_dll.dll", nullptr,
                                          LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    // Members are initialised in declaration order, so self_ and probe_ already hold their handles
    // when this array copies them.
    const Module modules_[2] = {{"with the texts", self_, true}, {"without them", probe_, false}};
};

// Every standard text is a sentence, save the noun phrase that stands in for
// a file's name: a text cut short loses its full stop. (The built-in English
// sentences are held to their full stop below.)
TEST_F(StandardTextTest, EveryJapaneseTextButTheUnnamedFileEndsWithAFullStop)
{
    // Every id from first to last must have a text. The ASSERT stops the loop at the first id that
    // has none.
    for (UINT id = IDS_CLASSLIB_FIRST; id <= IDS_CLASSLIB_LAST; ++id) {
        const std::wstring text = TableText(self_, id);
        ASSERT_FALSE(text.empty()) << id;
        // The unnamed-file text must not end with a full stop, and every other text must.
        EXPECT_EQ(id != IDS_CLASSLIB_UNNAMED_FILE, text.back() == kJapaneseFullStop)
            << id << " " << testing::PrintToString(text);
    }
}

TEST_F(StandardTextTest, FileTextsComeFromTheResourceHandleWithThePathOrAreBuiltIn)
{
    const std::wstring path = L"C:\\Users\\\u5c71\u7530\\keep.zelx";
    for (const Module& module : modules_) {
        SCOPED_TRACE(module.name);
        AfxSetResourceHandle(module.handle);
        std::set<std::wstring> texts;
        // The causes are walked as consecutive integers, and each one is matched with table entry
        // IDS_CLASSLIB_FILE_NONE + cause.
        for (int cause = CFileException::none; cause <= CFileException::endOfFile; ++cause) {
            SCOPED_TRACE(cause);
            const std::wstring text = zt_testing::WholeText(CFileException(cause, -1, path.c_str()).GetErrorText());
            EXPECT_EQ(1u, Occurrences(text, path)) << testing::PrintToString(text);
            std::wstring format = text;
            // Putting "%s" back where the path was recovers the format the text was built from, so
            // it can be compared with the table entry.
            format.replace(format.find(path), path.size(), L"%s");
            if (module.carriesTexts) {
                EXPECT_EQ(TableText(self_, IDS_CLASSLIB_FILE_NONE + cause), format);
            } else {
                EXPECT_TRUE(IsAscii(format)) << testing::PrintToString(format);
                EXPECT_EQ(L'.', format.back()) << testing::PrintToString(format);
            }
            texts.insert(format);
        }
        // A set size of endOfFile + 1 means that no two causes share a format.
        EXPECT_EQ(static_cast<size_t>(CFileException::endOfFile + 1), texts.size()) << "causes share a text";

        // Without a path, a word in the text's own language takes its place.
        const std::wstring unnamed = zt_testing::WholeText(CFileException(CFileException::accessDenied).GetErrorText());
        // Without a path, the table's unnamed-file word must appear exactly once.
        if (module.carriesTexts)
            EXPECT_EQ(1u, Occurrences(unnamed, TableText(self_, IDS_CLASSLIB_UNNAMED_FILE)));
        else
            EXPECT_TRUE(IsAscii(unnamed));
        EXPECT_EQ(std::wstring::npos, unnamed.find(L"%s"));
    }
}

TEST_F(StandardTextTest, TheGeneralTextOfTheStandardErrorBoxComesFromTheResourceHandleOrIsBuiltIn)
{
    struct Thrown {
        const char* what;
        void (*raise)();
    };
    const Thrown thrown[] = {
        {"a foreign exception", [] { throw 42; }},
        {"an exception without a text", [] { throw CException(); }},
    };
    for (const Module& module : modules_) {
        AfxSetResourceHandle(module.handle);
        for (const Thrown& t : thrown) {
            SCOPED_TRACE(std::string(module.name) + ", " + t.what);
            MessageBoxRecorder recorder;
            try {
                // One foreign exception and one CException with no text. Both must lead to the
                // general text.
                t.raise();
            } catch (...) {
                // Called inside the catch block, where the exception is still current.
                classlib::ReportCurrentException();
            }
            ASSERT_EQ(1u, recorder.boxes.size());
            const std::wstring text = zt_testing::WholeText(recorder.boxes[0].text);
            EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONSTOP), recorder.boxes[0].type);
            if (module.carriesTexts) {
                // With the table present, the box text is exactly the unexpected-error entry.
                EXPECT_EQ(TableText(self_, IDS_CLASSLIB_UNEXPECTED_ERROR), text);
            } else {
                ASSERT_FALSE(text.empty());
                EXPECT_TRUE(IsAscii(text)) << testing::PrintToString(text);
                EXPECT_EQ(L'.', text.back()) << testing::PrintToString(text);
            }
        }
    }
}

}  // namespace
