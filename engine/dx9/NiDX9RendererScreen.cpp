// NiDX9Renderer: screen textures. Each rectangle becomes a quad of pre-transformed vertices
// in the screen texture's own buffer set, built again only when the rectangles changed. The
// quads are drawn with the screen-texture property state (vertex colours, alpha blending, no
// depth) and the screen texture's base map modulated by the vertex colour.

#include "engine/dx9/NiDX9Renderer.h"

#include "engine/dx9/NiDX9IndexBufferManager.h"
#include "engine/dx9/NiDX9RenderStateCache.h"
#include "engine/dx9/NiDX9ScreenTextureState.h"
#include "engine/dx9/NiDX9TexturePreparer.h"
#include "engine/dx9/NiDX9VertexBufferManager.h"
#include "engine/scene/NiScreenTexture.h"
#include "engine/scene/NiTexturingProperty.h"

#include <algorithm>

namespace {

// A screen coordinate brought into [0, extent) by whole extents.
float WrapScreenCoordinate(int iValue, unsigned int uiExtent)
{
    if (uiExtent == 0)
        return static_cast<float>(iValue);
    const int iExtent = static_cast<int>(uiExtent);
    int iWrapped = iValue % iExtent;
    if (iWrapped < 0)
        iWrapped += iExtent;
    return static_cast<float>(iWrapped);
}

} // namespace

NiDX9ScreenTextureState* NiDX9Renderer::GetScreenTextureState()
{
    if (!m_spScreenTextureState && m_pkDevice)
        m_spScreenTextureState = new NiDX9ScreenTextureState(m_spVertexBufferManager);
    return static_cast<NiDX9ScreenTextureState*>(m_spScreenTextureState.Get());
}

void NiDX9Renderer::Do_PurgeScreenTextureRendererData(NiScreenTexture* pkScreenTexture)
{
    if (pkScreenTexture && pkScreenTexture->GetRendererData() && m_spScreenTextureState)
        GetScreenTextureState()->RemoveScreenTexture(pkScreenTexture);
}

unsigned int NiDX9Renderer::Do_RenderScreenTexture(NiScreenTexture* pkScreenTexture)
{
    if (m_bDeviceLost || !pkScreenTexture || pkScreenTexture->GetNumScreenRects() == 0)
        return 0;
    NiDX9ScreenTextureState* pkState = GetScreenTextureState();
    if (!pkState || !m_spRenderState)
        return 0;

    NiRefHandle<NiRefObject> spSavedProperties = GetPropertyStateObject();
    NiRefHandle<NiRefObject> spSavedEffects = GetEffectStateObject();
    NiPropertyState* pkProperties = pkState->GetPropertyState();
    NiTexturingProperty* pkTexturing = pkScreenTexture->GetTexturingProperty();
    pkProperties->SetProperty(pkTexturing ? pkTexturing : NiTexturingProperty::GetDefault());
    SetPropertyState(pkProperties);
    SetEffectState(nullptr);

    if (NiDX9GeometryBufferSet* pkSet = pkState->AddScreenTexture(pkScreenTexture)) {
        UpdateScreenTextureBuffers(pkScreenTexture);
        DrawScreenQuads(pkSet, pkScreenTexture->GetTexture(), pkScreenTexture->GetNumScreenRects());
    }

    pkProperties->SetProperty(NiTexturingProperty::GetDefault());
    SetPropertyState(spSavedProperties);
    SetEffectState(spSavedEffects);
    return 0;
}

void NiDX9Renderer::UpdateScreenTextureBuffers(NiScreenTexture* pkScreenTexture)
{
    NiDX9GeometryBufferSet* pkSet = pkScreenTexture ? pkScreenTexture->GetRendererData() : nullptr;
    if (!pkSet)
        return;
    if (pkSet->GetStreamCount() == 0)
        pkSet->SetStreamCount(1);
    if (!pkSet->IsComplete()) {
        if (pkSet->GetOwner() && pkSet->GetStreamCount() > 0)
            pkSet->GetOwner()->ReleaseStreamBuffer(pkSet, 0);
        BuildScreenTextureVertices(pkScreenTexture, NiScreenTexture::EVERYTHING_MASK);
    } else if (pkScreenTexture->GetRefreshFlags() != 0) {
        BuildScreenTextureVertices(pkScreenTexture, pkScreenTexture->GetRefreshFlags());
    }
    pkScreenTexture->ClearRefreshFlags();
}

