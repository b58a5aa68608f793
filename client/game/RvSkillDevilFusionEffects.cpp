// The effect objects of the devil fusion skill task: their kinds, the carriers that hold one
// effect each, the movers, the retirement, and the field glows that accompany participants.

#include "client/game/RvSkillDevilFusionTask.h"

#include "client/app/TestDataPath.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvCSkillDataFields.h"
#include "client/game/RvFieldInfoTask.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvSkillPlacement.h"
#include "client/game/RvSoundPlayer.h"
#include "client/game/RvUnitInfo.h"
#include "client/graphics/KvWorldRenderer.h"

#include <cmath>
#include <string>

namespace {

constexpr float FUSION_PI = 3.14159265f;

// Takes degrees: 0 gives 0, 90 gives 1 and 180 gives 0 again, which the movers use for arcs and
// for slowing down.
float FusionSine(float fDegrees)
{
    return std::sin(fDegrees * FUSION_PI / 180.0f);
}

// The eased share of kinds 1 and 9: slow, fast, slow.
float FusionEased(float fDone)
{
    // The share 0 to 1 is mapped to -45 to 45 degrees, whose tangent runs from -1 to 1, then
    // halved and shifted back to 0 to 1. A share of 0.25 gives about 0.29, 0.5 gives 0.5 and 0.75
    // about 0.71. The input must stay within 0 to 1, as the tangent has no bound towards 90
    // degrees.
    return std::tan((90.0f * fDone - 45.0f) * FUSION_PI / 180.0f) * 0.5f + 0.5f;
}

// Returns how much of a motion is done, counted back from its end. With now 1250, end 1500 and
// duration 500 the result is 1 - 250 / 500 = 0.5. A time before the start or after the end gives
// 1, as does a zero duration, which would otherwise divide by zero.
float FusionShare(uint32_t uiNow, uint32_t uiMotionEnd, uint32_t uiDuration)
{
    if (uiDuration == 0)
        return 1.0f;
    // Both times become floats before the subtraction, so a time past the end gives a negative
    // difference instead of wrapping round as unsigned.
    const float fDone = 1.0f - (static_cast<float>(uiMotionEnd) - static_cast<float>(uiNow)) / uiDuration;
    return fDone < 0.0f || fDone > 1.0f ? 1.0f : fDone;
}

} // namespace

// Fails until the participant's model is ready. Effect kinds that start at this centre are then
// not created, and movers that aim for it leave their carrier in place.
bool RvSkillDevilFusionTask::ParticipantCentre(uint8_t ucParticipant, NiPoint3& kAt) const
{
    if (ucParticipant >= m_participants.size())
        return false;
    const KvDevil* pkModel = m_participants[ucParticipant].m_model;
    return pkModel && pkModel->IsReady() && pkModel->GetNodeWorldPosition("h_e_center", kAt);
}

float RvSkillDevilFusionTask::ParticipantScale(uint8_t ucParticipant) const
{
    return ucParticipant < m_participants.size() ? m_participants[ucParticipant].m_effectScale : 1.0f;
}

void RvSkillDevilFusionTask::PlayCarrierSound(int iSound, const NiPoint3& kAt)
{
    const int32_t iChannel = PlaySoundById(iSound, 0, 0);
    if (iChannel != -1)
        SetSoundPosition(iChannel, kAt.x, kAt.y, kAt.z);
}

// The glow is handed to the field task and not kept in m_objects, so the move, stop and remove
// methods here don't reach it. The sound plays even if there is no field task.
void RvSkillDevilFusionTask::PlayFieldGlow(const char* pcEffect, const NiPoint3& kAt, float fScale, bool bSound)
{
    if (RvFieldInfoTask* pkField = RvFindTask<RvFieldInfoTask>(RvFieldInfoTask::TYPE_ID)) {
        const std::string kPath = MakeTestDataPath((std::string("effect/eff/") + pcEffect).c_str());
        pkField->PlayEffect(FIELD_GLOW_ID, kPath.c_str(), kAt, false, fScale, 0.0f, 3, 1);
    }
    if (bSound)
        PlayCarrierSound(2022, kAt);
}

