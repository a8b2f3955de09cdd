/*
 * Snapshots, compares and rewrites registry keys for tests. ReadKey walks a key depth-first into a
 * RegistryTree keyed by full key name, so ReadTree's snapshots can be compared key by key with
 * Difference and trimmed with Without. Writes go through OpenKey in create mode, which throws when
 * the key cannot be made. RegistryRestorer reads the watched roots at construction; at destruction
 * it deletes them and recreates every saved key and value.
 */
#include "RegistryTree.h"

#include <stdexcept>

namespace utiltest {

namespace {

struct KeyName {
    HKEY hive;
    std::wstring path;
};

// E.g. "HKCU\SOFTWARE\X" gives HKEY_CURRENT_USER and "SOFTWARE\X"; a bare "HKLM" gives an empty
// path, the hive itself; any other prefix throws.
KeyName Split(const std::wstring& key)
{
    const size_t slash = key.find(L'\\');
    const std::wstring hive = key.substr(0, slash);
    const std::wstring path = slash == std::wstring::npos ? L"" : key.substr(slash + 1);
    if (hive == L"HKCU")
        return {HKEY_CURRENT_USER, path};
    if (hive == L"HKLM")
        return {HKEY_LOCAL_MACHINE, path};
    throw std::invalid_argument("a test key starts with HKCU or HKLM");
}

class OpenKey {
public:
    // Opening for reading leaves Handle() nullptr on any failure, which callers treat as a missing
    // key; create mode must succeed, so writes never get a null handle.
    OpenKey(const std::wstring& key, bool create)
    {
        const KeyName name = Split(key);
        const LSTATUS status =
            create ? RegCreateKeyExW(name.hive, name.path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_, nullptr)
                   : RegOpenKeyExW(name.hive, name.path.c_str(), 0, KEY_READ, &key_);
        if (status != ERROR_SUCCESS)
            key_ = nullptr;
        if (create && key_ == nullptr)
            throw std::runtime_error("a test cannot create its registry key");
    }
    ~OpenKey()
    {
        if (key_ != nullptr)
            RegCloseKey(key_);
    }
    // Copying is deleted so each handle is closed exactly once.
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;

