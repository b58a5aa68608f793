// NiDX9Renderer: particles and lines. Their vertices are built again on every draw in a
// stream of the streaming buffer group: each particle becomes a camera-facing quad, each
// flagged line vertex a segment to the next one. The default shader draws them; more than
// 16,384 quads are drawn in chunks the 16-bit quad indices can reach.

#include "engine/dx9/NiDX9Renderer.h"

#include "engine/dx9/NiD3DShaderInterface.h"
#include "engine/dx9/NiDX9BufferGroup.h"
#include "engine/dx9/NiDX9IndexBufferManager.h"
#include "engine/dx9/NiDX9RenderStateCache.h"
#include "engine/dx9/NiDX9ScreenTextureState.h"
#include "engine/dx9/NiDX9VertexBufferManager.h"
#include "engine/scene/NiLines.h"
#include "engine/scene/NiLinesData.h"
#include "engine/scene/NiParticles.h"
#include "engine/scene/NiParticlesData.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

// One corner of a particle quad. The fields follow the order Direct3D fixes for the flexible
// vertex format: position, normal, diffuse colour, texture coordinates. 12 + 12 + 4 + 8 bytes give
// the 36 checked below; a field added or moved here needs a matching change of the format flags in
// Do_RenderParticles.
struct ParticleVertex
{
    float m_afPosition[3];
    float m_afNormal[3];
    uint32_t m_uiColor;
    float m_afUV[2];
};
static_assert(sizeof(ParticleVertex) == 36, "XYZ, NORMAL, DIFFUSE, TEX1");

} // namespace

// Prepares the geometry's buffer set for one draw from the streaming group and makes its single
// stream. Returns null when a manager, the set or the stream is not to be had, and callers then
// give up the draw. The vertices themselves are written later, through LockStreamedBuffer.
NiDX9GeometryBufferSet* NiDX9Renderer::StreamedBufferSet(NiGeometryData* pkData, unsigned int uiFVF,
                                                         unsigned int uiStride, unsigned int uiVertices,
                                                         unsigned int uiPrimitives)
{
    if (!m_pkBufferGroupManager || !m_pkStreamingGroup)
        return nullptr;
    // The set is read from the data only after this call, which puts the geometry into the
    // streaming group.
    m_pkBufferGroupManager->AddGeometry(m_pkStreamingGroup, pkData, nullptr, false);
    NiDX9GeometryBufferSet* pkSet = pkData->GetRendererData();
    if (!pkSet || (pkSet->GetStreamCount() != 1 && !pkSet->SetStreamCount(1)))
        return nullptr;
    // Counts, format and stride are filled in before CreateStream, which is handed nothing but the
    // set and the stream number.
    pkSet->SetVertexCount(uiVertices, uiVertices);
    pkSet->SetPrimitiveCount(uiPrimitives);
    pkSet->SetStrips(1, nullptr);
    pkSet->SetIndexArray(nullptr);
    pkSet->SetFVF(uiFVF);
    pkSet->SetStride(0, uiStride);
    auto* pkGroup = static_cast<NiDX9BufferGroup*>(pkSet->GetOwner());
    if (!pkGroup || !pkGroup->CreateStream(pkSet, 0))
        return nullptr;
    return pkSet;
}

// Accepts a null set and returns null for it, so a caller may pass on the result of
// StreamedBufferSet unchecked. Offset, size and flags come from the stream. A successful lock has
// to be followed by UnlockVertexBuffer before the set is drawn.
void* NiDX9Renderer::LockStreamedBuffer(NiDX9GeometryBufferSet* pkSet)
{
    NiDX9StreamBuffer* pkStream = pkSet ? pkSet->GetStream(0) : nullptr;
    if (!pkStream || !pkStream->m_pkVB || !m_spVertexBufferManager)
        return nullptr;
    return m_spVertexBufferManager->LockVertexBuffer(pkStream->m_pkVB, pkStream->m_uiLockOffset,
                                                     pkStream->m_uiLockSize, pkStream->m_uiLockFlags);
}

