#pragma once
// The sphere bounding volume (kind 0): centre and radius, default (0, 0, 0) and 1. The
// legacy kind 3 is read into a sphere and saved as kind 0.

#include "engine/collision/NiBoundingVolume.h"
#include "engine/collision/NiShapePrims.h"

class NiSphereBV : public NiBoundingVolume
{
public:
    NiSphereBV() = default;
    NiSphereBV(float fRadius, const NiPoint3& kCenter);
    NiSphereBV(const NiSphereBV& kOther) = default;

    void LoadBinary(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    ~NiSphereBV() override;
    BVType Type() const override { return SPHERE_BV; }
    void UpdateWorldData(const NiBoundingVolume& kModel, const NiTransform& kWorld) override;
    NiBoundingVolume* Create() const override;
    NiBoundingVolume* Clone() const override;
    void Copy(const NiBoundingVolume& kOther) override;
    bool operator==(const NiBoundingVolume& kOther) const override;
    bool operator!=(const NiBoundingVolume& kOther) const override { return !(*this == kOther); }
    void AddViewerStrings(const char* pcLabel, NiStringArray& kStrings) const override;

    const NiPoint3& GetCenter() const { return m_kSphere.m_kCenter; }
    void SetCenter(const NiPoint3& kCenter) { m_kSphere.m_kCenter = kCenter; }
    float GetRadius() const { return m_kSphere.m_fRadius; }
    void SetRadius(float fRadius) { m_kSphere.m_fRadius = fRadius; }
    const NiSpherePrim& GetSphere() const { return m_kSphere; }
    void SetSphere(const NiSpherePrim& kSphere) { m_kSphere = kSphere; }

    static NiBoundingVolume* CreateFromStream(NiObjectStream& kStream);
    // The kind-3 record: the first point becomes the centre, the last float the radius.
    static NiBoundingVolume* CreateFromLegacyStream(NiObjectStream& kStream);

private:
    NiSpherePrim m_kSphere;
};
