#include "support/ZtFoldedNameSet.h"

#include <windows.h>

#include <ntsecapi.h>

#include <algorithm>

#include "support/ZtWString.h"

namespace {

std::uint64_t RotateLeft(std::uint64_t x, int by)
{
    return (x << by) | (x >> (64 - by));
}

struct SipState {
    explicit SipState(const ZtNameHashKey& key)
        : v0(key.k0 ^ 0x736f6d6570736575ull),
          v1(key.k1 ^ 0x646f72616e646f6dull),
          v2(key.k0 ^ 0x6c7967656e657261ull),
          v3(key.k1 ^ 0x7465646279746573ull)
    {
    }

    void Round()
    {
        v0 += v1;
        v1 = RotateLeft(v1, 13);
        v1 ^= v0;
        v0 = RotateLeft(v0, 32);
        v2 += v3;
        v3 = RotateLeft(v3, 16);
        v3 ^= v2;
        v0 += v3;
        v3 = RotateLeft(v3, 21);
        v3 ^= v0;
        v2 += v1;
        v1 = RotateLeft(v1, 17);
        v1 ^= v2;
        v2 = RotateLeft(v2, 32);
    }

    // One compression round a block, three to finish: SipHash-1-3.
    void Absorb(std::uint64_t block)
    {
        v3 ^= block;
        Round();
        v0 ^= block;
    }

    std::uint64_t Finish()
    {
        v2 ^= 0xff;
        Round();
        Round();
        Round();
        return v0 ^ v1 ^ v2 ^ v3;
    }

    std::uint64_t v0, v1, v2, v3;
};

// Without the system's random source (it has never been seen to fail), the
// key comes from what differs between runs: weaker, but never one fixed key.
ZtNameHashKey KeyWithoutRandomSource()
{
    LARGE_INTEGER counter{};
    QueryPerformanceCounter(&counter);
    int local = 0;
    return ZtNameHashKey{static_cast<std::uint64_t>(counter.QuadPart) ^
                             static_cast<std::uint64_t>(GetCurrentProcessId()) << 32,
                         GetTickCount64() ^ reinterpret_cast<std::uintptr_t>(&local)};
}

// RtlGenRandom lives in advapi32, which the programs import already and the
// system loads from its own folder only; bcrypt would be one more DLL that
// the loader looks for beside the program first.
ZtNameHashKey DrawKey()
{
    ZtNameHashKey key{};
    if (RtlGenRandom(&key, sizeof key))
        return key;
    return KeyWithoutRandomSource();
}

}  // namespace

std::uint32_t FoldedNameHash(const std::wstring& name, const ZtNameHashKey& key)
{
    // CompareNoCase reads the end of a text as the unit 0: trailing NULs
    // must not change the hash.
    std::size_t length = name.size();
    while (length > 0 && name[length - 1] == L'\0')
        --length;
    // The units as little-endian bytes, four units to a block; the last
    // block carries the byte count in its top byte.
    SipState state(key);
    std::size_t i = 0;
    for (; i + 4 <= length; i += 4) {
        state.Absorb(static_cast<std::uint64_t>(FoldedAToZ(name[i])) |
                     static_cast<std::uint64_t>(FoldedAToZ(name[i + 1])) << 16 |
                     static_cast<std::uint64_t>(FoldedAToZ(name[i + 2])) << 32 |
                     static_cast<std::uint64_t>(FoldedAToZ(name[i + 3])) << 48);
    }
    std::uint64_t last = static_cast<std::uint64_t>(2 * length) << 56;
    for (int shift = 0; i < length; ++i, shift += 16)
        last |= static_cast<std::uint64_t>(FoldedAToZ(name[i])) << shift;
    state.Absorb(last);
    return static_cast<std::uint32_t>(state.Finish());
}

const ZtNameHashKey& ProcessNameHashKey()
{
    static const ZtNameHashKey key = DrawKey();
    return key;
}

CFoldedNameSet::CFoldedNameSet() : m_key(ProcessNameHashKey()) {}

CFoldedNameSet::CFoldedNameSet(const ZtNameHashKey& key) : m_key(key) {}

bool CFoldedNameSet::Contains(const std::wstring& name) const
{
    if (m_slots.empty())
        return false;
    const std::uint32_t hash = FoldedNameHash(name, m_key);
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
    Place(name, FoldedNameHash(*name, m_key));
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
