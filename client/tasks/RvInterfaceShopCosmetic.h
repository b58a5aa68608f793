#pragma once
// The cosmetics counter of an NPC shop (type 70, "InterfaceShopCosmetic"): an owned appearance item (hair, face
// and the like) is applied at the shop after a preview on the own avatar through the fitting task, which the
// shop root starts beside it. The bag shows in window 57, the change is confirmed in window 257.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTaskTypes.h"
#include "client/game/ShopItemView.h"
#include "client/tasks/RvInterfaceShopFitting.h"
#include "client/tasks/RvShopItemCounter.h"

#include <cstdint>

class RvShopEntry;
class RvTaskMessage;
struct RvItemRecord;
struct RvUnitStatus;

class RvInterfaceShopCosmetic : public RvShopItemCounter
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_SHOP_COSMETIC;
    static constexpr const char* TASK_NAME = "RvInterfaceShopCosmetic";
    static constexpr int32_t SHOP_KIND = 4;
    static constexpr int32_t WINDOW_ID = RV_WINDOW_ICON_TABLE_4;
    static constexpr int32_t CONFIRM_KIND = 3;
    static constexpr uint32_t MSG_PREVIEW = RvInterfaceShopFitting::MSG_TRY_ON;
    static constexpr uint32_t MSG_APPLY = RvInterfaceShopFitting::MSG_APPLY;
    static constexpr uint32_t MSG_RESULT = 333;
    static constexpr int32_t TALK_WELCOME = 18;
    static constexpr int32_t TALK_CHANGED = 19;
    static constexpr int32_t FIRST_APPEARANCE_CLASS = 15;
    static constexpr int32_t LAST_APPEARANCE_CLASS = 23;

    // The cosmetic view of an item id: price 0, count 1; without a player status it stays all zero.
    static ShopItemView BuildView(int32_t iItemId, const RvUnitStatus* pkStatus);

    explicit RvInterfaceShopCosmetic(RvShopEntry* pkEntry = nullptr);
    // From the start request (860) that carries the cached entry.
    explicit RvInterfaceShopCosmetic(const RvTaskMessage* pkRequest);

private:
    bool CellEnabled(const RvItemRecord& kItem, const ShopItemView& kView, const RvUnitStatus& kStatus) const override;
    void Command(int32_t iCommand) override;
    void Accepted(const RvItemRecord& kItem) override;
    void Result(const RvTaskMessage& kMessage) override;
    ShopItemView ConfirmView(const RvItemRecord& kItem) const override;

    int32_t appliedValue = 0;
    int32_t appliedSlot = -1;
};
