/*
 * Checks the library's menu resources: the frame menu 128 and the document menu 130, the context
 * menus, the checked marks, exact item texts, a catalogue of symbols and mnemonic clashes.
 * LibraryMenu yields a tree of MenuItem where each popup holds its own items. FindPopup and
 * PopupNames look at one level only, while CommandIds lists the ids of whatever Commands returns
 * for a level, in that order. Expected id lists are written as text and turned into ids by IdList;
 * Sorted makes order-free comparisons possible.
 */
#include "support/Formats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <map>
#include <set>

namespace ztres_test {
namespace {

// Returns the first popup at this level whose text matches exactly, or nullptr; nested popups are
// not searched, and the pointer lasts only as long as the vector.
const MenuItem* FindPopup(const std::vector<MenuItem>& items, const std::wstring& name)
{
    for (const MenuItem& item : items)
        if (item.popup && item.text == name)
            return &item;
    return nullptr;
}

// Keeps the order Commands gives, so callers can compare menu order.
std::vector<unsigned> CommandIds(const std::vector<MenuItem>& items)
{
    std::vector<unsigned> ids;
    for (const MenuItem* item : Commands(items))
        ids.push_back(item->id);
    return ids;
}

// Takes the list by value, so the caller's order is untouched.
std::vector<unsigned> Sorted(std::vector<unsigned> ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Only popups of this level, in menu order; command items are skipped.
std::vector<std::wstring> PopupNames(const std::vector<MenuItem>& items)
{
    std::vector<std::wstring> names;
    for (const MenuItem& item : items)
        if (item.popup)
            names.push_back(item.text);
    return names;
}

class Menus : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Library().IsLoaded()) << "ztres_ja.dll did not load"; }
};

struct FramePopup {
    const wchar_t* name;
    const char* commands;  // sorted
};

// The popups of the frame menu 128 with every command below them.
const FramePopup kFramePopups[] = {
    {L"ファイル(&F)", "32804-32807, 32809-32820, 32823, 32837, 32838, 32987, 33027, 33121-33124, "
                      "33248-33256, 33258, 57665"},
    {L"編集(&E)", "32836, 33291-33294, 33318, 57634-57637, 57643, 57644"},
    {L"設定(&S)", "32825-32827, 32829, 32839, 32988, 32997, 32999-33002, 33006, 33007, 33153, "
                  "33210, 33314"},
    {L"シミュレーション(&M)", "32831-32835, 32840-32854, 32856, 33325"},
    {L"VirtualMachine(&A)", "32906-32910, 32984, 33297, 33298"},
    {L"検証(&I)", "209, 32857-32864, 32866-32875, 32881, 32985, 33067, 33296"},
    {L"ウィンドウ(&W)", "133, 149, 193, 197, 199, 204, 209, 2240, 2260, 32773-32777, 32824, 32855, "
                        "32974, 32979-32981, 32994, 33014, 33098-33106, 33136, 33137, 33158, "
                        "33159, 57649, 57650, 57652, 59392, 59393"},
    {L"ヘルプ(&H)", "33081, 33324, 57664, 57667"},
};

// Within each popup the ids are compared sorted, so only membership is checked here, not order.
TEST_F(Menus, FrameMenuHoldsItsPopupsWithTheirCommands)
{
    std::vector<MenuItem> menu = LibraryMenu(128);
    std::vector<std::wstring> expectedNames;
    for (const FramePopup& popup : kFramePopups) {
        expectedNames.push_back(popup.name);
        const MenuItem* found = FindPopup(menu, popup.name);
        ASSERT_NE(found, nullptr) << popup.name;
        EXPECT_EQ(Sorted(CommandIds(found->items)), IdList(popup.commands)) << popup.name;
    }
    // Names in order, and equal sizes mean the frame menu has nothing beside its popups.
    EXPECT_EQ(PopupNames(menu), expectedNames);
    EXPECT_EQ(menu.size(), expectedNames.size());
}

