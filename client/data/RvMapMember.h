#pragma once
// The map member of a record: exactly 12 bytes with alignment 1, owning a std::map from an
// int32 key to an item on the heap through a pointer kept in its first bytes. All-zero
// bytes are the empty map. An insert never replaces: the first item of a key stays.

#include "client/data/RvOwnedObject.h"
#include "client/data/RvRecordLayout.h"
#include "client/data/SchemaElement.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <type_traits>

template <class Item> class RvMapMember
{
public:
    static_assert(std::is_trivially_copyable_v<Item>, "map items are plain bytes");
    typedef std::map<int32_t, Item> Container;
    typedef typename Container::const_iterator const_iterator;
    static constexpr RvMemberKind kMemberKind = RV_MEMBER_MAP;
    static constexpr const void* ItemTag() { return &RvItemTag<Item>::kTag; }

    RvMapMember() noexcept { std::memset(m_aucBytes, 0, sizeof(m_aucBytes)); }
    ~RvMapMember() { RvDeleteOwned(Get()); }
    RvMapMember(const RvMapMember& kOther) : RvMapMember()
    {
        if (const Container* pkItems = kOther.Get())
            Set(RvNewOwned<Container>(*pkItems));
    }
    RvMapMember(RvMapMember&& kOther) noexcept : RvMapMember()
    {
        Set(kOther.Get());
        kOther.Set(nullptr);
    }
    RvMapMember& operator=(const RvMapMember& kOther)
    {
        if (this == &kOther)
            return *this;
        const Container* pkItems = kOther.Get();
        if (!pkItems)
            clear();
        else if (Container* pkMine = Get())
            *pkMine = *pkItems;
        else
            Set(RvNewOwned<Container>(*pkItems));
        return *this;
    }
    RvMapMember& operator=(RvMapMember&& kOther) noexcept
    {
        if (this != &kOther) {
            RvDeleteOwned(Get());
            Set(kOther.Get());
            kOther.Set(nullptr);
        }
        return *this;
    }

    size_t size() const { return Get() ? Get()->size() : 0; }
    bool empty() const { return size() == 0; }
    // The item of a key, or null.
    const Item* find(int32_t iKey) const
    {
        const Container* pkItems = Get();
        if (!pkItems)
            return nullptr;
        const_iterator kAt = pkItems->find(iKey);
        return kAt == pkItems->end() ? nullptr : &kAt->second;
    }
    // Key order.
    const_iterator begin() const { return items().begin(); }
    const_iterator end() const { return items().end(); }
    const Container& items() const { return Get() ? *Get() : Empty(); }

    // False when the key was already there (the old item stays).
    bool insert(int32_t iKey, const Item& kItem)
    {
        if (!Get())
            Set(RvNewOwned<Container>());
        return Get()->emplace(iKey, kItem).second;
    }
    void clear()
    {
        RvDeleteOwned(Get());
        Set(nullptr);
    }

    // The filler's entry: inserts an item given as its bytes into the member at pucMember.
    static bool InsertBytes(unsigned char* pucMember, int32_t iKey, const unsigned char* pucItem)
    {
        Item kItem;
        std::memcpy(&kItem, pucItem, sizeof(kItem));
        return reinterpret_cast<RvMapMember*>(pucMember)->insert(iKey, kItem);
    }

private:
    static const Container& Empty()
    {
        static const Container s_kEmpty;
        return s_kEmpty;
    }
    Container* Get() const
    {
        Container* pkItems;
        std::memcpy(&pkItems, m_aucBytes, sizeof(pkItems));
        return pkItems;
    }
    void Set(Container* pkItems) { std::memcpy(m_aucBytes, &pkItems, sizeof(pkItems)); }

    unsigned char m_aucBytes[SCHEMA_CONTAINER_MEMBER_SIZE];
};

static_assert(sizeof(RvMapMember<int32_t>) == SCHEMA_CONTAINER_MEMBER_SIZE && alignof(RvMapMember<int32_t>) == 1);
