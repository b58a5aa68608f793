#pragma once
// A shop task message that carries a cached catalogue entry: the start request of a shop task (860 to the game
// process manager) and the arrival of a catalogue (code 3, or 1 for the gacha and box shops). The entry belongs to
// the shop root task's catalogue store and is valid until the next catalogue of its shop arrives; null when none
// is cached.

#include "client/app/RvTaskMessage.h"

class RvShopEntry;

class RvShopEntryMessage : public RvTaskMessage
{
public:
    RvShopEntryMessage(uint32_t uiCode, int32_t iParam1, RvShopEntry* pkEntry)
        : RvTaskMessage(uiCode, iParam1, 0), m_pkEntry(pkEntry)
    {
    }
    RvShopEntry* GetEntry() const { return m_pkEntry; }
    // The entry of a message of this class, else null.
    static RvShopEntry* EntryOf(const RvTaskMessage* pkMessage)
    {
        const RvShopEntryMessage* pkEntryMessage = dynamic_cast<const RvShopEntryMessage*>(pkMessage);
        return pkEntryMessage ? pkEntryMessage->m_pkEntry : nullptr;
    }

private:
    RvShopEntry* m_pkEntry;
};
