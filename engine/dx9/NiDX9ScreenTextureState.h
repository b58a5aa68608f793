#pragma once
// What the renderer keeps for drawing screen textures: the property state they are drawn
// with (vertex colours as emissive, alpha blending, no depth test or write), the scratch
// arrays the rectangles are turned into and the shared quad index list. The screen textures'
// buffer sets belong to the buffer groups.

#include "engine/scene/NiPropertyState.h"
#include "engine/system/NiRefObject.h"

class NiDX9ScreenTextureState : public NiRefObject
{
public:
    // Quads one draw reaches: their 16-bit indices address 65,536 vertices.
    static constexpr unsigned int MAX_QUADS_PER_DRAW = 16384;

    NiDX9ScreenTextureState();
    ~NiDX9ScreenTextureState() override;

    // Made on first use.
    NiPropertyState* GetPropertyState();

    // The scratch arrays hold at least uiVertices vertices afterwards; false without memory.
    bool ReserveScratch(unsigned int uiVertices);
    float* GetPositions() const { return m_pfPositions; }
    // Colours packed as the vertices hold them (A, R, G, B from the high byte down).
    unsigned int* GetPackedColors() const { return m_puiColors; }
    float* GetTexCoords() const { return m_pfTexCoords; }
    unsigned int GetScratchCapacity() const { return m_uiScratchCapacity; }

    // The quad index list for uiQuads quads (at most MAX_QUADS_PER_DRAW): 0, 1, 2, 2, 1, 3 per
    // quad, offset by 4 per quad. Null without memory.
    const unsigned short* GetQuadIndices(unsigned int uiQuads);

private:
    NiRefHandle<NiPropertyState> m_spPropertyState;
    float* m_pfPositions;
    unsigned int* m_puiColors;
    float* m_pfTexCoords;
    unsigned int m_uiScratchCapacity;
    unsigned short* m_pusQuadIndices;
    unsigned int m_uiQuadIndexCount;
};
