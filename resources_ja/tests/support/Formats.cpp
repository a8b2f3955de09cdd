/*
 * Turns the raw bytes of dialog, menu, accelerator, toolbar and icon or cursor group resources
 * into plain structs by reading them in order with a Reader. Dialog, menu, accelerator, toolbar
 * and group parsers throw when bytes remain after the last record, and the Reader throws when a
 * record runs past the end. Accelerator entries can be written as menu-style key names and read
 * back from them through the shared tables of modifier prefixes and named keys. LibraryMenu and
 * LibraryAccelerators fetch the library's Japanese resource and parse it in one step, and IdList
 * expands the id ranges the tests are written with.
 */
#include "Formats.h"

#include <cstdlib>
#include <cwchar>
#include <map>
#include <stdexcept>

namespace ztres_test {

namespace {

// Coordinates are signed, so the word is reinterpreted: 0xFFFF becomes -1.
short Short(Reader& in) { return static_cast<short>(in.U16()); }

// A name or an ordinal in a dialog template: 0 (none), 0xFFFF and a
// number, or a text.
NameOrNumber ReadNameOrOrdinal(Reader& in)
{
    // The first unit is consumed for the test, so a text keeps it as its first character: "OK" is
    // read as 'O' plus the "K" that Text returns.
    std::uint16_t first = in.U16();
    if (first == 0) return std::wstring();
    if (first == 0xFFFF) return static_cast<unsigned>(in.U16());
    return static_cast<wchar_t>(first) + in.Text();
}

// A predefined window class stored as an ordinal takes the system's name for
// it; a class stored as text is taken exactly as stored, spelling included.
std::wstring ClassName(const NameOrNumber& name)
{
    // An ordinal outside this table is named "?".
    static const std::map<unsigned, std::wstring> ordinals = {
        {0x80, L"BUTTON"}, {0x81, L"EDIT"}, {0x82, L"STATIC"},
        {0x83, L"LISTBOX"}, {0x84, L"SCROLLBAR"}, {0x85, L"COMBOBOX"}};
    if (std::holds_alternative<unsigned>(name)) {
        auto it = ordinals.find(std::get<unsigned>(name));
        return it == ordinals.end() ? L"?" : it->second;
    }
    return std::get<std::wstring>(name);
}

// Popups store no id in a classic template; their items follow the popup's text directly, and the
// recursion returns at the child item marked MF_END. An item with MF_END ends its own level, after
// any children. Without an end mark, the Reader throws at the end of the data.
std::vector<MenuItem> ParseMenuItems(Reader& reader)
{
    std::vector<MenuItem> items;
    for (;;) {
        MenuItem item;
        std::uint16_t flags = reader.U16();
        item.popup = (flags & MF_POPUP) != 0;
        item.checked = (flags & MF_CHECKED) != 0;
        if (!item.popup)
            item.id = reader.U16();
        item.text = reader.Text();
        if (item.popup)
            item.items = ParseMenuItems(reader);
        items.push_back(std::move(item));
        if (flags & MF_END)
            return items;
    }
}

// The modifiers of a key name, in the order they are written.
const struct {
    // The order of this table is the order KeyName writes the modifiers; ParseKeyName accepts them
    // in any order.
    std::uint16_t flag;
    const wchar_t* prefix;
} kModifiers[] = {{FCONTROL, L"Ctrl+"}, {FSHIFT, L"Shift+"}, {FALT, L"Alt+"}};

// Keys named by a word; F-keys, digits and letters name themselves.
const struct {
    std::uint16_t key;
    const wchar_t* name;
} kKeyNames[] = {
    {VK_BACK, L"Backspace"}, {VK_TAB, L"Tab"}, {VK_RETURN, L"Enter"}, {VK_ESCAPE, L"Esc"},
    {VK_SPACE, L"Space"}, {VK_PRIOR, L"Page Up"}, {VK_NEXT, L"Page Down"}, {VK_END, L"End"},
    {VK_HOME, L"Home"}, {VK_LEFT, L"Left"}, {VK_UP, L"Up"}, {VK_RIGHT, L"Right"}, {VK_DOWN, L"Down"},
    {VK_INSERT, L"Insert"}, {VK_DELETE, L"Delete"},
};

bool IsDigitOrLetterKey(std::uint16_t key)
{
    // Virtual-key codes for digits and letters equal their ASCII codes, upper case only, so a
    // lower-case letter is not a key name here.
    return (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z');
}

std::wstring FKeyName(std::uint16_t key)
{
    // Relies on VK_F1 to VK_F24 being consecutive: VK_F1 gives "F1", VK_F12 gives "F12".
    return L"F" + std::to_wstring(key - VK_F1 + 1);
}

void CollectCommands(const std::vector<MenuItem>& items, std::vector<const MenuItem*>& out)
{
    // A popup contributes only its descendants, and separators are skipped; the pointers stay
    // valid only while the items are alive and unchanged.
    for (const MenuItem& item : items) {
        if (item.popup)
            CollectCommands(item.items, out);
        else if (!item.IsSeparator())
            out.push_back(&item);
    }
}

}  // namespace

// The header fields are read in extended-template order (version, signature, help id), and the
// control count comes before the position.
DialogTemplate ParseDialog(const Bytes& bytes)
{
    Reader in(bytes);
    DialogTemplate d;
    d.version = in.U16();
    d.signature = in.U16();
    d.helpId = in.U32();
    d.exStyle = in.U32();
    d.style = in.U32();
    std::uint16_t count = in.U16();
    d.x = Short(in);
    d.y = Short(in);
    d.cx = Short(in);
    d.cy = Short(in);
    d.menu = ReadNameOrOrdinal(in);
    d.windowClass = ReadNameOrOrdinal(in);
    d.caption = in.Text();
    // The font block exists only when DS_SETFONT is set; otherwise the font fields keep their zero
    // defaults.
    if (d.style & DS_SETFONT) {
        d.pointSize = in.U16();
        d.weight = in.U16();
        d.italic = in.U8();
        d.charset = in.U8();
        d.typeface = in.Text();
    }
    // Each control starts on a 4-byte boundary and ends with its extra data.
    std::size_t at = in.Position();
    for (std::uint16_t i = 0; i < count; ++i) {
        // Each control is read with a fresh Reader placed on the next 4-byte boundary after the
        // previous control's extra data.
        Reader item(bytes, Align4(at));
        DialogControl c;
        c.helpId = item.U32();
        c.exStyle = item.U32();
        c.style = item.U32();
        c.x = Short(item);
        c.y = Short(item);
        c.cx = Short(item);
        c.cy = Short(item);
        c.id = item.U32();
        c.windowClass = ClassName(ReadNameOrOrdinal(item));
        c.text = ReadNameOrOrdinal(item);
        // The extra data is skipped, not read, so a length running past the end is caught only by
        // the size check after the loop.
        std::uint16_t extra = item.U16();
        at = item.Position() + extra;
        d.controls.push_back(c);
    }
    // The end of the last control's extra data must be exactly the end of the bytes; with no
    // controls, the header itself must end there.
    if (at > bytes.size())
        throw std::out_of_range("resource ends early");
    if (at < bytes.size())
        throw std::runtime_error("bytes after the dialog's last control");
    return d;
}

std::wstring TextOf(const DialogControl& c)
{
    // A numeric text, such as an image id, reads as empty.
    return std::holds_alternative<std::wstring>(c.text) ? std::get<std::wstring>(c.text) : L"";
}

bool IsNone(const NameOrNumber& name)
{
    // An ordinal is never "none"; only an empty text is.
    return std::holds_alternative<std::wstring>(name) && std::get<std::wstring>(name).empty();
}

const DialogControl* FindControl(const DialogTemplate& d, DWORD id)
{
    // The first control with this id wins; the pointer points into d.controls.
    for (const DialogControl& c : d.controls)
        if (c.id == id) return &c;
    return nullptr;
}

// 5 rounds up to 8, 8 stays 8, and 0 stays 0.
std::size_t Align4(std::size_t at) { return (at + 3) & ~std::size_t{3}; }

std::vector<MenuItem> ParseMenu(const Bytes& bytes)
{
    Reader reader(bytes);
    // A classic template starts with two zero words; any other start, for example an extended
    // menu's version of 1, is rejected.
    if (reader.U16() != 0 || reader.U16() != 0)
        throw std::runtime_error("not a classic menu template");
    std::vector<MenuItem> items = ParseMenuItems(reader);
    if (!reader.AtEnd())
        throw std::runtime_error("bytes after the menu's last item");
    return items;
}

std::vector<MenuItem> LibraryMenu(unsigned id)
{
    // LibraryData throws std::runtime_error when the menu is missing.
    return ParseMenu(LibraryData(RT_MENU, id));
}

std::vector<const MenuItem*> Commands(const std::vector<MenuItem>& items)
{
    std::vector<const MenuItem*> commands;
    CollectCommands(items, commands);
    return commands;
}

std::vector<Accelerator> ParseAccelerators(const Bytes& bytes)
{
    // Each entry is four words (flags, key, command, padding); this flag bit marks the last entry
    // and is cleared from the stored flags.
    constexpr std::uint16_t kLastEntry = 0x80;
    std::vector<Accelerator> entries;
    Reader reader(bytes);
    // Empty data never enters the loop, so it ends in the error below.
    while (!reader.AtEnd()) {
        std::uint16_t flags = reader.U16();
        std::uint16_t key = reader.U16();
        std::uint16_t command = reader.U16();
        reader.U16();  // padding
        entries.push_back({static_cast<std::uint16_t>(flags & ~kLastEntry), key, command});
        if (flags & kLastEntry) {
            if (!reader.AtEnd())
                throw std::runtime_error("entries after the last one");
            return entries;
        }
    }
    throw std::runtime_error("accelerator table without a last entry");
}

std::vector<Accelerator> LibraryAccelerators(unsigned id)
{
    return ParseAccelerators(LibraryData(RT_ACCELERATOR, id));
}

std::wstring KeyName(const Accelerator& accel)
{
    std::wstring name;
    // FCONTROL | FSHIFT | FVIRTKEY with VK_F9 gives "Ctrl+Shift+F9".
    for (const auto& modifier : kModifiers)
        if (accel.flags & modifier.flag)
            name += modifier.prefix;
    // Without FVIRTKEY the key is a character code and is written as that character.
    if (!(accel.flags & FVIRTKEY))
        return name + static_cast<wchar_t>(accel.key);
    for (const auto& known : kKeyNames)
        if (known.key == accel.key)
            return name + known.name;
    if (accel.key >= VK_F1 && accel.key <= VK_F24)
        return name + FKeyName(accel.key);
    if (IsDigitOrLetterKey(accel.key))
        return name + static_cast<wchar_t>(accel.key);
    // A virtual key with no name, such as 0xBA, is written as "key 0xBA".
    wchar_t code[16];
    swprintf(code, 16, L"key 0x%02X", accel.key);
    return name + code;
}

std::optional<Accelerator> ParseKeyName(const std::wstring& text)
{
    // Every result is a virtual-key entry with command 0.
    Accelerator accel{FVIRTKEY, 0, 0};
    std::wstring key = text;
    // The modifiers lead, each at most once.
    for (bool found = true; found;) {
        found = false;
        for (const auto& modifier : kModifiers) {
            const std::wstring prefix = modifier.prefix;
            if (!(accel.flags & modifier.flag) && key.compare(0, prefix.size(), prefix) == 0) {
                accel.flags |= modifier.flag;
                key.erase(0, prefix.size());
                found = true;
            }
        }
    }
    for (const auto& known : kKeyNames)
        if (key == known.name)
            accel.key = known.key;
    for (std::uint16_t f = VK_F1; f <= VK_F24; ++f)
        if (key == FKeyName(f))
            accel.key = f;
    // Only a single digit or upper-case letter is accepted here.
    if (key.size() == 1 && IsDigitOrLetterKey(key[0]))
        accel.key = key[0];
    // Key 0 means nothing matched, for example in an empty text or in "Ctrl+" alone.
    if (!accel.key)
        return std::nullopt;
    return accel;
}

std::vector<std::uint16_t> Toolbar::Buttons() const
{
    std::vector<std::uint16_t> buttons;
    // The separators (zeros) are dropped and the buttons keep their order.
    for (std::uint16_t item : items)
        if (item != 0)
            buttons.push_back(item);
    return buttons;
}

Toolbar ParseToolbar(const Bytes& bytes)
{
    Reader reader(bytes);
    Toolbar toolbar;
    // The four header words come before the items, one word per item.
    toolbar.version = reader.U16();
    toolbar.width = reader.U16();
    toolbar.height = reader.U16();
    std::uint16_t count = reader.U16();
    for (std::uint16_t i = 0; i < count; ++i)
        toolbar.items.push_back(reader.U16());
    if (!reader.AtEnd())
        throw std::runtime_error("bytes after the toolbar's last item");
    return toolbar;
}

GroupDirectory ParseGroupDirectory(const Bytes& bytes)
{
    Reader reader(bytes);
    GroupDirectory group;
    group.reserved = reader.U16();
    group.type = reader.U16();
    // A type other than kCursorGroup is read with the icon layout; both layouts take 14 bytes per
    // entry.
    for (std::uint16_t count = reader.U16(); count > 0; --count) {
        GroupImage entry;
        if (group.type == kCursorGroup) {
            entry.width = reader.U16();
            entry.height = reader.U16();
        } else {
            entry.width = reader.U8();
            entry.height = reader.U8();
            // A stored 0 in an icon entry reads as 256.
            entry.width = entry.width ? entry.width : 256;
            entry.height = entry.height ? entry.height : 256;
            entry.colours = reader.U8();
            reader.U8();  // reserved
        }
        entry.planes = reader.U16();
        entry.bits = reader.U16();
        entry.bytes = reader.U32();
        entry.image = reader.U16();
        group.images.push_back(entry);
    }
    if (!reader.AtEnd())
        throw std::runtime_error("bytes after the group's last entry");
    return group;
}

std::vector<unsigned> IdList(const char* list)
{
    std::vector<unsigned> ids;
    const char* p = list;
    // "1, 4-6": strtoul reads 1, with no dash; the comma and space are skipped, then 4 is read,
    // the dash leads to 6, and 4, 5 and 6 are added.
    while (*p) {
        char* end = nullptr;
        unsigned first = std::strtoul(p, &end, 10);
        // Text that starts no number, such as "x" or a ';' left after a number, throws with the
        // whole list.
        if (end == p)
            throw std::invalid_argument(list);
        unsigned last = first;
        if (*end == '-')
            last = std::strtoul(end + 1, &end, 10);
        // A range whose end is below its start adds no ids.
        for (unsigned id = first; id <= last; ++id)
            ids.push_back(id);
        while (*end == ',' || *end == ' ')
            ++end;
        p = end;
    }
    return ids;
}

}  // namespace ztres_test