bool NiDX9Renderer::BuildScreenTextureVertices(NiScreenTexture* pkScreenTexture, unsigned int uiFlags)
{
    NiDX9ScreenTextureState* pkState = GetScreenTextureState();
    NiDX9GeometryBufferSet* pkSet = pkScreenTexture ? pkScreenTexture->GetRendererData() : nullptr;
    if (!pkState || !pkSet || !m_spVertexBufferManager || !m_spIndexBufferManager)
        return false;
    const unsigned int uiRects = pkScreenTexture->GetNumScreenRects();
    const unsigned int uiVertices = 4 * uiRects;
    pkState->SetVertexCount(pkSet, uiVertices);
    // The scratch arrays and the stream always hold every vertex written, whatever the flags
    // claim about the rectangle count.
    if (!pkState->ReserveScratch(uiVertices))
        return false;
    if (pkState->GetStreamVertexCapacity(pkSet) < uiVertices)
        uiFlags = NiScreenTexture::EVERYTHING_MASK;

    unsigned int uiWidth = 0;
    unsigned int uiHeight = 0;
    if (m_spCurrentRenderTargetGroup) {
        uiWidth = m_spCurrentRenderTargetGroup->GetWidth(0);
        uiHeight = m_spCurrentRenderTargetGroup->GetHeight(0);
    }
    NiTexture* pkTexture = pkScreenTexture->GetTexture();
    const float fTexWidth = pkTexture && pkTexture->GetWidth() ? static_cast<float>(pkTexture->GetWidth()) : 1.0f;
    const float fTexHeight = pkTexture && pkTexture->GetHeight() ? static_cast<float>(pkTexture->GetHeight()) : 1.0f;

    float* pfPositions = pkState->GetPositions();
    NiColorA* pkColors = pkState->GetColors();
    float* pfTexCoords = pkState->GetTexCoords();
    for (unsigned int r = 0; r < uiRects; ++r) {
        const NiScreenTexture::ScreenRect& kRect = *pkScreenTexture->GetScreenRect(r);
        const float fX = WrapScreenCoordinate(kRect.m_sPixLeft, uiWidth);
        const float fY = WrapScreenCoordinate(kRect.m_sPixTop, uiHeight);
        const float afX[2] = {fX - 0.5f, fX + kRect.m_usPixWidth - 0.5f};
        const float afY[2] = {fY - 0.5f, fY + kRect.m_usPixHeight - 0.5f};
        const float afU[2] = {kRect.m_usTexLeft / fTexWidth, (kRect.m_usTexLeft + kRect.m_usPixWidth) / fTexWidth};
        const float afV[2] = {kRect.m_usTexTop / fTexHeight, (kRect.m_usTexTop + kRect.m_usPixHeight) / fTexHeight};
        for (unsigned int v = 0; v < 4; ++v) {
            // Vertices 0 and 1 on the left, 0 and 2 at the top.
            const unsigned int uiColumn = v >> 1;
            const unsigned int uiRow = v & 1;
            const size_t stVertex = 4 * static_cast<size_t>(r) + v;
            pfPositions[2 * stVertex] = afX[uiColumn];
            pfPositions[2 * stVertex + 1] = afY[uiRow];
            pkColors[stVertex] = kRect.m_kColor;
            pfTexCoords[2 * stVertex] = afU[uiColumn];
            pfTexCoords[2 * stVertex + 1] = afV[uiRow];
        }
    }

    if (!m_spVertexBufferManager->PackScreenVertices(pkSet, uiVertices, pfPositions, pkColors, pfTexCoords, uiFlags,
                                                     pkSet->GetStream(0), nullptr))
        return false;
    if (!(uiFlags & NiScreenTexture::RECTANGLE_COUNT_MASK))
        return true;

    const unsigned int uiQuads = std::min(uiRects, NiDX9ScreenTextureState::MAX_QUADS_PER_DRAW);
    const unsigned short* pusIndices = pkState->GetQuadIndices(uiQuads);
    if (!pusIndices)
        return false;
    const unsigned int uiIndices = 6 * uiQuads;
    IDirect3DIndexBuffer9* pkOld = pkSet->GetIndexBuffer();
    IDirect3DIndexBuffer9* pkIB = m_spIndexBufferManager->PackBuffer(pusIndices, uiIndices, uiIndices, pkOld, nullptr,
                                                                     D3DPOOL_MANAGED, D3DUSAGE_WRITEONLY);
    if (!pkIB)
        return false;
    pkSet->SetIndexBuffer(pkIB, uiIndices);
    if (pkIB != pkOld)
        pkIB->Release();
    return true;
}

