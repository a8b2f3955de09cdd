/*
 * Tests the pointer list through its free functions. A list is a handle to a shared reference
 * count and a sentinel node that closes a ring, and appends go in just before the sentinel.
 * Release frees the nodes once the last reference goes but leaves the objects alone, while
 * DeleteAllPtrs and object pools destroy what they hold.
 */
#include "support/ZtPtrList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Counts its destructions, so that a test sees whether the list deleted it.
struct Tracked {
    // A null counter, the default, leaves destruction uncounted, for objects the test keeps on the
    // stack.
    explicit Tracked(std::string n, int* destroyed = nullptr) : name(std::move(n)), pDestroyed(destroyed) {}
    ~Tracked()
    {
        if (pDestroyed)
            ++*pDestroyed;
    }
    std::string name;
    int* pDestroyed;
};

// Collects the names in walk order, so one comparison checks both membership and order.
std::vector<std::string> Walk(const ZtPtrList& list)
{
    std::vector<std::string> names;
    ForEachPtr<Tracked>(list, [&](Tracked* t) { names.push_back(t->name); });
    return names;
}

TEST(PtrList, EmptyListIsASentinelRing)
{
    ZtPtrList list = NewPtrList();
    // A fresh list holds one reference and only the sentinel, whose object is null and whose links
    // point back to itself.
    EXPECT_EQ(*list.pRefCount, 1);
    EXPECT_EQ(list.pSentinel->pObject, nullptr);
    EXPECT_EQ(list.pSentinel->pNext, list.pSentinel);
    EXPECT_EQ(list.pSentinel->pPrev, list.pSentinel);
    EXPECT_TRUE(Walk(list).empty());
    ReleasePtrList(list);
    EXPECT_EQ(list.pSentinel, nullptr);
}

TEST(PtrList, WalksInAppendOrderAndUnlinks)
{
    Tracked a("a"), b("b"), c("c");
    ZtPtrList list = NewPtrList();
    for (Tracked* t : {&a, &b, &c})
        AppendPtr(list, t);
    AppendPtr(list, nullptr);  // would end every walk early: not linked
    EXPECT_EQ(Walk(list), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(list.pSentinel->pPrev->pObject, &c);

    // The first node's successor holds b, so unlinking it takes b out of the ring.
    UnlinkPtrNode(FirstPtrNode(list)->pNext);
    EXPECT_EQ(Walk(list), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(FindPtr<Tracked>(list, [](const Tracked& t) { return t.name == "c"; }), &c);
    // FindPtr gives the object the predicate accepts, or null when none does, as for the unlinked
    // b.
    EXPECT_EQ(FindPtr<Tracked>(list, [](const Tracked& t) { return t.name == "b"; }), nullptr);
    ReleasePtrList(list);
}

TEST(PtrList, ReleaseFreesNodesButNeverObjects)
{
    int destroyed = 0;
    Tracked a("a", &destroyed), b("b", &destroyed);
    ZtPtrList list = NewPtrList();
    AppendPtr(list, &a);
    AppendPtr(list, &b);
    ReleasePtrList(list);
    // Both objects live on the stack, so a count above zero would mean the release had deleted
    // them.
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(list.pRefCount, nullptr);
    ReleasePtrList(list);  // an emptied handle is left alone
}

TEST(PtrList, ReleaseWaitsForTheLastReference)
{
    Tracked a("a");
    ZtPtrList list = NewPtrList();
    AppendPtr(list, &a);
    // Raising the count by hand and copying the handle stands for a second owner of one count and
    // one ring; dropping that owner leaves 1 and the list intact.
    ++*list.pRefCount;
    ZtPtrList other = list;
    ReleasePtrList(other);
    EXPECT_EQ(*list.pRefCount, 1);
    EXPECT_EQ(Walk(list), std::vector<std::string>{"a"});
    ReleasePtrList(list);
}

TEST(PtrList, DeleteAllDeletesInOrderAndKeepsTheList)
{
    int destroyed = 0;
    ZtPtrList list = NewPtrList();
    AppendPtr(list, new Tracked("a", &destroyed));
    AppendPtr(list, new Tracked("b", &destroyed));
    // Each object is deleted, so the counter reaches 2, yet the handle and sentinel stay and take
    // new appends.
    DeleteAllPtrs<Tracked>(list);
    EXPECT_EQ(destroyed, 2);
    EXPECT_TRUE(IsPtrListEmpty(list));
    AppendPtr(list, new Tracked("c", &destroyed));
    EXPECT_EQ(Walk(list), std::vector<std::string>{"c"});
    // Cleared again before the release, since release alone would not delete "c".
    DeleteAllPtrs<Tracked>(list);
    ReleasePtrList(list);
}

// Storage lists and pools are dropped as a whole: every object is destroyed
// once, in the order it was made, across blocks, and the lists walk as
// lists made one by one do.
TEST(PtrList, StorageListsAndPoolsDropEverythingAtOnce)
{
    const int count = 600;  // more than two blocks
    std::vector<std::string> destroyedOrder;
    struct Logged {
        std::string name;
        std::vector<std::string>* pLog;
        ~Logged() { pLog->push_back(name); }
    };
    ZtObjectPool<Logged> pool;
    ZtPtrListStorage storage;
    ZtPtrList even = storage.NewList();
    ZtPtrList odd = storage.NewList();
    std::vector<std::string> made;
    for (int i = 0; i < count; ++i) {
        made.push_back(std::to_string(i));
        storage.Append(i % 2 ? odd : even, pool.New(Logged{made.back(), &destroyedOrder}));
    }
    destroyedOrder.clear();  // the moved-from temporaries
    EXPECT_EQ(*even.pRefCount, 1);
    std::vector<std::string> walked;
    ForEachPtr<Logged>(odd, [&](Logged* l) { walked.push_back(l->name); });
    ASSERT_EQ(walked.size(), static_cast<std::size_t>(count / 2));
    EXPECT_EQ(walked.front(), "1");
    // Odd numbers went to odd, so its walk yields 300 names, 1, 3, ... 599, in append order.
    EXPECT_EQ(walked.back(), std::to_string(count - 1));

    // The pool destroys its objects in the order New made them, which equals made; the expected
    // log shows that clearing the storage afterwards destroys none of them.
    pool.Clear();
    storage.Clear();
    EXPECT_EQ(destroyedOrder, made);
    pool.Clear();  // nothing left to destroy twice
    EXPECT_EQ(destroyedOrder.size(), made.size());
    // A cleared storage still hands out new, empty lists.
    ZtPtrList fresh = storage.NewList();
    EXPECT_TRUE(IsPtrListEmpty(fresh));
}

}  // namespace
