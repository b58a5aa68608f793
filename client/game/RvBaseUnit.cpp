/*
 * Keeps a unit's place, facing, opacity and visibility, and passes them on to its model and its
 * head-information entry while these exist. SetFieldSystem has to come first: AddFieldSystem then
 * creates the model, adds it to the renderer, makes the head-information entry and applies the
 * state stored before, and DelFieldSystem takes this down at once or starts a fade. No clock is
 * read here: gauge and delete times count from m_lastUpdateTime, so they are as fresh as the last
 * update. Motions are reached through m_motionMap, which turns an action key into a motion id of
 * the model.
 */
#include "client/game/RvBaseUnit.h"

#include "client/app/TestDataPath.h"
#include "client/game/RvSoundPlayer.h"
#include "client/graphics/KvHeadInfoManager.h"
#include "client/graphics/KvWorldRenderer.h"
#include "engine/system/NiLog.h"
#include "engine/system/NiMatrix3.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>

NI_DEFINE_ROOT_CLASS(RvBaseUnit)

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Ground probes start this far above the point, so a point that lies below the surface still finds
// the ground over it.
constexpr float kGroundUp = 10000.0f;
// Measured from the raised start: a point at z 50 is probed from 10050 down to -9950.
constexpr float kPlaceLength = 20000.0f;
// SnapToGround uses this longer ray, which from z 50 reaches down to -19950.
constexpr float kMoveLength = 30000.0f;

// The head-information manager when it exists already; units never make it for an id <= 0.
KvHeadInfoManager* HeadInfo(int iId)
{
    return iId > 0 ? KvHeadInfoManager::GetInstance() : nullptr;
}

} // namespace

// Steps are kept in the order they are added. The step's speed and end key are not parameters and
// keep their defaults, 1.0 and "end".
bool RvActionEntry::AddStep(int32_t iMotionKey, bool bLoop, bool bRestart, float fDuration, float fStartTime)
{
    RvActionStepPtr spStep = new RvActionStep;
    spStep->m_motionKey = iMotionKey;
    spStep->m_loop = bLoop;
    spStep->m_restart = bRestart;
    spStep->m_duration = fDuration;
    spStep->m_startTime = fStartTime;
    m_steps.push_back(spStep);
    return true;
}

// kInfo is written only after both lookups succeed, so on false the caller still has the values it
// passed in.
bool RvMotionInfo::Find(const RvCModelDataRecord* pkRecord, int iMotionId, RvMotionInfo& kInfo)
{
    if (!pkRecord)
        return false;
    const RvCModelMotionMapItem* pkItem = pkRecord->m_kMotions.find(iMotionId);
    if (!pkItem)
        return false;
    kInfo.m_speedFactor = pkItem->Get<float>(SPEED_FACTOR_OFFSET);
    kInfo.m_soundId = pkItem->Get<int32_t>(SOUND_ID_OFFSET);
    kInfo.m_soundDelay = pkItem->Get<float>(SOUND_DELAY_OFFSET);
    kInfo.m_hideHeldItems = pkItem->Get<uint8_t>(HIDE_ITEMS_OFFSET) != 0;
    kInfo.m_trailStart = pkItem->Get<float>(TRAIL_START_OFFSET);
    kInfo.m_trailEnd = pkItem->Get<float>(TRAIL_END_OFFSET);
    return true;
}

float RvMotionInfo::GetModelScale(const RvCModelDataRecord* pkRecord)
{
    if (!pkRecord)
        return 1.0f;
    float fScale;
    // The head is raw bytes, so the float is copied out instead of being read through a cast
    // pointer, which would break the alignment and aliasing rules.
    std::memcpy(&fScale, pkRecord->m_aucHead + MODEL_SCALE_OFFSET, sizeof(fScale));
    return fScale;
}

std::string RvMotionInfo::GetModelName(const RvCModelDataRecord* pkRecord)
{
    if (!pkRecord)
        return std::string();
    const char* pcName = reinterpret_cast<const char*>(pkRecord->m_aucHead + MODEL_NAME_OFFSET);
    // The search stops at the field's end: a name that fills all 64 bytes has no terminator and is
    // then taken at its full length.
    const void* pvNul = std::memchr(pcName, 0, MODEL_NAME_SIZE);
    return std::string(pcName, pvNul ? static_cast<const char*>(pvNul) - pcName : MODEL_NAME_SIZE);
}

