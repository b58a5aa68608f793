#pragma once
// The quest log's detail task (type 104, "InterfaceQuestEpisodeDetail"): shows one quest (its texts, place and
// condition progress) or one time-attack record in window 279, refilled when the quest or record changes; asked
// again for the entry it shows, it closes.

#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>

class RvTaskMessage;
class RvUI_Window_QuestEpisode_Detail;

class RvInterfaceQuestEpisodeDetailTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_QUEST_EPISODE_DETAIL;
    static constexpr const char* TASK_NAME = "RvInterfaceQuestEpisodeDetailTask";
    static constexpr int32_t LOG_CHANNEL = 12;

    RvInterfaceQuestEpisodeDetailTask(int16_t sId, int8_t cPhase, bool bCompleted, bool bTimeAttack);
    explicit RvInterfaceQuestEpisodeDetailTask(const RvTaskMessage* pkRequest);
    ~RvInterfaceQuestEpisodeDetailTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    bool SetQuestEpisodeData();
    bool SetTimeAttackDetail();

    int16_t GetId() const { return id; }
    int8_t GetPhase() const { return phase; }

private:
    void OpenWindow(bool bRestore);
    bool Fill();
    void EndSelf();
    void Take(const RvTaskMessage* pkRequest);

    int32_t windowHandle = 0;
    RvUI_Window_QuestEpisode_Detail* window = nullptr;
    int16_t id = 0;
    int8_t phase = 0;
    uint8_t completed = 0;
    uint8_t dirty = 0;
    uint8_t timeAttack = 0;
    bool endAsked = false;
};
