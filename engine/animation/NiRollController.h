#pragma once
// Rolls a scene-graph object about its local Z axis by the angle of its float keys, on top of
// the rotation it has (the roll adds up unless another controller resets the rotation).

#include "engine/animation/NiFloatController.h"

NI_DECLARE_HANDLE(NiRollController);

class NiRollController : public NiFloatController
{
    NI_DECLARE_CLASS(NiRollController);

public:
    NiRollController();
    ~NiRollController() override;

    void Update(float fTime) override;
    bool ChangesTransform() const override { return true; }
    bool CheckTargetKind() override;

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;
};
