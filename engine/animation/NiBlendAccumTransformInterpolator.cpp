/*
 * Blends the motion of several interpolators into one running transform, so that movement carries
 * on across animation loops and changes of the item set. With one item, m_kAccumValue is a base
 * that is multiplied by the item's last value to give the result. With two or more it is the whole
 * result, and each update adds the weighted mix of the items' motions since their last update.
 * AddItem and RemoveItem convert between these two meanings when the count passes between one and
 * two. m_pkAccumItems runs parallel to the base class's m_pkItems, so both must keep the same size
 * and indices.
 */
#include "engine/animation/NiBlendAccumTransformInterpolator.h"

#include "engine/animation/NiAnimationLibrary.h"
#include "engine/animation/NiBlendTransformInterpolator.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

#include <utility>

NI_DEFINE_CLASS(NiBlendAccumTransformInterpolator, NiBlendInterpolator)

[[maybe_unused]] static const bool g_bNiBlendAccumTransformInterpolatorLibrary = NiAnimationLibraryRegister();

namespace {

bool AnyChannelValid(const NiQuatTransform& kValue)
{
    return !kValue.IsFullyInvalid();
}

// An invalid rotation is never converted; it gives the identity matrix.
NiMatrix3 RotationOrIdentity(const NiQuaternion& kRotate, bool bValid)
{
    NiMatrix3 kMatrix = NiMatrix3::IDENTITY;
    if (bValid)
        kRotate.ToRotation(kMatrix);
    return kMatrix;
}

// The motion from kFrom to kTo, its translation turned into the accumulation's frame.
NiQuatTransform FrameDelta(const NiQuatTransform& kFrom, const NiQuatTransform& kTo, const NiMatrix3& kFrame)
{
    // With no rotation and unit scale, going from x = 2 to x = 5 gives a translation of (3, 0, 0);
    // a frame turned by 90 degrees about z makes it (0, 3, 0).
    NiQuatTransform kInverse;
    kFrom.InvertChannels(kInverse);
    NiQuatTransform kDelta = kInverse.ComposeChannels(kTo);
    if (kDelta.IsTranslateValid())
        kDelta.m_kTranslate = kFrame * kDelta.m_kTranslate;
    return kDelta;
}

// Gives the turn from the animation's own space to the accumulated one, counting a missing
// rotation as none. With 90 degrees accumulated and a start pose at 30 degrees about the same
// axis, the frame is 60 degrees. The conjugate stands in for the inverse, which holds for unit
// quaternions only.
NiMatrix3 ReferenceFrame(const NiQuatTransform& kAccum, const NiQuatTransform& kStart)
{
    NiQuaternion kIdentity(1.0f, 0.0f, 0.0f, 0.0f);
    NiQuaternion kAccumRotate = kAccum.IsRotateValid() ? kAccum.m_kRotate : kIdentity;
    NiQuaternion kStartRotate = kStart.IsRotateValid() ? kStart.m_kRotate : kIdentity;
    return RotationOrIdentity(kAccumRotate, true) * RotationOrIdentity(kStartRotate.Conjugate(), true);
}

} // namespace

void NiBlendAccumTransformInterpolator::AccumItem::ClearValues()
{
    // Lower than or equal to every finite time, so the first update after a clear cannot be
    // mistaken for a wrap.
    m_fLastTime = -FLT_MAX;
    m_kLastValue = NiQuatTransform();
    m_kDelta = NiQuatTransform();
    m_kRefFrame = NiMatrix3::IDENTITY;
}

NiBlendAccumTransformInterpolator::NiBlendAccumTransformInterpolator()
    : m_pkAccumItems(nullptr), m_bAccumReset(false), m_pkUpdateTarget(nullptr)
{
}

NiBlendAccumTransformInterpolator::NiBlendAccumTransformInterpolator(bool bManagerControlled, float fWeightThreshold,
                                                                     uint8_t ucArraySize)
    : NiBlendInterpolator(bManagerControlled, fWeightThreshold, ucArraySize), m_pkAccumItems(nullptr),
      m_bAccumReset(false), m_pkUpdateTarget(nullptr)
{
    if (m_ucArraySize)
        m_pkAccumItems = new AccumItem[m_ucArraySize];
}

