#pragma once
// The devil fusion skill task (type 33, "SkillDevilFusion", registered as "DevilFusionTask"):
// it stages one fusion cast of the player with devils. The devils appear around the caster,
// cast, strike and vanish in glows that return to the caster's hand. The staging is a
// timeline of events run when due and a list of effect objects (carriers of one effect each)
// that move and retire on their own schedules; the activation (131), the cast's end (304) and
// a refusal (307) add to it or end it. It ends 6 s after the finale, or 60 s after its set-up.
//
// The task and its events: RvSkillDevilFusionTask.cpp; the effect objects, their movers and the
// participants' field glows: RvSkillDevilFusionEffects.cpp.

#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"
#include "client/graphics/KvCharacter.h"
#include "client/graphics/KvNPC.h"
#include "engine/system/NiPoint3.h"

#include <cstdint>
#include <list>
#include <vector>

class RvUnitInfo;
struct RvCModelDataRecord;

// A devil model on the stage.
struct FusionParticipant
{
    int32_t m_devilId = 0;
    int32_t m_modelId = 0;
    KvDevilPtr m_model;
    float m_effectScale = 1.0f;
};

// A carrier of one effect, placed in the field and moved and retired by its kind.
struct FusionEffectObject
{
    NiPoint3 m_start = NiPoint3(0.0f, 0.0f, 0.0f);
    NiPoint3 m_end = NiPoint3(0.0f, 0.0f, 0.0f);
    uint32_t m_startTime = 0;
    uint32_t m_motionEnd = 0;
    uint32_t m_removal = 0;
    uint8_t m_kind = 0;
    KvCharacterPtr m_carrier;
    uint8_t m_participant = 0;
};

// One step of the timeline: run when due (0: never), again each frame until its end time (0:
// once).
struct FusionEvent
{
    uint32_t m_due = 0;
    uint32_t m_end = 0;
    float m_values[6] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    int32_t m_int = 0;
    float m_float = 0.0f;
    uint8_t m_value = 0;
    uint8_t m_subtype = 0;
    uint8_t m_participant = 0;
    uint8_t m_type = 0;
};

class RvSkillDevilFusionTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_SKILL_DEVIL_FUSION;
    static constexpr const char* TASK_NAME = "SkillDevilFusion";
    static constexpr const char* REGISTERED_NAME = "DevilFusionTask";
    static constexpr int32_t RUN_ORDER = 165;
    static constexpr uint32_t LIMIT_MS = 60000;
    static constexpr int FIELD_GLOW_ID = 500;

    enum EventType : uint8_t
    {
        EVENT_USE = 1,
        EVENT_SECOND_SET = 2,
        EVENT_SHOT = 3,
        EVENT_FADE = 5,
        EVENT_SHOW = 6,
        EVENT_EFFECT_OBJECT = 7,
        EVENT_STOP_OBJECTS = 8,
        EVENT_REMOVE_OBJECTS = 9,
        EVENT_RESTORE = 10,
        EVENT_END = 11,
    };

    RvSkillDevilFusionTask(int32_t iCasterId, int32_t iUnused, int32_t iSkillId, uint8_t ucSequence,
                           uint32_t uiCastEnd);
    ~RvSkillDevilFusionTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    // State, for tests.
    uint8_t GetPresentationKind() const { return m_kind; }
    const std::vector<FusionParticipant>& GetParticipants() const { return m_participants; }
    const std::list<FusionEffectObject>& GetEffectObjects() const { return m_objects; }
    const std::list<FusionEvent>& GetEvents() const { return m_events; }
    int32_t GetTargetId() const { return m_targetId; }
    bool IsJoinedHidden() const { return m_joinedHidden; }
    bool HasOwnPlayerNotice() const { return m_ownNotice != 0; }

private:
    bool SetUp();
    bool AddParticipant(int32_t iDevilId, const NiPoint3& kOffset, int iMotion);
    NiPoint3 FormationPoint(const NiPoint3& kOffset) const;
    void ArrivalEffect(uint8_t ucParticipant);
    void CastPresentation(uint8_t ucParticipant);
    FusionEvent& AddEvent(uint8_t ucType, uint32_t uiDue, uint8_t ucParticipant = 0);
    void RunEvent(FusionEvent& kEvent);
    void UseSkill(uint8_t ucParticipant, bool bSecondSet, bool bShot);
    void Shoot(uint8_t ucParticipant, const FusionEvent& kEvent);
    void Restore();
    void OnActivation(const RvTaskMessage& kMessage);
    void OnCastEnded(const RvTaskMessage& kMessage);
    void OnRefused(const RvTaskMessage& kMessage);

    // Effect objects (RvSkillDevilFusionEffects.cpp).
    void CreateEffectObject(uint8_t ucKind, uint8_t ucParticipant, uint32_t uiDue, const NiPoint3& kPosition);
    FusionEffectObject* AddCarrier(uint8_t ucKind, uint8_t ucParticipant, const NiPoint3& kAt, const char* pcEffect,
                                   float fScale, float fFadeOut);
    void MoveEffectObjects();
    void StopEffectObjects(uint8_t ucKind);
    void RemoveEffectObjects(bool bAll, uint8_t ucKind);
    void RemoveCarrier(FusionEffectObject& kObject);
    bool ParticipantCentre(uint8_t ucParticipant, NiPoint3& kAt) const;
    float ParticipantScale(uint8_t ucParticipant) const;
    void PlayFieldGlow(const char* pcEffect, const NiPoint3& kAt, float fScale, bool bSound);
    void PlayCarrierSound(int iSound, const NiPoint3& kAt);

    uint32_t m_now = 0;
    int32_t m_casterId;
    int32_t m_targetId = 0;
    int32_t m_joinedUnitId = 0;
    int32_t m_joinedDevilId = 0;
    int32_t m_skillId;
    int32_t m_effectSkillId = 0;
    uint8_t m_sequence;
    uint32_t m_castEnd;
    std::vector<FusionParticipant> m_participants;
    std::list<FusionEffectObject> m_objects;
    uint8_t m_leader = 0;
    uint8_t m_participantCount = 0;
    // The participant index of each listed devil (255: left out), in list order.
    std::vector<uint8_t> m_listed;
    std::list<FusionEvent> m_events;
    uint8_t m_kind = 0;
    NiPoint3 m_casterPosition = NiPoint3(0.0f, 0.0f, 0.0f);
    NiPoint3 m_casterDirection = NiPoint3(0.0f, 1.0f, 0.0f);
    NiPoint3 m_fusionPoint = NiPoint3(0.0f, 0.0f, 0.0f);
    bool m_joinedHidden = false;
    uint8_t m_ownNotice = 0;
};
