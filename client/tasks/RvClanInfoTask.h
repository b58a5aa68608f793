#pragma once
// The clan information (type 153, "RvInterfaceClanInfo"): window 329 shows the own clan from the player data:
// name, zone, master, members, the level with the contribution towards the next one, the emblem and the clan
// skills with the level each needs. Server notices of the clan mark the parts to fill again on the next run, so
// several in one frame cause one refill. The window's first button opens or closes the emblem editor.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_ClanInfo.h"
#include "client/app/RvTask.h"
#include "client/app/RvInterfaceNumbers.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>
#include <utility>
#include <vector>

class KvUI_WindowCtrl;
class RvTaskMessage;
struct RvPlayerData;

// What the clan information and the emblem editor do alike: the window found or made and shown when the task
// fills it, and the end of the task on its own request, on the leaving of the clan and on the window's close.
class RvClanWindowTask : public RvTask
{
protected:
    RvClanWindowTask(const char* pcName, int32_t iTypeId, int32_t iWindowId, const char* pcClassName);

    // The window of the handle when it is of the task's window class, else null.
    virtual KvUI_WindowCtrl* WindowCtrl() const = 0;
    // Fills the window from the player data; false when it is not to be shown.
    virtual bool Fill() = 0;

    // The window found or made, filled, and shown when the fill succeeds; without a window of its class the
    // handle is 0 and a log line says so.
    void OpenWindow();
    // The membership change (ending the task when the clan id is negative) and the window's close event; true
    // when the message was one of these.
    bool RecvEndMessage(const RvTaskMessage& kMessage);
    void EndSelf();

    int32_t windowHandle = 0;

private:
    int32_t m_iWindowId;
    const char* m_pcClassName;
};

class RvClanInfoTask : public RvClanWindowTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_CLAN_INFO;
    static constexpr int32_t WINDOW_ID = RV_WINDOW_CLAN_INFO;
    static constexpr int32_t EMBLEM_TASK = RV_TASK_TYPE_CLAN_EMBLEM;
    static constexpr int32_t EMBLEM_INTERFACE = RV_INTERFACE_CLAN_EMBLEM;
    static constexpr int32_t MAX_LEVEL = 10;
    static constexpr int32_t MASTER_RANK = 2;
    // The total contribution at which each level 0-10 begins, and the end of level 10.
    static constexpr int32_t LEVEL_THRESHOLDS[MAX_LEVEL + 2] = {0,     500,   2000,  5000,   10000,  20000,
                                                                35000, 55000, 80000, 110000, 145000, 185000};

    RvClanInfoTask();
    ~RvClanInfoTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    // The record the window is given for the clan of the player data.
    static RvClanInfoRecord BuildInfo(const RvPlayerData& kData, const char* pcZoneName);
    // The required clan level and skill id of each clan skill, in the order shown.
    static std::vector<std::pair<uint8_t, int32_t>> SkillTable();

    bool FillInfo();
    bool ShowEmblem();
    bool FillSkills();

    bool IsInfoRefreshPending() const { return infoRefresh != 0; }
    bool IsEmblemRefreshPending() const { return emblemRefresh != 0; }
    int GetInfoFills() const { return infoFills; }

private:
    RvUI_Window_ClanInfo* Window() const;
    KvUI_WindowCtrl* WindowCtrl() const override;
    bool Fill() override;

    uint8_t infoRefresh = 0;
    uint8_t emblemRefresh = 0;
    std::vector<std::pair<uint8_t, int32_t>> skillTable;
    int infoFills = 0;
};
