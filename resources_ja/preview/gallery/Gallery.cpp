/*
 * Writes an HTML gallery of one resource library: a folder of PNG pictures and an index.html that
 * shows them. WriteGallery loads the file twice, once as a module for creating dialogs and loading
 * strings and once as data for the raw bytes of each resource. It then calls each section of
 * Writer in a fixed order. Each section walks the ids of one resource type, draws what it can into
 * a Picture, saves it and returns the figures' HTML. A resource that cannot be read or drawn is
 * recorded in the GalleryReport and skipped, so one bad resource never stops the page.
 */
#include "Gallery.h"

#include <objbase.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <thread>

#include "DialogPreview.h"
#include "Picture.h"
#include "support/Formats.h"

namespace ztres_gallery {

namespace {

using ztres_preview::LoadLibraryString;
using ztres_preview::Utf8;

// The class library's toolbar resources.
constexpr WORD kToolbarTypeId = 241;
// The integer id wrapped as a resource type pointer, so that Ids and Data take it just as they
// take the RT_ constants.
const wchar_t* const kToolbarType = MAKEINTRESOURCEW(kToolbarTypeId);

using ztres_test::Bytes;
using ztres_test::GroupImage;
using ztres_test::KeyName;
using ztres_test::Reader;

// The tooltip part of a command's string ("prompt\ntooltip"), or the whole
// string when it has no tooltip.
std::wstring CommandText(HMODULE library, unsigned command)
{
    // A missing string comes back empty, and an empty text has no newline, so the whole empty text
    // is returned; "Open a file\nOpen" gives "Open".
    std::wstring text = LoadLibraryString(library, command);
    std::size_t newline = text.find(L'\n');
    return newline == std::wstring::npos ? text : text.substr(newline + 1);
}

// ---- HTML ------------------------------------------------------------------

std::string Escaped(const std::wstring& text)
{
    // Works on the UTF-8 bytes: every byte of a multi-byte sequence is 0x80 or above, so none
    // matches an ASCII case and each passes through unchanged. A CR is dropped, so CRLF gives a
    // single <br>.
    std::string out;
    for (char c : Utf8(text)) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\n': out += "<br>"; break;
        case '\r': break;
        default: out += c;
        }
    }
    return out;
}

// A menu label with its mnemonic underlined: "&&" is a literal ampersand.
std::string Label(const std::wstring& text)
{
    // "&File" gives "<u>F</u>ile" and "&&" gives "&amp;". A lone "&" at the very end fails the i +
    // 1 test and is shown as it is.
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'&' && i + 1 < text.size()) {
            ++i;
            if (text[i] != L'&') {
                out += "<u>" + Escaped(text.substr(i, 1)) + "</u>";
                continue;
            }
        }
        out += Escaped(text.substr(i, 1));
    }
    return out;
}

std::string Number(unsigned value)
{
    return std::to_string(value);
}

std::wstring WideNumber(unsigned value)
{
    return std::to_wstring(value);
}

// One picture with its caption; the picture is shown `scale` times its size.
std::string Figure(const std::string& anchor, const std::wstring& file, const Picture& picture, int scale,
                   const std::string& caption)
{
    // The width and height attributes are the picture's size times scale: a 16 × 15 picture at
    // scale 2 is shown 32 × 30. The caption goes in as raw HTML, so callers escape any text they
    // put in it; the anchor serves as both the id and the alt text.
    return "<figure id=\"" + anchor + "\"><img src=\"" + Utf8(file) + "\" width=\""
         + Number(picture.Width() * scale) + "\" height=\"" + Number(picture.Height() * scale)
         + "\" alt=\"" + anchor + "\"><figcaption>" + caption + "</figcaption></figure>\n";
}

// ---- the sections ------------------------------------------------------------

class Writer {
public:
    // library: loaded as a host loads it, for the dialogs and strings;
    // data: the same file as a data file, for the resources' bytes.
    Writer(HMODULE library, const ztres_test::ResourceModule& data, const std::wstring& folder)
        : m_library(library), m_data(data), m_folder(folder)
    {
    }

