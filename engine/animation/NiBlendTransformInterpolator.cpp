/*
 * Blends the transforms of several interpolators into one value by weight. UpdateTransform picks a
 * path by the number of items: a single item is passed straight through, while two or more have
 * their weights normalised and are then summed. A pair of key-based linear items is tried on an
 * SSE2 path first, and UpdateMulti handles what that path turns down. A missing translation,
 * rotation or scale is marked by -FLT_MAX inside the value, so the paths have to agree on that
 * marker.
 */
#include "engine/animation/NiBlendTransformInterpolator.h"

#include "engine/animation/NiAnimationLibrary.h"
#include "engine/animation/NiTransformInterpolator.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiBlendTransformInterpolator, NiBlendInterpolator)

[[maybe_unused]] static const bool g_bNiBlendTransformInterpolatorLibrary = NiAnimationLibraryRegister();

namespace {

// An item's transform. Key-based transform interpolators of exactly that class, the item of
// nearly every blended bone, are updated without the virtual call, inline.
NI_HOT_INLINE bool BlendTransformItemValue(NiInterpolator* pkInterp, bool bPlainTransform, float fTime,
                                           NiObjectNET* pkTarget, NiQuatTransform& kValue)
{
    // The class-qualified call skips virtual dispatch, so bPlainTransform may be true only for an
    // object that is exactly a NiTransformInterpolator; for a derived class it would bypass an
    // override.
    if (bPlainTransform)
        return static_cast<NiTransformInterpolator*>(pkInterp)->NiTransformInterpolator::UpdateTransform(
            fTime, pkTarget, kValue);
    return pkInterp->UpdateTransform(fTime, pkTarget, kValue);
}

} // namespace

NiBlendTransformInterpolator::NiBlendTransformInterpolator()
{
}

NiBlendTransformInterpolator::NiBlendTransformInterpolator(bool bManagerControlled, float fWeightThreshold,
                                                           uint8_t ucArraySize)
    : NiBlendInterpolator(bManagerControlled, fWeightThreshold, ucArraySize)
{
}

NiBlendTransformInterpolator::~NiBlendTransformInterpolator() = default;

bool NiBlendTransformInterpolator::UpdateTransform(float fTime, NiObjectNET* pkTarget, NiQuatTransform& kValue)
{
    // With no items the result is false and kValue stays as the caller passed it.
    bool bResult = false;
    if (m_ucInterpCount == 1) {
        bResult = UpdateSingle(fTime, pkTarget, kValue);
    } else if (m_ucInterpCount >= 2) {
        // Both multi-item paths read m_fNormWeight, so the weights must be normalised before
        // either runs.
        NormalizeWeights();
        bResult = (m_ucArraySize == 2 && UpdatePlainPair(fTime, pkTarget, kValue)) ||
                  UpdateMulti(fTime, pkTarget, kValue);
    }
    m_fLastTime = fTime;
    return bResult;
}

bool NiBlendTransformInterpolator::UpdateSingle(float fTime, NiObjectNET* pkTarget, NiQuatTransform& kValue)
{
    float fItemTime = fTime;
    // The item writes to a local, so a failed update can't leave half a value in kValue.
    NiQuatTransform kItemValue;
    const BlendItem* pkSingle = m_ucSingleIdx < m_ucArraySize ? &m_pkItems[m_ucSingleIdx] : nullptr;
    // The plain flag belongs to the item, not to the cached m_pkSingleInterp, so it counts only
    // while the indexed item holds that same interpolator. Otherwise the virtual call is used.
    bool bPlain = pkSingle && pkSingle->m_spInterp.Get() == m_pkSingleInterp && pkSingle->m_bPlainTransform;
    if (m_pkSingleInterp && GetSingleUpdateTime(fItemTime) &&
        BlendTransformItemValue(m_pkSingleInterp, bPlain, fItemTime, pkTarget, kItemValue)) {
        kValue = kItemValue;
        return true;
    }
    // Marks all three channels as absent; x alone stands for the whole vector or quaternion.
    kValue.m_kTranslate.x = -FLT_MAX;
    kValue.m_kRotate.x = -FLT_MAX;
    kValue.m_fScale = -FLT_MAX;
    return false;
}

