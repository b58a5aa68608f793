#pragma once
// The item storage (type 95, "InterfaceWarehouse"): five storage boxes of 50 slots beside the bag. The box list
// (window 65) opens the boxes (windows 60-64) and the bag in storage mode (window 59); items move between them by
// drag, double-click and buttons, bag stacks are gathered, split and discarded. The task keeps no items: each
// tick it shows what the player's data holds, sends the window only what changed, turns the player's actions into
// requests and changes the local maps at once (the server's next item list replaces them).

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>
#include <map>

class KvUI_IconEventData;
struct RvItemRecord;
class RvGenericEventMessage;
class RvPlayerData;
class RvUnitStatus;

// What one slot of the bag or a box shows, compared field by field with what was last sent.
struct StorageSlotView
{
    int32_t itemId = 0;
    int32_t uniqueIdLow = 0;
    int32_t uniqueIdHigh = 0;
    uint16_t count = 0;
    uint8_t equipped = 0;
    uint8_t storable = 1;
    uint8_t selected = 0;
    uint8_t discardable = 0;
    uint8_t splittable = 0;
    uint8_t showsCount = 1;
};

class RvInterfaceBankTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_BANK;
    static constexpr int BOXES = 5;
    static constexpr int SLOTS = 50;
    // The task's window indexes: 0-4 the boxes, 5 the bag, 6 the list.
    static constexpr int BAG = 5;
    static constexpr int LIST = 6;
    static constexpr int NO_WINDOW = RV_WINDOW_SHOP_0;
    static constexpr int32_t WINDOW_IDS[7] = {60, 61, 62, 63, 64, 59, 65};
    static constexpr int32_t ITEM_A = 799;
    static constexpr int32_t ITEM_B = 800;
    static constexpr int32_t MISSING_ICON = 61070;
    static constexpr uint32_t OPEN_COLOR = 0xFFFFFFDCu;
    static constexpr uint32_t RENTED_COLOR = 0xFFDCFFFFu;
    static constexpr uint32_t UNRENTED_COLOR = 0xFF808080u;

    enum RowState : uint8_t
    {
        ROW_NONE = 0,
        ROW_RENTED = 1,
        ROW_EXPIRED = 2,
        ROW_NEVER_RENTED = 4,
    };
    enum Action
    {
        ACTION_NONE = 0,
        ACTION_GATHER = 1,
        ACTION_SPLIT = 2,
        ACTION_DISCARD = 3,
        ACTION_SELECT = 4,
        ACTION_MOVE_IN_BAG = 5,
        ACTION_TRANSFER = 6,
        ACTION_SELECT_ROW = 7,
        ACTION_OPEN_BOX = 8,
    };
    enum ToggleMode
    {
        TOGGLE_CLOSE,
        TOGGLE_OPEN,
        TOGGLE_SWITCH,
    };

    RvInterfaceBankTask();
    ~RvInterfaceBankTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    int32_t GetSelectedBagSlot() const { return bagSelected; }
    int32_t GetSelectedBoxSlot(int iBox) const { return iBox >= 0 && iBox < BOXES ? boxes[iBox].selected : -2; }
    int32_t GetSelectedRow() const { return listSelected; }
    uint8_t GetRowState(int iRow) const
    {
        return iRow >= 0 && iRow < BOXES ? rowStates[iRow] : static_cast<uint8_t>(ROW_NONE);
    }
    bool IsBusy() const { return busy != 0; }
    const StorageSlotView& GetBagView(int iSlot) const { return bagViews[iSlot < 0 || iSlot >= SLOTS ? 0 : iSlot]; }

    // ---- the display (shown each tick from the player's data)
    void RefreshBagWindow();
    void RefreshBoxWindow(int iBox);
    void RefreshListWindow();
    void RefreshListButtons(int32_t iRow);
    void SetRowLook(int iRow, bool bOpen);
    void SetBoxButtonCaption(int iRow);
    bool IsBagIconSelected(int32_t iSlot) const;
    void ClearBagSelection();