    // Each section returns the HTML inside its <section> and adds its failures and picture count
    // to m_report; WriteGallery calls them once each, in its own order.
    std::string Dialogs();
    std::string Menus();
    std::string Accelerators();
    std::string Toolbars();
    std::string Bitmaps();
    std::string Icons();
    std::string Cursors();

    // A reference, so WriteGallery can add its own failure to the same report after the sections.
    GalleryReport& Report() { return m_report; }

private:
    bool Save(const Picture& picture, const std::wstring& file);
    void Fail(const std::wstring& what) { m_report.failures.push_back(what); }
    // A missing resource becomes empty bytes, so the parsers and size checks below see empty input
    // instead of an empty optional.
    Bytes Data(const wchar_t* type, unsigned id) const { return m_data.Data(type, id).value_or(Bytes()); }
    // Draws the bitmap with this id; nothing when it cannot be read.
    std::unique_ptr<Picture> DrawBitmap(unsigned id, std::string& description) const;
    std::string MenuList(const std::vector<ztres_test::MenuItem>& items) const;
    // The images of an icon or cursor group; none when its directory cannot be read.
    std::vector<GroupImage> Group(const wchar_t* type, unsigned id) const;

    // Neither handle nor data is owned: WriteGallery keeps the ResLibrary and the ResourceModule
    // alive for the writer's whole life.
    HMODULE m_library;
    const ztres_test::ResourceModule& m_data;
    std::wstring m_folder;
    GalleryReport m_report;
};

// Counts a picture only when it is written; every caller adds the figure only on true, so the page
// never links a missing file.
bool Writer::Save(const Picture& picture, const std::wstring& file)
{
    if (!picture.SavePng(m_folder + L"\\" + file)) {
        Fail(L"cannot write " + file);
        return false;
    }
    ++m_report.pictures;
    return true;
}

// Lets the dialog manager and the controls handle what creating and showing
// a window posted to this thread.
void PumpMessages()
{
    // Does not wait: it returns as soon as the calling thread's queue is empty. Only this thread's
    // windows and thread messages are reached.
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// One dialog, created with its strings, shown and copied into its picture.
// The figure's HTML, or a failure.
struct DialogFigure {
    // Exactly one of the two is filled: html on success, failure otherwise.
    std::string html;
    std::wstring failure;
};

// Runs on the worker threads of Dialogs, so it touches no Writer state and returns its result
// instead of calling Fail. The preview is destroyed when this returns, on the same thread that
// created its windows, as DestroyWindow requires.
DialogFigure DrawDialog(HMODULE library, unsigned id, const std::wstring& folder)
{
    ztres_preview::DialogPreview preview(library, id);
    if (!preview.Dialog())
        return {{}, L"dialog " + WideNumber(id) + L" cannot be created, error " + WideNumber(preview.CreateError())};
    // For a child template this is the hidden frame sized to the dialog's outer rectangle, so the
    // copy holds the whole page.
    HWND window = preview.TopLevel();
    // Wine paints only windows that are shown; the gallery's windows
    // stay behind whatever is on the screen and never take the focus.
    SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // RDW_UPDATENOW paints the window and, with RDW_ALLCHILDREN, every control before returning;
    // the pump then handles what painting posted.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpMessages();

    RECT bounds;
    GetWindowRect(window, &bounds);
    // Sized to the outer rectangle; a window DC has its origin at that rectangle's top-left, so
    // copying from 0, 0 takes in the frame and caption bar.
    Picture picture(bounds.right - bounds.left, bounds.bottom - bounds.top);
    // Wine's WM_PRINT leaves out the frame and the controls; the window's
    // own surface holds what it painted.
    HDC windowDc = GetWindowDC(window);
    bool copied = BitBlt(picture.Dc(), 0, 0, picture.Width(), picture.Height(), windowDc, 0, 0, SRCCOPY);
    ReleaseDC(window, windowDc);
    if (!copied)
        return {{}, L"dialog " + WideNumber(id) + L" cannot be copied from the screen"};
    // Dialog 200 gives the file dialog-200.png and the anchor dialog-200.
    std::wstring file = L"dialog-" + WideNumber(id) + L".png";
    if (!picture.SavePng(folder + L"\\" + file))
        return {{}, L"cannot write " + file};
    // Read back from the window after the strings were applied, so it shows the library's string
    // with the dialog's id when there is one.
    std::wstring caption = preview.Caption();
    return {Figure("dialog-" + Number(id), file, picture, 1,
                   "<b>" + Number(id) + "</b> " + (caption.empty() ? "<i>no caption</i>" : Escaped(caption))),
            {}};
}

std::string Writer::Dialogs()
{
    // Creating, showing and destroying a dialog costs tens of milliseconds
    // under Wine; a few threads, each with windows of its own, share the work.
    constexpr unsigned kThreads = 4;
    // Each figure has its own slot, so the threads write without a lock and the page keeps the
    // order of ids, whichever thread finishes first.
    const std::vector<unsigned> ids = m_data.Ids(RT_DIALOG);
    std::vector<DialogFigure> figures(ids.size());
    // next++ hands each index to exactly one thread. With 10 ids and 4 threads, indexes 0 to 9 are
    // each taken once, and every thread stops on its first index of 10 or more.
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // Each worker sets up its own single-threaded apartment for the windows it creates, and
        // undoes it after its last dialog.
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        for (std::size_t i; (i = next++) < ids.size();)
            figures[i] = DrawDialog(m_library, ids[i], m_folder);
        CoUninitialize();
    };
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < kThreads; ++i)
        threads.emplace_back(work);
    // All threads are joined before figures is read, so every slot is complete and visible here.
    for (std::thread& thread : threads)
        thread.join();

    std::string html;
    // Failures and picture counts are recorded only here, on the calling thread, since m_report is
    // not shared with the workers.
    for (DialogFigure& figure : figures) {
        if (!figure.failure.empty()) {
            Fail(figure.failure);
            continue;
        }
        ++m_report.pictures;
        html += figure.html;
    }
    return html;
}

