/*
 * Places vertex streams in Direct3D 9 vertex buffers under three policies: pooled blocks, a buffer
 * per stream, and rings that are rewritten continually. The manager hands out groups and routes
 * geometry, skin partitions and screen textures to them. Attaching yields a buffer set that points
 * back to its owner; CreateStream later finds space for one stream and records it in that set, and
 * ReleaseStream undoes this. Removal goes through the set's owner, and a group left with no
 * attached sets is purged. The private and streaming groups are process-wide singletons, which a
 * manager borrows and does not delete in its destructor.
 */
#include "engine/dx9/NiDX9BufferGroup.h"

#include "engine/dx9/NiDX9Renderer.h"
#include "engine/dx9/NiDX9VertexBufferManager.h"
#include "engine/scene/NiGeometryData.h"
#include "engine/scene/NiScreenTexture.h"
#include "engine/scene/NiSkinInstance.h"
#include "engine/scene/NiTriStripsData.h"
#include "engine/system/NiDebug.h"

#include <algorithm>

// ---------------------------------------------------------------------------------------------
// Group base

NiDX9BufferGroup::~NiDX9BufferGroup()
{
    SetDevice(nullptr);
}

// The new device gains its reference before the old one loses its own, so passing the device
// already held cannot drop its last reference. Null just lets go.
void NiDX9BufferGroup::SetDevice(IDirect3DDevice9* pkDevice)
{
    if (pkDevice)
        pkDevice->AddRef();
    if (m_pkDevice)
        m_pkDevice->Release();
    m_pkDevice = pkDevice;
}

// The key decides which sets may share a buffer. A set with an FVF uses that code; one without
// uses its stride with the top bit set, so stride 32 gives 0x80000020. Bit 0x40000000 keeps
// software-processed sets apart, because the usage flags are fixed when a buffer is created.
// NiDX9BufferPool::Allocate takes the key apart again, so both must change together.
unsigned int NiDX9BufferGroup::StreamKey(const NiDX9GeometryBufferSet* pkSet, unsigned int uiStream)
{
    unsigned int uiKey = pkSet->GetFVF();
    if (uiKey == 0)
        uiKey = pkSet->GetStride(uiStream) | 0x80000000u;
    if (pkSet->GetSoftwareVP())
        uiKey |= 0x40000000u;
    return uiKey;
}

// The attached count goes up on each call, even for a set that was attached before, so every
// Attach needs its own Detach before the group counts as empty.
void NiDX9BufferGroup::Attach(NiDX9GeometryBufferSet* pkSet)
{
    pkSet->SetOwner(this);
    ++m_uiAttached;
}

// Releases the streams but leaves the set itself to the caller, who deletes it. The owner is
// cleared only after the streams are gone.
void NiDX9BufferGroup::Detach(NiDX9GeometryBufferSet* pkSet)
{
    if (!pkSet)
        return;
    // The count is unsigned: going below zero would wrap to a huge number, and the group would
    // never look empty again.
    if (m_uiAttached > 0)
        --m_uiAttached;
    pkSet->ReleaseAll();
    pkSet->SetOwner(nullptr);
}

NiDX9BufferAllocation* NiDX9BufferGroup::NewAllocation()
{
    return new NiDX9BufferAllocation;
}

void NiDX9BufferGroup::FreeAllocation(NiDX9BufferAllocation* pkAllocation)
{
    delete pkAllocation;
}

// A partition overrules its geometry: strip geometry whose partition has no strips is drawn as a
// triangle list. Only without a partition does the class of the data decide.
static D3DPRIMITIVETYPE NiDX9SetPrimitiveType(const NiGeometryData* pkData,
                                              const NiSkinPartition::Partition* pkPartition)
{
    if (pkPartition)
        return pkPartition->m_usStrips != 0 ? D3DPT_TRIANGLESTRIP : D3DPT_TRIANGLELIST;
    return (NiDynamicCast<NiTriStripsData>(pkData) != nullptr) ? D3DPT_TRIANGLESTRIP : D3DPT_TRIANGLELIST;
}

// The set lives on the partition when there is one, else on the geometry data, and an existing set
// is reused with its format key and primitive type untouched. No vertex buffer is made here; that
// waits for CreateStream.
NiDX9GeometryBufferSet* NiDX9BufferGroup::AttachGeometry(NiGeometryData* pkData, NiSkinInstance*,
                                                         NiSkinPartition::Partition* pkPartition)
{
    if (!pkData)
        return nullptr;
    NiDX9GeometryBufferSet* pkSet = pkPartition ? pkPartition->m_pkBuffData : pkData->GetRendererData();
    if (!pkSet) {
        pkSet = new NiDX9GeometryBufferSet;
        pkSet->SetPrimitiveType(NiDX9SetPrimitiveType(pkData, pkPartition));
        pkSet->SetFormatKey(NiDX9Renderer::MakeVertexFormatKey(pkData->GetColors() != nullptr,
                                                               pkData->GetNormals() != nullptr,
                                                               pkData->GetTextureSets()));
        if (pkPartition)
            pkPartition->m_pkBuffData = pkSet;
        else
            pkData->SetRendererData(pkSet);
    }
    Attach(pkSet);
    return pkSet;
}

// The new set is returned without being stored on the texture. AttachStoredScreenTexture adds that
// step for the groups that later find the set through the texture.
NiDX9GeometryBufferSet* NiDX9BufferGroup::AttachScreenTexture(NiScreenTexture* pkScreenTexture)
{
    if (!pkScreenTexture)
        return nullptr;
    auto* pkSet = new NiDX9GeometryBufferSet;
    pkSet->SetFormatKey(0x1400000u);
    pkSet->SetPrimitiveType(D3DPT_TRIANGLELIST);
    Attach(pkSet);
    return pkSet;
}

