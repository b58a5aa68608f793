#include "engine/animation/NiBSplineCompTransformInterpolator.h"

#include "engine/animation/NiAnimationLibrary.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiBSplineCompTransformInterpolator, NiBSplineTransformInterpolator)

[[maybe_unused]] static const bool g_bNiBSplineCompTransformInterpolatorLibrary = NiAnimationLibraryRegister();

NiBSplineCompTransformInterpolator::NiBSplineCompTransformInterpolator()
    : m_afOffset{FLT_MAX, FLT_MAX, FLT_MAX}, m_afHalfRange{FLT_MAX, FLT_MAX, FLT_MAX}
{
}

NiBSplineCompTransformInterpolator::~NiBSplineCompTransformInterpolator() = default;

void NiBSplineCompTransformInterpolator::SetOffset(float fOffset, uint16_t usChannel)
{
    if (usChannel < 3)
        m_afOffset[usChannel] = fOffset;
}

void NiBSplineCompTransformInterpolator::SetHalfRange(float fHalfRange, uint16_t usChannel)
{
    if (usChannel < 3)
        m_afHalfRange[usChannel] = fHalfRange;
}

NiObject* NiBSplineCompTransformInterpolator::CreateCopy(NiCopyContext& kContext)
{
    NiBSplineCompTransformInterpolator* pkCopy = new NiBSplineCompTransformInterpolator;
    NiBSplineTransformInterpolator::CopyMembers(pkCopy, kContext);
    for (unsigned int ui = 0; ui < 3; ++ui) {
        pkCopy->m_afOffset[ui] = m_afOffset[ui];
        pkCopy->m_afHalfRange[ui] = m_afHalfRange[ui];
    }
    return pkCopy;
}

void NiBSplineCompTransformInterpolator::LoadBinary(NiObjectStream& kStream)
{
    NiBSplineTransformInterpolator::LoadBinary(kStream);
    for (unsigned int ui = 0; ui < 3; ++ui) {
        kStream.Read(m_afOffset[ui]);
        kStream.Read(m_afHalfRange[ui]);
    }
}

void NiBSplineCompTransformInterpolator::SaveBinary(NiObjectStream& kStream)
{
    NiBSplineTransformInterpolator::SaveBinary(kStream);
    for (unsigned int ui = 0; ui < 3; ++ui) {
        kStream.Write(m_afOffset[ui]);
        kStream.Write(m_afHalfRange[ui]);
    }
}

bool NiBSplineCompTransformInterpolator::IsEqual(const NiObject* pkOther) const
{
    if (!NiBSplineTransformInterpolator::IsEqual(pkOther))
        return false;
    const NiBSplineCompTransformInterpolator* pkInterp =
        static_cast<const NiBSplineCompTransformInterpolator*>(pkOther);
    for (unsigned int ui = 0; ui < 3; ++ui) {
        if (pkInterp->m_afOffset[ui] != m_afOffset[ui] || pkInterp->m_afHalfRange[ui] != m_afHalfRange[ui])
            return false;
    }
    return true;
}

void NiBSplineCompTransformInterpolator::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiBSplineTransformInterpolator::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiBSplineCompTransformInterpolator"));
}
