#pragma once
// Triangle-strip geometry over NiTriStripsData, drawn with the renderer's RenderTristrips.

#include "engine/scene/NiTriBasedGeom.h"
#include "engine/scene/NiTriStripsData.h"

NI_DECLARE_HANDLE(NiTriStrips);

class NiTriStrips : public NiTriBasedGeom
{
    NI_DECLARE_CLASS(NiTriStrips);

public:
    NiTriStrips();
    explicit NiTriStrips(NiTriStripsData* pkData);
    ~NiTriStrips() override;

    const NiClassInfo* GetModelDataClass() const override;
    // The model data (only data of this kind is accepted).
    NiTriStripsData* GetTriStripsData() const { return static_cast<NiTriStripsData*>(m_spModelData.Get()); }

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

    void CopyMembers(NiTriStrips* pkDest, NiCopyContext& kContext);

protected:
    // NiRenderer::RenderTristrips.
    void RenderPrimitive(NiRenderer* pkRenderer) override;
};
