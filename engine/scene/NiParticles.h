#pragma once
// A particle system over NiParticlesData, drawn with the renderer's RenderParticles: each active particle becomes a
// quad facing the camera.

#include "engine/scene/NiGeometry.h"
#include "engine/scene/NiParticlesData.h"

NI_DECLARE_HANDLE(NiParticles);

class NiParticles : public NiGeometry
{
    NI_DECLARE_CLASS(NiParticles);

public:
    NiParticles();
    explicit NiParticles(NiParticlesData* pkData);
    ~NiParticles() override;

    const NiClassInfo* GetModelDataClass() const override;
    // The model data (only data of this kind is accepted).
    NiParticlesData* GetParticlesData() const { return static_cast<NiParticlesData*>(m_spModelData.Get()); }

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

    void CopyMembers(NiParticles* pkDest, NiCopyContext& kContext);

protected:
    // NiRenderer::RenderParticles.
    void RenderPrimitive(NiRenderer* pkRenderer) override;
};
