#pragma once
// What the renderer keeps for drawing screen textures: the property state they are drawn
// with (vertex colours as emissive, alpha blending, no depth test or write), the scratch
// arrays the rectangles are turned into, the shared quad index list, and the buffer sets of
// the screen textures drawn so far. It owns the sets' vertex buffers; when it goes, every
// screen texture it served lets go of its set.

#include "engine/dx9/NiDX9GeometryBufferSet.h"
#include "engine/scene/NiPropertyState.h"
#include "engine/system/NiColor.h"
#include "engine/system/NiRefObject.h"

#include <vector>

class NiDX9VertexBufferManager;
class NiScreenTexture;

class NiDX9ScreenTextureState : public NiRefObject, public NiDX9BufferSetOwner
{
public:
    // Quads drawn by one call: their 16-bit indices reach 65,536 vertices.
    static constexpr unsigned int MAX_QUADS_PER_DRAW = 16384;

    explicit NiDX9ScreenTextureState(NiDX9VertexBufferManager* pkVBManager);
    ~NiDX9ScreenTextureState() override;

    // Made on first use; null without memory.
    NiPropertyState* GetPropertyState();

    // The set of a screen texture, made and hung on it the first time; null without memory.
    NiDX9GeometryBufferSet* AddScreenTexture(NiScreenTexture* pkScreenTexture);
    void RemoveScreenTexture(NiScreenTexture* pkScreenTexture);
    unsigned int GetScreenTextureCount() const { return static_cast<unsigned int>(m_kRecords.size()); }

    // The vertex count the next stream of the set is made for, and the counts drawn.
    void SetVertexCount(NiDX9GeometryBufferSet* pkSet, unsigned int uiVertices);
    unsigned int GetVertexCount(const NiDX9GeometryBufferSet* pkSet) const;
    // Vertices the set's stream buffer holds (0 without one).
    unsigned int GetStreamVertexCapacity(const NiDX9GeometryBufferSet* pkSet) const;

    // The scratch arrays hold at least uiVertices vertices afterwards; false without memory.
    bool ReserveScratch(unsigned int uiVertices);
    float* GetPositions() const { return m_pfPositions; }
    NiColorA* GetColors() const { return m_pkColors; }
    float* GetTexCoords() const { return m_pfTexCoords; }
    unsigned int GetScratchCapacity() const { return m_uiScratchCapacity; }

    // The quad index list for uiQuads quads (at most MAX_QUADS_PER_DRAW): 0, 1, 2, 2, 1, 3 per
    // quad, offset by 4 per quad. Null without memory.
    const unsigned short* GetQuadIndices(unsigned int uiQuads);

    // The vertex buffer particles and lines are written into each draw, grown to hold uiBytes;
    // null when none can be had.
    IDirect3DVertexBuffer9* AcquireStreamingBuffer(unsigned int uiBytes);

    NiDX9StreamBuffer* CreateStreamBuffer(NiDX9GeometryBufferSet* pkSet, unsigned int uiStream) override;
    void ReleaseStreamBuffer(NiDX9GeometryBufferSet* pkSet, unsigned int uiStream) override;

private:
    struct Record : public NiMemObject
    {
        NiScreenTexture* m_pkScreenTexture = nullptr;
        NiDX9GeometryBufferSet* m_pkSet = nullptr;
        NiDX9StreamBuffer m_kStream;
        unsigned int m_uiVertices = 0;
    };
    Record* Find(const NiDX9GeometryBufferSet* pkSet) const;
    void Destroy(Record* pkRecord);

    NiDX9VertexBufferManager* m_pkVBManager;
    NiRefHandle<NiPropertyState> m_spPropertyState;
    std::vector<Record*> m_kRecords;
    float* m_pfPositions;
    NiColorA* m_pkColors;
    float* m_pfTexCoords;
    unsigned int m_uiScratchCapacity;
    unsigned short* m_pusQuadIndices;
    unsigned int m_uiQuadIndexCount;
    IDirect3DVertexBuffer9* m_pkStreaming;
    unsigned int m_uiStreamingBytes;
};
