// The pixels of an uncompressed device-independent bitmap as a viewer sees
// them: palette indexes looked up, rows in screen order, and for an icon or
// cursor image the AND mask that follows the colour rows.
#pragma once

#include "ResourceModule.h"

#include <cstdint>
#include <vector>

namespace ztres_test {

// One pixel as 0xRRGGBBAA.
using Rgba = std::uint32_t;

constexpr Rgba MakeRgba(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 0xFF)
{
    return static_cast<Rgba>(r) << 24 | static_cast<Rgba>(g) << 16 | static_cast<Rgba>(b) << 8 | a;
}

struct DibPixels {
    std::int32_t width = 0;
    std::int32_t height = 0;  // of the picture, without an icon's mask rows
    std::uint16_t bits = 0;
    // Top row first. Below 32 bits the alpha is 0xFF; at 32 bits it is the
    // stored fourth byte.
    std::vector<Rgba> colours;
    // The AND mask, top row first, true where the screen shows through;
    // empty for a bitmap.
    std::vector<bool> transparent;

    Rgba At(std::int32_t x, std::int32_t y) const { return colours[y * width + x]; }
};

// Decodes the DIB that starts at `offset`: a BITMAPINFOHEADER (or a larger
// header of that family), the palette for 1, 4 and 8 bits, then the rows,
// each padded to 4 bytes, bottom row first unless the height is negative.
// `withMask`: an icon or cursor image, whose header counts the AND mask's
// rows in its height and whose mask rows follow the colour rows. Throws
// std::runtime_error on compressed or other depths, on a palette index past
// the palette and on data that ends early.
DibPixels DecodeDib(const Bytes& bytes, std::size_t offset, bool withMask);

}  // namespace ztres_test