    HKEY Handle() const { return key_; }

private:
    HKEY key_ = nullptr;
};

void ReadKey(const std::wstring& key, RegistryTree& tree)
{
    const OpenKey open(key, false);
    if (open.Handle() == nullptr)
        return;
    // The key is recorded even when it has no values, so an empty key still counts as present in
    // Difference.
    RegistryKeyValues& values = tree[key];
    wchar_t name[256];
    for (DWORD i = 0;; ++i) {
        DWORD nameLength = 256;
        DWORD type = 0;
        // The first call passes no data buffer and only learns the size; the second reads the data
        // into a buffer of that size, after resetting the name length the first call overwrote.
        DWORD size = 0;
        if (RegEnumValueW(open.Handle(), i, name, &nameLength, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
            break;
        RegistryValue value{type, std::vector<BYTE>(size)};
        nameLength = 256;
        RegEnumValueW(open.Handle(), i, name, &nameLength, nullptr, &type, value.data.data(), &size);
        values[name] = value;
    }
    // Sub-keys are read recursively under their full names, so the tree stays flat, one entry per
    // key.
    for (DWORD i = 0;; ++i) {
        DWORD nameLength = 256;
        if (RegEnumKeyExW(open.Handle(), i, name, &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        ReadKey(key + L"\\" + name, tree);
    }
}

void WriteValue(const std::wstring& key, const wchar_t* name, const RegistryValue& value)
{
    const OpenKey open(key, true);
    RegSetValueExW(open.Handle(), name, 0, value.type, value.data.data(), static_cast<DWORD>(value.data.size()));
}

std::string Narrow(const std::wstring& text)
{
    std::string narrow;
    // Characters outside ASCII become '?' so the difference text stays plain; the result is used
    // only in messages.
    for (wchar_t c : text)
        narrow += c < 0x80 ? static_cast<char>(c) : '?';
    return narrow;
}

// The prefix must end at the name's end or at a backslash: "...\DRAVE\28.0 old" is not below
// "...\DRAVE\28.0" though it starts the same. Letter case is ignored, as in the registry.
bool IsAtOrBelow(const std::wstring& candidate, const std::wstring& key)
{
    return _wcsnicmp(candidate.c_str(), key.c_str(), key.size()) == 0 &&
           (candidate.size() == key.size() || candidate[key.size()] == L'\\');
}

}  // namespace

RegistryTree ReadTree(const std::vector<std::wstring>& keys)
{
    RegistryTree tree;
    for (const std::wstring& key : keys)
        ReadKey(key, tree);
    return tree;
}

RegistryTree Without(RegistryTree tree, const std::wstring& key)
{
    for (auto it = tree.begin(); it != tree.end();)
        it = IsAtOrBelow(it->first, key) ? tree.erase(it) : std::next(it);
    return tree;
}

std::string Difference(const RegistryTree& actual, const RegistryTree& expected)
{
    std::string lines;
    // Keys present in both trees are compared value by value, by type and bytes.
    for (const auto& [key, values] : expected) {
        const auto found = actual.find(key);
        if (found == actual.end())
            lines += "gone: " + Narrow(key) + "\n";
        else if (found->second != values)
            lines += "values changed: " + Narrow(key) + "\n";
    }
    for (const auto& entry : actual)
        if (expected.count(entry.first) == 0)
            lines += "added: " + Narrow(entry.first) + "\n";
    return lines;
}

bool KeyExists(const std::wstring& key)
{
    return OpenKey(key, false).Handle() != nullptr;
}

void PlantKey(const std::wstring& key)
{
    // The value holds the key's own name, so a key restored or moved under another name would
    // differ.
    WriteString(key, L"Planted", key);
    WriteDword(key + L"\\Layout", L"Width", 640);
}

void WriteString(const std::wstring& key, const wchar_t* name, const std::wstring& text)
{
    const BYTE* bytes = reinterpret_cast<const BYTE*>(text.c_str());
    // The size includes the terminating null, e.g. L"C:\A" has 4 characters and gives 10 bytes.
    WriteValue(key, name, {REG_SZ, std::vector<BYTE>(bytes, bytes + (text.size() + 1) * sizeof(wchar_t))});
}

void WriteDword(const std::wstring& key, const wchar_t* name, DWORD number)
{
    const BYTE* bytes = reinterpret_cast<const BYTE*>(&number);
    WriteValue(key, name, {REG_DWORD, std::vector<BYTE>(bytes, bytes + sizeof(number))});
}

void DeleteTree(const std::wstring& key)
{
    const KeyName name = Split(key);
    // The result is ignored, so deleting a missing key is silent.
    RegDeleteTreeW(name.hive, name.path.c_str());
}

void PlantPopulatedTree()
{
    for (const wchar_t* edition : {L"KAVEN", L"PIRSEN", L"DRAVE", L"ORLO", L"Veko", L"KT9"}) {
        const std::wstring word = edition;
        PlantKey(kUserRoot + L"\\ztcore\\" + word + L"\\8.0");
        PlantKey(kUserRoot + L"\\ztcore\\" + word + L"\\28.0");
        PlantKey(kUserRoot + L"\\ztcore\\" + word + L"\\Batch\\8.0");
        PlantKey(kUserRoot + L"\\JobMarshal\\" + word + L"\\3.0");
        PlantKey(kUserRoot + L"\\ZELTRA\\" + word + L"\\28.0");
    }
    // A name that begins like DRAVE's version key but is a different key, and must survive a
    // deletion of "28.0".
    PlantKey(kUserRoot + L"\\ztcore\\DRAVE\\28.0 old");
    PlantKey(kUserElsewhere + L"\\ztcore\\DRAVE\\28.0");
    PlantKey(kMachineRoot + L"\\ztcore\\DRAVE\\28.0");
}

// keys_ is declared before saved_, so it is initialized first and ReadTree reads the moved vector.
RegistryRestorer::RegistryRestorer(std::vector<std::wstring> keys) : keys_(std::move(keys)), saved_(ReadTree(keys_)) {}

RegistryRestorer::~RegistryRestorer()
{
    // Deleting first removes keys a test added; then each saved key is recreated, even one that
    // held no values.
    for (const std::wstring& key : keys_)
        DeleteTree(key);
    for (const auto& [key, values] : saved_) {
        const OpenKey created(key, true);  // also a key without values
        for (const auto& [name, value] : values)
            WriteValue(key, name.c_str(), value);
    }
}

}  // namespace utiltest
