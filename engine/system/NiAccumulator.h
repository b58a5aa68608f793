#pragma once
// A sorter: the renderer's visible arrays are handed to the current one (NiRenderer::
// SetSorter) instead of being drawn at once, so that it can choose the order. A frame runs
// StartAccumulating (camera), any number of RegisterObjects, then EndAccumulating, which draws
// what is still held.

#include "engine/system/NiObject.h"

class NiCamera;
class NiVisibleArray;

NI_DECLARE_HANDLE(NiAccumulator);

class NiAccumulator : public NiObject
{
    NI_DECLARE_CLASS(NiAccumulator);

public:
    ~NiAccumulator() override;

    // The accumulator remembers the camera of the frame ...
    virtual void StartAccumulating(const NiCamera* pkCamera);
    // ... and forgets it once the frame's objects are drawn.
    virtual void EndAccumulating();
    // Takes the objects of one visible array.
    virtual void RegisterObjects(NiVisibleArray& kArray) = 0;

    const NiCamera* GetCamera() const { return m_pkCamera; }

protected:
    NiAccumulator();
    void CopyMembers(NiAccumulator* pkDest, NiCopyContext& kContext);

    const NiCamera* m_pkCamera;
};
