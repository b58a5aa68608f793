/*
 * Stages a devil fusion skill as a timeline of events. SetUp reads the fusion record, puts the
 * devils on stage and queues the opening events, and Update runs those that are due before it
 * moves the effect objects. Messages about activation, cast end and refusal queue the later stages
 * or end the task. Nearly everything branches on m_kind: 0 shows the joined devil alone, 1 merges
 * the listed devils into one great devil, and other values let the listed devils act together.
 * Times are milliseconds on the clock held in m_now, and the hidden partner comes back through
 * Restore.
 */
#include "client/game/RvSkillDevilFusionTask.h"

#include "client/app/RvGameSystem.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/app/TestDataPath.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvCSkillDataFields.h"
#include "client/game/RvFieldInfoTask.h"
#include "client/game/RvFusionSkillSearch.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvPlayerInfoAccess.h"
#include "client/game/RvSkillPlacement.h"
#include "client/game/RvSkillShootTask.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/records/RvBattleMessages.h"
#include "client/game/records/RvSkillTaskMessages.h"
#include "client/game/records/RvUnitData.h"
#include "client/graphics/KvWorldRenderer.h"

#include <cmath>
#include <string>

namespace {

// Stands in m_listed for a devil whose model could not be added, so the list keeps one entry for
// each listed devil. Loops over m_listed must skip it before using it as an index.
constexpr uint8_t NOT_ON_STAGE = 255;
constexpr int32_t FUSION_GROUND_SHOT_SKILL = 40161;
constexpr int32_t FUSION_PARTNER_AI_TYPE = RV_TASK_TYPE_PARTNER_AI;

// Forward, side and up offsets by the number of devils and their place.
const NiPoint3 g_akFusionFormations[6][6] = {
    {{150.0f, -100.0f, 0.0f}},
    {{150.0f, 100.0f, 0.0f}, {150.0f, -100.0f, 0.0f}},
    {{150.0f, 100.0f, 0.0f}, {150.0f, 0.0f, 0.0f}, {150.0f, -100.0f, 0.0f}},
    {{150.0f, 100.0f, 0.0f}, {150.0f, -100.0f, 0.0f}, {-150.0f, 100.0f, 0.0f}, {-150.0f, -100.0f, 0.0f}},
    {{150.0f, 0.0f, 0.0f},
     {0.0f, 150.0f, 0.0f},
     {0.0f, -150.0f, 0.0f},
     {-150.0f, 100.0f, 0.0f},
     {-150.0f, -100.0f, 0.0f}},
    {{150.0f, 100.0f, 0.0f},
     {150.0f, -100.0f, 0.0f},
     {0.0f, 150.0f, 0.0f},
     {0.0f, -150.0f, 0.0f},
     {-150.0f, 100.0f, 0.0f},
     {-150.0f, -100.0f, 0.0f}},
};

const RvCSkillDataRecord* FusionClientSkill(int32_t iSkillId)
{
    const RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    return pkInfo ? pkInfo->GetCSkillData(iSkillId) : nullptr;
}

bool FusionHasSkillData(int32_t iSkillId)
{
    const RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    return pkInfo && pkInfo->GetSkillData(iSkillId);
}

void PostFusionNotice(int32_t iOn)
{
    if (RvTaskManager* pkManager = RvTaskManager::GetInstance())
        pkManager->PostMessage(new RvTaskMessage(RV_TMES_PLAYER_FOCUS, iOn, 0), 0.0f);
}

// Seconds as milliseconds of the clock; a negative or unusable value counts as 0.
uint32_t FusionMsOf(float fSeconds)
{
    return RvTicksOf(static_cast<double>(fSeconds) * 1000.0);
}

} // namespace

// The third argument onward identify the cast; the second is ignored. uiCastEnd has to be on the
// same clock as m_now, because events are queued at that time and compared with it.
RvSkillDevilFusionTask::RvSkillDevilFusionTask(int32_t iCasterId, int32_t, int32_t iSkillId, uint8_t ucSequence,
                                               uint32_t uiCastEnd)
    : m_casterId(iCasterId), m_skillId(iSkillId), m_sequence(ucSequence), m_castEnd(uiCastEnd)
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
}

