#include "support/ZtXML.h"

#include <algorithm>
#include <cwchar>
#include <memory>
#include <string_view>

#include "support/ZtFile.h"
#include "support/ZtFoldedNameSet.h"
#include "support/ZtWString.h"
#include "support/ZtXMLParser.h"

namespace {

const std::uint32_t kUtf8 = 65001;
const wchar_t kDeclaration[] = L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

struct Entity {
    std::wstring_view text;
    std::wstring_view entity;
};

// Encoding goes top down, so the ampersands of inserted entities are not
// encoded again; decoding goes bottom up, so "&amp;lt;" reads as "&lt;".
constexpr Entity kEntities[] = {
    {L"&", L"&amp;"},
    {L"'", L"&apos;"},
    {L"\"", L"&quot;"},
    {L">", L"&gt;"},
    {L"<", L"&lt;"},
};

// The entity that begins at `at`, or null.
const Entity* EntityAt(const std::wstring& text, std::size_t at)
{
    for (const Entity& entity : kEntities) {
        if (text.size() - at >= entity.entity.size() &&
            std::equal(entity.entity.begin(), entity.entity.end(), text.begin() + at))
            return &entity;
    }
    return nullptr;
}

// One pass from left to right gives what replacing each entity in turn
// gives ("&lt;" first, "&amp;" last): two entities never overlap, as each
// holds one ampersand, at its start, and no replacement forms a new entity
// that a later one would find, since "&amp;" comes last and text it inserted
// is not searched again. The text between ampersands moves down in runs.
void DecodeEntitiesInPlace(std::wstring& text)
{
    const auto ampersandFrom = [&](std::size_t from) {
        return static_cast<std::size_t>(std::find(text.begin() + from, text.end(), L'&') - text.begin());
    };
    std::size_t to = ampersandFrom(0);
    std::size_t from = to;
    while (from < text.size()) {
        if (const Entity* entity = EntityAt(text, from)) {
            text[to++] = entity->text[0];
            from += entity->entity.size();
            continue;
        }
        const std::size_t next = ampersandFrom(from + 1);
        std::wstring::traits_type::move(&text[to], &text[from], next - from);
        to += next - from;
        from = next;
    }
    text.resize(to);
}

bool IsEmpty(const wchar_t* text)
{
    return !text || !*text;
}

}  // namespace

CZtXML::CZtXML(const wchar_t* rootName) : m_strRootName(rootName ? rootName : L""), m_sections(NewPtrList()) {}

// The flags stay as they are: nothing reads them once the document goes.
CZtXML::~CZtXML()
{
    if (m_bModified) {
        // Save reports nothing, and a destructor must not throw: a save
        // that runs out of memory is given up like one that cannot open.
        try {
            Save(m_strPath.c_str());
        } catch (...) {
        }
    }
    Clear();
    ReleasePtrList(m_sections);
}

bool CZtXML::Load(const wchar_t* path)
{
    m_strPath = path ? path : L"";
    Clear();
    m_nDuplicateKeys = 0;
    m_nDuplicateSection = 0;

    bool result = false;
    CZtXMLParser parser;
    if (parser.ParseFile(m_strPath.c_str())) {
        // Case counts for the root; two empty names are equal.
        if (parser.Root().Name() == m_strRootName) {
            ReadSections(parser.Root());
            result = m_nDuplicateSection == 0;
        }
        m_bLoaded = true;
    }
    m_bModified = false;
    return result;
}

// Sections are the root's children with a name and no text; entries their
// children with a key and a value. A section element that yields no entry
// creates no section; a repeated section ends the read, a repeated key
// skips the entry. Names and values move out of the tree, which dies with
// the parser right after.
void CZtXML::ReadSections(CZtXMLElm& root)
{
    CFoldedNameSet sectionNames;
    CFoldedNameSet keys;
    for (root.RewindChildren(); CZtXMLElm* element = root.CurrentChild(); root.NextChild()) {
        if (!element->Text().empty() || element->Name().empty())
            continue;
        if (sectionNames.Contains(element->Name())) {
            m_nDuplicateSection = 1;
            return;
        }

        ZtXMLSection* section = nullptr;
        keys.Clear();
        for (element->RewindChildren(); CZtXMLElm* child = element->CurrentChild(); element->NextChild()) {
            if (child->Name().empty() || child->Text().empty())
                continue;
            if (!section) {
                // Owned from the start: the list's node may fail to come.
                std::unique_ptr<ZtXMLSection> made(new ZtXMLSection(m_entryLists));
                AppendPtr(m_sections, made.get());
                section = made.release();
                section->m_strName = element->TakeName();
                sectionNames.Insert(&section->m_strName);
            }
            if (keys.Contains(child->Name())) {
                ++m_nDuplicateKeys;
                continue;
            }
            ZtXMLEntry* entry = m_entryRecords.New(ZtXMLEntry{child->TakeName(), child->TakeText()});
            DecodeEntitiesInPlace(entry->m_strValue);
            m_entryLists.Append(section->m_entries, entry);
            keys.Insert(&entry->m_strKey);
        }
    }
}

