/*
 * Gives a unit its devil model, motions and head display. The constructor takes hold of one action
 * table shared by the class, and the destructor lets it go. Initialize builds the model path,
 * CreateModel makes the model, and AddFieldSystem then applies the model record and fills the
 * motion map before anything is played. From then on MoveAnimation picks the motion from the
 * current path segment, while the two head info methods turn status, ownership and levels into
 * colours and marks.
 */
#include "client/game/RvDevilUnit.h"

#include "client/game/RvClassActionTable.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvSoundPlayer.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/RvUnitLooks.h"
#include "client/game/RvUnitRecordFields.h"
#include "client/game/records/RvPlayerData.h"
#include "client/graphics/KvHeadInfoManager.h"
#include "client/graphics/KvNPC.h"
#include "engine/system/NiLog.h"


NI_DEFINE_CLASS(RvDevilUnit, RvBaseUnit)

namespace {

// The last number of a row is how many entries its inner braces hold, as in row 115 with two, so
// both must change together.
constexpr RvActionRow g_akDevilActions[] = {
    {110, false, false, -1, {{110, false, 0.0f, 0.0f}}, 1},
    {111, true, false, 154, {{110, false, 0.0f, 0.0f}}, 1},
    {115, false, false, -1, {{115, false, 0.0f, 0.65f}, {110, false, 0.0f, 0.0f}}, 2},
    {105, false, false, -1, {{14, false, 0.0f, 0.0f}}, 1},
    {106, false, false, 256, {{14, false, 0.0f, 0.0f}}, 1},
    {107, false, false, -1, {{115, false, 0.0f, 0.0f}}, 1},
    {108, false, false, -1, {{107, true, 0.0f, 0.0f}}, 1},
    {154, false, false, 256, {{13, false, 0.0f, 0.0f}}, 1},
    {157, false, false, 256, {{13, false, 10.0f, 0.0f}}, 1},
};

// Each pair is a motion key and the motion it leads to. Several keys may share a motion: 1 and 2
// both give 2.
constexpr int g_aaiDevilMotions[][2] = {
    {0, 1}, {1, 2}, {2, 2}, {100, 1}, {110, 7}, {115, 23}, {13, 3}, {14, 22}, {107, 5}, {120, 4}, {5, 25}, {6, 26},
};

} // namespace

RvClassActionTable RvDevilUnit::ms_kActions(g_akDevilActions, std::size(g_akDevilActions));

RvDevilUnit::RvDevilUnit(int32_t iUnitId, RvUnitData* pkData) : RvBaseUnit(iUnitId)
{
    m_actionTable = BuildActionTable();
    // A given pointer is kept, not copied, so changes to that data show up in this unit.
    m_unitData = pkData ? pkData : new RvUnitData(RV_MASK_BARE_DEVIL);
}

RvDevilUnit::~RvDevilUnit()
{
    // The pointer is dropped first, so nothing that runs later in destruction can reach the table
    // through it once it is released.
    m_actionTable = nullptr;
    ms_kActions.Release();
}

const RvActionTable* RvDevilUnit::BuildActionTable()
{
    return ms_kActions.Acquire();
}

const RvActionTable* RvDevilUnit::GetClassActionTable()
{
    return ms_kActions.Get();
}

int RvDevilUnit::GetClassUnitCount()
{
    return ms_kActions.GetUnitCount();
}

bool RvDevilUnit::Initialize(int iArgument)
{
    SetupModelPath(iArgument);
    return true;
}

bool RvDevilUnit::SetupModelPath(int)
{
    // Assigning the folder starts the path afresh, so a second call does not append the name
    // twice. Without model data the path stays at the bare folder.
    m_modelPath = "Devil/Bone/";
    if (m_unitData && m_unitData->m_modelData)
        m_modelPath += RvMotionInfo::GetModelName(m_unitData->m_modelData);
    return true;
}

bool RvDevilUnit::CreateModel()
{
    m_model = new KvDevil;
    return m_model != nullptr;
}

