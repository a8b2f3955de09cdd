// Helpers over standard wide strings: formatting, trimming, splitting,
// comparing and replacing. Every code unit counts as one character; a blank
// is the space or the horizontal tab.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <string>

// Formats into the caller's buffer of `size` characters (terminator
// included). A plain "%s" or "%c" takes a wide string or character. Returns
// the length stored, or -1: for a null buffer or format (nothing written),
// for a text longer than the buffer (an empty text stored), for a text of
// exactly `size` characters (cut to size - 1) and for a failed formatting.
int WFormat(wchar_t* buffer, std::uint32_t size, const wchar_t* format, ...);
int WFormatV(wchar_t* buffer, std::uint32_t size, const wchar_t* format, va_list values);

// The length that WFormat would store, or -1 when the formatting fails.
int WFormatLength(const wchar_t* format, ...);
int WFormatLengthV(const wchar_t* format, va_list values);

namespace zt_detail {

template <typename... Values>
std::wstring FormatValues(const wchar_t* format, Values... values)
{
    if (!format)
        return {};
    const int length = WFormatLength(format, values...);
    if (length <= 0)
        return {};
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    if (WFormat(&text[0], static_cast<std::uint32_t>(length) + 1, format, values...) <= 0)
        return {};
    return text;
}

}  // namespace zt_detail

// The format filled with the texts; "" for a null or empty format and on failure.
template <typename... Texts>
std::wstring FormatWString(const wchar_t* format, const Texts&... texts)
{
    return zt_detail::FormatValues(format, static_cast<const std::wstring&>(texts).c_str()...);
}

std::wstring IntToWString(std::int32_t value);

void TrimLeft(std::wstring& text);
void TrimRight(std::wstring& text);
// Removes from the end every character that occurs in `set`.
void TrimRightChars(std::wstring& text, const std::wstring& set);

// The unit with A-Z folded onto a-z and nothing else folded, as an unsigned
// 16-bit value.
inline std::uint32_t FoldedAToZ(wchar_t c)
{
    const std::uint32_t unit = static_cast<std::uint16_t>(c);
    return unit >= L'A' && unit <= L'Z' ? unit + (L'a' - L'A') : unit;
}

// Folds only A-Z onto a-z, as FoldedAToZ does. Returns 0 when equal, else
// the folded unit of `a` minus that of `b` at the first difference, as
// unsigned 16-bit values; the end of a text counts as the unit 0.
int CompareNoCase(const std::wstring& a, const std::wstring& b);

std::wstring SubstrLeft(const std::wstring& text, std::uint32_t count);
// Throws std::out_of_range when `index` lies beyond the end.
std::wstring SubstrFrom(const std::wstring& text, std::uint32_t index);

// Replaces every occurrence from left to right, never searching inserted
// text again; returns the number of replacements. An empty search text
// replaces nothing.
int ReplaceAll(std::wstring& text, const std::wstring& search, const std::wstring& replacement);
int ReplaceCharWithSpace(std::wstring& text, wchar_t character);
