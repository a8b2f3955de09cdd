// The settings document: an XML file of exactly two levels under a root
// element, whose children are sections and whose grandchildren are key and
// value entries. Names and keys compare by CompareNoCase (A-Z folded only).
#pragma once

#include <cstdint>
#include <string>

#include "support/ZtPtrList.h"

class CZtXMLElm;

struct ZtXMLEntry {
    std::wstring m_strKey;    // the element name as in the file
    std::wstring m_strValue;  // the element text, entities decoded
};

// A section of a document. Its entries, and the nodes of its entry list,
// live in the document's storage, which drops them at the document's Clear.
struct ZtXMLSection {
    explicit ZtXMLSection(ZtPtrListStorage& lists) : m_entries(lists.NewList()) {}
    virtual ~ZtXMLSection() = default;
    ZtXMLSection(const ZtXMLSection&) = delete;
    ZtXMLSection& operator=(const ZtXMLSection&) = delete;

    std::wstring m_strName;  // the element name as in the file
    ZtPtrList m_entries;     // of ZtXMLEntry, in file order
};

class CZtXML {
public:
    explicit CZtXML(const wchar_t* rootName);
    // Saves to the loaded path when the document was modified.
    virtual ~CZtXML();
    CZtXML(const CZtXML&) = delete;
    CZtXML& operator=(const CZtXML&) = delete;

    // True only when the file was parsed, its root carries the root name
    // exactly and no section repeats. A missing or empty file parses as an
    // empty tree.
    bool Load(const wchar_t* path);
    // Writes the document through a working copy; reports nothing.
    void Save(const wchar_t* path);
    // Frees every section and entry; the section list stays, empty.
    void Clear();

    // The first section or entry, in file order, of that name; null for a
    // null or empty name and when none matches.
    const ZtXMLSection* FindSection(const wchar_t* name) const;
    static const ZtXMLEntry* FindEntry(const ZtXMLSection* section, const wchar_t* key);

    // The entry's value, or the default ("" for null) while not loaded or
    // when the section or key is missing.
    std::wstring GetValue(const wchar_t* section, const wchar_t* key, const wchar_t* defaultValue) const;
    // The value read as a decimal number (0 when it holds none, clamped to
    // the 32-bit range), or the default when there is no value.
    std::int32_t GetInt(const wchar_t* section, const wchar_t* key, std::int32_t defaultValue) const;

    static std::wstring DecodeEntities(const wchar_t* text);
    static std::wstring EncodeEntities(const wchar_t* text);

    // Set by Load once a file was parsed, also when its content was refused.
    bool IsLoaded() const { return m_bLoaded; }
    // Whether the last Load stopped at a repeated section.
    bool HasDuplicateSection() const { return m_nDuplicateSection != 0; }
    // Entries the last Load skipped because their key repeated in a section.
    std::int32_t DuplicateKeyCount() const { return m_nDuplicateKeys; }
    // Of ZtXMLSection, in file order.
    const ZtPtrList& Sections() const { return m_sections; }

private:
    void ReadSections(CZtXMLElm& root);

    std::int32_t m_nDuplicateSection = 0;
    std::int32_t m_nDuplicateKeys = 0;
    std::wstring m_strRootName;
    bool m_bLoaded = false;
    bool m_bModified = false;
    ZtPtrList m_sections;
    std::wstring m_strPath;
    // The entries of the sections and their lists: many small records that
    // Clear drops at once instead of one by one.
    ZtObjectPool<ZtXMLEntry> m_entryRecords;
    ZtPtrListStorage m_entryLists;
};
