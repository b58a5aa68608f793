/*
 * Turns the application's time into a controller's key time and keeps controllers in chains on
 * their target. SkipUpdate decides whether an update is needed and, with the skip-unchanged flag
 * set, calls ComputeScaledTime, which accumulates time and has NiTimeControllerCycleTime fit it
 * into the key range. -FLT_MAX marks a time not set yet, and Start and Stop use it to make the
 * accumulation begin anew. Each controller owns the next in its chain but holds its target by
 * plain pointer. Loading reads the fields in the order they are saved, then resolves the links in
 * that same order.
 */
#include "engine/system/NiTimeController.h"

#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectNET.h"
#include "engine/system/NiObjectStream.h"
#include "engine/system/NiRecursiveLock.h"

#include <cfloat>
#include <cmath>
#include <utility>

NI_DEFINE_CLASS(NiTimeController, NiObject)

namespace {

constexpr unsigned int CONTROLLER_DIRECTION_BYTE_VERSION = 0x0A000101;
constexpr unsigned int CONTROLLER_OLD_FLAGS_BEFORE = 0x0A000102;
constexpr unsigned int CONTROLLER_MANAGED_FROM = 0x0A01006D;
constexpr unsigned int CONTROLLER_VOLATILE_MARK_BEFORE = 0x0A000110;

// The last scaled-time computation of any controller: many controllers of one character share
// the key range and the time, so consecutive calls usually find their answer here.
struct ScaledTimeMemo
{
    bool bValid = false;
    float fScaled = 0.0f;
    float fLo = 0.0f;
    float fHi = 0.0f;
    uint16_t usCycle = 0;
    bool bBackwards = false;
    float fResult = 0.0f;
};

// One entry shared by all controllers on all threads; read and written only under ScaledTimeLock.
ScaledTimeMemo g_kScaledTimeMemo;

NiRecursiveLock& ScaledTimeLock()
{
    static NiRecursiveLock s_kLock;
    return s_kLock;
}

// Makes the lock during static initialisation instead of at the first computation.
[[maybe_unused]] const bool g_bScaledTimeLockMade = (ScaledTimeLock(), true);

} // namespace

// Folds the time into the range by cycle type, clamps it, then mirrors it for backward play. CLAMP
// has no branch of its own: the clamp does its work.
float NiTimeControllerCycleTime(float fScaled, float fLo, float fHi, unsigned int uiCycle, bool bBackwards)
{
    float fResult = fScaled;
    if (fLo != FLT_MAX && fHi != -FLT_MAX) {
        float fSpan = fHi - fLo;
        if (uiCycle == NiTimeController::LOOP) {
            // A remainder by zero would not be a number, so a range of one point answers that
            // point.
            if (fSpan == 0.0f) {
                fResult = fLo;
            } else {
                // The remainder takes the sign of the time, so times before the range need one
                // more span. In the range 1 to 3, time 6 gives 1 + 1 = 2, and time 0 gives 1 - 1 =
                // 0, then 0 + 2 = 2. A time exactly at the end comes back to the start.
                fResult = fLo + std::fmod(fScaled - fLo, fSpan);
                if (fResult < fLo)
                    fResult += fSpan;
            }
        } else if (uiCycle == NiTimeController::REVERSE) {
            if (fSpan == 0.0f) {
                fResult = fLo;
            } else {
                // One full swing is there and back. In the range 0 to 2 the swing is 4: time 5
                // leaves 1 and gives 1, time 3 leaves 3 and gives 4 - 3 = 1 on the way back.
                float fDouble = 2.0f * fSpan;
                float fMod = std::fmod(fScaled, fDouble);
                if (fMod < 0.0f)
                    fMod += fDouble;
                fResult = fMod > fSpan ? fLo + (fDouble - fMod) : fLo + fMod;
            }
        }
    }
    if (fResult > fHi)
        fResult = fHi;
    else if (fResult < fLo)
        fResult = fLo;
    if (bBackwards)
        fResult = fHi - (fResult - fLo);
    return fResult;
}

// The low key time starts above the high one, which marks the range as not set; the cycling tests
// for just these two values.
NiTimeController::NiTimeController()
    : m_usFlags(DEFAULT_FLAGS), m_fFrequency(1.0f), m_fPhase(0.0f), m_fLoKeyTime(FLT_MAX), m_fHiKeyTime(-FLT_MAX),
      m_fStartTime(-FLT_MAX), m_fLastTime(-FLT_MAX), m_fAccumTime(0.0f), m_fLastScaledTime(-FLT_MAX),
      m_pkTarget(nullptr)
{
}

