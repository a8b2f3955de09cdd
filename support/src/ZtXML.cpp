#include "support/ZtXML.h"

#include <cwchar>
#include <unordered_set>

#include "support/ZtFile.h"
#include "support/ZtWString.h"
#include "support/ZtXMLParser.h"

namespace {

const std::uint32_t kUtf8 = 65001;
const wchar_t kDeclaration[] = L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

struct Entity {
    const wchar_t* text;
    const wchar_t* entity;
};

// Encoding goes top down, so the ampersands of inserted entities are not
// encoded again; decoding goes bottom up, so "&amp;lt;" reads as "&lt;".
const Entity kEntities[] = {
    {L"&", L"&amp;"},
    {L"'", L"&apos;"},
    {L"\"", L"&quot;"},
    {L">", L"&gt;"},
    {L"<", L"&lt;"},
};

// The name with A-Z folded as CompareNoCase folds them: two names (which
// never hold a NUL) compare equal exactly when their folded forms are the
// same, so the lookups for repeated names during a load can be a hash set.
std::wstring Folded(const std::wstring& name)
{
    std::wstring folded = name;
    for (wchar_t& c : folded) {
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c + (L'a' - L'A'));
    }
    return folded;
}

bool IsEmpty(const wchar_t* text)
{
    return !text || !*text;
}

}  // namespace

ZtXMLSection::~ZtXMLSection()
{
    DeleteAllPtrs<ZtXMLEntry>(m_entries);
    ReleasePtrList(m_entries);
}

CZtXML::CZtXML(const wchar_t* rootName) : m_strRootName(rootName ? rootName : L""), m_sections(NewPtrList()) {}

CZtXML::~CZtXML()
{
    if (m_bModified)
        Save(m_strPath.c_str());
    m_bLoaded = false;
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
// skips the entry.
void CZtXML::ReadSections(CZtXMLElm& root)
{
    std::unordered_set<std::wstring> sectionNames;
    for (ZtPtrNode* node = FirstPtrNode(root.Children()); !IsPtrListEnd(node); node = node->pNext) {
        CZtXMLElm& element = *PtrAt<CZtXMLElm>(node);
        if (!element.Text().empty() || element.Name().empty())
            continue;
        const std::wstring sectionName = Folded(element.Name());
        if (sectionNames.count(sectionName) != 0) {
            m_nDuplicateSection = 1;
            return;
        }

        ZtXMLSection* section = nullptr;
        std::unordered_set<std::wstring> keys;
        element.RewindChildren();
        for (; const CZtXMLElm* child = element.CurrentChild(); element.NextChild()) {
            std::wstring value = DecodeEntities(child->Text().c_str());
            if (child->Name().empty() || value.empty())
                continue;
            if (!section) {
                section = new ZtXMLSection;
                section->m_strName = element.Name();
                AppendPtr(m_sections, section);
                sectionNames.insert(sectionName);
            }
            if (!keys.insert(Folded(child->Name())).second) {
                ++m_nDuplicateKeys;
                continue;
            }
            AppendPtr(section->m_entries, new ZtXMLEntry{child->Name(), std::move(value)});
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
    // Every entity begins with an ampersand.
    if (decoded.find(L'&') == std::wstring::npos)
        return decoded;
    for (auto entity = std::rbegin(kEntities); entity != std::rend(kEntities); ++entity)
        ReplaceAll(decoded, entity->entity, entity->text);
    return decoded;
}

std::wstring CZtXML::EncodeEntities(const wchar_t* text)
{
    std::wstring encoded = text ? text : L"";
    if (encoded.empty())
        return encoded;
    for (const Entity& entity : kEntities)
        ReplaceAll(encoded, entity.text, entity.entity);
    return encoded;
}
