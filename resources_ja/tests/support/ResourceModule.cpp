/*
 * Opens a module as a data file and reads its resources through the Win32 enumeration and lookup
 * calls. The enumeration callbacks receive the destination vector through the LONG_PTR parameter
 * and append to it. Data copies one resource's bytes out, and String and the Reader decode those
 * bytes. Library holds one shared instance of ztres_ja.dll for the tests, and LibraryData turns a
 * missing resource into an exception.
 */
#include "ResourceModule.h"

#include <algorithm>
#include <stdexcept>

namespace ztres_test {

namespace {

BOOL CALLBACK CollectType(HMODULE, LPWSTR type, LONG_PTR param)
{
    auto* types = reinterpret_cast<std::vector<std::variant<unsigned, std::wstring>>*>(param);
    // A numeric type arrives as an integer in the pointer's place; a named type is copied into a
    // string.
    if (IS_INTRESOURCE(type))
        types->emplace_back(static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(type)));
    else
        types->emplace_back(std::wstring(type));
    // Returning TRUE continues the enumeration.
    return TRUE;
}

BOOL CALLBACK CollectId(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR param)
{
    // Named ids are left out; only numeric ids are collected.
    if (IS_INTRESOURCE(name))
        reinterpret_cast<std::vector<unsigned>*>(param)->push_back(
            static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(name)));
    return TRUE;
}

BOOL CALLBACK CollectLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR param)
{
    reinterpret_cast<std::vector<LANGID>*>(param)->push_back(language);
    return TRUE;
}

}  // namespace

// A failed load leaves m_module null, which IsLoaded reports.
ResourceModule::ResourceModule(const wchar_t* fileName)
    : m_module(LoadLibraryExW(fileName, nullptr, LOAD_LIBRARY_AS_DATAFILE))
{
}

ResourceModule::~ResourceModule()
{
    if (m_module)
        FreeLibrary(m_module);
}

std::vector<std::variant<unsigned, std::wstring>> ResourceModule::Types() const
{
    std::vector<std::variant<unsigned, std::wstring>> types;
    // The enumeration's result is not checked; when nothing is enumerated, the list is empty.
    EnumResourceTypesW(m_module, CollectType, reinterpret_cast<LONG_PTR>(&types));
    return types;
}

std::vector<unsigned> ResourceModule::Ids(const wchar_t* type) const
{
    std::vector<unsigned> ids;
    EnumResourceNamesW(m_module, type, CollectId, reinterpret_cast<LONG_PTR>(&ids));
    // Sorting gives ascending ids whatever order the enumeration delivers.
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::vector<LANGID> ResourceModule::Languages(const wchar_t* type, unsigned id) const
{
    std::vector<LANGID> languages;
    EnumResourceLanguagesW(m_module, type, MAKEINTRESOURCEW(id), CollectLanguage,
                           reinterpret_cast<LONG_PTR>(&languages));
    return languages;
}

std::optional<Bytes> ResourceModule::Data(const wchar_t* type, unsigned id, LANGID language) const
{
    HRSRC info = FindResourceExW(m_module, type, MAKEINTRESOURCEW(id), language);
    if (!info)
        return std::nullopt;
    HGLOBAL handle = LoadResource(m_module, info);
    const auto* first = static_cast<const std::uint8_t*>(LockResource(handle));
    if (!first)
        return std::nullopt;
    // The bytes are copied into a vector, so the result does not depend on the module's memory.
    return Bytes(first, first + SizeofResource(m_module, info));
}

std::optional<std::wstring> ResourceModule::String(unsigned id) const
{
    // Strings are stored in blocks of 16, each a length-prefixed text.
    std::optional<Bytes> block = Data(RT_STRING, id / 16 + 1);
    if (!block)
        return std::nullopt;
    Reader reader(*block);
    for (unsigned index = 0; index < 16; ++index) {
        std::uint16_t length = reader.U16();
        std::wstring text;
        for (std::uint16_t i = 0; i < length; ++i)
            text.push_back(static_cast<wchar_t>(reader.U16()));
        if (index == id % 16)
            return length ? std::optional<std::wstring>(text) : std::nullopt;
    }
    return std::nullopt;
}

const ResourceModule& Library()
{
    // A function-local static is loaded on the first call, initialized once even across threads,
    // and freed at program exit.
    static const ResourceModule library(L"ztres_ja.dll");
    return library;
}

Bytes LibraryData(const wchar_t* type, unsigned id)
{
    std::optional<Bytes> bytes = Library().Data(type, id);
    if (!bytes)
        throw std::runtime_error("missing resource " + std::to_string(id));
    return *bytes;
}

std::uint8_t Reader::U8()
{
    // The Reader holds a reference, so the bytes must outlive it.
    if (m_pos + 1 > m_bytes.size())
        throw std::out_of_range("resource ends early");
    return m_bytes[m_pos++];
}

std::uint16_t Reader::U16()
{
    // The low byte is read in its own statement because the order of two U8 calls within one
    // expression would be unspecified: bytes 0x34 0x12 give 0x1234.
    std::uint16_t low = U8();
    return static_cast<std::uint16_t>(low | (U8() << 8));
}

std::uint32_t Reader::U32()
{
    // The low word is read first, as in U16.
    std::uint32_t low = U16();
    return low | (static_cast<std::uint32_t>(U16()) << 16);
}

std::wstring Reader::Text()
{
    std::wstring text;
    // The terminating zero is consumed but not stored; a text without one throws when the bytes
    // run out.
    while (wchar_t c = static_cast<wchar_t>(U16()))
        text.push_back(c);
    return text;
}

}  // namespace ztres_test
