/*
 * Implements the storage, comparison and fitting of simple shapes, plus a function for barycentric
 * weights. Each shape reads its fields in the order it writes them, with no tag or version in
 * between, so a load and its matching save must change together. Loads stop at the first failed
 * read and leave the earlier fields already overwritten. Equality compares floats exactly, without
 * tolerance.
 */
#include "engine/collision/NiShapePrims.h"

#include "engine/system/NiMatrix3.h"
#include "engine/system/NiObjectStream.h"

#include <cfloat>

bool NiSegPrim::LoadBinary(NiObjectStream& kStream)
{
    return kStream.Read(m_kOrigin) && kStream.Read(m_kDirection);
}

void NiSegPrim::SaveBinary(NiObjectStream& kStream) const
{
    kStream.Write(m_kOrigin);
    kStream.Write(m_kDirection);
}

bool NiSegPrim::operator==(const NiSegPrim& kOther) const
{
    return m_kOrigin == kOther.m_kOrigin && m_kDirection == kOther.m_kDirection;
}

NiTriPrim NiTriPrim::FromVertices(const NiPoint3& kV0, const NiPoint3& kV1, const NiPoint3& kV2)
{
    // The triangle is kept as one corner and two edges: corners (1,0,0), (3,0,0), (1,2,0) become
    // origin (1,0,0) with edges (2,0,0) and (0,2,0).
    return NiTriPrim(kV0, kV1 - kV0, kV2 - kV0);
}

NiPoint3 NiTriPrim::GetNormal() const
{
    return m_kEdge0.UnitCross(m_kEdge1);
}

bool NiTriPrim::LoadBinary(NiObjectStream& kStream)
{
    return kStream.Read(m_kOrigin) && kStream.Read(m_kEdge0) && kStream.Read(m_kEdge1);
}

void NiTriPrim::SaveBinary(NiObjectStream& kStream) const
{
    kStream.Write(m_kOrigin);
    kStream.Write(m_kEdge0);
    kStream.Write(m_kEdge1);
}

bool NiTriPrim::operator==(const NiTriPrim& kOther) const
{
    return m_kOrigin == kOther.m_kOrigin && m_kEdge0 == kOther.m_kEdge0 && m_kEdge1 == kOther.m_kEdge1;
}

void NiBoxPrim::FitToPoints(unsigned short usCount, const NiPoint3* pkPoints)
{
    // With no points the box keeps its previous values; the code below reads the first point and
    // divides by the count.
    if (usCount == 0 || !pkPoints)
        return;
    NiPoint3 kMean;
    NiPoint3 kMin = pkPoints[0];
    NiPoint3 kMax = pkPoints[0];
    for (unsigned int i = 0; i < usCount; ++i) {
        kMean += pkPoints[i];
        for (int k = 0; k < 3; ++k) {
            if (pkPoints[i][k] < kMin[k])
                kMin[k] = pkPoints[i][k];
            if (pkPoints[i][k] > kMax[k])
                kMax[k] = pkPoints[i][k];
        }
    }
    kMean *= 1.0f / usCount;

    // When the points have no spread along some world axis, the box takes the world axes and the
    // eigenvector step is skipped. The test is exact, so points on a tilted plane do not come this
    // way.
    if (kMin.x == kMax.x || kMin.y == kMax.y || kMin.z == kMax.z) {
        m_kCenter = kMean;
        m_akAxis[0] = NiPoint3::UNIT_X;
        m_akAxis[1] = NiPoint3::UNIT_Y;
        m_akAxis[2] = NiPoint3::UNIT_Z;
        for (int k = 0; k < 3; ++k) {
            float fHalf = (kMax[k] - kMin[k]) * 0.5f;
            // A zero half-range becomes 0.1, so points that all have z 2 give a box 0.2 thick in
            // z.
            m_afExtent[k] = fHalf > 0.0f ? fHalf : 0.1f;
        }
        return;
    }

    NiMatrix3 kCovariance;
    for (unsigned int i = 0; i < usCount; ++i) {
        NiPoint3 kD = pkPoints[i] - kMean;
        for (int r = 0; r < 3; ++r) {
            // The sums are not divided by the count: that would scale the eigenvalues, which go
            // unused, and leave the eigenvectors as they are.
            for (int c = 0; c < 3; ++c)
                kCovariance.m_pEntry[r][c] += kD[r] * kD[c];
        }
    }
    NiPoint3 kValues;
    NiMatrix3 kVectors;
    kCovariance.EigenSolveSymmetric(kValues, kVectors);

    float afMin[3] = {FLT_MAX, FLT_MAX, FLT_MAX};
    // The maximum starts at -FLT_MAX because FLT_MIN is a small positive number and would hide
    // negative projections.
    float afMax[3] = {-FLT_MAX, -FLT_MAX, -FLT_MAX};
    for (int k = 0; k < 3; ++k)
        m_akAxis[k] = kVectors.GetRow(k);
    for (unsigned int i = 0; i < usCount; ++i) {
        NiPoint3 kD = pkPoints[i] - kMean;
        for (int k = 0; k < 3; ++k) {
            float fP = kD * m_akAxis[k];
            if (fP < afMin[k])
                afMin[k] = fP;
            if (fP > afMax[k])
                afMax[k] = fP;
        }
    }
    m_kCenter = kMean;
    for (int k = 0; k < 3; ++k) {
        // The mean is rarely midway between the extremes, so the centre moves to the middle of
        // each range. Projections from -1 to 3 shift it by 1 along that axis and give an extent of
        // 2.
        m_kCenter += m_akAxis[k] * ((afMin[k] + afMax[k]) * 0.5f);
        m_afExtent[k] = (afMax[k] - afMin[k]) * 0.5f;
    }
}

