// Stands in for ztcore showing a dialog of ztres_ja, its texts taken from the library by id.
//
// ztcore creates a dialog from the library's template under the library's
// module handle and then puts the library's strings into it: the string with
// the dialog's id becomes the caption and the string with a control's id that
// control's text, wherever such a string exists. DialogPreview does the same
// and lets the caller look at the result.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace ztres_preview {

// The resource library loaded as a host loads it; its imports are looked for
// beside it, and a bare file name is looked for beside the program. Module()
// is null when it could not be loaded.
class ResLibrary {
public:
    explicit ResLibrary(const wchar_t* path);
    ~ResLibrary();
    ResLibrary(const ResLibrary&) = delete;
    ResLibrary& operator=(const ResLibrary&) = delete;

    HMODULE Module() const { return m_module; }
    DWORD LoadError() const { return m_loadError; }

private:
    HMODULE m_module;
    DWORD m_loadError = 0;
};

// What one control of a created dialog looks like.
struct ControlView {
    HWND window;
    int id;                    // -1 for the unnamed controls
    std::wstring windowClass;  // as the window reports it
    DWORD style;
    RECT rect;                 // pixels, in the dialog's client coordinates
    std::wstring text;         // the text it shows once the strings are applied
};

// True for a static that shows an icon, a bitmap or a metafile: its text
// names the image, and it takes the image's size.
bool ShowsPicture(HWND control);

// The string with this id in the library, or an empty text when there is none.
std::wstring LoadLibraryString(HMODULE library, unsigned id);

// A text of the library in UTF-8, for the reports and pages that show it.
std::string Utf8(const std::wstring& text);

// One dialog of the library, created hidden and modeless with its strings
// applied. Child templates (pages and panels) are created inside a plain
// top-level frame of their own size, since a child window needs a parent.
class DialogPreview {
public:
    DialogPreview(HMODULE library, unsigned dialogId);
    ~DialogPreview();
    DialogPreview(const DialogPreview&) = delete;
    DialogPreview& operator=(const DialogPreview&) = delete;

    // Null when the template could not be created; CreateError() says why.
    HWND Dialog() const { return m_dialog; }
    // The top-level window to show or to capture: the frame of a child
    // template, the dialog itself otherwise.
    HWND TopLevel() const { return m_frame ? m_frame : m_dialog; }
    DWORD CreateError() const { return m_createError; }

    std::wstring Caption() const;
    HFONT Font() const;
    RECT ClientRect() const;
    // The dialog's controls in template order.
    std::vector<ControlView> Controls() const;

private:
    HWND m_frame = nullptr;
    HWND m_dialog = nullptr;
    DWORD m_createError = 0;
};

}  // namespace ztres_preview
