// Registry keys as tests see them: a snapshot of everything below some keys
// (every key with its values), to compare before and after an operation,
// and a guard that puts back what those keys held when the test began.
//
// Keys are written as "HKCU\path" or "HKLM\path"; a 32-bit test program sees
// the machine hive's 32-bit view, as the utility does.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

namespace utiltest {

struct RegistryValue {
    DWORD type;
    std::vector<BYTE> data;
    bool operator==(const RegistryValue& o) const { return type == o.type && data == o.data; }
};

// Key name ("HKCU\SOFTWARE\...") to its values by name. Comparison of names
// ignores letter case, as the registry does.
struct NoCaseLess {
    bool operator()(const std::wstring& a, const std::wstring& b) const { return _wcsicmp(a.c_str(), b.c_str()) < 0; }
};
using RegistryKeyValues = std::map<std::wstring, RegistryValue, NoCaseLess>;
using RegistryTree = std::map<std::wstring, RegistryKeyValues, NoCaseLess>;

// Every key at and below each of the keys named (none for a missing one).
RegistryTree ReadTree(const std::vector<std::wstring>& keys);
// The tree less a key and everything below it.
RegistryTree Without(RegistryTree tree, const std::wstring& key);
// What differs, a line per key: "gone", "added" or "values changed" and its
// name; empty when the trees are the same.
std::string Difference(const RegistryTree& actual, const RegistryTree& expected);
bool KeyExists(const std::wstring& key);

// Creates the key with a string value naming it and a sub-key with a value
// of its own, so that a deletion shows whether it took the key's content too.
void PlantKey(const std::wstring& key);
void WriteString(const std::wstring& key, const wchar_t* name, const std::wstring& text);
void WriteDword(const std::wstring& key, const wchar_t* name, DWORD number);
void DeleteTree(const std::wstring& key);

// The product family's roots that the tests watch: its per-user and machine
// keys, and a per-user key beside them that the utility must leave alone.
inline const std::wstring kUserRoot = L"HKCU\\SOFTWARE\\Brevik Technology";
inline const std::wstring kMachineRoot = L"HKLM\\SOFTWARE\\Brevik Technology";
inline const std::wstring kUserElsewhere = L"HKCU\\SOFTWARE\\Brevik Products";
inline const std::vector<std::wstring> kFamilyRoots = {kUserRoot, kUserElsewhere, kMachineRoot};

// Per-user keys of every edition's programs (ztcore's of versions 8 and 28,
// its batch mode's of 8, JobMarshal's) and installation keys, a key whose
// name begins like DRAVE's version key, and DRAVE's settings key name
// outside the family's root and in the machine's hive.
void PlantPopulatedTree();

// At its end, the keys named hold again exactly what they held at its start
// (a key that was missing is removed).
class RegistryRestorer {
public:
    explicit RegistryRestorer(std::vector<std::wstring> keys);
    ~RegistryRestorer();
    RegistryRestorer(const RegistryRestorer&) = delete;
    RegistryRestorer& operator=(const RegistryRestorer&) = delete;

private:
    std::vector<std::wstring> keys_;
    RegistryTree saved_;
};

}  // namespace utiltest