// A new unit has no model and no renderer, and its head-information id of -1 makes HeadInfo answer
// null. Until AddFieldSystem succeeds, the setters mostly just store values. The facing starts
// along +y, while the model's own forward is -y; SetFacingAngle allows for the difference.
RvBaseUnit::RvBaseUnit(int32_t iUnitId)
    : m_fieldSystem(nullptr), m_visible(true), m_headInfoEnabled(true), m_loadPriority(2), m_alpha(1.0f),
      m_unitId(iUnitId), m_aliasId(-1), m_deleteTime(0), m_popState(255), m_headInfoId(-1), m_headInfoDirty(true),
      m_gaugeShown(false), m_gaugeMode(0), m_gaugeUntil(0), m_nameDisplay(1), m_modelForward(0.0f, -1.0f, 0.0f),
      m_position(0.0f, 0.0f, 0.0f), m_direction(0.0f, 1.0f, 0.0f), m_lastUpdateTime(0), m_inView(false),
      m_lastGroundProbe(0), m_moveSpeeds{0.0f, 100.0f, 300.0f, 300.0f, 0.0f, 0.0f}, m_turnRates{1.2f * kPi, 3.0f * kPi,
                                                                                                10.0f * kPi},
      m_lastCorrectionTime(0), m_actionTable(nullptr), m_action(ACTION_NONE), m_currentMotion(-1),
      m_currentMotionKey(-1), m_actionEntryId(-1), m_stepStartTime(0), m_idleWaitStart(0), m_idleDelay(200),
      m_motionRate(1.0f), m_soundTime(0), m_soundId(0), m_soundHandle(0), m_fieldEffectId(0),
      m_actionStep(-1), m_lastError{}
{
}

RvBaseUnit::~RvBaseUnit()
{
    // Has to run while m_fieldSystem is still set, because StopFieldEffect does nothing without
    // it.
    StopFieldEffect();
    if (m_model && m_fieldSystem)
        m_fieldSystem->RemoveModel(m_model);
    m_model = nullptr;
    m_fieldSystem = nullptr;
    ClearPath();
    m_motionMap.clear();
    m_actionTable = nullptr;
    m_unitData = nullptr;
    if (KvHeadInfoManager* pkHeadInfo = HeadInfo(m_headInfoId))
        pkHeadInfo->Remove(m_headInfoId);
}

// Returns true at once when a model is already there, so a repeated call neither builds a second
// one nor restarts the fade. Without a renderer it fails before anything is created.
bool RvBaseUnit::AddFieldSystem(float fFadeSeconds)
{
    NiLogMessage(LOG_FIELD, "RvBaseUnit::AddFieldSystem(0) UnitID[%d] Time[%5.2f]\n", m_unitId,
                 static_cast<double>(fFadeSeconds));
    if (!m_fieldSystem)
        return false;
    if (m_model)
        return true;
    if (!CreateModel() || !m_model)
        return false;
    NiLogMessage(LOG_FIELD, "RvBaseUnit::AddFieldSystem(1)\n");
    if (!m_fieldSystem->AddModel(m_model, MakeTestDataPath(m_modelPath.c_str()), true, m_loadPriority))
        return false;
    NiLogMessage(LOG_FIELD, "RvBaseUnit::AddFieldSystem(2)\n");
    if (fFadeSeconds > 0.0f) {
        // The model is first set to opacity 0.1 with no fade time, so that the second call has a
        // low value to rise from on its way to m_alpha.
        m_model->FadeTo(0.1f, 0.0f);
        m_model->FadeTo(m_alpha, fFadeSeconds);
    } else {
        m_model->FadeTo(m_alpha, 0.0f);
    }
    NiLogMessage(LOG_FIELD, "RvBaseUnit::AddFieldSystem(3)\n");
    KvHeadInfoManager* pkHeadInfo = KvHeadInfoManager::GetInstance();
    // 0 marks a failed creation and -1 an entry that was never made; HeadInfo treats both as no
    // entry.
    m_headInfoId = pkHeadInfo ? pkHeadInfo->Create() : 0;
    if (pkHeadInfo && m_headInfoId > 0) {
        // Part 2 is the gauge. It is hidden here to agree with m_gaugeShown, set to false below:
        // RefreshHeadInfo sends the part's state only when it differs from that flag.
        pkHeadInfo->SetPartVisible(m_headInfoId, 2, 0);
        pkHeadInfo->SetMark(m_headInfoId, 0);
        pkHeadInfo->SetAnchor(m_headInfoId, m_model->GetManagerId(), "h_e_if");
    }
    m_gaugeShown = false;
    m_gaugeMode = 0;
    m_headInfoDirty = true;
    NiLogMessage(LOG_FIELD, "RvBaseUnit::AddFieldSystem(4)\n");
    NiPoint3 kPlace = m_position;
    // The result is not needed: when no ground is hit, kPlace is unchanged and the unit stands at
    // its stored height.
    ProbeGround(kPlace, kGroundUp, kPlaceLength);
    PlaceAt(kPlace, true);
    // Facing and visibility may have been set before there was a model, when they could only be
    // stored, so both are applied again now.
    SetFacingAngle(std::atan2(m_direction.y, m_direction.x));
    NiLogMessage(LOG_FIELD, "RvBaseUnit::AddFieldSystem(5)\n");
    SetVisible(m_visible);
    NiLogMessage(LOG_FIELD, "RvBaseUnit::AddFieldSystem(6)\n");
    return true;
}

