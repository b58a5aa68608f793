#pragma once
// Geometry arrays into Direct3D vertex buffers. The packers lay out one geometry, one skin
// partition or a run of screen quads in the vertex buffer of a buffer set's stream 0 (made
// again when it no longer fits), writing only the arrays the refresh flags name. Writes go
// through one system-memory staging buffer that is copied into the locked buffer in one block
// at unlock; a critical section holds it from lock to unlock. The manager also keeps the frame
// stamp and per-pool rings of reusable buffers, the default pool's let go before a reset.

#include "engine/dx9/NiDX9GeometryBufferSet.h"
#include "engine/system/NiHashMap.h"
#include "engine/system/NiRecursiveLock.h"
#include "engine/system/NiRefHandle.h"
#include "engine/system/NiRefObject.h"

#include <d3d9.h>

class NiColorA;
class NiGeometryData;
class NiSkinInstance;
class NiSkinPartition;

NI_DECLARE_HANDLE(NiDX9VertexBufferManager);

class NiDX9VertexBufferManager : public NiRefObject
{
public:
    static constexpr unsigned int RING_SLOTS = 5;
    static constexpr unsigned int POOLS = 3;
    static constexpr unsigned int MAX_TEXTURE_SETS = 8;

    // Refresh flags.
    static constexpr unsigned int REFRESH_POSITIONS = 0x1;
    static constexpr unsigned int REFRESH_NORMALS = 0x2;
    static constexpr unsigned int REFRESH_COLORS = 0x4;
    static constexpr unsigned int REFRESH_TEXCOORDS = 0x8;
    static constexpr unsigned int REFRESH_ALL = 0xFFF;

    struct VertexLayout
    {
        unsigned int m_uiFVF = 0;
        unsigned int m_uiStride = 0;
        unsigned int m_uiPosition = 0;
        unsigned int m_uiWeights = 0;
        unsigned int m_uiNormal = 0;
        unsigned int m_uiColor = 0;
        unsigned int m_uiTexture = 0;
        unsigned int m_uiTextureSets = 0;
        bool m_bNormals = false;
        bool m_bColors = false;
        bool m_bWeights = false;
    };

    explicit NiDX9VertexBufferManager(IDirect3DDevice9* pkDevice);
    ~NiDX9VertexBufferManager() override;

    IDirect3DVertexBuffer9* CreateVertexBuffer(unsigned int uiLength, DWORD uiUsage, DWORD uiFVF, D3DPOOL ePool,
                                               D3DVERTEXBUFFER_DESC* pkDesc = nullptr);
    // The staging memory for the locked range (its current bytes unless the lock discards or
    // does not overwrite); null, with nothing held, when the buffer cannot be locked.
    void* LockVertexBuffer(IDirect3DVertexBuffer9* pkBuffer, unsigned int uiOffset, unsigned int uiSize, DWORD uiFlags);
    bool UnlockVertexBuffer(IDirect3DVertexBuffer9* pkBuffer);

    static VertexLayout ComputeVertexLayout(const NiGeometryData* pkData, const NiSkinPartition* pkPartition,
                                            unsigned int uiPartition = 0);

    // Each answers the stream buffer written (null when none could be had or the unlock failed);
    // with a target the vertices go there and nothing is locked.
    NiDX9StreamBuffer* PackGeometry(NiGeometryData* pkData, const NiSkinInstance* pkSkin, unsigned int uiFlags,
                                    NiDX9StreamBuffer* pkStream, void* pvTarget);
    NiDX9StreamBuffer* PackSkinPartition(NiGeometryData* pkData, const NiSkinInstance* pkSkin,
                                         NiSkinPartition* pkPartition, unsigned int uiPartition, unsigned int uiFlags,
                                         NiDX9StreamBuffer* pkStream, void* pvTarget);
    NiDX9StreamBuffer* PackScreenVertices(NiDX9GeometryBufferSet* pkSet, unsigned int uiVertices,
                                          const float* pfPositions, const NiColorA* pkColors, const float* pfTexCoords,
                                          unsigned int uiFlags, NiDX9StreamBuffer* pkStream, void* pvTarget);
    // The same with the colours already packed (PackColor), one per vertex.
    NiDX9StreamBuffer* PackScreenVertices(NiDX9GeometryBufferSet* pkSet, unsigned int uiVertices,
                                          const float* pfPositions, const unsigned int* puiColors,
                                          const float* pfTexCoords, unsigned int uiFlags, NiDX9StreamBuffer* pkStream,
                                          void* pvTarget);
    // The owner lets go of stream i and makes it anew.
    static bool RecreateStream(NiDX9GeometryBufferSet* pkSet, unsigned int uiStream);

    unsigned int GetFrameStamp() const { return m_uiFrameStamp; }
    void AdvanceFrameStamp() { ++m_uiFrameStamp; }
    void ReleaseDefaultPoolBuffers();

    struct RingEntry
    {
        IDirect3DVertexBuffer9* m_pkBuffer;
        unsigned int m_uiLength;
    };
    struct Ring
    {
        unsigned int m_uiKey;
        unsigned int m_uiNext;
        RingEntry* m_apkEntries[RING_SLOTS];
    };
    // The ring of (high << 16 | low) in the pool's cache, made empty when missing; null for a
    // pool past the system-memory one.
    Ring* FindRing(unsigned int uiHigh, unsigned int uiLow, D3DPOOL ePool);

    // A + R + G + B, each times 255 rounded to nearest.
    static unsigned int PackColor(const NiColorA& kColor);

private:
    // Both forms of PackScreenVertices: the colour of vertex v is ColourAt(v).
    template <class ColourAt>
    NiDX9StreamBuffer* PackScreenVerticesWith(NiDX9GeometryBufferSet* pkSet, unsigned int uiVertices,
                                              const float* pfPositions, bool bColors, const ColourAt& kColourAt,
                                              const float* pfTexCoords, unsigned int uiFlags,
                                              NiDX9StreamBuffer* pkStream, void* pvTarget);
    bool Reusable(const NiDX9StreamBuffer* pkStream, unsigned int uiFVF, unsigned int uiBytes) const;
    void EmptyRings(unsigned int uiPool);
    // The buffer of stream 0 to write, locked into the staging buffer, or the target.
    unsigned char* Begin(NiDX9GeometryBufferSet* pkSet, NiDX9StreamBuffer*& pkStream, unsigned int uiFVF,
                         unsigned int uiBytes, bool bCheckConsistency, const NiGeometryData* pkData, void* pvTarget,
                         unsigned int& uiFlags, bool bWidenFlags);

    IDirect3DDevice9* m_pkDevice;
    NiHashMap<unsigned int, Ring*> m_akRings[POOLS];
    unsigned int m_uiFrameStamp;
    unsigned char* m_pucStaging;
    size_t m_stStagingSize;
    void* m_pvLocked;
    unsigned int m_uiLockedSize;
    NiRecursiveLock m_kLockGuard;
};
