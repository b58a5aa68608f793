#pragma once
// The menu bar task (type 46, "InterfaceMenu"): drives the menu bar (window 346) and its lists. A choice opens or
// ends the feature's interface task through the game process manager, asks for a logout or sends the request of
// group 7; every frame it keeps the logout captions, the clan entry, the zone-bound group buttons and three
// flag-bound entries in step with the game, and closes the lists on a click elsewhere.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>

class RvPlayerData;
class RvUI_Window_NewMenu;
class RvUnitStatus;

class RvInterfaceMenuTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_MENU;
    static constexpr const char* TASK_NAME = "InterfaceMenu";
    static constexpr int32_t WINDOW_ID = RV_WINDOW_NEW_MENU;
    static constexpr int32_t LAST_LIST_WINDOW_ID = RV_WINDOW_SUB_MENU_7;
    static constexpr uint32_t MSG_CHOICE = 816;
    static constexpr uint32_t MSG_BLINK_FIRST = 971;
    static constexpr uint32_t MSG_BLINK_SECOND = 972;
    static constexpr uint32_t MSG_EXAMINE = RV_TMES_EXAMINE;
    static constexpr int32_t TEXT_DOWN = 1350;

    RvInterfaceMenuTask();
    ~RvInterfaceMenuTask() override;

    void SetPause(bool bPause) override { RvTask::SetPause(bPause); }
    bool Initialize() override { return true; }
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    // A choice in the bar or a list; entries a group does not have are ignored.
    void Choose(int32_t iGroup, int32_t iEntry);

    int32_t window = 0;
    uint8_t logoutShown = 0;
    uint8_t clanEntryEnabled = 1;
    uint8_t zoneButtonsEnabled = 1;

protected:
    // What the task reads of the game; tests replace them.
    virtual RvPlayerData* PlayerData() const;
    virtual RvUnitStatus* PlayerStatus() const;
    // -1 without the field information task, else whether the zone's flag bit 0 is set.
    virtual int32_t ZoneFlagState() const;
    virtual bool ClickedThisFrame() const;
    virtual int32_t WindowUnderCursor() const;

private:
    RvUI_Window_NewMenu* Bar() const;
    void Toggle(int32_t iTaskType, int32_t iInterface, bool bProcRequest) const;
    void Logout(int32_t iMode) const;
    void Examine() const;
    RvTaskManager* Manager() const;
};
