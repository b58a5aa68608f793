// NiDX9Renderer: screen textures. Each rectangle becomes a quad of pre-transformed vertices
// in the screen texture's buffer set (a private group's, so the vertices stay between frames
// and are built again only when the rectangles changed). The quads are drawn by the default
// shader with the screen-texture property state (vertex colours, alpha blending, no depth).

#include "engine/dx9/NiDX9Renderer.h"

#include "engine/dx9/NiDX9BufferGroup.h"
#include "engine/dx9/NiDX9IndexBufferManager.h"
#include "engine/dx9/NiDX9ScreenTextureState.h"
#include "engine/dx9/NiDX9VertexBufferManager.h"
#include "engine/scene/NiScreenTexture.h"
#include "engine/scene/NiTexturingProperty.h"
#include "engine/system/NiBoundSphere.h"
#include "engine/system/NiTransform.h"

#include <algorithm>

namespace {

// A screen coordinate brought into [0, extent) by whole extents.
float WrapScreenCoordinate(int iValue, unsigned int uiExtent)
{
    // Without a render target the extent is 0. The value is then passed through unwrapped, as the
    // remainder below would divide by zero.
    if (uiExtent == 0)
        return static_cast<float>(iValue);
    const int iExtent = static_cast<int>(uiExtent);
    // The remainder takes the sign of the value in C++, hence the correction. For an extent of
    // 800, 810 becomes 10, and -10 stays -10 until 800 is added to give 790.
    int iWrapped = iValue % iExtent;
    if (iWrapped < 0)
        iWrapped += iExtent;
    return static_cast<float>(iWrapped);
}

// Vertices the set's stream 0 holds (0 without a buffer).
unsigned int StreamVertexCapacity(const NiDX9GeometryBufferSet* pkSet)
{
    const NiDX9StreamBuffer* pkStream = pkSet->GetStream(0);
    D3DVERTEXBUFFER_DESC kDesc{};
    if (!pkStream || !pkStream->m_pkVB || pkSet->GetStride(0) == 0 || FAILED(pkStream->m_pkVB->GetDesc(&kDesc)))
        return 0;
    // Whole vertices only: 1,000 bytes at a stride of 28 hold 35.
    return kDesc.Size / pkSet->GetStride(0);
}

} // namespace

// Made at the first call that finds a device and kept from then on; null until then. The member is
// a handle to a more general type, so nothing but a NiDX9ScreenTextureState may be stored in it
// for the cast to hold.
NiDX9ScreenTextureState* NiDX9Renderer::GetScreenTextureState()
{
    if (!m_spScreenTextureState && m_pkDevice)
        m_spScreenTextureState = new NiDX9ScreenTextureState;
    return static_cast<NiDX9ScreenTextureState*>(m_spScreenTextureState.Get());
}

void NiDX9Renderer::Do_PurgeScreenTextureRendererData(NiScreenTexture* pkScreenTexture)
{
    if (pkScreenTexture && pkScreenTexture->GetRendererData() && m_pkBufferGroupManager)
        m_pkBufferGroupManager->RemoveScreenTexture(pkScreenTexture);
}

// Draws the rectangles with the screen texture's own property state in place of the current one,
// then puts the caller's states back. The result is 0 whether or not anything was drawn.
unsigned int NiDX9Renderer::Do_RenderScreenTexture(NiScreenTexture* pkScreenTexture)
{
    if (m_bDeviceLost || !pkScreenTexture || pkScreenTexture->GetNumScreenRects() == 0)
        return 0;
    NiDX9ScreenTextureState* pkState = GetScreenTextureState();
    if (!pkState || !m_pkBufferGroupManager)
        return 0;

    // The handles hold references, so the caller's states outlive being replaced below.
    NiRefHandle<NiRefObject> spSavedProperties = GetPropertyStateObject();
    NiRefHandle<NiRefObject> spSavedEffects = GetEffectStateObject();
    NiPropertyState* pkProperties = pkState->GetPropertyState();
    NiTexturingProperty* pkTexturing = pkScreenTexture->GetTexturingProperty();
    // The property state is shared by all screen textures. One without a texturing property gets
    // the default, or the texture of an earlier draw could show.
    pkProperties->SetProperty(pkTexturing ? pkTexturing : NiTexturingProperty::GetDefault());
    SetPropertyState(pkProperties);
    SetEffectState(nullptr);

    m_pkBufferGroupManager->AddScreenTexture(m_pkPrivateGroup, pkScreenTexture);
    // The buffer set is looked up after the add, and without one only the draw is skipped: the
    // states are still restored.
    if (NiDX9GeometryBufferSet* pkSet = pkScreenTexture->GetRendererData()) {
        UpdateScreenTextureBuffers(pkScreenTexture);
        // The vertices are already in screen coordinates, so the transform is the identity and the
        // bound an unused placeholder.
        NiTransform kIdentity;
        kIdentity.MakeIdentity();
        const NiBoundSphere kNoBound;
        DrawUnskinnedPrimitive(nullptr, nullptr, nullptr, kIdentity, kNoBound, pkSet);
    }

    // The default replaces this texture's property, so the shared state does not hold on to it
    // after the draw.
    pkProperties->SetProperty(NiTexturingProperty::GetDefault());
    SetPropertyState(spSavedProperties);
    SetEffectState(spSavedEffects);
    return 0;
}

