/*
 * Checks the bitmaps, custom toolbars, icon groups and cursor groups held in the loaded resource
 * library against fixed expectations. ReadDib walks an uncompressed DIB header with a Reader and
 * checks that the resource is exactly the size its palette and rows need. Bitmap, the toolbar and
 * drawing tests, and ExpectImage for icon and cursor images all go through ReadDib. Toolbar cases
 * pair each type-241 resource with the bitmap strip of the same id and, where given, with a twin
 * toolbar whose button list must match. Icon and cursor tests parse each group directory with
 * ReadGroup, then check every image it names with ExpectImage, which also has Windows build a
 * handle from the bytes.
 */
#include "support/DibPixels.h"
#include "support/Formats.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace ztres_test {
namespace {

// Numeric resource type of the toolbar resources, passed through MAKEINTRESOURCEW.
const std::uint16_t kCustomToolbar = 241;

// The header fields the tests compare; ReadDib fills them and reads past the rest of the header.
struct Dib {
    std::int32_t width = 0;
    std::int32_t height = 0;  // icons and cursors count the mask rows too
    std::uint16_t planes = 0;
    std::uint16_t bits = 0;
};

// Checks the header of an uncompressed DIB and that the resource holds
// exactly its palette and rows (and an icon's mask rows).
Dib ReadDib(const Bytes& bytes, std::size_t offset, bool withMask)
{
    // Reading starts at offset, so a cursor image can pass 4 to step over its hot spot.
    Reader reader(bytes, offset);
    std::uint32_t headerSize = reader.U32();
    Dib dib;
    dib.width = reader.I32();
    dib.height = reader.I32();
    dib.planes = reader.U16();
    dib.bits = reader.U16();
    std::uint32_t compression = reader.U32();
    reader.U32();  // image size
    // The horizontal and vertical resolutions, not checked.
    reader.U32();
    reader.U32();
    std::uint32_t colours = reader.U32();
    EXPECT_EQ(headerSize, 40u);
    EXPECT_EQ(dib.planes, 1u);
    EXPECT_EQ(compression, static_cast<std::uint32_t>(BI_RGB));
    // A zero colour count at 8 bits or fewer means a full palette: 4 bits gives 16 entries, 64
    // bytes; above 8 bits the count stays as read.
    if (dib.bits <= 8 && colours == 0)
        colours = 1u << dib.bits;
    // With a mask the header height counts the XOR and AND rows together, so a 32-wide icon
    // reporting 64 has 32 pixel rows.
    std::size_t rows = withMask ? dib.height / 2 : dib.height;
    // Each row pads to a 4-byte boundary: 16 pixels at 4 bits gives (64 + 31) / 32 * 4 = 8 bytes,
    // at 24 bits (384 + 31) / 32 * 4 = 48.
    std::size_t stride = (dib.width * dib.bits + 31) / 32 * 4;
    // The mask is 1 bit per pixel, padded the same way: 16 pixels need 4 bytes a row.
    std::size_t maskStride = withMask ? (dib.width + 31) / 32 * 4 : 0;
    // Measured from offset, so a cursor's hot spot is left out; a 16 x 16 4-bit strip must be 40 +
    // 64 + 16 * 8 = 232 bytes.
    EXPECT_EQ(bytes.size() - offset, headerSize + 4 * colours + rows * (stride + maskStride));
    return dib;
}

// A plain bitmap resource has no leading bytes and no mask.
Dib Bitmap(unsigned id)
{
    return ReadDib(LibraryData(RT_BITMAP, id), 0, false);
}

class Images : public ::testing::Test {
protected:
    // An assertion failing in SetUp ends the test before its body runs.
    void SetUp() override { ASSERT_TRUE(Library().IsLoaded()) << "ztres_ja.dll did not load"; }
};

// One expected toolbar; its strip is the RT_BITMAP resource with the same id.
struct ToolbarCase {
    unsigned id;
    // Length of the toolbar's whole item list.
    std::size_t items;
    // Length of the list that Buttons() returns.
    std::size_t buttons;
    std::uint16_t bits;   // of the strip
    unsigned twin;        // 0: none
    // A nonzero count lets the strip hold more images than buttons, as toolbar 179 has 41 images
    // for 19 buttons.
    std::size_t images;   // 0: one per button
};

// Twins pair a 4-bit strip with a 24-bit one and share their buttons even where the item counts
// differ, as 543 has 28 items and 544 has 27, both with 25 buttons.
const ToolbarCase kToolbars[] = {
    {128, 36, 26, 4, 129, 0},  {129, 36, 26, 24, 128, 0},  {175, 6, 4, 4, 0, 0},
    {177, 10, 7, 4, 178, 0},   {178, 10, 7, 24, 177, 0},   {179, 22, 19, 4, 0, 41},
    {202, 4, 3, 4, 0, 0},      {211, 5, 3, 24, 0, 0},      {213, 10, 8, 4, 0, 0},
    {476, 34, 26, 4, 477, 0},  {477, 34, 26, 24, 476, 0},  {543, 28, 25, 24, 544, 0},
    {544, 27, 25, 4, 543, 0},  {548, 29, 23, 4, 550, 0},   {550, 29, 23, 24, 548, 0},
    {553, 19, 15, 4, 555, 0},  {555, 19, 15, 24, 553, 0},  {572, 16, 10, 4, 574, 0},
    {574, 16, 10, 24, 572, 0}, {601, 16, 12, 4, 602, 0},   {602, 16, 12, 24, 601, 0},
    {604, 13, 10, 4, 605, 0},  {605, 13, 10, 24, 604, 0},  {632, 6, 4, 4, 0, 0},
    {634, 21, 15, 4, 635, 0},  {635, 21, 15, 24, 634, 0},  {649, 9, 9, 4, 0, 0},
    {651, 5, 5, 4, 0, 0},      {653, 34, 26, 4, 654, 27},  {654, 34, 26, 24, 653, 27},
    {659, 1, 1, 4, 0, 0},      {664, 5, 3, 4, 0, 0},       {676, 5, 3, 4, 0, 0},
    {692, 14, 14, 4, 0, 0},    {694, 6, 6, 4, 0, 0},       {713, 7, 6, 4, 0, 0},
    {739, 11, 11, 4, 740, 0},  {740, 11, 11, 24, 739, 0},  {761, 10, 10, 4, 0, 0},
    {788, 9, 6, 4, 0, 0},      {800, 1, 1, 4, 0, 0},       {830, 9, 7, 4, 0, 0},
    {2261, 26, 17, 4, 2262, 0}, {2262, 25, 17, 24, 2261, 0}, {2263, 32, 22, 4, 2264, 0},
    {2264, 32, 22, 24, 2263, 0}, {2267, 17, 12, 4, 2268, 0}, {2268, 17, 12, 24, 2267, 0},
};

TEST_F(Images, EachToolbarFitsItsStripAndItsTwin)
{
    for (const ToolbarCase& c : kToolbars) {
        SCOPED_TRACE("toolbar " + std::to_string(c.id));
        // Toolbar resources are looked up by the numeric type 241 and the case's id.
        Toolbar toolbar = ParseToolbar(LibraryData(MAKEINTRESOURCEW(kCustomToolbar), c.id));
        EXPECT_EQ(toolbar.version, 1u);
        EXPECT_EQ(toolbar.width, 16u);
        EXPECT_EQ(toolbar.height, 16u);
        EXPECT_EQ(toolbar.items.size(), c.items);
        std::vector<std::uint16_t> buttons = toolbar.Buttons();
        EXPECT_EQ(buttons.size(), c.buttons);
        // Turning the buttons into a set and comparing sizes catches a command id that appears
        // twice.
        EXPECT_EQ(std::set<std::uint16_t>(buttons.begin(), buttons.end()).size(), buttons.size())
            << "a command with two buttons";
        // The item list may neither begin nor end with a zero item.
        EXPECT_NE(toolbar.items.front(), 0u);
        EXPECT_NE(toolbar.items.back(), 0u);

        Dib strip = Bitmap(c.id);
        EXPECT_EQ(strip.height, 16);
        EXPECT_EQ(strip.bits, c.bits);
        // Images sit side by side 16 pixels wide, so width / 16 counts them; toolbar 179's strip
        // must be 41 * 16 = 656 pixels wide.
        EXPECT_EQ(strip.width % 16, 0);
        EXPECT_EQ(static_cast<std::size_t>(strip.width / 16), c.images ? c.images : c.buttons);
        EXPECT_GE(static_cast<std::size_t>(strip.width / 16), buttons.size());

        if (c.twin) {
            // The twin's buttons must match in the same order, not just as a set.
            EXPECT_EQ(ParseToolbar(LibraryData(MAKEINTRESOURCEW(kCustomToolbar), c.twin)).Buttons(), buttons);
        }
    }
}

// Every bitmap in the library is read, so each also passes ReadDib's size checks; the depth totals
// add up to 154 bitmaps.
TEST_F(Images, BitmapsHaveTheirDepths)
{
    std::map<std::uint16_t, int> depths;
    for (unsigned id : Library().Ids(RT_BITMAP))
        ++depths[Bitmap(id).bits];
    EXPECT_EQ(depths, (std::map<std::uint16_t, int>{{1, 6}, {4, 78}, {24, 67}, {32, 3}}));
}

TEST_F(Images, DrawingsHaveTheirSizesAndDepths)
{
    struct Case {
        unsigned id;
        std::int32_t width, height;
        std::uint16_t bits;  // 0: any
    };
    // Expected size and depth of the large drawings and banners, by id.
    const Case cases[] = {
        // dimension grids of 200-pixel cells
        {537, 1600, 600, 4}, {552, 1400, 600, 4}, {547, 1000, 200, 0},
        {816, 1000, 200, 0}, {811, 1000, 300, 0}, {817, 1800, 200, 24},
        // banners: the product name with the edition word or not
        {474, 576, 192, 24}, {475, 576, 192, 24}, {480, 576, 192, 24},
        {481, 576, 192, 32}, {482, 576, 192, 32}, {483, 576, 192, 32},
    };
    for (const Case& c : cases) {
        Dib dib = Bitmap(c.id);
        EXPECT_EQ(dib.width, c.width) << c.id;
        EXPECT_EQ(dib.height, c.height) << c.id;
        if (c.bits) {
            EXPECT_EQ(dib.bits, c.bits) << c.id;
        }
    }
    // These monochrome bitmaps are rows of 128 x 128 cells of any count.
    for (unsigned id : IdList("456-458, 525, 720, 722")) {
        Dib dib = Bitmap(id);
        EXPECT_EQ(dib.bits, 1u) << id;
        EXPECT_EQ(dib.height, 128) << id;
        EXPECT_EQ(dib.width % 128, 0) << id << ": cells of 128 x 128";
    }
}

TEST_F(Images, OnlyThe32BitBannersLieOnATintedBackground)
{
    // The left edge, beside the logo, shows nothing but the background.
    for (unsigned id : IdList("474, 475, 480-483")) {
        // Decodes the banner's pixels, without a mask.
        const DibPixels banner = DecodeDib(LibraryData(RT_BITMAP, id), 0, false);
        const bool tinted = banner.bits == 32;
        // Samples column 4 every 8 rows, 24 pixels over the 192 rows.
        for (std::int32_t y = 0; y < 192; y += 8) {
            const Rgba pixel = banner.At(4, y);
            // The packed pixel holds red in the top byte, then green and blue; the low byte is not
            // looked at.
            const unsigned r = pixel >> 24, g = pixel >> 16 & 0xFF, b = pixel >> 8 & 0xFF;
            // Equal channels mean a grey, white or black pixel, untinted.
            const bool neutral = r == g && g == b;
            // Every sample must be tinted exactly when the banner is 32-bit.
            EXPECT_EQ(!neutral, tinted) << "banner " << id << ", row " << y;
        }
    }
}

TEST_F(Images, FurtherStripsAreRowsOfSquareImages)
{
    // Collects every bitmap id another test already covers, so the rest are the plain image
    // strips.
    std::set<unsigned> others;
    for (const ToolbarCase& c : kToolbars)
        others.insert(c.id);
    for (unsigned id : IdList("351-356, 467-470, 456-458, 525, 720, 722, 537, 552, 547, 816, 811, 817, "
                              "474, 475, 480-483"))
        others.insert(id);
    // These strips may be 9 or 15 high; all others 16, 32 or 64.
    const std::set<unsigned> small = {472, 473, 662, 666, 667, 670, 671, 785, 819};
    std::size_t strips = 0;
    for (unsigned id : Library().Ids(RT_BITMAP)) {
        if (others.count(id))
            continue;
        ++strips;
        Dib dib = Bitmap(id);
        std::set<std::int32_t> heights = small.count(id) ? std::set<std::int32_t>{9, 15}
                                                         : std::set<std::int32_t>{16, 32, 64};
        EXPECT_TRUE(heights.count(dib.height)) << id << " is " << dib.height << " high";
        // A width that is a multiple of the height makes the strip a row of square images, e.g.
        // 320 x 32 holds 10.
        EXPECT_EQ(dib.width % dib.height, 0) << id;
        EXPECT_TRUE(dib.bits == 4 || dib.bits == 24) << id;
    }
    // The count pins down how many bitmaps fall outside the other tests.
    EXPECT_EQ(strips, 78u) << "the bitmaps but the toolbar strips, diagrams, sketches and banners";
}

// A group's directory, checked as it is read.
std::vector<GroupImage> ReadGroup(const Bytes& bytes, std::uint16_t type)
{
    // Checks each entry while reading and returns the entries in directory order.
    const GroupDirectory group = ParseGroupDirectory(bytes);
    EXPECT_EQ(group.reserved, 0u);
    EXPECT_EQ(group.type, type);
    for (const GroupImage& entry : group.images) {
        // Only a cursor's directory height includes the mask rows; an icon entry must be square.
        if (type == kCursorGroup)
            EXPECT_EQ(entry.height, entry.width * 2) << "a cursor's height counts its mask";
        else
            EXPECT_EQ(entry.height, entry.width);
        EXPECT_EQ(entry.planes, 1u);
    }
    return group.images;
}

// The colour count an icon's directory entry gives an image of this depth:
// the palette's size below 8 bits, else 0.
unsigned ColourCount(std::uint16_t bits)
{
    // 1 bit gives 2 colours, 4 bits 16; 8 bits or more give 0.
    return bits < 8 ? 1u << bits : 0u;
}

// The image resource agrees with its directory entry, and Windows makes an
// icon or cursor of it. A cursor's image begins with its hot spot.
void ExpectImage(const wchar_t* type, const GroupImage& entry, bool cursor)
{
    SCOPED_TRACE("image " + std::to_string(entry.image));
    Bytes image = LibraryData(type, entry.image);
    // Cursor images carry 4 bytes of hot spot before the header; both kinds carry a mask.
    Dib dib = ReadDib(image, cursor ? 4 : 0, true);
    EXPECT_EQ(static_cast<unsigned>(dib.width), entry.width);
    // Both count the mask rows in a cursor's entry; an icon's entry does not.
    EXPECT_EQ(static_cast<unsigned>(dib.height), cursor ? entry.height : entry.height * 2);
    EXPECT_EQ(entry.planes, dib.planes) << "the directory's planes";
    EXPECT_EQ(entry.bits, dib.bits) << "the directory's bit count";
    if (!cursor) {
        // The colour count is checked only for icon entries.
        EXPECT_EQ(static_cast<unsigned>(entry.colours), ColourCount(dib.bits))
            << "the directory's colour count for " << dib.bits << "-bit pixels";
    }
    // The size is compared with the whole resource, hot spot included for a cursor.
    EXPECT_EQ(entry.bytes, image.size()) << "the directory's size of the image";
    // The third argument picks icon or cursor, 0x00030000 is the format version the call expects,
    // and zero sizes without LR_DEFAULTSIZE keep the image's own size.
    HICON handle = CreateIconFromResourceEx(image.data(), static_cast<DWORD>(image.size()), !cursor,
                                            0x00030000, 0, 0, LR_DEFAULTCOLOR);
    EXPECT_NE(handle, nullptr);
    // The handle only proves Windows accepts the image, so it is released at once.
    if (handle)
        DestroyIcon(handle);
}

using Sizes = std::multiset<std::pair<unsigned, std::uint16_t>>;

TEST_F(Images, IconGroupsHoldTheirSizesAndDepths)
{
    // Groups whose width and depth pairs are fixed in full, duplicates counted by the multiset.
    const std::map<unsigned, Sizes> stated = {
        {128, {{32, 8}, {16, 8}, {32, 32}, {16, 32}}},
        {130, {{32, 4}, {16, 4}, {32, 8}, {16, 8}}},
        {571, {{16, 4}, {16, 8}, {16, 32}, {48, 24}, {48, 4}}},
        {572, {{16, 4}, {16, 8}, {16, 32}, {48, 24}, {48, 4}}},
        {573, {{16, 4}, {16, 8}, {16, 32}, {48, 24}, {48, 4}}},
        {576, {{16, 8}, {16, 32}, {48, 32}}},
    };
    // Groups that hold a 32-pixel image beside the 16-pixel one.
    const std::set<unsigned> withLarge = {161, 162, 165, 166, 186, 187, 188, 189, 673};
    // Image ids across all groups; a failed insert means two groups or entries share one image.
    std::set<std::uint16_t> images;
    for (unsigned group : Library().Ids(RT_GROUP_ICON)) {
        SCOPED_TRACE("icon group " + std::to_string(group));
        std::vector<GroupImage> entries = ReadGroup(LibraryData(RT_GROUP_ICON, group), kIconGroup);
        Sizes sizes;
        for (const GroupImage& entry : entries) {
            sizes.insert({entry.width, entry.bits});
            EXPECT_TRUE(images.insert(entry.image).second) << "image " << entry.image << " twice";
            ExpectImage(RT_ICON, entry, false);
        }
        if (stated.count(group)) {
            EXPECT_EQ(sizes, stated.at(group));
        } else if (group == 797 || group == 798) {
            // An assertion here ends the whole test, not just this group.
            ASSERT_EQ(sizes.size(), 15u);
            // Ten of the 15 images are the 4- and 8-bit pairs at five sizes and one is 24 x 24 at
            // 24 bits; the other four are not pinned down.
            for (unsigned size : {16u, 24u, 32u, 64u, 256u}) {
                EXPECT_EQ(sizes.count({size, 4}), 1u) << size;
                EXPECT_EQ(sizes.count({size, 8}), 1u) << size;
            }
            EXPECT_EQ(sizes.count({24, 24}), 1u);
        } else {
            // Every remaining group holds 16 only, or 16 and 32, with one image per size, since
            // sizes must be as many as the widths found.
            std::set<unsigned> expected = {16};
            if (withLarge.count(group))
                expected.insert(32);
            std::set<unsigned> found;
            for (const auto& [size, bits] : sizes)
                found.insert(size);
            EXPECT_EQ(found, expected);
            EXPECT_EQ(sizes.size(), expected.size());
        }
    }
    // 93 distinct icon images over all groups.
    EXPECT_EQ(images.size(), 93u);
}

TEST_F(Images, CursorGroupsHoldOneImageWithItsHotSpot)
{
    struct Case {
        unsigned group;
        std::uint16_t bits;
        std::uint16_t x, y;
    };
    // Each cursor group's expected depth and hot spot.
    const Case cases[] = {
        {310, 1, 15, 15},  {459, 1, 16, 16},  {460, 1, 15, 19},  {462, 1, 18, 12},  {575, 24, 15, 6},
        {585, 24, 15, 15}, {588, 24, 0, 0},   {589, 24, 7, 15},  {608, 1, 11, 1},   {638, 24, 15, 15},
        {639, 24, 15, 15}, {640, 24, 7, 24},  {641, 24, 15, 15}, {642, 24, 7, 24},  {643, 24, 15, 15},
        {644, 24, 15, 15}, {699, 24, 7, 24},  {700, 24, 7, 24},
    };
    std::set<std::uint16_t> images;
    for (const Case& c : cases) {
        SCOPED_TRACE("cursor group " + std::to_string(c.group));
        std::vector<GroupImage> entries = ReadGroup(LibraryData(RT_GROUP_CURSOR, c.group), kCursorGroup);
        ASSERT_EQ(entries.size(), 1u);
        // Width 32; ReadGroup has already required a directory height of 64.
        EXPECT_EQ(entries[0].width, 32u);
        EXPECT_EQ(entries[0].bits, c.bits);
        images.insert(entries[0].image);
        Bytes image = LibraryData(RT_CURSOR, entries[0].image);
        // The hot spot's x and y lead the cursor resource as two 16-bit values, read in that
        // order.
        Reader hotSpot(image);
        EXPECT_EQ(hotSpot.U16(), c.x);
        EXPECT_EQ(hotSpot.U16(), c.y);
        ExpectImage(RT_CURSOR, entries[0], true);
    }
    // Equal sizes mean no two of the 18 groups share an image.
    EXPECT_EQ(images.size(), std::size(cases));
}

}  // namespace
}  // namespace ztres_test
