// Compares a CString with the text it should hold over the string's whole
// length. CString's own comparison, and anything that reads it through its
// C-string pointer, stops at the first NUL: a string that kept NULs past its
// text would pass. For programs that link the class library.
#pragma once

#include <classlib/String.h>

#include <gtest/gtest.h>

#include <string>

namespace zt_testing {

// The string's text up to its length, NULs included.
inline std::wstring WholeText(const CString& text)
{
    return std::wstring(text.GetString(), static_cast<size_t>(text.GetLength()));
}

inline ::testing::AssertionResult CStringHolds(const char* actualExpression, const char* expectedExpression,
                                               const CString& actual, const std::wstring& expected)
{
    const std::wstring whole = WholeText(actual);
    if (whole == expected)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actualExpression << " holds " << ::testing::PrintToString(whole) << " ("
                                         << whole.size() << " characters), not " << expectedExpression << ", "
                                         << ::testing::PrintToString(expected) << " (" << expected.size()
                                         << " characters)";
}

}  // namespace zt_testing

// EXPECT_CSTRING_EQ(actual CString, expected text)
#define EXPECT_CSTRING_EQ(actual, expected) EXPECT_PRED_FORMAT2(::zt_testing::CStringHolds, actual, expected)
