#include "support/ZtFoldedNameSet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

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