TEST_F(Menus, DocumentMenuIsTheFrameMenuWithTheViewPopup)
{
    std::vector<MenuItem> frame = LibraryMenu(128);
    std::vector<MenuItem> document = LibraryMenu(130);

    std::vector<std::wstring> names = PopupNames(frame);
    // The document menu's view popup stands third, after file and edit.
    names.insert(names.begin() + 2, L"表示(&V)");
    // Asserted first so FindPopup below cannot come back null for a frame popup's name.
    ASSERT_EQ(PopupNames(document), names);

    // Each shared popup keeps the same commands in the same order; texts are not compared, so the
    // help item below may differ.
    for (const std::wstring& name : PopupNames(frame))
        EXPECT_EQ(CommandIds(FindPopup(document, name)->items), CommandIds(FindPopup(frame, name)->items))
            << name;
    EXPECT_EQ(Sorted(CommandIds(FindPopup(document, L"表示(&V)")->items)),
              IdList("32876, 32880, 32882, 32883, 32885, 32925, 32967, 32968, 32995, 33083, "
                     "33231-33234"));

    // The help's first item differs in its mnemonic alone.
    EXPECT_EQ(FindPopup(frame, L"ヘルプ(&H)")->items.front().text, L"トピックの検索(&H)");
    EXPECT_EQ(FindPopup(document, L"ヘルプ(&H)")->items.front().text, L"トピックの検索(&S)");
}

// Expected content of one popup of a context menu.
struct ContextPopup {
    const wchar_t* key;    // nullptr: the items stand at the menu's top level
    const char* commands;  // in menu order; nullptr where only the key is fixed
};

struct ContextMenu {
    unsigned id;
    std::vector<ContextPopup> popups;
};

// Command lists here are in menu order, not sorted, as menu 118 lists 57667 before 57664.
const ContextMenu kContextMenus[] = {
    {118, {{nullptr, "57667, 57664, 33324"}}},
    {119, {{L"編集", "57635, 57634, 57637"}}},
    {182, {{L"ポップアップ", "57634, 57632, 149"}}},
    {409, {{L"wrkjig_tree", "32893, 32894, 32892"}}},
    {521, {{L"tp_show", "32935, 32937, 32939, 32936, 32944, 32945"}}},
    {522, {{L"tp_DebugMenu", "32947"}}},
    {545, {{L"Wnds", "193, 197, 32773-32777, 149, 33014, 133, 32974"}, {L"Mdbg", nullptr}}},
    {581, {{L"CNcDataView", nullptr}, {L"CNcStatListCtrl", nullptr}}},
    {600, {{L"Tree", "33008-33011"}, {L"NC", "33114, 33115"}}},
    {606, {{L"Point", "33020, 33245, 33021"}}},
    {630, {{L"MdbgTraceType", "33154-33157"}, {L"MdbgColumns", "33175-33179"}, {L"MdbgAll", nullptr},
           {L"MdbgRecord", nullptr}, {L"MdbgXml", nullptr}}},
    {655, {{L"VIEW_SPLIT", "33098-33106"}}},
    {657, {{L"wrkjig_shape", "33110, 33108, 33109"}}},
    {669, {{L"BreakpointStd", "32840-32844"}}},
    {682, {{L"Optimize", "33138-33142, 33007"}}},
    {683, {{L"UserView", "33143-33152, 33083"}}},
    {702, {{L"Udef", "33189-33194, 33316, 33317"}, {L"Tree", "33222, 33131"}, {L"Lib", "33308-33310"}}},
    {709, {{L"AddIn", "33197-33200, 33204, 33205, 33235, 33236, 33246, 33247, 33283, 33284, 33196"}}},
    {733, {{L"VmTree", "32912, 33237, 32913"}}},
    {747, {{L"wrkjig_worknum", "33213-33217"}}},
    {753, {{L"Element", "33238-33243"}}},
    {757, {{L"ViewRotate", "33260-33267"}}},
    {758, {{L"Dxf", "33020, 33021, 33201, 33202, 32886, 32887, 33290, 33289"}}},
    {760, {{L"SCREENSHOT", "33248-33254, 33258, 33255, 33256"}}},
    {764, {{L"Element", "33240, 33241"}}},
    {770, {{L"TextInput", "33269"}}},
    {777, {{L"Offset", "33287, 33288, 33285, 33286"}}},
    {794, {{L"HoleComp", "33289"}}},
    {2279, {{L"CLASSIC_WRKJIG", "32805, 32813, 32814, 32815-32819, 32999, 33000, 33002, 33001"}}},
};