// Draws a filled and unlocked set with the shader ChooseShader returns, one round of calls for
// each pass. A missing shader returns 0 with nothing drawn, a nonzero result of PreDrawGeometry is
// returned at once, and otherwise the result is that of PostDrawGeometry.
unsigned int NiDX9Renderer::DrawStreamedSet(NiDX9GeometryBufferSet* pkSet, IDirect3DIndexBuffer9* pkIB,
                                            D3DPRIMITIVETYPE eType, unsigned int uiChunkPrimitives,
                                            bool bTransformConstants, const NiTransform& kWorld,
                                            const NiBoundSphere& kBound)
{
    NiD3DShaderInterface* pkShader = ChooseShader(nullptr);
    if (!pkShader)
        return 0;
    const NiPropertyState* pkState = GetPropertyState();
    const NiDynamicEffectState* pkEffects = GetEffectState();
    const unsigned int uiResult = pkShader->PreDrawGeometry(nullptr, nullptr, pkSet, pkState, pkEffects, kWorld, kBound);
    if (uiResult != 0)
        return uiResult;
    pkShader->RefreshGeometry(nullptr, nullptr, pkSet, pkState, pkEffects, kWorld, kBound);
    unsigned int uiPasses = pkShader->BeginPassIteration();
    // The stream is bound at byte offset 0; where the set's vertices begin in the buffer is told
    // by the base vertex index in the draw call.
    m_pkDevice->SetStreamSource(0, pkSet->GetStream(0)->m_pkVB, 0, pkSet->GetStride(0));
    m_pkDevice->SetIndices(pkIB);
    while (uiPasses > 0) {
        pkShader->SetupPass(nullptr, nullptr, pkSet, pkState, pkEffects, kWorld, kBound);
        // Lines ask for the transform constants here. Particles pass false, having called
        // SetModelTransform themselves beforehand.
        if (bTransformConstants)
            pkShader->SetTransformConstants(nullptr, nullptr, nullptr, pkSet, pkState, pkEffects, kWorld, kBound);
        pkShader->SetPassConstants(nullptr, nullptr, nullptr, pkSet, pkState, pkEffects, kWorld, kBound);
        DrawIndexedChunks(eType, pkSet->GetBaseVertexIndex(), pkSet->GetVertexCount(), 0, pkSet->GetPrimitiveCount(),
                          uiChunkPrimitives);
        pkShader->PostDrawPass(nullptr, nullptr, pkSet, pkState, pkEffects, kWorld, kBound);
        // The loop runs until AdvancePass reports no more passes, so a shader that begins with 0
        // passes draws nothing but still gets PostDrawGeometry.
        uiPasses = pkShader->AdvancePass();
    }
    return pkShader->PostDrawGeometry(nullptr, nullptr, pkSet, pkState, pkEffects, kWorld, kBound);
}