// Builds nested lists: a popup's items go, by recursion, inside the popup's own <li>. Only command
// items show their id.
std::string Writer::MenuList(const std::vector<ztres_test::MenuItem>& items) const
{
    std::string html = "<ul>\n";
    for (const ztres_test::MenuItem& item : items) {
        if (item.IsSeparator()) {
            html += "<li class=\"separator\"></li>\n";
            continue;
        }
        // Text after a tab is the hint of the item's shortcut, shown on the right.
        std::wstring text = item.text, hint;
        // "&Open\tCtrl+O" gives the text "&Open" and the hint "Ctrl+O", shown as "<u>O</u>pen
        // <kbd>Ctrl+O</kbd>".
        std::size_t tab = text.find(L'\t');
        if (tab != std::wstring::npos) {
            hint = text.substr(tab + 1);
            text.resize(tab);
        }
        html += "<li>";
        if (item.checked)
            html += "<span class=\"check\">✓</span>";
        html += Label(text);
        if (!hint.empty())
            html += " <kbd>" + Escaped(hint) + "</kbd>";
        if (item.popup)
            html += "\n" + MenuList(item.items);
        else
            html += " <span class=\"id\">" + Number(item.id) + "</span>";
        html += "</li>\n";
    }
    return html + "</ul>\n";
}

std::string Writer::Menus()
{
    std::string html;
    for (unsigned id : m_data.Ids(RT_MENU)) {
        try {
            // The right-hand side is built completely before += runs, so a parse that throws
            // leaves no half-written div in html.
            html += "<div class=\"menu\" id=\"menu-" + Number(id) + "\"><h3>" + Number(id) + "</h3>\n"
                  + MenuList(ztres_test::ParseMenu(Data(RT_MENU, id))) + "</div>\n";
        } catch (const std::exception&) {
            Fail(L"menu " + WideNumber(id) + L" cannot be read");
        }
    }
    return html;
}

