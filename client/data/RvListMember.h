#pragma once
// The list member of a record: exactly 12 bytes with alignment 1, owning a std::vector of
// items on the heap through a pointer kept in its first bytes. All-zero bytes are the empty
// list. Items are plain structures of their type's item size (RvNestedTypes.h), in file
// order.

#include "client/data/RvOwnedObject.h"
#include "client/data/RvRecordLayout.h"
#include "client/data/SchemaElement.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

template <class Item> class RvListMember : public RvOwnedMember<std::vector<Item>, SCHEMA_CONTAINER_MEMBER_SIZE>
{
    typedef RvOwnedMember<std::vector<Item>, SCHEMA_CONTAINER_MEMBER_SIZE> Base;
    using Base::Get;

public:
    static_assert(std::is_trivially_copyable_v<Item>, "list items are plain bytes");
    typedef std::vector<Item> Container;
    static constexpr RvMemberKind kMemberKind = RV_MEMBER_LIST;
    static constexpr const void* ItemTag() { return &RvItemTag<Item>::kTag; }

    size_t size() const { return Get() ? Get()->size() : 0; }
    bool empty() const { return size() == 0; }
    // Unchecked, like a vector's: use below size().
    const Item& operator[](size_t stIndex) const { return (*Get())[stIndex]; }
    const Item* begin() const { return Get() ? Get()->data() : nullptr; }
    const Item* end() const { return Get() ? Get()->data() + Get()->size() : nullptr; }
    const Container& items() const { return Get() ? *Get() : Base::Empty(); }

    void push_back(const Item& kItem) { Base::Make().push_back(kItem); }
    void clear() { Base::Release(); }

    // The filler's entry: appends an item given as its bytes to the member at pucMember.
    static void AppendBytes(unsigned char* pucMember, const unsigned char* pucItem)
    {
        Item kItem;
        std::memcpy(&kItem, pucItem, sizeof(kItem));
        reinterpret_cast<RvListMember*>(pucMember)->push_back(kItem);
    }
};

static_assert(sizeof(RvListMember<int32_t>) == SCHEMA_CONTAINER_MEMBER_SIZE && alignof(RvListMember<int32_t>) == 1);
