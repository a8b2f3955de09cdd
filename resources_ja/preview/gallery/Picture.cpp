/*
 * Picture keeps a 32-bit top-down DIB section selected into a memory DC of its own, so GDI can
 * draw through Dc() while the same pixels are read and written directly through m_bits. The
 * constructor creates the DC, then the bitmap, then selects it, and the destructor undoes these
 * steps in reverse order. SavePng repacks the pixels into 24-bit rows and encodes them with WIC,
 * and LoadPng decodes a file with WIC straight into a new picture's bits. Both build their own WIC
 * factory through COM, so COM must already be initialised on the calling thread.
 */
#include "Picture.h"

#include <wincodec.h>

#include <vector>

namespace ztres_gallery {

namespace {

// Releases a COM interface when it goes out of scope.
template <typename T>
class ComPtr {
public:
    ComPtr() = default;
    ~ComPtr() { if (m_p) m_p->Release(); }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    T* operator->() const { return m_p; }
    T* Get() const { return m_p; }
    // Hands out the address of the held pointer so that a WIC creation call can fill it as an
    // out-parameter; each ComPtr here is filled once.
    T** operator&() { return &m_p; }

private:
    T* m_p = nullptr;
};

bool CreateFactory(ComPtr<IWICImagingFactory>& factory)
{
    // Fails when COM is not initialised on this thread, and SavePng and LoadPng then report
    // failure.
    return SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_IWICImagingFactory, reinterpret_cast<void**>(&factory)));
}

}  // namespace

Picture::Picture(int width, int height) : m_width(width), m_height(height)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height makes row 0 the top row, so pixel (x, y) is m_bits[y * width + x] in the
    // same row order PNG uses.
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    m_dc = CreateCompatibleDC(nullptr);
    m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    m_bits = static_cast<std::uint32_t*>(bits);
    // Selecting the bitmap makes drawing through Dc() land in m_bits; the previous object is kept
    // so the destructor can put it back before deleting the bitmap.
    m_previous = SelectObject(m_dc, m_bitmap);
    Fill(RGB(255, 255, 255));
}

Picture::~Picture()
{
    SelectObject(m_dc, m_previous);
    DeleteObject(m_bitmap);
    DeleteDC(m_dc);
}

void Picture::Fill(COLORREF colour)
{
    // A COLORREF is 0x00BBGGRR and a DIB pixel is 0x00RRGGBB, so the channels swap: RGB(255, 0, 0)
    // is 0x0000FF and is stored as 0xFF0000.
    std::uint32_t pixel = (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
    for (int i = 0; i < m_width * m_height; ++i)
        m_bits[i] = pixel;
}

void Picture::FillCheckered()
{
    constexpr int kSquare = 8;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            Pixel(x, y) = ((x / kSquare + y / kSquare) % 2) ? 0xD8D8D8 : 0xFFFFFF;
}

bool Picture::IsPlain() const
{
    for (int i = 0; i < m_width * m_height; ++i)
        if ((m_bits[i] & 0xFFFFFF) != (m_bits[0] & 0xFFFFFF))
            return false;
    return true;
}

bool Picture::SavePng(const std::wstring& path) const
{
    // Flushes GDI's batched drawing so the bits read below are complete.
    GdiFlush();
    // Rows are packed at 3 bytes per pixel without padding, which is the stride width * 3 passed
    // to WritePixels.
    std::vector<BYTE> rows(static_cast<size_t>(m_width) * 3 * m_height);
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            std::uint32_t pixel = m_bits[y * m_width + x];
            BYTE* out = &rows[(static_cast<size_t>(y) * m_width + x) * 3];
            // The pixel's low byte is blue, so each pixel is written as blue, green, red, which is
            // the byte order of 24bppBGR.
            out[0] = static_cast<BYTE>(pixel);        // blue
            out[1] = static_cast<BYTE>(pixel >> 8);   // green
            out[2] = static_cast<BYTE>(pixel >> 16);  // red
        }

    ComPtr<IWICImagingFactory> factory;
    ComPtr<IWICStream> stream;
    ComPtr<IWICBitmapEncoder> encoder;
    ComPtr<IWICBitmapFrameEncode> frame;
    ComPtr<IPropertyBag2> options;
    // SetPixelFormat may replace this with the nearest format the encoder accepts, so the check
    // after it refuses to write rows in any other layout.
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    // The chain stops at the first failed step; the ComPtrs release whatever was created.
    return CreateFactory(factory)
        && SUCCEEDED(factory->CreateStream(&stream))
        && SUCCEEDED(stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE))
        && SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder))
        && SUCCEEDED(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache))
        && SUCCEEDED(encoder->CreateNewFrame(&frame, &options))
        && SUCCEEDED(frame->Initialize(options.Get()))
        && SUCCEEDED(frame->SetSize(m_width, m_height))
        && SUCCEEDED(frame->SetPixelFormat(&format))
        && IsEqualGUID(format, GUID_WICPixelFormat24bppBGR)
        && SUCCEEDED(frame->WritePixels(m_height, m_width * 3, static_cast<UINT>(rows.size()), rows.data()))
        && SUCCEEDED(frame->Commit())
        && SUCCEEDED(encoder->Commit());
}

std::unique_ptr<Picture> Picture::LoadPng(const std::wstring& path)
{
    ComPtr<IWICImagingFactory> factory;
    ComPtr<IWICBitmapDecoder> decoder;
    ComPtr<IWICBitmapFrameDecode> frame;
    ComPtr<IWICFormatConverter> converter;
    UINT width = 0, height = 0;
    if (!CreateFactory(factory)
        || FAILED(factory->CreateDecoderFromFilename(path.c_str(), nullptr, GENERIC_READ,
                                                     WICDecodeMetadataCacheOnDemand, &decoder))
        || FAILED(decoder->GetFrame(0, &frame)) || FAILED(frame->GetSize(&width, &height))
        || FAILED(factory->CreateFormatConverter(&converter))
        || FAILED(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone,
                                        nullptr, 0, WICBitmapPaletteTypeCustom)))
        return nullptr;
    auto picture = std::make_unique<Picture>(static_cast<int>(width), static_cast<int>(height));
    // The converter's 32bppBGR layout matches m_bits, and 32-bit rows need no padding, so the
    // stride is width * 4; this overwrites the white the constructor filled in.
    if (FAILED(converter->CopyPixels(nullptr, width * 4, width * height * 4,
                                     reinterpret_cast<BYTE*>(picture->m_bits))))
        return nullptr;
    return picture;
}

}  // namespace ztres_gallery
