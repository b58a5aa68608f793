#pragma once
// The base of time controllers that drive renderer-side values. Its key range is unbounded, so
// the scaled time is never clamped. DetachD3DControllers takes every such controller of a
// scene off its target and records the pair; ReattachD3DControllers gives the targets back.

#include "engine/system/NiTimeController.h"

class NiObjectNET;

class NiD3DController : public NiTimeController
{
    NI_DECLARE_CLASS(NiD3DController);

public:
    NiD3DController();
    ~NiD3DController() override;

    static void DetachD3DControllers(NiObjectNET* pkObject);
    static void ReattachD3DControllers();
    // Pairs recorded by the detach walk and not yet given back.
    static unsigned int GetDetachedCount();
    // Empties the record (the renderer library's shutdown).
    static void ClearDetached();
};
