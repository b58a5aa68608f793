#pragma once
// A sorter that holds every object it is given and, at EndAccumulating, draws them from the
// farthest to the nearest: by the depth of each world bound's centre along the camera's
// viewing direction. Objects of equal depth keep the order they came in. Without the camera,
// or for an object without a bound, the depth is 0.

#include "engine/system/NiAccumulator.h"
#include "engine/system/NiVisibleArray.h"

NI_DECLARE_HANDLE(NiBackToFrontAccumulator);

class NiBackToFrontAccumulator : public NiAccumulator
{
    NI_DECLARE_CLASS(NiBackToFrontAccumulator);

public:
    NiBackToFrontAccumulator();
    ~NiBackToFrontAccumulator() override;

    void RegisterObjects(NiVisibleArray& kArray) override;
    void EndAccumulating() override;
    NiObject* CreateCopy(NiCopyContext& kContext) override;

    // Objects held for the end of the frame.
    unsigned int GetHeldCount() const { return m_kItems.GetCount(); }

protected:
    // Draws the held objects back to front and empties the list.
    void DrawHeldObjects();

    NiVisibleArray m_kItems;
};
