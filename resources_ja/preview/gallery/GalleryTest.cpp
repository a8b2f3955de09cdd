// The gallery of ztres_ja, written into a temporary folder: its index shows
// every resource it draws under its id, and the dialog pictures show the
// dialogs rather than an empty window.
#include "Gallery.h"

#include <gtest/gtest.h>
#include <objbase.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "Picture.h"
#include "support/ResourceModule.h"
#include "zt_testing/Display.h"
#include "zt_testing/TempFolder.h"

namespace {

using ztres_gallery::Picture;

std::string ReadFile(const std::wstring& path)
{
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(GalleryTest, ShowsEveryDialogToolbarImageAndMenuOfTheLibrary)
{
    ZT_REQUIRE_DISPLAY();
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    {
        zt_testing::TempFolder folder(L"zt-gallery");
        ztres_gallery::GalleryReport report = ztres_gallery::WriteGallery(L"ztres_ja.dll", folder.Path());
        for (const std::wstring& failure : report.failures)
            ADD_FAILURE() << std::string(failure.begin(), failure.end());
        const std::string index = ReadFile(folder.PathOf(L"index.html"));
        ASSERT_FALSE(index.empty());

        // Each kind of resource, the prefix of its entries and pictures.
        struct Kind {
            const wchar_t* type;
            const char* prefix;
            bool picture;
        };
        const Kind kinds[] = {
            {RT_DIALOG, "dialog", true},
            {MAKEINTRESOURCEW(241), "toolbar", true},
            {RT_GROUP_ICON, "icon", true},
            {RT_GROUP_CURSOR, "cursor", true},
            {RT_MENU, "menu", false},
            {RT_ACCELERATOR, "accelerators", false},
        };
        ztres_test::ResourceModule library(L"ztres_ja.dll");
        ASSERT_TRUE(library.IsLoaded());
        int pictures = 0;
        for (const Kind& kind : kinds) {
            const std::vector<unsigned> ids = library.Ids(kind.type);
            EXPECT_FALSE(ids.empty()) << kind.prefix;
            for (unsigned id : ids) {
                const std::string name = std::string(kind.prefix) + "-" + std::to_string(id);
                EXPECT_NE(index.find("id=\"" + name + "\""), std::string::npos) << name << " is not in the index";
                if (!kind.picture)
                    continue;
                ++pictures;
                EXPECT_NE(index.find("src=\"" + name + ".png\""), std::string::npos) << name;
                std::unique_ptr<Picture> picture =
                    Picture::LoadPng(folder.PathOf(std::wstring(name.begin(), name.end()) + L".png"));
                ASSERT_NE(picture, nullptr) << name << ".png cannot be read";
                // 756 is a pop-up without caption and controls: an empty window.
                if (kind.type == RT_DIALOG && id != 756) {
                    EXPECT_FALSE(picture->IsPlain()) << name << ".png shows an empty window";
                }
            }
        }
        EXPECT_EQ(library.Ids(RT_DIALOG).size(), 191u);
        // The other bitmaps are drawn besides the toolbar strips.
        EXPECT_GT(report.pictures, pictures);

        // A menu item's shortcut hint, the text after its tab, is shown apart.
        EXPECT_NE(index.find("コピー(<u>C</u>) <kbd>Ctrl+C</kbd>"), std::string::npos);
    }
    CoUninitialize();
}

}  // namespace