RvSkillDevilFusionTask::~RvSkillDevilFusionTask()
{
    // Covers a task that ends before its restore event ran, for example after a refusal; without
    // it the partner would stay hidden and its AI paused.
    Restore();
    KvWorldRenderer* pkScene = RvFieldScene();
    for (FusionEffectObject& kObject : m_objects)
        RemoveCarrier(kObject);
    m_objects.clear();
    for (FusionParticipant& kParticipant : m_participants) {
        if (pkScene && kParticipant.m_model)
            pkScene->RemoveModel(kParticipant.m_model);
        kParticipant.m_model = nullptr;
    }
}

bool RvSkillDevilFusionTask::Initialize()
{
    // A failed set-up still reports success here and ends the task instead.
    if (!SetUp())
        End();
    return true;
}

// Turns an offset relative to the caster into a ground point: x is forward, y lies along direction
// cross up, z is up. For a caster at the origin facing (0, 1, 0) the side axis is (1, 0, 0), so
// the offset (150, -100, 0) gives (-100, 150, 0) before the drop to the ground.
NiPoint3 RvSkillDevilFusionTask::FormationPoint(const NiPoint3& kOffset) const
{
    const NiPoint3 kUp(0.0f, 0.0f, 1.0f);
    const NiPoint3 kSide = m_casterDirection.UnitCross(kUp);
    const NiPoint3 kAt = m_casterPosition + m_casterDirection * kOffset.x + kSide * kOffset.y + kUp * kOffset.z;
    return RvDropToGround(RvFieldScene(), kAt);
}

// Appends one devil to m_participants, so after a success its index is the size minus 1. If a
// record or the scene is missing, nothing is added and the result is false. A negative iMotion
// starts no motion.
bool RvSkillDevilFusionTask::AddParticipant(int32_t iDevilId, const NiPoint3& kOffset, int iMotion)
{
    const RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    const RvDevilDataRecord* pkDevil = pkInfo ? pkInfo->GetDevilData(iDevilId) : nullptr;
    const int32_t iModelId = pkDevil ? RvDevilModelId(*pkDevil) : 0;
    const RvCModelDataRecord* pkModel = pkDevil ? pkInfo->GetCModelData2(iModelId) : nullptr;
    KvWorldRenderer* pkScene = RvFieldScene();
    if (!pkModel || !pkScene)
        return false;
    FusionParticipant kParticipant;
    kParticipant.m_devilId = iDevilId;
    kParticipant.m_modelId = iModelId;
    kParticipant.m_model = new KvDevil;
    kParticipant.m_effectScale = RvRecordValue<float>(*pkModel, RvCModelScaleField::EFFECT_SCALE);
    KvDevil* pkDevilModel = kParticipant.m_model;
    pkDevilModel->SetPosition(FormationPoint(kOffset));
    pkDevilModel->SetRotation(RvFacingRotation(m_casterDirection));
    pkDevilModel->SetScale(RvMotionInfo::GetModelScale(pkModel));
    const std::string kPath = MakeTestDataPath(("Devil/bone/" + RvMotionInfo::GetModelName(pkModel)).c_str());
    pkScene->AddModel(pkDevilModel, kPath.c_str(), true, 2);
    if (iMotion >= 0)
        pkDevilModel->PlayMotion(iMotion, 1, 1, 1.0f, 0.0f, 1);
    m_participants.push_back(kParticipant);
    return true;
}

