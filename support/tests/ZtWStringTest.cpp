/*
 * Tests the wide-string helpers with tables of inputs and expected outputs: WFormat at and around
 * the buffer size, measuring without a buffer, formatting into a std::wstring, decimal text,
 * trimming, A-Z-only comparison, substrings and counted replacement.
 */
#include "support/ZtWString.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>

namespace {

// The buffer is filled with this first, so a unit written past the allowed size shows up as
// changed.
const wchar_t kUntouched = L'#';

struct FormatCase {
    std::uint32_t size;
    const wchar_t* format;
    const wchar_t* text;
    int expectedResult;
    const wchar_t* expectedBuffer;
};

TEST(WFormat, OutcomesAtTheBufferSize)
{
    const FormatCase cases[] = {
        // shorter than the buffer: stored whole
        {4, L"%s", L"abc", 3, L"abc"},
        {8, L"<%s>", L"", 2, L"<>"},
        // exactly the buffer's size: cut to size - 1
        {4, L"%s", L"abcd", -1, L"abc"},
        {1, L"%s", L"a", -1, L""},
        // longer than the buffer: nothing but a NUL
        {4, L"%s", L"abcde", -1, L""},
        {1, L"%s", L"ab", -1, L""},
    };
    for (const FormatCase& c : cases) {
        wchar_t buffer[16];
        std::fill(std::begin(buffer), std::end(buffer), kUntouched);
        // -1 marks any text that did not fit whole, whatever is left in the buffer.
        EXPECT_EQ(WFormat(buffer, c.size, c.format, c.text), c.expectedResult)
            << c.size << " " << c.text;
        EXPECT_STREQ(buffer, c.expectedBuffer) << c.size << " " << c.text;
        // The unit at index size lies past the allowed part but inside the 16-unit array, so it
        // can be read.
        EXPECT_EQ(buffer[c.size], kUntouched) << "wrote past the buffer: " << c.text;
    }
}

TEST(WFormat, PlainConversionsTakeWideArguments)
{
    wchar_t buffer[32] = {};
    // 13 is 1 + 4 + 4 + 1 units of text and three bars.
    EXPECT_EQ(WFormat(buffer, 32, L"%c|%s|%ls|%lc", L'x', L"wide", L"also", L'y'), 13);
    EXPECT_STREQ(buffer, L"x|wide|also|y");

    // The rewrite does not know the escaped percent sign.
    EXPECT_EQ(WFormat(buffer, 32, L"%%s"), 3);
    EXPECT_STREQ(buffer, L"%ls");

    // A width is not rewritten, and "%ls" stays as it is.
    EXPECT_EQ(WFormat(buffer, 32, L"[%5ls]", L"ab"), 7);
    EXPECT_STREQ(buffer, L"[   ab]");
}

TEST(WFormat, NullBufferOrFormatTouchesNothing)
{
    wchar_t buffer[4] = {kUntouched, kUntouched, kUntouched, kUntouched};
    // Null buffer, null format and zero size each return -1; buffer[0] keeps its mark, so the
    // zero-size call wrote nothing.
    EXPECT_EQ(WFormat(nullptr, 4, L"%s", L"a"), -1);
    EXPECT_EQ(WFormat(buffer, 4, nullptr), -1);
    EXPECT_EQ(WFormat(buffer, 0, L"%s", L"a"), -1);
    EXPECT_EQ(buffer[0], kUntouched);
    EXPECT_EQ(WFormatLength(nullptr), -1);
}

TEST(WFormatLength, MeasuresTheCompleteText)
{
    const std::wstring longText(100000, L'x');
    // A text of 100000 units is measured whole, not cut at some buffer.
    EXPECT_EQ(WFormatLength(L"%s", longText.c_str()), 100000);
    // "<config>" is 8 units and "\n" one, giving 9.
    EXPECT_EQ(WFormatLength(L"<%s>%s", L"config", L"\n"), 9);
    EXPECT_EQ(WFormatLength(L""), 0);
}

TEST(FormatWString, FillsTheFormatWithTexts)
{
    EXPECT_EQ(FormatWString(L"<%s>%s", std::wstring(L"a"), std::wstring(L"\n")), L"<a>\n");
    EXPECT_EQ(FormatWString(L"    <%s>%s</%s>%s", std::wstring(L"Key"), std::wstring(L"1 &amp; 2"),
                            std::wstring(L"Key"), std::wstring(L"\n")),
              L"    <Key>1 &amp; 2</Key>\n");
    // Characters outside A-Z and beyond the basic plane pass through unchanged.
    EXPECT_EQ(FormatWString(L"\u65e5%s", std::wstring(L"\U0001F600")), L"\u65e5\U0001F600");
    // A null format yields an empty string rather than failing.
    EXPECT_EQ(FormatWString(nullptr, std::wstring(L"a")), L"");
    EXPECT_EQ(FormatWString(L""), L"");
    EXPECT_EQ(FormatWString(L"%s", std::wstring()), L"");
}

TEST(IntToWString, DecimalText)
{
    const struct {
        std::int32_t value;
        const wchar_t* text;
    } cases[] = {
        {0, L"0"}, {42, L"42"}, {-7, L"-7"}, {INT32_MAX, L"2147483647"}, {INT32_MIN, L"-2147483648"},
    };
    // INT32_MIN is the value whose negation would overflow.
    for (const auto& c : cases)
        EXPECT_EQ(IntToWString(c.value), c.text) << c.value;
}

struct TrimCase {
    const wchar_t* text;
    const wchar_t* left;
    const wchar_t* right;
};

TEST(Trim, RemovesSpacesAndTabsOnly)
{
    // Only space and tab count as blanks; any other unit stops the trim, so " \na\n " loses one
    // outer space on each side.
    const TrimCase cases[] = {
        {L"\t  a b", L"a b", L"\t  a b"},
        {L"a b \t ", L"a b \t ", L"a b"},
        {L" \t ", L"", L""},
        {L"", L"", L""},
        // line breaks and the no-break space are no blanks
        {L"\r\na\r\n", L"\r\na\r\n", L"\r\na\r\n"},
        {L"\u00a0a\u00a0", L"\u00a0a\u00a0", L"\u00a0a\u00a0"},
        {L" \na\n ", L"\na\n ", L" \na\n"},
    };
    for (const TrimCase& c : cases) {
        std::wstring left = c.text;
        std::wstring right = c.text;
        TrimLeft(left);
        TrimRight(right);
        EXPECT_EQ(left, c.left) << "TrimLeft of [" << c.text << "]";
        EXPECT_EQ(right, c.right) << "TrimRight of [" << c.text << "]";
    }
}

TEST(Trim, RightCharsRemovesOnlyTheSet)
{
    const struct {
        const wchar_t* text;
        const wchar_t* set;
        const wchar_t* expected;
    } cases[] = {
        {L"path\\\\", L"\\", L"path"},
        {L"a;,;", L",;", L"a"},
        {L";;", L";", L""},
        {L"abc", L"", L"abc"},
        {L"", L"x", L""},
    };
    // Trailing units found anywhere in the set are dropped in any order: "a;,;" becomes "a"; an
    // empty set drops nothing.
    for (const auto& c : cases) {
        std::wstring text = c.text;
        TrimRightChars(text, c.set);
        EXPECT_EQ(text, c.expected) << c.text;
    }
}

// The result is the difference of the first unequal units after folding A-Z to lower case, with
// the shorter text's end NUL taking part: "abc" against "ab" is 'c' - 0 = 99, and '_' (95) against
// folded 'a' (97) is -2.
TEST(CompareNoCase, FoldsOnlyAToZ)
{
    const struct {
        const wchar_t* a;
        const wchar_t* b;
        int expected;
    } cases[] = {
        {L"Common", L"COMMON", 0},
        {L"", L"", 0},
        {L"a", L"B", -1},
        {L"abc", L"ab", 99},
        {L"ab", L"abc", -99},
        {L"_", L"A", -2},  // the six characters between Z and a sort before letters
        {L"Z", L"z", 0},
        {L"@", L"`", '@' - '`'},  // the neighbours of A-Z and a-z are not folded
        {L"[", L"{", '[' - '{'},
        {L"\u00c9", L"\u00e9", -32},  // É and é: no folding outside A to Z
        {L"\uff21", L"\uff41", -32},  // full-width A and a
        {L"\uffff", L"a", 0xffff - 0x61},  // units compare unsigned
        {L"a", L"\uffff", 0x61 - 0xffff},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompareNoCase(c.a, c.b), c.expected) << c.a << " / " << c.b;
}

TEST(Substr, LeftAndFrom)
{
    // SubstrLeft clamps a count past the end; SubstrFrom takes the size itself as a start but
    // throws out_of_range beyond it.
    EXPECT_EQ(SubstrLeft(L"abc", 5), L"abc");
    EXPECT_EQ(SubstrLeft(L"abc", 2), L"ab");
    EXPECT_EQ(SubstrLeft(L"abc", 0), L"");
    EXPECT_EQ(SubstrFrom(L"abc", 1), L"bc");
    EXPECT_EQ(SubstrFrom(L"abc", 3), L"");
    EXPECT_THROW(SubstrFrom(L"abc", 4), std::out_of_range);
}

// After each replacement the scan resumes past the inserted text: "aaaa" with "aa" to "a" makes
// two replacements and ends as "aa", not "a". An empty search replaces nothing and returns 0.
TEST(ReplaceAll, LeftToRightWithoutRescanning)
{
    const struct {
        const wchar_t* text;
        const wchar_t* search;
        const wchar_t* replacement;
        int expectedCount;
        const wchar_t* expectedText;
    } cases[] = {
        {L"a&b&", L"&", L"&amp;", 2, L"a&amp;b&amp;"},
        {L"aaa", L"aa", L"b", 1, L"ba"},
        {L"aaaa", L"aa", L"a", 2, L"aa"},
        {L"ab", L"abc", L"x", 0, L"ab"},
        {L"xyz", L"xyz", L"", 1, L""},
        {L"C:\\a\\C:\\b", L"C:", L"%LOCALAPPDATA%\\VirtualStore", 2,
         L"%LOCALAPPDATA%\\VirtualStore\\a\\%LOCALAPPDATA%\\VirtualStore\\b"},
        {L"abc", L"", L"x", 0, L"abc"},
        {L"", L"a", L"b", 0, L""},
    };
    for (const auto& c : cases) {
        std::wstring text = c.text;
        EXPECT_EQ(ReplaceAll(text, c.search, c.replacement), c.expectedCount) << c.text;
        EXPECT_EQ(text, c.expectedText) << c.text;
    }
}

TEST(ReplaceCharWithSpace, CountsEveryReplacement)
{
    // Every matching unit is counted, even one that already was a space: " a  " counts 3 and stays
    // the same.
    std::wstring text = L"a\tb\t";
    EXPECT_EQ(ReplaceCharWithSpace(text, L'\t'), 2);
    EXPECT_EQ(text, L"a b ");

    std::wstring spaces = L" a  ";
    EXPECT_EQ(ReplaceCharWithSpace(spaces, L' '), 3);
    EXPECT_EQ(spaces, L" a  ");
}

}  // namespace
