/*
 * Makes, fills and reuses index buffers for the renderer. BufferFits is the reuse test behind
 * PackBuffer, which works on the caller's buffer, and FillTemporary, which keeps the two member
 * buffers that the Resize methods write quads and lines into. AcquireIndexBuffer instead rotates
 * through rings held per pool. Buffers from the Resize methods and the rings stay the manager's,
 * with no reference added for the caller.
 */
#include "engine/dx9/NiDX9IndexBufferManager.h"

#include "engine/system/NiDebug.h"
#include "engine/system/NiMemory.h"

#include <cstring>

namespace {

void ReleaseIndexBuffer(IDirect3DIndexBuffer9*& pkBuffer)
{
    if (pkBuffer) {
        pkBuffer->Release();
        pkBuffer = nullptr;
    }
}

} // namespace

NiDX9IndexBufferManager::NiDX9IndexBufferManager(IDirect3DDevice9* pkDevice)
    : m_pkDevice(pkDevice), m_pkTempPoints(nullptr), m_uiTempPointsSize(0), m_pkTempLines(nullptr),
      m_uiTempLinesSize(0), m_akRings{NiHashMap<unsigned int, Ring*>(37), NiHashMap<unsigned int, Ring*>(37),
                                      NiHashMap<unsigned int, Ring*>(37)}
{
    if (m_pkDevice)
        m_pkDevice->AddRef();
}

NiDX9IndexBufferManager::~NiDX9IndexBufferManager()
{
    for (unsigned int i = 0; i < POOLS; ++i)
        EmptyRings(i);
    // Unbinding makes the device give up whichever index buffer is current. The device's own
    // reference goes last because this call needs it.
    if (m_pkDevice)
        m_pkDevice->SetIndices(nullptr);
    ReleaseIndexBuffer(m_pkTempPoints);
    ReleaseIndexBuffer(m_pkTempLines);
    if (m_pkDevice)
        m_pkDevice->Release();
}

bool NiDX9IndexBufferManager::BufferFits(IDirect3DIndexBuffer9* pkBuffer, unsigned int uiBytes, DWORD uiUsage,
                                         D3DPOOL ePool)
{
    D3DINDEXBUFFER_DESC kDesc{};
    // Usage and pool must match exactly but size may be larger: a 600-byte buffer serves a
    // 480-byte request, yet an extra usage flag rules it out.
    return pkBuffer && SUCCEEDED(pkBuffer->GetDesc(&kDesc)) && kDesc.Format == D3DFMT_INDEX16 &&
           kDesc.Type == D3DRTYPE_INDEXBUFFER && kDesc.Usage == uiUsage && kDesc.Pool == ePool && kDesc.Size >= uiBytes;
}

IDirect3DIndexBuffer9* NiDX9IndexBufferManager::CreateIndexBuffer(unsigned int uiLength, DWORD uiUsage,
                                                                  D3DFORMAT eFormat, D3DPOOL ePool,
                                                                  D3DINDEXBUFFER_DESC* pkDesc)
{
    IDirect3DIndexBuffer9* pkBuffer = nullptr;
    if (!m_pkDevice || FAILED(m_pkDevice->CreateIndexBuffer(uiLength, uiUsage, eFormat, ePool, &pkBuffer, nullptr)) ||
        !pkBuffer) {
        NiDebugTraceAlt("NiDX9IndexBufferManager::CreateIndexBuffer FAILED");
        return nullptr;
    }
    if (pkDesc)
        pkBuffer->GetDesc(pkDesc);
    return pkBuffer;
}

// When the result differs from pkExisting it is a new buffer with a reference the caller has to
// release; pkExisting is not released here.
IDirect3DIndexBuffer9* NiDX9IndexBufferManager::PackBuffer(const unsigned short* pusIndices, unsigned int uiCount,
                                                           unsigned int uiCapacity, IDirect3DIndexBuffer9* pkExisting,
                                                           unsigned int* puiSize, D3DPOOL ePool, DWORD uiUsage)
{
    if (!m_pkDevice || !pusIndices || uiCount > uiCapacity)
        return nullptr;
    // Sized by capacity, not count, so later packs within that capacity can reuse the buffer.
    // Capacity 300 with 240 indices makes 600 bytes, of which the lock below covers 480.
    const unsigned int uiBytes = 2 * uiCapacity;
    IDirect3DIndexBuffer9* pkBuffer = pkExisting;
    bool bCreated = false;
    if (!BufferFits(pkExisting, uiBytes, uiUsage, ePool)) {
        pkBuffer = CreateIndexBuffer(uiBytes, uiUsage, D3DFMT_INDEX16, ePool);
        if (!pkBuffer) {
            NiDebugTraceAlt("NiDX9IndexBufferManager::PackBuffer> Failed to create index buffer\n");
            return nullptr;
        }
        bCreated = true;
        if (puiSize)
            *puiSize = uiBytes;
    }
    // Direct3D 9 reads a lock size of 0 as the whole buffer, so an empty pack returns before
    // locking.
    if (uiCount == 0)
        return pkBuffer;
    void* pvData = nullptr;
    if (FAILED(pkBuffer->Lock(0, 2 * uiCount, &pvData, 0)) || !pvData) {
        NiDebugTraceAlt("NiDX9IndexBufferManager::PackBuffer> Failed to lock index buffer\n");
        if (bCreated)
            pkBuffer->Release();
        return nullptr;
    }
    memcpy(pvData, pusIndices, 2 * static_cast<size_t>(uiCount));
    pkBuffer->Unlock();
    return pkBuffer;
}

