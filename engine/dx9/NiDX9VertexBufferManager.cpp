/*
 * Packs geometry, skin partitions and screen-space vertices into interleaved Direct3D vertex
 * buffers. A packer settles the stride and FVF, gets its memory from Begin, writes the element
 * groups named by the refresh flags and then unlocks. Locked writes go to one staging block shared
 * by the whole manager, and UnlockVertexBuffer copies it to the device; the guard stays held in
 * between, so each successful lock needs its unlock. A caller that passes its own target memory
 * skips locking altogether. Separately, the manager keeps keyed rings of buffers for each Direct3D
 * pool and can empty the default pool's.
 */
#include "engine/dx9/NiDX9VertexBufferManager.h"

#include "engine/dx9/NiD3DRenderStateCache.h"
#include "engine/dx9/NiDX9AdapterCatalog.h"
#include "engine/scene/NiGeometryData.h"
#include "engine/scene/NiSkinInstance.h"
#include "engine/scene/NiSkinPartition.h"
#include "engine/system/NiColor.h"
#include "engine/system/NiDebug.h"
#include "engine/system/NiPoint2.h"
#include "engine/system/NiPoint3.h"

#include <cmath>
#include <cstring>

namespace {

// Copies count elements of a packed array to a destination advancing by the stride.
void StridedCopy(unsigned char* pucDest, unsigned int uiStride, const void* pvSource, unsigned int uiElementSize,
                 unsigned int uiCount)
{
    // The source is tightly packed and only the destination uses the stride, so the bytes between
    // elements are left alone. Offsets are widened to size_t before multiplying so that large
    // buffers do not overflow 32 bits.
    const auto* pucSource = static_cast<const unsigned char*>(pvSource);
    for (unsigned int i = 0; i < uiCount; ++i)
        memcpy(pucDest + static_cast<size_t>(i) * uiStride, pucSource + static_cast<size_t>(i) * uiElementSize,
               uiElementSize);
}

unsigned int ColourComponent(float fValue)
{
    // Expects 0 to 1. The mask keeps the low eight bits and does not clamp: 2.0 gives 510, which
    // is stored as 254.
    return static_cast<unsigned int>(std::lrint(fValue * 255.0f)) & 0xFF;
}

} // namespace

NiDX9VertexBufferManager::NiDX9VertexBufferManager(IDirect3DDevice9* pkDevice)
    : m_pkDevice(pkDevice), m_akRings{NiHashMap<unsigned int, Ring*>(37), NiHashMap<unsigned int, Ring*>(37),
                                      NiHashMap<unsigned int, Ring*>(37)},
      m_uiFrameStamp(0), m_pucStaging(nullptr), m_stStagingSize(0), m_pvLocked(nullptr), m_uiLockedSize(0)
{
    // This reference is given back in the destructor, after the ring buffers made on the device
    // are released.
    if (m_pkDevice)
        m_pkDevice->AddRef();
}

NiDX9VertexBufferManager::~NiDX9VertexBufferManager()
{
    for (unsigned int i = 0; i < POOLS; ++i)
        EmptyRings(i);
    NiFreeBytes(m_pucStaging);
    if (m_pkDevice)
        m_pkDevice->Release();
}

unsigned int NiDX9VertexBufferManager::PackColor(const NiColorA& kColor)
{
    // Builds the ARGB order that D3DFVF_DIFFUSE reads. Red 1, green 0.5, blue 0, alpha 1 gives
    // 0xFFFF8000, with 127.5 rounded to the even 128 in the default rounding mode.
    return (ColourComponent(kColor.a) << 24) | (ColourComponent(kColor.r) << 16) | (ColourComponent(kColor.g) << 8) |
           ColourComponent(kColor.b);
}

IDirect3DVertexBuffer9* NiDX9VertexBufferManager::CreateVertexBuffer(unsigned int uiLength, DWORD uiUsage, DWORD uiFVF,
                                                                     D3DPOOL ePool, D3DVERTEXBUFFER_DESC* pkDesc)
{
    IDirect3DVertexBuffer9* pkBuffer = nullptr;
    // A missing device is turned into E_FAIL so that it takes the same traced failure path as a
    // refused creation. On success the caller owns the returned reference.
    HRESULT hr =
        m_pkDevice ? m_pkDevice->CreateVertexBuffer(uiLength, uiUsage, uiFVF, ePool, &pkBuffer, nullptr) : E_FAIL;
    if (FAILED(hr) || !pkBuffer) {
        NiDebugTraceAlt("NiDX9VertexBufferManager::CreateVertexBuffer FAILED\n    %s", NiDX9ResultName(hr));
        return nullptr;
    }
    if (pkDesc)
        pkBuffer->GetDesc(pkDesc);
    return pkBuffer;
}

