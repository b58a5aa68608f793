// NiDX9Renderer: the operations whose parts of the renderer (geometry drawing, precaching)
// are not in this build. Each says so through the error hook and changes nothing.

#include "engine/dx9/NiDX9Renderer.h"

#include "engine/dx9/NiDX9LightCache.h"
#include "engine/dx9/NiDX9RenderStateCache.h"
#include "engine/scene/NiLight.h"

void NiDX9Renderer::Do_PurgeEffect(NiDynamicEffect* pkEffect)
{
    if (NiLight* pkLight = NiDynamicCast<NiLight>(pkEffect); pkLight && m_pkLightCache)
        m_pkLightCache->RemoveLight(pkLight);
}

void NiDX9Renderer::Do_PurgeMaterial(NiMaterialProperty* pkMaterial)
{
    if (m_spRenderState)
        m_spRenderState->PurgeMaterial(pkMaterial);
}

bool NiDX9Renderer::PrecacheTexture(NiTexture*)
{
    ReportMissing("PrecacheTexture");
    return false;
}

bool NiDX9Renderer::PrecacheGeometry(NiGeometry*, unsigned int, unsigned int)
{
    ReportMissing("PrecacheGeometry");
    return false;
}

// Nothing of these objects is kept on the device yet, so nothing is left to purge.
void NiDX9Renderer::Do_PurgeGeometryData(NiGeometryData*)
{
}

void NiDX9Renderer::Do_PurgeSkinPartitionRendererData(NiSkinPartition*)
{
}

void NiDX9Renderer::Do_PurgeSkinInstance(NiSkinInstance*)
{
}

void NiDX9Renderer::BeginBatch(NiPropertyState*, NiDynamicEffectState*)
{
    ReportMissing("BeginBatch");
}

void NiDX9Renderer::EndBatch()
{
    ReportMissing("EndBatch");
}

unsigned int NiDX9Renderer::Do_RenderShape(NiTriShape*)
{
    ReportMissing("RenderShape");
    return 0;
}

unsigned int NiDX9Renderer::Do_RenderTristrips(NiTriStrips*)
{
    ReportMissing("RenderTristrips");
    return 0;
}
