/*
 * Lazily builds and caches what drawing screen textures needs on the CPU side: one property state,
 * three growable vertex arrays and one growable index list. Nothing here draws or touches a
 * device. A caller reserves scratch space first and fetches the array pointers afterwards, because
 * growing replaces the arrays. The index list grows the same way and is reused by later requests
 * that fit.
 */
#include "engine/dx9/NiDX9ScreenTextureState.h"

#include "engine/scene/NiAlphaProperty.h"
#include "engine/scene/NiVertexColorProperty.h"
#include "engine/scene/NiZBufferProperty.h"

#include <algorithm>

NiDX9ScreenTextureState::NiDX9ScreenTextureState()
    : m_pfPositions(nullptr), m_puiColors(nullptr), m_pfTexCoords(nullptr), m_uiScratchCapacity(0),
      m_pusQuadIndices(nullptr), m_uiQuadIndexCount(0)
{
}

NiDX9ScreenTextureState::~NiDX9ScreenTextureState()
{
    NiFreeBytes(m_pfPositions);
    NiFreeBytes(m_puiColors);
    NiFreeBytes(m_pfTexCoords);
    NiFreeBytes(m_pusQuadIndices);
}

NiPropertyState* NiDX9ScreenTextureState::GetPropertyState()
{
    if (!m_spPropertyState) {
        NiPropertyState* pkState = new NiPropertyState;
        NiVertexColorProperty* pkVertexColor = new NiVertexColorProperty;
        // Colours from the vertices as emissive, lit with emissive, ambient and diffuse.
        pkVertexColor->SetFlags(0x0018);
        pkState->SetProperty(pkVertexColor);
        NiAlphaProperty* pkAlpha = new NiAlphaProperty;
        pkAlpha->SetFlags(0x00ED);
        pkState->SetProperty(pkAlpha);
        NiZBufferProperty* pkZBuffer = new NiZBufferProperty;
        pkZBuffer->SetFlags(0x000C);
        pkState->SetProperty(pkZBuffer);
        m_spPropertyState = pkState;
    }
    return m_spPropertyState;
}

// Grows to exactly uiVertices and never shrinks. Old contents are not carried over, so reserve
// before filling.
bool NiDX9ScreenTextureState::ReserveScratch(unsigned int uiVertices)
{
    if (uiVertices <= m_uiScratchCapacity)
        return true;
    float* pfPositions = static_cast<float*>(NiAllocBytes(sizeof(float) * 2 * static_cast<size_t>(uiVertices)));
    unsigned int* puiColors =
        static_cast<unsigned int*>(NiAllocBytes(sizeof(unsigned int) * static_cast<size_t>(uiVertices)));
    float* pfTexCoords = static_cast<float*>(NiAllocBytes(sizeof(float) * 2 * static_cast<size_t>(uiVertices)));
    // All three are allocated before any member changes, so a failure leaves the old arrays and
    // capacity usable.
    if (!pfPositions || !puiColors || !pfTexCoords) {
        NiFreeBytes(pfPositions);
        NiFreeBytes(puiColors);
        NiFreeBytes(pfTexCoords);
        return false;
    }
    NiFreeBytes(m_pfPositions);
    NiFreeBytes(m_puiColors);
    NiFreeBytes(m_pfTexCoords);
    m_pfPositions = pfPositions;
    m_puiColors = puiColors;
    m_pfTexCoords = pfTexCoords;
    m_uiScratchCapacity = uiVertices;
    return true;
}

const unsigned short* NiDX9ScreenTextureState::GetQuadIndices(unsigned int uiQuads)
{
    // The last of 16384 quads uses indices up to 4 * 16383 + 3 = 65535, the highest a 16-bit index
    // holds.
    uiQuads = std::min(uiQuads, MAX_QUADS_PER_DRAW);
    const unsigned int uiCount = 6 * uiQuads;
    if (uiCount <= m_uiQuadIndexCount)
        return m_pusQuadIndices;
    unsigned short* pusIndices = static_cast<unsigned short*>(NiAllocBytes(sizeof(unsigned short) * uiCount));
    if (!pusIndices)
        return nullptr;
    for (unsigned int q = 0; q < uiQuads; ++q) {
        static constexpr unsigned short s_ausQuad[6] = {0, 1, 2, 2, 1, 3};
        for (unsigned int i = 0; i < 6; ++i)
            pusIndices[6 * q + i] = static_cast<unsigned short>(4 * q + s_ausQuad[i]);
    }
    // Growing frees the list handed out earlier, so a pointer from a previous call must not be
    // kept across this one.
    NiFreeBytes(m_pusQuadIndices);
    m_pusQuadIndices = pusIndices;
    m_uiQuadIndexCount = uiCount;
    return m_pusQuadIndices;
}
