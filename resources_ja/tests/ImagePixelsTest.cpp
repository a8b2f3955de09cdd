// Every bitmap, icon image and cursor image of the library, read back pixel
// for pixel (with the AND masks of icons and cursors) and compared with the
// drawing it was made from. The image generator writes its drawings, before
// any encoding, to ztres_ja_drawn_images.txt; the pixels here come from the
// library through DecodeDib, which shares nothing with the generator.
#include "support/DibPixels.h"
#include "support/Formats.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace ztres_test {
namespace {

// One image as drawn: straight RGBA, top row first.
struct Drawing {
    // The depth the image is meant to be stored at. A decoded image of another depth is reported
    // without its pixels being compared.
    std::uint16_t bits = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    // Holds width times height values, row by row.
    std::vector<Rgba> pixels;
};

struct DrawnImages {
    std::map<unsigned, Drawing> bitmaps;
    // Keyed by the group id and the position in that group's directory, not by the icon image's
    // own id.
    std::map<std::pair<unsigned, unsigned>, Drawing> icons;  // group, index in the group
    std::map<unsigned, Drawing> cursors;                     // group
};

// A row of runs, "<count>*<rrggbbaa>" each.
std::vector<Rgba> ParseRow(const std::string& line)
{
    std::vector<Rgba> row;
    std::istringstream runs(line);
    std::string run;
    while (runs >> run) {
        unsigned long count = 0, colour = 0;
        char star = 0;
        // A run such as 3*11223380 adds three pixels of 0x11223380. A missing star or a field that
        // is not a number throws, with the run's text in the message.
        if (std::sscanf(run.c_str(), "%lu%c%8lx", &count, &star, &colour) != 3 || star != '*')
            throw std::runtime_error("a run of pixels reads \"" + run + "\"");
        row.insert(row.end(), count, static_cast<Rgba>(colour));
    }
    return row;
}

DrawnImages ReadDrawnImages(const std::filesystem::path& path)
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot open " + path.string());
    DrawnImages drawn;
    std::string line;
    while (std::getline(in, line)) {
        // Blank lines and lines starting with # are skipped only between images; row lines are
        // taken as they come.
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream heading(line);
        std::string kind;
        unsigned id = 0, index = 0;
        // A heading reads kind, id, an index for icons only, then bits, width and height. The next
        // height lines are the image's rows.
        heading >> kind >> id;
        if (kind == "icon")
            heading >> index;
        Drawing drawing;
        heading >> drawing.bits >> drawing.width >> drawing.height;
        // A heading that fails to parse, or that gives a size that is not positive, throws rather
        // than reading a wrong number of rows.
        if (!heading || drawing.width <= 0 || drawing.height <= 0)
            throw std::runtime_error("an image reads \"" + line + "\"");
        for (std::int32_t y = 0; y < drawing.height; ++y) {
            if (!std::getline(in, line))
                throw std::runtime_error(kind + " " + std::to_string(id) + " ends early");
            std::vector<Rgba> row = ParseRow(line);
            // Each row must hold exactly width pixels once its runs are expanded.
            if (row.size() != static_cast<std::size_t>(drawing.width))
                throw std::runtime_error(kind + " " + std::to_string(id) + ", row " + std::to_string(y) +
                                         ": " + std::to_string(row.size()) + " pixels");
            drawing.pixels.insert(drawing.pixels.end(), row.begin(), row.end());
        }
        // The kind is checked only after its rows have been read, and a repeated key replaces the
        // earlier drawing.
        if (kind == "bitmap")
            drawn.bitmaps[id] = std::move(drawing);
        else if (kind == "icon")
            drawn.icons[{id, index}] = std::move(drawing);
        else if (kind == "cursor")
            drawn.cursors[id] = std::move(drawing);
        else
            throw std::runtime_error("an image of the kind \"" + kind + "\"");
    }
    return drawn;
}