// Builds a character without a model path that serves to hold one effect, adds it to the scene and
// records it in m_objects. It returns null, with nothing created, when there is no field scene.
// Callers set the times through the returned pointer and finish with it before adding another
// object.
FusionEffectObject* RvSkillDevilFusionTask::AddCarrier(uint8_t ucKind, uint8_t ucParticipant, const NiPoint3& kAt,
                                                       const char* pcEffect, float fScale, float fFadeOut)
{
    KvWorldRenderer* pkScene = RvFieldScene();
    if (!pkScene)
        return nullptr;
    FusionEffectObject kObject;
    kObject.m_kind = ucKind;
    kObject.m_participant = ucParticipant;
    kObject.m_start = kAt;
    kObject.m_carrier = new KvCharacter;
    kObject.m_carrier->SetPosition(kAt);
    kObject.m_carrier->SetRotation(RvFacingRotation(m_casterDirection));
    pkScene->AddModel(kObject.m_carrier, nullptr, true, 2);
    const std::string kPath = MakeTestDataPath((std::string("effect/eff/") + pcEffect).c_str());
    // The effect goes in under id 0, the same id that StopEffectObjects stops later.
    kObject.m_carrier->AttachEffect(0, kPath.c_str(), "KvCharacterRoot", fScale, 0.0f, static_cast<int>(fFadeOut),
                                    true);
    m_objects.push_back(kObject);
    return &m_objects.back();
}

