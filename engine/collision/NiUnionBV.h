#pragma once
// The union bounding volume (kind 4): an ordered set of child volumes of any kind, unions
// included, which the union owns. It touches another volume when one of its children does,
// and remembers which child answered last. Slots may be empty after a removal: every loop
// passes over them, and copies keep them empty.

#include "engine/collision/NiBoundingVolume.h"
#include "engine/system/NiArray.h"

class NiUnionBV : public NiBoundingVolume
{
public:
    // Unions nested deeper than this in a stored record fail the load.
    static constexpr unsigned int MAX_STREAM_DEPTH = 32;

    NiUnionBV();
    ~NiUnionBV() override;

    // The count is checked against the record before anything is read; the first child that
    // fails fails the stream (a child of unknown kind is dropped after its kind).
    void LoadBinary(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    BVType Type() const override { return UNION_BV; }
    unsigned int GetHitChildIndex() const override { return m_uiHitChildIndex; }
    void UpdateWorldData(const NiBoundingVolume& kModel, const NiTransform& kWorld) override;
    NiBoundingVolume* Create() const override;
    NiBoundingVolume* Clone() const override;
    void Copy(const NiBoundingVolume& kOther) override;
    bool operator==(const NiBoundingVolume& kOther) const override;
    bool operator!=(const NiBoundingVolume& kOther) const override { return !(*this == kOther); }
    void AddViewerStrings(const char* pcLabel, NiStringArray& kStrings) const override;

    // Takes the child over; its slot (the slot it already has, else the first empty one, else
    // a new one at the end). -1 for null or when no storage can be had (the child is deleted).
    int AddBoundingVolume(NiBoundingVolume* pkChild);
    // Deletes the child when it is one of this union's.
    void RemoveBoundingVolume(NiBoundingVolume* pkChild);
    void RemoveAllBoundingVolumes();
    unsigned short GetSize() const { return static_cast<unsigned short>(m_kBoundingVolumes.GetSize()); }
    unsigned short GetChildCount() const
    {
        return static_cast<unsigned short>(m_kBoundingVolumes.GetEffectiveSize());
    }
    NiBoundingVolume* GetBoundingVolume(unsigned int i) const { return m_kBoundingVolumes.GetAt(i); }
    void SetHitChildIndex(unsigned int uiIndex) { m_uiHitChildIndex = uiIndex; }

    static NiBoundingVolume* CreateFromStream(NiObjectStream& kStream);

private:
    NiArray<NiBoundingVolume*> m_kBoundingVolumes;
    unsigned int m_uiHitChildIndex;
};