bool NiBlendTransformInterpolator::UpdateMulti(float fTime, NiObjectNET* pkTarget, NiQuatTransform& kValue)
{
    TransformMix kMix;
    for (uint8_t uc = 0; uc < m_ucArraySize; ++uc) {
        BlendItem& kItem = m_pkItems[uc];
        // Written as !(w > 0) so that a NaN weight is skipped too. A skipped item leaves the
        // totals alone, unlike one that fails below.
        if (!kItem.m_spInterp || !(kItem.m_fNormWeight > 0.0f))
            continue;
        float fItemTime = fTime;
        if (!GetUpdateTimeForItem(fItemTime, kItem)) {
            // A failed item of weight 0.25 lowers the translate and scale totals from 1 to 0.75;
            // Finish divides by them, so the other items fill the gap.
            kMix.AddFailed(kItem.m_fNormWeight);
            continue;
        }
        // Apart, so that the plain interpolator's value stays in registers: the virtual call's
        // output has to live in memory.
        if (kItem.m_bPlainTransform) {
            NiQuatTransform kPlainValue;
            if (static_cast<NiTransformInterpolator*>(kItem.m_spInterp.Get())
                    ->NiTransformInterpolator::UpdateTransform(fItemTime, pkTarget, kPlainValue))
                kMix.Add(kPlainValue, kItem.m_fNormWeight);
            else
                kMix.AddFailed(kItem.m_fNormWeight);
            continue;
        }
        NiQuatTransform kItemValue;
        if (kItem.m_spInterp->UpdateTransform(fItemTime, pkTarget, kItemValue))
            kMix.Add(kItemValue, kItem.m_fNormWeight);
        else
            kMix.AddFailed(kItem.m_fNormWeight);
    }
    return kMix.Finish(kValue);
}

