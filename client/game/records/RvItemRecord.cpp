#include "client/game/records/RvItemRecord.h"

uint8_t RvItemRecord::WholeDurability(uint16_t usRaw)
{
    // 65535 thousandths give 66 units, which fits the byte.
    return static_cast<uint8_t>(usRaw / 1000 + (usRaw % 1000 != 0 ? 1 : 0));
}

void RvItemRecord::SetDurabilityRaw(uint16_t usRaw)
{
    m_durabilityRaw = usRaw;
    m_durability = WholeDurability(usRaw);
}
