#include "DialogPreview.h"

#include <commctrl.h>

namespace ztres_preview {

namespace {

// The class library registers these window classes in ztcore; here each one
// borrows the look of the plain control nearest to it.
struct StandInClass {
    const wchar_t* name;
    const wchar_t* basedOn;
};
constexpr StandInClass kStandInClasses[] = {
    {L"MfcLink", L"Static"},
    {L"MfcMenuButton", L"Button"},
};

void RegisterWindowClasses()
{
    static const bool registered = [] {
        INITCOMMONCONTROLSEX controls = {sizeof controls,
                                         ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&controls);
        for (const StandInClass& standIn : kStandInClasses) {
            WNDCLASSEXW wc = {};
            wc.cbSize = sizeof wc;
            if (GetClassInfoExW(nullptr, standIn.name, &wc))
                continue;  // someone in the process registered the real one
            if (!GetClassInfoExW(nullptr, standIn.basedOn, &wc))
                continue;
            wc.lpszClassName = standIn.name;
            wc.hInstance = GetModuleHandleW(nullptr);
            // Global, so that a dialog created under the library's module finds it.
            wc.style |= CS_GLOBALCLASS;
            RegisterClassExW(&wc);
        }
        return true;
    }();
    (void)registered;
}

// The window style of a dialog template, classic or extended.
DWORD TemplateStyle(HMODULE library, unsigned dialogId)
{
    HRSRC found = FindResourceW(library, MAKEINTRESOURCEW(dialogId), RT_DIALOG);
    HGLOBAL loaded = found ? LoadResource(library, found) : nullptr;
    const auto* words = loaded ? static_cast<const WORD*>(LockResource(loaded)) : nullptr;
    if (!words || SizeofResource(library, found) < 16)
        return 0;
    DWORD style;
    // An extended template starts with version 1 and signature 0xFFFF, then
    // the help id and the extended style before the style.
    const bool extended = words[0] == 1 && words[1] == 0xFFFF;
    CopyMemory(&style, extended ? words + 6 : words, sizeof style);
    return style;
}

// The places the template gives the bitmap statics of the dialog being
// created, in pixels, taken before a static grows to its image.
struct BitmapPlace {
    HWND control;
    SIZE size;
};
thread_local std::vector<BitmapPlace>* t_bitmapPlaces = nullptr;

LRESULT CALLBACK NoteBitmapPlaces(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND && t_bitmapPlaces) {
        const CREATESTRUCTW& create = *reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs;
        if ((create.style & WS_CHILD) && (create.style & SS_TYPEMASK) == SS_BITMAP &&
            !IS_INTRESOURCE(create.lpszClass) && lstrcmpiW(create.lpszClass, L"Static") == 0)
            t_bitmapPlaces->push_back({reinterpret_cast<HWND>(wParam), {create.cx, create.cy}});
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Creates the dialog and keeps each bitmap static to the place its template
// gives it. The dimension diagrams are grids of cells, one for each shape,
// and ztcore puts the cell of the shape at hand there; left alone, a static
// would take the whole grid's size and cover the dialog.
HWND CreateWithBitmapsInPlace(HMODULE library, unsigned dialogId, HWND parent, DLGPROC proc)
{
    std::vector<BitmapPlace> places;
    t_bitmapPlaces = &places;
    HHOOK hook = SetWindowsHookExW(WH_CBT, NoteBitmapPlaces, nullptr, GetCurrentThreadId());
    HWND dialog = CreateDialogParamW(library, MAKEINTRESOURCEW(dialogId), parent, proc, 0);
    const DWORD error = GetLastError();
    if (hook)
        UnhookWindowsHookEx(hook);
    t_bitmapPlaces = nullptr;
    for (const BitmapPlace& place : places) {
        RECT now;
        if (!IsWindow(place.control) || !GetClientRect(place.control, &now))
            continue;
        if (now.right > place.size.cx || now.bottom > place.size.cy)
            SetWindowPos(place.control, nullptr, 0, 0, place.size.cx, place.size.cy,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    SetLastError(error);
    return dialog;
}

INT_PTR CALLBACK PreviewProc(HWND, UINT message, WPARAM, LPARAM)
{
    // TRUE from WM_INITDIALOG lets the dialog manager set the focus;
    // everything else is left to the default handling.
    return message == WM_INITDIALOG;
}

std::wstring WindowText(HWND window)
{
    std::wstring text(GetWindowTextLengthW(window) + 1, L'\0');
    text.resize(GetWindowTextW(window, &text[0], static_cast<int>(text.size())));
    return text;
}

// LOAD_WITH_ALTERED_SEARCH_PATH wants a full path.
std::wstring FullPath(const wchar_t* path)
{
    const std::wstring given = path;
    if (given.find_first_of(L"\\/") != std::wstring::npos)
        return given;
    wchar_t program[MAX_PATH];
    const std::wstring programPath(program, GetModuleFileNameW(nullptr, program, MAX_PATH));
    return programPath.substr(0, programPath.find_last_of(L"\\/") + 1) + given;
}

}  // namespace

bool ShowsPicture(HWND control)
{
    wchar_t name[16];
    if (!GetClassNameW(control, name, 16) || lstrcmpiW(name, L"Static") != 0)
        return false;
    const DWORD type = static_cast<DWORD>(GetWindowLongPtrW(control, GWL_STYLE)) & SS_TYPEMASK;
    return type == SS_ICON || type == SS_BITMAP || type == SS_ENHMETAFILE;
}

ResLibrary::ResLibrary(const wchar_t* path)
    : m_module(LoadLibraryExW(FullPath(path).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH))
{
    if (!m_module)
        m_loadError = GetLastError();
}

ResLibrary::~ResLibrary()
{
    if (m_module)
        FreeLibrary(m_module);
}

std::wstring LoadLibraryString(HMODULE library, unsigned id)
{
    // With a buffer size of 0, LoadStringW hands out a pointer into the
    // resource itself, which is not NUL-terminated.
    const wchar_t* text = nullptr;
    const int length = LoadStringW(library, id, reinterpret_cast<wchar_t*>(&text), 0);
    return length > 0 && text ? std::wstring(text, length) : std::wstring();
}

std::string Utf8(const std::wstring& text)
{
    const int length = static_cast<int>(text.size());
    std::string out(WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr),
                    '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), length, &out[0], static_cast<int>(out.size()), nullptr,
                        nullptr);
    return out;
}

DialogPreview::DialogPreview(HMODULE library, unsigned dialogId)
{
    RegisterWindowClasses();
    HWND parent = nullptr;
    if (TemplateStyle(library, dialogId) & WS_CHILD) {
        m_frame = CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
        if (!m_frame) {
            m_createError = GetLastError();
            return;
        }
        parent = m_frame;
    }
    m_dialog = CreateWithBitmapsInPlace(library, dialogId, parent, PreviewProc);
    if (!m_dialog) {
        m_createError = GetLastError();
        return;
    }
    if (m_frame) {
        RECT outer;
        GetWindowRect(m_dialog, &outer);
        SetWindowPos(m_dialog, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        SetWindowPos(m_frame, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        ShowWindow(m_dialog, SW_SHOWNA);  // shown inside the frame, which stays hidden
    }

    const std::wstring caption = LoadLibraryString(library, dialogId);
    if (!caption.empty())
        SetWindowTextW(m_dialog, caption.c_str());
    for (HWND control = GetWindow(m_dialog, GW_CHILD); control;
         control = GetWindow(control, GW_HWNDNEXT)) {
        const int id = GetDlgCtrlID(control);
        if (id <= 0 || id > 0xFFFF || ShowsPicture(control))
            continue;  // unnamed, or the text would name an image
        const std::wstring text = LoadLibraryString(library, static_cast<unsigned>(id));
        if (!text.empty())
            SetWindowTextW(control, text.c_str());
    }
}

DialogPreview::~DialogPreview()
{
    if (m_dialog)
        DestroyWindow(m_dialog);
    if (m_frame)
        DestroyWindow(m_frame);
}

std::wstring DialogPreview::Caption() const
{
    return WindowText(m_dialog);
}

HFONT DialogPreview::Font() const
{
    return reinterpret_cast<HFONT>(SendMessageW(m_dialog, WM_GETFONT, 0, 0));
}

RECT DialogPreview::ClientRect() const
{
    RECT client = {};
    GetClientRect(m_dialog, &client);
    return client;
}

std::vector<ControlView> DialogPreview::Controls() const
{
    std::vector<ControlView> controls;
    for (HWND control = GetWindow(m_dialog, GW_CHILD); control;
         control = GetWindow(control, GW_HWNDNEXT)) {
        ControlView view = {};
        view.window = control;
        view.id = GetDlgCtrlID(control);
        wchar_t name[64] = L"";
        GetClassNameW(control, name, 64);
        view.windowClass = name;
        view.style = static_cast<DWORD>(GetWindowLongPtrW(control, GWL_STYLE));
        GetWindowRect(control, &view.rect);
        MapWindowPoints(nullptr, m_dialog, reinterpret_cast<POINT*>(&view.rect), 2);
        view.text = WindowText(control);
        controls.push_back(view);
    }
    return controls;
}

}  // namespace ztres_preview