// Looks up what it needs before changing anything. Caster position and direction must be stored
// before the first AddParticipant, since FormationPoint builds on them. They are read once, so a
// caster who moves later doesn't shift the formation.
bool RvSkillDevilFusionTask::SetUp()
{
    RvUnitInfo* pkUnits = RvUnitInfo::Find();
    RvGameSystem* pkSystem = RvGameSystem::Find();
    const RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    RvFusionSkillRecord kRecord;
    if (!pkUnits || !RvFindTask<RvFieldInfoTask>(RvFieldInfoTask::TYPE_ID) || !pkSystem || !pkInfo ||
        !FindFusionRecord(pkInfo->GetDevilFusionTable(), m_skillId, kRecord))
        return false;
    m_kind = kRecord.m_specialFlag;
    m_effectSkillId = kRecord.m_effectSkillId;
    m_now = pkSystem->GetElapsedSinceSync();
    m_casterPosition = pkUnits->GetUnitPosition(m_casterId);
    m_casterDirection = pkUnits->GetUnitDirection(m_casterId);
    RvUnitStatus* pkStatus = pkUnits->GetUnitStatus(m_casterId);
    m_joinedUnitId = pkStatus ? pkStatus->m_partnerUnitId : 0;
    const RvUnitDevilInfo* pkJoined = pkUnits->GetUnitDevilBlock(m_joinedUnitId);
    m_joinedDevilId = pkJoined ? pkJoined->m_devilId : 0;

    std::vector<int32_t> kListed;
    for (int32_t iDevil : kRecord.m_devilIds) {
        // The first 0 closes the list: ids 7, 9, 0, 4 give two devils.
        if (iDevil == 0)
            break;
        kListed.push_back(iDevil);
    }
    m_participantCount = static_cast<uint8_t>(kListed.size());
    auto addListed = [&](int iMotion) {
        for (size_t i = 0; i < kListed.size(); ++i) {
            // The row is chosen by the number of devils, the column by the place in the list; the
            // second of three stands at row 2, column 1, which is (150, 0, 0). The table has rows
            // for one to six devils, and an empty list doesn't enter the loop.
            const bool bAdded = AddParticipant(kListed[i], g_akFusionFormations[kListed.size() - 1][i], iMotion);
            m_listed.push_back(bAdded ? static_cast<uint8_t>(m_participants.size() - 1) : NOT_ON_STAGE);
        }
    };
    if (m_kind == 0) {
        // Kind 0 shows nothing but the joined devil, so failing to add it fails the whole set-up.
        if (!AddParticipant(m_joinedDevilId, NiPoint3(150.0f, -100.0f, 0.0f), 5))
            return false;
        m_leader = 0;
        ArrivalEffect(0);
        CastPresentation(0);
    } else if (m_kind == 1) {
        if (!AddParticipant(kRecord.m_greatDevilId, NiPoint3(150.0f, -100.0f, 0.0f), 1))
            return false;
        // The great devil is added first, as participant 0, and stays invisible until OnActivation
        // shows it. The listed devils follow it from index 1.
        m_participants[0].m_model->SetVisible(false);
        m_leader = 0;
        NiPoint3 kCentre;
        if (!pkUnits->GetUnitNodePosition(m_casterId, "h_e_center", kCentre))
            kCentre = m_casterPosition;
        m_fusionPoint = kCentre + m_casterDirection * 150.0f;
        addListed(5);
    } else {
        addListed(-1);
    }
    if (m_kind != 0) {
        for (uint8_t ucIndex : m_listed) {
            if (ucIndex != NOT_ON_STAGE) {
                ArrivalEffect(ucIndex);
                CastPresentation(ucIndex);
            }
        }
    }
    if (m_kind == 0) {
        // The orb appears at once. The kind 3 effect begins at the cast end, is stopped 1000 ms
        // later and removed after another 1000.
        AddEvent(EVENT_EFFECT_OBJECT, m_now, 0).m_subtype = 1;
        AddEvent(EVENT_EFFECT_OBJECT, m_castEnd, 0).m_subtype = 3;
        AddEvent(EVENT_STOP_OBJECTS, m_castEnd + 1000).m_subtype = 3;
        AddEvent(EVENT_REMOVE_OBJECTS, m_castEnd + 2000).m_subtype = 3;
    } else if (m_kind == 1) {
        for (uint8_t ucIndex : m_listed) {
            if (ucIndex == NOT_ON_STAGE)
                continue;
            // The devil fades towards 0 from 2000 ms on and is hidden at 3000, after the fade. For
            // fade events m_float is the target value and m_values[0] the duration handed to
            // FadeTo.
            FusionEvent& kFade = AddEvent(EVENT_FADE, m_now + 2000, ucIndex);
            kFade.m_float = 0.0f;
            kFade.m_values[0] = 1.0f;
            AddEvent(EVENT_SHOW, m_now + 3000, ucIndex).m_value = 0;
            FusionEvent& kOrb = AddEvent(EVENT_EFFECT_OBJECT, m_now + 2000, ucIndex);
            kOrb.m_subtype = 4;
            // For kind 4 the values are the end of the flight, so the orbs of the listed devils
            // converge on the fusion point.
            kOrb.m_values[0] = m_fusionPoint.x;
            kOrb.m_values[1] = m_fusionPoint.y;
            kOrb.m_values[2] = m_fusionPoint.z;
        }
        FusionEvent& kPoint = AddEvent(EVENT_EFFECT_OBJECT, m_now, m_leader);
        kPoint.m_subtype = 5;
        kPoint.m_values[0] = m_fusionPoint.x;
        kPoint.m_values[1] = m_fusionPoint.y;
        kPoint.m_values[2] = m_fusionPoint.z;
    } else {
        AddEvent(EVENT_EFFECT_OBJECT, m_now + 500).m_subtype = 7;
    }
    if (pkStatus) {
        // The real partner unit gives way to the models on stage, and its AI is paused. The flag
        // tells Restore that this has to be undone.
        pkUnits->FadeUnit(m_joinedUnitId, 0.0f, 0.5f);
        pkUnits->SetUnitVisible(m_joinedUnitId, false);
        if (RvTask* pkPartnerAi = GetManager() ? GetManager()->FindTask(FUSION_PARTNER_AI_TYPE) : nullptr)
            pkPartnerAi->SetPause(true);
        m_joinedHidden = true;
    }
    // Ends the task even if no cast end or refusal ever arrives.
    AddEvent(EVENT_END, m_now + LIMIT_MS);
    RvPlayerInfoAccess* pkPlayer = FindPlayerInfoAccess(GetManager());
    // The notice is posted for the local player's own cast alone; m_ownNotice makes Restore post
    // the matching 0 once.
    if (pkPlayer && pkPlayer->GetPlayerUnitId() == m_casterId) {
        PostFusionNotice(1);
        m_ownNotice = 1;
    }
    return true;
}

