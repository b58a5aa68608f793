/*
 * Drives a set of scene objects from two parallel arrays that hold a blend interpolator and a
 * plain target pointer at the same index. SetInterpolatorCount builds both arrays and must run
 * before SetTarget, which ignores an index past the count. Callers reach a slot's blend through
 * MakeBlendInterpolator or InterpolatorAt, and Update asks that same blend for a transform and
 * writes it into the slot's target. Copying takes two passes: CreateCopy fills the blends and
 * FixupCopy sets the targets.
 */
#include "engine/animation/NiMultiTargetTransformController.h"

#include "engine/animation/NiAnimationLibrary.h"
#include "engine/animation/NiTransformController.h"
#include "engine/scene/NiAVObject.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

#include <cstdio>
#include <cstring>
#include <new>

NI_DEFINE_CLASS(NiMultiTargetTransformController, NiInterpController)

[[maybe_unused]] static const bool g_bNiMultiTargetTransformControllerLibrary = NiAnimationLibraryRegister();

NiMultiTargetTransformController::NiMultiTargetTransformController()
    : m_pspBlendInterps(nullptr), m_ppkTargets(nullptr), m_usNumInterps(0)
{
}

NiMultiTargetTransformController::~NiMultiTargetTransformController()
{
    FreeSlots();
}

// Returns the slots to their constructed state, for the destructor and for SetInterpolatorCount.
// The two arrays need different release calls: delete[] matches the new[] of the blend handles and
// drops their references, while the target array came from NiAllocBytes. The targets themselves
// are not released, because the slots hold plain pointers.
void NiMultiTargetTransformController::FreeSlots()
{
    delete[] m_pspBlendInterps;
    NiFreeBytes(m_ppkTargets);
    m_pspBlendInterps = nullptr;
    m_ppkTargets = nullptr;
    m_usNumInterps = 0;
}

// Discards the present slots first, so a second call with the same count still loses the blends
// and targets. Zero is a valid count and leaves no arrays.
bool NiMultiTargetTransformController::SetInterpolatorCount(uint16_t usCount)
{
    FreeSlots();
    if (usCount == 0)
        return true;
    // With 8-byte pointers, 3 slots take 24 bytes. On failure the count is still zero from
    // FreeSlots, so loops over the slots do nothing.
    m_ppkTargets = static_cast<NiAVObject**>(NiAllocBytes(usCount * sizeof(NiAVObject*)));
    if (!m_ppkTargets)
        return false;
    m_pspBlendInterps = new NiBlendTransformInterpolatorPtr[usCount];
    for (uint16_t us = 0; us < usCount; ++us) {
        m_pspBlendInterps[us] = new NiBlendTransformInterpolator;
        m_ppkTargets[us] = nullptr;
    }
    // Set last, once both arrays are filled, because the other methods take an index below the
    // count as usable in both.
    m_usNumInterps = usCount;
    return true;
}

// The pointer is stored without taking a reference, so a target must outlive its slot or be
// replaced by null.
void NiMultiTargetTransformController::SetTarget(uint16_t usIndex, NiAVObject* pkTarget)
{
    if (usIndex < m_usNumInterps)
        m_ppkTargets[usIndex] = pkTarget;
}

void NiMultiTargetTransformController::Update(float fTime)
{
    // The slot arrays themselves are read ahead of the slots (their first lines now, each next
    // line well before the prefetches below read it).
    constexpr uint16_t usArrayAhead = 16;
    // With 8-byte pointers, 8 entries fill one 64-byte cache line, so 20 slots cause requests at
    // entries 0 and 8. The main loop goes on from entry 16.
    for (uint16_t us = 0; us < usArrayAhead && us < m_usNumInterps; us += 8) {
        NiPrefetch(&m_ppkTargets[us]);
        NiPrefetch(&m_pspBlendInterps[us]);
    }
    // The first slots get no such head start inside the loop: their targets and blends are asked
    // for together here, and their items' interpolators as soon as the blends are read, instead
    // of one miss after another at the first slots of every controller.
    for (uint16_t us = 0; us < 4 && us < m_usNumInterps; ++us)
        PrefetchSlot(us);
    for (uint16_t us = 0; us < 2 && us < m_usNumInterps; ++us)
        m_pspBlendInterps[us]->PrefetchInterpolators();
    NiQuatTransform kValue;
    for (uint16_t us = 0; us < m_usNumInterps; ++us) {
        // The sum is computed as int and does not wrap near the top of uint16_t. With 20 slots the
        // test holds for us 0 to 3 and asks for entries 16 to 19.
        if (us + usArrayAhead < m_usNumInterps) {
            NiPrefetch(&m_ppkTargets[us + usArrayAhead]);
            NiPrefetch(&m_pspBlendInterps[us + usArrayAhead]);
        }
        NiAVObject* pkTarget = m_ppkTargets[us];
        // Each slot's target, blend, items and item interpolators are separate heap objects:
        // each is asked for a slot before its address is read (the target's flags and local
        // transform and the blend's own lines four slots ahead, the items three, the
        // interpolators two).
        if (us + 4 < m_usNumInterps)
            PrefetchSlot(us + 4);
        if (us + 3 < m_usNumInterps)
            m_pspBlendInterps[us + 3]->PrefetchItems();
        if (us + 2 < m_usNumInterps)
            m_pspBlendInterps[us + 2]->PrefetchInterpolators();
        // This test stands after the prefetches because a skipped slot must still start the loads
        // for the slots behind it.
        if (!pkTarget || !pkTarget->GetSelectiveUpdate())
            continue;
        // The slots hold blend transform interpolators of exactly that class (SetInterpolatorCount).
        if (m_pspBlendInterps[us]->NiBlendTransformInterpolator::UpdateTransform(fTime, pkTarget, kValue))
            NiTransformController::WriteTransform(pkTarget, kValue);
    }
}