// Locks the device buffer but returns the staging block, so callers never hold the device pointer.
// The guard is taken only once the device lock has succeeded, and on success it is still held on
// return. A null result leaves nothing locked.
void* NiDX9VertexBufferManager::LockVertexBuffer(IDirect3DVertexBuffer9* pkBuffer, unsigned int uiOffset,
                                                 unsigned int uiSize, DWORD uiFlags)
{
    void* pvData = nullptr;
    if (!pkBuffer || FAILED(pkBuffer->Lock(uiOffset, uiSize, &pvData, uiFlags)) || !pvData)
        return nullptr;
    m_kLockGuard.Lock();
    // The block only grows and is reused by later locks. Its old contents need not survive, so it
    // is freed before the larger one is allocated. If that allocation fails, guard and device lock
    // are both undone here, because the caller will not call unlock after a null.
    if (m_stStagingSize < uiSize) {
        NiFreeBytes(m_pucStaging);
        m_pucStaging = static_cast<unsigned char*>(NiAllocBytes(uiSize));
        m_stStagingSize = m_pucStaging ? uiSize : 0;
        if (!m_pucStaging) {
            m_kLockGuard.Unlock();
            pkBuffer->Unlock();
            return nullptr;
        }
    }
    m_pvLocked = pvData;
    m_uiLockedSize = uiSize;
    // Unlocking writes the whole range back, so a partial refresh needs the present contents in
    // staging first; otherwise the untouched elements would be overwritten with leftovers. Discard
    // and no-overwrite locks make no such promise about old contents and skip the read.
    if (!(uiFlags & (D3DLOCK_DISCARD | D3DLOCK_NOOVERWRITE)))
        memcpy(m_pucStaging, pvData, uiSize);
    return m_pucStaging;
}

// Finishes what LockVertexBuffer began. The copy must come before the device unlock, after which
// the mapped pointer is no longer valid, and the shared fields are cleared before the guard lets
// another lock in. With no lock recorded it returns false and does not touch the guard.
bool NiDX9VertexBufferManager::UnlockVertexBuffer(IDirect3DVertexBuffer9* pkBuffer)
{
    if (!pkBuffer || !m_pvLocked)
        return false;
    memcpy(m_pvLocked, m_pucStaging, m_uiLockedSize);
    m_pvLocked = nullptr;
    m_uiLockedSize = 0;
    m_kLockGuard.Unlock();
    return SUCCEEDED(pkBuffer->Unlock());
}