void RvSkillDevilFusionTask::ArrivalEffect(uint8_t ucParticipant)
{
    if (ucParticipant >= m_participants.size())
        return;
    NiPoint3 kAt = m_participants[ucParticipant].m_model->GetPosition();
    kAt.z += 10.0f;
    PlayFieldGlow("G052_07_P00_01H.eff", kAt, ParticipantScale(ucParticipant), true);
}

// Plays the cast motion and attaches the skill's named caster effects. They share id 514, so
// UseSkill can stop them together when the skill goes off.
void RvSkillDevilFusionTask::CastPresentation(uint8_t ucParticipant)
{
    const RvCSkillDataRecord* pkSkill = FusionClientSkill(m_skillId);
    if (!pkSkill || ucParticipant >= m_participants.size())
        return;
    using namespace RvCSkillField;
    KvDevil* pkModel = m_participants[ucParticipant].m_model;
    pkModel->PlayMotion(Value<uint16_t>(*pkSkill, DEVIL_CAST_START), 1, 1, 1.0f, 0.0f, 1);
    for (int i = 0; i < EFFECT_COUNT; ++i) {
        const std::string kName = EffectName(*pkSkill, CASTER_EFFECTS, i);
        if (!kName.empty())
            pkModel->AttachEffect(514, EffectPath(kName).c_str(), EFFECT_NODES[i],
                                  m_participants[ucParticipant].m_effectScale, 0.0f, 0, true);
    }
}

// Queues an event and returns it so the caller can fill in its payload. RunEvent can get here
// while Update is iterating over m_events, so the container must keep its iterators valid when
// entries are appended.
FusionEvent& RvSkillDevilFusionTask::AddEvent(uint8_t ucType, uint32_t uiDue, uint8_t ucParticipant)
{
    FusionEvent kEvent;
    kEvent.m_type = ucType;
    kEvent.m_due = uiDue;
    kEvent.m_participant = ucParticipant;
    m_events.push_back(kEvent);
    return m_events.back();
}

