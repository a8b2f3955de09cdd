#include "support/ZtFoldedNameSet.h"

#include <algorithm>

#include "support/ZtWString.h"

namespace {

std::uint32_t FoldedUnit(wchar_t c)
{
    const std::uint32_t unit = static_cast<std::uint16_t>(c);
    return unit >= L'A' && unit <= L'Z' ? unit + (L'a' - L'A') : unit;
}

std::uint32_t RotateLeft(std::uint32_t x, int by)
{
    return (x << by) | (x >> (32 - by));
}

// MurmurHash3's (x86, 32-bit) step for one block and its finalizer, which
// carries every bit of the state into every bit of the result: a plain
// multiplicative hash never moves high bits down into the slot bits.
std::uint32_t MixBlock(std::uint32_t block)
{
    block *= 0xcc9e2d51u;
    block = RotateLeft(block, 15);
    return block * 0x1b873593u;
}

std::uint32_t Avalanche(std::uint32_t hash)
{
    hash ^= hash >> 16;
    hash *= 0x85ebca6bu;
    hash ^= hash >> 13;
    hash *= 0xc2b2ae35u;
    hash ^= hash >> 16;
    return hash;
}

}  // namespace

// MurmurHash3 over the folded UTF-16 units, two to a block.
std::uint32_t CFoldedNameSet::Hash(const std::wstring& name)
{
    // CompareNoCase reads the end of a text as the unit 0: trailing NULs
    // must not change the hash.
    std::size_t length = name.size();
    while (length > 0 && name[length - 1] == L'\0')
        --length;
    std::uint32_t hash = 0;
    std::size_t i = 0;
    for (; i + 1 < length; i += 2) {
        hash ^= MixBlock(FoldedUnit(name[i]) | FoldedUnit(name[i + 1]) << 16);
        hash = RotateLeft(hash, 13) * 5 + 0xe6546b64u;
    }
    if (i < length)
        hash ^= MixBlock(FoldedUnit(name[i]));
    return Avalanche(hash ^ static_cast<std::uint32_t>(2 * length));
}

bool CFoldedNameSet::Contains(const std::wstring& name) const
{
    if (m_slots.empty())
        return false;
    const std::uint32_t hash = Hash(name);
    for (std::size_t i = hash & Mask();; i = (i + 1) & Mask()) {
        ++m_nProbes;
        const Slot& slot = m_slots[i];
        if (!slot.name)
            return false;
        if (slot.hash == hash && CompareNoCase(*slot.name, name) == 0)
            return true;
    }
}

void CFoldedNameSet::Insert(const std::wstring* name)
{
    // At most half full, so that every probe ends soon at an empty slot.
    if (2 * (m_used.size() + 1) > m_slots.size())
        Grow();
    Place(name, Hash(*name));
}

void CFoldedNameSet::Clear()
{
    for (const std::size_t i : m_used)
        m_slots[i].name = nullptr;
    m_used.clear();
}

// Allocates before it changes anything: a failed growth leaves the set as
// it was. The list of used slots gets room for all a half-full table holds,
// so that Place never allocates.
void CFoldedNameSet::Grow()
{
    std::vector<Slot> slots(std::max<std::size_t>(16, 2 * m_slots.size()), Slot{nullptr, 0});
    std::vector<std::size_t> used;
    used.reserve(slots.size() / 2);
    slots.swap(m_slots);
    used.swap(m_used);
    for (const std::size_t i : used)
        Place(slots[i].name, slots[i].hash);
}

void CFoldedNameSet::Place(const std::wstring* name, std::uint32_t hash)
{
    std::size_t i = hash & Mask();
    for (++m_nProbes; m_slots[i].name; ++m_nProbes)
        i = (i + 1) & Mask();
    m_slots[i] = Slot{name, hash};
    m_used.push_back(i);
}