NiBlendAccumTransformInterpolator::~NiBlendAccumTransformInterpolator()
{
    delete[] m_pkAccumItems;
}

NiQuatTransform NiBlendAccumTransformInterpolator::Identity()
{
    return NiQuatTransform(NiPoint3(0.0f, 0.0f, 0.0f), NiQuaternion(1.0f, 0.0f, 0.0f, 0.0f), 1.0f);
}

// Starts from a default transform, which is what comes back for a null interpolator. The target
// passed on is set only while UpdateTransform runs.
NiQuatTransform NiBlendAccumTransformInterpolator::ValueAt(NiInterpolator* pkInterpolator, float fTime) const
{
    NiQuatTransform kValue;
    if (pkInterpolator)
        pkInterpolator->UpdateTransform(fTime, m_pkUpdateTarget, kValue);
    return kValue;
}

void NiBlendAccumTransformInterpolator::ResetAccumTransform()
{
    // For a single item the value is emptied, and UpdateSingle then builds a new base from the
    // item's current value. Otherwise motion goes on from the identity.
    m_kAccumValue = m_ucInterpCount == 1 ? NiQuatTransform() : Identity();
}

void NiBlendAccumTransformInterpolator::SetAccumTransform(const NiQuatTransform& kValue)
{
    // Parts that are not valid in kValue keep their accumulated value.
    if (kValue.IsTranslateValid())
        m_kAccumValue.SetTranslate(kValue.GetTranslate());
    if (kValue.IsRotateValid())
        m_kAccumValue.SetRotate(kValue.GetRotate());
    if (kValue.IsScaleValid())
        m_kAccumValue.SetScale(kValue.GetScale());
}

uint8_t NiBlendAccumTransformInterpolator::AddItem(NiInterpolator* pkInterpolator, float fWeight, int8_t cPriority,
                                                   float fEaseSpinner)
{
    // Taken before the base call, because the index of the lone item is needed below after a
    // second one has joined.
    uint8_t ucSingle = m_ucSingleIdx;
    uint8_t ucIndex = NiBlendInterpolator::AddItem(pkInterpolator, fWeight, cPriority, fEaseSpinner);
    if (ucIndex == INVALID_INDEX)
        return INVALID_INDEX;
    m_pkAccumItems[ucIndex].ClearValues();
    if (m_ucInterpCount == 1) {
        m_bAccumReset = true;
    } else if (m_ucInterpCount == 2 && ucSingle < m_ucArraySize) {
        // The base becomes the whole transform. With a base of x = -2 and a last value of x = 5,
        // the accumulated value becomes 3, which is what the single item last gave.
        const NiQuatTransform& kLast = m_pkAccumItems[ucSingle].m_kLastValue;
        if (AnyChannelValid(m_kAccumValue) && AnyChannelValid(kLast))
            m_kAccumValue = m_kAccumValue * kLast;
        // The item's last value is now part of the accumulation, so AdvanceItem must start it
        // afresh.
        m_pkAccumItems[ucSingle].ClearValues();
    }
    return ucIndex;
}

NiInterpolatorPtr NiBlendAccumTransformInterpolator::RemoveItem(uint8_t ucIndex)
{
    // Folds the last value in before the lone item goes, so that GetAccumTransform, which uses the
    // bare accumulation at a count of 0, still gives the same place.
    if (m_ucInterpCount == 1 && ucIndex == m_ucSingleIdx && ucIndex < m_ucArraySize) {
        const NiQuatTransform& kLast = m_pkAccumItems[ucIndex].m_kLastValue;
        if (AnyChannelValid(m_kAccumValue) && AnyChannelValid(kLast))
            m_kAccumValue = m_kAccumValue * kLast;
    }
    // Noted before the removal empties the slot. Removing from an empty slot must not restart an
    // item that was already alone.
    bool bHeld = ucIndex < m_ucArraySize && m_pkItems[ucIndex].m_spInterp;
    NiInterpolatorPtr spRemoved = NiBlendInterpolator::RemoveItem(ucIndex);
    if (m_ucInterpCount == 1 && bHeld && m_ucSingleIdx < m_ucArraySize) {
        m_bAccumReset = true;
        // m_kDelta held the motion of one step; UpdateSingle would take it for the motion of a
        // whole cycle.
        m_pkAccumItems[m_ucSingleIdx].ClearValues();
    }
    return spRemoved;
}

