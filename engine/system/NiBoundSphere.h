#pragma once
// A bounding sphere: centre and radius. A plain value; default construction gives the
// sphere of radius 0 at the origin.

#include "engine/system/NiPoint3.h"

class NiBoundSphere
{
public:
    NiPoint3 m_kCenter;
    float m_fRadius = 0.0f;

    constexpr NiBoundSphere() = default;
    constexpr NiBoundSphere(const NiPoint3& kCenter, float fRadius) : m_kCenter(kCenter), m_fRadius(fRadius) {}

    // A sphere enclosing the points: the centre of their axis-aligned box and the distance
    // to the farthest point. No points (or none given) give radius 0 at the origin.
    void ComputeFromData(unsigned int uiCount, const NiPoint3* pkPoints);
    // Grows this sphere to the smallest one enclosing both.
    void Merge(const NiBoundSphere& kOther);

    bool operator==(const NiBoundSphere& kOther) const;
    bool operator!=(const NiBoundSphere& kOther) const { return !(*this == kOther); }

    // Two spheres moving at constant velocities, sphere A at A + t vA: do they touch for
    // some t in [0, fTime]?
    static bool TestMovingIntersect(float fTime, const NiBoundSphere& kA, const NiPoint3& kVelocityA,
                                    const NiBoundSphere& kB, const NiPoint3& kVelocityB);
    // The same, with the first contact: its time, a contact point, and (when asked, or
    // always for spheres that already overlap without approaching) the unit normals, A's
    // pointing from A towards B and B's its negation. Nothing is written when they miss.
    static bool FindMovingIntersect(float fTime, const NiBoundSphere& kA, const NiPoint3& kVelocityA,
                                    const NiBoundSphere& kB, const NiPoint3& kVelocityB, float& fContactTime,
                                    NiPoint3& kContactPoint, bool bCalcNormals, NiPoint3& kNormalA, NiPoint3& kNormalB);
};

static_assert(sizeof(NiBoundSphere) == 16, "centre and radius, packed");
