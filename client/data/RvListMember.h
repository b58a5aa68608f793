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

template <class Item> class RvListMember
{
public:
    static_assert(std::is_trivially_copyable_v<Item>, "list items are plain bytes");
    typedef std::vector<Item> Container;
    static constexpr RvMemberKind kMemberKind = RV_MEMBER_LIST;
    static constexpr const void* ItemTag() { return &RvItemTag<Item>::kTag; }

    RvListMember() noexcept { std::memset(m_aucBytes, 0, sizeof(m_aucBytes)); }
    ~RvListMember() { RvDeleteOwned(Get()); }
    RvListMember(const RvListMember& kOther) : RvListMember()
    {
        if (const Container* pkItems = kOther.Get())
            Set(RvNewOwned<Container>(*pkItems));
    }
    RvListMember(RvListMember&& kOther) noexcept : RvListMember()
    {
        Set(kOther.Get());
        kOther.Set(nullptr);
    }
    RvListMember& operator=(const RvListMember& kOther)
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
    RvListMember& operator=(RvListMember&& kOther) noexcept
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
    // Unchecked, like a vector's: use below size().
    const Item& operator[](size_t stIndex) const { return (*Get())[stIndex]; }
    const Item* begin() const { return Get() ? Get()->data() : nullptr; }
    const Item* end() const { return Get() ? Get()->data() + Get()->size() : nullptr; }
    const Container& items() const { return Get() ? *Get() : Empty(); }

    void push_back(const Item& kItem)
    {
        if (!Get())
            Set(RvNewOwned<Container>());
        Get()->push_back(kItem);
    }
    void clear()
    {
        RvDeleteOwned(Get());
        Set(nullptr);
    }

    // The filler's entry: appends an item given as its bytes to the member at pucMember.
    static void AppendBytes(unsigned char* pucMember, const unsigned char* pucItem)
    {
        Item kItem;
        std::memcpy(&kItem, pucItem, sizeof(kItem));
        reinterpret_cast<RvListMember*>(pucMember)->push_back(kItem);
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

static_assert(sizeof(RvListMember<int32_t>) == SCHEMA_CONTAINER_MEMBER_SIZE && alignof(RvListMember<int32_t>) == 1);
