// Parsers of the resource formats the tests inspect: extended dialog
// templates, classic menu templates, accelerator tables, the class
// library's toolbar resources and the directories of icon and cursor groups.
#pragma once

#include "ResourceModule.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ztres_test {

struct DialogControl {
    DWORD helpId, exStyle, style;
    short x, y, cx, cy;
    DWORD id;
    std::wstring windowClass;  // a predefined class stored as an ordinal is named
    NameOrNumber text;
};

struct DialogTemplate {
    std::uint16_t version, signature;
    DWORD helpId, exStyle, style;
    short x, y, cx, cy;
    NameOrNumber menu, windowClass;
    std::wstring caption;
    std::uint16_t pointSize = 0, weight = 0;
    std::uint8_t italic = 0, charset = 0;
    std::wstring typeface;
    std::vector<DialogControl> controls;
};

// The template ends with its last control's extra data; anything after it
// is an error, as is a template that ends early.
DialogTemplate ParseDialog(const Bytes& bytes);

// A control's text, or nothing when it is a number (an image's id).
std::wstring TextOf(const DialogControl& c);
// The empty name of a template: no menu, no window class of its own.
bool IsNone(const NameOrNumber& name);
const DialogControl* FindControl(const DialogTemplate& d, DWORD id);

// Resource formats keep their records on 4-byte boundaries.
std::size_t Align4(std::size_t at);

struct MenuItem {
    std::wstring text;
    unsigned id = 0;
    bool popup = false;
    bool checked = false;
    std::vector<MenuItem> items;  // a popup's items

    bool IsSeparator() const { return !popup && id == 0 && text.empty(); }
};

std::vector<MenuItem> ParseMenu(const Bytes& bytes);
// The library's menu with this id; throws when it is missing.
std::vector<MenuItem> LibraryMenu(unsigned id);

// Every command item at or below these items, depth-first.
std::vector<const MenuItem*> Commands(const std::vector<MenuItem>& items);

struct Accelerator {
    std::uint16_t flags;  // FVIRTKEY and the modifiers, without the end mark
    std::uint16_t key;
    std::uint16_t command;
};

std::vector<Accelerator> ParseAccelerators(const Bytes& bytes);
// The library's accelerator table with this id; throws when it is missing.
std::vector<Accelerator> LibraryAccelerators(unsigned id);

// An entry's key as the menus write it after a tab: "Ctrl+Shift+F9",
// "Shift+Delete", "Page Up".
std::wstring KeyName(const Accelerator& accel);
// The virtual key and modifiers that such a text names (command 0), in any
// order of the modifiers; nothing when it names no key.
std::optional<Accelerator> ParseKeyName(const std::wstring& text);

struct Toolbar {
    std::uint16_t version = 0;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::vector<std::uint16_t> items;  // command ids, 0 for a separator

    std::vector<std::uint16_t> Buttons() const;
};

Toolbar ParseToolbar(const Bytes& bytes);

// One image of an icon or cursor group, as the group's directory lists it.
struct GroupImage {
    unsigned width = 0;   // an icon's stored 0 reads as 256
    unsigned height = 0;  // as stored: a cursor's counts its mask, twice the image
    std::uint8_t colours = 0;  // an icon's colour count; a cursor entry has none
    std::uint16_t planes = 0;
    std::uint16_t bits = 0;
    std::uint32_t bytes = 0;  // the size of the image resource
    std::uint16_t image = 0;  // the id of the icon or cursor image
};

constexpr std::uint16_t kIconGroup = 1;
constexpr std::uint16_t kCursorGroup = 2;

struct GroupDirectory {
    std::uint16_t reserved = 0;
    std::uint16_t type = 0;  // kIconGroup or kCursorGroup
    std::vector<GroupImage> images;
};

// A 6-byte header with the image count, then one 14-byte entry per image:
// an icon entry holds its width and height in bytes, a cursor entry in words.
GroupDirectory ParseGroupDirectory(const Bytes& bytes);

// "1, 4-6" gives 1, 4, 5, 6: id lists written as the ranges people read.
std::vector<unsigned> IdList(const char* list);

}  // namespace ztres_test
