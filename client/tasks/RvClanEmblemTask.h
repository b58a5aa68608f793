#pragma once
// The clan emblem editor (type 154, "RvInterfaceClanEmblem"): window 328 shows the emblem and the cells the clan
// has unlocked from the player data; the clan master may send a changed emblem (487). The player data's emblem
// changes only when the server's notices arrive.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTaskTypes.h"
#include "client/tasks/RvClanInfoTask.h"

#include <cstdint>

class RvTaskMessage;
class RvUI_Window_ClanEmbEdit;
struct RvPlayerData;

class RvClanEmblemTask : public RvClanWindowTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_CLAN_EMBLEM;
    static constexpr int32_t WINDOW_ID = RV_WINDOW_CLAN_EMB_EDIT;
    static constexpr int32_t MASTER_RANK = 2;

    RvClanEmblemTask();
    ~RvClanEmblemTask() override;

    bool Initialize() override;
    bool Update() override { return true; }
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    // True when the clan's master (its member of rank 2) has the own character's name.
    static bool IsOwnMaster(const RvPlayerData& kData, const char* pcOwnName);

private:
    RvUI_Window_ClanEmbEdit* Window() const;
    KvUI_WindowCtrl* WindowCtrl() const override;
    bool Fill() override;
    void SendEmblem();
};