// Lays elements out in the order an FVF prescribes: position, weights, normal, diffuse colour,
// texture coordinates. Each offset is the stride reached so far. Normals, colours and two texture
// sets without weights give the normal at 12, the colour at 24, texture coordinates at 28 and a
// stride of 44. The packers and the buffer's FVF both rely on this one result, so a new element
// has to be added to offset, stride and FVF together.
NiDX9VertexBufferManager::VertexLayout NiDX9VertexBufferManager::ComputeVertexLayout(const NiGeometryData* pkData,
                                                                                     const NiSkinPartition* pkPartition,
                                                                                     unsigned int uiPartition)
{
    VertexLayout kLayout;
    kLayout.m_uiStride = 12;
    kLayout.m_uiWeights = 12;
    kLayout.m_uiFVF = D3DFVF_XYZ;
    // Weights take three floats whatever the bone count, so the normal then starts at 24 instead
    // of 12. A partition index out of range or a bone count of 0 gives the plain layout.
    if (pkPartition && uiPartition < pkPartition->GetPartitionCount() &&
        pkPartition->GetPartitions()[uiPartition].m_usBonesPerVertex != 0) {
        kLayout.m_uiFVF = D3DFVF_XYZB3;
        kLayout.m_uiStride += 12;
        kLayout.m_bWeights = true;
    }
    if (!pkData)
        return kLayout;
    if (pkData->GetNormals()) {
        kLayout.m_bNormals = true;
        kLayout.m_uiNormal = kLayout.m_uiStride;
        kLayout.m_uiFVF |= D3DFVF_NORMAL;
        kLayout.m_uiStride += 12;
    }
    if (pkData->GetColors()) {
        kLayout.m_bColors = true;
        kLayout.m_uiColor = kLayout.m_uiStride;
        kLayout.m_uiFVF |= D3DFVF_DIFFUSE;
        kLayout.m_uiStride += 4;
    }
    // The set count is capped by both the stage count and MAX_TEXTURE_SETS. Geometry without sets
    // still gets room for one pair of floats, 8 bytes, while m_uiTextureSets stays 0 so that the
    // packers look up no set for it.
    const unsigned int uiLimit = NiD3DRenderStateCache::GetStageCount();
    if (uiLimit > 0) {
        unsigned int uiSets = pkData->GetTextureSets();
        uiSets = uiSets < uiLimit ? uiSets : uiLimit;
        uiSets = uiSets < MAX_TEXTURE_SETS ? uiSets : MAX_TEXTURE_SETS;
        kLayout.m_uiTextureSets = uiSets;
        const unsigned int uiSpace = uiSets > 0 ? uiSets : 1;
        kLayout.m_uiTexture = kLayout.m_uiStride;
        kLayout.m_uiFVF |= uiSpace << D3DFVF_TEXCOUNT_SHIFT;
        kLayout.m_uiStride += 8 * uiSpace;
    }
    return kLayout;
}

// A buffer may be larger than needed, but its FVF must match exactly, since the FVF fixes where
// each element lies. A failed description counts as not reusable.
bool NiDX9VertexBufferManager::Reusable(const NiDX9StreamBuffer* pkStream, unsigned int uiFVF,
                                        unsigned int uiBytes) const
{
    D3DVERTEXBUFFER_DESC kDesc{};
    return pkStream && pkStream->m_pkVB && SUCCEEDED(pkStream->m_pkVB->GetDesc(&kDesc)) &&
           kDesc.Format == D3DFMT_VERTEXDATA && kDesc.FVF == uiFVF && kDesc.Size >= uiBytes;
}

bool NiDX9VertexBufferManager::RecreateStream(NiDX9GeometryBufferSet* pkSet, unsigned int uiStream)
{
    if (!pkSet || !pkSet->GetOwner())
        return false;
    // The old stream is released before the new one is requested, so pointers to it are stale from
    // here on; Begin reads the stream again from the set for that reason.
    pkSet->GetOwner()->ReleaseStreamBuffer(pkSet, uiStream);
    NiDX9StreamBuffer* pkStream = pkSet->GetOwner()->CreateStreamBuffer(pkSet, uiStream);
    if (!pkStream)
        return false;
    pkSet->SetStream(uiStream, pkStream);
    return true;
}

// Gives the packers their write address. Caller memory is returned as it is, with no size check,
// and the packers test the same pvTarget to know that there is nothing to unlock. Otherwise stream
// 0 is reused or replaced and then locked. pkStream and uiFlags are references because a
// replacement changes both for the calling packer.
unsigned char* NiDX9VertexBufferManager::Begin(NiDX9GeometryBufferSet* pkSet, NiDX9StreamBuffer*& pkStream,
                                               unsigned int uiFVF, unsigned int uiBytes, bool bCheckConsistency,
                                               const NiGeometryData* pkData, void* pvTarget, unsigned int& uiFlags,
                                               bool bWidenFlags)
{
    if (pvTarget)
        return static_cast<unsigned char*>(pvTarget);
    // With the consistency check on, geometry whose masked dirty flags equal 0x8000 gets a new
    // stream even if the present one would fit.
    const bool bVolatileForced = bCheckConsistency && pkData && (pkData->GetDirtyFlags() & 0xF000) == 0x8000;
    if (bVolatileForced || !Reusable(pkStream, uiFVF, uiBytes)) {
        if (!RecreateStream(pkSet, 0))
            return nullptr;
        pkStream = pkSet->GetStream(0);
        // A new buffer holds none of the old elements, so a partial refresh has to become a full
        // one.
        if (bWidenFlags)
            uiFlags = REFRESH_ALL;
    }
    if (!pkStream || !pkStream->m_pkVB)
        return nullptr;
    // A stream that names no lock size is locked for just the bytes this pack needs.
    const unsigned int uiSize = pkStream->m_uiLockSize ? pkStream->m_uiLockSize : uiBytes;
    return static_cast<unsigned char*>(
        LockVertexBuffer(pkStream->m_pkVB, pkStream->m_uiLockOffset, uiSize, pkStream->m_uiLockFlags));
}

