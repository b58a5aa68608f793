#pragma once
// The unit sub-menu task (type 143, "RvInterfaceSubMenu"): the pop-up menu (window 320) of actions on another
// unit the player picked: party, trade, friend and clan requests (or the answer to the target's own request of
// that kind), follow and analyse. The list follows the relations while the menu is open; a choice runs its action
// and ends the task, as do a click elsewhere, Escape and a target that leaves the range.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"
#include "client/app/RvInterfaceNumbers.h"

#include <cstdint>
#include <list>
#include <string>
#include <vector>

class RvPlayerData;
class RvUnitStatus;
class RvUI_Window_PopupMenu;

class RvInterfaceSubMenuTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_SUB_MENU;
    static constexpr const char* TASK_NAME = "RvInterfaceSubMenu";
    static constexpr int32_t WINDOW_ID = RV_WINDOW_POPUP_MENU;
    static constexpr int32_t INTERFACE_NUMBER = RV_INTERFACE_SUB_MENU;
    static constexpr float OPEN_RANGE = 2000.0f;
    static constexpr float KEEP_RANGE = 5000.0f;
    static constexpr float CHECK_INTERVAL = 0.5f;

    explicit RvInterfaceSubMenuTask(const RvTaskMessage* pkRequest = nullptr);
    ~RvInterfaceSubMenuTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    // The entry numbers the rules give for the current target (kind 0).
    std::list<int32_t> BuildEntries() const;

    int32_t targetId = -1;
    std::string targetName;
    uint8_t relationsDirty = 0;
    int32_t targetKey = -1;
    int32_t ownKey = -1;
    int32_t window = 0;
    int32_t initialTarget = -1;
    std::list<int32_t> entries;
    float lastCheck = 0.0f;

protected:
    // What the task reads of the game; tests replace them.
    virtual RvPlayerData* PlayerData() const;
    virtual RvUnitStatus* PlayerStatus() const;
    virtual RvUnitStatus* UnitStatus(int32_t iUnitId) const;
    virtual int32_t OwnUnitId() const;
    virtual int32_t PartnerUnitId() const;
    virtual bool IsUnitInRange(int32_t iUnitId, float fLimit) const;
    virtual bool ClickedThisFrame() const;
    virtual int32_t WindowUnderCursor() const;
    virtual int32_t PickedUnit() const;
    virtual bool EscapePressed() const;
    virtual void MousePosition(int& iX, int& iY) const;
    // Relation bits of a unit's status block (bit 0: its side takes members; bits 2, 3: no requests) and its
    // clan value (0: in none).
    virtual uint8_t RelationOf(const RvUnitStatus& kStatus) const;
    virtual int32_t ClanValueOf(const RvUnitStatus& kStatus) const;

private:
    bool SetTarget(int32_t iUnitId);
    bool OpenWindow();
    void ShowEntries(const std::list<int32_t>& kEntries);
    void LookUpRelations();
    void RunChoice(int32_t iEntry);
    void EndSelf() const;
    RvUI_Window_PopupMenu* Menu() const;
    RvTaskManager* Manager() const;

    uint8_t targetKind = 0;
};