bool RvDevilUnit::AddFieldSystem(float fFadeSeconds)
{
    if (!RvBaseUnit::AddFieldSystem(fFadeSeconds))
        return false;
    const RvCModelDataRecord* pkRecord = m_unitData ? m_unitData->m_modelData : nullptr;
    // A unit without a model record still counts as added, but gets no scale, trail or motion map
    // here.
    if (!pkRecord)
        return true;
    m_model->SetScale(RvMotionInfo::GetModelScale(pkRecord));
    const RvUnitStatus* pkStatus = GetStatus();
    if (!pkStatus)
        return false;
    if (pkStatus->m_kind == 1 || pkStatus->m_kind == 3)
        m_model->SetHitRadiusScale(RvRecordValue<float>(*pkRecord, RvCModelField::RADIUS_SCALE));
    RvSetUnitTrail(m_model, RvFieldText(*pkRecord, RvCModelField::TRAIL_TEXTURE, RvCModelField::TRAIL_TEXTURE_SIZE),
                   RvRecordValue<uint8_t>(*pkRecord, RvCModelField::TRAIL_COLOUR),
                   RvRecordValue<uint8_t>(*pkRecord, RvCModelField::TRAIL_COLOUR + 1),
                   RvRecordValue<uint8_t>(*pkRecord, RvCModelField::TRAIL_COLOUR + 2));
    // The map has to be filled before the first motion is started, because motions are looked up
    // by key.
    SetupMotionMap();
    PlayIdleOrDeath();
    return true;
}

bool RvDevilUnit::SetupMotionMap()
{
    for (const auto& aiEntry : g_aaiDevilMotions)
        m_motionMap[aiEntry[0]] = aiEntry[1];
    return true;
}

// Chooses a key for rest, walk or run, turns it into a motion and starts it, then plays a motion
// sound that has fallen due. It returns false when the key has no motion or there is no model.
bool RvDevilUnit::MoveAnimation(uint32_t uiNow)
{
    int iRest, iWalk, iRun;
    GetMotionIds(iRest, iWalk, iRun);
    float fRate = 1.0f;
    int iKey = iRest;
    if (const RvPathSegment* pkSegment = m_currentSegment) {
        if (pkSegment->m_kind == 0 || pkSegment->m_kind == 1) {
            // Walking keeps rate 1; only running scales with the speed.
            iKey = iWalk;
        } else if (pkSegment->m_kind == 2 && GetMoveSpeed(2) > 0.001f) {
            iKey = iRun;
            // A running speed of 300 plays at normal rate, so 450 gives 1.5. A segment of kind 2
            // with almost no speed keeps the rest key.
            fRate = GetMoveSpeed(2) * 0.0033333334f;
        }
    }
    const int iMotion = GetMotion(iKey);
    if (iMotion < 0 || !m_model)
        return false;
    float fFactor = 1.0f;
    RvMotionInfo kInfo;
    const bool bHasInfo = FindMotionInfo(iMotion, kInfo);
    // A speed factor of zero counts as not set and leaves 1, as it would otherwise stop the
    // motion.
    if (bHasInfo && kInfo.m_speedFactor != 0.0f)
        fFactor = kInfo.m_speedFactor;
    // The motion already playing is passed on again on each call, so a changed speed reaches its
    // rate. A different motion waits until the switch is allowed.
    if (iMotion == m_currentMotion || ReadyToSwitchMotion(iKey, uiNow)) {
        // The sound is due its delay after the motion starts, not after every frame of it.
        if (iMotion != m_currentMotion && bHasInfo && kInfo.m_soundId > 0) {
            m_soundId = kInfo.m_soundId;
            // The delay is in seconds and the clock in milliseconds: 0.25 makes the sound due 250
            // after now.
            m_soundTime = uiNow + static_cast<uint32_t>(kInfo.m_soundDelay * 1000.0f);
        }
        StartMoveMotion(iMotion, iKey, fFactor, fRate);
    }
    if (m_soundId > 0 && m_soundTime > 0 && m_soundTime <= uiNow) {
        m_soundHandle = PlaySoundById(m_soundId, 0, 0);
        NiLogMessage(LOG_SOUND, "RvDevilUnit::MoveAnimation() SoundStart[%d]\n", m_soundHandle);
        // Clearing both values makes the sound play once per motion start.
        m_soundId = 0;
        m_soundTime = 0;
    }
    return true;
}

