#pragma once
// How a level-of-detail node chooses its level from where the camera is. Shared by the node
// copies that use it.

#include "engine/system/NiObject.h"
#include "engine/system/NiPoint3.h"

class NiLODNode;

NI_DECLARE_HANDLE(NiLODData);

class NiLODData : public NiObject
{
    NI_DECLARE_CLASS(NiLODData);

public:
    NiLODData();
    ~NiLODData() override;

    // The level (a child index of the node) for a camera at that world location; -1 for none.
    virtual int GetLODLevel(const NiPoint3& kCameraLocation, const NiLODNode* pkNode) const = 0;
    // After the node's world transform changed.
    virtual void UpdateWorldData(const NiLODNode* pkNode);
};
