#pragma once
// Screen-space polygons (NiScreenElementsData) drawn as a triangle shape with the renderer's
// current target: the caller switches the renderer to its screen-space camera first, and the
// object's local translation and rotation place the polygons in the unit square of the target.

#include "engine/scene/NiScreenElementsData.h"
#include "engine/scene/NiTriShape.h"

NI_DECLARE_HANDLE(NiScreenElements);

class NiScreenElements : public NiTriShape
{
    NI_DECLARE_CLASS(NiScreenElements);

public:
    NiScreenElements();
    explicit NiScreenElements(NiScreenElementsData* pkData);
    ~NiScreenElements() override;

    const NiClassInfo* GetModelDataClass() const override;
    NiScreenElementsData* GetScreenElementsData() const
    {
        return static_cast<NiScreenElementsData*>(m_spModelData.Get());
    }

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

    void CopyMembers(NiScreenElements* pkDest, NiCopyContext& kContext);
};