// The qualified call avoids virtual dispatch: the private and streaming overrides call this
// method, so an unqualified call would recurse without end.
NiDX9GeometryBufferSet* NiDX9BufferGroup::AttachStoredScreenTexture(NiScreenTexture* pkScreenTexture)
{
    NiDX9GeometryBufferSet* pkSet = NiDX9BufferGroup::AttachScreenTexture(pkScreenTexture);
    if (pkSet) {
        pkScreenTexture->SetRendererData(pkSet);
        m_kScreenTextures.push_back(pkScreenTexture);
    }
    return pkSet;
}

// Works from the back, because each detach removes the texture from the very list being walked.
void NiDX9BufferGroup::DetachScreenTextures()
{
    while (!m_kScreenTextures.empty()) {
        NiScreenTexture* pkScreenTexture = m_kScreenTextures.back();
        const size_t stBefore = m_kScreenTextures.size();
        DetachScreenTexture(pkScreenTexture);
        // A texture that no longer has a set makes DetachScreenTexture return early without
        // touching the list. Popping it here guarantees that the loop ends.
        if (m_kScreenTextures.size() == stBefore)
            m_kScreenTextures.pop_back();
    }
}

// Every entry for this texture leaves the list before the set is deleted, so the list holds no
// texture whose set this call has destroyed. Null, or a texture without a set, is ignored.
void NiDX9BufferGroup::DetachScreenTexture(NiScreenTexture* pkScreenTexture)
{
    NiDX9GeometryBufferSet* pkSet = pkScreenTexture ? pkScreenTexture->GetRendererData() : nullptr;
    if (!pkSet)
        return;
    m_kScreenTextures.erase(std::remove(m_kScreenTextures.begin(), m_kScreenTextures.end(), pkScreenTexture),
                            m_kScreenTextures.end());
    Detach(pkSet);
    delete pkSet;
    pkScreenTexture->SetRendererData(nullptr);
}

// The partition's pointer is cleared after the delete, because a non-null pointer is what
// AddGeometry and RemovePartitions read as "attached".
void NiDX9BufferGroup::DetachPartition(NiSkinPartition::Partition* pkPartition)
{
    if (!pkPartition || !pkPartition->m_pkBuffData)
        return;
    Detach(pkPartition->m_pkBuffData);
    delete pkPartition->m_pkBuffData;
    pkPartition->m_pkBuffData = nullptr;
}

void NiDX9BufferGroup::DetachGeometry(NiGeometryData* pkData)
{
    NiDX9GeometryBufferSet* pkSet = pkData ? pkData->GetRendererData() : nullptr;
    if (!pkSet)
        return;
    Detach(pkSet);
    delete pkSet;
    pkData->SetRendererData(nullptr);
}

// ---------------------------------------------------------------------------------------------
// Pools and blocks

NiDX9BufferPool::NiDX9BufferPool(unsigned int uiKey, unsigned int uiFlags, IDirect3DDevice9* pkDevice,
                                 NiDX9VertexBufferManager* pkManager)
    : m_uiKey(uiKey), m_uiFlags(uiFlags), m_pkDevice(pkDevice), m_pkManager(pkManager),
      m_uiUsage((uiFlags & FLAG_SOFTWARE) ? (D3DUSAGE_WRITEONLY | D3DUSAGE_SOFTWAREPROCESSING) : D3DUSAGE_WRITEONLY)
{
}

// Slots can be null, since Free empties a slot without closing the gap.
NiDX9BufferPool::~NiDX9BufferPool()
{
    for (NiDX9BufferBlock* pkBlock : m_kBlocks) {
        if (pkBlock)
            DeleteBlock(pkBlock);
    }
}

size_t NiDX9BufferPool::GetBlockCount() const
{
    return static_cast<size_t>(std::count_if(m_kBlocks.begin(), m_kBlocks.end(), [](auto* p) { return p; }));
}

// Allocation records outlive their block, as buffer sets may still point at them. They are cut
// loose here, and a null m_pkBlock later tells ReleaseStream to delete the record directly instead
// of reaching for a pool that may be gone. The block must already be out of m_kBlocks and the free
// list, or the pool must be on its way out.
void NiDX9BufferPool::DeleteBlock(NiDX9BufferBlock* pkBlock)
{
    for (NiDX9BufferAllocation* pkAllocation : pkBlock->m_kAllocations) {
        if (pkAllocation) {
            pkAllocation->m_pkBlock = nullptr;
            pkAllocation->m_pkVB = nullptr;
        }
    }
    if (pkBlock->m_pkVB)
        pkBlock->m_pkVB->Release();
    delete pkBlock;
}

// The free list is sorted by trailing space, smallest first, with equal blocks in order of
// arrival. Allocate relies on this: the first block that fits is also the tightest fit.
void NiDX9BufferPool::InsertFree(NiDX9BufferBlock* pkBlock)
{
    auto kAt = std::upper_bound(m_kFreeList.begin(), m_kFreeList.end(), pkBlock->m_uiTrailingFree,
                                [](unsigned int uiFree, const NiDX9BufferBlock* pkOther) {
                                    return uiFree < pkOther->m_uiTrailingFree;
                                });
    m_kFreeList.insert(kAt, pkBlock);
}

// Searches by pointer rather than by size, so it still finds a block whose m_uiTrailingFree has
// already changed, as Free needs. A block not in the list is left alone.
void NiDX9BufferPool::RemoveFree(NiDX9BufferBlock* pkBlock)
{
    auto kAt = std::find(m_kFreeList.begin(), m_kFreeList.end(), pkBlock);
    if (kAt != m_kFreeList.end())
        m_kFreeList.erase(kAt);
}

