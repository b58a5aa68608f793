#pragma once
// The capsule bounding volume (kind 2): every point within a radius of a segment, given as a
// centre, a unit axis, the extent from the centre to each cap's tip and the radius. The
// segment itself (P0 = centre - (extent - radius) axis, D = 2 (extent - radius) axis) is kept
// beside them and recomputed on every change.

#include "engine/collision/NiBoundingVolume.h"
#include "engine/collision/NiShapePrims.h"

class NiCapsuleBV : public NiBoundingVolume
{
public:
    NiCapsuleBV();
    NiCapsuleBV(float fRadius, float fExtent, const NiPoint3& kCenter, const NiPoint3& kAxis);
    NiCapsuleBV(const NiCapsuleBV& kOther) = default;

    void LoadBinary(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    ~NiCapsuleBV() override;
    BVType Type() const override { return CAPSULE_BV; }
    void UpdateWorldData(const NiBoundingVolume& kModel, const NiTransform& kWorld) override;
    NiBoundingVolume* Create() const override;
    NiBoundingVolume* Clone() const override;
    void Copy(const NiBoundingVolume& kOther) override;
    // Compared through the segment and the radius.
    bool operator==(const NiBoundingVolume& kOther) const override;
    bool operator!=(const NiBoundingVolume& kOther) const override { return !(*this == kOther); }
    void AddViewerStrings(const char* pcLabel, NiStringArray& kStrings) const override;

    const NiPoint3& GetCenter() const { return m_kCenter; }
    const NiPoint3& GetAxis() const { return m_kAxis; }
    float GetExtent() const { return m_fExtent; }
    float GetRadius() const { return m_kCapsule.m_fRadius; }
    const NiCapsulePrim& GetCapsule() const { return m_kCapsule; }
    const NiSegPrim& GetSegment() const { return m_kCapsule.m_kSegment; }

    static NiBoundingVolume* CreateFromStream(NiObjectStream& kStream);

private:
    void ComputeSegment();

    NiPoint3 m_kCenter;
    NiPoint3 m_kAxis;
    float m_fExtent;
    NiCapsulePrim m_kCapsule;
};