// Returns the stream that now holds the vertices, which may not be the one passed in, so the
// caller must keep the result. Null means failure; zero vertices is no failure and returns the
// given stream unchanged. With pvTarget the same bytes go to caller memory, which needs room for
// vertex count times stride.
NiDX9StreamBuffer* NiDX9VertexBufferManager::PackGeometry(NiGeometryData* pkData, const NiSkinInstance* pkSkin,
                                                          unsigned int uiFlags, NiDX9StreamBuffer* pkStream,
                                                          void* pvTarget)
{
    if (!pkData)
        return nullptr;
    const unsigned int uiVertices = pkData->GetVertexCount();
    if (uiVertices == 0)
        return pkStream;
    NiDX9GeometryBufferSet* pkSet = pkData->GetRendererData();
    const VertexLayout kLayout = ComputeVertexLayout(pkData, nullptr);
    if (pkSet) {
        // FVF and stride are stored on the set before the buffer is replaced or locked, so the set
        // describes the layout about to be written.
        pkSet->SetFVF(kLayout.m_uiFVF);
        if (pkSet->GetStreamCount() == 0)
            pkSet->SetStreamCount(1);
        pkSet->SetStride(0, kLayout.m_uiStride);
    }
    if (!pvTarget && !pkSet)
        return nullptr;
    unsigned char* pucBase =
        Begin(pkSet, pkStream, kLayout.m_uiFVF, uiVertices * kLayout.m_uiStride, true, pkData, pvTarget, uiFlags, true);
    if (!pucBase)
        return nullptr;

    const unsigned int uiStride = kLayout.m_uiStride;
    if ((uiFlags & REFRESH_POSITIONS) && pkData->GetVertices()) {
        // Deforming on the CPU produces positions and normals in one pass, straight into the
        // interleaved vertices. That is why the separate normal copy below is for unskinned
        // geometry only: it would put the undeformed normals back.
        if (pkSkin) {
            pkSkin->Deform(pkData->GetVertices(), pkData->GetNormals(), uiVertices, pucBase,
                           kLayout.m_bNormals ? pucBase + kLayout.m_uiNormal : nullptr, nullptr, nullptr, uiStride);
        } else {
            StridedCopy(pucBase, uiStride, pkData->GetVertices(), 12, uiVertices);
        }
    }
    if (!pkSkin && (uiFlags & REFRESH_NORMALS) && kLayout.m_bNormals)
        StridedCopy(pucBase + kLayout.m_uiNormal, uiStride, pkData->GetNormals(), 12, uiVertices);
    if ((uiFlags & REFRESH_COLORS) && kLayout.m_bColors) {
        const NiColorA* pkColors = pkData->GetColors();
        for (unsigned int v = 0; v < uiVertices; ++v) {
            // The engine colour is four floats and the vertex holds one packed 32-bit value, so
            // colours are converted one by one instead of going through StridedCopy.
            const unsigned int uiColor = PackColor(pkColors[v]);
            memcpy(pucBase + static_cast<size_t>(v) * uiStride + kLayout.m_uiColor, &uiColor, 4);
        }
    }
    if (uiFlags & REFRESH_TEXCOORDS) {
        for (unsigned int i = 0; i < kLayout.m_uiTextureSets; ++i) {
            // A set that is missing is skipped but keeps its 8 bytes, so the sets after it stay at
            // their offsets.
            if (const NiPoint2* pkSet2 = pkData->GetTextureSet(i))
                StridedCopy(pucBase + kLayout.m_uiTexture + 8 * i, uiStride, pkSet2, 8, uiVertices);
        }
    }
    if (!pvTarget && !UnlockVertexBuffer(pkStream->m_pkVB))
        return nullptr;
    return pkStream;
}

