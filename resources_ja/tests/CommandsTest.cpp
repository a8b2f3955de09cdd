// Menus, toolbars and accelerators against the string table: a command's
// prompt and tooltip are the string with the command's id.
#include "support/Formats.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <set>

namespace ztres_test {
namespace {

const unsigned kCatalogue = 350;  // names control ids, not commands

std::set<unsigned> UsedCommands()
{
    std::set<unsigned> used;
    for (unsigned id : Library().Ids(RT_MENU)) {
        if (id == kCatalogue)
            continue;
        const std::vector<MenuItem> menu = LibraryMenu(id);
        for (const MenuItem* item : Commands(menu))
            used.insert(item->id);
    }
    for (unsigned id : Library().Ids(MAKEINTRESOURCEW(241)))
        for (std::uint16_t command : ParseToolbar(*Library().Data(MAKEINTRESOURCEW(241), id)).Buttons())
            used.insert(command);
    for (unsigned id : Library().Ids(RT_ACCELERATOR))
        for (const Accelerator& entry : LibraryAccelerators(id))
            used.insert(entry.command);
    return used;
}

class CommandStrings : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Library().IsLoaded()) << "ztres_ja.dll did not load";
        if (!Library().String(128))
            GTEST_SKIP() << "the string table is not in the library yet";
    }
};

TEST_F(CommandStrings, EveryCommandHasItsPromptStringButTheStatedFew)
{
    // Commands the string table has no text for: context-menu and add-in
    // items named by their keys, the editor's own keys (33030 to 33064 but
    // 33032), the toolbar placeholder, and a few buttons.
    const std::vector<unsigned> withoutString = IdList(
        "32881, 32886-32887, 32935-32937, 32939, 32945, 32947, 33030-33031, 33033-33064, 33119, "
        "33138-33152, 33162, 33197-33200, 33204-33205, 33214-33217, 33224, 33235-33243, 33246-33247, "
        "33260-33267, 33269, 33283-33290, 33308-33310, 33314, 33316-33318, 33321, 33324, 33338-33345, "
        "59392");
    std::vector<unsigned> found;
    for (unsigned command : UsedCommands())
        if (!Library().String(command))
            found.push_back(command);
    EXPECT_EQ(found, withoutString);
}

TEST_F(CommandStrings, FileTypesOfTheCatalogueHaveTheirFilters)
{
    std::vector<MenuItem> catalogue = LibraryMenu(kCatalogue);
    std::size_t fileTypes = 0;
    for (const MenuItem* item : Commands(catalogue)) {
        const std::wstring prefix = L"ZTFILE_";
        if (item->text.compare(0, prefix.size(), prefix) != 0)
            continue;
        ++fileTypes;
        std::wstring extension;
        if (item->text != L"ZTFILE_ALL")
            for (wchar_t c : item->text.substr(prefix.size()))
                extension.push_back(static_cast<wchar_t>(std::towlower(c)));
        std::optional<std::wstring> filter = Library().String(item->id);
        ASSERT_TRUE(filter) << item->text;
        EXPECT_EQ(filter->substr(0, extension.size() + 1), extension + L"\n") << item->text;
        EXPECT_EQ(filter->back(), L'|') << item->text;
    }
    EXPECT_EQ(fileTypes, 32u);
}

}  // namespace
}  // namespace ztres_test