bool RvSkillDevilFusionTask::Update()
{
    RvGameSystem* pkSystem = RvGameSystem::Find();
    if (!pkSystem)
        return true;
    m_now = pkSystem->GetElapsedSinceSync();
    // Due events run in the order they were queued, not by due time, so of two events that fall
    // due together the one queued first takes effect first. Once the task is ending, the remaining
    // events are left alone.
    for (auto kIt = m_events.begin(); kIt != m_events.end() && GetState() != STATE_ENDING;) {
        if (kIt->m_due == 0 || kIt->m_due > m_now) {
            ++kIt;
            continue;
        }
        RunEvent(*kIt);
        // With an end time of 0 the event runs once; with a later one it stays queued and runs
        // again at each update until that time.
        if (kIt->m_end == 0 || kIt->m_end <= m_now)
            kIt = m_events.erase(kIt);
        else
            ++kIt;
    }
    // Runs after the events, so an object created in this update can already be moved.
    MoveEffectObjects();
    return true;
}

// Carries out one event. The payload fields change meaning with the type, and an index outside the
// participants gives a null model, which the cases for fading, showing and the second set test
// for.
void RvSkillDevilFusionTask::RunEvent(FusionEvent& kEvent)
{
    const uint8_t ucIndex = kEvent.m_participant;
    KvDevil* pkModel = ucIndex < m_participants.size() ? m_participants[ucIndex].m_model.Get() : nullptr;
    switch (kEvent.m_type) {
    case EVENT_USE:
        // Bit 1 asks for the second effect set, bit 2 for the shot; 3 asks for both.
        UseSkill(ucIndex, kEvent.m_value & 1, kEvent.m_value & 2);
        break;
    case EVENT_SECOND_SET: {
        const RvCSkillDataRecord* pkSkill = FusionClientSkill(m_effectSkillId);
        if (!pkSkill || !pkModel)
            break;
        using namespace RvCSkillField;
        PlayCarrierSound(Value<int32_t>(*pkSkill, FormOffset(0) + FORM_SECOND_SOUND), pkModel->GetPosition());
        for (int i = 0; i < EFFECT_COUNT; ++i) {
            const std::string kName = EffectName(*pkSkill, SECOND_EFFECTS, i);
            if (!kName.empty())
                pkModel->AttachEffect(0, EffectPath(kName).c_str(), EFFECT_NODES[i], 1.0f, 0.0f, 3, true);
        }
        break;
    }
    case EVENT_SHOT:
        Shoot(ucIndex, kEvent);
        break;
    case EVENT_FADE:
        if (pkModel)
            pkModel->FadeTo(kEvent.m_float, kEvent.m_values[0]);
        break;
    case EVENT_SHOW:
        if (pkModel)
            pkModel->SetVisible(kEvent.m_value == 1);
        break;
    case EVENT_EFFECT_OBJECT:
        CreateEffectObject(kEvent.m_subtype, ucIndex, kEvent.m_due,
                           NiPoint3(kEvent.m_values[0], kEvent.m_values[1], kEvent.m_values[2]));
        break;
    case EVENT_STOP_OBJECTS:
        StopEffectObjects(kEvent.m_subtype);
        break;
    case EVENT_REMOVE_OBJECTS:
        RemoveEffectObjects(kEvent.m_value == 1, kEvent.m_subtype);
        break;
    case EVENT_RESTORE:
        Restore();
        break;
    case EVENT_END:
        End();
        break;
    default:
        break;
    }
}

// Switches one devil from casting to using the skill, and queues the second effect set and the
// shot for when its motion reaches the hit.
void RvSkillDevilFusionTask::UseSkill(uint8_t ucParticipant, bool bSecondSet, bool bShot)
{
    const RvCSkillDataRecord* pkSkill = FusionClientSkill(m_effectSkillId);
    if (!pkSkill || ucParticipant >= m_participants.size())
        return;
    using namespace RvCSkillField;
    KvDevil* pkModel = m_participants[ucParticipant].m_model;
    pkModel->StopEffect(514, 1.0f);
    const int iMotion = Value<int32_t>(*pkSkill, FormOffset(0) + FORM_USE_MOTIONS);
    pkModel->PlayMotion(iMotion, 0, 1, 1.0f, 0.0f, 1);
    float fMotion = Value<float>(*pkSkill, HIT_START_DELAY);
    // Written as a negated comparison so that NaN is caught along with negative values. The
    // motion's sound delay is used instead, or 0 if the motion isn't found.
    if (!(fMotion >= 0.0f)) {
        const RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
        RvMotionInfo kInfo;
        fMotion = pkInfo && RvMotionInfo::Find(pkInfo->GetCModelData2(m_participants[ucParticipant].m_modelId), iMotion,
                                               kInfo)
                      ? kInfo.m_soundDelay
                      : 0.0f;
    }
    const uint32_t uiMotion = FusionMsOf(fMotion);
    if (bSecondSet)
        AddEvent(EVENT_SECOND_SET, m_now + uiMotion, ucParticipant);
    // The shot delay is added to the motion delay: 0.4 s and 0.25 s give a shot 650 ms from now.
    if (bShot && Value<uint8_t>(*pkSkill, SHOT) == 1)
        AddEvent(EVENT_SHOT, m_now + uiMotion + FusionMsOf(Value<float>(*pkSkill, SHOT_DELAY)), ucParticipant);
}

