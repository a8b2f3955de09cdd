/*
 * Builds a plain reference loader that the tests compare with the library's CZtXML load. Comments
 * are stripped by a search that starts again at the front of the text on every pass. The file's
 * bytes are converted to wide text and parsed by CZtXMLParser, and the root's children are walked
 * into a Document of sections and entries. Snapshot copies a loaded CZtXML into the same Document
 * shape, so operator== can compare the two and PrintTo can show them. LoadStraight returns a
 * Document with loaded still false whenever reading or parsing fails.
 */
#include "ZtXMLReference.h"

#include <cstdio>
#include <istream>

#include "support/ZtFile.h"
#include "support/ZtWString.h"
#include "support/ZtXML.h"
#include "support/ZtXMLParser.h"

namespace zt_reference {

// Removes one complete comment per pass and returns true when no opener is left. It returns false
// when an opener has no closer, or when a second opener comes before that closer, and then leaves
// the text only partly stripped. Example: in "x<!--a-->y" the opener is at 1 and the closer at 6,
// so erase(1, 8) leaves "xy".
bool StripCommentsStraight(std::wstring& text)
{
    for (;;) {
        // Fewer than four units cannot hold an opener, so short text, including empty text,
        // succeeds at once.
        if (text.size() < 4)
            return true;
        const std::size_t opener = text.find(L"<!--");
        if (opener == std::wstring::npos)
            return true;
        // Both searches start past the opener's four units, so "<!-->" cannot reuse the opener's
        // dashes as a closer: no closer is found and the strip fails. "<!---->" succeeds, with its
        // closer at 4.
        const std::size_t next = text.find(L"<!--", opener + 4);
        const std::size_t closer = text.find(L"-->", opener + 4);
        // A nested opener is refused rather than matched, so "<!-- <!-- -->" fails.
        if (closer == std::wstring::npos || (next != std::wstring::npos && next < closer))
            return false;
        // After the erase the next pass searches from index 0, so units joined by the erase can
        // form a new opener. "<!<!-- a -->-- b -->" becomes "<!-- b -->" and then empty.
        text.erase(opener, closer + 3 - opener);
    }
}

// Sections and their entries compare in order, so two loads are equal only when they read the same
// sections in the same sequence.
bool Document::operator==(const Document& other) const
{
    return result == other.result && loaded == other.loaded && duplicateSection == other.duplicateSection &&
           duplicateKeys == other.duplicateKeys && sections == other.sections;
}

namespace {

std::string Printable(const std::wstring& text)
{
    std::string printable;
    for (const wchar_t c : text) {
        if (c >= 0x20 && c < 0x7f) {
            printable += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            printable += escaped;
        }
    }
    return printable;
}

}  // namespace

// Each section is printed as its name followed by its key=value pairs in parentheses, after the
// flags and the repeat count.
void PrintTo(const Document& d, std::ostream* os)
{
    *os << "result " << d.result << ", loaded " << d.loaded << ", duplicate section " << d.duplicateSection
        << ", duplicate keys " << d.duplicateKeys << ", sections:";
    for (const auto& [name, entries] : d.sections) {
        *os << " " << Printable(name) << " (";
        for (const auto& [key, value] : entries)
            *os << Printable(key) << "=" << Printable(value) << "; ";
        *os << ")";
    }
}

namespace {

// Parses like CZtXMLParser::ParseFile, with the straightforward comment
// stripper. Stripping before the parser turns line breaks and tabs into
// spaces gives the same text, as neither takes part in a comment's markers;
// the parser's own stripper then finds nothing left to do.
bool ParseStraight(const wchar_t* path, CZtXMLParser& parser)
{
    // A file whose size reads as zero counts as parsed without reading anything, so the caller
    // goes on with the fresh parser's empty root.
    if (GetFileSizeOrZero(path) == 0)
        return true;
    CZtFile file(65001);
    if (!file.OpenExisting(path))
        return false;
    std::string bytes;
    char chunk[64 * 1024];
    std::streamsize got;
    // Reads the raw bytes in 64 KiB chunks from the stream buffer until sgetn yields nothing, so
    // the whole file is converted in one call.
    while ((got = file.m_stream.rdbuf()->sgetn(chunk, sizeof chunk)) > 0)
        bytes.append(chunk, static_cast<std::size_t>(got));
    std::wstring text = file.m_pConverter->ToWide(bytes);
    // Bytes that convert to no text fail, unlike a zero-size file, and malformed comments fail
    // before the parser sees the text.
    if (text.empty() || !StripCommentsStraight(text))
        return false;
    return parser.ParseText(text.c_str());
}

using Section = std::pair<std::wstring, std::vector<std::pair<std::wstring, std::wstring>>>;

// Walks every section read so far with CompareNoCase, so finding repeats costs time that grows
// with the square of the section count.
Section* FindSectionStraight(std::vector<Section>& sections, const std::wstring& name)
{
    for (Section& s : sections) {
        if (CompareNoCase(s.first, name) == 0)
            return &s;
    }
    return nullptr;
}

// The same linear walk, over the keys already kept in one section.
bool HasKeyStraight(const Section& section, const std::wstring& key)
{
    for (const auto& entry : section.second) {
        if (CompareNoCase(entry.first, key) == 0)
            return true;
    }
    return false;
}

}  // namespace

// If the root name differs, compared exactly with case included, the result is loaded true, result
// false and no sections. Otherwise result is true unless a section repeats.
Document LoadStraight(const wchar_t* path, const std::wstring& rootName)
{
    Document document;
    CZtXMLParser parser;
    if (!ParseStraight(path, parser))
        return document;
    document.loaded = true;
    const CZtXMLElm& root = parser.Root();
    if (root.Name() != rootName)
        return document;
    ForEachPtr<const CZtXMLElm>(root.Children(), [&](const CZtXMLElm* element) {
        // After a repeat every further child is skipped. A child with its own text, or with no
        // name, is not a section.
        if (document.duplicateSection || !element->Text().empty() || element->Name().empty())
            return;
        if (FindSectionStraight(document.sections, element->Name())) {
            document.duplicateSection = true;
            return;
        }
        // The section is added only at its first usable entry. A section with no usable entries
        // therefore leaves no trace, and a later section with the same name is not counted as a
        // repeat.
        bool created = false;
        ForEachPtr<const CZtXMLElm>(element->Children(), [&](const CZtXMLElm* child) {
            const std::wstring value = CZtXML::DecodeEntities(child->Text().c_str());
            if (child->Name().empty() || value.empty())
                return;
            if (!created) {
                document.sections.push_back({element->Name(), {}});
                created = true;
            }
            Section& section = document.sections.back();
            // A repeated key keeps the first value and only raises the count. Key, KEY and kEy
            // give one entry and a count of 2.
            if (HasKeyStraight(section, child->Name()))
                ++document.duplicateKeys;
            else
                section.second.push_back({child->Name(), value});
        });
    });
    document.result = !document.duplicateSection;
    return document;
}

// Copies the flags and each section and entry in list order. result comes from the caller, which
// got it from Load.
Document Snapshot(const CZtXML& xml, bool result)
{
    Document document;
    document.result = result;
    document.loaded = xml.IsLoaded();
    document.duplicateSection = xml.HasDuplicateSection();
    document.duplicateKeys = xml.DuplicateKeyCount();
    ForEachPtr<const ZtXMLSection>(xml.Sections(), [&](const ZtXMLSection* section) {
        document.sections.push_back({section->m_strName, {}});
        ForEachPtr<const ZtXMLEntry>(section->m_entries, [&](const ZtXMLEntry* entry) {
            document.sections.back().second.push_back({entry->m_strKey, entry->m_strValue});
        });
    });
    return document;
}

}  // namespace zt_reference
