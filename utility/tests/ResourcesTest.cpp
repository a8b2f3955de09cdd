// The program file's own resources, and what the ztures stand-in must hold
// for the utility: its templates with their controls, its icon and strings.
#include "ZturesIds.h"
#include "support/TestFiles.h"

#include <classlib/StandardIds.h>

#include <gtest/gtest.h>
#include "zt_testing/Display.h"

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

const WORD kJapanese = MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);
const WORD kEnglishUs = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

class ModuleAsData {
public:
    explicit ModuleAsData(const std::wstring& path)
        : module_(LoadLibraryExW(path.c_str(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE))
    {
    }
    ~ModuleAsData()
    {
        if (module_ != nullptr)
            FreeLibrary(module_);
    }
    HMODULE get() const { return module_; }

    // String id in exactly this language, empty when the table has none.
    std::wstring String(UINT id, WORD language) const
    {
        // String tables hold sixteen strings per block, and block n holds ids (n-1)*16 to n*16-1.
        // For example, id 35 reads block 3 and skips 3 strings.
        const std::string block = Bytes(RT_STRING, MAKEINTRESOURCEW(id / 16 + 1), language);
        const auto* at = reinterpret_cast<const wchar_t*>(block.data());
        const auto* end = at + block.size() / sizeof(wchar_t);
        // Sixteen counted strings; id % 16 of them come first.
        for (UINT skip = id % 16; at < end && skip > 0; --skip)
            at += 1 + *at;
        // Stops when a count would run past the block's end. A string with count zero also gives
        // empty, so empty means either no block or an empty string.
        if (at >= end || at + 1 + *at > end)
            return {};
        // Each string is its length in wchar_t followed by that many characters, with no
        // terminator, so the length is passed explicitly.
        return std::wstring(at + 1, *at);
    }

    std::string Bytes(LPCWSTR type, LPCWSTR name, WORD language) const
    {
        HRSRC found = FindResourceExW(module_, type, name, language);
        if (found == nullptr)
            return {};
        // The pointer is only valid while the module is loaded; building the std::string copies
        // the bytes, so the result outlives this object.
        const char* data = static_cast<const char*>(LockResource(LoadResource(module_, found)));
        return std::string(data, SizeofResource(module_, found));
    }

private:
    HMODULE module_;
};

// Names come back either as integer ids or as pointers to text. Stored as ULONG_PTR, resource 1
// compares equal to 1. Returning TRUE keeps the enumeration going over every name.
BOOL CALLBACK CollectName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR list)
{
    reinterpret_cast<std::vector<ULONG_PTR>*>(list)->push_back(reinterpret_cast<ULONG_PTR>(name));
    return TRUE;
}

BOOL CALLBACK CollectLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR list)
{
    // Collects every language the named resource exists in, continuing to the end.
    reinterpret_cast<std::vector<WORD>*>(list)->push_back(language);
    return TRUE;
}

