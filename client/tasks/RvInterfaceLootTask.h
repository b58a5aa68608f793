#pragma once
// The loot task (type 77, "InterfaceLoot"): what a defeated enemy left, in the eight cells of treasure window 340.
// It binds to one unit, counts down the time the contents stay, ends itself when the player walks more than 500
// away, goes down, or the time runs out, and turns clicks, drags and buttons into take requests (192). It is also
// the base of the item gift, boss chest, pick point and devil gift tasks, which change what its virtual
// operations say.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"
#include "client/app/RvTimer.h"
#include "client/game/RvInterfaceMessages.h"

#include <cstdint>
#include <map>
#include <utility>

class KvUI_WindowCtrl;
class RvGameInfoTask;
class RvGameSystem;
class RvPlayerInfoAccess;
class RvTaskMessage956;
class RvUI_Window_Treasure;
class RvUnitInfo;
class RvUnitStatus;
class NiPoint3;

class RvInterfaceLootTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_LOOT;
    static constexpr const char* TASK_NAME = "InterfaceLoot";
    static constexpr int32_t WINDOW_ID = RV_WINDOW_TREASURE_0;
    static constexpr int SLOT_COUNT = 8;
    static constexpr float RANGE = 500.0f;
    static constexpr uint32_t CHECK_INTERVAL_MS = 100;
    static constexpr size_t BAG_LIMIT = 50;
    static constexpr int32_t NO_SELECTION = -2;
    static constexpr uint8_t STATE_DOWN = 6;
    static constexpr int32_t INVENTORY_WINDOW_ID = RV_WINDOW_ICON_TABLE_1;
    static constexpr int32_t BUTTON_TAKE = 0;
    static constexpr int32_t BUTTON_CLOSE = 1;
    static constexpr int32_t BUTTON_TAKE_ALL = 3;
    static constexpr int32_t ANY_SLOT = 0xFF;
    static constexpr uint32_t MSG_LOOT_OPTION = 79;
    static constexpr uint32_t MSG_TAKE = 192;
    static constexpr uint32_t MSG_TAKEN = 267;
    static constexpr uint32_t MSG_CONTROL = RvTaskMessage956::CODE;
    static constexpr uint32_t MSG_BUTTON = RvTaskMessage957::CODE;
    static constexpr int32_t SUB_MINIMIZE = 0x10000;
    static constexpr int32_t SUB_MAXIMIZE = 0x20000;
    static constexpr int32_t SUB_CLOSE = 0x40000;
    static constexpr int32_t KIND_MINIMIZED_ICON = 2;
    static constexpr int LOG_CHANNEL = 12;

    // The unit id is the opening request's second parameter.
    explicit RvInterfaceLootTask(const RvTaskMessage* pkRequest = nullptr);
    ~RvInterfaceLootTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    // The unit, after taking over the linked id the unit manager reports for it.
    virtual int32_t GetUnitId();
    virtual bool OpenWindow();
    // The window bound to the unit's contents; false (the task ending) when it cannot go on.
    virtual bool LoadContents();
    // Range, life and time.
    virtual bool IsStillValid();
    virtual void CloseWindow();
    virtual void RefreshItemList(bool bEnabled);
    virtual bool Reserved(int32_t iValue);
    virtual void UpdateTimer(float fNow);
    virtual void OnItemsTaken(const RvTaskMessage& kMessage);
    virtual void OnControlEvent(const RvTaskMessage956& kEvent);
    virtual void OnButton(int32_t iButton);
    virtual void OnLootOptionChanged(int32_t iValue);
    virtual void TakeItem(int32_t iSlot, int32_t iDestination);
    virtual void TakeAll();
    virtual void SelectItem(int32_t iSlot);
    virtual void Finish();
    virtual void SetButtonEnabled(int32_t iIgnored, int32_t iButton, bool bEnabled);

    int32_t GetSelectedSlot() const { return selectedSlot; }
    uint8_t GetRefreshRequest() const { return refreshRequest; }
    float GetTimeLimit() const { return timeLimit; }
    bool GetLootMark() const { return lootMark != 0; }
    int32_t GetWindowHandle() const { return windowHandle; }

protected:
    // Slot -> item id and count: what a unit's cells hold.
    typedef std::map<int32_t, std::pair<int32_t, uint16_t>> SlotItems;

    RvInterfaceLootTask(const RvTaskMessage* pkRequest, int32_t iTypeId, const char* pcName);

    // The window of the id, found or made, as the task's; null (the task ending) without one.
    KvUI_WindowCtrl* BindWindowId(int32_t iWindowId);
    // The same for a treasure window.
    RvUI_Window_Treasure* BindWindow(int32_t iWindowId);
    // The unit's time limit and items into the window, the "Loot" option read where asked (the unit's own mark
    // cleared); false (the task ending) without the window, the unit's status or the tables.
    bool LoadUnitContents(bool bLootMark);
    RvUI_Window_Treasure* Window() const;
    // The eight cells of the items into the window.
    void ShowItems(const SlotItems& kItems, bool bEnabled);
    static SlotItems ItemsOf(const RvUnitStatus& kStatus);
    // Button 0 and the selection for a slot the contents hold (true) or not.
    void SelectHeld(bool bHeld, int32_t iSlot);
    // Success clears a selection that was taken; either way the cells come back and take-all is enabled.
    void AfterTaken(bool bSucceeded, const std::map<int8_t, int8_t>& kTaken);
    // Fewer than 50 items in the own bag.
    bool OwnBagHasRoom() const;
    // The own player up, the unit's contents not empty and within range; the unit down and the time not past
    // where asked.
    bool UnitStillValid(bool bMustBeDown, bool bTimed);
    bool InRangeOfOwnPlayer(const NiPoint3& kAt) const;
    // After a take request: the cells locked and take and take-all disabled until the answer.
    void LockForAnswer();

    RvUnitInfo* Units() const;
    const RvGameInfoTask* GameInfo() const;
    const RvGameSystem* GameSystem() const;
    RvPlayerInfoAccess* PlayerInfo() const;
    RvUnitStatus* OwnStatus() const;
    int32_t OwnUnitId() const;
    RvUnitStatus* UnitStatus();
    // Message 19 with the task's type to the game process manager, once.
    void EndTask();
    // The task's own clock (seconds) and the server's.
    float Now() const { return GetTaskTime(); }
    float ServerNow() const;

    int32_t unitId = -1;
    float timeLimit = 0.0f;
    int32_t windowHandle = 0;
    RvTimer checkTimer;
    int32_t selectedSlot = NO_SELECTION;
    uint8_t refreshRequest = 0;
    // The tick of the last take answer: the list is rebuilt from a later tick on, once every task has had the
    // answer (the unit task, which runs after this one, takes the slots out of the unit's contents).
    float answerTime = -1.0f;
    uint8_t lootMark = 0;
    bool ending = false;
};
