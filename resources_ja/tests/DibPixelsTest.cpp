// The reader the image tests see the library's pixels through, on small
// bitmaps written out byte by byte: where each pixel of a byte sits, how
// palettes, padding, row order and icon masks are read.
#include "support/DibPixels.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace ztres_test {
namespace {

// Writes the low byte first, as the bitmap header stores its fields: 0x1234 goes out as 0x34, then
// 0x12.
void Put16(Bytes& out, std::uint16_t value)
{
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(Bytes& out, std::uint32_t value)
{
    // Two little-endian halves, low half first, so 40 goes out as the bytes 0x28, 0, 0, 0.
    Put16(out, static_cast<std::uint16_t>(value));
    Put16(out, static_cast<std::uint16_t>(value >> 16));
}

// A 40-byte header, the palette (as 0xRRGGBB00 values, stored blue first)
// and the rows as given.
Bytes MakeDib(std::int32_t width, std::int32_t height, std::uint16_t bits, std::vector<Rgba> palette,
              Bytes rows, std::uint32_t compression = BI_RGB)
{
    Bytes out;
    // The fields follow the 40-byte header in order: size, width, height, one plane, depth,
    // compression, image size, two resolutions left at zero, colours used, and important colours.
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(width));
    // A negative height passes through as its two's-complement value, which marks rows stored top
    // row first.
    Put32(out, static_cast<std::uint32_t>(height));
    Put16(out, 1);
    Put16(out, bits);
    Put32(out, compression);
    // The image size is the byte count of the rows as given, mask rows included.
    Put32(out, static_cast<std::uint32_t>(rows.size()));
    Put32(out, 0);
    Put32(out, 0);
    // Colours used is the palette's length, so an empty palette at 24 or 32 bits writes zero.
    Put32(out, static_cast<std::uint32_t>(palette.size()));
    Put32(out, 0);
    // Each entry goes out as blue, green, red and a zero byte. The low byte of the Rgba value is
    // dropped, so palette alpha never reaches the reader.
    for (Rgba colour : palette) {
        out.push_back(static_cast<std::uint8_t>(colour >> 8));
        out.push_back(static_cast<std::uint8_t>(colour >> 16));
        out.push_back(static_cast<std::uint8_t>(colour >> 24));
        out.push_back(0);
    }
    // The rows follow the palette with no gap, so they start at byte 40 plus 4 times the palette
    // length: with three entries, at byte 52.
    out.insert(out.end(), rows.begin(), rows.end());
    return out;
}

const Rgba K = MakeRgba(0, 0, 0);
const Rgba W = MakeRgba(255, 255, 255);

// Sixteen distinct colours: entry i is (16 i, 0, 255 - i).
std::vector<Rgba> Ramp()
{
    std::vector<Rgba> colours;
    // Red steps by 16 and blue by 1, so no two entries match; at i = 15, red is 240, which still
    // fits in a byte.
    for (unsigned i = 0; i < 16; ++i)
        colours.push_back(MakeRgba(static_cast<std::uint8_t>(16 * i), 0, static_cast<std::uint8_t>(255 - i)));
    return colours;
}

// Rebuilds the whole ramp on every call and returns one entry.
Rgba R(unsigned i) { return Ramp()[i]; }

TEST(DibPixels, ReadsEachDepthAsAViewerShowsIt)
{
    struct Case {
        const char* what;
        Bytes bytes;
        bool withMask;
        std::int32_t width, height;
        std::vector<Rgba> colours;      // top row first
        std::vector<bool> transparent;  // top row first
    };
    const Case cases[] = {
        // Rows of 4 bytes, bottom row first; the padding's bits show nowhere.
        {"1 bit, the leftmost pixel in the highest bit",
         MakeDib(10, 2, 1, {K, W}, {0x80, 0x40, 0x00, 0x00, 0x01, 0xBF, 0xFF, 0xFF}), false, 10, 2,
         {K, K, K, K, K, K, K, W, W, K, W, K, K, K, K, K, K, K, K, W}, {}},
        {"4 bits, the leftmost pixel in the high nibble",
         MakeDib(3, 1, 4, Ramp(), {0x12, 0x3F, 0xAB, 0xCD}), false, 3, 1, {R(1), R(2), R(3)}, {}},
        {"8 bits through a palette of three",
         MakeDib(2, 2, 8, {K, W, R(5)}, {2, 1, 0xEE, 0xEE, 0, 2, 0xEE, 0xEE}), false, 2, 2, {K, R(5), R(5), W}, {}},
        {"24 bits, blue first",
         MakeDib(1, 2, 24, {}, {0x01, 0x02, 0x03, 0xEE, 0x10, 0x20, 0x30, 0xEE}), false, 1, 2,
         {MakeRgba(0x30, 0x20, 0x10), MakeRgba(0x03, 0x02, 0x01)}, {}},
        {"32 bits with alpha, top row first",
         MakeDib(2, -2, 32, {}, {1, 2, 3, 0x80, 4, 5, 6, 0, 7, 8, 9, 0xFF, 0, 0, 0, 0}), false, 2, 2,
         {MakeRgba(3, 2, 1, 0x80), MakeRgba(6, 5, 4, 0), MakeRgba(9, 8, 7), MakeRgba(0, 0, 0, 0)}, {}},
        {"an icon: the height counts the mask rows, which follow the colour rows",
         MakeDib(2, 4, 4, Ramp(),
                 {0x12, 0, 0, 0, 0x34, 0, 0, 0,         // colour rows
                  0x40, 0xFF, 0xFF, 0xFF, 0x80, 0, 0, 0}),  // mask rows
         true, 2, 2, {R(3), R(4), R(1), R(2)}, {true, false, false, true}},
    };
    // Each case decodes from offset 0, the header's first byte, and compares the whole pixel list
    // and mask list with the top-row-first expectations. A case without a mask expects an empty
    // mask list.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DibPixels dib = DecodeDib(c.bytes, 0, c.withMask);
        EXPECT_EQ(dib.width, c.width);
        EXPECT_EQ(dib.height, c.height);
        EXPECT_EQ(dib.colours, c.colours);
        EXPECT_EQ(dib.transparent, c.transparent);
    }
}

TEST(DibPixels, RefusesWhatItCannotReadFaithfully)
{
    struct Case {
        const char* what;
        Bytes bytes;
        bool withMask;
    };
    const Case cases[] = {
        {"an index past the palette", MakeDib(1, 1, 8, {K, W}, {2, 0, 0, 0}), false},
        {"rows that end early", MakeDib(2, 2, 24, {}, {1, 2, 3, 4, 5, 6, 0, 0}), false},
        {"mask rows that are missing", MakeDib(1, 2, 24, {}, {1, 2, 3, 0}), true},
        {"compressed rows", MakeDib(2, 1, 8, {K, W}, {2, 1, 0, 1}, BI_RLE8), false},
        {"16 bits per pixel", MakeDib(2, 1, 16, {}, {0, 0, 0, 0}), false},
        {"a header that ends early", Bytes{40, 0, 0, 0, 1, 0}, false},
    };
    // Any std::exception passes, so a case fails only if DecodeDib returns normally.
    for (const Case& c : cases)
        EXPECT_THROW(DecodeDib(c.bytes, 0, c.withMask), std::exception) << c.what;
}

}  // namespace
}  // namespace ztres_test