#pragma pack(push, 2)
// Packing to 2 makes the header 6 bytes and each entry 14 bytes, the layout of an icon group
// resource, so the entries can be read straight after the header.
struct IconGroupHeader {
    WORD reserved, type, count;
};
struct IconGroupEntry {
    BYTE width, height, colours, reserved;
    WORD planes, bitCount;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

// (size, bits per pixel) of each image of an icon group.
std::set<std::pair<int, int>> IconImages(const std::string& group)
{
    std::set<std::pair<int, int>> images;
    // Only the header's size is checked; the entries are read as far as its count says.
    if (group.size() < sizeof(IconGroupHeader))
        return images;
    const auto* header = reinterpret_cast<const IconGroupHeader*>(group.data());
    const auto* entry = reinterpret_cast<const IconGroupEntry*>(header + 1);
    for (WORD i = 0; i < header->count; ++i, ++entry) {
        // Images are expected to be square, so width alone serves as the size.
        EXPECT_EQ(entry->width, entry->height);
        // A 32×32 entry at 32 bits per pixel yields (32, 32); a duplicate pair counts once.
        images.insert({entry->width, entry->bitCount});
    }
    return images;
}

// Both icons must hold 16 and 32 pixel images, each at 8 and 32 bits per pixel.
const std::set<std::pair<int, int>> kIconImages = {{16, 8}, {16, 32}, {32, 8}, {32, 32}};

class ProgramResources : public testing::Test {
protected:
    std::wstring program_ = utiltest::BinFile(L"ZtUtilityDRAVE.exe");
};

TEST_F(ProgramResources, IconHasFourImagesInJapanese)
{
    ModuleAsData exe(program_);
    ASSERT_NE(exe.get(), nullptr);
    EXPECT_EQ(IconImages(exe.Bytes(RT_GROUP_ICON, MAKEINTRESOURCEW(128), kJapanese)), kIconImages);
}

TEST_F(ProgramResources, VersionBlockIsJapaneseShiftJisWithItsFieldsAndFixedPart)
{
    DWORD ignored = 0;
    // A size of zero means the file has no version resource; the empty vector then fails the
    // assertion.
    std::vector<BYTE> block(GetFileVersionInfoSizeW(program_.c_str(), &ignored));
    ASSERT_FALSE(block.empty());
    ASSERT_TRUE(GetFileVersionInfoW(program_.c_str(), 0, static_cast<DWORD>(block.size()), block.data()));

    WORD* translation = nullptr;
    UINT size = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation",
                               reinterpret_cast<void**>(&translation), &size));
    // Four bytes are exactly one pair of WORDs, a language id then a code page, so the file
    // declares a single translation.
    ASSERT_EQ(size, 4u);
    EXPECT_EQ(translation[0], 0x0411);
    EXPECT_EQ(translation[1], 0x03A4);

    const std::pair<const wchar_t*, const wchar_t*> fields[] = {
        {L"FileDescription", L"ZtUtilityDRAVE"}, {L"FileVersion", L"2.1.3.0"},
        {L"InternalName", L"ZtUtility.exe"},     {L"OriginalFilename", L"ZtUtilityDRAVE.exe"},
        {L"ProductName", L"ZtUtilityDRAVE"},     {L"ProductVersion", L"2.1.3.0"},
    };
    for (const auto& [field, expected] : fields) {
        // The key is the translation pair in hex, language then code page: 0x0411 and 0x03A4 give
        // "041103a4".
        const std::wstring query = std::wstring(L"\\StringFileInfo\\041103a4\\") + field;
        wchar_t* value = nullptr;
        UINT length = 0;
        // The query is narrowed character by character so a failure names it.
        ASSERT_TRUE(VerQueryValueW(block.data(), query.c_str(), reinterpret_cast<void**>(&value), &length))
            << std::string(query.begin(), query.end());
        EXPECT_EQ(std::wstring(value), expected);
    }

    VS_FIXEDFILEINFO* fixed = nullptr;
    // The root query returns the fixed part of the version block.
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &size));
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00020001u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0x00030000u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00020001u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0x00030000u);
    // None of the flags the mask marks as meaningful may be set.
    EXPECT_EQ(fixed->dwFileFlags & fixed->dwFileFlagsMask, 0u);
    EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS_NT_WINDOWS32));
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
}

