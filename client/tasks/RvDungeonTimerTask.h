#pragma once
// The dungeon timer (task type 150): while the own player runs a time attack it counts the time since the run
// started up in the timer window (326) as hours, minutes and seconds, stops at the run's time limit in the
// over colour, shows the final time when the run ends, and opens the run's detail in the quest log when the
// window's button is used. A finished timer ends at the next entry into a zone that is not a run's.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTask.h"
#include "client/app/RvInterfaceNumbers.h"
#include "client/app/RvTaskTypes.h"
#include "client/data/RvWorldTables.h"

#include <cstdint>
#include <string>

class RvPlayerData;
class RvTaskMessage;
class RvUI_Window_TimeAttack;

class RvDungeonTimerTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_DUNGEON_TIMER;
    static constexpr const char* TASK_NAME = "DungeonTimer";
    static constexpr int32_t WINDOW_ID = RV_WINDOW_TIME_ATTACK;
    static constexpr int32_t RUN_ZONE_KIND = 4;
    static constexpr int32_t NO_LIMIT_SECONDS = 86399;
    static constexpr float REFRESH_SECONDS = 0.2f;
    static constexpr int32_t SYSTEM_MESSAGE_OVER = 183;
    static constexpr int32_t TEXT_GROUP_MODE_2 = 26062;
    static constexpr int32_t TEXT_GROUP_MODE_1 = 26061;
    static constexpr int32_t DETAIL_INTERFACE = RV_INTERFACE_QUEST_EPISODE_DETAIL;
    // The record fields read: the group caption and the run's time limit.
    static constexpr size_t RECORD_GROUP_CAPTION = 106;
    static constexpr size_t RECORD_CAPTION_BYTES = 100;
    static constexpr size_t RECORD_TIME_LIMIT = 7160;

    // The group caption and the time limit of a CTimeAttackData record.
    static void ReadRunFields(const RvCTimeAttackDataRecord& kRecord, std::string& kCaption, int32_t& iLimitSeconds);

    RvDungeonTimerTask();
    ~RvDungeonTimerTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    bool Setup();
    void Tick(bool bSilent);
    void RefreshStart();
    void ZoneCheck();
    void OnRunEnd(float fStartTime, float fEndTime, uint8_t ucResult);
    void OpenRunDetail();

    int32_t window = 0;
    uint8_t runId = 255;
    int32_t phase = -1;
    float startTime = -1.0f;
    int32_t shownSeconds = -1;
    int32_t zoneStamp = -1;
    int32_t limitSeconds = NO_LIMIT_SECONDS;
    uint8_t overTime = 0;
    uint8_t startPending = 0;
    uint8_t zonePending = 0;
    uint8_t finished = 0;
    float lastTick = -10.0f;

protected:
    // What the task reads of the game; the tests give their own.
    virtual const RvPlayerData* FindPlayerData() const;
    virtual bool ReadZoneStamp(int32_t& iStamp) const;
    // The kind of the current zone's record; false while there is none.
    virtual bool ReadZoneKind(int32_t& iKind) const;
    virtual bool ReadServerTime(float& fTime) const;
    // The run's group caption and time limit; false without the run's record.
    virtual bool ReadRunRecord(int32_t iRunId, std::string& kCaption, int32_t& iLimitSeconds) const;
    virtual void ShowOverMessage();

private:
    RvUI_Window_TimeAttack* TimerWindow() const;
    void EndTask();
    void Post(RvTaskMessage* pkMessage, int32_t iTypeId);
};
