/*
 * Scans wide printf formats for their conversion specifications and measures how many fixed-pitch
 * columns a format needs. ReadConversion walks one specification through flags, width, precision,
 * size prefix and type. ParseConversions collects every specification, and MinimumColumns adds
 * each one's field width to the columns of the literal text between them.
 */
#include "PrintfFormat.h"

namespace ztres_testing {

namespace {

constexpr std::wstring_view kFlags = L"-+ #0";
// Longer prefixes first, so that "I64" is not read as "I" followed by "64".
constexpr std::wstring_view kSizePrefixes[] = {L"I64", L"I32", L"hh", L"ll", L"h", L"l", L"L", L"I", L"w"};
// '*' appears in none of these sets, so a width or precision taken from the arguments fails the
// type check.
constexpr std::wstring_view kTypes = L"cCdiouxXeEfgGaAnpsS%";

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

bool IsOneOf(std::wstring_view set, wchar_t c)
{
    return set.find(c) != std::wstring_view::npos;
}

// Reads one specification that begins at format[start] == '%'; returns the
// index just past it, or npos when it is incomplete or takes '*'.
std::size_t ReadConversion(std::wstring_view format, std::size_t start, int& width)
{
    // "%-53s": the flag '-', width 53, no prefix and type 's', so the result is start + 5; "%%"
    // gives start + 2. The precision is skipped and not recorded.
    std::size_t i = start + 1;
    while (i < format.size() && IsOneOf(kFlags, format[i]))
        ++i;
    width = 0;
    for (; i < format.size() && IsDigit(format[i]); ++i)
        width = width * 10 + (format[i] - L'0');
    if (i < format.size() && format[i] == L'.') {
        ++i;
        while (i < format.size() && IsDigit(format[i]))
            ++i;
    }
    for (std::wstring_view prefix : kSizePrefixes) {
        if (format.substr(i, prefix.size()) == prefix) {
            i += prefix.size();
            break;
        }
    }
    if (i >= format.size() || !IsOneOf(kTypes, format[i]))
        return std::wstring_view::npos;
    return i + 1;
}

}  // namespace

bool ParseConversions(std::wstring_view format, std::vector<Conversion>& conversions)
{
    conversions.clear();
    for (std::size_t start = format.find(L'%'); start != std::wstring_view::npos;) {
        int width = 0;
        const std::size_t end = ReadConversion(format, start, width);
        if (end == std::wstring_view::npos)
            return false;
        conversions.push_back({start, std::wstring(format.substr(start, end - start)), width});
        // The search resumes after the conversion, so the second '%' of "%%" does not start
        // another one.
        start = format.find(L'%', end);
    }
    return true;
}

int DisplayColumns(std::wstring_view text)
{
    int columns = 0;
    for (wchar_t c : text) {
        const bool halfWidthKatakana = c >= 0xFF61 && c <= 0xFF9F;
        // U+FF71 (half-width katakana) takes one column; U+30A2 (full-width katakana) takes two.
        columns += (c < 0x80 || halfWidthKatakana) ? 1 : 2;
    }
    return columns;
}

int MinimumColumns(std::wstring_view format)
{
    std::vector<Conversion> conversions;
    if (!ParseConversions(format, conversions))
        return -1;
    int columns = 0;
    std::size_t literalStart = 0;
    for (const Conversion& conversion : conversions) {
        // L"名前: %-10s" gives 2 + 2 + 1 + 1 = 6 columns of literal text plus 10 for the field, 16
        // in all.
        columns += DisplayColumns(format.substr(literalStart, conversion.offset - literalStart));
        columns += conversion.width;
        literalStart = conversion.offset + conversion.text.size();
    }
    return columns + DisplayColumns(format.substr(literalStart));
}

}  // namespace ztres_testing