// Gathers one partition's vertices from the geometry's arrays through the partition's vertex map:
// with a map of 7, 2 the first vertex comes from entry 7 and the second from entry 2. Positions
// are stored undeformed next to their bone weights, unlike PackGeometry, which writes deformed
// ones. Layout, locking and return values otherwise follow PackGeometry, with the buffer set taken
// from the partition.
NiDX9StreamBuffer* NiDX9VertexBufferManager::PackSkinPartition(NiGeometryData* pkData, const NiSkinInstance* pkSkin,
                                                               NiSkinPartition* pkPartition, unsigned int uiPartition,
                                                               unsigned int uiFlags, NiDX9StreamBuffer* pkStream,
                                                               void* pvTarget)
{
    if (!pkData || !pkPartition || uiPartition >= pkPartition->GetPartitionCount())
        return nullptr;
    NiSkinPartition::Partition& kPart = pkPartition->GetPartitions()[uiPartition];
    const unsigned int uiVertices = kPart.m_usVertices;
    if (uiVertices == 0)
        return pkStream;
    if (!kPart.m_pusVertexMap)
        return nullptr;
    // Every mapped vertex must lie inside the geometry's arrays.
    for (unsigned int v = 0; v < uiVertices; ++v) {
        // The whole map is checked before anything is locked or written, so a bad index leaves the
        // buffer as it was and needs no unlock.
        if (kPart.m_pusVertexMap[v] >= pkData->GetVertexCount())
            return nullptr;
    }
    NiDX9GeometryBufferSet* pkSet = kPart.m_pkBuffData;
    const VertexLayout kLayout = ComputeVertexLayout(pkData, pkPartition, uiPartition);
    if (pkSet) {
        pkSet->SetFVF(kLayout.m_uiFVF);
        if (pkSet->GetStreamCount() == 0)
            pkSet->SetStreamCount(1);
        pkSet->SetStride(0, kLayout.m_uiStride);
    }
    if (!pvTarget && !pkSet)
        return nullptr;
    unsigned char* pucBase =
        Begin(pkSet, pkStream, kLayout.m_uiFVF, uiVertices * kLayout.m_uiStride, true, pkData, pvTarget, uiFlags, true);
    if (!pucBase)
        return nullptr;

    const unsigned int uiStride = kLayout.m_uiStride;
    const unsigned short* pusMap = kPart.m_pusVertexMap;
    // Between the lock in Begin and the unlock at the end there must be no early return, or the
    // guard would stay held.
    for (unsigned int v = 0; v < uiVertices; ++v) {
        unsigned char* pucVertex = pucBase + static_cast<size_t>(v) * uiStride;
        const unsigned int uiSource = pusMap[v];
        if ((uiFlags & REFRESH_POSITIONS) && pkData->GetVertices())
            memcpy(pucVertex, &pkData->GetVertices()[uiSource], 12);
        if ((uiFlags & REFRESH_NORMALS) && kLayout.m_bNormals)
            memcpy(pucVertex + kLayout.m_uiNormal, &pkData->GetNormals()[uiSource], 12);
        if ((uiFlags & REFRESH_COLORS) && kLayout.m_bColors) {
            const unsigned int uiColor = PackColor(pkData->GetColors()[uiSource]);
            memcpy(pucVertex + kLayout.m_uiColor, &uiColor, 4);
        }
        if (uiFlags & REFRESH_TEXCOORDS) {
            for (unsigned int i = 0; i < kLayout.m_uiTextureSets; ++i) {
                if (const NiPoint2* pkTex = pkData->GetTextureSet(i))
                    memcpy(pucVertex + kLayout.m_uiTexture + 8 * i, &pkTex[uiSource], 8);
            }
        }
    }
    // Weights belong to the position group and are refreshed with it. They are already in
    // partition order, so they are read in sequence, k floats per vertex, and do not go through
    // the vertex map.
    if ((uiFlags & REFRESH_POSITIONS) && kLayout.m_bWeights && kPart.m_pfWeights) {
        const unsigned int k = kPart.m_usBonesPerVertex;
        const float* pfWeights = kPart.m_pfWeights;
        for (unsigned int v = 0; v < uiVertices; ++v, pfWeights += k) {
            float fSum = 0.0f;
            for (unsigned int b = 0; b < k; ++b)
                fSum += pfWeights[b];
            // A sum off by more than 0.00001 is only traced; the weights are written as they are,
            // without normalising.
            if (std::fabs(1.0f - fSum) > 0.00001f)
                NiDebugTrace("ILLEGAL WEIGHTS! Vertex %4d - Weight Sum %8.5f  (%8.5f)\n", v, static_cast<double>(fSum),
                             static_cast<double>(1.0f - fSum));
            // Three weight slots: the last bone's weight is implied by the others.
            const unsigned int uiWritten = (k == 1 || k == 3) ? k : (k > 0 ? k - 1 : 0);
            // Four bones with 0.4, 0.3, 0.2 and 0.1 store the first three. Two bones store one
            // weight, three bones store all three. The cap of 3 keeps larger bone counts from
            // running into the normal.
            memcpy(pucBase + static_cast<size_t>(v) * uiStride + kLayout.m_uiWeights, pfWeights,
                   sizeof(float) * (uiWritten < 3 ? uiWritten : 3));
        }
    }
    if (!pvTarget && !UnlockVertexBuffer(pkStream->m_pkVB))
        return nullptr;
    (void)pkSkin;
    return pkStream;
}