// Space is taken only from the end of a block; holes left by freed neighbours are not reused until
// the end moves back over them. With bForceNew the allocation opens a block of its own at offset
// 0. Returns null, with the pool unchanged, when no buffer can be created.
NiDX9BufferAllocation* NiDX9BufferPool::Allocate(unsigned int uiSize, bool bForceNew)
{
    NiDX9BufferBlock* pkBlock = nullptr;
    if (!bForceNew) {
        for (NiDX9BufferBlock* pkCandidate : m_kFreeList) {
            if (pkCandidate->m_uiTrailingFree >= uiSize) {
                pkBlock = pkCandidate;
                break;
            }
        }
        // The block leaves the list before its trailing space shrinks, since its sorted position
        // would no longer be right. It is put back at the end if enough space remains.
        if (pkBlock)
            RemoveFree(pkBlock);
    }
    if (!pkBlock) {
        // Without FLAG_EXACT small requests get a block of at least MIN_BLOCK_SIZE, so that later
        // streams with the same key can share it.
        const unsigned int uiBytes = (m_uiFlags & FLAG_EXACT) ? uiSize : std::max(uiSize, MIN_BLOCK_SIZE);
        // Undoes StreamKey: a stride key such as 0x80000020 means no FVF, while 0x40000112 gives
        // FVF 0x112 once the software bit is removed.
        const DWORD uiFVF = (m_uiKey & 0x80000000u) ? 0 : (m_uiKey & ~0x40000000u);
        IDirect3DVertexBuffer9* pkVB =
            m_pkManager ? m_pkManager->CreateVertexBuffer(uiBytes, m_uiUsage, uiFVF, D3DPOOL_MANAGED) : nullptr;
        if (!pkVB)
            return nullptr;
        pkBlock = new NiDX9BufferBlock;
        pkBlock->m_pkPool = this;
        pkBlock->m_pkVB = pkVB;
        pkBlock->m_uiSize = uiBytes;
        pkBlock->m_uiFVF = uiFVF;
        pkBlock->m_uiUsage = m_uiUsage;
        pkBlock->m_uiTrailingFree = uiBytes;
        pkBlock->m_uiTotalFree = uiBytes;
        // Fills an emptied slot before growing the vector. Blocks never move between slots, so
        // m_uiIndex stays valid for as long as the block lives.
        auto kSlot = std::find(m_kBlocks.begin(), m_kBlocks.end(), nullptr);
        if (kSlot == m_kBlocks.end())
            kSlot = m_kBlocks.insert(m_kBlocks.end(), nullptr);
        *kSlot = pkBlock;
        pkBlock->m_uiIndex = static_cast<unsigned int>(kSlot - m_kBlocks.begin());
    }
    auto* pkAllocation = new NiDX9BufferAllocation;
    pkAllocation->m_pkBlock = pkBlock;
    pkAllocation->m_pkVB = pkBlock->m_pkVB;
    pkAllocation->m_uiOffset = pkBlock->m_uiEnd;
    pkAllocation->m_uiSize = uiSize;
    pkAllocation->m_uiLockOffset = pkBlock->m_uiEnd;
    pkAllocation->m_uiLockSize = uiSize;
    pkAllocation->m_uiLockFlags = 0;
    pkBlock->m_uiEnd += uiSize;
    pkBlock->m_uiTrailingFree -= uiSize;
    pkBlock->m_uiTotalFree -= uiSize;
    auto kSlot = std::find(pkBlock->m_kAllocations.begin(), pkBlock->m_kAllocations.end(), nullptr);
    if (kSlot == pkBlock->m_kAllocations.end())
        kSlot = pkBlock->m_kAllocations.insert(pkBlock->m_kAllocations.end(), nullptr);
    *kSlot = pkAllocation;
    pkAllocation->m_uiIndex = static_cast<unsigned int>(kSlot - pkBlock->m_kAllocations.begin());
    // A nearly full block stays out of the list, which keeps the search in Allocate short.
    if (pkBlock->m_uiTrailingFree > KEEP_THRESHOLD)
        InsertFree(pkBlock);
    return pkAllocation;
}

// Deletes the record in every case and gives its space back to the block. A block with no live
// allocation left is destroyed along with its vertex buffer.
void NiDX9BufferPool::Free(NiDX9BufferAllocation* pkAllocation)
{
    NiDX9BufferBlock* pkBlock = pkAllocation ? pkAllocation->m_pkBlock : nullptr;
    // A record that its block does not list in the expected slot, or that has no block, is simply
    // deleted, and no space is credited. Null also ends here, as deleting null does nothing.
    if (!pkBlock || pkAllocation->m_uiIndex >= pkBlock->m_kAllocations.size() ||
        pkBlock->m_kAllocations[pkAllocation->m_uiIndex] != pkAllocation) {
        delete pkAllocation;
        return;
    }
    pkBlock->m_kAllocations[pkAllocation->m_uiIndex] = nullptr;
    const unsigned int uiOldTrailing = pkBlock->m_uiTrailingFree;
    // Only the last allocation can move the end. With A at 0-100, B at 100-150 and C at 150-200,
    // freeing B leaves the end at 200. Freeing C then pulls it back to 100, which recovers B's
    // hole as well.
    if (pkAllocation->m_uiOffset + pkAllocation->m_uiSize == pkBlock->m_uiEnd) {
        unsigned int uiEnd = 0;
        for (const NiDX9BufferAllocation* pkOther : pkBlock->m_kAllocations) {
            if (pkOther)
                uiEnd = std::max(uiEnd, pkOther->m_uiOffset + pkOther->m_uiSize);
        }
        pkBlock->m_uiEnd = uiEnd;
    }
    // Total free space counts the holes, trailing space does not. In the example above, freeing B
    // raises only the total.
    pkBlock->m_uiTotalFree += pkAllocation->m_uiSize;
    pkBlock->m_uiTrailingFree = pkBlock->m_uiSize - pkBlock->m_uiEnd;
    delete pkAllocation;
    // With the end unmoved, the block's place in the free list, or its absence from it, is still
    // right.
    if (pkBlock->m_uiTrailingFree == uiOldTrailing)
        return;
    RemoveFree(pkBlock);
    // Total free space equal to the block size means that nothing live remains. The slot is
    // emptied first, so the pool's destructor cannot meet the deleted block.
    if (pkBlock->m_uiTotalFree == pkBlock->m_uiSize) {
        m_kBlocks[pkBlock->m_uiIndex] = nullptr;
        DeleteBlock(pkBlock);
    } else {
        InsertFree(pkBlock);
    }
}

