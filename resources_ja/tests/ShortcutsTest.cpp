// Menu texts against the accelerator tables: the shortcut an item shows after
// a tab is a key that the table in force with its menu binds to its command,
// and an item whose command has a key there shows one.
#include "support/Formats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>

namespace ztres_test {
namespace {

// The accelerator table in force while a menu is shown. A menu not listed
// has none, and so shows no shortcut.
struct MenuTable {
    unsigned menu;
    unsigned table;
    const char* why;
};

const MenuTable kMenuTables[] = {
    {119, 607, "cut, copy and paste: the NC editor's table is the one that binds them"},
    {128, 130, "the frame owns no table; its popups are the document menu's and act on the open document"},
    {130, 130, "the document type owns both"},
    {581, 607, "the NC editor's context menu"},
};

// Items that show no shortcut although their menu's table binds a key to
// their command.
struct Unshown {
    unsigned menu;
    const char* commands;
    const char* why;
};

const Unshown kUnshown[] = {
    {581, "33291-33294", "the bookmark items are shared with the frame menus, where table 130 binds no "
                         "bookmark key"},
};

const MenuTable* TableOf(unsigned menu)
{
    for (const MenuTable& row : kMenuTables)
        if (row.menu == menu)
            return &row;
    return nullptr;
}

// The entries of a table that bind this command.
std::vector<Accelerator> KeysOf(const std::vector<Accelerator>& table, unsigned command)
{
    std::vector<Accelerator> keys;
    std::copy_if(table.begin(), table.end(), std::back_inserter(keys),
                 [&](const Accelerator& entry) { return entry.command == command; });
    return keys;
}

bool Binds(const std::vector<Accelerator>& keys, const Accelerator& named)
{
    return std::any_of(keys.begin(), keys.end(), [&](const Accelerator& key) {
        return key.key == named.key && (key.flags & ~FNOINVERT) == named.flags;
    });
}

std::wstring Names(const std::vector<Accelerator>& keys)
{
    std::wstring names;
    for (const Accelerator& key : keys)
        names += (names.empty() ? L"" : L", ") + KeyName(key);
    return names.empty() ? L"no key" : names;
}

// The text after the tab, or nothing.
std::wstring Shortcut(const MenuItem& item)
{
    std::size_t tab = item.text.find(L'\t');
    return tab == std::wstring::npos ? std::wstring() : item.text.substr(tab + 1);
}

class Shortcuts : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Library().IsLoaded()) << "ztres_ja.dll did not load"; }
};

TEST_F(Shortcuts, EveryShownShortcutIsAKeyThatTheMenusTableBindsToTheCommand)
{
    for (unsigned id : Library().Ids(RT_MENU)) {
        const MenuTable* row = TableOf(id);
        std::vector<Accelerator> table;
        if (row)
            table = LibraryAccelerators(row->table);
        const std::vector<MenuItem> menu = LibraryMenu(id);
        for (const MenuItem* item : Commands(menu)) {
            const std::wstring shown = Shortcut(*item);
            if (shown.empty())
                continue;
            const std::vector<Accelerator> keys = KeysOf(table, item->id);
            const std::optional<Accelerator> named = ParseKeyName(shown);
            EXPECT_TRUE(named && Binds(keys, *named))
                << "menu " << id << ", command " << item->id << " shows " << shown << "; "
                << (row ? L"table " + std::to_wstring(row->table) + L" binds " + Names(keys) + L" to it"
                        : std::wstring(L"the menu has no table"));
        }
    }
}

TEST_F(Shortcuts, EveryItemWhoseCommandHasAKeyInItsMenusTableShowsOne)
{
    // A table that no menu is listed with would escape the check.
    std::set<unsigned> listed;
    for (const MenuTable& row : kMenuTables)
        listed.insert(row.table);
    const std::vector<unsigned> tables = Library().Ids(RT_ACCELERATOR);
    EXPECT_EQ(listed, std::set<unsigned>(tables.begin(), tables.end()));

    std::set<std::pair<unsigned, unsigned>> unshown;
    for (const Unshown& row : kUnshown)
        for (unsigned command : IdList(row.commands))
            unshown.insert({row.menu, command});

    std::set<std::pair<unsigned, unsigned>> found;
    for (const MenuTable& row : kMenuTables) {
        SCOPED_TRACE("menu " + std::to_string(row.menu) + ", table " + std::to_string(row.table) + ": "
                     + row.why);
        const std::vector<Accelerator> table = LibraryAccelerators(row.table);
        const std::vector<MenuItem> menu = LibraryMenu(row.menu);
        for (const MenuItem* item : Commands(menu)) {
            const std::vector<Accelerator> keys = KeysOf(table, item->id);
            if (keys.empty() || !Shortcut(*item).empty())
                continue;
            found.insert({row.menu, item->id});
            if (!unshown.count({row.menu, item->id}))
                ADD_FAILURE() << "command " << item->id << " shows no shortcut; the table binds "
                              << Names(keys) << " to it";
        }
    }
    // An exception the data no longer needs goes from the list.
    for (const Unshown& row : kUnshown)
        for (unsigned command : IdList(row.commands))
            if (!found.count({row.menu, command}))
                ADD_FAILURE() << "menu " << row.menu << ", command " << command << " (" << row.why
                              << ") shows a shortcut now, or has no key";
}

}  // namespace
}  // namespace ztres_test