// iStep tells the caller how far the work got: 2 stopping the field effect, 3 removing the model,
// 4 removing the head information, 5 done. The one failure is at 4, when an entry exists but its
// manager does not; the model is already gone by then and m_headInfoId keeps its value.
bool RvBaseUnit::DeleteModel(int& iStep)
{
    iStep = 2;
    StopFieldEffect();
    iStep = 3;
    // The renderer gets the model before the handle is cleared, since the handle is what names it
    // and may hold the last reference.
    if (m_fieldSystem)
        m_fieldSystem->RemoveModel(m_model);
    m_model = nullptr;
    iStep = 4;
    if (m_headInfoId > 0) {
        KvHeadInfoManager* pkHeadInfo = KvHeadInfoManager::GetInstance();
        if (!pkHeadInfo)
            return false;
        pkHeadInfo->Remove(m_headInfoId);
    }
    m_headInfoId = -1;
    iStep = 5;
    return true;
}

// With a delay, the model stays and only starts to fade, while m_deleteTime notes when it is due
// to go. Without one, the model is deleted now and m_deleteTime returns to 0. A unit that has no
// model counts as detached already.
bool RvBaseUnit::DelFieldSystem(float fDelaySeconds)
{
    m_lastError[0] = '\0';
    NiLogMessage(LOG_FIELD, "RvBaseUnit::DelFieldSystem(0) UnitID[%d] DelTime[%5.2f]\n", m_unitId,
                 static_cast<double>(fDelaySeconds));
    if (!m_model)
        return true;
    int iStep = 1;
    if (fDelaySeconds != 0.0f) {
        NiLogMessage(LOG_FIELD, "RvBaseUnit::DelFieldSystem(2)\n");
        iStep = 6;
        // Seconds become milliseconds on top of the last update: 1.5 seconds after an update at
        // 10000 gives 11500.
        m_deleteTime = m_lastUpdateTime + static_cast<uint32_t>(fDelaySeconds * 1000.0f);
        m_model->FadeTo(0.1f, fDelaySeconds);
        iStep = 7;
    } else {
        NiLogMessage(LOG_FIELD, "RvBaseUnit::DelFieldSystem(1)\n");
        if (!DeleteModel(iStep)) {
            // A failure in DeleteModel leaves the text "DelField1[4]", since 4 is the step at
            // which it can fail.
            std::snprintf(m_lastError, sizeof(m_lastError), "DelField1[%d]", iStep);
            return false;
        }
        m_deleteTime = 0;
    }
    NiLogMessage(LOG_FIELD, "RvBaseUnit::DelFieldSystem(9)\n");
    return true;
}

