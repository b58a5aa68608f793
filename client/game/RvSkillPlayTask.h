#pragma once
// The skill play task (type 183, "SkillPlay", registered as "SkillPerform"): it shows one step
// of a skill on the units in the field, as one play request of the skill execution side asks:
// a cast's motions, effects and sound, a hit with its effects, quake and repeats, a knock-down,
// unit and state effects, a stance, rising numbers, a gauge change, a forced move or an area
// effect. It decides nothing; it waits for its start time, presents once, runs the step of its
// mode each frame until it is finished and then ends itself. No task outlives 60 s after its
// last presentation.
//
// Intake, Initialize and RecvMsg: RvSkillPlayTask.cpp; the playback: RvSkillPlayTaskPlayback.cpp.

#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"
#include "client/data/RvCharacterTables.h"
#include "client/game/records/RvSkillTaskMessages.h"
#include "engine/system/NiPoint3.h"

#include <cstdint>
#include <string>
#include <vector>

class RvUnitInfo;

class RvSkillPlayTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_SKILL_PLAY;
    static constexpr const char* TASK_NAME = "SkillPlay";
    static constexpr const char* REGISTERED_NAME = "SkillPerform";
    static constexpr int32_t RUN_ORDER = 174;
    static constexpr uint32_t TIMEOUT_MS = 60000;

    enum Mode
    {
        MODE_NONE = 0,
        MODE_CAST = 1,
        MODE_CAST_END = 2,
        MODE_RUSH_BLUR = 3,
        MODE_HIT = 5,
        MODE_DOWN_HIT = 6,
        MODE_UNIT_EFFECT = 7,
        MODE_STATE_EFFECT = 8,
        MODE_STANCE = 9,
        MODE_NUMBERS = 10,
        MODE_GAUGES = 11,
        MODE_FORCED_MOVE = 12,
        MODE_AREA_EFFECT = 13,
    };

    // Effect ids by which later steps stop what the task attached.
    static constexpr int EFFECT_HIT = 513;
    static constexpr int EFFECT_CASTER = 514;
    static constexpr int EFFECT_STATE = 515;
    static constexpr int EFFECT_RUSH_BLUR = 516;
    static constexpr int EFFECT_FORCED_MOVE = 518;
    static constexpr int EFFECT_EXTRA_HIT = 519;
    static constexpr int EFFECT_AREA = 520;

    // Takes the request by its code; another message or code leaves the task finished, so that
    // it ends at its first run.
    explicit RvSkillPlayTask(const RvTaskMessage* pkRequest);
    ~RvSkillPlayTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    // The intake of each request code.
    void TakeRequest106(const RvTaskMessage106& kRequest);
    void TakeRequest103(const RvTaskMessage103& kRequest);
    void TakeRequest105(const RvTaskMessage105& kRequest);
    void TakeRequest107(const RvTaskMessage107& kRequest);
    void TakeRequest108(const RvTaskMessage108& kRequest);
    void TakeRequest109(const RvTaskMessage109& kRequest);
    void TakeRequest111(const RvTaskMessage111& kRequest);
    void TakeRequest114(const RvTaskMessage114& kRequest);
    void TakeRequest115(const RvTaskMessage115& kRequest);
    void TakeRequest116(const RvTaskMessage116& kRequest);

    // State, for the code that reads it and for tests.
    int32_t GetMode() const { return m_mode; }
    int32_t GetUnitId() const { return m_unitId; }
    int32_t GetTargetId() const { return m_targetId; }
    int32_t GetSkillId() const { return m_skillId; }
    bool IsFinished() const { return m_finished != 0; }
    bool IsWaiting() const { return m_waiting != 0; }
    uint32_t GetStartTime() const { return m_startTime; }
    uint32_t GetTimeout() const { return m_timeout; }
    uint8_t GetRepeatCounter() const { return m_repeatCounter; }
    const std::vector<RvPopupNumberEntry>& GetNumbers() const { return m_numbers; }

    // Whether the own player's joined cast effect plays in the field (one for the program).
    static bool IsJoinedCastEffectOn() { return ms_joinedCastEffectOn; }