bool NiBlendAccumTransformInterpolator::GrowItemArray()
{
    // The base call changes m_ucArraySize, and only this many old entries exist to be moved.
    uint8_t ucOldSize = m_ucArraySize;
    if (!NiBlendInterpolator::GrowItemArray())
        return false;
    AccumItem* pkNew = new AccumItem[m_ucArraySize];
    for (uint8_t uc = 0; uc < ucOldSize; ++uc)
        pkNew[uc] = std::move(m_pkAccumItems[uc]);
    delete[] m_pkAccumItems;
    m_pkAccumItems = pkNew;
    return true;
}

bool NiBlendAccumTransformInterpolator::GetAccumTransform(NiQuatTransform& kValue) const
{
    if (m_kAccumValue.IsFullyInvalid())
        return false;
    if (m_ucInterpCount == 1 && m_ucSingleIdx < m_ucArraySize)
        kValue = m_kAccumValue * m_pkAccumItems[m_ucSingleIdx].m_kLastValue;
    else
        kValue = m_kAccumValue;
    return true;
}

bool NiBlendAccumTransformInterpolator::UpdateTransform(float fTime, NiObjectNET* pkTarget, NiQuatTransform& kValue)
{
    // Held for ValueAt during this call and cleared at the end, so no pointer to the target is
    // kept between updates.
    m_pkUpdateTarget = pkTarget;
    bool bResult = false;
    if (m_ucInterpCount == 1) {
        bResult = UpdateSingle(fTime, kValue);
    } else if (m_ucInterpCount >= 2) {
        // Must come before the loop, which skips items by their normalised weight.
        NormalizeWeights();
        for (uint8_t uc = 0; uc < m_ucArraySize; ++uc) {
            BlendItem& kItem = m_pkItems[uc];
            if (!kItem.m_spInterp || kItem.m_fNormWeight == 0.0f)
                continue;
            // Under a manager each item runs on its own time, and one whose time is still -FLT_MAX
            // is not advanced.
            float fItemTime = GetManagerControlled() ? kItem.UpdateTime() : fTime;
            if (fItemTime != -FLT_MAX)
                AdvanceItem(uc, fItemTime);
        }
        // Runs after every item has advanced, so all of them measure their motion against the same
        // accumulated value.
        bResult = UpdateMulti(kValue);
    }
    m_fLastTime = fTime;
    m_pkUpdateTarget = nullptr;
    return bResult;
}

