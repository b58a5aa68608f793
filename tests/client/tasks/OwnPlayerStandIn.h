#pragma once
// The player information task as the interface tasks ask it: the own player's data block and status block,
// which a test fills.

#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"
#include "client/game/RvPlayerInfoAccess.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvUnitData.h"

#include <cstring>
#include <initializer_list>
#include <tuple>

namespace window_test {

class OwnPlayerStandIn : public RvTask, public RvPlayerInfoAccess
{
public:
    OwnPlayerStandIn() : m_spData(new RvPlayerData), m_spStatus(new RvUnitStatus)
    {
        SetTypeId(RV_TASK_TYPE_PLAYER_INFO);
    }
    int32_t GetPlayerUnitId() const override { return 1; }
    NiPoint3 GetPlayerPosition() const override { return NiPoint3(0.0f, 0.0f, 0.0f); }
    NiPoint3 GetPlayerFacing() const override { return NiPoint3(0.0f, 1.0f, 0.0f); }
    RvPlayerData* GetPlayerData() const override { return m_spData.Get(); }
    RvUnitStatus* GetPlayerStatus() const override { return m_spStatus.Get(); }

    // The held key items: exactly the numbers given.
    void HoldKeyItems(std::initializer_list<int> kNumbers)
    {
        std::memset(m_spData->m_flagSet, 0, sizeof(m_spData->m_flagSet));
        for (int n : kNumbers)
            m_spData->m_flagSet[n / 8] |= static_cast<uint8_t>(1u << (n % 8));
    }
    // The bag: (slot, item id, unique id, count) entries.
    void Bag(std::initializer_list<std::tuple<int32_t, uint32_t, int64_t, uint16_t>> kItems)
    {
        m_spStatus->m_items.clear();
        for (const auto& kItem : kItems) {
            RvItemRecord kRecord;
            kRecord.m_slot = std::get<0>(kItem);
            kRecord.m_itemId = std::get<1>(kItem);
            kRecord.m_objectId = std::get<2>(kItem);
            kRecord.m_count = std::get<3>(kItem);
            m_spStatus->m_items[kRecord.m_slot] = kRecord;
        }
    }

    RvPlayerDataPtr m_spData;
    RvUnitStatusPtr m_spStatus;
};

} // namespace window_test
