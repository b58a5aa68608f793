// NiDX9Renderer: particles and lines. Their vertices are built again on every draw in the
// renderer's streaming vertex buffer: each particle becomes a camera-facing quad, each flagged
// line vertex a segment to the next one. They are drawn with the geometry's property state
// and base texture; more than 16,384 quads are drawn in chunks the 16-bit indices can reach.

#include "engine/dx9/NiDX9Renderer.h"

#include "engine/dx9/NiDX9IndexBufferManager.h"
#include "engine/dx9/NiDX9RenderStateCache.h"
#include "engine/dx9/NiDX9ScreenTextureState.h"
#include "engine/dx9/NiDX9VertexBufferManager.h"
#include "engine/scene/NiLines.h"
#include "engine/scene/NiLinesData.h"
#include "engine/scene/NiParticles.h"
#include "engine/scene/NiParticlesData.h"
#include "engine/scene/NiPropertyState.h"
#include "engine/scene/NiTexturingProperty.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

// The world matrix of a transform for row vectors: scaled rotation transposed, translation last.
D3DMATRIX WorldMatrixOf(const NiTransform& kWorld)
{
    D3DMATRIX kMatrix{};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            kMatrix.m[r][c] = kWorld.m_Rotate.GetEntry(c, r) * kWorld.m_fScale;
    }
    kMatrix.m[3][0] = kWorld.m_Translate.x;
    kMatrix.m[3][1] = kWorld.m_Translate.y;
    kMatrix.m[3][2] = kWorld.m_Translate.z;
    kMatrix.m[3][3] = 1.0f;
    return kMatrix;
}

// Rotᵀ · v: a world direction in model space.
NiPoint3 ToModelDirection(const NiTransform& kWorld, const float afWorld[3])
{
    NiPoint3 kOut;
    kOut.x = kWorld.m_Rotate.GetEntry(0, 0) * afWorld[0] + kWorld.m_Rotate.GetEntry(1, 0) * afWorld[1] +
             kWorld.m_Rotate.GetEntry(2, 0) * afWorld[2];
    kOut.y = kWorld.m_Rotate.GetEntry(0, 1) * afWorld[0] + kWorld.m_Rotate.GetEntry(1, 1) * afWorld[1] +
             kWorld.m_Rotate.GetEntry(2, 1) * afWorld[2];
    kOut.z = kWorld.m_Rotate.GetEntry(0, 2) * afWorld[0] + kWorld.m_Rotate.GetEntry(1, 2) * afWorld[1] +
             kWorld.m_Rotate.GetEntry(2, 2) * afWorld[2];
    return kOut;
}

NiTexture* BaseTextureOf(const NiPropertyState* pkState)
{
    NiTexturingProperty* pkTexturing = pkState ? pkState->GetTexturing() : nullptr;
    NiTexturingProperty::Map* pkBase = pkTexturing ? pkTexturing->GetBaseMap() : nullptr;
    return pkBase ? pkBase->GetTexture() : nullptr;
}

struct ParticleVertex
{
    float m_afPosition[3];
    float m_afNormal[3];
    uint32_t m_uiColor;
    float m_afUV[2];
};
static_assert(sizeof(ParticleVertex) == 36, "XYZ, NORMAL, DIFFUSE, TEX1");

} // namespace

