// Reads printf formats the way the C runtime does, so that a test can tell
// which arguments a text consumes and how wide it prints on a fixed-pitch
// font that gives a full-width character two columns.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ztres_testing {

struct Conversion {
    std::size_t offset = 0;  // where the '%' stands
    std::wstring text;       // the whole specification, e.g. L"%-53s"
    int width = 0;           // minimum field width; 0 when none is given
};

// Splits a format into its conversion specifications: flags, width,
// precision, size prefix and type. "%%" counts as one (it prints a '%').
// False when a '%' starts no complete specification or asks for a width or
// precision from the arguments ('*').
bool ParseConversions(std::wstring_view format, std::vector<Conversion>& conversions);

// Columns of a text: one for ASCII and half-width katakana, two for the rest.
int DisplayColumns(std::wstring_view text);

// Columns of a format with each conversion expanded to its minimum field
// width; -1 when the format does not parse.
int MinimumColumns(std::wstring_view format);

}  // namespace ztres_testing