bool NiBoxPrim::LoadBinary(NiObjectStream& kStream)
{
    static const unsigned int s_auiFloat[] = {4};
    return kStream.Read(m_kCenter) && kStream.Read(m_akAxis[0]) && kStream.Read(m_akAxis[1]) &&
           kStream.Read(m_akAxis[2]) && kStream.Read(m_afExtent, sizeof(m_afExtent), s_auiFloat, 1);
}

void NiBoxPrim::SaveBinary(NiObjectStream& kStream) const
{
    static const unsigned int s_auiFloat[] = {4};
    kStream.Write(m_kCenter);
    for (const NiPoint3& kAxis : m_akAxis)
        kStream.Write(kAxis);
    kStream.Write(m_afExtent, sizeof(m_afExtent), s_auiFloat, 1);
}

bool NiBoxPrim::operator==(const NiBoxPrim& kOther) const
{
    // Axes are compared position by position, so the same box with its axes listed in another
    // order counts as different.
    if (m_kCenter != kOther.m_kCenter)
        return false;
    for (int i = 0; i < 3; ++i) {
        if (m_akAxis[i] != kOther.m_akAxis[i] || m_afExtent[i] != kOther.m_afExtent[i])
            return false;
    }
    return true;
}

bool NiCapsulePrim::LoadBinary(NiObjectStream& kStream)
{
    // The segment comes first in the stream, then the radius, as SaveBinary writes them.
    return m_kSegment.LoadBinary(kStream) && kStream.Read(m_fRadius);
}

void NiCapsulePrim::SaveBinary(NiObjectStream& kStream) const
{
    m_kSegment.SaveBinary(kStream);
    kStream.Write(m_fRadius);
}

bool NiCapsulePrim::operator==(const NiCapsulePrim& kOther) const
{
    return m_kSegment == kOther.m_kSegment && m_fRadius == kOther.m_fRadius;
}

bool NiSpherePrim::LoadBinary(NiObjectStream& kStream)
{
    return kStream.Read(m_kCenter) && kStream.Read(m_fRadius);
}

void NiSpherePrim::SaveBinary(NiObjectStream& kStream) const
{
    kStream.Write(m_kCenter);
    kStream.Write(m_fRadius);
}

bool NiSpherePrim::operator==(const NiSpherePrim& kOther) const
{
    return m_kCenter == kOther.m_kCenter && m_fRadius == kOther.m_fRadius;
}

// Solves P - C = a(A - C) + b(B - C) by least squares, so a point off the plane gets the weights
// of its projection. With A (1,0,0), B (0,1,0), C at zero and P (0.25,0.5,7) the weights are 0.25,
// 0.5 and 0.25. Points outside the triangle give negative weights.
void NiBarycentricWeights(const NiPoint3& kA, const NiPoint3& kB, const NiPoint3& kC, const NiPoint3& kP,
                          float& fWeightA, float& fWeightB, float& fWeightC)
{
    NiPoint3 kAC = kA - kC;
    NiPoint3 kBC = kB - kC;
    NiPoint3 kPC = kP - kC;
    float fE = kBC.SqrLength();
    float fG = kAC.SqrLength();
    float fH = kAC * kBC;
    float fDet = fE * fG - fH * fH;
    // A triangle with no area has determinant 0; the zero factor then gives C the full weight
    // instead of dividing by zero.
    float fK = fDet != 0.0f ? 1.0f / fDet : 0.0f;
    float fF = kAC * kPC;
    float fB = kBC * kPC;
    fWeightA = fK * (fE * fF - fH * fB);
    fWeightB = fK * (fG * fB - fH * fF);
    fWeightC = 1.0f - fWeightA - fWeightB;
}
