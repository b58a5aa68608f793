#pragma once
// The devil gift task (type 80, "InterfaceDevilGift"): the devil a devil-gift unit offers, in contract window 344.
// It keeps the loot task's unit binding, range and time checks and timer; it asks the server for the devil's data
// (193, answered by 268), shows its details through the partner-devil detail task, and on a confirmed accept asks
// to receive it into the own devil stock (192).

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTaskTypes.h"
#include "client/app/RvInterfaceNumbers.h"
#include "client/tasks/RvInterfaceLootTask.h"

#include "client/game/records/RvUnitData.h"

class RvUI_Window_Contract;

class RvInterfaceDevilGiftTask : public RvInterfaceLootTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_DEVIL_GIFT;
    static constexpr const char* TASK_NAME = "InterfaceDevilGift";
    static constexpr int32_t WINDOW_ID = RV_WINDOW_CONTRACT;
    static constexpr uint32_t MSG_DEVIL_REQUEST = 193;
    static constexpr uint32_t MSG_DEVIL = 268;
    static constexpr uint32_t MSG_CONFIRM_ANSWER = 960;
    static constexpr uint32_t MSG_SHOW_DEVIL = RV_TMES_DEVIL_DETAIL_SHOW;
    static constexpr int32_t DETAIL_TASK = RV_TASK_TYPE_NAKAMA;
    static constexpr int32_t DETAIL_INTERFACE = RV_INTERFACE_NAKAMA;
    static constexpr int32_t DETAIL_SOURCE = 1;
    static constexpr int32_t YES_NO_TASK = RV_TASK_TYPE_INTERFACE_YES_NO;
    static constexpr int32_t TEXT_CONFIRM = 32010;
    static constexpr int32_t SYSTEM_MESSAGE_RECEIVED = 806;
    static constexpr float REQUEST_SPACING = 10.0f;

    explicit RvInterfaceDevilGiftTask(const RvTaskMessage* pkRequest = nullptr);
    ~RvInterfaceDevilGiftTask() override;

    bool Initialize() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;
    bool OpenWindow() override;
    bool LoadContents() override;
    bool IsStillValid() override;
    void RefreshItemList(bool bEnabled) override;
    void UpdateTimer(float fNow) override;
    void OnItemsTaken(const RvTaskMessage& kMessage) override;
    void OnControlEvent(const RvTaskMessage956& kEvent) override;
    void OnButton(int32_t iButton) override;
    void SelectItem(int32_t iSlot) override;
    void SetButtonEnabled(int32_t iIgnored, int32_t iButton, bool bEnabled) override;

    // Asks to receive the devil of the slot into the stock index (one outside the stock: the first free one).
    void ReceiveDevil(int32_t iSlot, int32_t iDestination);
    // A new reference to the devil the server described, null before it did.
    RvUnitDataPtr GetGiftDevil() const { return receivedDevil; }

    int32_t GetPendingSlot() const { return pendingSlot; }
    float GetLastRequestTime() const { return lastRequestTime; }

    // The tint class of a devil's first alignment value: below -4999 0, below 5000 1, else 2.
    static int32_t ColorClassOf(int16_t sAlignment);
    // The first stock index missing from the stock, or the stock's size when none is.
    static int32_t FirstFreeStockIndex(const std::map<int32_t, RvUnitDataPtr>& kStock);

private:
    RvUI_Window_Contract* Contract() const;
    void RequestDevil();
    void OnDevil(const RvTaskMessage& kMessage);
    void CompleteDevil(RvUnitData& kDevil) const;
    void Confirm();

    int32_t pendingSlot = -1;
    int32_t pendingDestination = -1;
    float lastRequestTime = -1.0f;
    RvUnitDataPtr receivedDevil;
};
