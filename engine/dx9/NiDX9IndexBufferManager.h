#pragma once
// The renderer's 16-bit index buffers: a geometry's triangle indices copied into a buffer
// (the caller's own while it still fits), two temporary buffers that turn points into quads
// and flagged vertex runs into line lists, and per-pool rings of five reusable buffers keyed
// by usage and format. The default-pool rings and the temporary buffers go before a device
// reset.

#include "engine/system/NiHashMap.h"
#include "engine/system/NiRefHandle.h"
#include "engine/system/NiRefObject.h"

#include <d3d9.h>

NI_DECLARE_HANDLE(NiDX9IndexBufferManager);

class NiDX9IndexBufferManager : public NiRefObject
{
public:
    static constexpr unsigned int RING_SLOTS = 5;
    static constexpr unsigned int ENTRY_KIND_INDEX = 4;
    static constexpr unsigned int POOLS = 3;

    explicit NiDX9IndexBufferManager(IDirect3DDevice9* pkDevice);
    ~NiDX9IndexBufferManager() override;

    // Null, with the failure reported, when the device refuses it.
    IDirect3DIndexBuffer9* CreateIndexBuffer(unsigned int uiLength, DWORD uiUsage, D3DFORMAT eFormat, D3DPOOL ePool,
                                             D3DINDEXBUFFER_DESC* pkDesc = nullptr);
    // The indices in the existing buffer when it fits, else in a new one of uiCapacity indices
    // (its size in *puiSize). The existing buffer stays the caller's either way.
    IDirect3DIndexBuffer9* PackBuffer(const unsigned short* pusIndices, unsigned int uiCount, unsigned int uiCapacity,
                                      IDirect3DIndexBuffer9* pkExisting, unsigned int* puiSize, D3DPOOL ePool,
                                      DWORD uiUsage);
    // Two triangles per point quad (four vertices each); kept for the next call.
    IDirect3DIndexBuffer9* ResizeTempPointConnectivity(unsigned int uiPoints, bool bRefill, DWORD uiUsage,
                                                       D3DPOOL ePool);
    // A pair (i, i + 1) for every flagged vertex, (n - 1, 0) for a flagged last one.
    IDirect3DIndexBuffer9* ResizeTempLineConnectivity(unsigned int uiVertices, const bool* pbConnectsToNext,
                                                      unsigned int* puiIndexCount, DWORD uiUsage, D3DPOOL ePool);
    // The next buffer of the pool's ring for that usage and format, made or grown as needed.
    IDirect3DIndexBuffer9* AcquireIndexBuffer(unsigned int uiLength, DWORD uiUsage, D3DFORMAT eFormat, D3DPOOL ePool);
    void ReleaseDefaultPoolBuffers();

    // Whether a buffer is 16-bit, of that usage and pool and at least that many bytes.
    static bool BufferFits(IDirect3DIndexBuffer9* pkBuffer, unsigned int uiBytes, DWORD uiUsage, D3DPOOL ePool);

protected:
    struct RingEntry
    {
        unsigned int m_uiKind;
        D3DPOOL m_ePool;
        DWORD m_uiUsage;
        unsigned int m_uiLength;
        D3DFORMAT m_eFormat;
        unsigned int m_uiLockOffset;
        IDirect3DIndexBuffer9* m_pkBuffer;
        D3DINDEXBUFFER_DESC m_kDesc;
    };
    struct Ring
    {
        unsigned int m_uiKey;
        unsigned int m_uiNext;
        RingEntry* m_apkEntries[RING_SLOTS];
    };
    void EmptyRings(unsigned int uiPool);
    IDirect3DIndexBuffer9* FillTemporary(IDirect3DIndexBuffer9*& pkBuffer, unsigned int& uiSize, unsigned int uiBytes,
                                         DWORD uiUsage, D3DPOOL ePool, const char* pcCreateFailure);

    IDirect3DDevice9* m_pkDevice;
    IDirect3DIndexBuffer9* m_pkTempPoints;
    unsigned int m_uiTempPointsSize;
    IDirect3DIndexBuffer9* m_pkTempLines;
    unsigned int m_uiTempLinesSize;
    NiHashMap<unsigned int, Ring*> m_akRings[POOLS];
};