private:
    struct BoxWindow
    {
        int32_t handle = 0;
        bool restore = false;
        int32_t selected = -2;
        int32_t shownCount = -1;
        int32_t shownTotalB = -1;
        int32_t shownTotalA = -1;
        uint8_t selectionChanged = 0;
        uint8_t takeOutEnabled = 1;
    };

    // ---- actions
    void RunPendingAction();
    void Record(int32_t iAction, int32_t a = -1, int32_t b = -1, int32_t c = -1, int32_t d = -1);
    bool ToggleWindow(ToggleMode eMode, int iIndex, int32_t& iHandle);
    void OpenBox(int iBox);
    void OnWindowCommand(int32_t iButton, int32_t iWindowHandle);
    void OnIconEvent(const RvGenericEventMessage& kEvent);
    void OnListEvent(int32_t iRow, int32_t iKind);
    void TransferItem(int iTarget, int32_t iTargetSlot, int iSource, int32_t iSourceSlot);
    void MoveInBag(int32_t iTarget, int32_t iSource);
    void SwapInBag(int32_t iTarget, int32_t iSource);
    void MergeInBag(int32_t iTarget, int32_t iSource);
    void GatherStacks();
    bool AskSplit(int32_t iSlot);
    void OnSplitAnswer(int32_t iNumber, bool bConfirmed);
    void SplitStack(int32_t iSlot, int32_t iNumber);
    bool AskDiscard(int32_t iSlot);
    void OnDiscardAnswer(const RvTaskMessage& kAnswer);
    void RecountBoxes(int iBox);
    void EndWithList();

    // ---- what the display uses
    void BuildBagViews(StorageSlotView (&akViews)[SLOTS], const RvUnitStatus& kStatus) const;
    void BuildBoxViews(StorageSlotView (&akViews)[SLOTS], const std::map<int32_t, RvItemRecord>& kBox) const;
    void RefreshBagHeader(const RvUnitStatus& kStatus);
    void RefreshBagButtons();
    void RefreshBoxHeader(int iBox);
    void RefreshBoxButton(int iBox);
    void UpdateIcon(int32_t iHandle, int32_t iSlot, const StorageSlotView& kView, const RvItemRecord* pkItem);
    // The parts of an occupied slot's icon event: its picture, its balloon help, its overlay and caption.
    static void SetIconImage(KvUI_IconEventData& kData, int32_t iItemId);
    static void SetIconHelp(KvUI_IconEventData& kData, const RvItemRecord* pkItem);
    static void SetIconMarks(KvUI_IconEventData& kData, const StorageSlotView& kView);
    void PostHeaderText(int32_t iHandle, int32_t iText, const char* pcText);
    void PostButtonEnabled(int32_t iHandle, int32_t iButton, bool bEnabled);
    void PostButtonCaption(int32_t iHandle, int32_t iButton, int32_t iMessageId);
    bool IsBoxWindowOpen(int iBox) const;

    // ---- where things are
    RvPlayerData* PlayerData() const;
    RvUnitStatus* PlayerStatus() const;
    // The map of window index 0-4 (a box) or 5 (the bag); null for another index.
    std::map<int32_t, RvItemRecord>* MapOf(int iIndex) const;
    // The task's index of a window handle: 0-4 a box, 5 the bag, 6 the list, NO_WINDOW none.
    int IndexOfHandle(int32_t iHandle) const;
    int32_t HandleOf(int iIndex) const;
    int32_t BagCount() const;

    StorageSlotView bagViews[SLOTS];
    StorageSlotView boxViews[BOXES][SLOTS];
    int32_t bagHandle = 0;
    bool bagRestore = false;
    int32_t bagSelected = -2;
    int32_t bagShownCount = -1;
    int32_t bagShownTotalB = -1;
    int32_t bagShownTotalA = -1;
    uint8_t bagButtonEnabled[4] = {1, 1, 1, 1}; // index 1-3 used
    uint8_t busy = 0;
    int32_t splitLimit = 0;
    int32_t splitSlot = -1;
    int32_t discardSlot = -1;
    int32_t discardLow = -1;
    int32_t discardHigh = -1;
    uint8_t bagSelectionChanged = 0;
    BoxWindow boxes[BOXES];
    int32_t listHandle = 0;
    bool listRestore = false;
    int32_t listSelected = -2;
    uint8_t listButtonEnabled[2] = {1, 1};
    uint8_t listButtonOpenCaption = 0;
    int32_t listButtonRentCaption = 0;
    int32_t pendingAction = ACTION_NONE;
    int32_t argA = -1;
    int32_t argB = -1;
    int32_t argC = -1;
    int32_t argD = -1;
    float nextListRefresh = 0.0f;
    uint8_t rowStates[BOXES] = {ROW_RENTED, ROW_NONE, ROW_NONE, ROW_NONE, ROW_NONE};
    bool ended = false;
};