// ---------------------------------------------------------------------------------------------
// Pooled group

NiDX9PooledBufferGroup::NiDX9PooledBufferGroup() : m_kPools(37)
{
}

NiDX9PooledBufferGroup::~NiDX9PooledBufferGroup()
{
    NiDX9PooledBufferGroup::Purge();
}

// Sets may still be attached: DeleteBlock detaches their records from the blocks, and
// ReleaseStream deletes those records later.
void NiDX9PooledBufferGroup::Purge()
{
    for (NiHashMapPos kPos = m_kPools.GetFirstPos(); kPos;) {
        unsigned int uiKey = 0;
        NiDX9BufferPool* pkPool = nullptr;
        m_kPools.GetNext(kPos, uiKey, pkPool);
        delete pkPool;
    }
    m_kPools.RemoveAll();
}

NiDX9BufferPool* NiDX9PooledBufferGroup::GetPool(unsigned int uiKey) const
{
    NiDX9BufferPool* pkPool = nullptr;
    return m_kPools.GetAt(uiKey, pkPool) ? pkPool : nullptr;
}

// Finds or creates the pool for the stream's key, then cuts the stream's bytes from it. A pool
// keeps the buffer manager it was created with, so existing pools do not follow a later
// SetVertexBufferManager.
NiDX9BufferAllocation* NiDX9PooledBufferGroup::CreateStream(NiDX9GeometryBufferSet* pkSet, unsigned int uiStream)
{
    if (!pkSet || uiStream >= pkSet->GetStreamCount())
        return nullptr;
    const unsigned int uiStride = pkSet->GetStride(uiStream);
    const unsigned int uiKey = StreamKey(pkSet, uiStream);
    NiDX9BufferPool* pkPool = GetPool(uiKey);
    if (!pkPool) {
        pkPool = new NiDX9BufferPool(uiKey, pkSet->GetSoftwareVP() ? NiDX9BufferPool::FLAG_SOFTWARE : 0, m_pkDevice,
                                     m_pkVBManager);
        m_kPools.SetAt(uiKey, pkPool);
    }
    // A set has one base vertex index for all its streams. Forcing a new block for each stream of
    // a multi-stream set puts them all at offset 0, so base 0 suits every one of them.
    NiDX9BufferAllocation* pkAllocation =
        pkPool->Allocate(uiStride * pkSet->GetVertexCount(), pkSet->GetStreamCount() > 1);
    if (!pkAllocation)
        return nullptr;
    pkSet->SetStream(uiStream, pkAllocation);
    // Turns the byte offset into a vertex index: with stride 32, a stream placed after 100
    // vertices starts at byte 3200 and gets base 100. A zero stride would divide by zero.
    if (uiStride > 0)
        pkSet->SetBaseVertexIndex(pkAllocation->m_uiOffset / uiStride);
    return pkAllocation;
}

// The set forgets the record before it is freed, so it is not left with a dangling pointer. A
// record without a block comes from a purged pool and has only itself to delete.
void NiDX9PooledBufferGroup::ReleaseStream(NiDX9GeometryBufferSet* pkSet, unsigned int uiStream)
{
    auto* pkAllocation = static_cast<NiDX9BufferAllocation*>(pkSet ? pkSet->GetStream(uiStream) : nullptr);
    if (!pkAllocation)
        return;
    pkSet->SetStream(uiStream, nullptr);
    if (pkAllocation->m_pkBlock)
        pkAllocation->m_pkBlock->m_pkPool->Free(pkAllocation);
    else
        delete pkAllocation;
}

// ---------------------------------------------------------------------------------------------
// Private group

NiDX9PrivateBufferGroup* NiDX9PrivateBufferGroup::ms_pkInstance = nullptr;

// With bCreate false this only looks, and may return null. The manager's destructor uses that form
// so that comparing pointers does not create a group.
NiDX9PrivateBufferGroup* NiDX9PrivateBufferGroup::Instance(bool bCreate)
{
    if (!ms_pkInstance && bCreate)
        ms_pkInstance = new NiDX9PrivateBufferGroup;
    return ms_pkInstance;
}

// Clearing the pointer lets the next Instance(true) build a fresh group after DestroyGroup has
// deleted this one.
NiDX9PrivateBufferGroup::~NiDX9PrivateBufferGroup()
{
    if (ms_pkInstance == this)
        ms_pkInstance = nullptr;
}

NiDX9GeometryBufferSet* NiDX9PrivateBufferGroup::AttachScreenTexture(NiScreenTexture* pkScreenTexture)
{
    return AttachStoredScreenTexture(pkScreenTexture);
}

