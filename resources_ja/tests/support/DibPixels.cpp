/*
 * Decodes an uncompressed DIB from raw resource bytes into a DibPixels of screen-ordered RGBA
 * colours and, for icon and cursor images, a per-pixel transparency mask. DecodeDib reads the
 * header through a Reader, validates the depth, compression and size, and builds the palette that
 * follows the header. It then checks once that every colour row and mask row fits in the buffer
 * before indexing the rows through raw pointers. Stride gives the padded row length and
 * PackedValue extracts sub-byte pixels; both serve the colour rows and the 1-bit mask rows alike.
 */
#include "DibPixels.h"

#include <stdexcept>
#include <string>

namespace ztres_test {

namespace {

std::size_t Stride(std::int32_t width, unsigned bits)
{
    // Rows are padded to whole 32-bit words: width 5 at 4 bits is 20 bits, (20 + 31) / 32 * 4 = 4
    // bytes; width 3 at 24 bits is 72 bits, giving 12 bytes (9 of pixels, 3 of padding).
    return (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
}

// The value of pixel x in a row of 1-, 4- or 8-bit values: the leftmost
// pixel of a byte sits in its highest bits.
unsigned PackedValue(const std::uint8_t* row, std::int32_t x, unsigned bits)
{
    // At 4 bits, x = 3 starts at bit 12, so byte 1 with shift 8 - 4 - 4 = 0 (the low nibble); x =
    // 2 gives shift 4 (the high nibble); at 1 bit, x = 0 gives shift 7.
    const std::size_t firstBit = static_cast<std::size_t>(x) * bits;
    const unsigned shift = 8 - bits - static_cast<unsigned>(firstBit % 8);
    return (row[firstBit / 8] >> shift) & ((1u << bits) - 1);
}

}  // namespace

DibPixels DecodeDib(const Bytes& bytes, std::size_t offset, bool withMask)
{
    // The fields are read in BITMAPINFOHEADER order before any is validated, so a buffer too short
    // for the header throws out_of_range from the Reader.
    Reader header(bytes, offset);
    const std::uint32_t headerSize = header.U32();
    DibPixels dib;
    dib.width = header.I32();
    std::int32_t height = header.I32();
    header.U16();  // planes
    dib.bits = header.U16();
    const std::uint32_t compression = header.U32();
    header.U32();  // image size
    header.U32();  // resolution
    // The vertical resolution; the one after it is the count of palette entries actually used.
    header.U32();
    std::uint32_t paletteSize = header.U32();

    // Larger headers of this family are accepted: the palette is found at offset + headerSize, so
    // their extra fields are never read.
    if (headerSize < 40)
        throw std::runtime_error("a header of " + std::to_string(headerSize) + " bytes");
    if (compression != BI_RGB)
        throw std::runtime_error("compression " + std::to_string(compression));
    if (dib.bits != 1 && dib.bits != 4 && dib.bits != 8 && dib.bits != 24 && dib.bits != 32)
        throw std::runtime_error(std::to_string(dib.bits) + " bits per pixel");
    // Beyond 64K pixels a side the sizes below could overflow; no image comes near.
    if (dib.width <= 0 || height == 0 || dib.width > 0x10000 || height > 0x20000 || height < -0x20000)
        throw std::runtime_error("a size of " + std::to_string(dib.width) + " x " + std::to_string(height));
    const bool bottomUp = height > 0;
    if (!bottomUp)
        height = -height;
    // An icon's stored height counts colour rows plus mask rows, so a 32 x 32 icon stores 64,
    // which must be even and bottom-up and is halved to 32.
    if (withMask) {
        if (!bottomUp || height % 2)
            throw std::runtime_error("an icon's height must count its colour and mask rows");
        height /= 2;
    }
    dib.height = height;
    // A count of 0 means the full palette for the depth: 4 bits gives 16 entries. Above 8 bits a
    // count of 0 reads no entries.
    if (dib.bits <= 8 && paletteSize == 0)
        paletteSize = 1u << dib.bits;

    // Palette entries are blue, green, red and a reserved byte. Above 8 bits
    // a palette is only a hint for displays of few colours; it is skipped.
    std::vector<Rgba> palette;
    // Any entries stored for depths above 8 bits are still read here, so that the rows are found
    // after them; they are never looked up.
    Reader entries(bytes, offset + headerSize);
    for (std::uint32_t i = 0; i < paletteSize; ++i) {
        const std::uint8_t b = entries.U8(), g = entries.U8(), r = entries.U8();
        entries.U8();
        palette.push_back(MakeRgba(r, g, b));
    }

    const std::size_t stride = Stride(dib.width, dib.bits);
    const std::size_t maskStride = Stride(dib.width, 1);
    const std::size_t pixelsAt = entries.Position();
    // For a 16 x 16 4-bit icon, the stride is 8 and the mask stride is 4, so the rows need 8 * 16
    // + 4 * 16 = 192 bytes after the palette.
    const std::size_t end = pixelsAt + stride * dib.height + (withMask ? maskStride * dib.height : 0);
    // This single check lets the loops below read the rows through raw pointers without bounds
    // checks.
    if (end > bytes.size())
        throw std::runtime_error("the rows end " + std::to_string(end - bytes.size()) + " bytes early");

    // Stored row r shows as screen row y.
    auto screenRow = [&](std::int32_t r) { return bottomUp ? dib.height - 1 - r : r; };
    dib.colours.resize(static_cast<std::size_t>(dib.width) * dib.height);
    for (std::int32_t r = 0; r < dib.height; ++r) {
        const std::uint8_t* row = bytes.data() + pixelsAt + r * stride;
        // Bottom-up storage reverses the rows: with a height of 4, stored row 0 goes to screen row
        // 3.
        Rgba* out = dib.colours.data() + static_cast<std::size_t>(screenRow(r)) * dib.width;
        for (std::int32_t x = 0; x < dib.width; ++x) {
            if (dib.bits <= 8) {
                const unsigned index = PackedValue(row, x, dib.bits);
                // A used-entry count smaller than the depth allows, for example 10 at 4 bits,
                // leaves indexes 10 to 15 without a colour.
                if (index >= palette.size())
                    throw std::runtime_error("palette index " + std::to_string(index) + " of " +
                                             std::to_string(palette.size()));
                out[x] = palette[index];
            } else {
                const std::uint8_t* p = row + x * (dib.bits / 8);
                // Stored bytes run blue, green, red, then alpha at 32 bits; 24-bit pixels are made
                // opaque.
                out[x] = MakeRgba(p[2], p[1], p[0], dib.bits == 32 ? p[3] : 0xFF);
            }
        }
    }
    if (withMask) {
        // The mask rows start right after the last colour row and use the same row order, so
        // screenRow maps them to the same screen row.
        const std::size_t maskAt = pixelsAt + stride * dib.height;
        dib.transparent.resize(dib.colours.size());
        for (std::int32_t r = 0; r < dib.height; ++r) {
            const std::uint8_t* row = bytes.data() + maskAt + r * maskStride;
            const std::size_t y = static_cast<std::size_t>(screenRow(r));
            for (std::int32_t x = 0; x < dib.width; ++x)
                dib.transparent[y * dib.width + x] = PackedValue(row, x, 1) != 0;
        }
    }
    return dib;
}

}  // namespace ztres_test