std::string Writer::Accelerators()
{
    std::string html;
    for (unsigned id : m_data.Ids(RT_ACCELERATOR)) {
        std::vector<ztres_test::Accelerator> entries;
        try {
            // A table that cannot be parsed gives a failure and no HTML at all, not an empty
            // table.
            entries = ztres_test::ParseAccelerators(Data(RT_ACCELERATOR, id));
        } catch (const std::exception&) {
            Fail(L"accelerator table " + WideNumber(id) + L" cannot be read");
            continue;
        }
        html += "<table class=\"keys\" id=\"accelerators-" + Number(id) + "\"><caption>" + Number(id)
              + "</caption>\n<tr><th>key</th><th>command</th><th>tooltip</th></tr>\n";
        // The tooltip column is the string with the command's id, found in the loaded library
        // rather than in the accelerator data.
        for (const ztres_test::Accelerator& entry : entries)
            html += "<tr><td><kbd>" + Escaped(KeyName(entry)) + "</kbd></td><td>" + Number(entry.command)
                  + "</td><td>" + Escaped(CommandText(m_library, entry.command)) + "</td></tr>\n";
        html += "</table>\n";
    }
    return html;
}

// The data of a bitmap resource is a DIB without a file header: the info header, then the colour
// table, then the rows of pixels.
std::unique_ptr<Picture> Writer::DrawBitmap(unsigned id, std::string& description) const
{
    Bytes dib = Data(RT_BITMAP, id);
    if (dib.size() < sizeof(BITMAPINFOHEADER))
        return nullptr;
    const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(dib.data());
    const int width = header->biWidth;
    // A negative height marks rows stored top-down; its magnitude is the image height.
    const int height = std::abs(header->biHeight);
    const int bits = header->biBitCount;
    // With biClrUsed at 0, a 4-bit image has 16 colours, 64 bytes of table, and a 24-bit image has
    // none.
    const std::size_t colours = header->biClrUsed ? header->biClrUsed : (bits <= 8 ? 1u << bits : 0);
    // Measured from biSize rather than from the size of the structure, so a longer header is
    // stepped over as well.
    const std::size_t pixelsAt = header->biSize + colours * sizeof(RGBQUAD);
    // Rows are padded to four bytes: 15 pixels at 24 bits is 360 bits, which rounds up to 12
    // dwords, 48 bytes.
    const std::size_t stride = (width * bits + 31) / 32 * 4;
    // Only uncompressed bitmaps whose every row lies within the data are drawn; the description is
    // filled only after this passes.
    if (width <= 0 || height <= 0 || header->biCompression != BI_RGB || pixelsAt + stride * height > dib.size())
        return nullptr;
    description = Number(width) + " × " + Number(height) + ", " + Number(bits) + "-bit";

    auto picture = std::make_unique<Picture>(width, height);
    const BYTE* pixels = dib.data() + pixelsAt;
    if (bits == 32) {
        // Straight alpha: blended here over the squares that show transparency.
        picture->FillCheckered();
        for (int y = 0; y < height; ++y) {
            // For a bottom-up bitmap, picture row y comes from stored row height - 1 - y.
            const BYTE* row = pixels + stride * (header->biHeight > 0 ? height - 1 - y : y);
            for (int x = 0; x < width; ++x) {
                const BYTE* source = row + 4 * x;
                std::uint32_t& target = picture->Pixel(x, y);
                std::uint32_t blended = 0;
                for (int channel = 0; channel < 3; ++channel) {
                    unsigned under = (target >> (8 * channel)) & 0xFF;
                    // Rounds to the nearest value: a source of 200 at alpha 128 over 255 gives
                    // (25600 + 32385 + 127) / 255 = 227. Byte k of the source is blended into byte
                    // k of the target pixel.
                    unsigned value = (source[channel] * source[3] + under * (255 - source[3]) + 127) / 255;
                    blended |= value << (8 * channel);
                }
                target = blended;
            }
        }
    } else {
        // Other depths are left to GDI, which reads the colour table that follows the header.
        SetDIBitsToDevice(picture->Dc(), 0, 0, width, height, 0, 0, 0, height, pixels,
                          reinterpret_cast<const BITMAPINFO*>(header), DIB_RGB_COLORS);
    }
    return picture;
}