// Each stream gets a managed buffer of exactly its own size, so its data starts at byte 0 and the
// base vertex index is 0. The buffer manager is null after a device manager has let this group go,
// and creation then fails with null until CreateGroup supplies another.
NiDX9BufferAllocation* NiDX9PrivateBufferGroup::CreateStream(NiDX9GeometryBufferSet* pkSet, unsigned int uiStream)
{
    if (!pkSet || uiStream >= pkSet->GetStreamCount() || !m_pkVBManager)
        return nullptr;
    const unsigned int uiSize = pkSet->GetStride(uiStream) * pkSet->GetVertexCount();
    const DWORD uiUsage =
        pkSet->GetSoftwareVP() ? (D3DUSAGE_WRITEONLY | D3DUSAGE_SOFTWAREPROCESSING) : D3DUSAGE_WRITEONLY;
    IDirect3DVertexBuffer9* pkVB = m_pkVBManager->CreateVertexBuffer(uiSize, uiUsage, pkSet->GetFVF(), D3DPOOL_MANAGED);
    if (!pkVB)
        return nullptr;
    NiDX9BufferAllocation* pkAllocation = NewAllocation();
    pkAllocation->m_pkVB = pkVB;
    pkAllocation->m_uiSize = uiSize;
    pkAllocation->m_uiLockSize = uiSize;
    pkSet->SetStream(uiStream, pkAllocation);
    pkSet->SetBaseVertexIndex(0);
    return pkAllocation;
}

// The allocation holds the buffer's reference, which must be released before the record that names
// it disappears.
void NiDX9PrivateBufferGroup::ReleaseStream(NiDX9GeometryBufferSet* pkSet, unsigned int uiStream)
{
    auto* pkAllocation = static_cast<NiDX9BufferAllocation*>(pkSet ? pkSet->GetStream(uiStream) : nullptr);
    if (!pkAllocation)
        return;
    pkSet->SetStream(uiStream, nullptr);
    if (pkAllocation->m_pkVB)
        pkAllocation->m_pkVB->Release();
    FreeAllocation(pkAllocation);
}

// ---------------------------------------------------------------------------------------------
// Streaming rings and group

NiDX9StreamingRing::NiDX9StreamingRing(unsigned int uiFVF, IDirect3DDevice9* pkDevice)
    : m_uiFVF(uiFVF), m_uiSize(DEFAULT_SIZE), m_pkDevice(pkDevice), m_pkVB(nullptr), m_uiCursor(0)
{
}

NiDX9StreamingRing::~NiDX9StreamingRing()
{
    if (m_pkVB)
        m_pkVB->Release();
}

// Hands out the next uiSize bytes of a circular buffer, together with the lock flag that suits
// them. The ring keeps no list of what it gave out, so a range is good only until the ring starts
// over. If the buffer cannot be created, pkVB comes back null and the next call tries again.
void NiDX9StreamingRing::Allocate(unsigned int uiSize, bool bForceDiscard, bool bSoftware,
                                  IDirect3DVertexBuffer9*& pkVB, unsigned int& uiOffset, DWORD& uiLockFlags)
{
    // A request larger than the ring drops the buffer and raises the size for good. Multiples of
    // 16 are kept, so 96 stays 96; others are rounded beyond the next multiple, so 100 becomes 96
    // + 32 = 128.
    if (m_uiSize < uiSize) {
        if (m_pkVB) {
            m_pkVB->Release();
            m_pkVB = nullptr;
        }
        m_uiSize = (uiSize % 16 == 0) ? uiSize : ((uiSize & ~15u) + 32);
    }
    if (!m_pkVB && m_pkDevice) {
        // The usage is fixed at creation; the two values differ only in bit 0x10, added for
        // software vertex processing.
        const DWORD uiUsage = bSoftware ? 0x218u : 0x208u;
        if (FAILED(m_pkDevice->CreateVertexBuffer(m_uiSize, uiUsage, m_uiFVF, D3DPOOL_DEFAULT, &m_pkVB, nullptr))) {
            NiDebugTraceAlt("NiDX9StreamingRing::Allocate> CreateVertexBuffer FAILED\n");
            m_pkVB = nullptr;
        }
        m_uiCursor = 0;
    }
    // In a ring of 1000 bytes with the cursor at 800, a request for 150 gets offset 800 without
    // overwriting. A request for 300 does not fit in the remaining 200, so it restarts at 0 with a
    // discard, which gives fresh memory while the GPU may still read the old. The subtraction
    // cannot wrap, because the cursor never passes the size.
    if (bForceDiscard || m_uiCursor == 0 || m_uiSize - m_uiCursor < uiSize) {
        uiOffset = 0;
        m_uiCursor = uiSize;
        uiLockFlags = D3DLOCK_DISCARD;
    } else {
        // NOOVERWRITE promises Direct3D that data in use is left alone. That holds because nothing
        // beyond the cursor has been handed out since the last discard.
        uiOffset = m_uiCursor;
        m_uiCursor += uiSize;
        uiLockFlags = D3DLOCK_NOOVERWRITE;
    }
    pkVB = m_pkVB;
}

NiDX9StreamingBufferGroup* NiDX9StreamingBufferGroup::ms_pkInstance = nullptr;

NiDX9StreamingBufferGroup* NiDX9StreamingBufferGroup::Instance(bool bCreate)
{
    if (!ms_pkInstance && bCreate)
        ms_pkInstance = new NiDX9StreamingBufferGroup;
    return ms_pkInstance;
}

NiDX9StreamingBufferGroup::NiDX9StreamingBufferGroup() : m_kRings(37), m_kRecords(37), m_stCursor(0)
{
}

// Purge goes first because it still walks the records; after it they can be deleted. They belong
// to this group and not to the buffer sets.
NiDX9StreamingBufferGroup::~NiDX9StreamingBufferGroup()
{
    NiDX9StreamingBufferGroup::Purge();
    for (NiHashMapPos kPos = m_kRecords.GetFirstPos(); kPos;) {
        unsigned int uiKey = 0;
        NiDX9BufferAllocation* pkRecord = nullptr;
        m_kRecords.GetNext(kPos, uiKey, pkRecord);
        delete pkRecord;
    }
    for (NiDX9BufferAllocation* pkRecord : m_kMultiRecords)
        delete pkRecord;
    if (ms_pkInstance == this)
        ms_pkInstance = nullptr;
}

