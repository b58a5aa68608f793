/*
 * Composes, applies and inverts transforms that rotate a point, then scale it, then translate it.
 * Products and inverses are built to agree with that order. The bulk loops are reached through
 * replaceable function pointers, which start at the plain versions here.
 */
#include "engine/system/NiTransform.h"

const NiTransform NiTransform::IDENTITY;

NiTransformPointsFunction NiTransformPoints = NiTransformPointsDefault;
NiTransformPointsFunction NiTransformVectors = NiTransformVectorsDefault;

void NiTransform::MakeIdentity()
{
    m_Rotate.MakeIdentity();
    m_Translate = NiPoint3::ZERO;
    m_fScale = 1.0f;
}

NiTransform NiTransform::operator*(const NiTransform& kOther) const
{
    NiTransform kProduct;
    kProduct.m_Rotate = m_Rotate * kOther.m_Rotate;
    // The other translation passes through this rotation and scale: with no rotation, scale 2 and
    // translation (1,0,0), an inner (3,0,0) gives (7,0,0).
    kProduct.m_Translate = m_Translate + m_fScale * (m_Rotate * kOther.m_Translate);
    kProduct.m_fScale = m_fScale * kOther.m_fScale;
    return kProduct;
}

NiPoint3 NiTransform::operator*(const NiPoint3& kPoint) const
{
    return m_fScale * (m_Rotate * kPoint) + m_Translate;
}

void NiTransform::Invert(NiTransform& kInverse) const
{
    kInverse.m_Rotate = m_Rotate.Transpose();
    kInverse.m_fScale = 1.0f / m_fScale;
    // Needs the inverse rotation and scale set above; unrotated, scale 2 and translation (4,0,0)
    // give (-2,0,0).
    kInverse.m_Translate = -(kInverse.m_fScale * (kInverse.m_Rotate * m_Translate));
}

NiTransform NiTransform::Inverse() const
{
    NiTransform kInverse;
    Invert(kInverse);
    return kInverse;
}

bool NiTransform::operator==(const NiTransform& kOther) const
{
    return m_Rotate == kOther.m_Rotate && m_Translate == kOther.m_Translate && m_fScale == kOther.m_fScale;
}

void NiTransformPointsDefault(unsigned short usCount, const NiPoint3* pkIn, NiPoint3* pkOut,
                              const NiTransform& kTransform)
{
    if (!pkIn || !pkOut)
        return;
    // Each result is complete before it is stored, so both pointers may name one array.
    for (unsigned short i = 0; i < usCount; ++i)
        pkOut[i] = kTransform * pkIn[i];
}

void NiTransformVectorsDefault(unsigned short usCount, const NiPoint3* pkIn, NiPoint3* pkOut,
                               const NiTransform& kTransform)
{
    if (!pkIn || !pkOut)
        return;
    for (unsigned short i = 0; i < usCount; ++i)
        pkOut[i] = kTransform.m_Rotate * pkIn[i];
}
