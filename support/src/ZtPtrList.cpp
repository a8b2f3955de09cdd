/*
 * Keeps rings of object pointers, each closed by a sentinel node and carrying a shared count.
 * Lists come either from the heap, appended and freed node by node, or from a ZtPtrListStorage
 * whose pools drop every node and head at once.
 */
#include "support/ZtPtrList.h"

#include <memory>

namespace {

// Puts `node` just before `next`; given the sentinel, that appends at the tail. next->pPrev is
// read before being overwritten.
void LinkBefore(ZtPtrNode* next, ZtPtrNode* node)
{
    node->pPrev = next->pPrev;
    node->pNext = next;
    next->pPrev->pNext = node;
    next->pPrev = node;
}

// A sentinel closes the ring on itself.
ZtPtrNode* MakeSentinel(ZtPtrNode* node)
{
    *node = ZtPtrNode{nullptr, node, node};
    return node;
}

}  // namespace

ZtPtrList NewPtrList()
{
    // The sentinel is owned until the count has come too.
    std::unique_ptr<ZtPtrNode> sentinel(new ZtPtrNode);
    std::int32_t* refCount = new std::int32_t(1);
    return ZtPtrList{MakeSentinel(sentinel.release()), refCount};
}

void AppendPtr(const ZtPtrList& list, void* object)
{
    // A null object would end every walk early.
    if (object)
        LinkBefore(list.pSentinel, new ZtPtrNode{object, nullptr, nullptr});
}

void UnlinkPtrNode(ZtPtrNode* node)
{
    node->pPrev->pNext = node->pNext;
    node->pNext->pPrev = node->pPrev;
    delete node;
}

void ReleasePtrList(ZtPtrList& list)
{
    // Only the last holder frees; a list already reset to null is left alone.
    if (!list.pRefCount || --*list.pRefCount > 0)
        return;
    ZtPtrNode* sentinel = list.pSentinel;
    while (sentinel->pNext != sentinel)
        UnlinkPtrNode(sentinel->pNext);
    delete sentinel;
    delete list.pRefCount;
    list = ZtPtrList{nullptr, nullptr};
}

ZtPtrList ZtPtrListStorage::NewList()
{
    Head* head = m_heads.New();
    head->refCount = 1;
    return ZtPtrList{MakeSentinel(&head->sentinel), &head->refCount};
}

void ZtPtrListStorage::Append(const ZtPtrList& list, void* object)
{
    if (object)
        LinkBefore(list.pSentinel, m_nodes.New(ZtPtrNode{object, nullptr, nullptr}));
}

void ZtPtrListStorage::Clear()
{
    // Every list made here dies together, so none may be used afterwards.
    m_nodes.Clear();
    m_heads.Clear();
}