NiTimeController::~NiTimeController()
{
    // The rest of the chain goes one controller at a time, not by nested destructors.
    NiTimeControllerPtr spNext = std::move(m_spNextController);
    while (spNext && spNext->GetRefCount() == 1) {
        // The rest is taken out before spNext lets its controller go, so that one dies without a
        // successor. The loop ends at a controller someone else still holds, which keeps its own
        // chain.
        NiTimeControllerPtr spAfter = std::move(spNext->m_spNextController);
        spNext = std::move(spAfter);
    }
}

NiObject* NiTimeController::CreateCopy(NiCopyContext&)
{
    return this;
}

void NiTimeController::CopyMembers(NiTimeController* pkDest, NiCopyContext& kContext)
{
    NiObject::CopyMembers(pkDest, kContext);
    pkDest->m_usFlags = m_usFlags;
    pkDest->m_fFrequency = m_fFrequency;
    pkDest->m_fPhase = m_fPhase;
    pkDest->m_fLoKeyTime = m_fLoKeyTime;
    pkDest->m_fHiKeyTime = m_fHiKeyTime;
    pkDest->m_fStartTime = m_fStartTime;
    pkDest->m_fLastTime = m_fLastTime;
    pkDest->m_fAccumTime = m_fAccumTime;

    // The copy targets the target's copy when that is already made and of the same class.
    pkDest->m_pkTarget = nullptr;
    NiObject* pkTargetCopy = nullptr;
    if (m_pkTarget && kContext.GetCopy(m_pkTarget, pkTargetCopy) && pkTargetCopy &&
        pkTargetCopy->GetClassInfo() == m_pkTarget->GetClassInfo())
        pkDest->m_pkTarget = static_cast<NiObjectNET*>(pkTargetCopy);

    // The successor is copied through its own virtual CreateCopy, with the same context.
    pkDest->m_spNextController =
        m_spNextController ? static_cast<NiTimeController*>(m_spNextController->CreateCopy(kContext)) : nullptr;
}

void NiTimeController::LoadBinary(NiObjectStream& kStream)
{
    NiObject::LoadBinary(kStream);
    // Only the link's id is read here. ResolveLinks asks for the objects later in the same order:
    // successor first, then target.
    kStream.ReadLinkId();
    kStream.Read(m_usFlags);
    kStream.Read(m_fFrequency);
    kStream.Read(m_fPhase);
    kStream.Read(m_fLoKeyTime);
    kStream.Read(m_fHiKeyTime);
    kStream.ReadLinkId();

    unsigned int uiVersion = kStream.GetFileVersion();
    if (uiVersion < CONTROLLER_DIRECTION_BYTE_VERSION) {
        // In these files the bits from 4 up sat one place lower. They move up and leave bit 4
        // clear: 0x0018 becomes 0x0020 | 0x0008 = 0x0028.
        m_usFlags = static_cast<uint16_t>(((m_usFlags & 0xFFF0) << 1) | (m_usFlags & 0x000F));
    } else if (uiVersion == CONTROLLER_DIRECTION_BYTE_VERSION) {
        // This one version keeps the direction as a separate value behind the links, so it has to
        // be read even when it is false.
        bool bBackwards;
        kStream.Read(bBackwards);
        m_usFlags = static_cast<uint16_t>(bBackwards ? (m_usFlags | DIRECTION_MASK) : (m_usFlags & ~DIRECTION_MASK));
    }
    if (uiVersion < CONTROLLER_OLD_FLAGS_BEFORE) {
        // Subclasses of that time kept their own flags above bit 4; they take them from here.
        kStream.SetOldControllerFlags(m_usFlags);
        // The full flags must be handed to the stream before this line drops them.
        m_usFlags &= 0x001F;
    }
    if (uiVersion < CONTROLLER_MANAGED_FROM)
        m_usFlags &= static_cast<uint16_t>(~MANAGERCONTROLLED_MASK);
    // Whatever the file says, a loaded controller starts without a forced update and with
    // unchanged times skipped.
    m_usFlags = static_cast<uint16_t>((m_usFlags & ~FORCEUPDATE_MASK) | SKIPUNCHANGED_MASK);
}

void NiTimeController::ResolveLinks(NiObjectStream& kStream)
{
    NiObject::ResolveLinks(kStream);
    NiTimeController* pkNext = kStream.ReadObjectLinkAs<NiTimeController>();
    // A chain that came back to this controller would own itself.
    for (NiTimeController* pkWalk = pkNext; pkWalk; pkWalk = pkWalk->m_spNextController) {
        // Each link is tested as it is made, so the chains walked here have an end. If A already
        // leads to B, B's link to A is walked as A, then B, and refused.
        if (pkWalk == this) {
            kStream.SetFailed();
            pkNext = nullptr;
            break;
        }
    }
    m_spNextController = pkNext;
    m_pkTarget = kStream.ReadObjectLinkAs<NiObjectNET>();
    if (kStream.GetFileVersion() < CONTROLLER_VOLATILE_MARK_BEFORE && m_pkTarget && ChangesGeometryData())
        m_pkTarget->MarkGeometryDataVolatile();
}

