#pragma once
// The devil-contract effect task (type 32, "EffectDevilContractTask", registered as
// "SkillShootTask"): a glowing ball rises from the devil, flies into the player's left hand in
// one second, whatever the frame rate, and stays there for one and a half seconds. The game
// process manager creates it on message 132 (player, devil, kind: 1 picks the second colour).

#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"
#include "client/graphics/KvMagicball.h"
#include "engine/system/NiPoint3.h"

#include <cstdint>

class RvEffectDevilContractTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_EFFECT_DEVIL_CONTRACT;
    static constexpr const char* TASK_NAME = "EffectDevilContractTask";
    static constexpr const char* REGISTERED_NAME = "SkillShootTask";
    static constexpr int32_t RUN_ORDER = 167;
    static constexpr int32_t FLIGHT_MS = 1000;
    static constexpr uint32_t HOLD_MS = 1500;
    static constexpr int CONTRACT_SOUND = 2006;

    RvEffectDevilContractTask(int32_t iPlayerId, int32_t iDevilId, uint8_t ucKind);
    ~RvEffectDevilContractTask() override;

    // Ends the task when its set-up failed.
    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    // State, for tests.
    KvMagicball* GetBall() const { return m_spBall; }
    const NiPoint3& GetPosition() const { return m_kPosition; }
    bool IsSetUp() const { return !m_bFailed; }

private:
    bool SetUp();

    KvMagicballPtr m_spBall;
    int32_t m_iPlayerId;
    int32_t m_iDevilId;
    uint8_t m_ucKind;
    NiPoint3 m_kStart = NiPoint3(0.0f, 0.0f, 0.0f);
    NiPoint3 m_kHand = NiPoint3(0.0f, 0.0f, 0.0f);
    int32_t m_iFlightMs = FLIGHT_MS;
    int32_t m_iRemainingMs = FLIGHT_MS;
    NiPoint3 m_kPosition = NiPoint3(0.0f, 0.0f, 0.0f);
    uint32_t m_uiDeparture = 0;
    uint32_t m_uiArrival = 0;
    uint32_t m_uiEnd = 0;
    bool m_bFailed = false;
};

// Registers the task's constructor with the task factory, for message 132.
void RegisterEffectDevilContractTask();
