#pragma once
// A line set over NiLinesData, drawn with the renderer's RenderLines: each vertex whose connect flag is set is joined
// to the next one.

#include "engine/scene/NiGeometry.h"
#include "engine/scene/NiLinesData.h"

NI_DECLARE_HANDLE(NiLines);

class NiLines : public NiGeometry
{
    NI_DECLARE_CLASS(NiLines);

public:
    NiLines();
    explicit NiLines(NiLinesData* pkData);
    ~NiLines() override;

    const NiClassInfo* GetModelDataClass() const override;
    // The model data (only data of this kind is accepted).
    NiLinesData* GetLinesData() const { return static_cast<NiLinesData*>(m_spModelData.Get()); }

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

    void CopyMembers(NiLines* pkDest, NiCopyContext& kContext);

protected:
    // NiRenderer::RenderLines.
    void RenderPrimitive(NiRenderer* pkRenderer) override;
};
