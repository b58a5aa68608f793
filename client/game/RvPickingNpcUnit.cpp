/*
 * Draws a group of gathering spots by keeping one placed model per pick entry in step with the
 * unit data's pick-content block. SetEntry and SetEntryState change the block first and then call
 * UpdatePoint, which creates, swaps, moves or removes the spot's model. AddFieldSystem runs the
 * same step over the whole block once a field system exists. A replaced model moves to the fading
 * list, where UpdateMove waits for its alpha to run out before deleting it. DelFieldSystem drops
 * the models but leaves the entries, so a later AddFieldSystem can rebuild the spots.
 */
#include "client/game/RvPickingNpcUnit.h"

#include "client/app/TestDataPath.h"
#include "client/graphics/KvWorldRenderer.h"
#include "engine/system/NiMatrix3.h"

#include <cmath>
#include <cstdio>
#include <limits>

NI_DEFINE_CLASS(RvPickingNpcUnit, RvBaseUnit)

namespace {

// The ground ray starts at z = 10000 and runs down 20000 units, so it covers heights from 10000 to
// -10000.
constexpr float kPickGroundStart = 10000.0f;
constexpr float kPickGroundLength = 20000.0f;

} // namespace

// The largest float marks a point that has not been placed; the first placement, which UpdatePoint
// forces for a new point, overwrites it.
RvPickPoint::RvPickPoint(int8_t cKey, int32_t iState)
    : m_key(cKey), m_state(iState),
      m_position(std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                 std::numeric_limits<float>::max()),
      m_facing(std::numeric_limits<float>::max()),
      m_direction(std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                  std::numeric_limits<float>::max()),
      m_modelKind(0)
{
}

RvPickingNpcUnit::RvPickingNpcUnit(int32_t iUnitId, RvUnitData* pkData) : RvBaseUnit(iUnitId)
{
    m_unitData = pkData;
}

RvPickingNpcUnit::~RvPickingNpcUnit()
{
    // The field system holds the models too, so they are removed there before the containers let
    // go of their references.
    for (auto& kPoint : m_points)
        DeletePointModel(kPoint.second.m_model);
    m_points.clear();
    for (KvNPC* pkModel : m_fadingModels)
        DeletePointModel(pkModel);
    m_fadingModels.clear();
}

// States come in pairs that share a model: going from 0 to 1 keeps it, going from 1 to 2 swaps it.
// Any other value, such as -1 or 4, gives 0, which UpdatePoint takes as removal.
uint8_t RvPickingNpcUnit::ModelKindOfState(int32_t iState)
{
    switch (iState) {
    case 0:
    case 1:
        return 1;
    case 2:
    case 3:
        return 2;
    default:
        return 0;
    }
}

void RvPickingNpcUnit::DeletePointModel(KvNPC* pkModel)
{
    if (pkModel && m_fieldSystem)
        m_fieldSystem->RemoveModel(pkModel);
}

void RvPickingNpcUnit::PlaySpotEffect(int iEffectId, const NiPoint3& kPosition)
{
    if (m_fieldSystem)
        m_fieldSystem->PlayEffect(iEffectId, MakeTestDataPath(SPOT_EFFECT), &kPosition, &NiMatrix3::IDENTITY, 1.0f, 2,
                                  1, 0.0f, 3);
}