unsigned int NiDX9Renderer::Do_RenderParticles(NiParticles* pkParticles)
{
    if (m_bDeviceLost || !pkParticles)
        return 0;
    NiParticlesData* pkData = NiDynamicCast<NiParticlesData>(pkParticles->GetModelData());
    const unsigned int uiCount = pkData ? pkData->GetActiveCount() : 0;
    NiDX9ScreenTextureState* pkState = GetScreenTextureState();
    if (uiCount == 0 || !pkState || !m_spRenderState || !m_spIndexBufferManager || !m_spVertexBufferManager ||
        !pkData->GetVertices() || !pkData->GetRadii() || !pkData->GetSizes())
        return 0;
    const unsigned int uiChunk = NiDX9ScreenTextureState::MAX_QUADS_PER_DRAW;
    IDirect3DIndexBuffer9* pkIB = m_spIndexBufferManager->ResizeTempPointConnectivity(
        std::min(uiCount, uiChunk), false, D3DUSAGE_WRITEONLY, D3DPOOL_MANAGED);
    if (!pkIB)
        return 0;

    const NiTransform& kWorld = pkParticles->GetWorldTransform();
    const D3DMATRIX kWorldMatrix = WorldMatrixOf(kWorld);
    m_pkDevice->SetTransform(D3DTS_WORLD, &kWorldMatrix);
    m_spRenderState->SetModelTransform(kWorld);
    const NiPoint3 kRight = ToModelDirection(kWorld, m_afWorldRight);
    const NiPoint3 kUp = ToModelDirection(kWorld, m_afWorldUp);
    const NiPoint3 kNormal = kRight.Cross(kUp);

    const unsigned int uiBytes = 36 * 4 * uiCount;
    IDirect3DVertexBuffer9* pkVB = pkState->AcquireStreamingBuffer(uiBytes);
    auto* pkVertices = pkVB ? static_cast<ParticleVertex*>(
                                  m_spVertexBufferManager->LockVertexBuffer(pkVB, 0, uiBytes, 0))
                            : nullptr;
    if (!pkVertices)
        return 0;
    const NiPoint3* pkCentres = pkData->GetVertices();
    const NiColorA* pkColors = pkData->GetColors();
    const float* pfAngles = pkData->GetRotationAngles();
    static constexpr float s_aafUV[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (unsigned int i = 0; i < uiCount; ++i) {
        const float fHalf = pkData->GetRadii()[i] * pkData->GetSizes()[i];
        float fA = fHalf;
        float fB = fHalf;
        if (pfAngles) {
            const float fSin = std::sin(pfAngles[i]);
            const float fCos = std::cos(pfAngles[i]);
            fA = (fSin + fCos) * fHalf;
            fB = (fCos - fSin) * fHalf;
        }
        const NiPoint3 kD1 = kRight * fA + kUp * fB;
        const NiPoint3 kD2 = kUp * fA - kRight * fB;
        const NiPoint3 akCorners[4] = {pkCentres[i] - kD1, pkCentres[i] - kD2, pkCentres[i] + kD1,
                                       pkCentres[i] + kD2};
        const uint32_t uiColor = pkColors ? NiDX9VertexBufferManager::PackColor(pkColors[i]) : 0xFFFFFFFFu;
        for (unsigned int v = 0; v < 4; ++v) {
            ParticleVertex& kVertex = pkVertices[4 * static_cast<size_t>(i) + v];
            kVertex.m_afPosition[0] = akCorners[v].x;
            kVertex.m_afPosition[1] = akCorners[v].y;
            kVertex.m_afPosition[2] = akCorners[v].z;
            kVertex.m_afNormal[0] = kNormal.x;
            kVertex.m_afNormal[1] = kNormal.y;
            kVertex.m_afNormal[2] = kNormal.z;
            kVertex.m_uiColor = uiColor;
            kVertex.m_afUV[0] = s_aafUV[v][0];
            kVertex.m_afUV[1] = s_aafUV[v][1];
        }
    }
    if (!m_spVertexBufferManager->UnlockVertexBuffer(pkVB))
        return 0;

    SetupImmediateDraw(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_TEX1,
                       BaseTextureOf(GetPropertyState()));
    m_pkDevice->SetStreamSource(0, pkVB, 0, 36);
    m_pkDevice->SetIndices(pkIB);
    return DrawQuadChunks(uiCount) ? 0 : 1;
}

unsigned int NiDX9Renderer::Do_RenderLines(NiLines* pkLines)
{
    if (m_bDeviceLost || !pkLines)
        return 0;
    NiLinesData* pkData = NiDynamicCast<NiLinesData>(pkLines->GetModelData());
    const unsigned int uiVertices = pkData ? pkData->GetVertexCount() : 0;
    NiDX9ScreenTextureState* pkState = GetScreenTextureState();
    if (uiVertices == 0 || !pkState || !m_spRenderState || !m_spIndexBufferManager || !m_spVertexBufferManager ||
        !pkData->GetVertices() || !pkData->GetFlags())
        return 0;
    std::unique_ptr<bool[]> pbConnects(new bool[uiVertices]);
    for (unsigned int i = 0; i < uiVertices; ++i)
        pbConnects[i] = pkData->GetFlags()[i] != 0;
    unsigned int uiIndices = 0;
    IDirect3DIndexBuffer9* pkIB = m_spIndexBufferManager->ResizeTempLineConnectivity(
        uiVertices, pbConnects.get(), &uiIndices, D3DUSAGE_WRITEONLY, D3DPOOL_MANAGED);
    if (!pkIB || uiIndices == 0)
        return 1;

    const NiColorA* pkColors = pkData->GetColors();
    const NiPoint2* pkUVs = pkData->GetTextureSet(0);
    unsigned int uiFVF = D3DFVF_XYZ;
    unsigned int uiStride = 12;
    if (pkColors) {
        uiFVF |= D3DFVF_DIFFUSE;
        uiStride += 4;
    }
    if (pkUVs) {
        uiFVF |= D3DFVF_TEX1;
        uiStride += 8;
    }
    const unsigned int uiBytes = uiStride * uiVertices;
    IDirect3DVertexBuffer9* pkVB = pkState->AcquireStreamingBuffer(uiBytes);
    auto* pucVertices =
        pkVB ? static_cast<unsigned char*>(m_spVertexBufferManager->LockVertexBuffer(pkVB, 0, uiBytes, 0)) : nullptr;
    if (!pucVertices)
        return 1;
    for (unsigned int i = 0; i < uiVertices; ++i) {
        unsigned char* pucVertex = pucVertices + static_cast<size_t>(i) * uiStride;
        memcpy(pucVertex, &pkData->GetVertices()[i], 12);
        unsigned int uiOffset = 12;
        if (pkColors) {
            const uint32_t uiColor = NiDX9VertexBufferManager::PackColor(pkColors[i]);
            memcpy(pucVertex + uiOffset, &uiColor, 4);
            uiOffset += 4;
        }
        if (pkUVs)
            memcpy(pucVertex + uiOffset, &pkUVs[i], 8);
    }
    if (!m_spVertexBufferManager->UnlockVertexBuffer(pkVB))
        return 1;

    const NiTransform& kWorld = pkLines->GetWorldTransform();
    const D3DMATRIX kWorldMatrix = WorldMatrixOf(kWorld);
    m_pkDevice->SetTransform(D3DTS_WORLD, &kWorldMatrix);
    m_spRenderState->SetModelTransform(kWorld);
    SetupImmediateDraw(uiFVF, pkUVs ? BaseTextureOf(GetPropertyState()) : nullptr);
    m_pkDevice->SetStreamSource(0, pkVB, 0, uiStride);
    m_pkDevice->SetIndices(pkIB);
    const HRESULT hr = m_pkDevice->DrawIndexedPrimitive(D3DPT_LINELIST, 0, 0, uiVertices, 0, uiIndices / 2);
    return SUCCEEDED(hr) ? 0 : 1;
}