// Puts the unit somewhere outright instead of walking it there: with a model, the queued path is
// dropped, as its segments belong to the old place. The height is taken as given, with no ground
// probe. The time becomes the base for later gauge and delete times.
bool RvBaseUnit::SetPosition(const NiPoint3& kPosition, float fFacingAngle, uint32_t uiTime)
{
    m_position = kPosition;
    if (m_model) {
        m_model->SetPosition(m_position);
        ClearPath();
    } else if (KvHeadInfoManager* pkHeadInfo = HeadInfo(m_headInfoId)) {
        pkHeadInfo->SetPosition(m_headInfoId, &m_position);
    }
    SetFacingAngle(fFacingAngle);
    m_lastUpdateTime = uiTime;
    m_lastGroundProbe = uiTime;
    // While this is false, PlayFieldEffect refuses to start an effect.
    m_inView = false;
    return true;
}

bool RvBaseUnit::SetVisible(bool bVisible)
{
    m_visible = bVisible;
    if (m_model)
        m_model->SetVisible(bVisible);
    if (KvHeadInfoManager* pkHeadInfo = HeadInfo(m_headInfoId))
        pkHeadInfo->SetVisible(m_headInfoId, bVisible && m_headInfoEnabled);
    return true;
}

bool RvBaseUnit::ApplyAppearance()
{
    return true;
}

bool RvBaseUnit::SetupMotionMap()
{
    return true;
}

bool RvBaseUnit::SetHandItemsVisible(bool)
{
    return true;
}

