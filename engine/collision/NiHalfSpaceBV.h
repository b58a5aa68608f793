#pragma once
// The half-space bounding volume (kind 5): the solid n.x >= k on one side of a plane whose
// unit normal points into it, and a point kept with it (stored and copied, never tested).

#include "engine/collision/NiBoundingVolume.h"
#include "engine/scene/NiHalfSpace.h"

class NiHalfSpaceBV : public NiBoundingVolume
{
public:
    // Normal (0, 1, 0), constant 0, point (0, 0, 0).
    NiHalfSpaceBV();
    // The plane through the point with the normal made unit; a zero normal gives the plane
    // (0, 0, 0), 0, which is not to be tested.
    NiHalfSpaceBV(const NiPoint3& kPoint, const NiPoint3& kNormal);

    void LoadBinary(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    ~NiHalfSpaceBV() override;
    BVType Type() const override { return HALFSPACE_BV; }
    void UpdateWorldData(const NiBoundingVolume& kModel, const NiTransform& kWorld) override;
    NiBoundingVolume* Create() const override;
    NiBoundingVolume* Clone() const override;
    // Takes the other's plane; the point stays.
    void Copy(const NiBoundingVolume& kOther) override;
    // Equal planes; the points are not compared.
    bool operator==(const NiBoundingVolume& kOther) const override;
    bool operator!=(const NiBoundingVolume& kOther) const override { return !(*this == kOther); }
    void AddViewerStrings(const char* pcLabel, NiStringArray& kStrings) const override;

    const NiHalfSpace& GetHalfSpace() const { return m_kPlane; }
    // A plane whose normal need not be unit: normal made unit, constant divided by its length.
    void SetHalfSpace(const NiHalfSpace& kPlane);
    const NiPoint3& GetCenter() const { return m_kCenter; }
    const NiPoint3& GetNormal() const { return m_kPlane.GetNormal(); }
    float GetConstant() const { return m_kPlane.GetConstant(); }

    static NiBoundingVolume* CreateFromStream(NiObjectStream& kStream);

private:
    NiHalfSpace m_kPlane;
    NiPoint3 m_kCenter;
};
