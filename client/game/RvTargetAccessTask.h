#pragma once
// "TargetAccess" (type 23, run order 23): carries out an access on a unit (message 72): attack a
// field devil, use the prepared skill on a character, whisper to a character, or open an NPC,
// a treasure or a picking point (message 59 to the game process manager's approach process).

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>

class RvTaskMessage;
class RvTaskMessage72;

class RvTargetAccessTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_TARGET_ACCESS;
    static constexpr const char* TASK_NAME = "TargetAccess";
    static constexpr int32_t RUN_ORDER = 23;
    static constexpr int32_t BASIC_ATTACK = 5401;
    static constexpr int32_t BASIC_ATTACK_STYLE_1 = 5410;
    static constexpr int32_t ACCESS_WHISPER = 10;
    static constexpr int32_t CHAT_WINDOW = RV_WINDOW_CHAT;

    RvTargetAccessTask();

    bool Initialize() override { return true; }
    bool Update() override { return true; }
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    void Access(const RvTaskMessage72& kMessage);

private:
    bool AccessObject(int32_t iUnitId, int32_t iSubId);
    bool AttackUnit(int32_t iUnitId, bool bPlayer);
    bool ActOnUnit(int32_t iUnitId, int32_t iAccessKind, bool bPlayer);
    bool WhisperTo(int32_t iUnitId);
    void UseSkill(int32_t iSkillId, bool bPlayer, int32_t iUnitId);
    void PostApproach(int32_t iUnitId, int32_t iSubId);
    // Opens a body or drop through the loot or gift task of the type, unless it shows the unit.
    void OpenThrough(int32_t iTaskType, int32_t iUnitId);
};

// Registers the constructor of "TargetAccess" (23) with the task factory.
void RegisterTargetAccessTask();