// The file is read on first use. If reading throws, the static stays uninitialised and the next
// call tries again, so the SetUp of each test reports the same error.
const DrawnImages& Drawn()
{
    // The file lies beside the test program.
    static const DrawnImages drawn = [] {
        wchar_t program[MAX_PATH];
        const DWORD length = GetModuleFileNameW(nullptr, program, MAX_PATH);
        // A length of MAX_PATH means the path was cut short.
        if (length == 0 || length == MAX_PATH)
            throw std::runtime_error("the test program's path");
        return ReadDrawnImages(std::filesystem::path(program).parent_path() / L"ztres_ja_drawn_images.txt");
    }();
    return drawn;
}

std::string Hex(Rgba colour)
{
    char text[16];
    // Prints eight hex digits, in the file's own rrggbbaa order.
    std::snprintf(text, sizeof text, "%08lx", static_cast<unsigned long>(colour));
    return text;
}

std::string At(std::size_t i, std::int32_t width)
{
    // Turns a top-row-first index into x and y: index 13 at width 5 is (3, 2).
    return "(" + std::to_string(i % width) + ", " + std::to_string(i / width) + ")";
}

// Where an image differs from its drawing, or nothing. A drawn pixel of
// alpha below 128 is transparent: its mask bit is set, and below 32 bits
// its colour is black, so that the mask alone decides what shows; a 32-bit
// image keeps the drawn colour and alpha as they are.
std::string Differences(const DibPixels& image, const Drawing& drawing)
{
    if (image.bits != drawing.bits || image.width != drawing.width || image.height != drawing.height) {
        return std::to_string(image.width) + " x " + std::to_string(image.height) + " at " +
               std::to_string(image.bits) + " bits, drawn " + std::to_string(drawing.width) + " x " +
               std::to_string(drawing.height) + " at " + std::to_string(drawing.bits);
    }
    // An empty mask list means the image was decoded without a mask, and mask bits are then not
    // compared.
    const bool masked = !image.transparent.empty();
    std::size_t colours = 0, masks = 0;
    std::string firstColour, firstMask;
    for (std::size_t i = 0; i < drawing.pixels.size(); ++i) {
        const Rgba drawn = drawing.pixels[i];
        // Alpha 0x7F counts as transparent, and 0x80 as opaque.
        const bool transparent = (drawn & 0xFF) < 128;
        Rgba expected = drawn;
        // Below 32 bits, alpha is not stored. A drawn opaque 0x11223380 is expected back as
        // 0x112233FF, and a transparent pixel of any colour is expected back as black.
        if (image.bits != 32)
            expected = transparent ? MakeRgba(0, 0, 0) : drawn | 0xFF;
        // The post-increment compares the old count, so only the first differing pixel is
        // described, while every one is counted.
        if (image.colours[i] != expected && colours++ == 0) {
            firstColour = "the first at " + At(i, image.width) + " is " + Hex(image.colours[i]) + " where " +
                          Hex(expected) + " was meant";
        }
        if (masked && image.transparent[i] != transparent && masks++ == 0) {
            firstMask = "the first at " + At(i, image.width) + " is " +
                        (transparent ? "opaque where drawn transparent" : "transparent where drawn opaque");
        }
    }
    std::string found;
    // An empty result means the image matches. Counts come first, then the first example of each
    // kind of difference.
    if (colours) {
        found = std::to_string(colours) + " of " + std::to_string(drawing.pixels.size()) +
                " pixels differ from the drawing; " + firstColour;
    }
    if (masks) {
        found += (found.empty() ? "" : "; ") + std::to_string(masks) + " mask bits differ from the drawing; " +
                 firstMask;
    }
    return found;
}

// Checks images against their drawings; the first few that differ are
// reported in full, the rest counted.
class Comparison {
public:
    explicit Comparison(const char* kind) : m_kind(kind) {}

    ~Comparison()
    {
        // Runs when the comparison leaves scope at the end of the test. If any image differed, it
        // adds one summary failure with the totals.
        EXPECT_EQ(m_differing, 0u) << "of " << m_checked << " " << m_kind << " images differ from their drawings";
    }

