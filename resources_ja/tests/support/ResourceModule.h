// ztres_ja loaded as a data file, so that its imports are not resolved and
// its code never runs: the tests read the resource section only.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace ztres_test {

// The raw bytes of one resource.
using Bytes = std::vector<std::uint8_t>;

// A type, a name, a window class or a text of a template: a number or a text.
using NameOrNumber = std::variant<unsigned, std::wstring>;

class ResourceModule {
public:
    explicit ResourceModule(const wchar_t* fileName);
    ~ResourceModule();
    ResourceModule(const ResourceModule&) = delete;
    ResourceModule& operator=(const ResourceModule&) = delete;

    bool IsLoaded() const { return m_module != nullptr; }

    // Every resource type of the module: a number, or a name.
    std::vector<NameOrNumber> Types() const;
    // The numeric ids of one type, ascending; named ids are not listed.
    std::vector<unsigned> Ids(const wchar_t* type) const;
    // The languages one resource is stored in.
    std::vector<LANGID> Languages(const wchar_t* type, unsigned id) const;
    // The resource in this language (Japanese unless said), or nothing when
    // it does not exist.
    std::optional<Bytes> Data(const wchar_t* type, unsigned id,
                              LANGID language = MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT)) const;
    // The Japanese string with this id, or nothing when the table lacks it.
    std::optional<std::wstring> String(unsigned id) const;

private:
    HMODULE m_module;
};

// The library under test; ASSERTs in the caller check IsLoaded().
const ResourceModule& Library();
// A Japanese resource of the library; throws std::runtime_error when it is
// missing.
Bytes LibraryData(const wchar_t* type, unsigned id);

// Little-endian readers over resource bytes; reading past the end throws.
class Reader {
public:
    explicit Reader(const Bytes& bytes, std::size_t offset = 0) : m_bytes(bytes), m_pos(offset) {}
    std::uint8_t U8();
    std::uint16_t U16();
    std::uint32_t U32();
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    // A NUL-terminated UTF-16 text.
    std::wstring Text();
    std::size_t Position() const { return m_pos; }
    bool AtEnd() const { return m_pos >= m_bytes.size(); }

private:
    const Bytes& m_bytes;
    std::size_t m_pos;
};

}  // namespace ztres_test
