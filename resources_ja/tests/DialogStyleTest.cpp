// Style rules over every dialog template of the library, read from the built
// DLL: the ones a keyboard user meets (groups of option buttons, mnemonics of
// labels) and the ones a reviewer of Windows dialogs sees (title bars,
// sliders). Each failure names the dialog, the control and the rule.
#include "support/Formats.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

namespace ztres_test {
namespace {

class DialogStyle : public ::testing::Test {
protected:
    // Each template is read once; one that cannot be read is kept out of the
    // rules and reported by its own test.
    static void SetUpTestSuite()
    {
        for (unsigned id : Library().Ids(RT_DIALOG)) {
            try {
                dialogs_[id] = ParseDialog(Library().Data(RT_DIALOG, id).value_or(Bytes()));
            } catch (const std::exception& error) {
                unreadable_[id] = error.what();
            }
        }
    }
    static void TearDownTestSuite()
    {
        dialogs_.clear();
        unreadable_.clear();
    }
    void SetUp() override
    {
        ASSERT_TRUE(Library().IsLoaded()) << "ztres_ja.dll did not load";
        ASSERT_FALSE(dialogs_.empty());
    }

    static std::map<unsigned, DialogTemplate> dialogs_;
    static std::map<unsigned, std::string> unreadable_;
};

std::map<unsigned, DialogTemplate> DialogStyle::dialogs_;
std::map<unsigned, std::string> DialogStyle::unreadable_;

bool IsClass(const DialogControl& c, const wchar_t* name)
{
    return _wcsicmp(c.windowClass.c_str(), name) == 0;
}

bool IsOptionButton(const DialogControl& c)
{
    const DWORD type = c.style & BS_TYPEMASK;
    return IsClass(c, L"BUTTON") && (type == BS_AUTORADIOBUTTON || type == BS_RADIOBUTTON);
}

// A static control that shows its text, and so its mnemonic, as a label.
bool IsTextLabel(const DialogControl& c)
{
    if (!IsClass(c, L"STATIC") || (c.style & SS_NOPREFIX))
        return false;
    switch (c.style & SS_TYPEMASK) {
    case SS_LEFT: case SS_CENTER: case SS_RIGHT: case SS_SIMPLE: case SS_LEFTNOWORDWRAP:
        return true;
    default:
        return false;
    }
}

// "&&" shows an ampersand; a single '&' marks the next character.
bool HasMnemonic(const std::wstring& text)
{
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != L'&')
            continue;
        if (text[i + 1] != L'&')
            return true;
        ++i;
    }
    return false;
}

bool StartsGroup(const DialogControl& c) { return (c.style & WS_GROUP) != 0; }

std::string Place(unsigned dialog, const DialogControl& c)
{
    return (::testing::Message() << "dialog " << dialog << ", control " << static_cast<int>(c.id)
                                 << " (" << c.windowClass << " \"" << TextOf(c) << "\")")
        .GetString();
}

TEST_F(DialogStyle, EveryTemplateReadsToItsEnd)
{
    for (const auto& [id, error] : unreadable_)
        ADD_FAILURE() << "dialog " << id << ": " << error;
}

TEST_F(DialogStyle, RunsOfOptionButtonsAreGroupsOfTheirOwn)
{
    int runs = 0;
    for (const auto& [id, d] : dialogs_) {
        const DialogControl* previous = nullptr;
        for (const DialogControl& c : d.controls) {
            const bool afterOption = previous && IsOptionButton(*previous);
            if (IsOptionButton(c) && !afterOption) {
                ++runs;
                EXPECT_TRUE(StartsGroup(c)) << Place(id, c)
                    << ": the first of a run of option buttons starts no group";
                EXPECT_TRUE(c.style & WS_TABSTOP) << Place(id, c)
                    << ": the first of a run of option buttons is no tab stop";
            }
            if (!IsOptionButton(c) && afterOption) {
                EXPECT_TRUE(StartsGroup(c)) << Place(id, c) << ": the control after a run of option "
                                               "buttons starts no group, so the arrow keys run on into it";
            }
            previous = &c;
        }
    }
    EXPECT_GT(runs, 0);
}

TEST_F(DialogStyle, LabelsWithAMnemonicStartAGroup)
{
    int labels = 0;
    for (const auto& [id, d] : dialogs_) {
        for (const DialogControl& c : d.controls) {
            if (!IsTextLabel(c) || !HasMnemonic(TextOf(c)))
                continue;
            ++labels;
            EXPECT_TRUE(StartsGroup(c)) << Place(id, c)
                << ": a label with a mnemonic starts no group, so its key misses the control after it";
        }
    }
    EXPECT_GT(labels, 0);
}

TEST_F(DialogStyle, TemplatesWithoutACaptionHaveNoTitleBar)
{
    int barePopups = 0;
    for (const auto& [id, d] : dialogs_) {
        if (!d.caption.empty())
            continue;
        barePopups += (d.style & WS_POPUP) != 0;
        EXPECT_NE(d.style & WS_CAPTION, static_cast<DWORD>(WS_CAPTION))
            << "dialog " << id << ": designed without a caption, but has a title bar";
        EXPECT_FALSE(d.style & WS_SYSMENU)
            << "dialog " << id << ": designed without a caption, but has a system menu";
    }
    EXPECT_GT(barePopups, 0);
}

TEST_F(DialogStyle, SlidersCarryTheStyleOfTheDialogData)
{
    // The slider cells of the dialog data: a horizontal bar with its marks on
    // both sides, no tick marks, reached by Tab.
    const std::set<std::pair<unsigned, DWORD>> sliders = {
        {323, 1255}, {324, 1286}, {332, 1331}, {334, 1355}, {562, 1593},
    };
    const DWORD barStyle = TBS_HORZ | TBS_BOTH | TBS_NOTICKS;
    std::set<std::pair<unsigned, DWORD>> found;
    for (const auto& [id, d] : dialogs_) {
        for (const DialogControl& c : d.controls) {
            if (!IsClass(c, TRACKBAR_CLASSW))
                continue;
            found.insert({id, c.id});
            EXPECT_EQ(c.style & 0xFFFF, barStyle) << Place(id, c) << ": slider style 0x" << std::hex
                                                  << (c.style & 0xFFFF) << " instead of 0x" << barStyle;
            EXPECT_TRUE(c.style & WS_TABSTOP) << Place(id, c) << ": a slider that Tab does not reach";
        }
    }
    EXPECT_EQ(found, sliders);
}

}  // namespace
}  // namespace ztres_test