bool NiDX9Renderer::DrawScreenQuads(NiDX9GeometryBufferSet* pkSet, NiTexture* pkTexture, unsigned int uiQuads)
{
    NiDX9StreamBuffer* pkStream = pkSet ? pkSet->GetStream(0) : nullptr;
    if (!pkStream || !pkStream->m_pkVB || !pkSet->GetIndexBuffer() || uiQuads == 0)
        return false;
    SetupImmediateDraw(pkSet->GetFVF(), pkTexture);
    m_pkDevice->SetStreamSource(0, pkStream->m_pkVB, 0, pkSet->GetStride(0));
    m_pkDevice->SetIndices(pkSet->GetIndexBuffer());
    return DrawQuadChunks(uiQuads);
}

bool NiDX9Renderer::DrawQuadChunks(unsigned int uiQuads)
{
    // 16-bit quad indices reach one chunk of quads; later chunks move the base vertex on.
    constexpr unsigned int uiChunk = NiDX9ScreenTextureState::MAX_QUADS_PER_DRAW;
    bool bDrawn = true;
    for (unsigned int uiFirst = 0; uiFirst < uiQuads; uiFirst += uiChunk) {
        const unsigned int uiCount = std::min(uiChunk, uiQuads - uiFirst);
        if (FAILED(m_pkDevice->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, static_cast<INT>(4 * uiFirst), 0, 4 * uiCount,
                                                    0, 2 * uiCount)))
            bDrawn = false;
    }
    return bDrawn;
}

void NiDX9Renderer::SetupImmediateDraw(unsigned int uiFVF, NiTexture* pkTexture)
{
    NiDX9RenderStateCache* pkRS = m_spRenderState;
    pkRS->UpdateRenderState(GetPropertyState());
    pkRS->SetBoneCount(0);
    pkRS->SetVertexShader(nullptr);
    pkRS->SetPixelShader(nullptr);
    pkRS->SetFVF(uiFVF);

    bool bCreated = false;
    bool bMipmapped = false;
    bool bNonPow2 = false;
    NiDX9TexturePreparer* pkPreparer = GetTexturePreparer();
    IDirect3DBaseTexture9* pkD3DTexture =
        pkPreparer ? pkPreparer->GetD3DTexture(pkTexture, bCreated, bMipmapped, bNonPow2) : nullptr;
    pkRS->SetTexture(0, pkD3DTexture);
    const unsigned int uiColorOp = pkD3DTexture ? D3DTOP_MODULATE : D3DTOP_SELECTARG2;
    pkRS->SetTextureStageState(0, D3DTSS_COLOROP, uiColorOp);
    pkRS->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    pkRS->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    pkRS->SetTextureStageState(0, D3DTSS_ALPHAOP, uiColorOp);
    pkRS->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    pkRS->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    pkRS->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
    pkRS->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
    pkRS->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    pkRS->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
}