// Registers a separate shoot task from a start point to the centre node of the target. No shot is
// fired if that node, the skill record or a needed task is missing.
void RvSkillDevilFusionTask::Shoot(uint8_t ucParticipant, const FusionEvent& kEvent)
{
    RvUnitInfo* pkUnits = RvUnitInfo::Find();
    const RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    const RvSkillDataRecord* pkSkill = pkInfo ? pkInfo->GetSkillData(m_effectSkillId) : nullptr;
    RvTaskManager* pkManager = GetManager();
    if (!pkUnits || !pkSkill || !pkManager)
        return;
    NiPoint3 kFrom(kEvent.m_values[0], kEvent.m_values[1], kEvent.m_values[2]);
    // With m_value set, the start is the point in the event; otherwise it is the devil's
    // h_e_magicball node, which requires a ready model.
    if (!kEvent.m_value) {
        KvDevil* pkModel =
            ucParticipant < m_participants.size() ? m_participants[ucParticipant].m_model.Get() : nullptr;
        if (!pkModel || !pkModel->IsReady() || !pkModel->GetNodeWorldPosition("h_e_magicball", kFrom))
            return;
    }
    NiPoint3 kTo;
    if (!pkUnits->GetUnitNodePosition(m_targetId, "h_e_center", kTo))
        return;
    const bool bGround = m_effectSkillId == FUSION_GROUND_SHOT_SKILL;
    if (bGround) {
        kFrom = RvDropToGround(RvFieldScene(), kFrom);
        kTo = RvDropToGround(RvFieldScene(), kTo);
    }
    // Only the horizontal distance sets the flight time. The stored speed is in tens of units per
    // second: 60 means 600, so 900 units take 1.5 s, or 1500 ms.
    const float fDx = kTo.x - kFrom.x;
    const float fDy = kTo.y - kFrom.y;
    const double dDistance = std::sqrt(static_cast<double>(fDx) * fDx + static_cast<double>(fDy) * fDy);
    const double dSpeed = RvRecordValue<uint32_t>(*pkSkill, RvSkillShotField::SHOT_SPEED) * 10.0;
    // A standing target or a shot without speed flies the short time.
    const double dSeconds = dDistance > 0.0 && dSpeed > 0.0 ? dDistance / dSpeed : 0.1;
    const uint32_t uiFlight = RvTicksOf(dSeconds * 1000.0);
    // Capped before the cast, because a larger unsigned value would turn negative.
    const int32_t iFlight = uiFlight > 2147483647u ? 2147483647 : static_cast<int32_t>(uiFlight);
    const NiPoint3 kDirection = kTo - kFrom;
    RvSkillShootTask* pkShot =
        new RvSkillShootTask(m_casterId, m_effectSkillId, m_targetId, kFrom.x, kFrom.y, kFrom.z, kTo.x, kTo.y, kTo.z,
                             kDirection.x, kDirection.y, kDirection.z, iFlight, 0, 0, bGround ? 1 : 0);
    // A result of 0 means the manager did not take the task, so it is still owned here and has to
    // be deleted.
    if (pkManager->RegisterTask(pkShot, RvSkillShootTask::REGISTERED_NAME, RvSkillShootTask::RUN_ORDER, 0.0f, true,
                                false) == 0)
        delete pkShot;
}