    void Check(const std::string& name, const Bytes& bytes, std::size_t offset, bool withMask,
               const Drawing* drawing)
    {
        // Every image is counted, whether or not it has a drawing and whether or not it decodes.
        ++m_checked;
        if (!drawing) {
            Report(name + ": no drawing of it");
            return;
        }
        // A decoding error becomes one reported difference, so the remaining images are still
        // checked.
        try {
            DibPixels image = DecodeDib(bytes, offset, withMask);
            // Depths are collected from every image that decodes, matching or not, so the tests
            // can require each expected depth to occur.
            m_depths.insert(image.bits);
            std::string found = Differences(image, *drawing);
            if (!found.empty())
                Report(name + ", " + std::to_string(image.bits) + "-bit: " + found);
        } catch (const std::exception& e) {
            Report(name + ": " + e.what());
        }
    }

    const std::set<std::uint16_t>& Depths() const { return m_depths; }

private:
    void Report(const std::string& text)
    {
        // Only the first eight differences are printed; the rest add to the count that the
        // destructor reports.
        if (++m_differing <= 8)
            ADD_FAILURE() << text;
    }

    const char* m_kind;
    std::size_t m_checked = 0;
    std::size_t m_differing = 0;
    std::set<std::uint16_t> m_depths;
};

template <typename Key>
const Drawing* Find(const std::map<Key, Drawing>& drawings, const Key& key)
{
    auto it = drawings.find(key);
    // Returns null when no drawing exists, and Check reports that case as such.
    return it == drawings.end() ? nullptr : &it->second;
}

class ImagePixels : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Library().IsLoaded()) << "ztres_ja.dll did not load";
        // Reading the drawings here turns a missing or malformed file into a setup failure, which
        // keeps the test body from running.
        try {
            Drawn();
        } catch (const std::exception& e) {
            FAIL() << "the drawings: " << e.what();
        }
    }
};

TEST_F(ImagePixels, EveryBitmapShowsItsDrawing)
{
    std::set<unsigned> drawnIds;
    for (const auto& [id, drawing] : Drawn().bitmaps)
        drawnIds.insert(id);
    const std::vector<unsigned> ids = Library().Ids(RT_BITMAP);
    // Checks both directions: a bitmap without a drawing and a drawing without a bitmap each break
    // the set equality.
    EXPECT_EQ(std::set<unsigned>(ids.begin(), ids.end()), drawnIds) << "the bitmaps and the drawings of bitmaps";

    Comparison comparison("bitmap");
    for (unsigned id : ids)
        comparison.Check("bitmap " + std::to_string(id), LibraryData(RT_BITMAP, id), 0, false,
                         Find(Drawn().bitmaps, id));
    // Exactly these depths must appear among the decoded bitmaps, so a depth that loses all its
    // images is noticed.
    EXPECT_EQ(comparison.Depths(), (std::set<std::uint16_t>{1, 4, 24, 32}));
}

// Icon and cursor images are found through their groups' directories, in
// the order the drawings of a group were made; every image is reached so.
TEST_F(ImagePixels, EveryIconImageShowsItsDrawingAndMask)
{
    std::set<unsigned> reached;
    std::set<std::pair<unsigned, unsigned>> listed;
    Comparison comparison("icon");
    for (unsigned group : Library().Ids(RT_GROUP_ICON)) {
        const GroupDirectory directory = ParseGroupDirectory(LibraryData(RT_GROUP_ICON, group));
        // The position in the directory is the index the drawings use, so reordering a group's
        // entries pairs them with other drawings.
        for (unsigned index = 0; index < directory.images.size(); ++index) {
            const unsigned image = directory.images[index].image;
            reached.insert(image);
            listed.insert({group, index});
            // Icon images carry a mask and start at offset 0.
            comparison.Check("icon group " + std::to_string(group) + ", image " + std::to_string(image),
                             LibraryData(RT_ICON, image), 0, true, Find(Drawn().icons, {group, index}));
        }
    }
    const std::vector<unsigned> images = Library().Ids(RT_ICON);
    // This catches images that no group reaches, which would otherwise never be compared.
    EXPECT_EQ(reached, std::set<unsigned>(images.begin(), images.end())) << "icon images outside every group";
    std::set<std::pair<unsigned, unsigned>> drawn;
    for (const auto& [key, drawing] : Drawn().icons)
        drawn.insert(key);
    EXPECT_EQ(listed, drawn) << "the groups' images and the drawings of icons";
    EXPECT_EQ(comparison.Depths(), (std::set<std::uint16_t>{4, 8, 24, 32}));
}

