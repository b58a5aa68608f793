#pragma once
// Indexed triangle-list geometry over NiTriShapeData, drawn with the renderer's RenderShape.

#include "engine/scene/NiTriBasedGeom.h"
#include "engine/scene/NiTriShapeData.h"

NI_DECLARE_HANDLE(NiTriShape);

class NiTriShape : public NiTriBasedGeom
{
    NI_DECLARE_CLASS(NiTriShape);

public:
    NiTriShape();
    explicit NiTriShape(NiTriShapeData* pkData);
    ~NiTriShape() override;

    const NiClassInfo* GetModelDataClass() const override;
    // The model data (only data of this kind is accepted).
    NiTriShapeData* GetTriShapeData() const { return static_cast<NiTriShapeData*>(m_spModelData.Get()); }
    // The data's triangle list (three indices a triangle), or null.
    uint16_t* GetTriList() const { return m_spModelData ? GetTriShapeData()->GetTriList() : nullptr; }

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

    void CopyMembers(NiTriShape* pkDest, NiCopyContext& kContext);

protected:
    // NiRenderer::RenderShape.
    void RenderPrimitive(NiRenderer* pkRenderer) override;
};
