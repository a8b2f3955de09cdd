/*
 * Checks the library's accelerator tables 130 and 607 entry by entry in their stored order, then
 * checks that no key combination appears twice within a table and that exactly four commands of
 * table 607 have two keys. The modifier constants all include FVIRTKEY. ExpectTable adds FNOINVERT
 * to each expected entry, so the listed entries name only the modifiers.
 */
#include "support/Formats.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace ztres_test {
namespace {

// With FVIRTKEY, key is a virtual-key code; a letter such as 'C' is its upper-case character code.
constexpr std::uint16_t kShift = FVIRTKEY | FSHIFT;
constexpr std::uint16_t kCtrl = FVIRTKEY | FCONTROL;
constexpr std::uint16_t kCtrlShift = FVIRTKEY | FCONTROL | FSHIFT;
constexpr std::uint16_t kAlt = FVIRTKEY | FALT;
constexpr std::uint16_t kPlain = FVIRTKEY;

// One expected accelerator, with modifiers given without FNOINVERT.
struct Entry {
    std::uint16_t modifiers;
    std::uint16_t key;
    std::uint16_t command;
};

void ExpectTable(unsigned id, const std::vector<Entry>& expected)
{
    std::vector<Accelerator> table = LibraryAccelerators(id);
    // A failed size check returns from this helper only, so entries are never compared against a
    // list of another length.
    ASSERT_EQ(table.size(), expected.size()) << "table " << id;
    for (std::size_t i = 0; i < table.size(); ++i) {
        // For example, {kCtrl, 'C', 57634} must be stored with flags FVIRTKEY | FCONTROL |
        // FNOINVERT.
        EXPECT_EQ(table[i].flags, expected[i].modifiers | FNOINVERT) << "table " << id << " entry " << i;
        EXPECT_EQ(table[i].key, expected[i].key) << "table " << id << " entry " << i;
        EXPECT_EQ(table[i].command, expected[i].command) << "table " << id << " entry " << i;
    }
}

class Accelerators : public ::testing::Test {
protected:
    // A failed load ends SetUp with a fatal failure, and gtest then skips the test body.
    void SetUp() override { ASSERT_TRUE(Library().IsLoaded()) << "ztres_ja.dll did not load"; }
};

TEST_F(Accelerators, DocumentTableInStoredOrder)
{
    // Entries are compared by index, so a reordered table fails even if it binds the same keys.
    ExpectTable(130, {
        {kShift, VK_F1, 57669}, {kPlain, VK_F1, 57670}, {kShift, VK_F6, 33087}, {kPlain, VK_F7, 33086},
        {kPlain, VK_F5, 32832}, {kPlain, VK_F6, 32831}, {kPlain, VK_F8, 32856}, {kPlain, VK_F4, 32833},
    });
}

TEST_F(Accelerators, EditorTableInStoredOrder)
{
    ExpectTable(607, {
        {kCtrl, VK_F2, 33291},       {kCtrlShift, VK_F2, 33294},    {kPlain, VK_F2, 33293},
        {kShift, VK_F2, 33292},      {kCtrl, 'C', 57634},           {kCtrl, VK_INSERT, 57634},
        {kShift, VK_DELETE, 57635},  {kCtrl, 'X', 57635},           {kPlain, VK_DELETE, 33032},
        {kPlain, VK_BACK, 33030},    {kCtrl, VK_DELETE, 33033},     {kCtrl, VK_BACK, 33031},
        {kCtrl, 'F', 57636},         {kPlain, VK_F3, 33041},        {kShift, VK_F3, 33042},
        {kPlain, VK_INSERT, 33047},  {kPlain, VK_DOWN, 33034},      {kPlain, VK_END, 33037},
        {kPlain, VK_HOME, 33043},    {kPlain, VK_LEFT, 33048},      {kPlain, VK_NEXT, 33052},
        {kPlain, VK_PRIOR, 33054},   {kPlain, VK_RIGHT, 33056},     {kCtrl, VK_END, 33038},
        {kCtrl, VK_HOME, 33044},     {kPlain, VK_UP, 33062},        {kCtrl, VK_LEFT, 33049},
        {kCtrl, VK_RIGHT, 33057},    {kCtrl, 'V', 57637},           {kShift, VK_INSERT, 57637},
        {kCtrl, 'Y', 57644},         {kCtrl, 'H', 57641},           {kCtrl, VK_DOWN, 33035},
        {kCtrl, VK_UP, 33063},       {kShift, VK_DOWN, 33036},      {kShift, VK_END, 33039},
        {kShift, VK_HOME, 33045},    {kShift, VK_LEFT, 33050},      {kShift, VK_NEXT, 33053},
        {kShift, VK_PRIOR, 33055},   {kShift, VK_RIGHT, 33058},     {kCtrlShift, VK_END, 33040},
        {kCtrlShift, VK_HOME, 33046}, {kShift, VK_UP, 33064},       {kCtrlShift, VK_LEFT, 33051},
        {kCtrlShift, VK_RIGHT, 33059}, {kCtrl, 'A', 57642},         {kPlain, VK_TAB, 33060},
        {kAlt, VK_BACK, 57643},      {kCtrl, 'Z', 57643},           {kShift, VK_TAB, 33061},
        {kPlain, VK_F9, 32834},      {kCtrlShift, VK_F9, 32835},
    });
}

TEST_F(Accelerators, EveryKeyOfATableLeadsToOneCommandAndSomeCommandsHaveTwoKeys)
{
    for (unsigned id : {130u, 607u}) {
        // Flags and key together form the identity, so plain F1 and Shift+F1 in table 130 count as
        // different keys.
        std::set<std::pair<std::uint16_t, std::uint16_t>> keys;
        for (const Accelerator& entry : LibraryAccelerators(id))
            EXPECT_TRUE(keys.insert({entry.flags, entry.key}).second)
                << "table " << id << ": key " << entry.key << " bound twice";
    }
    std::map<std::uint16_t, std::set<std::pair<std::uint16_t, std::uint16_t>>> keysOf;
    for (const Accelerator& entry : LibraryAccelerators(607))
        keysOf[entry.command].insert({static_cast<std::uint16_t>(entry.flags & ~FNOINVERT), entry.key});
    using Keys = std::set<std::pair<std::uint16_t, std::uint16_t>>;
    EXPECT_EQ(keysOf[57634], (Keys{{kCtrl, 'C'}, {kCtrl, VK_INSERT}}));      // copy
    EXPECT_EQ(keysOf[57635], (Keys{{kCtrl, 'X'}, {kShift, VK_DELETE}}));     // cut
    EXPECT_EQ(keysOf[57637], (Keys{{kCtrl, 'V'}, {kShift, VK_INSERT}}));     // paste
    EXPECT_EQ(keysOf[57643], (Keys{{kCtrl, 'Z'}, {kAlt, VK_BACK}}));         // undo
    std::size_t shared = 0;
    for (const auto& [command, keys] : keysOf)
        shared += keys.size() > 1;
    EXPECT_EQ(shared, 4u);
}

}  // namespace
}  // namespace ztres_test
