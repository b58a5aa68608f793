#pragma once
// The engine's hash map: a bucket count fixed at construction (37 unless told otherwise),
// each bucket a singly linked chain of nodes {next, key, value}. The hash, the key equality
// and the making and freeing of nodes are virtual, so a map can key on texts or copy its keys.
//
// Integer, enumeration and pointer keys hash as the key modulo the bucket count. A new key
// goes to the head of its bucket; setting a present key replaces its value in place.
// Iteration runs bucket by bucket, then along each chain. Nodes come from NiAllocBytes; a
// set whose node cannot be had answers false and changes nothing.

#include "engine/system/NiMemory.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

template <class TKEY, class TVAL> struct NiHashMapNode
{
    NiHashMapNode* m_pkNext;
    TKEY m_key;
    TVAL m_val;
};

// A position while iterating: the node that the next GetNext answers, null at the end.
typedef const void* NiHashMapPos;

template <class TKEY, class TVAL> class NiHashMap
{
public:
    typedef NiHashMapNode<TKEY, TVAL> Node;
    static constexpr unsigned int DEFAULT_BUCKETS = 37;

    explicit NiHashMap(unsigned int uiBuckets = DEFAULT_BUCKETS);
    virtual ~NiHashMap();
    NiHashMap(const NiHashMap&) = delete;
    NiHashMap& operator=(const NiHashMap&) = delete;

    unsigned int GetBucketCount() const { return m_uiBuckets; }
    unsigned int GetCount() const { return m_uiCount; }
    bool IsEmpty() const { return m_uiCount == 0; }

    // Replaces the value of a present key, else adds a node at the head of the key's bucket.
    bool SetAt(const TKEY& key, const TVAL& val);
    // True and the value when the key is present; the out value is left alone otherwise.
    bool GetAt(const TKEY& key, TVAL& val) const;
    // Unlinks and frees the key's node; false when the key is absent.
    bool Remove(const TKEY& key);
    void RemoveAll();

    NiHashMapPos GetFirstPos() const;
    // The key and value at the position, and the position moves on (null after the last).
    void GetNext(NiHashMapPos& kPos, TKEY& key, TVAL& val) const;

protected:
    virtual unsigned int KeyToHashIndex(const TKEY& key) const;
    virtual bool IsKeysEqual(const TKEY& key1, const TKEY& key2) const;
    // A node holding key and value, or null when storage cannot be had.
    virtual Node* NewNode(const TKEY& key, const TVAL& val);
    virtual void DeleteNode(Node* pkNode);

    Node* FindNode(const TKEY& key, unsigned int uiIndex) const;

    Node** m_ppkBuckets;
    unsigned int m_uiBuckets;
    unsigned int m_uiCount;
};

template <class TKEY, class TVAL>
NiHashMap<TKEY, TVAL>::NiHashMap(unsigned int uiBuckets)
    : m_ppkBuckets(nullptr), m_uiBuckets(uiBuckets > 0 ? uiBuckets : 1), m_uiCount(0)
{
}

template <class TKEY, class TVAL> NiHashMap<TKEY, TVAL>::~NiHashMap()
{
    // Runs with this class's node functions: a derived map that frees more than the node
    // calls RemoveAll in its own destructor.
    RemoveAll();
    NiFreeBytes(m_ppkBuckets);
}

template <class TKEY, class TVAL> unsigned int NiHashMap<TKEY, TVAL>::KeyToHashIndex(const TKEY& key) const
{
    if constexpr (std::is_pointer_v<TKEY>) {
        return static_cast<unsigned int>(reinterpret_cast<uintptr_t>(key) % m_uiBuckets);
    } else if constexpr (std::is_enum_v<TKEY> || std::is_integral_v<TKEY>) {
        // Negative keys hash through their unsigned form, as the 32-bit arithmetic does.
        typedef typename std::conditional_t<std::is_enum_v<TKEY>, std::underlying_type<TKEY>,
                                            std::type_identity<TKEY>>::type Integer;
        typedef std::make_unsigned_t<Integer> Unsigned;
        return static_cast<unsigned int>(static_cast<Unsigned>(key) % m_uiBuckets);
    } else {
        // Keys of other kinds come with a map that overrides the hash.
        (void)key;
        return 0;
    }
}

