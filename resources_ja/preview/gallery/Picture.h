// A picture to draw into with GDI and to save as a PNG file: a 32-bit
// top-down DIB section selected into a memory DC of its own.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

namespace ztres_gallery {

class Picture {
public:
    Picture(int width, int height);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    HDC Dc() const { return m_dc; }
    // The pixel at (x, y) as 0x00RRGGBB; GDI leaves the top byte alone.
    std::uint32_t& Pixel(int x, int y) { return m_bits[y * m_width + x]; }

    void Fill(COLORREF colour);
    // Grey and white squares, as image editors show what is transparent.
    void FillCheckered();
    // True when every pixel has the colour of the first one.
    bool IsPlain() const;

    // Writes the picture as a 24-bit PNG file; false when that fails.
    bool SavePng(const std::wstring& path) const;
    // Reads a PNG file; nothing when it cannot be read.
    static std::unique_ptr<Picture> LoadPng(const std::wstring& path);

private:
    int m_width;
    int m_height;
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_previous = nullptr;
    std::uint32_t* m_bits = nullptr;
};

}  // namespace ztres_gallery