bool NiBlendAccumTransformInterpolator::UpdateSingle(float fTime, NiQuatTransform& kValue)
{
    float fItemTime = fTime;
    if (!GetSingleUpdateTime(fItemTime) || m_ucSingleIdx >= m_ucArraySize)
        return false;
    AccumItem& kAccum = m_pkAccumItems[m_ucSingleIdx];
    NiInterpolator* pkInterp = m_pkItems[m_ucSingleIdx].m_spInterp;
    if (fItemTime != kAccum.m_fLastTime) {
        // Any step back in time counts as a wrap, whatever its size.
        if (fItemTime < kAccum.m_fLastTime) {
            // The animation wrapped: fold one whole cycle's motion in.
            if (kAccum.m_kDelta.IsFullyInvalid() && pkInterp) {
                // Worked out at the first wrap and kept until ClearValues, as one cycle's motion
                // does not depend on the current time.
                float fBegin = 0.0f, fEnd = 0.0f;
                pkInterp->GetKeyTimeRange(fBegin, fEnd);
                NiQuatTransform kStart = ValueAt(pkInterp, fBegin);
                NiQuatTransform kEnd = ValueAt(pkInterp, fEnd);
                NiQuatTransform kInverse;
                kStart.Invert(kInverse);
                // Multiplied by the start pose this gives the end pose again, so the wrap leaves
                // no jump. For a move from x = 0 to x = 10 with a base of 0, a wrap to x = 0.5
                // moves the base to 10 and the result to 10.5.
                kAccum.m_kDelta = kEnd * kInverse;
            }
            if (AnyChannelValid(m_kAccumValue))
                m_kAccumValue = m_kAccumValue * kAccum.m_kDelta;
        }
        kAccum.m_kLastValue = ValueAt(pkInterp, fItemTime);
    }
    kAccum.m_fLastTime = fItemTime;
    if (m_bAccumReset || m_kAccumValue.IsFullyInvalid()) {
        NiQuatTransform kInverse;
        kAccum.m_kLastValue.Invert(kInverse);
        // Takes the item's present value out of the base, so the result starts at the identity or
        // stays at the earlier accumulation. With 3 accumulated and an item at x = 7 the base
        // becomes -4, and -4 + 7 is 3 again.
        m_kAccumValue = m_kAccumValue.IsFullyInvalid() ? kInverse : m_kAccumValue * kInverse;
        m_bAccumReset = false;
    }
    if (m_kAccumValue.IsFullyInvalid())
        return false;
    kValue = m_kAccumValue * kAccum.m_kLastValue;
    return true;
}

// Leaves in m_kDelta the item's motion since its last update, for UpdateMulti to mix, and moves
// the item's last value and time forward.
void NiBlendAccumTransformInterpolator::AdvanceItem(uint8_t ucIndex, float fTime)
{
    AccumItem& kAccum = m_pkAccumItems[ucIndex];
    NiInterpolator* pkInterp = m_pkItems[ucIndex].m_spInterp;
    if (!pkInterp || fTime == kAccum.m_fLastTime) {
        // No time has passed, so the old delta must not be added a second time. The identity
        // enters the mix as an item standing still.
        kAccum.m_kDelta = Identity();
        kAccum.m_fLastTime = fTime;
        return;
    }
    // A fresh item takes its present value as the starting point, so the forward step below finds
    // no motion and the result does not jump.
    if (m_bAccumReset || kAccum.m_kLastValue.IsFullyInvalid()) {
        m_bAccumReset = false;
        kAccum.m_kLastValue = ValueAt(pkInterp, fTime);
        kAccum.m_kRefFrame = ReferenceFrame(m_kAccumValue, kAccum.m_kLastValue);
    }
    if (fTime >= kAccum.m_fLastTime) {
        NiQuatTransform kCurrent = ValueAt(pkInterp, fTime);
        kAccum.m_kDelta = FrameDelta(kAccum.m_kLastValue, kCurrent, kAccum.m_kRefFrame);
        kAccum.m_kLastValue = kCurrent;
    } else {
        float fBegin = 0.0f, fEnd = 0.0f;
        pkInterp->GetKeyTimeRange(fBegin, fEnd);
        NiQuatTransform kEnd = ValueAt(pkInterp, fEnd);
        NiQuatTransform kBegin = ValueAt(pkInterp, fBegin);
        NiQuatTransform kCurrent = ValueAt(pkInterp, fTime);
        // The wrap is split in two: from the last value to the end, then from the beginning to
        // now. With x last at 9, an end of 10, a beginning of 0 and a present 0.5, the motion is 1
        // + 0.5 = 1.5. This first half needs the old frame, so it comes before the frame is
        // replaced.
        NiQuatTransform kToEnd = FrameDelta(kAccum.m_kLastValue, kEnd, kAccum.m_kRefFrame);
        // The second half starts from the rotation of the first key, so its translation needs a
        // frame built on that pose.
        kAccum.m_kRefFrame = ReferenceFrame(m_kAccumValue, kBegin);
        NiQuatTransform kFromBegin = FrameDelta(kBegin, kCurrent, kAccum.m_kRefFrame);
        kAccum.m_kDelta = kToEnd.ComposeChannels(kFromBegin);
        kAccum.m_kLastValue = kCurrent;
    }
    kAccum.m_fLastTime = fTime;
}