template <class TKEY, class TVAL> bool NiHashMap<TKEY, TVAL>::IsKeysEqual(const TKEY& key1, const TKEY& key2) const
{
    return key1 == key2;
}

template <class TKEY, class TVAL>
typename NiHashMap<TKEY, TVAL>::Node* NiHashMap<TKEY, TVAL>::NewNode(const TKEY& key, const TVAL& val)
{
    void* pvNode = NiAllocBytes(sizeof(Node));
    if (!pvNode)
        return nullptr;
    return new (pvNode) Node{nullptr, key, val};
}

template <class TKEY, class TVAL> void NiHashMap<TKEY, TVAL>::DeleteNode(Node* pkNode)
{
    pkNode->~Node();
    NiFreeBytes(pkNode);
}

template <class TKEY, class TVAL>
typename NiHashMap<TKEY, TVAL>::Node* NiHashMap<TKEY, TVAL>::FindNode(const TKEY& key, unsigned int uiIndex) const
{
    if (!m_ppkBuckets)
        return nullptr;
    for (Node* pkNode = m_ppkBuckets[uiIndex]; pkNode; pkNode = pkNode->m_pkNext) {
        if (IsKeysEqual(pkNode->m_key, key))
            return pkNode;
    }
    return nullptr;
}

template <class TKEY, class TVAL> bool NiHashMap<TKEY, TVAL>::SetAt(const TKEY& key, const TVAL& val)
{
    unsigned int uiIndex = KeyToHashIndex(key) % m_uiBuckets;
    if (Node* pkNode = FindNode(key, uiIndex)) {
        pkNode->m_val = val;
        return true;
    }

    if (!m_ppkBuckets) {
        // The buckets are made on the first insertion, so an unused map holds no storage.
        m_ppkBuckets = static_cast<Node**>(NiAllocBytes(sizeof(Node*) * m_uiBuckets));
        if (!m_ppkBuckets)
            return false;
        for (unsigned int i = 0; i < m_uiBuckets; ++i)
            m_ppkBuckets[i] = nullptr;
    }

    Node* pkNode = NewNode(key, val);
    if (!pkNode)
        return false;
    pkNode->m_pkNext = m_ppkBuckets[uiIndex];
    m_ppkBuckets[uiIndex] = pkNode;
    ++m_uiCount;
    return true;
}

template <class TKEY, class TVAL> bool NiHashMap<TKEY, TVAL>::GetAt(const TKEY& key, TVAL& val) const
{
    Node* pkNode = FindNode(key, KeyToHashIndex(key) % m_uiBuckets);
    if (!pkNode)
        return false;
    val = pkNode->m_val;
    return true;
}

template <class TKEY, class TVAL> bool NiHashMap<TKEY, TVAL>::Remove(const TKEY& key)
{
    if (!m_ppkBuckets)
        return false;
    Node** ppkLink = &m_ppkBuckets[KeyToHashIndex(key) % m_uiBuckets];
    for (; *ppkLink; ppkLink = &(*ppkLink)->m_pkNext) {
        Node* pkNode = *ppkLink;
        if (IsKeysEqual(pkNode->m_key, key)) {
            *ppkLink = pkNode->m_pkNext;
            --m_uiCount;
            DeleteNode(pkNode);
            return true;
        }
    }
    return false;
}

template <class TKEY, class TVAL> void NiHashMap<TKEY, TVAL>::RemoveAll()
{
    if (!m_ppkBuckets)
        return;
    for (unsigned int i = 0; i < m_uiBuckets; ++i) {
        while (Node* pkNode = m_ppkBuckets[i]) {
            m_ppkBuckets[i] = pkNode->m_pkNext;
            DeleteNode(pkNode);
        }
    }
    m_uiCount = 0;
}