bool RvPickingNpcUnit::UpdatePoint(int8_t cKey, int32_t iState, float fX, float fY, float fAngle)
{
    const RvUnitPickContents* pkPick = m_unitData ? m_unitData->m_pickContents.Get() : nullptr;
    if (!pkPick)
        return false;
    const uint8_t ucKind = ModelKindOfState(iState);
    auto kFound = m_points.find(cKey);
    bool bPlaceAnew = false;
    if (kFound == m_points.end()) {
        // Removing a key without a point stops here, so no empty point is made and no remove
        // effect plays.
        if (ucKind == 0)
            return false;
        kFound = m_points.emplace(cKey, RvPickPoint(cKey, iState)).first;
        bPlaceAnew = true;
    }
    RvPickPoint& kPoint = kFound->second;
    kPoint.m_state = iState;
    bool bAppearing = false;
    if (kPoint.m_modelKind != ucKind) {
        if (kPoint.m_model) {
            kPoint.m_model->FadeTo(0.0f, 0.5f);
            m_fadingModels.push_back(kPoint.m_model);
            kPoint.m_model = nullptr;
        }
        if (ucKind == 0) {
            // The effect has to come before the erase, because kPoint refers to the map element
            // that the erase destroys.
            PlaySpotEffect(REMOVE_EFFECT, kPoint.m_position);
            PlayUnitSound(REMOVE_SOUND, 0, true, true);
            m_points.erase(kFound);
            return true;
        }
        char acFile[64];
        // Model number 7 gives NPC/Bone/GP01_007; the second kind uses the same file whatever the
        // number.
        if (ucKind == 1)
            std::snprintf(acFile, sizeof(acFile), "NPC/Bone/GP01_%03d", static_cast<int>(pkPick->m_modelNumber));
        else
            std::snprintf(acFile, sizeof(acFile), "NPC/Bone/GP02_001");
        KvNPCPtr spModel = new KvNPC;
        // For a new point a failure leaves the kind at 0 and the model null, so the next update
        // tries again.
        if (!m_fieldSystem || !m_fieldSystem->AddModel(spModel, MakeTestDataPath(acFile), true, m_loadPriority))
            return false;
        spModel->FadeTo(0.1f, 0.0f);
        spModel->FadeTo(1.0f, 1.0f);
        // Read before the kind is overwritten: 0 to 1 counts as appearing, while 1 to 2 is a swap
        // and gets no effect or sound.
        bAppearing = kPoint.m_modelKind == 0;
        kPoint.m_modelKind = ucKind;
        kPoint.m_model = spModel;
        bPlaceAnew = true;
    }
    if (!kPoint.m_model)
        return false;
    // Height is not compared, since it comes from the ray and not from the caller; a spot that has
    // not moved skips the ray.
    if (bPlaceAnew || fX != kPoint.m_position.x || fY != kPoint.m_position.y || fAngle != kPoint.m_facing) {
        const NiPoint3 kStart(fX, fY, kPickGroundStart);
        NiPoint3 kHit;
        const bool bHit = m_fieldSystem && m_fieldSystem->RaycastDown(&kStart, kPickGroundLength, &kHit, nullptr);
        kPoint.m_position = NiPoint3(fX, fY, bHit ? kHit.z : kPickGroundStart);
        kPoint.m_model->SetPosition(kPoint.m_position);
        kPoint.m_facing = fAngle;
        kPoint.m_direction = NiPoint3(std::cos(fAngle), std::sin(fAngle), 0.0f);
        NiMatrix3 kRotation;
        // The facing is taken relative to the model's own forward axis: with forward (0, 1) and a
        // facing of 0 the argument is pi/2.
        kRotation.MakeZRotation(std::atan2(m_modelForward.y, m_modelForward.x) - fAngle);
        kPoint.m_model->SetRotation(kRotation);
    }
    // Runs after the placement so that the effect plays at the ground height just found.
    if (bAppearing) {
        PlaySpotEffect(APPEAR_EFFECT, kPoint.m_position);
        PlayUnitSound(APPEAR_SOUND, 0, true, true);
    }
    return true;
}

bool RvPickingNpcUnit::AddFieldSystem(float)
{
    if (!m_fieldSystem)
        return false;
    if (m_model)
        return true;
    const RvUnitPickContents* pkPick = m_unitData ? m_unitData->m_pickContents.Get() : nullptr;
    if (!pkPick)
        return false;
    // Copied: an update may not change the block, but the loop must not depend on it.
    const std::map<int8_t, RvPickEntry> kEntries = pkPick->m_entries;
    for (const auto& kEntry : kEntries)
        UpdatePoint(kEntry.first, kEntry.second.m_state, kEntry.second.m_position[0], kEntry.second.m_position[1],
                    kEntry.second.m_facing);
    // The models made in the loop have not been given the unit's visible flag yet.
    SetVisible(m_visible);
    return true;
}