// Undoes what SetUp did to the partner and the notice. Both flags are cleared afterwards, so the
// restore event and the destructor can each call it and the work is done once.
void RvSkillDevilFusionTask::Restore()
{
    if (m_joinedHidden) {
        if (RvUnitInfo* pkUnits = RvUnitInfo::Find()) {
            pkUnits->FadeUnit(m_joinedUnitId, 1.0f, 0.5f);
            pkUnits->SetUnitVisible(m_joinedUnitId, true);
        }
        RvTaskManager* pkManager = RvTaskManager::GetInstance();
        if (RvTask* pkPartnerAi = pkManager ? pkManager->FindTask(FUSION_PARTNER_AI_TYPE) : nullptr)
            pkPartnerAi->SetPause(false);
        m_joinedHidden = false;
    }
    if (m_ownNotice) {
        PostFusionNotice(0);
        m_ownNotice = 0;
    }
}

bool RvSkillDevilFusionTask::RecvMsg(RvTaskMessage* pkMessage)
{
    // The handlers queue events relative to m_now, and a message can arrive between two updates,
    // so the clock is refreshed first.
    if (RvGameSystem* pkSystem = RvGameSystem::Find())
        m_now = pkSystem->GetElapsedSinceSync();
    if (!pkMessage)
        return true;
    switch (pkMessage->GetCode()) {
    case RvTaskMessage131::CODE:
        OnActivation(*pkMessage);
        break;
    case RV_TMES_SKILL_END_NOTE:
        OnCastEnded(*pkMessage);
        break;
    case RV_TMES_SKILL_REFUSED:
        OnRefused(*pkMessage);
        break;
    default:
        break;
    }
    return true;
}

void RvSkillDevilFusionTask::OnActivation(const RvTaskMessage& kMessage)
{
    const RvTaskMessage131* pkNotice = dynamic_cast<const RvTaskMessage131*>(&kMessage);
    // Unit and sequence tie the notice to this cast; notices for other casts, or with a first
    // parameter other than 1, are ignored.
    if (!pkNotice || pkNotice->GetUnitId() != m_casterId || pkNotice->GetSequence() != m_sequence ||
        kMessage.GetParam1() != 1)
        return;
    // Kept for Shoot, which runs later from an event.
    m_targetId = kMessage.GetParam2();
    if (m_kind == 0) {
        UseSkill(0, true, true);
    } else if (m_kind == 1) {
        // The great devil is shown and uses the skill 100 ms from now. The show event is queued
        // first, so the model is visible before its motion starts. The waiting effect at the
        // fusion point goes at once.
        AddEvent(EVENT_SHOW, m_now + 100, m_leader).m_value = 1;
        ArrivalEffect(m_leader);
        AddEvent(EVENT_USE, m_now + 100, m_leader).m_value = 3;
        RemoveEffectObjects(false, 5);
    } else {
        const RvCSkillDataRecord* pkSkill = FusionClientSkill(m_effectSkillId);
        for (uint8_t ucIndex : m_listed) {
            // The devils play just their motions here; one common shot and burst are queued below
            // for the whole group.
            if (ucIndex != NOT_ON_STAGE)
                UseSkill(ucIndex, false, false);
        }
        NiPoint3 kStrike = RvDropToGround(RvFieldScene(), m_casterPosition + m_casterDirection * 90.0f);
        kStrike.z += 300.0f;
        using namespace RvCSkillField;
        float fHit = pkSkill ? Value<float>(*pkSkill, HIT_START_DELAY) : 0.0f;
        if (!(fHit >= 0.0f))
            fHit = 0.0f;
        if (pkSkill && Value<uint8_t>(*pkSkill, SHOT) == 1) {
            // For a skill with a shot, its delay replaces the hit delay for the burst too. A hit
            // delay of 0.8 s without a shot puts the burst 800 ms from now.
            fHit = Value<float>(*pkSkill, SHOT_DELAY);
            FusionEvent& kShot = AddEvent(EVENT_SHOT, m_now + FusionMsOf(fHit));
            // Tells Shoot to start from the point stored in the values, as this event belongs to
            // no single devil.
            kShot.m_value = 1;
            kShot.m_values[0] = kStrike.x;
            kShot.m_values[1] = kStrike.y;
            kShot.m_values[2] = kStrike.z;
        }
        const uint32_t uiHit = m_now + FusionMsOf(fHit);
        FusionEvent& kBurst = AddEvent(EVENT_EFFECT_OBJECT, uiHit);
        kBurst.m_subtype = 8;
        kBurst.m_values[0] = kStrike.x;
        kBurst.m_values[1] = kStrike.y;
        kBurst.m_values[2] = kStrike.z;
        AddEvent(EVENT_STOP_OBJECTS, uiHit).m_subtype = 7;
        AddEvent(EVENT_REMOVE_OBJECTS, uiHit + 1000).m_subtype = 7;
    }
}

