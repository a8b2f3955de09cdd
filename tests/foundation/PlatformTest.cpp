/*
 * Checks the platform the programs rely on: a 32-bit target with two-byte wchar_t, ICU converters
 * opened by windows- names, Japanese text from a UTF-8 resource script in jatext.dll, and a window
 * that can be created. Converter wraps each ICU converter so that ucnv_close runs when a test
 * ends, even after an ASSERT returns early.
 */
#include <windows.h>

#include <gtest/gtest.h>
#include <unicode/ucnv.h>

#include <memory>
#include <string>

#include "zt_testing/Display.h"

namespace {

struct ConverterCloser {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

Converter Open(const char* name, UErrorCode& status)
{
    // ICU calls do nothing when the status already holds a failure, and the tests' status
    // variables start uninitialized.
    status = U_ZERO_ERROR;
    return Converter(ucnv_open(name, &status));
}

TEST(Platform, TargetIs32BitWithUtf16WideCharacters)
{
    EXPECT_EQ(sizeof(wchar_t), 2u);
    EXPECT_EQ(sizeof(void*), 4u);
}

TEST(Platform, Utf8ConverterHasOneToThreeBytesPerUnit)
{
    UErrorCode status;
    Converter utf8 = Open("windows-65001", status);
    ASSERT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    ASSERT_NE(utf8, nullptr);
    EXPECT_EQ(ucnv_getMinCharSize(utf8.get()), 1);
    // ICU gives the bytes that one UTF-16 unit may take: at most three in UTF-8, since a
    // supplementary character's four bytes span two units.
    EXPECT_EQ(ucnv_getMaxCharSize(utf8.get()), 3);
}

TEST(Platform, WindowsCodePagesOfTheDataPackageOpen)
{
    for (const char* name : {"windows-874", "windows-932", "windows-936", "windows-949",
                             "windows-950", "windows-1250", "windows-1251", "windows-1252",
                             "windows-1253", "windows-1254", "windows-1255", "windows-1256",
                             "windows-1257", "windows-1258"}) {
        UErrorCode status;
        Converter c = Open(name, status);
        EXPECT_TRUE(U_SUCCESS(status) && c) << name << ": " << u_errorName(status);
    }
}

TEST(Platform, ShiftJisConverterDecodesJapanese)
{
    UErrorCode status;
    Converter sjis = Open("windows-932", status);
    ASSERT_TRUE(U_SUCCESS(status));
    const char bytes[] = "\x93\xfa\x96\x7b";  // 日本
    UChar out[8] = {};
    // A source length of -1 reads up to the terminating NUL; n counts the units written, which is
    // two here.
    int32_t n = ucnv_toUChars(sjis.get(), out, 8, bytes, -1, &status);
    ASSERT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    EXPECT_EQ(std::u16string(out, n), u"日本");
}

TEST(Platform, NullNameOpensTheDefaultConverter)
{
    UErrorCode status;
    Converter def = Open(nullptr, status);
    EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    EXPECT_NE(def, nullptr);
}

TEST(Platform, UnknownCodePageDoesNotOpen)
{
    UErrorCode status;
    Converter none = Open("windows-12345", status);
    EXPECT_TRUE(U_FAILURE(status));
    EXPECT_EQ(none, nullptr);
}

TEST(Platform, Utf8ResourceScriptGivesJapaneseStrings)
{
    HMODULE lib = LoadLibraryW(L"jatext.dll");
    ASSERT_NE(lib, nullptr) << GetLastError();
    // String 1 lives in block 1 of the string table, in language 1041.
    EXPECT_NE(FindResourceExW(lib, RT_STRING, MAKEINTRESOURCEW(1),
                              MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT)),
              nullptr);
    wchar_t text[64] = {};
    // LoadStringW returns the number of characters copied without the terminator, so a missing
    // string gives 0 and an empty wstring.
    int n = LoadStringW(lib, 1, text, 64);
    EXPECT_EQ(std::wstring(text, n), L"日本語の文字列");
    FreeLibrary(lib);
}

TEST(Platform, WindowsCanBeShown)
{
    ZT_REQUIRE_DISPLAY();
}

}  // namespace