std::string Writer::Toolbars()
{
    std::string html;
    for (unsigned id : m_data.Ids(kToolbarType)) {
        ztres_test::Toolbar toolbar;
        std::string description;
        // The strip is the bitmap with the toolbar's own id; a parse that throws discards it, so a
        // single message covers both.
        std::unique_ptr<Picture> strip = DrawBitmap(id, description);
        try {
            toolbar = ztres_test::ParseToolbar(Data(kToolbarType, id));
        } catch (const std::exception&) {
            strip.reset();
        }
        if (!strip) {
            Fail(L"toolbar " + WideNumber(id) + L" or its strip cannot be read");
            continue;
        }
        std::wstring file = L"toolbar-" + WideNumber(id) + L".png";
        if (!Save(*strip, file))
            continue;

        std::string buttons;
        // A command of 0 is a separator; every other item lists its id and the tooltip from its
        // string.
        for (std::uint16_t command : toolbar.items)
            buttons += command == 0 ? std::string("<li class=\"separator\"></li>")
                                    : "<li><span class=\"id\">" + Number(command) + "</span> "
                                          + Escaped(CommandText(m_library, command)) + "</li>";
        std::wstring name = LoadLibraryString(m_library, id);
        std::string caption = "<b>" + Number(id) + "</b> " + (name.empty() ? "" : Escaped(name) + " ") + "<br>"
                            + Number(toolbar.width) + " × " + Number(toolbar.height) + " buttons, "
                            + Number(static_cast<unsigned>(toolbar.Buttons().size())) + " of "
                            + Number(static_cast<unsigned>(toolbar.items.size())) + " items; strip " + description
                            + "<ol class=\"buttons\">" + buttons + "</ol>";
        // Drawn at twice its size, since toolbar strips are small.
        html += Figure("toolbar-" + Number(id), file, *strip, 2, caption);
    }
    return html;
}

std::string Writer::Bitmaps()
{
    std::vector<unsigned> toolbars = m_data.Ids(kToolbarType);
    std::string html;
    for (unsigned id : m_data.Ids(RT_BITMAP)) {
        // binary_search gives a correct answer only when Ids returns the toolbar ids in ascending
        // order.
        if (std::binary_search(toolbars.begin(), toolbars.end(), id))
            continue;  // shown with its toolbar
        std::string description;
        std::unique_ptr<Picture> picture = DrawBitmap(id, description);
        if (!picture) {
            Fail(L"bitmap " + WideNumber(id) + L" cannot be read");
            continue;
        }
        std::wstring file = L"bitmap-" + WideNumber(id) + L".png";
        // Small images are shown larger, so that their pixels can be told apart.
        int scale = picture->Height() <= 32 ? 2 : 1;
        if (Save(*picture, file))
            html += Figure("bitmap-" + Number(id), file, *picture, scale, "<b>" + Number(id) + "</b> " + description);
    }
    return html;
}

std::vector<GroupImage> Writer::Group(const wchar_t* type, unsigned id) const
{
    try {
        // A directory that throws while parsing gives no images, which both Icons and Cursors
        // report as a failure.
        std::vector<GroupImage> images = ztres_test::ParseGroupDirectory(Data(type, id)).images;
        // A cursor's directory counts the mask in the height.
        if (type == RT_GROUP_CURSOR)
            for (GroupImage& image : images)
                image.height /= 2;
        // A 32 × 64 cursor entry becomes 32 × 32 before it is returned.
        return images;
    } catch (const std::exception&) {
        return {};
    }
}