// Queues the closing stage. Caster, sequence and a known skill must match this task.
void RvSkillDevilFusionTask::OnCastEnded(const RvTaskMessage& kMessage)
{
    const RvTaskMessage304* pkEnd = dynamic_cast<const RvTaskMessage304*>(&kMessage);
    if (!pkEnd || pkEnd->Get<0>() != m_casterId || !FusionHasSkillData(static_cast<int32_t>(pkEnd->Get<1>())) ||
        static_cast<uint8_t>(pkEnd->Get<2>()) != m_sequence)
        return;
    // A value other than 0 here skips the closing stage and ends the task at once.
    if (pkEnd->Get<6>() != 0) {
        End();
        return;
    }
    uint32_t uiFinale = m_now + 1700;
    if (m_kind == 0) {
        AddEvent(EVENT_EFFECT_OBJECT, m_now + 1700, 0).m_subtype = 9;
        // Comes 1000 ms after kind 9, which is how long that object takes to reach the hand. The
        // other kinds keep the same gap.
        AddEvent(EVENT_EFFECT_OBJECT, m_now + 2700, m_leader).m_subtype = 10;
        AddEvent(EVENT_SHOW, m_now + 1700, 0).m_value = 0;
    } else if (m_kind == 1) {
        uiFinale = m_now + 2550;
        AddEvent(EVENT_EFFECT_OBJECT, m_now + 2550, m_leader).m_subtype = 9;
        AddEvent(EVENT_EFFECT_OBJECT, m_now + 3550, m_leader).m_subtype = 10;
        AddEvent(EVENT_SHOW, m_now + 2550, m_leader).m_value = 0;
    } else {
        for (uint8_t ucIndex : m_listed) {
            if (ucIndex == NOT_ON_STAGE)
                continue;
            // The joined devil fades out instead of turning into an orb, because its real unit is
            // restored at the finale. The fade starts at 1200 ms and runs 0.5, so it is finished
            // when the model is hidden at 1700.
            if (m_participants[ucIndex].m_devilId == m_joinedDevilId) {
                FusionEvent& kFade = AddEvent(EVENT_FADE, m_now + 1200, ucIndex);
                kFade.m_float = 0.0f;
                kFade.m_values[0] = 0.5f;
            } else {
                AddEvent(EVENT_EFFECT_OBJECT, m_now + 1700, ucIndex).m_subtype = 9;
                AddEvent(EVENT_EFFECT_OBJECT, m_now + 2700, ucIndex).m_subtype = 10;
            }
            AddEvent(EVENT_SHOW, m_now + 1700, ucIndex).m_value = 0;
        }
    }
    // Falls at the moment the models are hidden, so the real partner takes over from them.
    AddEvent(EVENT_RESTORE, uiFinale);
    AddEvent(EVENT_END, m_now + 6000);
}

void RvSkillDevilFusionTask::OnRefused(const RvTaskMessage& kMessage)
{
    const RvTaskMessage307* pkRefusal = dynamic_cast<const RvTaskMessage307*>(&kMessage);
    if (!pkRefusal || pkRefusal->Get<0>() != m_casterId)
        return;
    const uint8_t ucReason = pkRefusal->Get<4>();
    // These two reasons leave the performance running.
    if (ucReason == 6 || ucReason == 9)
        return;
    if (FusionHasSkillData(static_cast<int32_t>(pkRefusal->Get<1>())) &&
        static_cast<uint8_t>(pkRefusal->Get<2>()) == m_sequence)
        End();
}
