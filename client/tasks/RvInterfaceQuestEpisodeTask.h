#pragma once
// The quest log task (type 103, "InterfaceQuestEpisode"): turns the own player's offered and completed quests
// into episode-grouped lists of the four quest kinds, adds the time-attack results, and hands them to window
// 278; or shows another player's time-attack records (asking the server for them when they are older than a
// minute). A row clicked twice, or the detail button, opens the detail task (846 kind 32).

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_QuestEpisode.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>
#include <vector>

class RvTaskMessage;

// The task's reference for a row: the quest (or time-attack) id and the phase; -1 completed, on tab 2 -1 an own
// record and -2 a row that opens nothing.
struct QuestLogRef
{
    int16_t id = 0;
    int8_t state = 0;
};

class RvInterfaceQuestEpisodeTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_QUEST_EPISODE;
    static constexpr const char* TASK_NAME = "RvInterfaceQuestEpisodeTask";
    static constexpr int32_t LOG_CHANNEL = 12;
    static constexpr float RECORD_AGE = 60.0f;
    static constexpr float CHECK_INTERVAL = 5.0f;

    // The six lists, in the task's order.
    enum ListIndex
    {
        OFFERED_ONE = 0,
        COMPLETED_ONE = 1,
        KIND_THREE = 2,
        KIND_TWO = 3,
        KIND_FOUR = 4,
        TIME_ATTACK = 5,
        LIST_COUNT = 6,
    };

    RvInterfaceQuestEpisodeTask(int32_t iTab, int32_t iTargetUnit);
    explicit RvInterfaceQuestEpisodeTask(const RvTaskMessage* pkRequest);
    ~RvInterfaceQuestEpisodeTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    bool UpdateQuestList();
    void OpenDetail();

    const QuestLogList& GetList(int iList) const { return lists[iList]; }
    const std::vector<QuestLogRef>& GetRefs(int iList) const { return refs[iList]; }
    int32_t GetSelectedList() const { return selectedList; }
    int32_t GetSelectedRow() const { return selectedRow; }
    int32_t GetTargetUnit() const { return targetUnit; }

private:
    void OpenWindow();
    void EndSelf();
    void Append(int iList, const char* pcText, uint8_t ucActive, uint8_t ucHeader, int32_t iGrade, int16_t sId,
                int8_t cState);
    bool AddTimeAttacks(const std::map<uint8_t, int16_t>& kBest, int8_t cState);
    void OnShowRequest(int32_t iTab, int32_t iUnit);
    void OnWindowEvent(int32_t iIndex, int32_t iSubId);
    void OnQuestState(int32_t iQuestId, int32_t iPhase);
    void CheckTargetUnit();
    void ShowLists(bool bOtherPlayer, const char* pcName);

    int32_t windowHandle = 0;
    RvUI_Window_QuestEpisode* window = nullptr;
    int32_t tab;
    QuestLogList lists[LIST_COUNT];
    int32_t targetUnit;
    int32_t selectedList = 0;
    int32_t selectedRow = -1;
    std::vector<QuestLogRef> refs[LIST_COUNT];
    uint8_t dirty = 0;
    float lastCheck = -10.0f;
    bool endAsked = false;
};
