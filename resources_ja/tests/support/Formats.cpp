#include "Formats.h"

#include <cstdlib>
#include <stdexcept>

namespace ztres_test {

namespace {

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

void CollectCommands(const std::vector<MenuItem>& items, std::vector<const MenuItem*>& out)
{
    for (const MenuItem& item : items) {
        if (item.popup)
            CollectCommands(item.items, out);
        else if (!item.IsSeparator())
            out.push_back(&item);
    }
}

}  // namespace

std::vector<MenuItem> ParseMenu(const Bytes& bytes)
{
    Reader reader(bytes);
    if (reader.U16() != 0 || reader.U16() != 0)
        throw std::runtime_error("not a classic menu template");
    std::vector<MenuItem> items = ParseMenuItems(reader);
    if (!reader.AtEnd())
        throw std::runtime_error("bytes after the menu's last item");
    return items;
}

std::vector<const MenuItem*> Commands(const std::vector<MenuItem>& items)
{
    std::vector<const MenuItem*> commands;
    CollectCommands(items, commands);
    return commands;
}

std::vector<Accelerator> ParseAccelerators(const Bytes& bytes)
{
    constexpr std::uint16_t kLastEntry = 0x80;
    std::vector<Accelerator> entries;
    Reader reader(bytes);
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

std::vector<std::uint16_t> Toolbar::Buttons() const
{
    std::vector<std::uint16_t> buttons;
    for (std::uint16_t item : items)
        if (item != 0)
            buttons.push_back(item);
    return buttons;
}

Toolbar ParseToolbar(const Bytes& bytes)
{
    Reader reader(bytes);
    Toolbar toolbar;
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

std::vector<unsigned> IdList(const char* list)
{
    std::vector<unsigned> ids;
    const char* p = list;
    while (*p) {
        char* end = nullptr;
        unsigned first = std::strtoul(p, &end, 10);
        if (end == p)
            throw std::invalid_argument(list);
        unsigned last = first;
        if (*end == '-')
            last = std::strtoul(end + 1, &end, 10);
        for (unsigned id = first; id <= last; ++id)
            ids.push_back(id);
        while (*end == ',' || *end == ' ')
            ++end;
        p = end;
    }
    return ids;
}

}  // namespace ztres_test