void NiDX9StreamingBufferGroup::Purge()
{
    // Sets still attached point at the records, so those stay (without a buffer) until the
    // group goes; the rings and their buffers go now.
    for (NiHashMapPos kPos = m_kRings.GetFirstPos(); kPos;) {
        unsigned int uiKey = 0;
        NiDX9StreamingRing* pkRing = nullptr;
        m_kRings.GetNext(kPos, uiKey, pkRing);
        delete pkRing;
    }
    m_kRings.RemoveAll();
    // The slots stay and only become null, so CreateStream rebuilds each ring when its turn comes.
    for (NiDX9StreamingRing*& pkRing : m_kMultiRings) {
        delete pkRing;
        pkRing = nullptr;
    }
    // Records hold plain pointers to the ring and its buffer, without a reference of their own, so
    // both must be cleared once the rings are deleted.
    auto kForget = [](NiDX9BufferAllocation* pkRecord) {
        if (pkRecord) {
            pkRecord->m_pkVB = nullptr;
            pkRecord->m_pkRing = nullptr;
        }
    };
    for (NiHashMapPos kPos = m_kRecords.GetFirstPos(); kPos;) {
        unsigned int uiKey = 0;
        NiDX9BufferAllocation* pkRecord = nullptr;
        m_kRecords.GetNext(kPos, uiKey, pkRecord);
        kForget(pkRecord);
    }
    for (NiDX9BufferAllocation* pkRecord : m_kMultiRecords)
        kForget(pkRecord);
    m_stCursor = 0;
}

// Empties the set's stream slots without freeing anything, since the records are shared and owned
// by the group. The detach overrides call it before the base class releases and deletes the set.
void NiDX9StreamingBufferGroup::ClearStreams(NiDX9GeometryBufferSet* pkSet)
{
    for (unsigned int i = 0; pkSet && i < pkSet->GetStreamCount(); ++i)
        pkSet->SetStream(i, nullptr);
}

NiDX9GeometryBufferSet* NiDX9StreamingBufferGroup::AttachScreenTexture(NiScreenTexture* pkScreenTexture)
{
    NiDX9GeometryBufferSet* pkSet = AttachStoredScreenTexture(pkScreenTexture);
    if (pkSet)
        pkScreenTexture->SetRefreshStamp(0xFFFFFFFFu);
    return pkSet;
}

// Marks the data volatile and wholly changed, because ring contents do not last: the vertices have
// to be written again rather than kept from an earlier fill.
NiDX9GeometryBufferSet* NiDX9StreamingBufferGroup::AttachGeometry(NiGeometryData* pkData, NiSkinInstance* pkSkin,
                                                                  NiSkinPartition::Partition* pkPartition)
{
    if (!pkData)
        return nullptr;
    pkData->SetConsistency(NiGeometryData::VOLATILE);
    NiDX9GeometryBufferSet* pkSet = NiDX9BufferGroup::AttachGeometry(pkData, pkSkin, pkPartition);
    pkData->MarkAsChanged(NiGeometryData::DIRTY_MASK);
    return pkSet;
}

void NiDX9StreamingBufferGroup::DetachScreenTexture(NiScreenTexture* pkScreenTexture)
{
    if (pkScreenTexture)
        ClearStreams(pkScreenTexture->GetRendererData());
    NiDX9BufferGroup::DetachScreenTexture(pkScreenTexture);
}

void NiDX9StreamingBufferGroup::DetachPartition(NiSkinPartition::Partition* pkPartition)
{
    if (pkPartition)
        ClearStreams(pkPartition->m_pkBuffData);
    NiDX9BufferGroup::DetachPartition(pkPartition);
}

void NiDX9StreamingBufferGroup::DetachGeometry(NiGeometryData* pkData)
{
    if (pkData)
        ClearStreams(pkData->GetRendererData());
    NiDX9BufferGroup::DetachGeometry(pkData);
}

