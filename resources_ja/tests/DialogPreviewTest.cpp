// The dialog preview shows ztres_ja's dialogs as ztcore does: created from
// the library's templates, with the library's strings put in by id.
#include "DialogPreview.h"

#include <gtest/gtest.h>

#include <string>

#include "zt_testing/Display.h"

namespace {

using ztres_preview::ControlView;
using ztres_preview::DialogPreview;
using ztres_preview::ResLibrary;

const ControlView* Find(const std::vector<ControlView>& controls, int id)
{
    for (const ControlView& c : controls)
        if (c.id == id) return &c;
    return nullptr;
}

TEST(DialogPreviewTest, PutsTheStringsOfTheIdsIntoTheDialog)
{
    ZT_REQUIRE_DISPLAY();
    ResLibrary library(L"ztres_ja.dll");
    ASSERT_NE(library.Module(), nullptr) << "load error " << library.LoadError();

    struct Case {
        unsigned dialog;
        const wchar_t* caption;
        int control;
        const wchar_t* windowClass;
        const wchar_t* text;
    };
    const Case cases[] = {
        // A page: created inside a frame of its own, caption from string 331.
        {331, L"全般", 1122, L"Button", L"ソリッド切削する"},
        // No string under 570: the template's caption stays; so does the
        // design text of a control without a string.
        {570, L"IDD_MESSAGE", 2115, L"Button", L"終了"},
        {570, L"IDD_MESSAGE", 2143, L"Button", L"Detail"},
        // The class library's link control, here a stand-in.
        {570, L"IDD_MESSAGE", 2741, L"MfcLink", L"Support"},
        // A panel without a caption.
        {105, L"", 1273, L"Button", L"印刷"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dialog " << c.dialog << ", control " << c.control);
        DialogPreview preview(library.Module(), c.dialog);
        ASSERT_NE(preview.Dialog(), nullptr) << "error " << preview.CreateError();
        EXPECT_EQ(preview.Caption(), c.caption);
        EXPECT_NE(preview.Font(), nullptr);
        const auto controls = preview.Controls();
        const ControlView* control = Find(controls, c.control);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->windowClass, c.windowClass);
        EXPECT_EQ(control->text, c.text);
    }
}

TEST(DialogPreviewTest, ChildTemplatesLieInATopLevelFrame)
{
    ZT_REQUIRE_DISPLAY();
    ResLibrary library(L"ztres_ja.dll");
    ASSERT_NE(library.Module(), nullptr);

    DialogPreview page(library.Module(), 331);
    ASSERT_NE(page.Dialog(), nullptr);
    EXPECT_NE(page.TopLevel(), page.Dialog());
    EXPECT_EQ(GetParent(page.Dialog()), page.TopLevel());
    RECT frame, dialog;
    GetWindowRect(page.TopLevel(), &frame);
    GetWindowRect(page.Dialog(), &dialog);
    EXPECT_TRUE(EqualRect(&frame, &dialog));

    DialogPreview popup(library.Module(), 313);
    ASSERT_NE(popup.Dialog(), nullptr);
    EXPECT_EQ(popup.TopLevel(), popup.Dialog());

    DialogPreview missing(library.Module(), 100);
    EXPECT_EQ(missing.Dialog(), nullptr);
    EXPECT_NE(missing.CreateError(), 0u);
}

}  // namespace
