// Storage for many objects of one type that all die together, such as the
// elements of a parsed tree: objects are made in blocks of 256 and nothing is
// freed one by one. Clear (and the destructor) destroys every object in the
// order it was made, in one loop. Clear keeps the first block for the
// objects made next, so that the first 256 News after it allocate nothing;
// the destructor drops every block.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

template <typename T>
class ZtObjectPool {
public:
    ZtObjectPool() = default;
    ~ZtObjectPool() { Clear(); }
    ZtObjectPool(const ZtObjectPool&) = delete;
    ZtObjectPool& operator=(const ZtObjectPool&) = delete;

    template <typename... Args>
    T* New(Args&&... args)
    {
        if (m_blocks.empty() || m_nUsedInLast == kBlockObjects) {
            // Not value-initialised: a block is not zero-filled first.
            m_blocks.push_back(std::unique_ptr<Block>(new Block));
            m_nUsedInLast = 0;
        }
        T* object = new (m_blocks.back()->Slot(m_nUsedInLast)) T(std::forward<Args>(args)...);
        ++m_nUsedInLast;
        return object;
    }

    void Clear()
    {
        if (!std::is_trivially_destructible<T>::value) {
            for (std::size_t b = 0; b < m_blocks.size(); ++b) {
                const std::size_t used = b + 1 == m_blocks.size() ? m_nUsedInLast : kBlockObjects;
                for (std::size_t i = 0; i < used; ++i)
                    m_blocks[b]->Slot(i)->~T();
            }
        }
        if (m_blocks.size() > 1)
            m_blocks.erase(m_blocks.begin() + 1, m_blocks.end());
        m_nUsedInLast = 0;
    }

private:
    static const std::size_t kBlockObjects = 256;

    struct Block {
        T* Slot(std::size_t index) { return reinterpret_cast<T*>(m_bytes + index * sizeof(T)); }
        alignas(T) unsigned char m_bytes[kBlockObjects * sizeof(T)];
    };

    std::vector<std::unique_ptr<Block>> m_blocks;
    std::size_t m_nUsedInLast = 0;  // objects made in the last block
};
