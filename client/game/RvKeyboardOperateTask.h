#pragma once
// "KeyboardOperate" (type 25, run order 27): the key actions that are neither movement nor
// camera keys. Cancelling, the partner's basic commands, using the prepared skill on the own
// character or partner, logging out, toggling the game's windows, closing all windows, the
// head-up names and the emotes all become task messages; the task keeps no state, so every
// window key opens its window when the window's task is missing and closes or switches it
// otherwise.

#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>

class RvKeyboardOperateTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_KEYBOARD_OPERATE;
    static constexpr const char* TASK_NAME = "Keyboard Operate";
    static constexpr const char* REGISTERED_NAME = "KeyboardOperate";
    static constexpr int32_t RUN_ORDER = 27;

    RvKeyboardOperateTask()
    {
        SetName(TASK_NAME);
        SetTypeId(TYPE_ID);
    }

    bool Initialize() override;
    bool Update() override
    {
        ProcessKeys();
        return true;
    }
    bool RecvMsg(RvTaskMessage*) override { return true; }

    // One frame of key presses; false without the player information task.
    bool ProcessKeys();

private:
    void CancelSide(bool bPlayer);
    bool ProcessCommandKey();
    void ProcessOption();
    bool ProcessWindowKey();
    void TargetOwnUnit(bool bPlayer);
    void ToggleLogout(int32_t iMode);
    void ToggleZoneMap();
    void OpenDevilInfo(int32_t iPage);
    void CloseAllWindows();
    void SwitchHeadInfo();
    void ToggleOpenAll();
    void PlayEmote(int32_t iSkillId);
};

// Registers the constructor of "KeyboardOperate" (25) with the task factory.
void RegisterKeyboardOperateTask();