TEST_F(ProgramResources, ManifestIsResourceOneInUsEnglishAndAsksForWhatTheProgramNeeds)
{
    ModuleAsData exe(program_);
    ASSERT_NE(exe.get(), nullptr);
    std::vector<ULONG_PTR> names;
    EnumResourceNamesW(exe.get(), RT_MANIFEST, CollectName, reinterpret_cast<LONG_PTR>(&names));
    // Exactly one manifest, as integer id 1.
    EXPECT_EQ(names, std::vector<ULONG_PTR>{1});
    std::vector<WORD> languages;
    EnumResourceLanguagesW(exe.get(), RT_MANIFEST, MAKEINTRESOURCEW(1), CollectLanguage,
                           reinterpret_cast<LONG_PTR>(&languages));
    EXPECT_EQ(languages, std::vector<WORD>{kEnglishUs});

    const std::string manifest = exe.Bytes(RT_MANIFEST, MAKEINTRESOURCEW(1), kEnglishUs);
    // Plain substring searches: attribute order and spacing do not matter, but the quoting must be
    // exactly as written.
    for (const char* part : {"name=\"Microsoft.Windows.Common-Controls\"", "version=\"6.0.0.0\"",
                             "processorArchitecture=\"x86\"", "publicKeyToken=\"6595b64144ccf1df\"",
                             "language=\"*\"", "level=\"asInvoker\"", "uiAccess=\"false\"",
                             ">true</dpiAware>"}) {
        EXPECT_NE(manifest.find(part), std::string::npos) << part;
    }
}

// Once start-up has pointed the class library at ztures, its error texts
// come from there; the program file carries them too, as its own.
TEST(StandardTexts, ProgramAndZturesHoldEveryStandardTextInJapanese)
{
    // Both files must carry each text, because either may be the module the class library reads
    // from.
    for (const wchar_t* file : {L"ZtUtilityDRAVE.exe", L"ztures.dll"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(file)));
        ModuleAsData module(utiltest::BinFile(file));
        ASSERT_NE(module.get(), nullptr);
        // The range is inclusive at both ends.
        for (UINT id = IDS_CLASSLIB_FIRST; id <= IDS_CLASSLIB_LAST; ++id)
            EXPECT_FALSE(module.String(id, kJapanese).empty()) << "string " << id;
    }
}

// ztures, as the utility uses it.

struct Control {
    int id;
    std::wstring kind;  // "push", "check", or the window class
    bool visible;

    // Ordering by id, then kind, then visibility lets the set keep two controls that share an id
    // but differ in kind.
    bool operator<(const Control& o) const { return std::tie(id, kind, visible) < std::tie(o.id, o.kind, o.visible); }
    bool operator==(const Control& o) const { return id == o.id && kind == o.kind && visible == o.visible; }
};

// Lets gtest print a readable set when a template's controls differ; the kind is narrowed
// character by character.
std::ostream& operator<<(std::ostream& out, const Control& c)
{
    return out << c.id << ' ' << std::string(c.kind.begin(), c.kind.end()) << (c.visible ? "" : " hidden");
}

// Non-button classes are returned as their class name, such as "Static" or "SysTabControl32".
// Names longer than 63 characters are cut.
std::wstring KindOf(HWND control)
{
    wchar_t name[64] = L"";
    GetClassNameW(control, name, 64);
    if (_wcsicmp(name, L"Button") != 0)
        return name;
    // Buttons are told apart by style type. Radio buttons, group boxes and three-state boxes
    // become "other button", so an unexpected kind fails the comparison.
    switch (GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON:
        return L"push";
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
        return L"check";
    default:
        return L"other button";
    }
}

std::set<Control> ControlsOf(HWND dialog)
{
    std::set<Control> controls;
    // Only direct children are walked. The set drops their order, so only which controls exist is
    // compared.
    for (HWND c = GetWindow(dialog, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT))
        controls.insert({GetDlgCtrlID(c), KindOf(c), (GetWindowLongW(c, GWL_STYLE) & WS_VISIBLE) != 0});
    return controls;
}