std::string Writer::Icons()
{
    constexpr int kMargin = 8;
    std::string html;
    for (unsigned id : m_data.Ids(RT_GROUP_ICON)) {
        std::vector<GroupImage> images = Group(RT_GROUP_ICON, id);
        // The images stand side by side with a margin between and around them: icons 16 and 32
        // wide give 8 + 24 + 40 = 72 pixels; the height is the tallest image plus two margins.
        int width = kMargin, height = 0;
        for (const GroupImage& image : images) {
            width += image.width + kMargin;
            height = std::max(height, static_cast<int>(image.height));
        }
        Picture picture(width, height + 2 * kMargin);
        picture.FillCheckered();
        std::string sizes;
        // Starts false for an empty group, so a group without images is reported rather than saved
        // as an empty checkerboard.
        bool drawn = !images.empty();
        int x = kMargin;
        for (const GroupImage& image : images) {
            Bytes bytes = Data(RT_ICON, image.image);
            // TRUE asks for an icon; each image is drawn at its directory size, and its y puts its
            // bottom edge on a common line.
            HICON icon = CreateIconFromResourceEx(bytes.data(), static_cast<DWORD>(bytes.size()), TRUE, 0x00030000,
                                                  image.width, image.height, LR_DEFAULTCOLOR);
            // Side by side, lined up at the bottom.
            drawn = drawn && icon
                 && DrawIconEx(picture.Dc(), x, kMargin + height - image.height, icon, image.width, image.height, 0,
                               nullptr, DI_NORMAL);
            if (icon)
                DestroyIcon(icon);
            // x and the list of sizes advance even for an image that failed, though the failure
            // drops the whole group.
            x += image.width + kMargin;
            sizes += (sizes.empty() ? "" : ", ") + Number(image.width) + " × " + Number(image.height) + " "
                   + Number(image.bits) + "-bit";
        }
        if (!drawn) {
            Fail(L"icon group " + WideNumber(id) + L" cannot be drawn");
            continue;
        }
        std::wstring file = L"icon-" + WideNumber(id) + L".png";
        if (Save(picture, file))
            html += Figure("icon-" + Number(id), file, picture, height <= 48 ? 2 : 1,
                           "<b>" + Number(id) + "</b> " + sizes);
    }
    return html;
}

std::string Writer::Cursors()
{
    constexpr int kScale = 3;
    constexpr int kMargin = 4;
    std::string html;
    for (unsigned id : m_data.Ids(RT_GROUP_CURSOR)) {
        std::vector<GroupImage> images = Group(RT_GROUP_CURSOR, id);
        // Only the first image of a group is drawn.
        GroupImage image = images.empty() ? GroupImage() : images.front();
        // A cursor image starts with its hot spot, two words, before the bitmap.
        Bytes bytes = Data(RT_CURSOR, image.image);
        // FALSE asks for a cursor, whose data carries the hot spot in its first two words; the
        // size check also makes the two reads below stay within the data.
        HCURSOR cursor = bytes.size() > 4 ? CreateIconFromResourceEx(bytes.data(), static_cast<DWORD>(bytes.size()),
                                                                     FALSE, 0x00030000, image.width, image.height,
                                                                     LR_DEFAULTCOLOR)
                                          : nullptr;
        if (!cursor) {
            Fail(L"cursor group " + WideNumber(id) + L" cannot be drawn");
            continue;
        }
        // A 32 × 32 cursor at three times its size with a 4-pixel margin makes a picture of 104 ×
        // 104.
        Picture picture(image.width * kScale + 2 * kMargin, image.height * kScale + 2 * kMargin);
        picture.FillCheckered();
        DrawIconEx(picture.Dc(), kMargin, kMargin, cursor, image.width * kScale, image.height * kScale, 0, nullptr,
                   DI_NORMAL);
        DestroyIcon(cursor);

        // A red frame around the hot spot's pixel.
        Reader hotSpot(bytes);
        const int hotX = hotSpot.U16(), hotY = hotSpot.U16();
        HBRUSH red = CreateSolidBrush(RGB(230, 0, 0));
        // With the hot spot at 0, 0 the enlarged pixel covers 4 to 6, and the rectangle 3, 3, 8, 8
        // puts FrameRect's one-pixel border just outside it, at 3 and at 7.
        RECT spot = {kMargin + hotX * kScale - 1, kMargin + hotY * kScale - 1, kMargin + (hotX + 1) * kScale + 1,
                     kMargin + (hotY + 1) * kScale + 1};
        FrameRect(picture.Dc(), &spot, red);
        DeleteObject(red);

        std::wstring file = L"cursor-" + WideNumber(id) + L".png";
        if (Save(picture, file))
            html += Figure("cursor-" + Number(id), file, picture, 1,
                           "<b>" + Number(id) + "</b> " + Number(image.width) + " × " + Number(image.height) + " "
                               + Number(image.bits) + "-bit, hot spot " + Number(hotX) + ", " + Number(hotY));
    }
    return html;
}

