#pragma once
// The enchanting (type 149, "RvInterfaceEnchant"): one of the skills 5721 to 5723, used alone or by one player on
// another player's items (a performer and a customer, each with a task of their own). The task asks the server
// for the activity, opens the enchant window (324) beside the enchant inventory (325), checks which bag items may
// go into which slot, turns the windows' events into requests and the server's replies into slot contents,
// previews, texts and the end of the enchanting.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Enchant.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_TradeInventory.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"
#include "client/game/records/RvItemRecord.h"

#include <cstdint>
#include <memory>
#include <string>

class RvGenericEventMessage;
class RvTaskMessage;
class RvUI_Window_EnchantInventory;

class RvInterfaceEnchantTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_ENCHANT;
    static constexpr int32_t WINDOW_ID = RV_WINDOW_ENCHANT;
    static constexpr int32_t INVENTORY_WINDOW_ID = RV_WINDOW_ENCHANT_INVENTORY;
    static constexpr int32_t INTERFACE_ID = 5;
    static constexpr int SLOT_COUNT = 5;
    static constexpr int GROUPS = 3;
    static constexpr int GROUP_SLOTS = 4;

    enum Role : uint8_t
    {
        ROLE_SOLO = 0,
        ROLE_PERFORMER = 1,
        ROLE_CUSTOMER = 2,
    };
    enum Flag : uint32_t
    {
        RESULT_SHOWN = 0x1,
        EXECUTING = 0x2,
        PLACING = 0x20,
        CHOICE_OPEN = 0x80,
        OFFER_MODE = 0x100,
        OFFERING = 0x200,
        CONFIRMED = 0x1000,
        CUSTOMER_CONFIRMED = 0x2000,
        CONFIRMING = 0x4000,
        AGREED = 0x10000,
        AGREEING = 0x20000,
        ENDING = 0x10000000,
        FINISHED = 0x20000000,
        OPEN = 0x40000000,
        BUSY = EXECUTING | PLACING | OFFERING | CONFIRMED | CONFIRMING | AGREEING,
    };
    // Eligibility classes of the bag positions.
    enum Class : uint8_t
    {
        CLASS_ITEM = 1,
        CLASS_EQUIPMENT = 2,
        CLASS_OFFER = 4,
        CLASS_AUXILIARY = 8,
    };

    struct SlotRecord
    {
        int32_t rate = 0;
        RvItemRecord item;
        EnchantSlotView display;
        uint8_t placed = 0;
    };

    RvInterfaceEnchantTask(int32_t iSkillId, uint8_t ucOption, int32_t iPartnerUnitId, uint8_t ucRole);
    // From the 846 request of interface 77: the skill use's (skill id, text, role, option; the partner as
    // param2) or the system notice's plain one (skill id, option, partner, role).
    explicit RvInterfaceEnchantTask(const RvTaskMessage* pkRequest);
    ~RvInterfaceEnchantTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    uint32_t GetFlags() const { return flags; }
    uint8_t GetKind() const { return kind; }
    uint8_t GetRole() const { return role; }
    int32_t GetChosenResult() const { return chosenResult; }
    int32_t GetDevilItemId() const { return devilItemId; }
    int32_t GetSelectedPosition() const { return selectedPosition; }
    const SlotRecord* GetSlot(int32_t iIndex, int32_t iGroup) const;
    const InventoryListView& GetItemList() const { return *itemList; }
    uint8_t GetClass(int iPosition) const { return iPosition >= 0 && iPosition < 50 ? classes[iPosition] : 0; }
    // Window mode of window 324 for an enchant kind and a role.
    static int32_t WindowMode(uint8_t ucKind, uint8_t ucRole);
    // The equipment-type bit of an item type byte for the enchant records' masks.
    static uint16_t EquipmentBit(uint8_t ucType);

private:
    enum Mark
    {
        MARK_NONE,
        MARK_KEEP,
        MARK_ENABLE,
        MARK_SHOW,
    };

    bool Busy() const { return (flags & BUSY) != 0; }
    RvUI_Window_Enchant* Window() const;
    RvUI_Window_EnchantInventory* InventoryWindow() const;
    SlotRecord* Slot(int32_t iIndex, int32_t iGroup);
    std::string SkillName() const;

    void OpenWindows();
    bool ResetSlots();
    void ApplyModeAndIcons();
    void PushSlot(int32_t iIndex, int32_t iGroup, Mark eMark);
    bool BuildList(int iListMode, int32_t iKey);
    void GreyPlaced();
    void ShowList();
    void SetSelectable(int32_t iPosition, bool bOn);
    bool PassesEquipmentTest(const RvItemRecord& kItem, int32_t iMaterialId) const;

    void OnInventoryEvent(const RvGenericEventMessage& kEvent);
    void OnEnchantEvent(const RvGenericEventMessage& kEvent);
    void PlaceFromClick(int32_t iPosition);
    void Place(int32_t iSlot, int32_t iGroup, int32_t iPosition);
    void TakeOut(int32_t iSlot, int32_t iGroup);
    void ClearSlot(int32_t iSlot, int32_t iGroup, bool bRequest, bool bRefresh);
    void RebuildAfterClear(int32_t iSlot);
    void PlaceFromReply(int32_t iSlot, int32_t iGroup, int64_t llSerial);
    void PlaceRecord(int32_t iSlot, int32_t iGroup, const RvItemRecord& kItem);
    bool SetResultFromItem(int32_t iSlot, int32_t iItemId, int32_t iRate);
    void BuildPreview(SlotRecord& kResult, int32_t iEnchantId);
    void ResetSelection();

    void OnPreview755(RvTaskMessage* pkMessage);
    void OnPreview756(RvTaskMessage* pkMessage);
    void OnPreview759(RvTaskMessage* pkMessage);
    void OnPreview760(RvTaskMessage* pkMessage);
    void ShowBothPreviews(int32_t iEnchantId, int32_t iRate2, int32_t iSecondItemId, int32_t iRate3, bool bMarks);
    void OnOfferReply(RvTaskMessage* pkMessage);
    void OnConfirmReply(int32_t iChoice, int32_t iResult);
    void OnAgreeReply(int32_t iResult);
    void OnOutcome(uint32_t uiCode, int32_t iPerformer, int32_t iOwner, int32_t iOutcome);
    void OnButton(int32_t iButton);
    void Execute();

    void Cancel(bool bByPlayer);
    void EndSelf();
    void End();
    void ShowError(int32_t iResult);
    void ChatText(int32_t iTextId);
    void SetGuidance(int32_t iCode);
    void EnableButton(int32_t iIndex, bool bOn);
    bool AbortTest() const;

    int32_t skillId;
    uint8_t option;
    int32_t partnerUnitId;
    uint8_t role;
    uint8_t kind = 255;
    uint32_t flags = 0;
    int32_t windowHandle = 0;
    int32_t inventoryHandle = 0;
    SlotRecord slots[SLOT_COUNT];
    SlotRecord offers[GROUPS][GROUP_SLOTS];
    int32_t selectionSlot = -1;
    int32_t selectionGroup = -1;
    int32_t chosenResult = -1;
    int32_t devilItemId = -1;
    std::unique_ptr<InventoryListView> itemList;
    uint8_t classes[50] = {};
    int32_t selectedPosition = -1;
    bool ended = false;
    bool interfaceIdOpen = false;
};