void NiMultiTargetTransformController::PrefetchSlot(uint16_t usIndex) const
{
    // Of the target only the flags and the local transform right after them are read or written:
    // its first line (the object's head) is of no use to the update and is not asked for.
    if (NiAVObject* pkTarget = m_ppkTargets[usIndex]) {
        const char* pcLocal = reinterpret_cast<const char*>(&pkTarget->GetLocalTransformRef());
        // Starts two bytes early to take in the flags; the next call asks for the transform's last
        // byte. Together they cover the span when it crosses one cache line boundary.
        NiPrefetch(pcLocal - sizeof(uint16_t));
        NiPrefetch(pcLocal + sizeof(NiTransform) - 1);
    }
    NiBlendInterpolator::PrefetchOwnLines(m_pspBlendInterps[usIndex].Get());
}

bool NiMultiTargetTransformController::CheckTargetKind()
{
    return AcceptsTarget(m_pkTarget);
}

const char* NiMultiTargetTransformController::InterpolatorName(uint16_t usIndex) const
{
    NiAVObject* pkTarget = GetTarget(usIndex);
    return pkTarget ? pkTarget->GetName().c_str() : nullptr;
}

// Searches upward from slot 0 and compares case-sensitively, so of two targets with the same name
// the lower slot is found. Slots without a target are passed over.
uint16_t NiMultiTargetTransformController::InterpolatorIndex(const char* pcName) const
{
    if (!pcName)
        return INVALID_INDEX;
    for (uint16_t us = 0; us < m_usNumInterps; ++us) {
        const char* pcTarget = m_ppkTargets[us] ? m_ppkTargets[us]->GetName().c_str() : nullptr;
        if (pcTarget && std::strcmp(pcTarget, pcName) == 0)
            return us;
    }
    return INVALID_INDEX;
}

NiInterpolator* NiMultiTargetTransformController::InterpolatorAt(uint16_t usIndex) const
{
    return usIndex < m_usNumInterps ? m_pspBlendInterps[usIndex].Get() : nullptr;
}

// Merges the blends' key ranges into one: 0 to 2 and 1 to 5 give 0 to 5. Under a manager the
// stored range is left alone and the result is true; otherwise the range is rebuilt and the result
// is false.
bool NiMultiTargetTransformController::RefreshKeyTimeRange()
{
    if (GetManagerControlled())
        return true;
    m_fLoKeyTime = FLT_MAX;
    m_fHiKeyTime = -FLT_MAX;
    for (uint16_t us = 0; us < m_usNumInterps; ++us) {
        float fBegin = 0.0f, fEnd = 0.0f;
        m_pspBlendInterps[us]->GetKeyTimeRange(fBegin, fEnd);
        if (fBegin < m_fLoKeyTime)
            m_fLoKeyTime = fBegin;
        if (fEnd > m_fHiKeyTime)
            m_fHiKeyTime = fEnd;
    }
    // With no slots neither limit has moved, and the range becomes 0 to 0 instead of keeping the
    // inverted start values.
    if (m_fLoKeyTime == FLT_MAX && m_fHiKeyTime == -FLT_MAX)
        m_fLoKeyTime = m_fHiKeyTime = 0.0f;
    return false;
}

// Freezes the target's present transform into a new interpolator. An empty slot or an index past
// the count gives a default-built transform, not a null result.
NiInterpolatorPtr NiMultiTargetTransformController::MakePoseInterpolator(uint16_t usIndex)
{
    NiAVObject* pkTarget = GetTarget(usIndex);
    return new NiTransformInterpolator(pkTarget ? NiTransformController::ReadTransform(pkTarget) : NiQuatTransform());
}

// Hands out the slot's existing blend instead of building one, which is what connects a caller's
// interpolators to the object Update reads. The other arguments have no effect.
NiBlendInterpolatorPtr NiMultiTargetTransformController::MakeBlendInterpolator(uint16_t usIndex, bool, float,
                                                                               uint8_t) const
{
    return usIndex < m_usNumInterps ? m_pspBlendInterps[usIndex].Get() : nullptr;
}