// Handles nothing, so the controls are exactly as the template made them.
INT_PTR CALLBACK PlainDialog(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

class ZturesResources : public testing::Test {
protected:
    // An assertion here stops the test body, which would otherwise pass a null module on.
    void SetUp() override { ASSERT_NE(ztures_, nullptr); }
    void TearDown() override
    {
        if (ztures_ != nullptr)
            FreeLibrary(ztures_);
    }
    // Loaded when the fixture is constructed, before SetUp checks it. Unlike ModuleAsData, this is
    // a normal load by name.
    HMODULE ztures_ = LoadLibraryW(L"ztures.dll");
};

TEST_F(ZturesResources, TemplatesHoldExactlyTheControlsTheUtilityBindsAndPagesStayHidden)
{
    ZT_REQUIRE_DISPLAY();
    struct Case {
        int id;
        bool page;
        std::set<Control> controls;
    };
    const Case cases[] = {
        {IDD_ABOUTBOX, false, {{IDC_VERSION, L"Static", true}}},
        {IDD_ZTUTILITY_DIALOG, false, {{IDC_TAB, L"SysTabControl32", true}, {IDOK, L"push", true}}},
        {IDD_CLEAN_PAGE, true,
         {{IDC_CLEAN, L"push", true},
          {IDC_CHECK_CORE, L"check", true},
          {IDC_CHECK_BATCH, L"check", true},
          {IDC_CHECK_JOBMARSHAL, L"check", true},
          {IDC_CLEAN_NOTE, L"Static", true}}},
        {IDD_FILECLEAN_PAGE, true,
         {{IDC_CLEAN, L"push", true},
          {IDC_CHECK_SPARE1, L"check", false},
          {IDC_CHECK_SPARE2, L"check", false},
          {IDC_CHECK_KEEP, L"check", true},
          {IDC_CHECK_MOF, L"check", true}}},
    };
    // A visible top-level parent lets child-style page templates be created. The page's own
    // visibility then shows whether its template sets WS_VISIBLE.
    HWND parent = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 500,
                                  nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(parent, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "template " << c.id);
        // Only pages get the parent; the top-level templates are created without owners.
        HWND dialog = CreateDialogParamW(ztures_, MAKEINTRESOURCEW(c.id), c.page ? parent : nullptr,
                                         PlainDialog, 0);
        ASSERT_NE(dialog, nullptr);
        const LONG style = GetWindowLongW(dialog, GWL_STYLE);
        if (c.page) {
            EXPECT_TRUE(style & WS_CHILD);
            EXPECT_FALSE(IsWindowVisible(dialog)) << "a page shows before its tab is chosen";
        } else {
            EXPECT_TRUE(style & WS_SYSMENU);
        }
        EXPECT_EQ(ControlsOf(dialog), c.controls);
        // Each template's dialog is destroyed before the next is made.
        DestroyWindow(dialog);
    }
    DestroyWindow(parent);
}

TEST_F(ZturesResources, EveryStringTheUtilityAsksForIsThere)
{
    for (int id : {IDS_ABOUT_TITLE, IDS_ABOUTBOX, IDS_TITLE, IDS_CLEAN, IDS_CLEAN_NOTE, IDS_CHECK_MOF,
                   IDS_TAB_CLEAN, IDS_TAB_FILECLEAN, IDS_CHECK_KEEP, IDS_OK, IDS_CLEAN_DONE,
                   IDS_NOTHING_SELECTED}) {
        const wchar_t* text = nullptr;
        // With a buffer length of 0, LoadStringW stores a read-only pointer to the text and
        // returns its length. A result above zero therefore means a non-empty string exists.
        EXPECT_GT(LoadStringW(ztures_, id, reinterpret_cast<LPWSTR>(&text), 0), 0) << "string " << id;
    }
}

TEST_F(ZturesResources, IconHasBothSizes)
{
    ModuleAsData dll(utiltest::BinFile(L"ztures.dll"));
    // Read as data from the build's file, in Japanese.
    EXPECT_EQ(IconImages(dll.Bytes(RT_GROUP_ICON, MAKEINTRESOURCEW(IDR_MAINFRAME), kJapanese)), kIconImages);
    // Also checks that the icon loads through the module as the utility uses it.
    EXPECT_NE(LoadIconW(ztures_, MAKEINTRESOURCEW(IDR_MAINFRAME)), nullptr);
}

}  // namespace
