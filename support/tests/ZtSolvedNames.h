// Names computed against a hash to pile up in a hash table: what a file
// written to slow down the settings document's load would hold. The tests
// of the name set and the load benchmark set them beside plain names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "support/ZtFoldedNameSet.h"

namespace zt_test {

// The name set's hash before it had a key: MurmurHash3 (x86, 32-bit, seed 0)
// over the A-Z-folded UTF-16 units, two to a block.
std::uint32_t UnkeyedMurmurHash(const std::wstring& name);

// `count` distinct names of four CJK characters that all have one and the
// same UnkeyedMurmurHash: the second block's mixing is inverted for each
// first block.
std::vector<std::wstring> NamesOfOneMurmurHash(std::size_t count);
// `count` distinct names of four CJK characters as plain as those above,
// with the same length in UTF-16 and in UTF-8.
std::vector<std::wstring> PlainCjkNames(std::size_t count);

// `count` distinct names whose FoldedNameHash under `key` is below
// `runLength` in its low `slotBits` bits: every table of up to 2^slotBits
// slots puts them all into one run of slots from the first.
std::vector<std::wstring> NamesCrowdingTheFirstSlots(std::size_t count, const ZtNameHashKey& key, unsigned slotBits,
                                                     std::uint32_t runLength);

}  // namespace zt_test
