/*
 * Builds name lists for the hash-table tests: a recomputed unkeyed block hash over A-Z-folded
 * units, four-ideograph names that share one value of it because each second block is solved from
 * the first, plain names of the same shape, and names found by search whose keyed hash falls in
 * the first slots.
 */
#include "ZtSolvedNames.h"

#include "support/ZtWString.h"

namespace zt_test {

namespace {

const std::uint32_t kC1 = 0xcc9e2d51u;
const std::uint32_t kC2 = 0x1b873593u;
const std::uint32_t kStep = 0xe6546b64u;

// The CJK unified ideographs: no case, no markup, three bytes in UTF-8.
const std::uint32_t kCjkFirst = 0x4e00;
// 20992 code points, so CjkAt(i) and CjkAt(i / kCjkCount) differ as a pair for every i below 20992
// squared.
const std::uint32_t kCjkCount = 0x9fff - 0x4e00 + 1;

std::uint32_t RotateLeft(std::uint32_t x, int by)
{
    return (x << by) | (x >> (32 - by));
}

std::uint32_t RotateRight(std::uint32_t x, int by)
{
    return (x >> by) | (x << (32 - by));
}

// The inverse of an odd number modulo 2^32, by Newton's iteration.
std::uint32_t Inverse(std::uint32_t odd)
{
    // The odd number itself is already its inverse in the low three bits, and each step doubles
    // the correct bits, so five steps give 96, past the 32 needed.
    std::uint32_t inverse = odd;
    for (int i = 0; i < 5; ++i)
        inverse *= 2 - odd * inverse;
    return inverse;
}

std::uint32_t MixBlock(std::uint32_t block)
{
    return RotateLeft(block * kC1, 15) * kC2;
}

std::uint32_t UnmixBlock(std::uint32_t mixed)
{
    return RotateRight(mixed * Inverse(kC2), 15) * Inverse(kC1);
}

std::uint32_t StepState(std::uint32_t state, std::uint32_t block)
{
    return RotateLeft(state ^ MixBlock(block), 13) * 5 + kStep;
}

bool IsCjk(std::uint32_t unit)
{
    // Unsigned subtraction wraps units below 0x4E00 to large values, so one comparison checks both
    // ends: 0x4DFF gives 0xFFFFFFFF.
    return unit - kCjkFirst < kCjkCount;
}

wchar_t CjkAt(std::size_t i)
{
    return static_cast<wchar_t>(kCjkFirst + i % kCjkCount);
}

}  // namespace

std::uint32_t UnkeyedMurmurHash(const std::wstring& name)
{
    std::size_t length = name.size();
    // Trailing NULs are dropped, so a name and the same name with a NUL appended hash alike.
    while (length > 0 && name[length - 1] == L'\0')
        --length;
    std::uint32_t hash = 0;
    std::size_t i = 0;
    // Two units to a block, the first in the low half; an odd last unit is mixed in without a
    // state step.
    for (; i + 1 < length; i += 2)
        hash = StepState(hash, FoldedAToZ(name[i]) | FoldedAToZ(name[i + 1]) << 16);
    if (i < length)
        hash ^= MixBlock(FoldedAToZ(name[i]));
    // The length in UTF-16 bytes: "abc" adds 6.
    hash ^= static_cast<std::uint32_t>(2 * length);
    hash ^= hash >> 16;
    hash *= 0x85ebca6bu;
    hash ^= hash >> 13;
    hash *= 0xc2b2ae35u;
    return hash ^ (hash >> 16);
}

std::vector<std::wstring> NamesOfOneMurmurHash(std::size_t count)
{
    // Every name ends in this state after its two blocks; from the state
    // after the first block, the second block that leads there follows.
    const std::uint32_t finalState = 0x5eed5eedu;
    // Runs the last state step backwards: beforeStep is what state ^ MixBlock(second) must equal
    // for the step to reach finalState.
    const std::uint32_t beforeStep = RotateRight((finalState - kStep) * Inverse(5), 13);
    std::vector<std::wstring> names;
    for (std::size_t i = 0; names.size() < count; ++i) {
        const std::uint32_t first = CjkAt(i) | static_cast<std::uint32_t>(CjkAt(i / kCjkCount)) << 16;
        const std::uint32_t second = UnmixBlock(StepState(0, first) ^ beforeStep);
        // Only solutions made of two ideographs are kept; every kept name then has four units and
        // ends in finalState, so all get one hash.
        if (IsCjk(second & 0xffff) && IsCjk(second >> 16)) {
            names.push_back({CjkAt(i), CjkAt(i / kCjkCount), static_cast<wchar_t>(second & 0xffff),
                             static_cast<wchar_t>(second >> 16)});
        }
    }
    return names;
}

std::vector<std::wstring> PlainCjkNames(std::size_t count)
{
    std::vector<std::wstring> names;
    for (std::size_t i = 0; i < count; ++i)
        names.push_back({CjkAt(i), CjkAt(i / kCjkCount), CjkAt(i * 7919), CjkAt(i * 104729 + 17)});
    return names;
}

std::vector<std::wstring> NamesCrowdingTheFirstSlots(std::size_t count, const ZtNameHashKey& key, unsigned slotBits,
                                                     std::uint32_t runLength)
{
    const std::uint32_t mask = (std::uint32_t(1) << slotBits) - 1;
    std::vector<std::wstring> names;
    for (std::size_t i = 0; names.size() < count; ++i) {
        std::wstring name = L"N" + std::to_wstring(i);
        if ((FoldedNameHash(name, key) & mask) < runLength)
            names.push_back(std::move(name));
    }
    return names;
}

}  // namespace zt_test
