#include "support/ZtWString.h"

#include <algorithm>
#include <cwchar>

// The measuring pass and the bounded write must follow the same conventions.
// With MinGW's own C99 formatting engine (which libstdc++ selects), vswprintf
// is that engine's bounded write, and given no buffer the engine counts the
// complete text; the C runtime's legacy vswprintf would report -1 instead.
#if !defined(__USE_MINGW_ANSI_STDIO) || __USE_MINGW_ANSI_STDIO != 1
#error "WFormat relies on MinGW's C99 formatting engine"
#endif

namespace {

const wchar_t kBlanks[] = L" \t";

// In wide formats, C libraries differ on whether a plain "%s" or "%c" takes
// a narrow or a wide argument; the explicit forms are wide everywhere.
std::wstring WithWideConversions(const wchar_t* format)
{
    std::wstring rewritten(format);
    ReplaceAll(rewritten, L"%s", L"%ls");
    ReplaceAll(rewritten, L"%c", L"%lc");
    return rewritten;
}

int MeasureFormatted(const std::wstring& format, va_list values)
{
    va_list copy;
    va_copy(copy, values);
    const int length = __mingw_vsnwprintf(nullptr, 0, format.c_str(), copy);
    va_end(copy);
    return length;
}

}  // namespace

int WFormatV(wchar_t* buffer, std::uint32_t size, const wchar_t* format, va_list values)
{
    if (!buffer || !format || size == 0)
        return -1;
    const std::wstring rewritten = WithWideConversions(format);
    // A failed measurement (-1) compares as the largest unsigned number.
    const int measured = MeasureFormatted(rewritten, values);
    if (static_cast<std::uint32_t>(measured) > size) {
        buffer[0] = L'\0';
        return -1;
    }
    // The bounded write stores at most size - 1 characters and a NUL, and
    // returns the length of the complete text.
    const int written = vswprintf(buffer, size, rewritten.c_str(), values);
    if (written < 0 || static_cast<std::uint32_t>(written) >= size)
        return -1;
    return written;
}

int WFormat(wchar_t* buffer, std::uint32_t size, const wchar_t* format, ...)
{
    va_list values;
    va_start(values, format);
    const int result = WFormatV(buffer, size, format, values);
    va_end(values);
    return result;
}

int WFormatLengthV(const wchar_t* format, va_list values)
{
    if (!format)
        return -1;
    const int measured = MeasureFormatted(WithWideConversions(format), values);
    return measured < 0 ? -1 : measured;
}

int WFormatLength(const wchar_t* format, ...)
{
    va_list values;
    va_start(values, format);
    const int result = WFormatLengthV(format, values);
    va_end(values);
    return result;
}

std::wstring IntToWString(std::int32_t value)
{
    return zt_detail::FormatValues(L"%ld", static_cast<long>(value));
}

void TrimLeft(std::wstring& text)
{
    text.erase(0, text.find_first_not_of(kBlanks));
}

void TrimRight(std::wstring& text)
{
    TrimRightChars(text, kBlanks);
}

void TrimRightChars(std::wstring& text, const std::wstring& set)
{
    const std::size_t last = text.find_last_not_of(set);
    text.erase(last == std::wstring::npos ? 0 : last + 1);
}

int CompareNoCase(const std::wstring& a, const std::wstring& b)
{
    const auto foldedAt = [](const std::wstring& text, std::size_t i) -> int {
        return i < text.size() ? static_cast<int>(FoldedAToZ(text[i])) : 0;
    };
    const std::size_t length = std::max(a.size(), b.size());
    for (std::size_t i = 0; i < length; ++i) {
        const int difference = foldedAt(a, i) - foldedAt(b, i);
        if (difference != 0)
            return difference;
    }
    return 0;
}

std::wstring SubstrLeft(const std::wstring& text, std::uint32_t count)
{
    return text.substr(0, count);
}

std::wstring SubstrFrom(const std::wstring& text, std::uint32_t index)
{
    return text.substr(index);
}

int ReplaceAll(std::wstring& text, const std::wstring& search, const std::wstring& replacement)
{
    if (search.empty())
        return 0;
    // Built afresh in one pass rather than replaced in place, which would
    // move the tail of a long text once per occurrence. The result is the
    // same: the search resumes behind each occurrence in the original text.
    std::size_t found = text.find(search);
    if (found == std::wstring::npos)
        return 0;
    std::wstring result;
    result.reserve(text.size());
    std::size_t copied = 0;
    int count = 0;
    for (; found != std::wstring::npos; found = text.find(search, copied)) {
        result.append(text, copied, found - copied).append(replacement);
        copied = found + search.size();
        ++count;
    }
    result.append(text, copied, std::wstring::npos);
    text.swap(result);
    return count;
}

int ReplaceCharWithSpace(std::wstring& text, wchar_t character)
{
    int count = 0;
    for (wchar_t& unit : text) {
        if (unit == character) {
            unit = L' ';
            ++count;
        }
    }
    return count;
}