bool RvBaseUnit::ResetHeadInfo()
{
    static const float s_afBlack[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    if (KvHeadInfoManager* pkHeadInfo = HeadInfo(m_headInfoId)) {
        pkHeadInfo->SetNameColor(m_headInfoId, s_afBlack);
        pkHeadInfo->SetSubNameColor(m_headInfoId, s_afBlack);
    }
    return true;
}

// Shows mark 3 or none, depending on the status flag. A unit without status data keeps its present
// mark and gets false.
bool RvBaseUnit::UpdateHeadInfoMode()
{
    RvUnitStatus* pkStatus = GetStatus();
    if (!pkStatus)
        return false;
    if (KvHeadInfoManager* pkHeadInfo = HeadInfo(m_headInfoId))
        pkHeadInfo->SetMark(m_headInfoId, pkStatus->m_headInfoFlag ? 3 : 0);
    return true;
}

bool RvBaseUnit::SetFieldSystem(KvWorldRenderer* pkFieldSystem)
{
    if (!pkFieldSystem)
        return false;
    m_fieldSystem = pkFieldSystem;
    return true;
}

RvUnitStatus* RvBaseUnit::GetStatus() const
{
    return m_unitData ? m_unitData->m_status.Get() : nullptr;
}

const char* RvBaseUnit::GetStatusName() const
{
    RvUnitStatus* pkStatus = GetStatus();
    return pkStatus ? pkStatus->m_name : nullptr;
}

int RvBaseUnit::GetCharacterId() const
{
    return m_model ? m_model->GetManagerId() : -1;
}

void RvBaseUnit::SetNameDisplay(uint8_t ucValue)
{
    if (KvHeadInfoManager* pkHeadInfo = HeadInfo(m_headInfoId)) {
        pkHeadInfo->SetPartVisible(m_headInfoId, 0, ucValue);
        pkHeadInfo->SetPartVisible(m_headInfoId, 1, ucValue);
    }
    m_nameDisplay = ucValue;
}

// Moves between -1, 0 and 1 and stops at the ends. RefreshHeadInfo reads them as hidden, shown
// until m_gaugeUntil, and shown without limit.
void RvBaseUnit::StepGaugeMode(bool bUp)
{
    if (bUp && m_gaugeMode < 1)
        ++m_gaugeMode;
    else if (!bUp && m_gaugeMode > -1)
        --m_gaugeMode;
}

// Counts from the last update: after one at 12000, the long form lasts until 17000 and the short
// one until 12500. It shows in gauge mode 0 alone, and a short call also cuts a running long
// period down.
void RvBaseUnit::ShowGaugeFor(bool bShort)
{
    m_gaugeUntil = m_lastUpdateTime + (bShort ? 500u : 5000u);
}

// The full form resends colours, names, maximum and mark; the other sends just the current hit
// points. The gauge is settled in both cases, even for a unit without status.
bool RvBaseUnit::RefreshHeadInfo(bool bFull)
{
    KvHeadInfoManager* pkHeadInfo = HeadInfo(m_headInfoId);
    if (RvUnitStatus* pkStatus = GetStatus()) {
        if (bFull) {
            // Runs before the names are set and is virtual, so a derived class can choose other
            // colours than black.
            ResetHeadInfo();
            if (pkHeadInfo) {
                pkHeadInfo->SetName(m_headInfoId, pkStatus->m_name);
                pkHeadInfo->SetSubName(m_headInfoId, pkStatus->m_titleText);
                if (m_nameDisplay != 0) {
                    pkHeadInfo->SetPartVisible(m_headInfoId, 0, m_nameDisplay);
                    pkHeadInfo->SetPartVisible(m_headInfoId, 1, m_nameDisplay);
                }
                pkHeadInfo->SetMaxValue(m_headInfoId, static_cast<uint32_t>(std::max<int>(pkStatus->m_maxHp, 0)));
            }
            UpdateHeadInfoMode();
        }
        // Negative hit points are raised to 0 first; cast directly, -5 would become 4294967291.
        if (pkHeadInfo)
            pkHeadInfo->SetValue(m_headInfoId, static_cast<uint32_t>(std::max<int>(pkStatus->m_hp, 0)));
        // Cleared only when there was a status to show, so a unit whose data comes later stays
        // marked for refresh.
        m_headInfoDirty = false;
    }
    // In mode 0 the gauge hides at the first refresh whose update time has reached m_gaugeUntil.
    const bool bGauge = m_gaugeMode > 0 || (m_gaugeMode == 0 && m_lastUpdateTime < m_gaugeUntil);
    if (bGauge != m_gaugeShown) {
        if (pkHeadInfo)
            pkHeadInfo->SetPartVisible(m_headInfoId, 2, bGauge ? 1 : 0);
        m_gaugeShown = bGauge;
    }
    return true;
}

void RvBaseUnit::SetAlpha(float fAlpha, float fSeconds)
{
    m_alpha = fAlpha;
    if (m_model)
        m_model->FadeTo(fAlpha, fSeconds);
}

float RvBaseUnit::GetMoveSpeed(int iIndex) const
{
    return iIndex >= 0 && iIndex < 6 ? m_moveSpeeds[iIndex] : 0.0f;
}

void RvBaseUnit::SetMoveSpeed(int iIndex, float fSpeed)
{
    if (iIndex >= 0 && iIndex < 6)
        m_moveSpeeds[iIndex] = fSpeed;
}

float RvBaseUnit::GetTurnRate(int iIndex) const
{
    return iIndex >= 0 && iIndex < 3 ? m_turnRates[iIndex] : 0.0f;
}

void RvBaseUnit::SetTurnRate(int iIndex, float fRate)
{
    if (iIndex >= 0 && iIndex < 3)
        m_turnRates[iIndex] = fRate;
}

// The direction is stored even without a model; false then means just that nothing was turned, and
// AddFieldSystem applies it later.
bool RvBaseUnit::SetFacingAngle(float fAngle)
{
    m_direction = NiPoint3(std::cos(fAngle), std::sin(fAngle), 0.0f);
    if (!m_model)
        return false;
    NiMatrix3 kRotation;
    // The angle is taken relative to the model's own forward. With the default (0, -1), which lies
    // at -90 degrees, facing 90 degrees gives -90 - 90 = -180 degrees.
    kRotation.MakeZRotation(std::atan2(m_modelForward.y, m_modelForward.x) - fAngle);
    m_model->SetRotation(kRotation);
    return true;
}

bool RvBaseUnit::SetFacingDegrees(int iDegrees)
{
    return SetFacingAngle(static_cast<float>(iDegrees) * (1.0f / 180.0f) * kPi);
}

// Uses x and y only, and their length does not matter. A direction of (0, 0) gives angle 0, so the
// unit faces +x.
bool RvBaseUnit::FaceDirection(const NiPoint3& kDirection)
{
    return SetFacingAngle(std::atan2(kDirection.y, kDirection.x));
}

int RvBaseUnit::GetFacingDegrees() const
{
    const float afDirection[2] = {m_direction.x, m_direction.y};
    return AngleToDegrees(afDirection);
}

int RvBaseUnit::AngleToDegrees(const float afDirection[2])
{
    return static_cast<int>(std::atan2(afDirection[1], afDirection[0]) / kPi * 180.0f);
}

void RvBaseUnit::DirectionFromDegrees(int iDegrees, NiPoint3& kDirection)
{
    const float fAngle = static_cast<float>(iDegrees) * (1.0f / 180.0f) * kPi;
    kDirection = NiPoint3(std::cos(fAngle), std::sin(fAngle), 0.0f);
}

// Without a model the unit's own position is filled in, so the caller has a usable point even
// though the answer is false.
bool RvBaseUnit::GetNodePosition(const char* pcNode, NiPoint3& kPosition) const
{
    if (!m_model) {
        kPosition = m_position;
        return false;
    }
    return m_model->GetNodeWorldPosition(pcNode, kPosition);
}

// The name is appended as it is, so the folder has to end with its separator. Without model data
// the path is the folder alone.
void RvBaseUnit::SetModelPathIn(const char* pcFolder)
{
    m_modelPath = pcFolder;
    if (m_unitData && m_unitData->m_modelData)
        m_modelPath += RvMotionInfo::GetModelName(m_unitData->m_modelData);
}

// kPoint is replaced by the hit point only on success. Callers rely on this to fall back to the
// height they came with.
bool RvBaseUnit::ProbeGround(NiPoint3& kPoint, float fUp, float fLength) const
{
    if (!m_fieldSystem)
        return false;
    const NiPoint3 kStart(kPoint.x, kPoint.y, kPoint.z + fUp);
    NiPoint3 kHit;
    if (!m_fieldSystem->RaycastDown(&kStart, fLength, &kHit, nullptr))
        return false;
    kPoint = kHit;
    return true;
}

// With a model, the head information needs no call of its own, since AddFieldSystem anchored it to
// the model.
void RvBaseUnit::MoveModelTo(const NiPoint3& kPoint)
{
    if (m_model)
        m_model->SetPosition(kPoint);
    else if (KvHeadInfoManager* pkHeadInfo = HeadInfo(m_headInfoId))
        pkHeadInfo->SetPosition(m_headInfoId, &kPoint);
}

// Unlike SetPosition, this leaves facing, update time and the in-view flag alone, and drops the
// path only on request.
bool RvBaseUnit::PlaceAt(const NiPoint3& kPoint, bool bClearPath)
{
    m_position = kPoint;
    MoveModelTo(m_position);
    if (m_model && bClearPath)
        ClearPath();
    return true;
}

bool RvBaseUnit::PlaceOnGround(const NiPoint3& kPoint, bool bClearPath)
{
    NiPoint3 kPlace = kPoint;
    ProbeGround(kPlace, kGroundUp, kPlaceLength);
    return PlaceAt(kPlace, bClearPath);
}

// Keeps the position when no ground is found and still answers true, so the result does not tell
// whether the unit moved.
bool RvBaseUnit::SnapToGround()
{
    NiPoint3 kPlace = m_position;
    if (ProbeGround(kPlace, kGroundUp, kMoveLength)) {
        m_position = kPlace;
        MoveModelTo(m_position);
    }
    return true;
}

// Without a renderer the id is kept and the answer is false. An id of 0 stands for no effect, so a
// second call stops nothing.
bool RvBaseUnit::StopFieldEffect()
{
    if (!m_fieldSystem)
        return false;
    if (m_fieldEffectId != 0) {
        m_fieldSystem->StopEffect(m_fieldEffectId, 1.0f);
        m_fieldEffectId = 0;
    }
    return true;
}

// A unit has one field effect at a time. The old one is stopped before the checks, so it ends even
// when the new one is then refused.
bool RvBaseUnit::PlayFieldEffect(int iEffectId, const char* pcEffectFile)
{
    if (m_fieldEffectId != 0)
        StopFieldEffect();
    const RvCModelDataRecord* pkRecord = m_unitData ? m_unitData->m_modelData : nullptr;
    if (!m_fieldSystem || !pkRecord || !m_model || !m_inView)
        return false;
    NiPoint3 kPlace;
    if (!m_model->GetNodeWorldPosition("h_e_center", kPlace))
        return false;
    // The node lies up in the body, so the effect is dropped to the ground below it, or to the
    // unit's own height when the probe misses.
    if (!ProbeGround(kPlace, kGroundUp, kPlaceLength))
        kPlace.z = m_position.z;
    if (!m_fieldSystem->PlayEffect(iEffectId, pcEffectFile, &kPlace, &NiMatrix3::IDENTITY,
                                   RvMotionInfo::GetModelScale(pkRecord), 2, 3, 0.0f, 0))
        return false;
    // Stored only once the effect has started, so StopFieldEffect never stops one that was
    // refused.
    m_fieldEffectId = iEffectId;
    return true;
}

bool RvBaseUnit::StopModelEffect(int iEffectId, float fFadeSeconds)
{
    if (!m_model)
        return false;
    m_model->StopEffect(iEffectId, fFadeSeconds);
    return true;
}

bool RvBaseUnit::AttachModelEffect(int iEffectId, const char* pcEffectFile, const char* pcNode, float fScale,
                                   float fDuration, int iUserValue)
{
    // m_alpha is the opacity last asked for through SetAlpha, not the one reached so far: a unit
    // told to fade to 0 gets no new effects from that moment, though it can still be seen.
    if (!m_model || !m_visible || m_alpha <= 0.05f)
        return false;
    return m_model->AttachEffect(iEffectId, pcEffectFile, pcNode, fScale, fDuration, iUserValue, true);
}

// -1 means that nothing plays. The sound is placed once, at its start, and does not follow the
// unit from here. bOriented has no effect without bPositional.
int RvBaseUnit::PlayUnitSound(int iSoundId, int iOption, bool bPositional, bool bOriented)
{
    if (!m_visible || m_alpha <= 0.05f)
        return -1;
    const int iHandle = PlaySoundById(iSoundId, iOption, bPositional ? 1 : 0);
    if (iHandle != -1 && bPositional) {
        SetSoundPosition(iHandle, m_position.x, m_position.y, m_position.z);
        if (bOriented)
            SetSoundOrientation(iHandle, m_direction.x, m_direction.y, m_direction.z, 0.0f, 1.0f, 0.0f);
    }
    return iHandle;
}

// Plays straight on the model and leaves m_action and m_currentMotion as they were. The living use
// the rest key their class gives in GetMotionIds, the dead use key 13; a key without a motion
// gives false.
bool RvBaseUnit::PlayIdleOrDeath()
{
    RvUnitStatus* pkStatus = GetStatus();
    if (!m_model || !pkStatus)
        return false;
    if (pkStatus->m_hp > 0) {
        int iRest, iWalk, iRun;
        GetMotionIds(iRest, iWalk, iRun);
        const int iMotion = GetMotion(iRest);
        if (iMotion < 0)
            return false;
        m_model->PlayMotion(iMotion, 1, 0, 1.0f, 0.0f, 1);
        return true;
    }
    const int iMotion = GetMotion(13);
    if (iMotion < 0)
        return false;
    m_model->PlayMotion(iMotion, 0, 1, 1.0f, 10.0f, 1);
    return true;
}

bool RvBaseUnit::PlayCastMotion(int iMotionA, int iMotionB)
{
    if (!m_model)
        return false;
    // Action steps name motions by key, so the map is filled before SetAction starts the action.
    // Motions 31 and 32 go to keys 106 and 107 and start action 108; 31 and 0 fill key 106 alone
    // and start 109, and key 107 keeps its old motion.
    m_motionMap[106] = iMotionA;
    if (iMotionB <= 0)
        return SetAction(109);
    m_motionMap[107] = iMotionB;
    return SetAction(108);
}

// Only replaces the motions behind keys 5 and 6; nothing is played here.
bool RvBaseUnit::SetRideMotions(int iMotionA, int iMotionB)
{
    if (!m_model)
        return false;
    m_motionMap[5] = iMotionA;
    m_motionMap[6] = iMotionB;
    return true;
}

int RvBaseUnit::GetMotion(int iActionKey) const
{
    // Uses find, since operator[] would add a missing key with motion 0, and later lookups would
    // take that for a real entry.
    auto kFound = m_motionMap.find(iActionKey);
    return kFound == m_motionMap.end() ? -1 : kFound->second;
}