// Only makes room: writing the indices is left to the caller. pkBuffer and uiSize are the
// manager's members, and a failed creation leaves them null and 0.
IDirect3DIndexBuffer9* NiDX9IndexBufferManager::FillTemporary(IDirect3DIndexBuffer9*& pkBuffer, unsigned int& uiSize,
                                                              unsigned int uiBytes, DWORD uiUsage, D3DPOOL ePool,
                                                              const char* pcCreateFailure)
{
    if (pkBuffer && BufferFits(pkBuffer, uiBytes, uiUsage, ePool))
        return pkBuffer;
    ReleaseIndexBuffer(pkBuffer);
    uiSize = 0;
    pkBuffer = CreateIndexBuffer(uiBytes, uiUsage, D3DFMT_INDEX16, ePool);
    if (!pkBuffer) {
        NiDebugTraceAlt("%s", pcCreateFailure);
        return nullptr;
    }
    uiSize = uiBytes;
    return pkBuffer;
}

IDirect3DIndexBuffer9* NiDX9IndexBufferManager::ResizeTempPointConnectivity(unsigned int uiPoints, bool bRefill,
                                                                            DWORD uiUsage, D3DPOOL ePool)
{
    // Six 16-bit indices a point, four vertices each: more points than that cannot be indexed.
    if (!m_pkDevice || uiPoints == 0 || uiPoints > 0x4000)
        return nullptr;
    // Six indices of two bytes make 12 bytes a point. The limit of 0x4000 points gives 65536
    // vertices, whose last index, 65535, is the highest that 16 bits can hold.
    const unsigned int uiBytes = 12 * uiPoints;
    const bool bFits = m_pkTempPoints && BufferFits(m_pkTempPoints, uiBytes, uiUsage, ePool);
    // The pattern does not depend on the point count, so a buffer filled for 100 points already
    // holds the right indices for 40.
    if (bFits && !bRefill)
        return m_pkTempPoints;
    if (!FillTemporary(m_pkTempPoints, m_uiTempPointsSize, uiBytes, uiUsage, ePool,
                       "NiDX9IndexBufferManager::ResizeTempPointConnectivity> Failed to create index buffer\n"))
        return nullptr;
    void* pvData = nullptr;
    if (FAILED(m_pkTempPoints->Lock(0, uiBytes, &pvData, 0)) || !pvData) {
        NiDebugTraceAlt("NiDX9IndexBufferManager::PackBuffer> Failed to lock index buffer\n");
        // An unfilled buffer must not stay in the member: a later call without bRefill would
        // return it as ready.
        ReleaseIndexBuffer(m_pkTempPoints);
        m_uiTempPointsSize = 0;
        return nullptr;
    }
    auto* pusIndices = static_cast<unsigned short*>(pvData);
    for (unsigned int i = 0; i < uiPoints; ++i) {
        // Point 2 starts at vertex 8 and gives the triangles 8, 9, 10 and 8, 10, 11.
        const auto c = static_cast<unsigned short>(4 * i);
        const unsigned short ausQuad[6] = {c, static_cast<unsigned short>(c + 1), static_cast<unsigned short>(c + 2),
                                           c, static_cast<unsigned short>(c + 2), static_cast<unsigned short>(c + 3)};
        memcpy(pusIndices + 6 * i, ausQuad, sizeof(ausQuad));
    }
    m_pkTempPoints->Unlock();
    return m_pkTempPoints;
}

IDirect3DIndexBuffer9* NiDX9IndexBufferManager::ResizeTempLineConnectivity(unsigned int uiVertices,
                                                                           const bool* pbConnectsToNext,
                                                                           unsigned int* puiIndexCount, DWORD uiUsage,
                                                                           D3DPOOL ePool)
{
    if (!m_pkDevice || uiVertices == 0 || uiVertices > 0x10000 || !pbConnectsToNext)
        return nullptr;
    // A flagged vertex adds two indices of two bytes, so 4 bytes a vertex covers the case where
    // all are flagged, with 4 bytes to spare.
    const unsigned int uiBytes = 4 * uiVertices + 4;
    if (!FillTemporary(m_pkTempLines, m_uiTempLinesSize, uiBytes, uiUsage, ePool,
                       "NiDX9IndexBufferManager::ResizeTempLineConnectivity> Failed to create index buffer\n"))
        return nullptr;
    void* pvData = nullptr;
    if (FAILED(m_pkTempLines->Lock(0, uiBytes, &pvData, 0)) || !pvData) {
        NiDebugTraceAlt("NiDX9IndexBufferManager::PackBuffer> Failed to lock index buffer\n");
        ReleaseIndexBuffer(m_pkTempLines);
        m_uiTempLinesSize = 0;
        return nullptr;
    }
    auto* pusIndices = static_cast<unsigned short*>(pvData);
    unsigned int uiCount = 0;
    for (unsigned int i = 0; i + 1 < uiVertices; ++i) {
        if (pbConnectsToNext[i]) {
            pusIndices[uiCount++] = static_cast<unsigned short>(i);
            pusIndices[uiCount++] = static_cast<unsigned short>(i + 1);
        }
    }
    // The last vertex wraps to the first to close the loop. Four vertices flagged yes, yes, no,
    // yes give 0, 1, 1, 2, 3, 0 and a count of 6.
    if (pbConnectsToNext[uiVertices - 1]) {
        pusIndices[uiCount++] = static_cast<unsigned short>(uiVertices - 1);
        pusIndices[uiCount++] = 0;
    }
    m_pkTempLines->Unlock();
    if (puiIndexCount)
        *puiIndexCount = uiCount;
    return m_pkTempLines;
}