bool RvPickingNpcUnit::DelFieldSystem(float)
{
    m_lastError[0] = '\0';
    m_model = nullptr;
    for (auto& kPoint : m_points)
        DeletePointModel(kPoint.second.m_model);
    m_points.clear();
    for (KvNPC* pkModel : m_fadingModels)
        DeletePointModel(pkModel);
    m_fadingModels.clear();
    return true;
}

bool RvPickingNpcUnit::UpdateMove(uint32_t uiNow, bool)
{
    for (auto kIt = m_fadingModels.begin(); kIt != m_fadingModels.end();) {
        if (!*kIt || (*kIt)->GetFinalColor().a < 0.01f) {
            DeletePointModel(*kIt);
            kIt = m_fadingModels.erase(kIt);
        } else {
            ++kIt;
        }
    }
    m_lastUpdateTime = uiNow;
    return true;
}

bool RvPickingNpcUnit::SetVisible(bool bVisible)
{
    m_visible = bVisible;
    for (auto& kPoint : m_points) {
        if (kPoint.second.m_model)
            kPoint.second.m_model->SetVisible(bVisible);
    }
    return true;
}

// The entry is updated even when false comes back for a missing point. UpdatePoint needs the block
// but not the entry, so the entry may already be erased when it runs.
bool RvPickingNpcUnit::SetEntryState(int8_t cKey, int32_t iState)
{
    RvUnitPickContents* pkPick = m_unitData ? m_unitData->m_pickContents.Get() : nullptr;
    if (!pkPick)
        return false;
    auto kEntry = pkPick->m_entries.find(cKey);
    if (kEntry == pkPick->m_entries.end())
        return false;
    kEntry->second.m_state = iState;
    if (iState == -1 || iState > 3)
        pkPick->m_entries.erase(kEntry);
    auto kPoint = m_points.find(cKey);
    if (kPoint == m_points.end())
        return false;
    const NiPoint3 kAt = kPoint->second.m_position;
    UpdatePoint(cKey, iState, kAt.x, kAt.y, kPoint->second.m_facing);
    return true;
}

bool RvPickingNpcUnit::SetEntry(int8_t cKey, int32_t iState, float fX, float fY, float fAngle)
{
    RvUnitPickContents* pkPick = m_unitData ? m_unitData->m_pickContents.Get() : nullptr;
    if (!pkPick)
        return false;
    if (iState == -1 || iState > 3) {
        pkPick->m_entries.erase(cKey);
    } else {
        // A new entry has no contents yet (-1.0, no items); an existing one keeps them.
        RvPickEntry& kEntry = pkPick->m_entries[cKey];
        kEntry.m_key = cKey;
        kEntry.m_state = iState;
        kEntry.m_position[0] = fX;
        kEntry.m_position[1] = fY;
        kEntry.m_facing = fAngle;
    }
    // The result is ignored: the entry is stored by now, and without a field system the model is
    // made later by AddFieldSystem.
    UpdatePoint(cKey, iState, fX, fY, fAngle);
    return true;
}

// Fading models are not searched, so a model that has just been replaced gives -1.
int RvPickingNpcUnit::FindPointKeyByModel(const KvCharacterBase* pkModel) const
{
    if (!pkModel)
        return -1;
    for (const auto& kPoint : m_points) {
        if (kPoint.second.m_model == pkModel)
            return kPoint.first;
    }
    return -1;
}

KvNPC* RvPickingNpcUnit::GetPointModel(int iKey) const
{
    auto kPoint = m_points.find(static_cast<int8_t>(iKey));
    // The second test rejects keys that the cast to int8_t folds onto another one: 259 becomes 3
    // and could find point 3, but 3 != 259 gives null.
    return kPoint == m_points.end() || kPoint->first != iKey ? nullptr : kPoint->second.m_model.Get();
}

NiPoint3 RvPickingNpcUnit::GetPointPosition(int iKey) const
{
    auto kPoint = m_points.find(static_cast<int8_t>(iKey));
    return kPoint == m_points.end() || kPoint->first != iKey ? m_position : kPoint->second.m_position;
}

NiPoint3 RvPickingNpcUnit::GetPointDirection(int iKey) const
{
    auto kPoint = m_points.find(static_cast<int8_t>(iKey));
    return kPoint == m_points.end() || kPoint->first != iKey ? m_direction : kPoint->second.m_direction;
}
