// Every dialog of ztres_ja as ztcore shows it, measured with the dialog's own
// font: each text fits its control, and each control lies inside its dialog.
// The prefix draws "MS Shell Dlg" as a Japanese desktop does, so a text that
// is cut off here is cut off there.
#include "DialogPreview.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/ResourceModule.h"
#include "zt_testing/Display.h"

namespace {

using ztres_preview::ControlView;
using ztres_preview::DialogPreview;
using ztres_preview::ResLibrary;
using ztres_preview::Utf8;

// Room a button keeps around its text: the 3-D edge and the focus rectangle.
int ButtonMargin()
{
    return GetSystemMetrics(SM_CXEDGE) + 1;
}

// Where the text of a check box or option button starts: after the glyph
// and a gap, as wide as the menu check mark so that it holds on Windows too.
int GlyphRoom()
{
    return GetSystemMetrics(SM_CXMENUCHECK) + 4;
}

// How a control lays out its text, and the room it gives it in pixels.
struct TextRoom {
    enum Kind { kNoText, kOneLine, kWrapping } kind = kNoText;
    int width = 0;
    int height = 0;  // lines of a wrapping text must fit it
};

TextRoom RoomFor(const ControlView& c, int averageCharWidth)
{
    const int width = c.rect.right - c.rect.left;
    const int height = c.rect.bottom - c.rect.top;
    const std::wstring& cls = c.windowClass;
    if (lstrcmpiW(cls.c_str(), L"Button") == 0 || cls == L"MfcMenuButton") {
        switch (c.style & BS_TYPEMASK) {
        case BS_PUSHBUTTON:
        case BS_DEFPUSHBUTTON:
            return {TextRoom::kOneLine, width - 2 * ButtonMargin(), height};
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE:
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            return {TextRoom::kOneLine, width - GlyphRoom() - 1, height};
        case BS_GROUPBOX:
            // The caption sits in the top line, inset from both corners.
            return {TextRoom::kOneLine, width - 2 * averageCharWidth, height};
        default:
            return {};
        }
    }
    if (cls == L"MfcLink")
        return {TextRoom::kOneLine, width, height};
    if (lstrcmpiW(cls.c_str(), L"Static") == 0) {
        const int border = (c.style & WS_BORDER) ? 2 * GetSystemMetrics(SM_CXBORDER) : 0;
        switch (c.style & SS_TYPEMASK) {
        case SS_LEFT:
        case SS_CENTER:
        case SS_RIGHT:
            if (c.style & SS_SUNKEN)
                return {};  // a value line: the host fills it with data
            if (c.style & SS_CENTERIMAGE)  // a one-line static, centred vertically
                return {TextRoom::kOneLine, width - border, height - border};
            return {TextRoom::kWrapping, width - border, height - border};
        case SS_LEFTNOWORDWRAP:
        case SS_SIMPLE:
            return {TextRoom::kOneLine, width - border, height - border};
        default:
            return {};  // pictures, frames, owner-drawn
        }
    }
    return {};  // edits, lists and the like show data, not a caption
}

// Empty when the text fits, else what is missing.
std::string Misfit(HDC dc, const ControlView& c, const TextRoom& room, int lineHeight)
{
    // Without DT_NOPREFIX, "&" marks the mnemonic and takes no room.
    RECT need = {0, 0, room.width, 0};
    std::ostringstream out;
    if (room.kind == TextRoom::kOneLine) {
        DrawTextW(dc, c.text.c_str(), -1, &need, DT_CALCRECT | DT_SINGLELINE);
        if (need.right > room.width)
            out << "needs " << need.right << " px in one line, has " << room.width;
        else if (need.bottom > room.height)
            out << "needs " << need.bottom << " px of height, has " << room.height;
    } else {
        DrawTextW(dc, c.text.c_str(), -1, &need, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS);
        if (need.right > room.width)
            out << "a word needs " << need.right << " px, the control has " << room.width;
        else if (need.bottom > room.height)
            out << "takes " << (need.bottom + lineHeight - 1) / lineHeight << " lines of "
                << room.width << " px, room for " << room.height / lineHeight;
    }
    return out.str();
}

std::string Text(const RECT& r)
{
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ") - (" +
           std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
}

bool Inside(const RECT& inner, const RECT& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// One line for each control of the dialog whose text is cut or that lies
// outside the dialog, naming the dialog, the control and its text.
std::vector<std::string> Faults(const DialogPreview& preview, unsigned dialogId)
{
    std::vector<std::string> faults;
    const RECT client = preview.ClientRect();
    HDC dc = GetDC(preview.Dialog());
    HGDIOBJ old = SelectObject(dc, preview.Font());
    TEXTMETRICW metrics = {};
    GetTextMetricsW(dc, &metrics);
    for (const ControlView& c : preview.Controls()) {
        const std::string where = "dialog " + std::to_string(dialogId) + ", control " +
                                  std::to_string(c.id) + " (" + Utf8(c.windowClass) + ") \"" +
                                  Utf8(c.text) + "\": ";
        if (!Inside(c.rect, client))
            faults.push_back(where + "lies at " + Text(c.rect) + ", outside its dialog " +
                             Text(client));
        const TextRoom room = RoomFor(c, metrics.tmAveCharWidth);
        if (room.kind == TextRoom::kNoText || c.text.empty())
            continue;
        const std::string misfit = Misfit(dc, c, room, metrics.tmHeight);
        if (!misfit.empty())
            faults.push_back(where + misfit);
    }
    SelectObject(dc, old);
    ReleaseDC(preview.Dialog(), dc);
    return faults;
}

class DialogFitTest : public testing::Test {
protected:
    void SetUp() override
    {
        ZT_REQUIRE_DISPLAY();
        ASSERT_NE(library.Module(), nullptr) << "load error " << library.LoadError();
    }

    ResLibrary library{L"ztres_ja.dll"};
};

// Measuring with another face would hide cut texts or invent them: a
// proportional stand-in widens the dialog unit, and Japanese text then
// looks narrower than it is.
TEST_F(DialogFitTest, TheDialogFontIsMeasuredAsOnAJapaneseDesktop)
{
    DialogPreview preview(library.Module(), 313);
    ASSERT_NE(preview.Dialog(), nullptr);
    HDC dc = GetDC(preview.Dialog());
    HGDIOBJ old = SelectObject(dc, preview.Font());
    const wchar_t fullWidth[] = L"日本語のテキスト";  // eight full-width glyphs
    SIZE extent = {};
    GetTextExtentPoint32W(dc, fullWidth, 8, &extent);
    SelectObject(dc, old);
    ReleaseDC(preview.Dialog(), dc);

    RECT units = {0, 0, 64, 8};  // eight glyphs of 8 dialog units each
    MapDialogRect(preview.Dialog(), &units);
    EXPECT_NEAR(extent.cx, units.right, units.right / 16)
        << "eight full-width glyphs should take about 64 dialog units";
}

TEST_F(DialogFitTest, EveryTextFitsItsControlInsideItsDialog)
{
    const std::vector<unsigned> ids = ztres_test::Library().Ids(RT_DIALOG);
    ASSERT_EQ(ids.size(), 191u);
    for (unsigned id : ids) {
        DialogPreview preview(library.Module(), id);
        ASSERT_NE(preview.Dialog(), nullptr)
            << "dialog " << id << ": error " << preview.CreateError();
        for (const std::string& fault : Faults(preview, id))
            ADD_FAILURE() << fault;
    }
}

// The check catches a control set back to the width it once had.
TEST_F(DialogFitTest, ANarrowedControlIsReported)
{
    struct Case {
        unsigned dialog;
        int control;
        int width;  // dialog units
        const char* fault;
    };
    const Case cases[] = {
        {579, 2181, 92, "needs"},           // a check box: its text in one line
        {815, 2746, 151, "takes 2 lines"},  // a one-line static that wraps
        {313, 1048, 47, "needs"},           // a push button
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dialog " << c.dialog << ", control " << c.control);
        DialogPreview preview(library.Module(), c.dialog);
        ASSERT_NE(preview.Dialog(), nullptr);
        ASSERT_TRUE(Faults(preview, c.dialog).empty());
        HWND control = GetDlgItem(preview.Dialog(), c.control);
        ASSERT_NE(control, nullptr);
        RECT units = {0, 0, c.width, 0};
        MapDialogRect(preview.Dialog(), &units);
        RECT now;
        GetWindowRect(control, &now);
        SetWindowPos(control, nullptr, 0, 0, units.right, now.bottom - now.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        const std::vector<std::string> faults = Faults(preview, c.dialog);
        ASSERT_EQ(faults.size(), 1u);
        EXPECT_NE(faults[0].find("control " + std::to_string(c.control)), std::string::npos)
            << faults[0];
        EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
    }
}

}  // namespace
