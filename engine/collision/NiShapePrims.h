#pragma once
// The small shape records the collision library measures: segments, triangles,
// parallelograms, oriented boxes, capsules and spheres. Plain values; their stream forms are
// the vectors and 4-byte floats in field order, and equality is exact per component.

#include "engine/system/NiPoint3.h"

class NiObjectStream;

// origin + u direction, u in [0, 1].
struct NiSegPrim
{
    NiPoint3 m_kOrigin;
    NiPoint3 m_kDirection;

    NiPoint3 GetPoint(float fU) const { return m_kOrigin + m_kDirection * fU; }
    bool LoadBinary(NiObjectStream& kStream);
    void SaveBinary(NiObjectStream& kStream) const;
    bool operator==(const NiSegPrim& kOther) const;
    bool operator!=(const NiSegPrim& kOther) const { return !(*this == kOther); }
};

// origin + s edge0 + t edge1 with s, t >= 0 and s + t <= 1.
struct NiTriPrim
{
    NiPoint3 m_kOrigin;
    NiPoint3 m_kEdge0;
    NiPoint3 m_kEdge1;

    NiTriPrim() = default;
    NiTriPrim(const NiPoint3& kOrigin, const NiPoint3& kEdge0, const NiPoint3& kEdge1)
        : m_kOrigin(kOrigin), m_kEdge0(kEdge0), m_kEdge1(kEdge1)
    {
    }
    // The triangle of three vertices: origin V0, edges V1 - V0 and V2 - V0.
    static NiTriPrim FromVertices(const NiPoint3& kV0, const NiPoint3& kV1, const NiPoint3& kV2);

    NiPoint3 GetPoint(float fS, float fT) const { return m_kOrigin + m_kEdge0 * fS + m_kEdge1 * fT; }
    // edge0 x edge1 made unit (zero for a degenerate triangle).
    NiPoint3 GetNormal() const;
    bool LoadBinary(NiObjectStream& kStream);
    void SaveBinary(NiObjectStream& kStream) const;
    bool operator==(const NiTriPrim& kOther) const;
    bool operator!=(const NiTriPrim& kOther) const { return !(*this == kOther); }
};

// origin + s edge0 + t edge1 with s, t in [0, 1].
struct NiQuadPrim : NiTriPrim
{
    using NiTriPrim::NiTriPrim;
};

// centre + sum c_i axis_i with |c_i| <= extent_i.
struct NiBoxPrim
{
    NiPoint3 m_kCenter;
    NiPoint3 m_akAxis[3] = {NiPoint3::UNIT_X, NiPoint3::UNIT_Y, NiPoint3::UNIT_Z};
    float m_afExtent[3] = {1.0f, 1.0f, 1.0f};

    NiPoint3 GetPoint(float fA, float fB, float fC) const
    {
        return m_kCenter + m_akAxis[0] * fA + m_akAxis[1] * fB + m_akAxis[2] * fC;
    }
    void SetAxisComponent(int iAxis, int iComponent, float fValue) { m_akAxis[iAxis][iComponent] = fValue; }
    // The box that encloses the points: principal axes of their covariance, or the world axes
    // for a set that is flat in x, y or z (then a half extent of 0 becomes 0.1).
    void FitToPoints(unsigned short usCount, const NiPoint3* pkPoints);

    bool LoadBinary(NiObjectStream& kStream);
    void SaveBinary(NiObjectStream& kStream) const;
    bool operator==(const NiBoxPrim& kOther) const;
    bool operator!=(const NiBoxPrim& kOther) const { return !(*this == kOther); }
};

struct NiCapsulePrim
{
    NiSegPrim m_kSegment;
    float m_fRadius = 0.0f;

    bool LoadBinary(NiObjectStream& kStream);
    void SaveBinary(NiObjectStream& kStream) const;
    bool operator==(const NiCapsulePrim& kOther) const;
    bool operator!=(const NiCapsulePrim& kOther) const { return !(*this == kOther); }
};

struct NiSpherePrim
{
    NiPoint3 m_kCenter;
    float m_fRadius = 1.0f;

    bool LoadBinary(NiObjectStream& kStream);
    void SaveBinary(NiObjectStream& kStream) const;
    bool operator==(const NiSpherePrim& kOther) const;
    bool operator!=(const NiSpherePrim& kOther) const { return !(*this == kOther); }
};

// The barycentric weights of P in the triangle (A, B, C): P = wA A + wB B + wC C when P lies
// in its plane.
void NiBarycentricWeights(const NiPoint3& kA, const NiPoint3& kB, const NiPoint3& kC, const NiPoint3& kP,
                          float& fWeightA, float& fWeightB, float& fWeightC);