// Takes ring space for one stream and describes it in a record shared by all sets with the same
// key, or by slot for multi-stream sets. The next call that picks the same record overwrites it,
// so a set's stream data must be filled and used before then. The record is returned even when its
// buffer is null.
NiDX9BufferAllocation* NiDX9StreamingBufferGroup::CreateStream(NiDX9GeometryBufferSet* pkSet, unsigned int uiStream)
{
    if (!pkSet || uiStream >= pkSet->GetStreamCount())
        return nullptr;
    const unsigned int uiStride = pkSet->GetStride(uiStream);
    const unsigned int uiSize = uiStride * pkSet->GetVertexCount();
    NiDX9StreamingRing* pkRing = nullptr;
    NiDX9BufferAllocation* pkRecord = nullptr;
    bool bDiscard = false;
    if (pkSet->GetStreamCount() < 2) {
        const unsigned int uiKey = StreamKey(pkSet, uiStream);
        if (!m_kRings.GetAt(uiKey, pkRing) || !pkRing) {
            pkRing = new NiDX9StreamingRing(pkSet->GetFVF(), m_pkDevice);
            m_kRings.SetAt(uiKey, pkRing);
        }
        if (!m_kRecords.GetAt(uiKey, pkRecord) || !pkRecord) {
            pkRecord = NewAllocation();
            m_kRecords.SetAt(uiKey, pkRecord);
        }
    } else {
        // Rings and records are parallel arrays, grown together to the largest stream count seen.
        // With at least as many slots as streams, consecutive streams of one set land in different
        // rings.
        if (m_kMultiRings.size() < pkSet->GetStreamCount()) {
            m_kMultiRings.resize(pkSet->GetStreamCount(), nullptr);
            m_kMultiRecords.resize(pkSet->GetStreamCount(), nullptr);
        }
        // Slots are taken in rotation across sets. With three slots and the cursor at 2, a
        // two-stream set uses slots 2 and 0.
        if (m_stCursor >= m_kMultiRings.size())
            m_stCursor = 0;
        if (!m_kMultiRings[m_stCursor])
            m_kMultiRings[m_stCursor] = new NiDX9StreamingRing(0, m_pkDevice);
        if (!m_kMultiRecords[m_stCursor])
            m_kMultiRecords[m_stCursor] = NewAllocation();
        pkRing = m_kMultiRings[m_stCursor];
        pkRecord = m_kMultiRecords[m_stCursor];
        ++m_stCursor;
        // Discarding on every use puts each stream at offset 0, which lets all streams of the set
        // share base vertex 0.
        bDiscard = true;
    }
    IDirect3DVertexBuffer9* pkVB = nullptr;
    unsigned int uiOffset = 0;
    DWORD uiFlags = 0;
    pkRing->Allocate(uiSize, bDiscard, pkSet->GetSoftwareVP(), pkVB, uiOffset, uiFlags);
    pkRecord->m_pkRing = pkRing;
    pkRecord->m_pkVB = pkVB;
    pkRecord->m_uiOffset = uiOffset;
    pkRecord->m_uiSize = uiSize;
    pkRecord->m_uiLockOffset = uiOffset;
    pkRecord->m_uiLockSize = uiSize;
    pkRecord->m_uiLockFlags = uiFlags;
    pkSet->SetStream(uiStream, pkRecord);
    // A single stream starts somewhere inside its ring, so its offset becomes a vertex count:
    // offset 3200 with stride 32 gives base 100.
    pkSet->SetBaseVertexIndex((pkSet->GetStreamCount() < 2 && uiStride > 0) ? uiOffset / uiStride : 0);
    return pkRecord;
}

// Only the set's pointer is cleared. The record stays with the group for the next set, and the
// ring space comes back when the ring starts over.
void NiDX9StreamingBufferGroup::ReleaseStream(NiDX9GeometryBufferSet* pkSet, unsigned int uiStream)
{
    if (pkSet)
        pkSet->SetStream(uiStream, nullptr);
}

// ---------------------------------------------------------------------------------------------
// Manager

NiDX9BufferGroupManager::NiDX9BufferGroupManager(IDirect3DDevice9* pkDevice, NiDX9VertexBufferManager* pkVBManager)
    : m_pkDevice(pkDevice), m_pkVBManager(pkVBManager), m_bHardwareSkinning(false)
{
    if (m_pkDevice)
        m_pkDevice->AddRef();
}

NiDX9BufferGroupManager::~NiDX9BufferGroupManager()
{
    // The process-wide groups outlive the manager as objects, but let go of this device and
    // of their ring buffers.
    for (NiDX9BufferGroup* pkGroup : m_kGroups) {
        if (pkGroup == NiDX9PrivateBufferGroup::Instance(false) ||
            pkGroup == NiDX9StreamingBufferGroup::Instance(false)) {
            // The order matters: textures give up their sets first, then the rings go, and only
            // then the device. Rings keep a plain device pointer, so none may survive into the
            // time of the next device.
            pkGroup->DetachScreenTextures();
            pkGroup->Purge();
            pkGroup->SetDevice(nullptr);
            pkGroup->SetVertexBufferManager(nullptr);
        } else {
            delete pkGroup;
        }
    }
    m_kGroups.clear();
    if (m_pkDevice)
        m_pkDevice->Release();
}

// Pooled groups are new on each call, while the other two kinds return the same process-wide
// object every time. An unknown kind gives null.
NiBufferGroup* NiDX9BufferGroupManager::CreateGroup(unsigned int uiKind)
{
    NiDX9BufferGroup* pkGroup = nullptr;
    switch (uiKind) {
    case NiDX9BufferGroup::KIND_POOLED:
        pkGroup = new NiDX9PooledBufferGroup;
        break;
    case NiDX9BufferGroup::KIND_PRIVATE:
        pkGroup = NiDX9PrivateBufferGroup::Instance(true);
        break;
    case NiDX9BufferGroup::KIND_STREAMING:
        pkGroup = NiDX9StreamingBufferGroup::Instance(true);
        break;
    default:
        return nullptr;
    }
    // A shared group may be requested repeatedly, but must be listed once, or the destructor and
    // the purge would visit it twice.
    if (std::find(m_kGroups.begin(), m_kGroups.end(), pkGroup) == m_kGroups.end())
        m_kGroups.push_back(pkGroup);
    pkGroup->SetDevice(m_pkDevice);
    pkGroup->SetVertexBufferManager(m_pkVBManager);
    return pkGroup;
}

// Refuses null and any group that still has sets attached, as those sets point back to it. A
// process-wide group can be destroyed too; its destructor clears the instance pointer.
bool NiDX9BufferGroupManager::DestroyGroup(NiBufferGroup* pkBase)
{
    auto* pkGroup = static_cast<NiDX9BufferGroup*>(pkBase);
    if (!pkGroup || pkGroup->GetAttachedCount() != 0)
        return false;
    auto kAt = std::find(m_kGroups.begin(), m_kGroups.end(), pkGroup);
    // The last entry fills the gap, so the order of m_kGroups is not preserved.
    if (kAt != m_kGroups.end()) {
        *kAt = m_kGroups.back();
        m_kGroups.pop_back();
    }
    delete pkGroup;
    return true;
}

bool NiDX9BufferGroupManager::IsGroupEmpty(NiBufferGroup* pkBase)
{
    return !pkBase || static_cast<NiDX9BufferGroup*>(pkBase)->GetAttachedCount() == 0;
}