TEST_F(Menus, ContextMenusHoldTheirPopupKeysAndCommands)
{
    for (const ContextMenu& expected : kContextMenus) {
        SCOPED_TRACE("menu " + std::to_string(expected.id));
        std::vector<MenuItem> menu = LibraryMenu(expected.id);
        // Only the first entry decides whether the menu is a flat list of commands.
        if (!expected.popups.front().key) {
            EXPECT_TRUE(PopupNames(menu).empty());
            EXPECT_EQ(CommandIds(menu), IdList(expected.popups.front().commands));
            continue;
        }
        std::vector<std::wstring> keys;
        for (const ContextPopup& popup : expected.popups)
            keys.push_back(popup.key);
        ASSERT_EQ(PopupNames(menu), keys);
        // Equal sizes mean no command stands beside the popups at the top level.
        ASSERT_EQ(menu.size(), keys.size()) << "items beside the popups";
        for (std::size_t i = 0; i < keys.size(); ++i) {
            // Each popup must hold items even where its commands are not fixed.
            EXPECT_FALSE(menu[i].items.empty()) << keys[i];
            if (expected.popups[i].commands) {
                EXPECT_EQ(CommandIds(menu[i].items), IdList(expected.popups[i].commands)) << keys[i];
            }
        }
    }
}

TEST_F(Menus, ScreenshotMenuRepeatsTheFileMenusScreenshots)
{
    const std::vector<MenuItem> frame = LibraryMenu(128);
    const MenuItem* file = FindPopup(frame, L"ファイル(&F)");
    std::vector<unsigned> fileScreenshots;
    // Picks the nested popup of the file menu whose first command is 33248; the last such popup
    // wins.
    for (const MenuItem& item : file->items)
        if (item.popup && CommandIds(item.items).front() == 33248)
            fileScreenshots = CommandIds(item.items);
    // The whole of menu 760 must repeat it in the same order.
    EXPECT_EQ(fileScreenshots, CommandIds(LibraryMenu(760)));
}

TEST_F(Menus, CheckedItemsAreExactlyTheStatedOnes)
{
    // Checked commands shared by the frame and document menus.
    const char* frame = "32840-32854, 32861-32864, 33325";
    const std::map<unsigned, std::string> checked = {
        {128, frame},
        {130, std::string(frame) + ", 32876, 32925, 32967, 32968, 32995"},
        {630, "33154-33157, 33175-33179"},
        {669, "32840-32844"},
        {747, "33213-33217"},
        {757, "33260-33267"},
    };
    // A menu missing from the map must have no checked item at all.
    for (unsigned id : Library().Ids(RT_MENU)) {
        std::vector<unsigned> found;
        std::vector<MenuItem> menu = LibraryMenu(id);
        for (const MenuItem* item : Commands(menu))
            if (item->checked)
                found.push_back(item->id);
        auto expected = checked.find(id);
        EXPECT_EQ(Sorted(found), expected == checked.end() ? std::vector<unsigned>()
                                                            : Sorted(IdList(expected->second.c_str())))
            << "menu " << id;
    }
}

TEST_F(Menus, QuotedItemTextsAreKept)
{
    struct Case {
        unsigned menu;
        unsigned command;
        const wchar_t* text;
    };
    // Each case names a menu, a command in it and that command's exact text.
    const Case cases[] = {
        {128, 32881, L"ZELTRA Report(&V)"},
        {128, 59392, L"<プレースホルダ>"},
        {683, 33143, L"ID_USERVIEW0"},
        {683, 33152, L"ID_USERVIEW9"},
        {709, 33197, L"LoadNC"},
        {709, 33284, L"SaveDXF"},
        {747, 33214, L"ID_WRKJIG1"},
        {757, 33267, L"ID_VIEW_ROTATE_ANGLE8"},
        {770, 33269, L"ダミー"},
    };
    for (const Case& c : cases) {
        std::vector<MenuItem> menu = LibraryMenu(c.menu);
        std::vector<const MenuItem*> commands = Commands(menu);
        auto item = std::find_if(commands.begin(), commands.end(),
                                 [&](const MenuItem* i) { return i->id == c.command; });
        ASSERT_NE(item, commands.end()) << c.command;
        EXPECT_EQ((*item)->text, c.text);
    }
    const std::vector<MenuItem> frame = LibraryMenu(128);
    const MenuItem* check = FindPopup(frame, L"検証(&I)");
    // The popup is looked for one level down, inside the check popup.
    EXPECT_NE(FindPopup(check->items, L"Skarvel(&S)"), nullptr);
    const std::vector<MenuItem> edit = LibraryMenu(119);
    // Every item of menu 119's first popup shows a tab and a Ctrl accelerator.
    for (const MenuItem& item : edit.front().items)
        EXPECT_NE(item.text.find(L"\tCtrl+"), std::wstring::npos) << item.text;
}