bool NiBlendAccumTransformInterpolator::UpdateMulti(NiQuatTransform& kValue)
{
    bool bPoses = false;
    // With nothing accumulated yet, the items' full values are mixed onto the identity, which sets
    // the starting pose. Later updates add deltas only.
    if (m_kAccumValue.IsFullyInvalid()) {
        m_kAccumValue = Identity();
        bPoses = true;
    }
    NiBlendTransformInterpolator::TransformMix kMix;
    for (uint8_t uc = 0; uc < m_ucArraySize; ++uc) {
        const BlendItem& kItem = m_pkItems[uc];
        // The negated test also leaves out a weight that is not a number.
        if (!kItem.m_spInterp || !(kItem.m_fNormWeight > 0.0f))
            continue;
        kMix.Add(bPoses ? m_pkAccumItems[uc].m_kLastValue : m_pkAccumItems[uc].m_kDelta, kItem.m_fNormWeight);
    }
    NiQuatTransform kBlended;
    if (!kMix.Finish(kBlended))
        return false;
    m_kAccumValue = m_kAccumValue.ComposeChannels(kBlended);
    if (m_kAccumValue.IsFullyInvalid())
        return false;
    kValue = m_kAccumValue;
    return true;
}

NiObject* NiBlendAccumTransformInterpolator::CreateCopy(NiCopyContext& kContext)
{
    NiBlendAccumTransformInterpolator* pkCopy = new NiBlendAccumTransformInterpolator;
    CopyMembers(pkCopy, kContext);
    if (m_ucArraySize) {
        // The destructor deletes the array, so the copy needs one of its own.
        pkCopy->m_pkAccumItems = new AccumItem[m_ucArraySize];
        for (uint8_t uc = 0; uc < m_ucArraySize; ++uc)
            pkCopy->m_pkAccumItems[uc] = m_pkAccumItems[uc];
    }
    pkCopy->m_kAccumValue = m_kAccumValue;
    return pkCopy;
}

void NiBlendAccumTransformInterpolator::LoadBinary(NiObjectStream& kStream)
{
    NiBlendInterpolator::LoadBinary(kStream);
    // The base part has just read the array size, so the old entries are replaced by a set that
    // matches it.
    delete[] m_pkAccumItems;
    m_pkAccumItems = m_ucArraySize ? new AccumItem[m_ucArraySize] : nullptr;
    // A failed stream ends the loop early, and the remaining entries keep their constructed state.
    for (uint8_t uc = 0; uc < m_ucArraySize && !kStream.HasFailed(); ++uc) {
        m_pkAccumItems[uc].m_kLastValue.LoadBinary(kStream);
        m_pkAccumItems[uc].m_kDelta.LoadBinary(kStream);
        kStream.Read(m_pkAccumItems[uc].m_kRefFrame);
    }
    m_kAccumValue.LoadBinary(kStream);
    m_bAccumReset = false;
}

void NiBlendAccumTransformInterpolator::SaveBinary(NiObjectStream& kStream)
{
    NiBlendInterpolator::SaveBinary(kStream);
    // The record holds no per-item time and no reset flag; the order of the three fields must
    // match LoadBinary.
    for (uint8_t uc = 0; uc < m_ucArraySize; ++uc) {
        m_pkAccumItems[uc].m_kLastValue.SaveBinary(kStream);
        m_pkAccumItems[uc].m_kDelta.SaveBinary(kStream);
        kStream.Write(m_pkAccumItems[uc].m_kRefFrame);
    }
    m_kAccumValue.SaveBinary(kStream);
}

bool NiBlendAccumTransformInterpolator::IsEqual(const NiObject* pkOther) const
{
    // The per-item values take no part in the comparison, only the accumulated transform.
    return NiBlendInterpolator::IsEqual(pkOther) &&
           static_cast<const NiBlendAccumTransformInterpolator*>(pkOther)->m_kAccumValue == m_kAccumValue;
}

void NiBlendAccumTransformInterpolator::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiBlendInterpolator::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiBlendAccumTransformInterpolator"));
    m_kAccumValue.AppendFieldStrings(kStrings);
}