// Creates the objects of one effect event. Most times are counted from uiDue, the planned time, so
// an event run late by a slow frame still keeps to the timetable. kPosition matters to kinds 4, 5
// and 8; the others work out their own place.
void RvSkillDevilFusionTask::CreateEffectObject(uint8_t ucKind, uint8_t ucParticipant, uint32_t uiDue,
                                                const NiPoint3& kPosition)
{
    RvUnitInfo* pkUnits = RvUnitInfo::Find();
    if (!pkUnits)
        return;
    const float fScale = ParticipantScale(ucParticipant);
    NiPoint3 kCentre;
    switch (ucKind) {
    case 1: {
        NiPoint3 kCasterCentre;
        if (!pkUnits->GetUnitNodePosition(m_casterId, "h_e_center", kCasterCentre))
            kCasterCentre = m_casterPosition;
        const NiPoint3 kSide = m_casterDirection.UnitCross(NiPoint3(0.0f, 0.0f, 1.0f));
        // Starts on the opposite side from the joined devil, which SetUp places at side offset
        // -100. The orb waits until 670 ms from now, then flies to that devil and is removed at
        // the cast end.
        const NiPoint3 kAt = kCasterCentre + m_casterDirection * 150.0f + kSide * 100.0f;
        if (FusionEffectObject* pkObject = AddCarrier(1, ucParticipant, kAt, "G055_07_P00_01H.eff", 1.0f, 0.0f)) {
            pkObject->m_startTime = m_now + 670;
            pkObject->m_motionEnd = pkObject->m_removal = m_castEnd;
        }
        if (FusionEffectObject* pkGround =
                AddCarrier(2, ucParticipant, RvDropToGround(RvFieldScene(), kAt), "M527_01_P01_01H.eff", 1.0f, 0.0f)) {
            // Kind 2 doesn't move, but it needs a start time because MoveEffectObjects skips the
            // removal test for objects that have not started.
            pkGround->m_startTime = m_now;
            pkGround->m_removal = m_now + 2000;
        }
        break;
    }
    case 3:
        // Kind 3 gets no times here; a stop event and a remove event queued by SetUp end it.
        if (ParticipantCentre(ucParticipant, kCentre) &&
            AddCarrier(3, ucParticipant, kCentre, "G053_07_P00_01H.eff", 1.0f, 0.0f))
            PlayCarrierSound(77505, kCentre);
        break;
    case 4:
        if (ParticipantCentre(ucParticipant, kCentre)) {
            if (FusionEffectObject* pkObject =
                    AddCarrier(4, ucParticipant, kCentre, "G055_07_P00_01H.eff", fScale, 0.0f)) {
                pkObject->m_end = kPosition;
                // The flight would take 500 ms, from 800 to 1300 after the due time, but removal
                // at 1000 comes when the share is 0.4.
                pkObject->m_startTime = uiDue + 800;
                pkObject->m_motionEnd = uiDue + 1300;
                pkObject->m_removal = uiDue + 1000;
            }
        }
        break;
    case 5:
        // Kind 5 also gets no times and stays at the given point until OnActivation removes its
        // kind.
        if (AddCarrier(5, ucParticipant, kPosition, "G054_07_P00_01H.eff", fScale, 0.0f))
            PlayCarrierSound(51505, kPosition);
        break;
    case 6:
        if (ParticipantCentre(ucParticipant, kCentre)) {
            if (FusionEffectObject* pkObject =
                    AddCarrier(6, ucParticipant, kCentre, "G054_07_P00_01H.eff", fScale, 0.0f)) {
                pkObject->m_startTime = uiDue;
                pkObject->m_removal = uiDue + (m_kind == 1 ? 1200 : 500);
            }
        }
        break;
    case 7: {
        const RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
        const RvCSkillDataRecord* pkSkill = pkInfo ? pkInfo->GetCSkillData(m_effectSkillId) : nullptr;
        const std::string kName =
            pkSkill ? RvCSkillField::EffectName(*pkSkill, RvCSkillField::CHAINED_EFFECTS, 0) : std::string();
        // Without the skill record or an effect name no carrier is made. The point lies 90 units
        // in front of the caster, the same spot OnActivation uses for the strike.
        if (!kName.empty())
            AddCarrier(7, ucParticipant, RvDropToGround(RvFieldScene(), m_casterPosition + m_casterDirection * 90.0f),
                       (kName + ".eff").c_str(), 1.0f, 5.0f);
        break;
    }
    case 8: {
        const RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
        const RvCSkillDataRecord* pkSkill = pkInfo ? pkInfo->GetCSkillData(m_effectSkillId) : nullptr;
        if (!pkSkill)
            break;
        // Two independent effects of one skill: entry 19 plays at the given point, entry 0 on the
        // ground below it, raised by 10. Either is skipped if its name is empty.
        const std::string kLast = RvCSkillField::EffectName(*pkSkill, RvCSkillField::SECOND_EFFECTS, 19);
        if (!kLast.empty()) {
            if (FusionEffectObject* pkObject =
                    AddCarrier(8, ucParticipant, kPosition, (kLast + ".eff").c_str(), fScale, 0.0f)) {
                pkObject->m_startTime = uiDue;
                pkObject->m_removal = uiDue + 2000;
            }
        }
        const std::string kFirst = RvCSkillField::EffectName(*pkSkill, RvCSkillField::SECOND_EFFECTS, 0);
        if (!kFirst.empty()) {
            NiPoint3 kGround = RvDropToGround(RvFieldScene(), kPosition);
            kGround.z += 10.0f;
            if (FusionEffectObject* pkObject =
                    AddCarrier(8, ucParticipant, kGround, (kFirst + ".eff").c_str(), fScale, 0.0f)) {
                pkObject->m_startTime = uiDue;
                pkObject->m_removal = uiDue + 2000;
            }
        }
        break;
    }
    case 9:
        if (ParticipantCentre(ucParticipant, kCentre)) {
            if (FusionEffectObject* pkObject =
                    AddCarrier(9, ucParticipant, kCentre, "G056_07_P00_01H.eff", 1.0f, 0.0f)) {
                // Moves for 1000 ms towards the caster's HHandL node; OnCastEnded queues kind 10
                // for the moment it arrives.
                pkObject->m_startTime = uiDue;
                pkObject->m_motionEnd = uiDue + 1000;
                pkObject->m_removal = uiDue + 1000;
            }
            PlayFieldGlow("G053_07_P00_01H.eff", kCentre, fScale, false);
        }
        break;
    case 10: {
        NiPoint3 kHand;
        if (!pkUnits->GetUnitNodePosition(m_casterId, "HHandL", kHand))
            break;
        if (FusionEffectObject* pkObject = AddCarrier(10, ucParticipant, kHand, "G057_07_P00_01H.eff", 1.0f, 0.0f)) {
            pkObject->m_startTime = uiDue;
            pkObject->m_removal = uiDue + 500;
            PlayCarrierSound(68405, kHand);
        }
        break;
    }
    default:
        break;
    }
}