// Each call that reaches the end moves the ring on one slot, so a buffer comes round again after
// RING_SLOTS such calls with the same pool, usage and format. The ring keeps the reference;
// callers must not release the result.
IDirect3DIndexBuffer9* NiDX9IndexBufferManager::AcquireIndexBuffer(unsigned int uiLength, DWORD uiUsage,
                                                                   D3DFORMAT eFormat, D3DPOOL ePool)
{
    const unsigned int uiPool = static_cast<unsigned int>(ePool);
    if (!m_pkDevice || uiPool >= POOLS)
        return nullptr;
    // Format fills the low bits and usage sits above bit 15: usage 0x8 with D3DFMT_INDEX16 (101)
    // gives 0x00080065.
    const unsigned int uiKey = (static_cast<unsigned int>(uiUsage) << 16) | static_cast<unsigned int>(eFormat);
    Ring* pkRing = nullptr;
    if (!m_akRings[uiPool].GetAt(uiKey, pkRing) || !pkRing) {
        pkRing = static_cast<Ring*>(NiAllocBytes(sizeof(Ring)));
        if (!pkRing)
            return nullptr;
        memset(pkRing, 0, sizeof(Ring));
        pkRing->m_uiKey = uiKey;
        if (!m_akRings[uiPool].SetAt(uiKey, pkRing)) {
            NiFreeBytes(pkRing);
            return nullptr;
        }
    }
    RingEntry*& pkEntry = pkRing->m_apkEntries[pkRing->m_uiNext];
    if (!pkEntry) {
        pkEntry = static_cast<RingEntry*>(NiAllocBytes(sizeof(RingEntry)));
        if (!pkEntry)
            return nullptr;
        memset(pkEntry, 0, sizeof(RingEntry));
        pkEntry->m_uiKind = ENTRY_KIND_INDEX;
        pkEntry->m_ePool = ePool;
        pkEntry->m_uiUsage = uiUsage;
        pkEntry->m_eFormat = eFormat;
    }
    // A slot of 600 bytes serves a request for 400, and a request for 800 replaces its buffer. A
    // failed creation records length 0, so the slot is tried again on its next turn.
    if (!pkEntry->m_pkBuffer || pkEntry->m_uiLength < uiLength) {
        ReleaseIndexBuffer(pkEntry->m_pkBuffer);
        pkEntry->m_pkBuffer = CreateIndexBuffer(uiLength, uiUsage, eFormat, ePool, &pkEntry->m_kDesc);
        pkEntry->m_uiLength = pkEntry->m_pkBuffer ? uiLength : 0;
    }
    pkRing->m_uiNext = (pkRing->m_uiNext + 1) % RING_SLOTS;
    return pkEntry->m_pkBuffer;
}

void NiDX9IndexBufferManager::EmptyRings(unsigned int uiPool)
{
    for (NiHashMapPos kPos = m_akRings[uiPool].GetFirstPos(); kPos;) {
        unsigned int uiKey = 0;
        Ring* pkRing = nullptr;
        m_akRings[uiPool].GetNext(kPos, uiKey, pkRing);
        if (!pkRing)
            continue;
        for (RingEntry*& pkEntry : pkRing->m_apkEntries) {
            if (pkEntry) {
                ReleaseIndexBuffer(pkEntry->m_pkBuffer);
                NiFreeBytes(pkEntry);
                pkEntry = nullptr;
            }
        }
        NiFreeBytes(pkRing);
    }
    // The map still holds pointers to the freed rings at this point, so it has to be cleared
    // before a ring is looked up again.
    m_akRings[uiPool].RemoveAll();
}

// Direct3D 9 refuses a reset while default-pool resources remain. The temporary buffers go
// whatever their pool, and the next Resize call makes them anew; rings of the other pools stay.
void NiDX9IndexBufferManager::ReleaseDefaultPoolBuffers()
{
    EmptyRings(D3DPOOL_DEFAULT);
    ReleaseIndexBuffer(m_pkTempPoints);
    m_uiTempPointsSize = 0;
    ReleaseIndexBuffer(m_pkTempLines);
    m_uiTempLinesSize = 0;
}
