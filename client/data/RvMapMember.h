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

template <class Item> class RvMapMember : public RvOwnedMember<std::map<int32_t, Item>, SCHEMA_CONTAINER_MEMBER_SIZE>
{
    typedef RvOwnedMember<std::map<int32_t, Item>, SCHEMA_CONTAINER_MEMBER_SIZE> Base;
    using Base::Get;

public:
    static_assert(std::is_trivially_copyable_v<Item>, "map items are plain bytes");
    typedef std::map<int32_t, Item> Container;
    typedef typename Container::const_iterator const_iterator;
    static constexpr RvMemberKind kMemberKind = RV_MEMBER_MAP;
    static constexpr const void* ItemTag() { return &RvItemTag<Item>::kTag; }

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
    const Container& items() const { return Get() ? *Get() : Base::Empty(); }

    // False when the key was already there (the old item stays).
    bool insert(int32_t iKey, const Item& kItem) { return Base::Make().emplace(iKey, kItem).second; }
    void clear() { Base::Release(); }

    // The filler's entry: inserts an item given as its bytes into the member at pucMember.
    static bool InsertBytes(unsigned char* pucMember, int32_t iKey, const unsigned char* pucItem)
    {
        Item kItem;
        std::memcpy(&kItem, pucItem, sizeof(kItem));
        return reinterpret_cast<RvMapMember*>(pucMember)->insert(iKey, kItem);
    }
};

static_assert(sizeof(RvMapMember<int32_t>) == SCHEMA_CONTAINER_MEMBER_SIZE && alignof(RvMapMember<int32_t>) == 1);
