#pragma once
// The own bazaar seen from anywhere in the field (type 102, "RvInterfaceBazaarPost"): window 310 lists the fifteen
// slots with the remaining time; the owner takes back what was left over after closing and collects the proceeds
// of sold entries, into any inventory slot or one dragged onto. Prices are not set and items on sale stay.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>

class RvTaskMessage;

class RvInterfaceBazaarPostTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_BAZAAR_POST;
    static constexpr const char* TASK_NAME = "InterfaceBazaarPost";
    static constexpr int32_t WINDOW_ID = RV_WINDOW_BAZAAR_1;
    static constexpr int SLOTS = 15;

    RvInterfaceBazaarPostTask();
    ~RvInterfaceBazaarPostTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;
    virtual void OpenWindow();
    virtual void OnWindowClosed(const RvTaskMessage& kMessage);
    virtual void OnControlEvent(const RvTaskMessage& kMessage);

    int32_t GetSelectedSlot() const { return selectedSlot; }
    int32_t GetMinutesLeft() const { return minutesLeft; }

private:
    void End();
    void ExpiryFromRecord();
    void RecomputeSaleTimes();
    void RefreshList();
    void RefreshDetail();
    void Act(int32_t iSlot, int32_t iInventory);
    void TakeBack(int32_t iSlot, int32_t iInventory);
    void Collect(int32_t iSlot, int32_t iInventory, int32_t iAmount);
    void PostToAll(RvTaskMessage* pkMessage);

    int32_t window = 0;
    int32_t selectedSlot = -1;
    uint8_t listDirty = 0;
    uint8_t detailDirty = 0;
    uint8_t timeDirty = 0;
    int32_t minutesLeft = 0;
    float expiryTime = -1.0f;
    float latestSaleWait = -1.0f;
};
