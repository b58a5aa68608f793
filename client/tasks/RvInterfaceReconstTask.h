#pragma once
// Item reconstruction (type 161, "RvInterfaceReconst"): a trigger item (subkind 66) used by the own player opens
// the task, which lists the bag in window 364 beside the reconstruction window 362. The player picks the base
// item, then a material whose modification the base item's target slot accepts; window 362 shows the slots and
// the rate, window 363 confirms with an optional catalyst, and the request (743) goes to the server, whose result
// (767) ends the task. The client never changes the item: the next item list brings it.

#include "client/app/RvTask.h"

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_ProductInventory.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Reconst.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_ReconstConfirm.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class RvTaskMessage;
struct RvItemRecord;

struct ReconstCatalystRef
{
    int32_t itemId = 0;
    int64_t objectId = 0;
};

class RvInterfaceReconstTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_RECONST;
    static constexpr int32_t RECONST_WINDOW_ID = RV_WINDOW_RECONST;
    static constexpr int32_t CONFIRM_WINDOW_ID = RV_WINDOW_RECONST_CONFIRM;
    static constexpr int32_t INVENTORY_WINDOW_ID = RV_WINDOW_PRODUCT_INVENTORY;
    static constexpr int32_t INTERFACE_ID = 8;
    static constexpr int32_t COLLECT_TASK_TYPE = RV_TASK_TYPE_INTERFACE_COLLECT;
    static constexpr int SLOTS = 50;
    static constexpr size_t MATERIAL_TEXT_SIZE = 256;
    static constexpr uint32_t FLAG_END_REQUESTED = 0x1;
    static constexpr uint32_t FLAG_MATERIAL_CHOSEN = 0x2;
    static constexpr uint32_t FLAG_REQUEST_PENDING = 0x4;
    static constexpr uint32_t FLAG_REFUSED = 0x8;
    static constexpr uint32_t FLAG_RELEASED_FOR_COLLECT = 0x10;
    static constexpr uint8_t PHASE_BASE = 1;
    static constexpr uint8_t PHASE_MATERIAL = 2;

    // What the bag's slot offers as a material.
    struct MaterialSummary
    {
        int32_t itemId = 0;
        char text[MATERIAL_TEXT_SIZE] = {};
        uint8_t pickable = 0;
    };

    RvInterfaceReconstTask(uint8_t ucTriggerSlot, int32_t iTriggerItemId, int64_t llTriggerObjectId);
    // From the 846 request of interface 92 (slot byte, skill, the trigger's ItemData record, object id halves).
    explicit RvInterfaceReconstTask(const RvTaskMessage* pkRequest);
    ~RvInterfaceReconstTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    uint8_t GetPhase() const { return phase; }
    uint32_t GetFlags() const { return flags; }
    int32_t GetBaseSlot() const { return baseSlot; }
    int32_t GetMaterialSlot() const { return materialSlot; }
    uint8_t GetTargetSlot() const { return targetSlot; }
    const MaterialSummary& GetSummary(int iSlot) const { return summaries[iSlot % SLOTS]; }
    const std::vector<ReconstSlotEntry>& GetSlotList() const { return slotList; }
    const ReconstMaterialView& GetMaterialView() const { return *materialView; }
    const std::vector<ReconstItemView>& GetCatalystViews() const { return catalystViews; }

private:
    bool IsReconstBlocked(bool bExplain) const;
    void EndTask();
    bool RunStart();
    bool BuildItemList();
    bool DescribeMaterial(int32_t iItemId, std::string& kOut) const;
    bool MarkPickable();
    bool BuildSlotList();
    bool SelectMaterial();
    bool BuildBaseItemView(ReconstBaseItemView& kView) const;
    bool ShowBaseItem();
    void RefreshInventory();
    void UpdateExecuteButton();
    void OnPick(const RvTaskMessage& kMessage);
    void ActOnSlot(int32_t iSlot);
    void Restart();
    void Confirm();
    void Back();
    void SendReconstRequest();
    void OnResult(int32_t iResult);
    void OnSkillNote(const RvTaskMessage& kMessage);
    void OnItemList();
    void ClearChoices();
    void SetPickable(int32_t iSlot, uint8_t ucPickable);
    const RvItemRecord* ItemAt(int32_t iSlot) const;
    const RvItemRecord* ItemByObject(int64_t llObjectId) const;
    ReconstItemView ItemView(const RvItemRecord& kItem) const;

    int32_t OpenWindow(int32_t iWindowId);
    void CloseWindow(int32_t& iHandle);
    RvUI_Window_Reconst* ReconstWindow() const;
    RvUI_Window_ReconstConfirm* ConfirmWindow() const;
    RvUI_Window_ProductInventory* InventoryWindow() const;
    void SetInterfaceHeld(bool bHeld);

    int32_t reconstHandle = 0;
    int32_t confirmHandle = 0;
    int32_t inventoryHandle = 0;
    uint8_t triggerSlot;
    int32_t triggerItemId;
    int64_t triggerObjectId;
    std::unique_ptr<InventoryListView> inventoryView;
    MaterialSummary summaries[SLOTS];
    int32_t lastPickedSlot = -1;
    int32_t baseSlot = -1;
    int32_t materialSlot = -1;
    int32_t catalystIndex = -1;
    int32_t baseItemId = 0;
    int64_t baseObjectId = 0;
    int32_t materialItemId = 0;
    int64_t materialObjectId = 0;
    int64_t catalystObjectId = 0;
    uint8_t targetSlot = 0;
    std::vector<ReconstSlotEntry> slotList;
    std::vector<uint8_t> slotIds;
    std::unique_ptr<ReconstMaterialView> materialView;
    std::vector<ReconstItemView> catalystViews;
    std::vector<ReconstCatalystRef> catalystList;
    uint32_t flags = 0;
    uint8_t phase = PHASE_BASE;
    bool interfaceHeld = false;
};
