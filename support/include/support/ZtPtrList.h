// A list of object pointers: a ring of nodes around a sentinel, reached
// through a handle that carries a reference count. The list never owns its
// objects: their owner deletes them, unlinks their nodes and releases the
// list with ReleasePtrList.
#pragma once

#include <cstdint>

#include "support/ZtObjectPool.h"

struct ZtPtrNode {
    void* pObject;  // null only in the sentinel, which ends every walk
    ZtPtrNode* pPrev;
    ZtPtrNode* pNext;
};

struct ZtPtrList {
    ZtPtrNode* pSentinel;
    std::int32_t* pRefCount;
};

// An empty list with a reference count of 1.
ZtPtrList NewPtrList();
// Links a node for `object` (not null) in as the last one.
void AppendPtr(const ZtPtrList& list, void* object);
// Links the node's neighbours to each other and frees the node.
void UnlinkPtrNode(ZtPtrNode* node);
// Lowers the count; at 0 frees every node still linked, the sentinel and the
// count, never an object, and empties the handle.
void ReleasePtrList(ZtPtrList& list);

// Lists whose sentinels, counts and nodes all come from this storage, for the
// many small lists of a tree that dies as a whole: Clear (or the destructor)
// drops every one of them at once. Such a list is never released with
// ReleasePtrList and its nodes are never unlinked with UnlinkPtrNode.
class ZtPtrListStorage {
public:
    ZtPtrListStorage() = default;
    ZtPtrListStorage(const ZtPtrListStorage&) = delete;
    ZtPtrListStorage& operator=(const ZtPtrListStorage&) = delete;

    // An empty list with a reference count of 1.
    ZtPtrList NewList();
    // Links a node for `object` (not null) in as the last one.
    void Append(const ZtPtrList& list, void* object);
    void Clear();

private:
    struct Head {
        ZtPtrNode sentinel;
        std::int32_t refCount;
    };
    ZtObjectPool<Head> m_heads;
    ZtObjectPool<ZtPtrNode> m_nodes;
};

inline ZtPtrNode* FirstPtrNode(const ZtPtrList& list) { return list.pSentinel->pNext; }
inline bool IsPtrListEnd(const ZtPtrNode* node) { return node->pObject == nullptr; }
inline bool IsPtrListEmpty(const ZtPtrList& list) { return IsPtrListEnd(FirstPtrNode(list)); }

template <typename T>
T* PtrAt(const ZtPtrNode* node)
{
    return static_cast<T*>(node->pObject);
}

// Calls visit(T*) for each object in list order.
template <typename T, typename Visit>
void ForEachPtr(const ZtPtrList& list, Visit visit)
{
    for (ZtPtrNode* node = FirstPtrNode(list); !IsPtrListEnd(node); node = node->pNext)
        visit(PtrAt<T>(node));
}

// The first object, in list order, that `matches`; null when there is none.
template <typename T, typename Match>
T* FindPtr(const ZtPtrList& list, Match matches)
{
    for (ZtPtrNode* node = FirstPtrNode(list); !IsPtrListEnd(node); node = node->pNext) {
        if (matches(*PtrAt<T>(node)))
            return PtrAt<T>(node);
    }
    return nullptr;
}

// Deletes the objects in list order and frees their nodes; the list stays, empty.
template <typename T>
void DeleteAllPtrs(const ZtPtrList& list)
{
    while (!IsPtrListEmpty(list)) {
        ZtPtrNode* node = FirstPtrNode(list);
        delete PtrAt<T>(node);
        UnlinkPtrNode(node);
    }
}
