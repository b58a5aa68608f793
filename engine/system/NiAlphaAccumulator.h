#pragma once
// A sorter that draws opaque objects at once, as they are registered, and holds the objects
// drawn with alpha blending to draw them back to front at the end of the frame, after all the
// opaque ones.

#include "engine/system/NiBackToFrontAccumulator.h"

NI_DECLARE_HANDLE(NiAlphaAccumulator);

class NiAlphaAccumulator : public NiBackToFrontAccumulator
{
    NI_DECLARE_CLASS(NiAlphaAccumulator);

public:
    NiAlphaAccumulator();
    ~NiAlphaAccumulator() override;

    void RegisterObjects(NiVisibleArray& kArray) override;
    NiObject* CreateCopy(NiCopyContext& kContext) override;
};