// The catalogue's popups name window classes; each item names its id.
TEST_F(Menus, CatalogueNamesEveryIdOfItsWindowsBySymbol)
{
    // Popup names at the top level, in menu order.
    std::vector<MenuItem> catalogue = LibraryMenu(350);
    EXPECT_EQ(PopupNames(catalogue),
              (std::vector<std::wstring>{L"CZtListCtrlEx", L"CMessageWnd", L"CNcStatWnd", L"CZtFileDialog",
                                         L"CVmPropertiesWnd", L"CSimSettingsPropSheet", L"CMainFrame",
                                         L"CZtCaptionWnd", L"CPickWnd", L"CMdbgWnd", L"CFileView",
                                         L"CNcPrintFrame", L"CToolsWnd", L"CNcPgnoWnd", L"CBatchWnd",
                                         L"CToolPathWnd"}));
    const MenuItem* frame = FindPopup(catalogue, L"CMainFrame");
    EXPECT_EQ(PopupNames(frame->items),
              (std::vector<std::wstring>{L"VIEW_OPERATE", L"VIEW_DRAW", L"VIEW_PICKTYPE", L"VIEW_VM"}));

    std::set<std::wstring> names;
    std::set<unsigned> ids;
    std::map<std::wstring, unsigned> byName;
    std::vector<const MenuItem*> items = Commands(catalogue);
    for (const MenuItem* item : items) {
        // Each item's text may hold only upper-case letters, digits and underscores.
        EXPECT_TRUE(std::all_of(item->text.begin(), item->text.end(),
                                [](wchar_t c) { return std::iswupper(c) || std::iswdigit(c) || c == L'_'; }))
            << item->text;
        // Neither a name nor an id may appear twice in the catalogue.
        EXPECT_TRUE(names.insert(item->text).second) << "twice: " << item->text;
        EXPECT_TRUE(ids.insert(item->id).second) << "twice: " << item->id;
        byName[item->text] = item->id;
    }
    EXPECT_EQ(items.size(), 154u);
    // Sample symbols with the ids they must name.
    const std::pair<const wchar_t*, unsigned> samples[] = {
        {L"LIST_EDITCTRL", 32771}, {L"LIST_STAT5", 32782},      {L"ZTFILE_CRP", 32930},
        {L"ID_VIEW_ZYPLANE", 32941}, {L"ID_VIEW_ROTCENTER", 32964}, {L"ID_VM_SHOWSETPOINT", 33229},
        {L"BTN_PRINT", 1273},        {L"BTN_CLOSE", 1772},          {L"TREE_TOOLPATH", 33311},
    };
    for (const auto& [name, id] : samples)
        EXPECT_EQ(byName[name], id) << name;
}

// Skips each doubled ampersand and returns the upper-cased character after the first single one:
// for "&&File(&F)" it passes index 0, finds 7 and returns 'F'; no ampersand, or one at the end,
// gives 0.
wchar_t Mnemonic(const std::wstring& text)
{
    for (std::size_t i = text.find(L'&'); i != std::wstring::npos && i + 1 < text.size();
         i = text.find(L'&', i + 2))
        if (text[i + 1] != L'&')
            return static_cast<wchar_t>(std::towupper(text[i + 1]));
    return 0;
}

// Each call keeps its own map, so clashes count within one level only; a popup's own text counts
// at its parent's level, and its items are checked in a fresh call.
void ExpectUniqueMnemonics(const std::vector<MenuItem>& items, const std::string& where)
{
    std::map<wchar_t, std::wstring> seen;
    for (const MenuItem& item : items) {
        if (wchar_t key = Mnemonic(item.text)) {
            auto [it, added] = seen.emplace(key, item.text);
            EXPECT_TRUE(added) << where << ": " << item.text << " clashes with " << it->second;
        }
        if (item.popup)
            ExpectUniqueMnemonics(item.items, where);
    }
}

TEST_F(Menus, NoTwoItemsOfOnePopupShareAMnemonic)
{
    // Walks every menu resource of the library, popups included.
    for (unsigned id : Library().Ids(RT_MENU))
        ExpectUniqueMnemonics(LibraryMenu(id), "menu " + std::to_string(id));
}

}  // namespace
}  // namespace ztres_test