void CZtXML::Save(const wchar_t* path)
{
    if (IsEmpty(path))
        return;
    CZtFile file(kUtf8);
    if (!file.Open(path, std::ios_base::out | std::ios_base::trunc))
        return;
    const std::wstring lineEnd = L"\n";
    file.WriteLine(kDeclaration);
    file.WriteLine(FormatWString(L"<%s>%s", m_strRootName, lineEnd));
    ForEachPtr<ZtXMLSection>(m_sections, [&](const ZtXMLSection* section) {
        bool started = false;
        ForEachPtr<ZtXMLEntry>(section->m_entries, [&](const ZtXMLEntry* entry) {
            if (entry->m_strKey.empty() || entry->m_strValue.empty())
                return;
            if (!started) {
                file.WriteLine(FormatWString(L"  <%s>%s", section->m_strName, lineEnd));
                started = true;
            }
            file.WriteLine(FormatWString(L"    <%s>%s</%s>%s", entry->m_strKey,
                                         EncodeEntities(entry->m_strValue.c_str()), entry->m_strKey, lineEnd));
        });
        if (started)
            file.WriteLine(FormatWString(L"  </%s>%s", section->m_strName, lineEnd));
    });
    file.WriteLine(FormatWString(L"</%s>%s", m_strRootName, lineEnd));
    file.Close();
    m_bModified = false;
}

void CZtXML::Clear()
{
    DeleteAllPtrs<ZtXMLSection>(m_sections);
    m_entryRecords.Clear();
    m_entryLists.Clear();
}

const ZtXMLSection* CZtXML::FindSection(const wchar_t* name) const
{
    if (IsEmpty(name))
        return nullptr;
    const std::wstring wanted = name;
    return FindPtr<ZtXMLSection>(m_sections,
                                 [&](const ZtXMLSection& s) { return CompareNoCase(s.m_strName, wanted) == 0; });
}

const ZtXMLEntry* CZtXML::FindEntry(const ZtXMLSection* section, const wchar_t* key)
{
    if (!section || IsEmpty(key))
        return nullptr;
    const std::wstring wanted = key;
    return FindPtr<ZtXMLEntry>(section->m_entries,
                               [&](const ZtXMLEntry& e) { return CompareNoCase(e.m_strKey, wanted) == 0; });
}

std::wstring CZtXML::GetValue(const wchar_t* section, const wchar_t* key, const wchar_t* defaultValue) const
{
    if (m_bLoaded) {
        if (const ZtXMLEntry* entry = FindEntry(FindSection(section), key))
            return entry->m_strValue;
    }
    return defaultValue ? defaultValue : L"";
}

std::int32_t CZtXML::GetInt(const wchar_t* section, const wchar_t* key, std::int32_t defaultValue) const
{
    const std::wstring text = GetValue(section, key, IntToWString(defaultValue).c_str());
    if (text.empty())
        return defaultValue;
    // long is 32 bits here: wcstol clamps to the range and gives 0 without digits.
    return static_cast<std::int32_t>(std::wcstol(text.c_str(), nullptr, 10));
}

std::wstring CZtXML::DecodeEntities(const wchar_t* text)
{
    std::wstring decoded = text ? text : L"";
    DecodeEntitiesInPlace(decoded);
    return decoded;
}

std::wstring CZtXML::EncodeEntities(const wchar_t* text)
{
    std::wstring encoded = text ? text : L"";
    if (encoded.empty())
        return encoded;
    for (const Entity& entity : kEntities)
        ReplaceAll(encoded, std::wstring(entity.text), std::wstring(entity.entity));
    return encoded;
}