bool NiTimeController::RegisterForSave(NiObjectStream& kStream)
{
    if (!NiObject::RegisterForSave(kStream))
        return false;
    // Picks the successor exactly as SaveBinary does, so the link written there names a controller
    // that was offered for saving.
    if (NiTimeController* pkNext = FirstSavable(m_spNextController))
        pkNext->RegisterForSave(kStream);
    return true;
}

void NiTimeController::SaveBinary(NiObjectStream& kStream)
{
    NiObject::SaveBinary(kStream);
    // Controllers that are not savable are left out of the saved chain. The order of the writes
    // must match the reads in LoadBinary; the running times are not saved.
    kStream.WriteLinkId(FirstSavable(m_spNextController));
    kStream.Write(m_usFlags);
    kStream.Write(m_fFrequency);
    kStream.Write(m_fPhase);
    kStream.Write(m_fLoKeyTime);
    kStream.Write(m_fHiKeyTime);
    kStream.WriteLinkId(m_pkTarget);
}

bool NiTimeController::IsEqual(const NiObject* pkOther) const
{
    if (!NiObject::IsEqual(pkOther))
        return false;
    const NiTimeController* pkController = static_cast<const NiTimeController*>(pkOther);
    // Targets count as equal when both are set or both are null, whichever objects they are.
    // Running times and the rest of the chain are not compared.
    return pkController->m_usFlags == m_usFlags && pkController->m_fFrequency == m_fFrequency &&
           pkController->m_fPhase == m_fPhase && pkController->m_fLoKeyTime == m_fLoKeyTime &&
           pkController->m_fHiKeyTime == m_fHiKeyTime && !pkController->m_pkTarget == !m_pkTarget;
}

void NiTimeController::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiObject::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiTimeController"));
    kStrings.Append(NiMakeFieldStringFloat("m_fFrequency", m_fFrequency));
    kStrings.Append(NiMakeFieldStringFloat("m_fPhase", m_fPhase));
    kStrings.Append(NiMakeFieldStringFloat("m_fLoKeyTime", m_fLoKeyTime));
    kStrings.Append(NiMakeFieldStringFloat("m_fHiKeyTime", m_fHiKeyTime));
    kStrings.Append(NiMakeFieldStringFloat("m_fStartTime", m_fStartTime));
    kStrings.Append(NiMakeFieldStringFloat("m_fLastTime", m_fLastTime));
    kStrings.Append(NiMakeFieldStringPointer("m_pkTarget", m_pkTarget));
    kStrings.Append(NiMakeFieldStringText("anim type", (m_usFlags & ANIMTYPE_MASK) ? "APP_INIT" : "APP_TIME"));
    // CLAMP stands twice so that a cycle field of 3 also has a name.
    static const char* const s_apcCycles[] = {"LOOP", "REVERSE", "CLAMP", "CLAMP"};
    kStrings.Append(NiMakeFieldStringText("cycle type", s_apcCycles[(m_usFlags & CYCLETYPE_MASK) >> 1]));
    kStrings.Append(NiMakeFieldStringBool("Active", (m_usFlags & ACTIVE_MASK) != 0));
    kStrings.Append(NiMakeFieldStringBool("Play Backwards", (m_usFlags & DIRECTION_MASK) != 0));
}

void NiTimeController::FixupCopy(NiCopyContext& kContext)
{
    NiObject::FixupCopy(kContext);
    if (m_spNextController)
        m_spNextController->FixupCopy(kContext);
}

unsigned int NiTimeController::GetChainLength(const NiTimeController* pkFirst)
{
    unsigned int uiLength = 0;
    for (; pkFirst; pkFirst = pkFirst->m_spNextController)
        ++uiLength;
    return uiLength;
}

NiTimeController* NiTimeController::FirstSavable(NiTimeController* pkFirst)
{
    // Answers null when the rest of the chain holds nothing savable, or is empty.
    while (pkFirst && !pkFirst->IsSavable())
        pkFirst = pkFirst->m_spNextController;
    return pkFirst;
}

void NiTimeController::Start(float fTime)
{
    SetActive(true);
    // With the last time unset, the next computation starts its accumulated time from zero.
    m_fLastTime = -FLT_MAX;
    // Given -FLT_MAX, the start time stays unset and ComputeScaledTime takes the time of its first
    // call.
    if (GetAnimType() == APP_INIT)
        m_fStartTime = fTime;
}

