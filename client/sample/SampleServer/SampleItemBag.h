#pragma once
// The player's bag as the item area keeps it, for the other areas that put things into it (a made item) or take
// from it (a catalyst used): the item area keeps its own record of the bag and tells the client the changed slots.

#include <cstdint>

class SampleItemBag
{
public:
    virtual ~SampleItemBag() = default;

    // Puts the items into the bag (onto a stack with room, else into the first free slot) and sends the changed
    // slots; false, with nothing changed, when the item is unknown or the bag has no room.
    virtual bool GiveItem(int32_t iItem, uint16_t usCount) = 0;
    // The item the bag holds under the object id; 0 when it holds none.
    virtual int32_t ItemOfObject(int64_t llObject) const = 0;
    // Takes one of the object's stack and sends the changed slot; false when the bag does not hold it.
    virtual bool TakeOne(int64_t llObject) = 0;
    // Takes the amount from the bag's money (a service's fee) and sends the changed slot; false, with nothing
    // changed, when the bag holds less.
    virtual bool TakeMoney(int32_t iAmount) = 0;
    // The bag's money (the count of its money items).
    virtual int32_t Money() const = 0;
    // Puts a modified effect into one of the object's five modification slots and sends its changed slot; false when
    // the bag does not hold it or the slot is outside 0-4.
    virtual bool SetModification(int64_t llObject, int iSlot, uint8_t ucEffect) = 0;
    // Sets the object's maximum durability (its current durability kept within it) and sends its changed slot;
    // false when the bag does not hold it.
    virtual bool SetMaxDurability(int64_t llObject, int8_t cMax) = 0;
    // The object's maximum durability; -1 when the bag does not hold it.
    virtual int8_t MaxDurabilityOf(int64_t llObject) const = 0;
    // Puts an enchantment into the object's first or second enchant slot (0 or 1) and sends its changed slot; false
    // when the bag does not hold it or the slot is neither.
    virtual bool SetEnchantment(int64_t llObject, int iSlot, int16_t sEnchantment) = 0;
};

// The item area's bag, or null when the server has no item area.
class SampleServer;
SampleItemBag* FindSampleItemBag(const SampleServer& kServer);