// image-rendering: pixelated keeps the enlarged figures sharp; the classes match the markup that
// MenuList, Accelerators and Toolbars write.
const char kStyle[] = R"(
body { font-family: sans-serif; margin: 1em 2em; }
nav a { margin-right: 1em; }
section { display: flex; flex-wrap: wrap; gap: 1.5em; align-items: flex-start; }
figure { margin: 0; }
figure img { border: 1px solid #ccc; image-rendering: pixelated; }
figcaption { font-size: 90%; max-width: 60em; }
.id { color: #777; font-size: 85%; }
.check { color: #070; margin-right: .3em; }
kbd { background: #eee; border: 1px solid #ccc; border-radius: 3px; padding: 0 .3em; }
.menu { min-width: 22em; }
.menu ul { margin: 0; padding-left: 1.5em; }
.menu li.separator { list-style: none; border-top: 1px solid #bbb; margin: .3em 0; }
ol.buttons { columns: 2; font-size: 90%; }
ol.buttons li.separator { list-style: none; border-top: 1px solid #bbb; margin: .2em 0; }
table.keys { border-collapse: collapse; }
table.keys td, table.keys th { border: 1px solid #ddd; padding: 0 .5em; text-align: left; }
)";

}  // namespace

GalleryReport WriteGallery(const std::wstring& libraryPath, const std::wstring& folder)
{
    ztres_preview::ResLibrary library(libraryPath.c_str());
    ztres_test::ResourceModule data(libraryPath.c_str());
    // Both loads must succeed; the message carries the module load's error code.
    if (!library.Module() || !data.IsLoaded()) {
        GalleryReport report;
        report.failures.push_back(L"cannot load " + libraryPath + L", error " + WideNumber(library.LoadError()));
        return report;
    }
    Writer writer(library.Module(), data, folder);
    // The order of this table sets both the order of the page's sections and the order in which
    // the writer's sections run.
    const struct {
        const char* anchor;
        const char* title;
        std::string (Writer::*write)();
    } kSections[] = {
        {"dialogs", "Dialogs", &Writer::Dialogs},
        {"menus", "Menus", &Writer::Menus},
        {"accelerators", "Accelerator tables", &Writer::Accelerators},
        {"toolbars", "Toolbars", &Writer::Toolbars},
        {"bitmaps", "Bitmaps", &Writer::Bitmaps},
        {"icons", "Icons", &Writer::Icons},
        {"cursors", "Cursors", &Writer::Cursors},
    };

    std::string nav, body;
    for (const auto& section : kSections) {
        nav += std::string("<a href=\"#") + section.anchor + "\">" + section.title + "</a>";
        // Calls the section's member function on writer; its HTML goes inside a <section> headed
        // by an anchor that the nav links to.
        body += std::string("<h2 id=\"") + section.anchor + "\">" + section.title + "</h2>\n<section>\n"
              + (writer.*section.write)() + "</section>\n";
    }
    // The page declares UTF-8, matching the bytes that Utf8 and Escaped produce, and Japanese as
    // its language.
    std::string page = "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<title>ztres_ja: the Japanese resource set</title>\n<style>"
                     + std::string(kStyle) + "</style>\n</head>\n<body>\n<h1>ztres_ja: the Japanese resource set</h1>\n"
                     + "<nav>" + nav + "</nav>\n" + body + "</body>\n</html>\n";

    GalleryReport& report = writer.Report();
    std::wstring index = folder + L"\\index.html";
    // Opened in binary mode, so the page's "\n" endings are written as they are. The page is
    // written even when sections failed.
    FILE* file = _wfopen(index.c_str(), L"wb");
    if (!file || std::fwrite(page.data(), 1, page.size(), file) != page.size())
        report.failures.push_back(L"cannot write index.html");
    if (file)
        std::fclose(file);
    // Holds every failure of the sections and of index.html, and the count of pictures written.
    return report;
}

}  // namespace ztres_gallery
