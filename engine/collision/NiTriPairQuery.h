#pragma once
// Two triangles moving with constant velocities over [0, T]: a separating-axis test on the
// two face normals and the nine edge crosses (or, for parallel planes, the six in-plane
// axes once the planes coincide), and the same axes used to find the first contact time,
// a contact point on both triangles at that time and the two face normals.

#include "engine/system/NiPoint3.h"

class NiTriPairQuery
{
public:
    NiTriPairQuery();

    // Each triangle as its three world vertices.
    void Set(const NiPoint3* const* ppkTriangleA, const NiPoint3& kVelocityA, const NiPoint3* const* ppkTriangleB,
             const NiPoint3& kVelocityB);
    bool Test(float fTime);
    // The normals are the unit face normals (V1 - V0) x (V2 - V0), given when asked for.
    bool Find(float fTime, float& fContactTime, NiPoint3& kContactPoint, bool bWantNormals, NiPoint3& kNormalA,
              NiPoint3& kNormalB);

private:
    // The axes to test, B's shift (for parallel planes moved to where they coincide) and
    // whether the relative motion still counts. Answers the number of axes.
    int BuildAxes(NiPoint3 akAxes[11], NiPoint3& kShift, bool& bMoving) const;
    // Both triangles' intervals on an axis (index iAxis of BuildAxes) and B's speed along it.
    void Interval(const NiPoint3& kAxis, int iAxis, const NiPoint3& kShift, bool bMoving, float& fA0, float& fA1,
                  float& fB0, float& fB1, float& fSpeed) const;
    // A point of both triangles at the contact time, from their near features on the axis.
    NiPoint3 ContactPoint(float fTime, const NiPoint3& kAxis, bool bAbove) const;

    NiPoint3 m_akA[3];
    NiPoint3 m_akB[3];
    NiPoint3 m_kVelocityA;
    NiPoint3 m_kVelocityB;
    NiPoint3 m_kD;
    NiPoint3 m_kW;
    NiPoint3 m_akEdgeA[3];
    NiPoint3 m_akEdgeB[3];
    NiPoint3 m_kNormalA;
    NiPoint3 m_kNormalB;
    float m_fTime;
};
