#pragma once
// The engine's doubly linked list: head, tail and count. Nodes come from one process-wide
// pool (NiListNodePool) and go back to it when they leave a list.
//
// An element is held by value in its node, so it must fit in a pointer: pointers, small
// integers, enumerations and the owning reference handles (a list of handles holds one
// reference per element). A failed node allocation leaves the list unchanged and answers a
// null position.

#include <cstddef>
#include <new>
#include <utility>

struct NiListNode
{
    NiListNode* m_pkNext;
    NiListNode* m_pkPrev;
    alignas(void*) unsigned char m_aucElement[sizeof(void*)];
};

typedef NiListNode* NiListPos;

class NiListNodePool
{
public:
    // Nodes are carved from blocks of this many; the pool gets a new block when its free
    // list is empty and gives all blocks back once no node is in use.
    static constexpr size_t BLOCK_NODES = 64;

    // A node with unset links and element, or null when no block could be had.
    static NiListNode* Allocate();
    // Gives a node back; null is ignored.
    static void Free(NiListNode* pkNode);

    static size_t GetFreeCount();
    static size_t GetUsedCount();
    static size_t GetBlockCount();
};

template <class T> class NiList
{
public:
    static_assert(sizeof(T) <= sizeof(void*) && alignof(T) <= alignof(void*), "list elements fit in a pointer");

    NiList() : m_pkHead(nullptr), m_pkTail(nullptr), m_stCount(0) {}
    ~NiList() { RemoveAll(); }
    NiList(const NiList&) = delete;
    NiList& operator=(const NiList&) = delete;

    size_t GetSize() const { return m_stCount; }
    bool IsEmpty() const { return m_stCount == 0; }

    // The new element's position, or null when no node could be had.
    NiListPos AddHead(T kElement) { return InsertAfterNode(nullptr, std::move(kElement)); }
    NiListPos AddTail(T kElement) { return InsertAfterNode(m_pkTail, std::move(kElement)); }
    NiListPos InsertBefore(NiListPos kPos, T kElement);
    NiListPos InsertAfter(NiListPos kPos, T kElement);

    // The removed element; T() for an empty list.
    T RemoveHead() { return Unlink(m_pkHead); }
    T RemoveTail() { return Unlink(m_pkTail); }
    // Removes the node at the position and moves the position to the next one.
    T RemovePos(NiListPos& kPos);
    // Removes the first element equal to the given one; false when there is none.
    bool Remove(const T& kElement);
    void RemoveAll();

    NiListPos GetHeadPos() const { return m_pkHead; }
    NiListPos GetTailPos() const { return m_pkTail; }
    NiListPos GetNextPos(NiListPos kPos) const { return kPos ? kPos->m_pkNext : nullptr; }
    NiListPos GetPrevPos(NiListPos kPos) const { return kPos ? kPos->m_pkPrev : nullptr; }

    // The element at a position (which must be one of this list's).
    T& Get(NiListPos kPos) const { return *Element(kPos); }
    // The element at the position, and the position moves to the next one.
    T& GetNext(NiListPos& kPos) const;
    // T() for an empty list.
    T GetHead() const { return m_pkHead ? *Element(m_pkHead) : T(); }
    T GetTail() const { return m_pkTail ? *Element(m_pkTail) : T(); }

    // The first position at or after kStart (the head when null) holding an equal element.
    NiListPos FindPos(const T& kElement, NiListPos kStart = nullptr) const;

private:
    static T* Element(NiListNode* pkNode) { return std::launder(reinterpret_cast<T*>(pkNode->m_aucElement)); }
    NiListPos InsertAfterNode(NiListNode* pkPrev, T&& kElement);
    T Unlink(NiListNode* pkNode);

    NiListNode* m_pkHead;
    NiListNode* m_pkTail;
    size_t m_stCount;
};

template <class T> NiListPos NiList<T>::InsertAfterNode(NiListNode* pkPrev, T&& kElement)
{
    NiListNode* pkNode = NiListNodePool::Allocate();
    if (!pkNode)
        return nullptr;
    new (pkNode->m_aucElement) T(std::move(kElement));
    NiListNode* pkNext = pkPrev ? pkPrev->m_pkNext : m_pkHead;
    pkNode->m_pkPrev = pkPrev;
    pkNode->m_pkNext = pkNext;
    if (pkPrev)
        pkPrev->m_pkNext = pkNode;
    else
        m_pkHead = pkNode;
    if (pkNext)
        pkNext->m_pkPrev = pkNode;
    else
        m_pkTail = pkNode;
    ++m_stCount;
    return pkNode;
}

template <class T> NiListPos NiList<T>::InsertBefore(NiListPos kPos, T kElement)
{
    if (!kPos)
        return nullptr;
    return InsertAfterNode(kPos->m_pkPrev, std::move(kElement));
}

template <class T> NiListPos NiList<T>::InsertAfter(NiListPos kPos, T kElement)
{
    if (!kPos)
        return nullptr;
    return InsertAfterNode(kPos, std::move(kElement));
}

template <class T> T NiList<T>::Unlink(NiListNode* pkNode)
{
    if (!pkNode)
        return T();
    if (pkNode->m_pkPrev)
        pkNode->m_pkPrev->m_pkNext = pkNode->m_pkNext;
    else
        m_pkHead = pkNode->m_pkNext;
    if (pkNode->m_pkNext)
        pkNode->m_pkNext->m_pkPrev = pkNode->m_pkPrev;
    else
        m_pkTail = pkNode->m_pkPrev;
    --m_stCount;

    T* pkElement = Element(pkNode);
    T kElement = std::move(*pkElement);
    pkElement->~T();
    NiListNodePool::Free(pkNode);
    return kElement;
}

template <class T> T NiList<T>::RemovePos(NiListPos& kPos)
{
    NiListNode* pkNode = kPos;
    kPos = kPos ? kPos->m_pkNext : nullptr;
    return Unlink(pkNode);
}

template <class T> bool NiList<T>::Remove(const T& kElement)
{
    NiListPos kPos = FindPos(kElement);
    if (!kPos)
        return false;
    Unlink(kPos);
    return true;
}

template <class T> void NiList<T>::RemoveAll()
{
    while (m_pkHead)
        Unlink(m_pkHead);
}

template <class T> T& NiList<T>::GetNext(NiListPos& kPos) const
{
    T& kElement = *Element(kPos);
    kPos = kPos->m_pkNext;
    return kElement;
}

template <class T> NiListPos NiList<T>::FindPos(const T& kElement, NiListPos kStart) const
{
    for (NiListNode* pkNode = kStart ? kStart : m_pkHead; pkNode; pkNode = pkNode->m_pkNext) {
        if (*Element(pkNode) == kElement)
            return pkNode;
    }
    return nullptr;
}