template <class TKEY, class TVAL> NiHashMapPos NiHashMap<TKEY, TVAL>::GetFirstPos() const
{
    if (!m_ppkBuckets)
        return nullptr;
    for (unsigned int i = 0; i < m_uiBuckets; ++i) {
        if (m_ppkBuckets[i])
            return m_ppkBuckets[i];
    }
    return nullptr;
}

template <class TKEY, class TVAL> void NiHashMap<TKEY, TVAL>::GetNext(NiHashMapPos& kPos, TKEY& key, TVAL& val) const
{
    const Node* pkNode = static_cast<const Node*>(kPos);
    if (!pkNode)
        return;
    key = pkNode->m_key;
    val = pkNode->m_val;

    if (pkNode->m_pkNext) {
        kPos = pkNode->m_pkNext;
        return;
    }
    kPos = nullptr;
    for (unsigned int i = KeyToHashIndex(pkNode->m_key) % m_uiBuckets + 1; i < m_uiBuckets; ++i) {
        if (m_ppkBuckets[i]) {
            kPos = m_ppkBuckets[i];
            return;
        }
    }
}

// A map keyed by C strings: h = h * 33 + c over the characters taken as signed bytes, in
// unsigned 32-bit arithmetic, modulo the bucket count; keys equal when their bytes are. The
// map either stores the caller's key pointers (which must outlive their entries) or copies
// each key into its own buffer. A null key is a key of its own, equal only to null.
template <class TVAL> class NiStringHashMap : public NiHashMap<const char*, TVAL>
{
public:
    typedef typename NiHashMap<const char*, TVAL>::Node Node;

    explicit NiStringHashMap(unsigned int uiBuckets = NiHashMap<const char*, TVAL>::DEFAULT_BUCKETS,
                             bool bCopyKeys = false)
        : NiHashMap<const char*, TVAL>(uiBuckets), m_bCopyKeys(bCopyKeys)
    {
    }
    ~NiStringHashMap() override { this->RemoveAll(); }

    bool CopiesKeys() const { return m_bCopyKeys; }

    static uint32_t HashText(const char* pcKey);

protected:
    unsigned int KeyToHashIndex(const char* const& pcKey) const override { return HashText(pcKey) % this->m_uiBuckets; }
    bool IsKeysEqual(const char* const& pcKey1, const char* const& pcKey2) const override;
    Node* NewNode(const char* const& pcKey, const TVAL& val) override;
    void DeleteNode(Node* pkNode) override;

private:
    bool m_bCopyKeys;
};

template <class TVAL> uint32_t NiStringHashMap<TVAL>::HashText(const char* pcKey)
{
    uint32_t uiHash = 0;
    if (pcKey) {
        for (const char* pc = pcKey; *pc; ++pc)
            uiHash = uiHash * 33u + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*pc)));
    }
    return uiHash;
}

template <class TVAL>
bool NiStringHashMap<TVAL>::IsKeysEqual(const char* const& pcKey1, const char* const& pcKey2) const
{
    if (!pcKey1 || !pcKey2)
        return pcKey1 == pcKey2;
    return std::strcmp(pcKey1, pcKey2) == 0;
}

template <class TVAL>
typename NiStringHashMap<TVAL>::Node* NiStringHashMap<TVAL>::NewNode(const char* const& pcKey, const TVAL& val)
{
    if (!m_bCopyKeys || !pcKey)
        return NiHashMap<const char*, TVAL>::NewNode(pcKey, val);

    size_t stLength = std::strlen(pcKey);
    char* pcCopy = static_cast<char*>(NiAllocBytes(stLength + 1));
    if (!pcCopy)
        return nullptr;
    std::memcpy(pcCopy, pcKey, stLength + 1);
    Node* pkNode = NiHashMap<const char*, TVAL>::NewNode(pcCopy, val);
    if (!pkNode)
        NiFreeBytes(pcCopy);
    return pkNode;
}

template <class TVAL> void NiStringHashMap<TVAL>::DeleteNode(Node* pkNode)
{
    if (m_bCopyKeys)
        NiFreeBytes(const_cast<char*>(pkNode->m_key));
    NiHashMap<const char*, TVAL>::DeleteNode(pkNode);
}
