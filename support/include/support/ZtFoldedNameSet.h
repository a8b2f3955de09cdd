// The names read so far in one scope of a settings document (its sections,
// the keys of a section), found again by CompareNoCase. Only the document's
// load uses it; it has a header of its own so that tests can count its
// probes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// An open-addressing table of pointers to names that stay in their records.
// Names that CompareNoCase calls equal hash alike, as the hash folds A-Z as
// it does. Every bit of every character reaches the bits that pick a slot,
// so names that differ only in the high bits of their characters spread
// like any others. Clear empties only the slots in use, so one set serves
// scope after scope without allocating again.
class CFoldedNameSet {
public:
    bool Contains(const std::wstring& name) const;
    // The name must stay where it is while the set holds it.
    void Insert(const std::wstring* name);
    void Clear();

    // Slots looked at so far by Contains and Insert, growth included.
    std::size_t Probes() const { return m_nProbes; }

private:
    struct Slot {
        const std::wstring* name;  // null in an empty slot
        std::uint32_t hash;
    };

    static std::uint32_t Hash(const std::wstring& name);
    std::size_t Mask() const { return m_slots.size() - 1; }
    void Grow();
    void Place(const std::wstring* name, std::uint32_t hash);

    std::vector<Slot> m_slots;         // a power of two in size
    std::vector<std::size_t> m_used;   // the slots that hold a name
    mutable std::size_t m_nProbes = 0;
};