// Shared body of both PackScreenVertices overloads, which differ only in how a vertex's colour is
// fetched. The getter is called only when bColors is set, so the overloads can wrap a null colour
// pointer without reading it. No vertices or no positions returns the given stream untouched.
template <class ColourAt>
NiDX9StreamBuffer* NiDX9VertexBufferManager::PackScreenVerticesWith(NiDX9GeometryBufferSet* pkSet,
                                                                    unsigned int uiVertices, const float* pfPositions,
                                                                    bool bColors, const ColourAt& kColourAt,
                                                                    const float* pfTexCoords, unsigned int uiFlags,
                                                                    NiDX9StreamBuffer* pkStream, void* pvTarget)
{
    if (uiVertices == 0 || !pfPositions)
        return pkStream;
    // XYZRHW takes four floats, so colour starts at 16 and texture coordinates at 20 with colours
    // or 16 without. A vertex with both is 28 bytes.
    unsigned int uiFVF = D3DFVF_XYZRHW;
    unsigned int uiStride = 16;
    const unsigned int uiColor = uiStride;
    if (bColors) {
        uiFVF |= D3DFVF_DIFFUSE;
        uiStride += 4;
    }
    const unsigned int uiTexture = uiStride;
    if (pfTexCoords) {
        uiFVF |= D3DFVF_TEX1;
        uiStride += 8;
    }
    if (pkSet) {
        pkSet->SetFVF(uiFVF);
        if (pkSet->GetStreamCount() == 0)
            pkSet->SetStreamCount(1);
        pkSet->SetStride(0, uiStride);
    }
    if (!pvTarget && !pkSet)
        return nullptr;
    unsigned char* pucBase =
        Begin(pkSet, pkStream, uiFVF, uiVertices * uiStride, false, nullptr, pvTarget, uiFlags, false);
    if (!pucBase)
        return nullptr;
    const bool bPositions = (uiFlags & REFRESH_POSITIONS) != 0;
    const bool bWriteColors = (uiFlags & REFRESH_COLORS) && bColors;
    const bool bTexCoords = (uiFlags & REFRESH_NORMALS) && pfTexCoords;
    for (unsigned int v = 0; v < uiVertices; ++v) {
        unsigned char* pucVertex = pucBase + static_cast<size_t>(v) * uiStride;
        if (bPositions) {
            // The input has only x and y, already in screen space. Depth 0 and a reciprocal w of 1
            // complete the pre-transformed vertex, so Direct3D applies no transform or perspective
            // to it.
            const float afPosition[4] = {pfPositions[2 * v], pfPositions[2 * v + 1], 0.0f, 1.0f};
            memcpy(pucVertex, afPosition, sizeof(afPosition));
        }
        if (bWriteColors) {
            const unsigned int uiPacked = kColourAt(v);
            memcpy(pucVertex + uiColor, &uiPacked, 4);
        }
        if (bTexCoords)
            memcpy(pucVertex + uiTexture, pfTexCoords + 2 * v, 8);
    }
    if (!pvTarget && !UnlockVertexBuffer(pkStream->m_pkVB))
        return nullptr;
    return pkStream;
}

