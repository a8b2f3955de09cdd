// Parsers of the resource formats the tests inspect: classic menu templates,
// accelerator tables and the class library's toolbar resources.
#pragma once

#include "ResourceModule.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ztres_test {

struct MenuItem {
    std::wstring text;
    unsigned id = 0;
    bool popup = false;
    bool checked = false;
    std::vector<MenuItem> items;  // a popup's items

    bool IsSeparator() const { return !popup && id == 0 && text.empty(); }
};

std::vector<MenuItem> ParseMenu(const Bytes& bytes);

// Every command item at or below these items, depth-first.
std::vector<const MenuItem*> Commands(const std::vector<MenuItem>& items);

struct Accelerator {
    std::uint16_t flags;  // FVIRTKEY and the modifiers, without the end mark
    std::uint16_t key;
    std::uint16_t command;
};

std::vector<Accelerator> ParseAccelerators(const Bytes& bytes);

struct Toolbar {
    std::uint16_t version = 0;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::vector<std::uint16_t> items;  // command ids, 0 for a separator

    std::vector<std::uint16_t> Buttons() const;
};

Toolbar ParseToolbar(const Bytes& bytes);

// "1, 4-6" gives 1, 4, 5, 6: id lists written as the ranges people read.
std::vector<unsigned> IdList(const char* list);

}  // namespace ztres_test