TEST_F(ImagePixels, EveryCursorImageShowsItsDrawingAndMask)
{
    std::set<unsigned> reached;
    std::set<unsigned> listed;
    Comparison comparison("cursor");
    for (unsigned group : Library().Ids(RT_GROUP_CURSOR)) {
        const GroupDirectory directory = ParseGroupDirectory(LibraryData(RT_GROUP_CURSOR, group));
        // Each cursor group must hold exactly one image, and a group with more stops the test,
        // since the drawings hold one cursor per group.
        ASSERT_EQ(directory.images.size(), 1u) << "cursor group " << group;
        const unsigned image = directory.images[0].image;
        reached.insert(image);
        listed.insert(group);
        // The image follows the hot spot's two words.
        comparison.Check("cursor group " + std::to_string(group) + ", image " + std::to_string(image),
                         LibraryData(RT_CURSOR, image), 4, true, Find(Drawn().cursors, group));
    }
    const std::vector<unsigned> images = Library().Ids(RT_CURSOR);
    EXPECT_EQ(reached, std::set<unsigned>(images.begin(), images.end())) << "cursor images outside every group";
    std::set<unsigned> drawn;
    for (const auto& [group, drawing] : Drawn().cursors)
        drawn.insert(group);
    EXPECT_EQ(listed, drawn) << "the cursor groups and the drawings of cursors";
    EXPECT_EQ(comparison.Depths(), (std::set<std::uint16_t>{1, 24}));
}

// Images of up to 8 bits share the sixteen classic colours, so an icon's
// 8-bit image shows exactly what its 4-bit image of the same size shows.
// This holds whatever the drawings say.
TEST_F(ImagePixels, EightBitIconImagesShowWhatTheirFourBitSiblingsShow)
{
    std::size_t pairs = 0;
    for (unsigned group : Library().Ids(RT_GROUP_ICON)) {
        const GroupDirectory directory = ParseGroupDirectory(LibraryData(RT_GROUP_ICON, group));
        // Images are grouped by width only, and a second entry with the same width and depth
        // replaces the first.
        std::map<unsigned, std::map<std::uint16_t, std::uint16_t>> imageBySizeAndBits;
        for (const GroupImage& entry : directory.images)
            imageBySizeAndBits[entry.width][entry.bits] = entry.image;
        for (auto& [size, byBits] : imageBySizeAndBits) {
            // Only sizes that have both a 4-bit and an 8-bit image form a pair.
            if (!byBits.count(4) || !byBits.count(8))
                continue;
            ++pairs;
            SCOPED_TRACE("icon group " + std::to_string(group) + ", " + std::to_string(size) + " pixels");
            // Both images decode with their masks; a decoding error fails the test as an uncaught
            // exception.
            const DibPixels four = DecodeDib(LibraryData(RT_ICON, byBits[4]), 0, true);
            const DibPixels eight = DecodeDib(LibraryData(RT_ICON, byBits[8]), 0, true);
            ASSERT_EQ(four.colours.size(), eight.colours.size());
            std::size_t differing = 0, first = 0;
            for (std::size_t i = 0; i < four.colours.size(); ++i) {
                // Counts every differing pixel and keeps the index of the first for the message.
                if (four.colours[i] != eight.colours[i] && differing++ == 0)
                    first = i;
            }
            EXPECT_EQ(differing, 0u) << "pixels differ; the first at " << At(first, four.width) << ": 4 bits "
                                     << Hex(four.colours[first]) << ", 8 bits " << Hex(eight.colours[first]);
            // The masks must match too, not only the colours.
            EXPECT_EQ(four.transparent, eight.transparent);
        }
    }
    // 130 at 16 and 32 pixels, 571-573 at 16, 797 and 798 at five sizes.
    EXPECT_EQ(pairs, 15u);
}

}  // namespace
}  // namespace ztres_test
