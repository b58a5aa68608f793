/*
 * Both methods must keep the same order, normal then constant; loading fills locals first, so a
 * failed read leaves m_kPlane as it was.
 */
#include "engine/scene/NiHalfSpace.h"

#include "engine/system/NiObjectStream.h"

bool NiHalfSpace::LoadBinary(NiObjectStream& kStream)
{
    NiPoint3 kNormal;
    float fConstant = 0.0f;
    if (!kStream.Read(kNormal) || !kStream.Read(fConstant))
        return false;
    m_kPlane = NiPlane(kNormal, fConstant);
    return true;
}

void NiHalfSpace::SaveBinary(NiObjectStream& kStream) const
{
    kStream.Write(m_kPlane.m_kNormal);
    kStream.Write(m_kPlane.m_fConstant);
}
