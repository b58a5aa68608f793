#pragma once
// Levels by distance: level i is shown while the camera's distance from the centre (given in
// the node's model space, placed in world space with it) lies in [near_i, far_i); the
// distance is divided by the node's world scale first, so ranges are in model units. The
// first matching range wins; no match shows nothing.

#include "engine/scene/NiLODData.h"

#include <cstdint>

NI_DECLARE_HANDLE(NiRangeLODData);

class NiRangeLODData : public NiLODData
{
    NI_DECLARE_CLASS(NiRangeLODData);

public:
    static constexpr unsigned int MAX_RANGES = 0xFFFF;

    NiRangeLODData();
    ~NiRangeLODData() override;

    const NiPoint3& GetCenter() const { return m_kCenter; }
    void SetCenter(const NiPoint3& kCenter) { m_kCenter = kCenter; }
    const NiPoint3& GetWorldCenter() const { return m_kWorldCenter; }

    unsigned int GetNumRanges() const { return m_uiNumRanges; }
    // False past MAX_RANGES or when no storage can be had (the ranges stay as they were).
    bool SetNumRanges(unsigned int uiCount);
    // False for an index out of range.
    bool SetRange(unsigned int uiIndex, float fNear, float fFar);
    bool GetRange(unsigned int uiIndex, float& fNear, float& fFar) const;

    int GetLODLevel(const NiPoint3& kCameraLocation, const NiLODNode* pkNode) const override;
    void UpdateWorldData(const NiLODNode* pkNode) override;

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

    void CopyMembers(NiRangeLODData* pkDest, NiCopyContext& kContext);

protected:
    NiPoint3 m_kCenter;
    NiPoint3 m_kWorldCenter;
    unsigned int m_uiNumRanges;
    // Near and far of each range.
    float* m_pfRanges;
};