private:
    void TakeRequest102(const RvTaskMessage102& kRequest);
    void TakeRequest113(const RvTaskMessage113& kRequest);

    void Present();
    void PresentCast(RvUnitInfo* pkUnits, float fScale);
    void PresentCastEnd(RvUnitInfo* pkUnits);
    void PresentHit(RvUnitInfo* pkUnits, float fCasterScale);
    void PresentDownHit(RvUnitInfo* pkUnits, float fCasterScale);
    void PresentNumbers();
    void PresentGauges(RvUnitInfo* pkUnits);
    void PresentAreaEffect(RvUnitInfo* pkUnits);
    // The hit effects of the caster's form block on the target (105 and 107); false when the
    // target is unknown (the task is then finished).
    bool AttachHitEffects(RvUnitInfo* pkUnits, float fCasterScale, bool bHitSound, bool bFirst);
    void StartHitQuake();
    void FinishRepeat(bool bSetTimeout);

    void StepCast(RvUnitInfo* pkUnits);
    void StepHit(RvUnitInfo* pkUnits);
    void StepDownHit(RvUnitInfo* pkUnits);
    void StepStance(RvUnitInfo* pkUnits);
    void StepNumbers(RvUnitInfo* pkUnits);
    void StepForcedMove(RvUnitInfo* pkUnits);

    void AttachSet(RvUnitInfo* pkUnits, int32_t iUnitId, int iEffectId, const RvCSkillDataRecord& kRecord, size_t stSet,
                   float fScale, float fFadeOut);
    void Preload(const RvCSkillDataRecord& kRecord, RvUnitInfo* pkUnits);
    int32_t OwnPlayerId() const;

    uint32_t m_now = 0;
    int32_t m_unitId = 0;
    int32_t m_targetId = 0;
    uint8_t m_extraSkillFlag = 0;
    int32_t m_skillId = 0;
    int32_t m_extraSkillId = 0;
    uint8_t m_setTargetAction = 0;
    uint8_t m_waitCast = 0;
    uint8_t m_hitKind = 0;
    uint8_t m_markerEffect = 0;
    uint8_t m_stanceStep = 0;
    uint8_t m_stateEffectOff = 0;
    std::vector<RvPopupNumberEntry> m_numbers;
    int32_t m_hpChange = 0;
    uint8_t m_hpMode = 0;
    int32_t m_mpChange = 0;
    uint8_t m_mpMode = 0;
    uint8_t m_unitEffectKind = 0;
    NiPoint3 m_moveTarget = NiPoint3(0.0f, 0.0f, 0.0f);
    uint32_t m_moveStart = 0;
    uint32_t m_moveArrival = 0;
    uint8_t m_moveKind = 0;
    uint8_t m_moveQueued = 0;
    uint8_t m_repeatCounter = 0;
    uint8_t m_repeatCount = 0;
    int32_t m_repeatInterval = 0;
    uint32_t m_waitUntil = 0;
    uint8_t m_waiting = 0;
    uint8_t m_finished = 0;
    uint8_t m_started = 0;
    uint8_t m_rushBlurOff = 0;
    uint32_t m_deadline = 0;
    uint32_t m_startTime = 0;
    uint32_t m_timeout = 0;
    uint8_t m_playTargetEffects = 0;
    uint8_t m_ownTargetQuake = 0;
    uint8_t m_extraHitEffect = 0;
    uint8_t m_areaKind = 0;
    int32_t m_areaIndex = 0;
    std::vector<int32_t> m_participants;
    int32_t m_mode = MODE_NONE;
    uint32_t m_downFlags = 0;
    int m_lastNumberStyle = 1;

    static bool ms_joinedCastEffectOn;
};