// Rebuilds one quad for each active particle and draws them. Returns 1 on a lost device and 0 when
// there is nothing to draw or a buffer cannot be had; otherwise the result comes from
// DrawStreamedSet.
unsigned int NiDX9Renderer::Do_RenderParticles(NiParticles* pkParticles)
{
    if (m_bDeviceLost)
        return 1;
    NiParticlesData* pkData = pkParticles ? NiDynamicCast<NiParticlesData>(pkParticles->GetModelData()) : nullptr;
    const unsigned int uiCount = pkData ? pkData->GetActiveCount() : 0;
    if (uiCount == 0 || !m_spRenderState || !m_spIndexBufferManager || !m_spVertexBufferManager ||
        !pkData->GetVertices() || !pkData->GetRadii() || !pkData->GetSizes())
        return 0;
    // Each particle takes four vertices and two triangles, so 100 particles need 400 vertices and
    // 200 primitives.
    NiDX9GeometryBufferSet* pkSet = StreamedBufferSet(pkData, D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_TEX1,
                                                      sizeof(ParticleVertex), 4 * uiCount, 2 * uiCount);
    if (pkSet)
        pkSet->SetFormatKey(0x1C00000u);
    // The quad list reaches one chunk of quads; later chunks move the base vertex on.
    const unsigned int uiChunk = std::min(uiCount, NiDX9ScreenTextureState::MAX_QUADS_PER_DRAW);
    IDirect3DIndexBuffer9* pkIB =
        pkSet ? m_spIndexBufferManager->ResizeTempPointConnectivity(uiChunk, false, D3DUSAGE_WRITEONLY, D3DPOOL_MANAGED)
              : nullptr;
    if (!pkIB)
        return 0;

    const NiTransform& kWorld = pkParticles->GetWorldTransform();
    m_spRenderState->SetBoneCount(0);
    SetModelTransform(kWorld, true);
    // The camera's right and up in model space, without the scale.
    float afRight[3];
    float afUp[3];
    RotateToModel(kWorld.m_Rotate, 1.0f, m_afWorldRight, afRight);
    RotateToModel(kWorld.m_Rotate, 1.0f, m_afWorldUp, afUp);
    const NiPoint3 kRight(afRight[0], afRight[1], afRight[2]);
    const NiPoint3 kUp(afUp[0], afUp[1], afUp[2]);
    // All quads lie in the plane of the camera's right and up, so one normal serves every vertex
    // of the draw.
    const NiPoint3 kNormal = kRight.Cross(kUp);

    auto* pkVertices = static_cast<ParticleVertex*>(LockStreamedBuffer(pkSet));
    if (!pkVertices)
        return 0;
    const NiPoint3* pkCentres = pkData->GetVertices();
    const NiColorA* pkColors = pkData->GetColors();
    const float* pfAngles = pkData->GetRotationAngles();
    // Texture coordinates for the corners in the order of akCorners: lower left, lower right,
    // upper right, upper left as the camera sees an unrotated quad. V grows downwards.
    static constexpr float s_aafUV[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (unsigned int i = 0; i < uiCount; ++i) {
        // Half the side of the quad: the particle's radius times its own size factor.
        const float fHalf = pkData->GetRadii()[i] * pkData->GetSizes()[i];
        float fA = fHalf;
        float fB = fHalf;
        // The half-diagonal (1, 1) is turned clockwise, as seen on screen, by the particle's
        // angle. With a half side of 2 and a quarter turn, fA is 2 and fB is -2, so corner 2 moves
        // from (2, 2) to (2, -2). An angle of zero gives fA = fB = fHalf, the same as having no
        // angles.
        if (pfAngles) {
            const float fSin = std::sin(pfAngles[i]);
            const float fCos = std::cos(pfAngles[i]);
            fA = (fSin + fCos) * fHalf;
            fB = (fCos - fSin) * fHalf;
        }
        // The two half-diagonals are of equal length and at right angles, (fA, fB) and (-fB, fA)
        // along right and up. Adding them to and taking them from the centre therefore gives a
        // square at any angle.
        const NiPoint3 kD1 = kRight * fA + kUp * fB;
        const NiPoint3 kD2 = kUp * fA - kRight * fB;
        const NiPoint3 akCorners[4] = {pkCentres[i] - kD1, pkCentres[i] - kD2, pkCentres[i] + kD1,
                                       pkCentres[i] + kD2};
        // Particles without a colour array are drawn opaque white, since the vertex format has a
        // colour in any case.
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
    if (!m_spVertexBufferManager->UnlockVertexBuffer(pkSet->GetStream(0)->m_pkVB))
        return 0;
    return DrawStreamedSet(pkSet, pkIB, pkSet->GetPrimitiveType(), 2 * uiChunk, false, kWorld,
                           pkParticles->GetWorldBound());
}

// Draws the flagged segments of a line object. Unlike the particles, the vertex layout varies with
// the arrays the data has, so vertices are written byte by byte at a computed stride.
unsigned int NiDX9Renderer::Do_RenderLines(NiLines* pkLines)
{
    if (m_bDeviceLost)
        return 1;
    NiLinesData* pkData = pkLines ? NiDynamicCast<NiLinesData>(pkLines->GetModelData()) : nullptr;
    const unsigned int uiVertices = pkData ? pkData->GetVertexCount() : 0;
    if (uiVertices == 0 || !m_spRenderState || !m_spIndexBufferManager || !m_spVertexBufferManager ||
        !pkData->GetVertices() || !pkData->GetFlags())
        return 0;
    // The index buffer manager takes an array of bool, so the flags are converted into a temporary
    // one, freed on every return path.
    std::unique_ptr<bool[]> pbConnects(new bool[uiVertices]);
    for (unsigned int i = 0; i < uiVertices; ++i)
        pbConnects[i] = pkData->GetFlags()[i] != 0;
    unsigned int uiIndices = 0;
    IDirect3DIndexBuffer9* pkIB = m_spIndexBufferManager->ResizeTempLineConnectivity(
        uiVertices, pbConnects.get(), &uiIndices, D3DUSAGE_WRITEONLY, D3DPOOL_MANAGED);
    // No index means that no vertex is joined to a next one, and the draw ends before a stream is
    // made.
    if (!pkIB || uiIndices == 0)
        return 0;

    const NiColorA* pkColors = pkData->GetColors();
    const NiPoint2* pkUVs = pkData->GetTextureSet(0);
    // Position alone takes 12 bytes; a colour adds 4 and a texture coordinate 8, so the stride is
    // 12, 16, 20 or 24. The flags and the stride must grow together, and the copy loop below must
    // write the same parts.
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
    // Two indices make a segment: 6 indices are passed on as 3 primitives.
    NiDX9GeometryBufferSet* pkSet =
        StreamedBufferSet(pkData, uiFVF, uiStride, uiVertices, uiIndices / 2);
    auto* pucVertices = static_cast<unsigned char*>(LockStreamedBuffer(pkSet));
    // A set that could not be made also arrives here as a null pointer and ends the draw with 1.
    if (!pucVertices)
        return 1;
    for (unsigned int i = 0; i < uiVertices; ++i) {
        unsigned char* pucVertex = pucVertices + static_cast<size_t>(i) * uiStride;
        memcpy(pucVertex, &pkData->GetVertices()[i], 12);
        // The offset moves past the colour only when there is one, so the texture coordinate
        // starts at byte 16 with colours and at byte 12 without.
        unsigned int uiOffset = 12;
        if (pkColors) {
            const uint32_t uiColor = NiDX9VertexBufferManager::PackColor(pkColors[i]);
            memcpy(pucVertex + uiOffset, &uiColor, 4);
            uiOffset += 4;
        }
        if (pkUVs)
            memcpy(pucVertex + uiOffset, &pkUVs[i], 8);
    }
    if (!m_spVertexBufferManager->UnlockVertexBuffer(pkSet->GetStream(0)->m_pkVB))
        return 1;
    return DrawStreamedSet(pkSet, pkIB, D3DPT_LINELIST, 0, true, pkLines->GetWorldTransform(), pkLines->GetWorldBound());
}
