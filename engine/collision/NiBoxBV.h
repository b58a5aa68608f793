#pragma once
// The oriented box bounding volume (kind 1): centre, three unit axes and three half extents,
// default the unit cube about the origin. The values are used as they are (no checks).

#include "engine/collision/NiBoundingVolume.h"
#include "engine/collision/NiShapePrims.h"

class NiBoxBV : public NiBoundingVolume
{
public:
    NiBoxBV() = default;
    // The half extents first, as one triple.
    NiBoxBV(const float afExtents[3], const NiPoint3& kCenter, const NiPoint3& kAxis0, const NiPoint3& kAxis1,
            const NiPoint3& kAxis2);
    NiBoxBV(const NiBoxBV& kOther) = default;

    void LoadBinary(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    ~NiBoxBV() override;
    BVType Type() const override { return BOX_BV; }
    void UpdateWorldData(const NiBoundingVolume& kModel, const NiTransform& kWorld) override;
    NiBoundingVolume* Create() const override;
    NiBoundingVolume* Clone() const override;
    void Copy(const NiBoundingVolume& kOther) override;
    bool operator==(const NiBoundingVolume& kOther) const override;
    bool operator!=(const NiBoundingVolume& kOther) const override { return !(*this == kOther); }
    void AddViewerStrings(const char* pcLabel, NiStringArray& kStrings) const override;

    const NiPoint3& GetCenter() const { return m_kBox.m_kCenter; }
    void SetCenter(const NiPoint3& kCenter) { m_kBox.m_kCenter = kCenter; }
    const NiPoint3& GetAxis(int i) const { return m_kBox.m_akAxis[i]; }
    void SetAxis(int i, const NiPoint3& kAxis) { m_kBox.m_akAxis[i] = kAxis; }
    const NiPoint3* GetAxes() const { return m_kBox.m_akAxis; }
    float GetExtent(int i) const { return m_kBox.m_afExtent[i]; }
    void SetExtent(int i, float fExtent) { m_kBox.m_afExtent[i] = fExtent; }
    const float* GetExtents() const { return m_kBox.m_afExtent; }
    const NiBoxPrim& GetBox() const { return m_kBox; }
    void SetBox(const NiBoxPrim& kBox) { m_kBox = kBox; }

    // The outward normal of the face, edge or corner named by the flags (-1, 0, +1 per axis),
    // leaving out the axes along which the direction does not move (all count for a zero
    // direction). Unit unless exactly one axis contributes, which is returned as it is.
    NiPoint3 GetFeatureNormal(int iF0, int iF1, int iF2, const NiPoint3& kDirection) const;

    static NiBoundingVolume* CreateFromStream(NiObjectStream& kStream);

private:
    NiBoxPrim m_kBox;
};
