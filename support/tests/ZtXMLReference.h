// Straightforward builds of the settings file's load, as plain as the rules
// read: every comment search starts again at the beginning of the text, and
// repeated sections and keys are found by walking what was read so far. The
// tests hold the library's faster load against them, and the benchmark
// times both.
#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

class CZtXML;

namespace zt_reference {

bool StripCommentsStraight(std::wstring& text);

struct Document {
    bool result = false;
    bool loaded = false;
    bool duplicateSection = false;
    int duplicateKeys = 0;
    std::vector<std::pair<std::wstring, std::vector<std::pair<std::wstring, std::wstring>>>> sections;

    bool operator==(const Document& other) const;
};
// For test failures: names and values with every unit outside printable
// ASCII as \uXXXX.
void PrintTo(const Document& document, std::ostream* os);

// Loads as CZtXML::Load does, into a fresh document.
Document LoadStraight(const wchar_t* path, const std::wstring& rootName);
// What a CZtXML holds after its Load returned `result`.
Document Snapshot(const CZtXML& xml, bool result);

}  // namespace zt_reference