// Decides how much to rebuild. An incomplete set loses its old stream and is built whole, a set in
// a streaming group is built whole each time, and any other set is rebuilt only for the parts its
// refresh flags name. With no flags set, the vertices of earlier frames are drawn as they are.
void NiDX9Renderer::UpdateScreenTextureBuffers(NiScreenTexture* pkScreenTexture)
{
    NiDX9GeometryBufferSet* pkSet = pkScreenTexture ? pkScreenTexture->GetRendererData() : nullptr;
    if (!pkSet)
        return;
    pkSet->SetFormatKey(0x1400000u);
    if (pkSet->GetStreamCount() != 1 && !pkSet->SetStreamCount(1))
        return;
    auto* pkGroup = static_cast<NiDX9BufferGroup*>(pkSet->GetOwner());
    if (!pkSet->IsComplete()) {
        if (pkGroup)
            pkGroup->ReleaseStream(pkSet, 0);
        pkSet->SetBaseVertexIndex(0);
        BuildScreenTextureVertices(pkScreenTexture, NiScreenTexture::EVERYTHING_MASK);
    } else if (pkGroup && pkGroup->IsStreaming()) {
        BuildScreenTextureVertices(pkScreenTexture, NiScreenTexture::EVERYTHING_MASK);
    } else if (pkScreenTexture->GetRefreshFlags() != 0) {
        BuildScreenTextureVertices(pkScreenTexture, pkScreenTexture->GetRefreshFlags());
    }
    pkScreenTexture->ClearRefreshFlags();
}