// Places the moving kinds for the current time, then takes out objects whose removal time has
// come. Targets are looked up anew at each call, so an object follows a moving unit while its
// start point stays fixed.
void RvSkillDevilFusionTask::MoveEffectObjects()
{
    RvUnitInfo* pkUnits = RvUnitInfo::Find();
    for (auto kIt = m_objects.begin(); kIt != m_objects.end();) {
        FusionEffectObject& kObject = *kIt;
        // An object that has not started is neither moved nor removed by time; a start time of 0
        // keeps it so until a remove call takes it out.
        if (kObject.m_startTime == 0 || kObject.m_startTime > m_now) {
            ++kIt;
            continue;
        }
        NiPoint3 kTarget;
        switch (kObject.m_kind) {
        case 1:
            if (ParticipantCentre(kObject.m_participant, kTarget)) {
                const float fDone = FusionShare(m_now, kObject.m_motionEnd, kObject.m_motionEnd - kObject.m_startTime);
                NiPoint3 kAt = kObject.m_start + (kTarget - kObject.m_start) * FusionEased(fDone);
                // Adds an arc to the straight path: no height at either end and 100 units at half
                // way.
                kAt.z += FusionSine(180.0f * fDone) * 100.0f;
                kObject.m_carrier->SetPosition(kAt);
            }
            break;
        case 4: {
            // The 500 matches the gap between start and motion end set for kind 4. The sine makes
            // it fast at first: at share 0.4 it has covered sin(36 degrees), about 0.59 of the
            // way.
            const float fDone = FusionShare(m_now, kObject.m_motionEnd, 500);
            kObject.m_carrier->SetPosition(kObject.m_start +
                                           (kObject.m_end - kObject.m_start) * FusionSine(90.0f * fDone));
            break;
        }
        case 9:
            if (pkUnits && pkUnits->GetUnitNodePosition(m_casterId, "HHandL", kTarget)) {
                const float fDone = FusionShare(m_now, kObject.m_motionEnd, 1000);
                NiPoint3 kAt = kObject.m_start + (kTarget - kObject.m_start) * FusionEased(fDone);
                kAt.z += FusionSine(180.0f * fDone) * 50.0f;
                kObject.m_carrier->SetPosition(kAt);
            }
            break;
        case 10:
            if (pkUnits && pkUnits->GetUnitNodePosition(m_casterId, "HHandL", kTarget))
                kObject.m_carrier->SetPosition(kTarget);
            break;
        default:
            break;
        }
        // A removal time of 0 means the object has no timed end.
        if (kObject.m_removal != 0 && m_now >= kObject.m_removal) {
            RemoveCarrier(kObject);
            kIt = m_objects.erase(kIt);
        } else {
            ++kIt;
        }
    }
}

// Stops the effects but keeps their carriers in the scene and in the list. The task queues the
// matching removal 1000 ms later, which leaves time for the effect to run out.
void RvSkillDevilFusionTask::StopEffectObjects(uint8_t ucKind)
{
    for (FusionEffectObject& kObject : m_objects) {
        if (kObject.m_kind == ucKind && kObject.m_carrier)
            kObject.m_carrier->StopEffect(0, 1.0f);
    }
}

// With bAll set, ucKind is ignored.
void RvSkillDevilFusionTask::RemoveEffectObjects(bool bAll, uint8_t ucKind)
{
    for (auto kIt = m_objects.begin(); kIt != m_objects.end();) {
        if (bAll || kIt->m_kind == ucKind) {
            RemoveCarrier(*kIt);
            kIt = m_objects.erase(kIt);
        } else {
            ++kIt;
        }
    }
}

// Takes the carrier out of the scene but leaves the list entry to the caller, so the destructor
// can call it while looping over the list. Clearing the pointer makes a second call do nothing.
void RvSkillDevilFusionTask::RemoveCarrier(FusionEffectObject& kObject)
{
    if (!kObject.m_carrier)
        return;
    if (KvWorldRenderer* pkScene = RvFieldScene())
        pkScene->RemoveModel(kObject.m_carrier);
    kObject.m_carrier = nullptr;
}
