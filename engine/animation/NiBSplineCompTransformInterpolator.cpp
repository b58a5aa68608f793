/*
 * Holds an offset and half-range for each of three compact channels: translation is 0, rotation 1
 * and scale 2. OffsetOf and HalfRangeOf turn a channel number into a pointer to the matching
 * field, and the getters, setters, copying, streaming and comparing all go through them. The
 * channel order is thus fixed in those two tables, and with it the order of the saved floats.
 */
#include "engine/animation/NiBSplineCompTransformInterpolator.h"

#include "engine/animation/NiAnimationLibrary.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiBSplineCompTransformInterpolator, NiBSplineTransformInterpolator)

[[maybe_unused]] static const bool g_bNiBSplineCompTransformInterpolatorLibrary = NiAnimationLibraryRegister();

NiBSplineCompTransformInterpolator::NiBSplineCompTransformInterpolator()
    : m_fTransOffset(FLT_MAX), m_fTransHalfRange(FLT_MAX), m_fRotOffset(FLT_MAX), m_fRotHalfRange(FLT_MAX),
      m_fScaleOffset(FLT_MAX), m_fScaleHalfRange(FLT_MAX)
{
}

float* NiBSplineCompTransformInterpolator::OffsetOf(uint16_t usChannel)
{
    // The position in this table is the channel number, so channel 1 yields &m_fRotOffset.
    // Reordering it would change the file layout as well, and HalfRangeOf must use the same order.
    float* apfOffsets[] = {&m_fTransOffset, &m_fRotOffset, &m_fScaleOffset};
    // Null marks a channel of 3 or above; the getters turn it into FLT_MAX and the setters into no
    // action.
    return usChannel < 3 ? apfOffsets[usChannel] : nullptr;
}

float* NiBSplineCompTransformInterpolator::HalfRangeOf(uint16_t usChannel)
{
    float* apfHalfRanges[] = {&m_fTransHalfRange, &m_fRotHalfRange, &m_fScaleHalfRange};
    return usChannel < 3 ? apfHalfRanges[usChannel] : nullptr;
}

float NiBSplineCompTransformInterpolator::GetOffset(uint16_t usChannel) const
{
    // The cast only lets a const method share the lookup; the field is read and not written.
    const float* pf = const_cast<NiBSplineCompTransformInterpolator*>(this)->OffsetOf(usChannel);
    return pf ? *pf : FLT_MAX;
}

float NiBSplineCompTransformInterpolator::GetHalfRange(uint16_t usChannel) const
{
    const float* pf = const_cast<NiBSplineCompTransformInterpolator*>(this)->HalfRangeOf(usChannel);
    return pf ? *pf : FLT_MAX;
}

NiBSplineCompTransformInterpolator::~NiBSplineCompTransformInterpolator() = default;

void NiBSplineCompTransformInterpolator::SetOffset(float fOffset, uint16_t usChannel)
{
    if (float* pf = OffsetOf(usChannel))
        *pf = fOffset;
}

void NiBSplineCompTransformInterpolator::SetHalfRange(float fHalfRange, uint16_t usChannel)
{
    if (float* pf = HalfRangeOf(usChannel))
        *pf = fHalfRange;
}

NiObject* NiBSplineCompTransformInterpolator::CreateCopy(NiCopyContext& kContext)
{
    NiBSplineCompTransformInterpolator* pkCopy = new NiBSplineCompTransformInterpolator;
    NiBSplineTransformInterpolator::CopyMembers(pkCopy, kContext);
    // All three pairs are copied, including those still at FLT_MAX, so an unset channel stays
    // unset in the copy.
    for (uint16_t us = 0; us < 3; ++us) {
        pkCopy->SetOffset(GetOffset(us), us);
        pkCopy->SetHalfRange(GetHalfRange(us), us);
    }
    return pkCopy;
}

void NiBSplineCompTransformInterpolator::LoadBinary(NiObjectStream& kStream)
{
    NiBSplineTransformInterpolator::LoadBinary(kStream);
    for (uint16_t us = 0; us < 3; ++us) {
        // Dereferenced without a null check because us stays below 3. The offset and half-range
        // alternate per channel, as SaveBinary writes them.
        kStream.Read(*OffsetOf(us));
        kStream.Read(*HalfRangeOf(us));
    }
}

void NiBSplineCompTransformInterpolator::SaveBinary(NiObjectStream& kStream)
{
    NiBSplineTransformInterpolator::SaveBinary(kStream);
    for (uint16_t us = 0; us < 3; ++us) {
        kStream.Write(GetOffset(us));
        kStream.Write(GetHalfRange(us));
    }
}

bool NiBSplineCompTransformInterpolator::IsEqual(const NiObject* pkOther) const
{
    if (!NiBSplineTransformInterpolator::IsEqual(pkOther))
        return false;
    const NiBSplineCompTransformInterpolator* pkInterp =
        static_cast<const NiBSplineCompTransformInterpolator*>(pkOther);
    for (uint16_t us = 0; us < 3; ++us) {
        // One differing float in any channel is enough to make the objects unequal.
        if (pkInterp->GetOffset(us) != GetOffset(us) || pkInterp->GetHalfRange(us) != GetHalfRange(us))
            return false;
    }
    return true;
}

void NiBSplineCompTransformInterpolator::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiBSplineTransformInterpolator::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiBSplineCompTransformInterpolator"));
}