void NiTimeController::Stop()
{
    SetActive(false);
    m_fLastTime = -FLT_MAX;
    if (GetAnimType() == APP_INIT)
        m_fStartTime = -FLT_MAX;
}

void NiTimeController::SetAnimType(AnimType eType)
{
    SetBits(eType, ANIMTYPE_MASK, 0);
    // An APP_TIME controller runs at once; an APP_INIT one waits for Start.
    SetActive(eType == APP_TIME);
}

void NiTimeController::SetTarget(NiObjectNET* pkTarget)
{
    if (pkTarget == m_pkTarget)
        return;
    // Leaving the old chain may release the last reference to this controller.
    NiTimeControllerPtr spHold = this;
    if (m_pkTarget && m_pkTarget->GetControllers())
        m_pkTarget->RemoveController(this);
    m_pkTarget = pkTarget;
    if (!pkTarget)
        return;
    // A controller already in the new target's chain is not put in front again, which would close
    // the chain into a ring.
    for (NiTimeController* pkWalk = pkTarget->GetControllers(); pkWalk; pkWalk = pkWalk->m_spNextController) {
        if (pkWalk == this)
            return;
    }
    pkTarget->PrependController(this);
    if (ChangesGeometryData())
        pkTarget->MarkGeometryDataVolatile();
}

// Changes the controller's running times, so it is not a mere query. A second call with the same
// time adds nothing and gives the same answer while the settings stay the same.
float NiTimeController::ComputeScaledTime(float fTime)
{
    if (m_fStartTime == -FLT_MAX)
        m_fStartTime = fTime;
    float fDelta;
    if (m_fLastTime != -FLT_MAX) {
        fDelta = fTime - m_fLastTime;
    } else {
        m_fAccumTime = 0.0f;
        // On the first call at time 10, with frequency 1 and phase 0, an APP_INIT controller
        // starts from 0 and an APP_TIME one from 10.
        fDelta = GetAnimType() == APP_INIT ? 0.0f : fTime;
    }
    m_fLastTime = fTime;
    // Only the time since the last call is scaled, so a new frequency does not make the animation
    // jump. At frequency 2, going from 1.0 to 1.5 adds 1.0.
    m_fAccumTime += fDelta * m_fFrequency;
    float fScaled = m_fAccumTime + m_fPhase;

    uint16_t usCycle = GetBits(CYCLETYPE_MASK, 1);
    bool bBackwards = GetPlayBackwards();
    NiRecursiveLockScope kScope(ScaledTimeLock());
    ScaledTimeMemo& kMemo = g_kScaledTimeMemo;
    // Every argument of the cycling is compared exactly, so a hit gives the very value a new
    // computation would.
    if (kMemo.bValid && kMemo.fScaled == fScaled && kMemo.fLo == m_fLoKeyTime && kMemo.fHi == m_fHiKeyTime &&
        kMemo.usCycle == usCycle && kMemo.bBackwards == bBackwards)
        return kMemo.fResult;
    kMemo.bValid = true;
    kMemo.fScaled = fScaled;
    kMemo.fLo = m_fLoKeyTime;
    kMemo.fHi = m_fHiKeyTime;
    kMemo.usCycle = usCycle;
    kMemo.bBackwards = bBackwards;
    kMemo.fResult = NiTimeControllerCycleTime(fScaled, m_fLoKeyTime, m_fHiKeyTime, usCycle, bBackwards);
    return kMemo.fResult;
}

bool NiTimeController::SkipUpdate(float fTime)
{
    // An inactive controller is skipped even when an update is forced, and the force flag stays
    // set for later.
    if (!GetActive())
        return true;
    bool bForce = GetForceUpdate();
    if (fTime == m_fLastTime && !bForce)
        return true;
    if (GetSkipUnchangedTime()) {
        // This moves the last time on even when the update is then skipped.
        float fScaled = ComputeScaledTime(fTime);
        // A clamped controller past its end stops here: with a high key time of 3, times 5 and 6
        // both give 3, so the second is skipped.
        if (fScaled == m_fLastScaledTime && !bForce)
            return true;
        m_fLastScaledTime = fScaled;
    }
    // A forced update counts once; the flag is cleared only when the update goes ahead.
    SetForceUpdate(false);
    return false;
}

void NiTimeController::StartControllersInTree(NiObjectNET* pkObject, float fTime)
{
    if (pkObject)
        pkObject->StartControllersInTree(fTime);
}

void NiTimeController::StartControllersInTree(NiObjectNET* pkObject)
{
    // Passes the unset time, so APP_INIT controllers take their start from their first update.
    StartControllersInTree(pkObject, -FLT_MAX);
}

void NiTimeController::StopControllersInTree(NiObjectNET* pkObject)
{
    if (pkObject)
        pkObject->StopControllersInTree();
}
