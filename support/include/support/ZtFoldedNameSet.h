// The names read so far in one scope of a settings document (its sections,
// the keys of a section), found again by CompareNoCase. Only the document's
// load uses it; it has a header of its own so that tests can count its
// probes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The secret of the set's hash. A file cannot know it, so no choice of
// names, however computed, can pile them up in one run of slots.
struct ZtNameHashKey {
    std::uint64_t k0;
    std::uint64_t k1;
};

// SipHash-1-3 of the A-Z-folded UTF-16 units (trailing NULs left out) under
// the key, cut to 32 bits. Names that CompareNoCase calls equal hash alike.
std::uint32_t FoldedNameHash(const std::wstring& name, const ZtNameHashKey& key);
// Drawn once per process from the system's random source.
const ZtNameHashKey& ProcessNameHashKey();

// An open-addressing table of pointers to names that stay in their records.
// Clear empties only the slots in use, so one set serves scope after scope
// without allocating again.
class CFoldedNameSet {
public:
    // Hashes under the process's key.
    CFoldedNameSet();
    // Hashes under the given key: for tests that need to know it.
    explicit CFoldedNameSet(const ZtNameHashKey& key);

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

    std::size_t Mask() const { return m_slots.size() - 1; }
    void Grow();
    void Place(const std::wstring* name, std::uint32_t hash);

    ZtNameHashKey m_key;
    std::vector<Slot> m_slots;         // a power of two in size
    std::vector<std::size_t> m_used;   // the slots that hold a name
    mutable std::size_t m_nProbes = 0;
};