NiDX9StreamBuffer* NiDX9VertexBufferManager::PackScreenVertices(NiDX9GeometryBufferSet* pkSet, unsigned int uiVertices,
                                                                const float* pfPositions, const NiColorA* pkColors,
                                                                const float* pfTexCoords, unsigned int uiFlags,
                                                                NiDX9StreamBuffer* pkStream, void* pvTarget)
{
    // Float colours are packed one by one as the vertices are written, so no temporary colour
    // array is needed.
    return PackScreenVerticesWith(
        pkSet, uiVertices, pfPositions, pkColors != nullptr,
        [pkColors](unsigned int v) { return PackColor(pkColors[v]); }, pfTexCoords, uiFlags, pkStream, pvTarget);
}

NiDX9StreamBuffer* NiDX9VertexBufferManager::PackScreenVertices(NiDX9GeometryBufferSet* pkSet, unsigned int uiVertices,
                                                                const float* pfPositions, const unsigned int* puiColors,
                                                                const float* pfTexCoords, unsigned int uiFlags,
                                                                NiDX9StreamBuffer* pkStream, void* pvTarget)
{
    // These colours are copied as they are and must already be in the order PackColor produces.
    return PackScreenVerticesWith(
        pkSet, uiVertices, pfPositions, puiColors != nullptr, [puiColors](unsigned int v) { return puiColors[v]; },
        pfTexCoords, uiFlags, pkStream, pvTarget);
}

// Looks up the ring for a pair of numbers in one pool's map and makes an empty one on the first
// request. Null means an unknown pool or a failed allocation. The manager keeps ownership:
// EmptyRings frees the ring, so callers must not hold the pointer past that.
NiDX9VertexBufferManager::Ring* NiDX9VertexBufferManager::FindRing(unsigned int uiHigh, unsigned int uiLow,
                                                                   D3DPOOL ePool)
{
    const unsigned int uiPool = static_cast<unsigned int>(ePool);
    if (uiPool >= POOLS)
        return nullptr;
    // uiLow has to fit in 16 bits for keys to stay distinct: high 1, low 0 gives 0x10000, and so
    // would high 0 with low 0x10000.
    const unsigned int uiKey = (uiHigh << 16) | uiLow;
    Ring* pkRing = nullptr;
    if (m_akRings[uiPool].GetAt(uiKey, pkRing) && pkRing)
        return pkRing;
    pkRing = static_cast<Ring*>(NiAllocBytes(sizeof(Ring)));
    if (!pkRing)
        return nullptr;
    // The ring comes from raw bytes with no constructor run. Zeroing makes its entry pointers
    // null, which EmptyRings relies on to tell used entries from empty ones.
    memset(pkRing, 0, sizeof(Ring));
    pkRing->m_uiKey = uiKey;
    // A ring the map did not accept would be unreachable later, so it is freed at once.
    if (!m_akRings[uiPool].SetAt(uiKey, pkRing)) {
        NiFreeBytes(pkRing);
        return nullptr;
    }
    return pkRing;
}

void NiDX9VertexBufferManager::EmptyRings(unsigned int uiPool)
{
    for (NiHashMapPos kPos = m_akRings[uiPool].GetFirstPos(); kPos;) {
        unsigned int uiKey = 0;
        Ring* pkRing = nullptr;
        // GetNext moves the position on before the ring is freed, so the walk does not depend on
        // freed memory.
        m_akRings[uiPool].GetNext(kPos, uiKey, pkRing);
        if (!pkRing)
            continue;
        // Freed from the inside out: the Direct3D reference, the entry that holds it, then the
        // ring. The map keeps stale ring pointers until RemoveAll after the loop, so nothing may
        // look up a ring in between.
        for (RingEntry*& pkEntry : pkRing->m_apkEntries) {
            if (pkEntry) {
                if (pkEntry->m_pkBuffer)
                    pkEntry->m_pkBuffer->Release();
                NiFreeBytes(pkEntry);
                pkEntry = nullptr;
            }
        }
        NiFreeBytes(pkRing);
    }
    m_akRings[uiPool].RemoveAll();
}

void NiDX9VertexBufferManager::ReleaseDefaultPoolBuffers()
{
    // Direct3D 9 refuses to reset a device while default-pool resources are alive. The pool
    // constant doubles as the map index, as in FindRing, and the rings of the other pools stay.
    EmptyRings(D3DPOOL_DEFAULT);
}
