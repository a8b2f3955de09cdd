/*
 * Checks the loaded library's resource directory type by type. The ids under each resource type
 * must equal the listed ids, and every one of them must exist in Japanese and in no other
 * language. Each type is checked even after an earlier one fails, and each failure carries the
 * type's plural name and, where it applies, the id.
 */
#include "support/Formats.h"

#include <gtest/gtest.h>

namespace ztres_test {
namespace {

TEST(Directory, EachTypeHoldsExactlyItsIdsInJapanese)
{
    ASSERT_TRUE(Library().IsLoaded()) << "ztres_ja.dll did not load";
    struct Case {
        const wchar_t* type;
        const char* name;
        const char* ids;
    };
    const Case cases[] = {
        {RT_MENU, "menus",
         "118, 119, 128, 130, 182, 350, 409, 521, 522, 545, 581, 600, 606, 630, 655, 657, 669, 682, 683, "
         "702, 709, 733, 747, 753, 757, 758, 760, 764, 770, 777, 794, 2279"},
        {RT_ACCELERATOR, "accelerator tables", "130, 607"},
        {MAKEINTRESOURCEW(241), "toolbars",
         "128, 129, 175, 177-179, 202, 211, 213, 476, 477, 543, 544, 548, 550, 553, 555, 572, 574, 601, 602, "
         "604, 605, 632, 634, 635, 649, 651, 653, 654, 659, 664, 676, 692, 694, 713, 739, 740, 761, 788, "
         "800, 830, 2261-2264, 2267, 2268"},
        {RT_BITMAP, "bitmaps",
         "128, 129, 175-180, 185, 195, 196, 200-203, 208, 211-214, 351-356, 377, 378, 413, 451, 452, "
         "454-458, 463-465, 467-477, 480-483, 523, 525, 526, 530, 537, 543, 544, 547, 548, 550, 552, 553, "
         "555, 569, 572, 574, 586, 601-605, 614-617, 619-622, 624, 626-628, 632-635, 637, 649-654, 659, "
         "660, 662, 664-668, 670, 671, 674-677, 692-695, 713, 714, 716, 719-722, 739, 740, 745, 746, 749, "
         "761, 762, 772-774, 780, 781, 785, 788, 800, 801, 810, 811, 814, 816, 817, 819, 830, 831, "
         "2261-2264, 2267, 2268"},
        {RT_GROUP_ICON, "icon groups",
         "128, 130, 161-166, 186-189, 205, 206, 571-573, 576, 672, 673, 678-681, 686-691, 696, 697, 797, "
         "798, 825, 826"},
        {RT_ICON, "icon images", "1-93"},
        {RT_GROUP_CURSOR, "cursor groups",
         "310, 459, 460, 462, 575, 585, 588, 589, 608, 638-644, 699, 700"},
        {RT_CURSOR, "cursor images", "94-111"},
    };
    // A list of exactly one: a resource that also carries a neutral or second-language copy gives
    // a longer list and fails.
    const std::vector<LANGID> japanese = {MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT)};
    for (const Case& c : cases) {
        std::vector<unsigned> ids = Library().Ids(c.type);
        // Vectors compare in order, so Ids must return the ids in the same order in which IdList
        // produces them from the text.
        EXPECT_EQ(ids, IdList(c.ids)) << c.name;
        // Languages are checked only for ids actually found, so a missing id shows up once, in the
        // list comparison.
        for (unsigned id : ids)
            EXPECT_EQ(Library().Languages(c.type, id), japanese) << c.name << " " << id;
    }
}

}  // namespace
}  // namespace ztres_test
