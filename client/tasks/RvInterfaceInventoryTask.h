#pragma once
// The inventory task (type 59): the player's bag in window 50. Every frame it mirrors the own unit's bag into the
// fifty icon cells (only the slots whose view changed), the count and money texts and the button states, and it
// turns clicks, drags and button presses into requests: use or equip, move or swap, merge stacks, split, discard,
// the item detail and the four neighbouring screens. The local bag is changed at once; the server's next item
// list corrects it.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>

struct RvItemRecord;
class RvTaskMessage956;
class RvUnitStatus;

// What one icon of the bag shows, compared frame by frame with what was sent.
struct BagIconView
{
    int32_t itemId = 0;
    int64_t serial = -1;
    uint16_t count = 0;
    uint8_t useKind = 0; // 0 consumable, 1 equipment not worn, 2 worn, 3 other
    uint8_t usable = 0;
    float actionEnd = -1.0f;
    int32_t actionStart = 0;
    uint8_t selected = 0;
    uint8_t wornMark = 0;
    float cooldownEnd = 0.0f;
    int32_t cooldownStart = 0;
    uint8_t discardable = 0;
    uint8_t splittable = 0;
    uint8_t stackable = 1;
    uint8_t durability = 0;
    uint8_t durabilityLimit = 0;
    int16_t firstEnchantId = -1;
    int16_t secondEnchantId = -1;

    // Any field that makes the icon be sent again.
    bool DiffersForIcon(const BagIconView& kShown) const;
};

class RvInterfaceInventoryTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_INVENTORY;
    static constexpr int32_t WINDOW_ID = RV_WINDOW_ICON_TABLE_1;
    static constexpr int SLOT_COUNT = 50;
    static constexpr int32_t EQUIP_SKILL = 5716;
    static constexpr int32_t MISSING_ICON = 61070;
    static constexpr uint32_t TANK_FLAG_BIT = 239;

    enum Action
    {
        ACTION_NONE = 0,
        ACTION_MERGE = 1,
        ACTION_SPLIT = 2,
        ACTION_DISCARD = 3,
        ACTION_USE = 4,
        ACTION_SELECT = 5,
        ACTION_MOVE = 6,
        ACTION_KEY_ITEMS = 7,
        ACTION_MAP_LIST = 8,
        ACTION_CHARACTER_DETAIL = 9,
        ACTION_ITEM_DETAIL = 11,
        ACTION_TANK = 12,
    };

    RvInterfaceInventoryTask();
    ~RvInterfaceInventoryTask() override;

    bool Initialize() override { return true; }
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    int32_t GetSelectedSlot() const { return selectedSlot; }
    bool IsBusy() const { return busy; }
    const BagIconView& GetShownView(int iSlot) const { return slotCache[iSlot < 0 || iSlot >= SLOT_COUNT ? 0 : iSlot]; }
    int32_t GetWindowHandle() const { return windowHandle; }

private:
    // ---- the frame's bag view pass
    void BagViewPass();
    void UpdateTexts(const RvUnitStatus& kStatus);
    void ApplyTankLook();
    void FillViews(BagIconView (&akViews)[SLOT_COUNT], const RvUnitStatus& kStatus);
    void UpdateButtons(const BagIconView (&akViews)[SLOT_COUNT]);
    void SendIcon(int iSlot, const BagIconView& kView, const RvUnitStatus& kStatus);

    // ---- commands
    void RunAction();
    void OnButton(int32_t iIndex, int32_t iRow);
    void OnIconEvent(const RvTaskMessage956& kEvent);
    void Toggle();
    void ResetTable();
    void Use(int32_t iSlot, int32_t iParameter);
    void Move(int32_t iSource, int32_t iTarget);
    void MergeStacks();
    bool OpenSplitKeypad(int32_t iSlot);
    void OnSplitReply(int32_t iAmount, bool bConfirmed);
    bool OpenDiscardConfirmation(int32_t iSlot);
    void OnDiscardReply(const RvTaskMessage& kReply);
    void PostTradeEntry(uint32_t uiCode, int32_t iSlot);
    bool IsSlotIconSelected(int32_t iSlot) const;
    void DeselectAll();
    void ReselectIcon();
    void EndTask();
    void SetButtonEnabled(int32_t iRow, int32_t iIndex, bool bEnabled);
    void SetButtonCaption(int32_t iIndex, int32_t iMessageId);

    BagIconView slotCache[SLOT_COUNT];
    int32_t windowHandle = 0;
    bool openPending = false;
    int32_t selectedSlot = -2;
    int32_t shownCount = -1;
    int32_t shownMoney2 = -1;
    int32_t shownMoney1 = -1;
    bool busy = false;
    int32_t keypadSlot = -1;
    int32_t splitLimit = 0;
    int32_t splitSlot = -1;
    int32_t discardSlot = -1;
    int64_t discardItem = -1;
    bool refreshLook = false;
    bool selectPending = false;
    int32_t pendingAction = ACTION_NONE;
    int32_t actionSlot = -1;
    int32_t actionSourceWindow = -1;
    int32_t actionParameter = -1;
    int32_t actionTargetWindow = -1;
    uint8_t shownUseCaption = 1;
    uint8_t shownUseEnabled = 1;
    uint8_t shownDiscardEnabled = 1;
    uint8_t shownSplitEnabled = 1;
    uint8_t shownDetailEnabled = 1;
    int32_t skillInUseSlot = -1;
};