// Fills the scratch arrays from the rectangles, packs them into stream 0 and, when the rectangle
// count changed, renews the index buffer. uiFlags says which parts to pack. Returns false when a
// manager, memory or a buffer is missing.
bool NiDX9Renderer::BuildScreenTextureVertices(NiScreenTexture* pkScreenTexture, unsigned int uiFlags)
{
    NiDX9ScreenTextureState* pkState = GetScreenTextureState();
    NiDX9GeometryBufferSet* pkSet = pkScreenTexture ? pkScreenTexture->GetRendererData() : nullptr;
    if (!pkState || !pkSet || !m_spVertexBufferManager || !m_spIndexBufferManager)
        return false;
    const unsigned int uiRects = pkScreenTexture->GetNumScreenRects();
    const unsigned int uiVertices = 4 * uiRects;
    pkSet->SetStrips(1, nullptr);
    pkSet->SetPrimitiveCount(2 * uiRects);
    pkSet->SetVertexCount(uiVertices, uiVertices);
    pkSet->SetIndexArray(nullptr);
    // The scratch arrays and the stream always hold every vertex written, whatever the flags
    // claim about the rectangle count.
    if (!pkState->ReserveScratch(uiVertices))
        return false;
    // A stream that is too small has to be replaced, and a new one has no old contents to keep.
    // With room for 8 vertices and 3 rectangles needing 12, a change of colour alone still writes
    // everything.
    if (StreamVertexCapacity(pkSet) < uiVertices)
        uiFlags = NiScreenTexture::EVERYTHING_MASK;

    unsigned int uiWidth = 0;
    unsigned int uiHeight = 0;
    // Positions wrap at the size of the current render target; the extents stay 0 when none is
    // set, which turns wrapping off.
    if (m_spCurrentRenderTargetGroup) {
        uiWidth = m_spCurrentRenderTargetGroup->GetWidth(0);
        uiHeight = m_spCurrentRenderTargetGroup->GetHeight(0);
    }
    NiTexture* pkTexture = pkScreenTexture->GetTexture();
    // A missing texture or a zero size counts as 1, which keeps the divisions below defined.
    const float fTexWidth = pkTexture && pkTexture->GetWidth() ? static_cast<float>(pkTexture->GetWidth()) : 1.0f;
    const float fTexHeight = pkTexture && pkTexture->GetHeight() ? static_cast<float>(pkTexture->GetHeight()) : 1.0f;

    float* pfPositions = pkState->GetPositions();
    unsigned int* puiColors = pkState->GetPackedColors();
    float* pfTexCoords = pkState->GetTexCoords();
    for (unsigned int r = 0; r < uiRects; ++r) {
        const NiScreenTexture::ScreenRect& kRect = *pkScreenTexture->GetScreenRect(r);
        const float fX = WrapScreenCoordinate(kRect.m_sPixLeft, uiWidth);
        const float fY = WrapScreenCoordinate(kRect.m_sPixTop, uiHeight);
        // Direct3D 9 puts pixel centres at whole coordinates, so edges move by half a pixel to
        // line texels up with pixels. A rectangle at 10 with width 64 runs from 9.5 to 73.5.
        const float fLeft = fX - 0.5f;
        const float fRight = fX + kRect.m_usPixWidth - 0.5f;
        const float fTop = fY - 0.5f;
        const float fBottom = fY + kRect.m_usPixHeight - 0.5f;
        // The texture area has the rectangle's size in pixels, so the image is neither stretched
        // nor shrunk. Left 32 and width 64 in a texture 256 wide give 0.125 to 0.375.
        const float fU0 = kRect.m_usTexLeft / fTexWidth;
        const float fU1 = (kRect.m_usTexLeft + kRect.m_usPixWidth) / fTexWidth;
        const float fV0 = kRect.m_usTexTop / fTexHeight;
        const float fV1 = (kRect.m_usTexTop + kRect.m_usPixHeight) / fTexHeight;
        // One colour for the rectangle's four vertices.
        const unsigned int uiColor = NiDX9VertexBufferManager::PackColor(kRect.m_kColor);
        // Vertices 0 and 1 on the left, 0 and 2 at the top.
        float* pfPosition = pfPositions + 8 * static_cast<size_t>(r);
        float* pfTexCoord = pfTexCoords + 8 * static_cast<size_t>(r);
        unsigned int* puiColor = puiColors + 4 * static_cast<size_t>(r);
        const float afPosition[8] = {fLeft, fTop, fLeft, fBottom, fRight, fTop, fRight, fBottom};
        const float afTexCoord[8] = {fU0, fV0, fU0, fV1, fU1, fV0, fU1, fV1};
        for (unsigned int i = 0; i < 8; ++i) {
            pfPosition[i] = afPosition[i];
            pfTexCoord[i] = afTexCoord[i];
        }
        for (unsigned int v = 0; v < 4; ++v)
            puiColor[v] = uiColor;
    }

    if (!m_spVertexBufferManager->PackScreenVertices(pkSet, uiVertices, pfPositions, puiColors, pfTexCoords, uiFlags,
                                                     pkSet->GetStream(0), nullptr))
        return false;
    // The indices depend on the number of rectangles alone, so moved or recoloured ones keep their
    // index buffer.
    if (!(uiFlags & NiScreenTexture::RECTANGLE_COUNT_MASK))
        return true;

    // The index buffer covers no more quads than one draw can reach. 20,000 rectangles give
    // indices for 16,384 quads, 98,304 in all.
    const unsigned int uiQuads = std::min(uiRects, NiDX9ScreenTextureState::MAX_QUADS_PER_DRAW);
    const unsigned short* pusIndices = pkState->GetQuadIndices(uiQuads);
    if (!pusIndices)
        return false;
    const unsigned int uiIndices = 6 * uiQuads;
    // The old buffer is offered to PackBuffer, which can hand the same one back or return another.
    IDirect3DIndexBuffer9* pkOld = pkSet->GetIndexBuffer();
    IDirect3DIndexBuffer9* pkIB = m_spIndexBufferManager->PackBuffer(pusIndices, uiIndices, uiIndices, pkOld, nullptr,
                                                                     D3DPOOL_MANAGED, D3DUSAGE_WRITEONLY);
    if (!pkIB)
        return false;
    pkSet->SetIndexBuffer(pkIB, uiIndices);
    pkSet->SetIndexStart(0);
    // A different buffer comes with a reference of its own, given up here once the set has it.
    // When the old buffer comes back there is no extra reference, and a release would take away
    // the set's.
    if (pkIB != pkOld)
        pkIB->Release();
    return true;
}
