// NiDX9Renderer: the operations whose parts of the renderer (particles, lines and screen
// textures) are not in this build. Each says so through the error hook and changes nothing.

#include "engine/dx9/NiDX9Renderer.h"

#include "engine/dx9/NiDX9BufferGroup.h"

void NiDX9Renderer::Do_PurgeScreenTextureRendererData(NiScreenTexture* pkScreenTexture)
{
    if (m_pkBufferGroupManager)
        m_pkBufferGroupManager->RemoveScreenTexture(pkScreenTexture);
}

unsigned int NiDX9Renderer::Do_RenderParticles(NiParticles*)
{
    ReportMissing("RenderParticles");
    return 0;
}

unsigned int NiDX9Renderer::Do_RenderLines(NiLines*)
{
    ReportMissing("RenderLines");
    return 0;
}

unsigned int NiDX9Renderer::Do_RenderScreenTexture(NiScreenTexture*)
{
    ReportMissing("RenderScreenTexture");
    return 0;
}