void NiMultiTargetTransformController::CoverTimeRange(float fStart, float fEnd)
{
    for (uint16_t us = 0; us < m_usNumInterps; ++us)
        m_pspBlendInterps[us]->AddRangeBoundaryKeys(fStart, fEnd);
}

bool NiMultiTargetTransformController::AcceptsInterpolator(const NiInterpolator* pkInterpolator, uint16_t) const
{
    return pkInterpolator && pkInterpolator->SupportsTransform();
}

bool NiMultiTargetTransformController::AcceptsTarget(NiObjectNET* pkTarget) const
{
    return NiDynamicCast<NiAVObject>(pkTarget) != nullptr;
}

// The copy gets its own blends, filled in place, but its targets stay null until FixupCopy, as
// their copies may not exist yet. If the slots cannot be allocated, the copy is still returned,
// without slots.
NiObject* NiMultiTargetTransformController::CreateCopy(NiCopyContext& kContext)
{
    NiMultiTargetTransformController* pkCopy = new NiMultiTargetTransformController;
    CopyMembers(pkCopy, kContext);
    if (pkCopy->SetInterpolatorCount(m_usNumInterps)) {
        for (uint16_t us = 0; us < m_usNumInterps; ++us)
            m_pspBlendInterps[us]->CopyMembers(pkCopy->m_pspBlendInterps[us], kContext);
    }
    return pkCopy;
}

// Runs on the original and writes into its copy, found through kContext. A target with no copy
// there leaves the copy's slot null, so the copy does not drive the original's object.
void NiMultiTargetTransformController::FixupCopy(NiCopyContext& kContext)
{
    NiInterpController::FixupCopy(kContext);
    NiObject* pkSelfCopy = nullptr;
    NiMultiTargetTransformController* pkCopy = nullptr;
    if (kContext.GetCopy(this, pkSelfCopy))
        pkCopy = NiDynamicCast<NiMultiTargetTransformController>(pkSelfCopy);
    for (uint16_t us = 0; us < m_usNumInterps; ++us) {
        m_pspBlendInterps[us]->FixupCopy(kContext);
        NiObject* pkTargetCopy = nullptr;
        if (pkCopy && us < pkCopy->m_usNumInterps && m_ppkTargets[us] &&
            kContext.GetCopy(m_ppkTargets[us], pkTargetCopy))
            pkCopy->m_ppkTargets[us] = NiDynamicCast<NiAVObject>(pkTargetCopy);
    }
}

void NiMultiTargetTransformController::LoadBinary(NiObjectStream& kStream)
{
    NiInterpController::LoadBinary(kStream);
    uint16_t usCount = 0;
    kStream.Read(usCount);
    // A target link takes four bytes, so 40 bytes left in the record allow at most 10 slots.
    // Testing this first keeps a damaged count from causing a needless allocation.
    if (usCount > kStream.GetRecordBytesLeft() / 4 || !SetInterpolatorCount(usCount)) {
        kStream.SetFailed();
        return;
    }
    for (uint16_t us = 0; us < usCount && !kStream.HasFailed(); ++us)
        m_ppkTargets[us] = kStream.ReadObjectReferenceAs<NiAVObject>();
}

void NiMultiTargetTransformController::SaveBinary(NiObjectStream& kStream)
{
    NiInterpController::SaveBinary(kStream);
    kStream.Write(m_usNumInterps);
    for (uint16_t us = 0; us < m_usNumInterps; ++us)
        kStream.WriteLinkId(m_ppkTargets[us]);
}

bool NiMultiTargetTransformController::IsEqual(const NiObject* pkOther) const
{
    if (!NiInterpController::IsEqual(pkOther))
        return false;
    // The cast depends on the base comparison having turned away objects of another class.
    const NiMultiTargetTransformController* pkController =
        static_cast<const NiMultiTargetTransformController*>(pkOther);
    if (pkController->m_usNumInterps != m_usNumInterps)
        return false;
    for (uint16_t us = 0; us < m_usNumInterps; ++us) {
        const NiAVObject* pkA = m_ppkTargets[us];
        const NiAVObject* pkB = pkController->m_ppkTargets[us];
        // Two empty slots match; an empty slot against a filled one does not.
        if (!pkA || !pkB) {
            if (pkA || pkB)
                return false;
            continue;
        }
        if (!pkA->IsEqual(pkB))
            return false;
    }
    return true;
}

void NiMultiTargetTransformController::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiInterpController::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiMultiTargetTransformController"));
    kStrings.Append(NiMakeFieldStringU16("m_usNumInterps", m_usNumInterps));
    for (uint16_t us = 0; us < m_usNumInterps; ++us) {
        if (!m_ppkTargets[us])
            continue;
        // The longest possible name, Target65534, needs 12 bytes with its terminator.
        char acName[16];
        std::snprintf(acName, sizeof(acName), "Target%d", int(us));
        kStrings.Append(NiMakeFieldStringPointer(acName, m_ppkTargets[us]));
    }
}