bool NiBlendTransformInterpolator::UpdatePlainPair(float fTime, [[maybe_unused]] NiObjectNET* pkTarget,
                                                   NiQuatTransform& kValue)
{
#if defined(__SSE2__)
    const BlendItem& kA = m_pkItems[0];
    const BlendItem& kB = m_pkItems[1];
    const float fWeightA = kA.m_fNormWeight;
    const float fWeightB = kB.m_fNormWeight;
    // The tests from here to the packed-row check come before either interpolator is updated, so a
    // pair turned down by them is updated once, by UpdateMulti.
    if (!kA.m_bPlainTransform || !kB.m_bPlainTransform || !(fWeightA > 0.0f) || !(fWeightB > 0.0f))
        return false;
    float fTimeA = fTime;
    float fTimeB = fTime;
    if (GetManagerControlled()) {
        fTimeA = kA.UpdateTime();
        fTimeB = kB.UpdateTime();
    }
    if (fTimeA == -FLT_MAX || fTimeB == -FLT_MAX)
        return false;
    NiTransformInterpolator* pkA = static_cast<NiTransformInterpolator*>(kA.m_spInterp.Get());
    NiTransformInterpolator* pkB = static_cast<NiTransformInterpolator*>(kB.m_spInterp.Get());
    if (!pkA->IsPackedLinear() || !pkB->IsPackedLinear() || !NiAnimationKey::OwnLinearRows())
        return false;

    __m128 kTranslateA, kRotateA, kTranslateB, kRotateB;
    float fScaleA, fScaleB;
    const bool bA = pkA->UpdatePackedLinear(fTimeA, kTranslateA, kRotateA, fScaleA);
    const bool bB = pkB->UpdatePackedLinear(fTimeB, kTranslateB, kRotateB, fScaleB);
    // The rotation register holds w, x, y, z, the order store writes it in, so lane 1 is x, the
    // component that carries the marker.
    auto valid = [](__m128 kTranslate, __m128 kRotate) {
        return _mm_cvtss_f32(kTranslate) != -FLT_MAX &&
               _mm_cvtss_f32(_mm_shuffle_ps(kRotate, kRotate, _MM_SHUFFLE(1, 1, 1, 1))) != -FLT_MAX;
    };
    auto store = [](__m128 kTranslate, __m128 kRotate, float fScale, NiQuatTransform& kTo) {
        // Translation goes out as two floats plus one, because a four-float store would write past
        // z.
        _mm_storel_pi(reinterpret_cast<__m64*>(&kTo.m_kTranslate.x), kTranslate);
        _mm_store_ss(&kTo.m_kTranslate.z, _mm_movehl_ps(kTranslate, kTranslate));
        _mm_storeu_ps(&kTo.m_kRotate.w, kRotate);
        kTo.m_fScale = fScale;
    };
    const bool bScale = fScaleA != -FLT_MAX;
    if (!bA || !bB || !valid(kTranslateA, kRotateA) || !valid(kTranslateB, kRotateB) ||
        bScale != (fScaleB != -FLT_MAX)) {
        // A channel missing somewhere: the general mix.
        TransformMix kMix;
        NiQuatTransform kItemValue;
        // If B, at weight 0.75, has no scale, the scale total falls to 0.25, and A's scale times
        // 0.25 divided by that gives A's scale back.
        store(kTranslateA, kRotateA, fScaleA, kItemValue);
        if (bA)
            kMix.Add(kItemValue, fWeightA);
        else
            kMix.AddFailed(fWeightA);
        store(kTranslateB, kRotateB, fScaleB, kItemValue);
        if (bB)
            kMix.Add(kItemValue, fWeightB);
        else
            kMix.AddFailed(fWeightB);
        return kMix.Finish(kValue);
    }

    // Both give translation and rotation, and both or neither a scale: the mix's sums in its
    // order (from zero, the second rotation turned to the first's side), no total below one to
    // divide by, and Normalize's 1 / sqrt.
    const __m128 kZero = _mm_setzero_ps();
    const __m128 kWeightA = _mm_set1_ps(fWeightA);
    const __m128 kWeightB = _mm_set1_ps(fWeightB);
    const __m128 kTranslate =
        _mm_add_ps(_mm_add_ps(kZero, _mm_mul_ps(kTranslateA, kWeightA)), _mm_mul_ps(kTranslateB, kWeightB));
    __m128 kRotate = _mm_add_ps(kZero, _mm_mul_ps(kRotateA, kWeightA));
    // q and -q are the same rotation, but summed with opposite signs they would cancel. A's weight
    // is positive, so using the weighted A does not change the sign of the dot product.
    if (NiPackedDot(kRotateB, kRotate) < 0.0f)
        kRotateB = _mm_xor_ps(kRotateB, _mm_set1_ps(-0.0f));
    kRotate = _mm_add_ps(kRotate, _mm_mul_ps(kRotateB, kWeightB));
    const float fLength = _mm_cvtss_f32(_mm_sqrt_ss(_mm_set_ss(NiPackedDot(kRotate, kRotate))));
    kRotate = _mm_mul_ps(kRotate, _mm_set1_ps(1.0f / fLength));
    // Scales 2 and 1 at weights 0.25 and 0.75 give 0.5 + 0.75 = 1.25. Without scales the marker is
    // passed on unweighted, since -FLT_MAX times a weight would no longer read as absent.
    const float fScale = bScale ? (0.0f + fScaleA * fWeightA) + fScaleB * fWeightB : -FLT_MAX;
    store(kTranslate, kRotate, fScale, kValue);
    return true;
#else
    (void)fTime;
    (void)kValue;
    return false;
#endif
}

NiObject* NiBlendTransformInterpolator::CreateCopy(NiCopyContext& kContext)
{
    NiBlendTransformInterpolator* pkCopy = new NiBlendTransformInterpolator;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiBlendTransformInterpolator::CopyMembers(NiBlendTransformInterpolator* pkDest, NiCopyContext& kContext)
{
    // This class has no data members of its own, so the base copies everything there is.
    NiBlendInterpolator::CopyMembers(pkDest, kContext);
}

void NiBlendTransformInterpolator::LoadBinary(NiObjectStream& kStream)
{
    NiBlendInterpolator::LoadBinary(kStream);
    // Files of 10.1.0.109 and older carry a transform that is no longer used.
    if (kStream.GetFileVersion() <= 0x0A01006D) {
        // The value is dropped but its bytes must be consumed, or whatever follows in the stream
        // would be read from the wrong place. The version is packed a byte per part: 0x0A is 10
        // and 0x6D is 109.
        NiQuatTransform kDiscarded;
        kDiscarded.LoadBinary(kStream);
    }
}

void NiBlendTransformInterpolator::SaveBinary(NiObjectStream& kStream)
{
    NiBlendInterpolator::SaveBinary(kStream);
}

bool NiBlendTransformInterpolator::IsEqual(const NiObject* pkOther) const
{
    if (!NiBlendInterpolator::IsEqual(pkOther))
        return false;
    return true;
}

void NiBlendTransformInterpolator::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiBlendInterpolator::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiBlendTransformInterpolator"));
}