// A texture that already has a set is refused; it must be removed first.
bool NiDX9BufferGroupManager::AddScreenTexture(NiBufferGroup* pkBase, NiScreenTexture* pkScreenTexture)
{
    if (!pkBase || !pkScreenTexture || pkScreenTexture->GetRendererData())
        return false;
    return static_cast<NiDX9BufferGroup*>(pkBase)->AttachScreenTexture(pkScreenTexture) != nullptr;
}

bool NiDX9BufferGroupManager::AddGeometry(NiBufferGroup* pkGroup, NiGeometryData* pkData, NiSkinInstance* pkSkin)
{
    return AddGeometry(pkGroup, pkData, pkSkin, m_bHardwareSkinning);
}

// Attaches either every skin partition or the geometry as a whole, never both in one call. Without
// a skin, or with no partitions, it falls back to the whole geometry even when bUsePartitions is
// set.
bool NiDX9BufferGroupManager::AddGeometry(NiBufferGroup* pkBase, NiGeometryData* pkData, NiSkinInstance* pkSkin,
                                          bool bUsePartitions)
{
    auto* pkGroup = static_cast<NiDX9BufferGroup*>(pkBase);
    if (!pkGroup || !pkData)
        return false;
    NiSkinPartition* pkSkinPartition = pkSkin ? pkSkin->GetSkinPartition() : nullptr;
    if (bUsePartitions && pkSkinPartition && pkSkinPartition->GetPartitionCount() > 0) {
        NiSkinPartition::Partition* pkPartitions = pkSkinPartition->GetPartitions();
        // Partitions are attached together, so the first one stands for all of them.
        // RemoveGeometry makes the same test.
        if (pkPartitions[0].m_pkBuffData)
            return false;
        for (unsigned int i = 0; i < pkSkinPartition->GetPartitionCount(); ++i)
            pkGroup->AttachGeometry(pkData, pkSkin, &pkPartitions[i]);
        return true;
    }
    if (pkData->GetRendererData())
        return false;
    return pkGroup->AttachGeometry(pkData, pkSkin, nullptr) != nullptr;
}

// Called after each removal, so the last set to leave also frees the group's pools or rings.
void NiDX9BufferGroupManager::PurgeIfEmpty(NiDX9BufferGroup* pkGroup)
{
    if (pkGroup && pkGroup->GetAttachedCount() == 0)
        pkGroup->Purge();
}

bool NiDX9BufferGroupManager::RemoveScreenTexture(NiScreenTexture* pkScreenTexture)
{
    NiDX9GeometryBufferSet* pkSet = pkScreenTexture ? pkScreenTexture->GetRendererData() : nullptr;
    if (!pkSet)
        return false;
    // The owner is read before detaching, because the detach deletes the set that holds the
    // pointer.
    auto* pkGroup = static_cast<NiDX9BufferGroup*>(pkSet->GetOwner());
    // A set without an owner has no group to release its streams or adjust a count, so it is just
    // deleted.
    if (!pkGroup) {
        delete pkSet;
        pkScreenTexture->SetRendererData(nullptr);
        return true;
    }
    pkGroup->DetachScreenTexture(pkScreenTexture);
    PurgeIfEmpty(pkGroup);
    return true;
}

// Looks up the owner for each partition separately and skips those without a set, so partly
// attached skins are handled too.
void NiDX9BufferGroupManager::RemovePartitions(NiSkinPartition* pkSkinPartition)
{
    if (!pkSkinPartition)
        return;
    for (unsigned int i = 0; i < pkSkinPartition->GetPartitionCount(); ++i) {
        NiSkinPartition::Partition& kPartition = pkSkinPartition->GetPartitions()[i];
        if (!kPartition.m_pkBuffData)
            continue;
        auto* pkGroup = static_cast<NiDX9BufferGroup*>(kPartition.m_pkBuffData->GetOwner());
        if (pkGroup) {
            pkGroup->DetachPartition(&kPartition);
            PurgeIfEmpty(pkGroup);
        } else {
            delete kPartition.m_pkBuffData;
            kPartition.m_pkBuffData = nullptr;
        }
    }
}

// Partition sets take precedence: if the first partition has one, only the partitions are removed
// and a set on the geometry data stays. Returns false when there was nothing to remove.
bool NiDX9BufferGroupManager::RemoveGeometry(NiGeometryData* pkData, NiSkinInstance* pkSkin)
{
    NiSkinPartition* pkSkinPartition = pkSkin ? pkSkin->GetSkinPartition() : nullptr;
    if (pkSkinPartition && pkSkinPartition->GetPartitionCount() > 0 &&
        pkSkinPartition->GetPartitions()[0].m_pkBuffData) {
        RemovePartitions(pkSkinPartition);
        return true;
    }
    NiDX9GeometryBufferSet* pkSet = pkData ? pkData->GetRendererData() : nullptr;
    if (!pkSet)
        return false;
    auto* pkGroup = static_cast<NiDX9BufferGroup*>(pkSet->GetOwner());
    if (!pkGroup) {
        delete pkSet;
        pkData->SetRendererData(nullptr);
        return true;
    }
    pkGroup->DetachGeometry(pkData);
    PurgeIfEmpty(pkGroup);
    return true;
}

// Ring buffers live in the default pool, which Direct3D 9 requires to be released before a device
// reset; managed buffers survive one. Groups and attached sets remain, and CreateStream builds new
// rings on demand.
void NiDX9BufferGroupManager::PurgeStreamingGroups()
{
    for (NiDX9BufferGroup* pkGroup : m_kGroups) {
        if (pkGroup->IsStreaming())
            pkGroup->Purge();
    }
}