bool RvDevilUnit::ResetHeadInfo()
{
    const RvUnitStatus* pkStatus = GetStatus();
    const RvPlayerInfo* pkPlayer = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
    if (!pkStatus || !pkPlayer)
        return false;
    NiColorA kColour = RvByteColour(111, 218, 134);
    // State 6 is tested before the kind, so its grey overrides every other colour.
    if (pkStatus->m_state == 6) {
        kColour = RvByteColour(169, 169, 156);
    } else if (pkStatus->m_kind == 1) {
        const RvUnitDevilInfo* pkDevil = m_unitData->m_devilInfo;
        const RvPlayerData* pkOwn = pkPlayer->GetPlayerData();
        if (!pkDevil || !pkOwn)
            return false;
        // The order sets the priority: own partner, then a party member's, then a clan member's,
        // then white for the rest.
        if (pkPlayer->GetPartnerUnitId() == m_unitId) {
            kColour = RvByteColour(168, 215, 255);
        } else if (pkOwn->m_party.count(pkDevil->m_ownerId)) {
            kColour = RvByteColour(193, 237, 237);
        } else {
            const RvUnitInfo* pkUnits = RvUnitInfo::Find();
            const RvUnitStatus* pkOwner = pkUnits ? pkUnits->GetUnitStatus(pkDevil->m_ownerId) : nullptr;
            // The clan test needs the owner's name, so an owner without a status ends the call and
            // leaves the old colours. The party test needs only the id.
            if (!pkOwner)
                return false;
            kColour = RvIsClanMemberName(*pkOwn, pkOwner->m_name) ? RvByteColour(190, 172, 255) : RvByteColour(255, 255, 255);
        }
    } else if (pkStatus->m_kind == 3) {
        kColour = RvByteColour(255, 141, 64);
    }
    if (KvHeadInfoManager* pkHeadInfo = m_headInfoId > 0 ? KvHeadInfoManager::GetInstance() : nullptr) {
        const float afColour[4] = {kColour.r, kColour.g, kColour.b, kColour.a};
        pkHeadInfo->SetNameColor(m_headInfoId, afColour);
        pkHeadInfo->SetSubNameColor(m_headInfoId, afColour);
    }
    return true;
}

bool RvDevilUnit::UpdateHeadInfoMode()
{
    const RvUnitStatus* pkStatus = GetStatus();
    if (!pkStatus)
        return false;
    int iMode;
    if (pkStatus->m_kind == 1) {
        iMode = pkStatus->m_headInfoFlag ? 3 : 0;
    } else {
        const RvPlayerInfo* pkPlayer = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
        const RvUnitStatus* pkOwn = pkPlayer ? pkPlayer->GetPlayerStatus() : nullptr;
        if (!pkOwn)
            return false;
        if (pkStatus->m_kind == 3) {
            // An equal level still gives 11: for a player of level 20, a devil of 20 gets 11 and
            // one of 21 gets 12.
            iMode = pkOwn->m_level < pkStatus->m_level ? 12 : 11;
        } else if (pkStatus->m_kind == 2) {
            const RvUnitNpcInfo* pkNpc = m_unitData->m_npcInfo;
            // Returning here leaves the present mark untouched, unlike mode 0, which is sent to
            // the head info.
            if (!pkNpc || pkNpc->m_npcType != 5)
                return true;
            // Mode 10 needs items left, and at least one of the two loot modes must be zero.
            if (pkStatus->m_items.empty() || (pkOwn->m_lootMode && pkStatus->m_lootMode))
                iMode = 0;
            else
                iMode = 10;
        } else {
            return true;
        }
    }
    if (KvHeadInfoManager* pkHeadInfo = m_headInfoId > 0 ? KvHeadInfoManager::GetInstance() : nullptr)
        pkHeadInfo->SetMark(m_headInfoId, iMode);
    return true;
}
