#include "support/ZtFoldedNameSet.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ZtSolvedNames.h"

namespace {

// A key of the tests' own, so that they can solve names against it.
const ZtNameHashKey kTestKey{0x0706050403020100ull, 0x0f0e0d0c0b0a0908ull};

// "N" and 20 characters, the i-th being `one` where bit i of the number is
// set and `zero` where it is clear: names that differ only in the bits
// where `one` and `zero` differ.
std::wstring BitName(wchar_t prefix, unsigned number, wchar_t zero, wchar_t one)
{
    std::wstring name(1, prefix);
    for (int bit = 0; bit < 20; ++bit)
        name += (number >> bit) & 1 ? one : zero;
    return name;
}

std::wstring Upper(std::wstring name)
{
    for (wchar_t& c : name) {
        if (c >= L'a' && c <= L'z')
            c = static_cast<wchar_t>(c - (L'a' - L'A'));
    }
    return name;
}

// Inserts the names, finds each again and misses a name of each shape that
// is not in: the probes per operation of all that.
double ProbesPerOperation(CFoldedNameSet& set, const std::vector<std::wstring>& names)
{
    for (const std::wstring& name : names) {
        EXPECT_FALSE(set.Contains(name));
        set.Insert(&name);
    }
    for (const std::wstring& name : names) {
        EXPECT_TRUE(set.Contains(name));
        EXPECT_FALSE(set.Contains(name + L'~'));
    }
    return static_cast<double>(set.Probes()) / (4.0 * names.size());
}

// The cost of a scope must not depend on how its names are spelled: a few
// thousand names whose characters differ only in their high bits take as
// few probes a lookup as any others. Counted, not timed.
TEST(FoldedNameSet, NamesDifferingInHighBitsCostFewProbes)
{
    const struct {
        const char* label;
        wchar_t zero;
        wchar_t one;
    } shapes[] = {
        {"plain: bit 0", L'a', L'b'},
        {"'a' or U+8061: bit 15", L'a', L'\u8061'},
        {"U+4061 or U+8061: bits 14 and 15", L'\u4061', L'\u8061'},
        {"U+0161 or U+0261: bits 8 and 9", L'\u0161', L'\u0261'},
    };
    const unsigned count = 4096;
    for (const auto& shape : shapes) {
        std::vector<std::wstring> names;
        for (unsigned i = 0; i < count; ++i)
            names.push_back(BitName(L'N', i, shape.zero, shape.one));
        CFoldedNameSet set;
        for (const std::wstring& name : names) {
            ASSERT_FALSE(set.Contains(name)) << shape.label;
            set.Insert(&name);
        }
        for (const std::wstring& name : names) {
            ASSERT_TRUE(set.Contains(name)) << shape.label;
            ASSERT_FALSE(set.Contains(L'M' + name.substr(1))) << shape.label;
        }
        // Four operations a name; a half-full table with names that spread
        // needs about two probes each, one chain of all names thousands.
        const double probesPerOperation = static_cast<double>(set.Probes()) / (4.0 * count);
        EXPECT_LT(probesPerOperation, 3.0) << shape.label;
    }
}

// Names that a file could hold to pile up in the table: solved against the
// hash the set had before its key, and against its hash under a key that
// the solver knows. Under the process's key they spread like any others;
// under the known key the second kind fills one run of slots, which shows
// that the names are solved indeed. Counted, not timed.
TEST(FoldedNameSet, NamesSolvedAgainstTheHashWithoutItsKeyCostFewProbes)
{
    const unsigned count = 4096;
    const std::vector<std::wstring> oneMurmurHash = zt_test::NamesOfOneMurmurHash(count);
    for (const std::wstring& name : oneMurmurHash)
        ASSERT_EQ(zt_test::UnkeyedMurmurHash(name), zt_test::UnkeyedMurmurHash(oneMurmurHash[0]));
    // 4096 names end in a table of 8192 slots; all of them go to its first
    // 64 slots, and to the first 64 of every smaller table.
    const ZtNameHashKey zeroKey{0, 0};
    const std::vector<std::wstring> crowding = zt_test::NamesCrowdingTheFirstSlots(count, zeroKey, 13, 64);

    const struct {
        const char* label;
        const std::vector<std::wstring>& names;
    } solved[] = {
        {"one unkeyed MurmurHash3", oneMurmurHash},
        {"the first slots under the zero key", crowding},
    };
    for (const auto& kind : solved) {
        CFoldedNameSet set;
        EXPECT_LT(ProbesPerOperation(set, kind.names), 3.0) << kind.label;
    }
    CFoldedNameSet knownKey(zeroKey);
    EXPECT_GT(ProbesPerOperation(knownKey, crowding), 100.0) << "the solver failed";
}

// Known answers from another implementation of SipHash-1-3 (CPython's hash
// of bytes with the zero key, PYTHONHASHSEED=0) over the folded UTF-16LE
// bytes: lengths below, at and past one block of four units.
TEST(FoldedNameSet, HashIsSipHash13OfTheFoldedUnits)
{
    const struct {
        const wchar_t* name;
        std::uint32_t hash;
    } cases[] = {
        {L"a", 0x2c6d84d2u},           {L"Key37", 0x47d2d6a1u},    {L"SectionName", 0x53eaf684u},
        {L"abcd", 0xa7b39f3au},        {L"ABCD", 0xa7b39f3au},     {L"abcdefgh", 0xadad186du},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FoldedNameHash(c.name, ZtNameHashKey{0, 0}), c.hash) << c.name;
    EXPECT_NE(FoldedNameHash(L"Key37", kTestKey), FoldedNameHash(L"Key37", ZtNameHashKey{0, 0}));
}

// Two distinct names of one full hash, found by search under the test key:
// a lookup compares the names, so neither stands for the other.
TEST(FoldedNameSet, DistinctNamesOfOneHashAreBothKept)
{
    std::unordered_map<std::uint32_t, std::wstring> seen;
    std::pair<std::wstring, std::wstring> pair;
    for (unsigned i = 0; pair.first.empty(); ++i) {
        ASSERT_LT(i, 1u << 20) << "no two names of one hash";
        std::wstring name = L"Key" + std::to_wstring(i);
        const auto [at, added] = seen.emplace(FoldedNameHash(name, kTestKey), name);
        if (!added)
            pair = {at->second, name};
    }
    ASSERT_EQ(FoldedNameHash(pair.first, kTestKey), FoldedNameHash(pair.second, kTestKey));

    CFoldedNameSet set(kTestKey);
    set.Insert(&pair.first);
    EXPECT_FALSE(set.Contains(pair.second)) << pair.first << " and " << pair.second;
    set.Insert(&pair.second);
    EXPECT_TRUE(set.Contains(pair.first));
    EXPECT_TRUE(set.Contains(pair.second));
}

// The fold's edges: '@' and '[' lie just outside A-Z, '`' and '{' just
// outside a-z. A name repeats exactly when the two differ only in the case
// of A-Z, at the start, inside a block of four units and in the last one.
TEST(FoldedNameSet, RepeatsAtTheEdgesOfTheFold)
{
    const struct {
        const wchar_t* first;
        const wchar_t* second;
        bool repeat;
    } cases[] = {
        {L"A", L"a", true},
        {L"Z", L"z", true},
        {L"@", L"`", false},
        {L"[", L"{", false},
        {L"@", L"@", true},
        {L"{", L"{", true},
        {L"SizeA", L"SIZEa", true},
        {L"SizeZ", L"sizez", true},
        {L"Size@", L"SIZE`", false},
        {L"Size[", L"SIZE{", false},
        {L"xAZx", L"xazx", true},
        {L"x@[x", L"x`{x", false},
        {L"Size", L"SIZE", true},
    };
    for (const auto& c : cases) {
        for (const ZtNameHashKey& key : {ProcessNameHashKey(), kTestKey}) {
            const std::wstring first = c.first;
            CFoldedNameSet set(key);
            set.Insert(&first);
            EXPECT_EQ(set.Contains(c.second), c.repeat) << c.first << " then " << c.second;
            if (c.repeat) {
                EXPECT_EQ(FoldedNameHash(c.first, key), FoldedNameHash(c.second, key)) << c.first;
            }
        }
    }
}

// Enough names that the table grows several times, so that a hash that
// missed the folding would place a case variant in another slot.
TEST(FoldedNameSet, FindsEveryNameInAnyCaseOfAToZOnly)
{
    std::vector<std::wstring> names;
    for (int i = 0; i < 40; ++i)
        names.push_back(L"Name" + std::to_wstring(i) + L"\u00c4x");
    CFoldedNameSet set;
    for (const std::wstring& name : names)
        set.Insert(&name);
    for (const std::wstring& name : names) {
        EXPECT_TRUE(set.Contains(Upper(name))) << Upper(name);
        EXPECT_TRUE(set.Contains(name + L'\0')) << "the end of a text reads as NUL";
        std::wstring otherUmlaut = name;
        otherUmlaut[otherUmlaut.size() - 2] = L'\u00e4';
        EXPECT_FALSE(set.Contains(otherUmlaut)) << "only A-Z fold";
    }

    set.Clear();
    EXPECT_FALSE(set.Contains(names[0]));
    set.Insert(&names[1]);
    EXPECT_TRUE(set.Contains(L"NAME1\u00c4X"));
    EXPECT_FALSE(set.Contains(names[0]));
}

}  // namespace
