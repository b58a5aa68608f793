#pragma once
// Who provides the vertex streams of a buffer set: the group the set is attached to. Pooled
// groups carve streams out of large shared vertex buffers (one pool per vertex key), the
// private group gives each stream a managed buffer of its own, and the streaming group writes
// volatile data into dynamic ring buffers with DISCARD / NOOVERWRITE locks. One manager per
// renderer creates the groups; the private and streaming groups are one instance per process
// that follows the current device.

#include "engine/dx9/NiDX9GeometryBufferSet.h"
#include "engine/scene/NiSkinPartition.h"
#include "engine/system/NiBufferGroupManager.h"
#include "engine/system/NiHashMap.h"
#include "engine/system/NiMemory.h"

#include <d3d9.h>

#include <atomic>
#include <vector>

class NiDX9VertexBufferManager;

// The engine's handle type of a group; the renderer's groups derive from it.
class NiBufferGroup : public NiMemObject
{
public:
    virtual ~NiBufferGroup() = default;
};

class NiDX9BufferBlock;
class NiDX9StreamingRing;

// One stream carved from a block or a ring.
struct NiDX9BufferAllocation : public NiDX9StreamBuffer
{
    unsigned int m_uiIndex = 0;
    NiDX9BufferBlock* m_pkBlock = nullptr;
    NiDX9StreamingRing* m_pkRing = nullptr;
    unsigned int m_uiOffset = 0;
    unsigned int m_uiSize = 0;
};

class NiDX9BufferGroup : public NiBufferGroup, public NiDX9BufferSetOwner
{
public:
    enum Kind : unsigned int
    {
        KIND_POOLED = 0,
        KIND_PRIVATE = 1,
        KIND_STREAMING = 2
    };

    ~NiDX9BufferGroup() override;

    virtual void Purge() = 0;
    virtual NiDX9GeometryBufferSet* AttachScreenTexture(NiScreenTexture* pkScreenTexture);
    virtual NiDX9GeometryBufferSet* AttachGeometry(NiGeometryData* pkData, NiSkinInstance* pkSkin,
                                                   NiSkinPartition::Partition* pkPartition);
    virtual void DetachScreenTexture(NiScreenTexture* pkScreenTexture);
    virtual void DetachPartition(NiSkinPartition::Partition* pkPartition);
    virtual void DetachGeometry(NiGeometryData* pkData);
    virtual NiDX9BufferAllocation* CreateStream(NiDX9GeometryBufferSet* pkSet, unsigned int uiStream) = 0;
    virtual void ReleaseStream(NiDX9GeometryBufferSet* pkSet, unsigned int uiStream) = 0;
    virtual bool IsStreaming() const { return false; }

    // The owner side the packers call.
    NiDX9StreamBuffer* CreateStreamBuffer(NiDX9GeometryBufferSet* pkSet, unsigned int uiStream) override
    {
        return CreateStream(pkSet, uiStream);
    }
    void ReleaseStreamBuffer(NiDX9GeometryBufferSet* pkSet, unsigned int uiStream) override
    {
        ReleaseStream(pkSet, uiStream);
    }

    unsigned int GetAttachedCount() const { return m_uiAttached.load(); }
    // The screen textures whose sets this group stored on them.
    unsigned int GetScreenTextureCount() const { return static_cast<unsigned int>(m_kScreenTextures.size()); }
    // Every such screen texture let go of its set (the renderer is going away).
    void DetachScreenTextures();
    void SetDevice(IDirect3DDevice9* pkDevice);
    IDirect3DDevice9* GetDevice() const { return m_pkDevice; }
    void SetVertexBufferManager(NiDX9VertexBufferManager* pkManager) { m_pkVBManager = pkManager; }

    // The key of a stream: the set's FVF, else the stride with bit 31, plus bit 30 when its
    // vertices are processed in software.
    static unsigned int StreamKey(const NiDX9GeometryBufferSet* pkSet, unsigned int uiStream);

protected:
    NiDX9BufferGroup() = default;
    void Attach(NiDX9GeometryBufferSet* pkSet);
    // A new set stored on the screen texture and attached.
    NiDX9GeometryBufferSet* AttachStoredScreenTexture(NiScreenTexture* pkScreenTexture);
    // Releases the set's streams and empties it; the caller deletes it.
    void Detach(NiDX9GeometryBufferSet* pkSet);
    NiDX9BufferAllocation* NewAllocation();
    static void FreeAllocation(NiDX9BufferAllocation* pkAllocation);

    std::atomic<unsigned int> m_uiAttached{0};
    IDirect3DDevice9* m_pkDevice = nullptr;
    NiDX9VertexBufferManager* m_pkVBManager = nullptr;
    std::vector<NiScreenTexture*> m_kScreenTextures;
};

// One shared vertex buffer of a pool.
class NiDX9BufferBlock : public NiMemObject
{
public:
    class NiDX9BufferPool* m_pkPool = nullptr;
    unsigned int m_uiIndex = 0;
    IDirect3DVertexBuffer9* m_pkVB = nullptr;
    unsigned int m_uiSize = 0;
    DWORD m_uiFVF = 0;
    DWORD m_uiUsage = 0;
    D3DPOOL m_ePool = D3DPOOL_MANAGED;
    unsigned int m_uiEnd = 0;
    unsigned int m_uiTrailingFree = 0;
    unsigned int m_uiTotalFree = 0;
    std::vector<NiDX9BufferAllocation*> m_kAllocations;
};

class NiDX9BufferPool : public NiMemObject
{
public:
    static constexpr unsigned int MIN_BLOCK_SIZE = 65536;
    static constexpr unsigned int KEEP_THRESHOLD = 128;
    static constexpr unsigned int FLAG_SOFTWARE = 0x80000000u;
    static constexpr unsigned int FLAG_EXACT = 0x10000000u;

    NiDX9BufferPool(unsigned int uiKey, unsigned int uiFlags, IDirect3DDevice9* pkDevice,
                    NiDX9VertexBufferManager* pkManager);
    ~NiDX9BufferPool();
    NiDX9BufferPool(const NiDX9BufferPool&) = delete;
    NiDX9BufferPool& operator=(const NiDX9BufferPool&) = delete;

    NiDX9BufferAllocation* Allocate(unsigned int uiSize, bool bForceNew);
    void Free(NiDX9BufferAllocation* pkAllocation);
    size_t GetBlockCount() const;

private:
    void InsertFree(NiDX9BufferBlock* pkBlock);
    void RemoveFree(NiDX9BufferBlock* pkBlock);
    void DeleteBlock(NiDX9BufferBlock* pkBlock);

    unsigned int m_uiKey;
    unsigned int m_uiFlags;
    IDirect3DDevice9* m_pkDevice;
    NiDX9VertexBufferManager* m_pkManager;
    DWORD m_uiUsage;
    std::vector<NiDX9BufferBlock*> m_kBlocks;
    std::vector<NiDX9BufferBlock*> m_kFreeList;
};

class NiDX9StreamingRing : public NiMemObject
{
public:
    static constexpr unsigned int DEFAULT_SIZE = 2048;

    NiDX9StreamingRing(unsigned int uiFVF, IDirect3DDevice9* pkDevice);
    ~NiDX9StreamingRing();
    NiDX9StreamingRing(const NiDX9StreamingRing&) = delete;
    NiDX9StreamingRing& operator=(const NiDX9StreamingRing&) = delete;

    // Offset 0 always comes with DISCARD; a missing buffer still reports it.
    void Allocate(unsigned int uiSize, bool bForceDiscard, bool bSoftware, IDirect3DVertexBuffer9*& pkVB,
                  unsigned int& uiOffset, DWORD& uiLockFlags);
    unsigned int GetSize() const { return m_uiSize; }
    IDirect3DVertexBuffer9* GetBuffer() const { return m_pkVB; }

private:
    unsigned int m_uiFVF;
    unsigned int m_uiSize;
    IDirect3DDevice9* m_pkDevice;
    IDirect3DVertexBuffer9* m_pkVB;
    unsigned int m_uiCursor;
};

class NiDX9PooledBufferGroup : public NiDX9BufferGroup
{
public:
    NiDX9PooledBufferGroup();
    ~NiDX9PooledBufferGroup() override;

    void Purge() override;
    NiDX9BufferAllocation* CreateStream(NiDX9GeometryBufferSet* pkSet, unsigned int uiStream) override;
    void ReleaseStream(NiDX9GeometryBufferSet* pkSet, unsigned int uiStream) override;
    size_t GetPoolCount() const { return m_kPools.GetCount(); }
    NiDX9BufferPool* GetPool(unsigned int uiKey) const;

private:
    NiHashMap<unsigned int, NiDX9BufferPool*> m_kPools;
};

class NiDX9PrivateBufferGroup : public NiDX9BufferGroup
{
public:
    static NiDX9PrivateBufferGroup* Instance(bool bCreate);
    ~NiDX9PrivateBufferGroup() override;

    void Purge() override {}
    NiDX9GeometryBufferSet* AttachScreenTexture(NiScreenTexture* pkScreenTexture) override;
    NiDX9BufferAllocation* CreateStream(NiDX9GeometryBufferSet* pkSet, unsigned int uiStream) override;
    void ReleaseStream(NiDX9GeometryBufferSet* pkSet, unsigned int uiStream) override;

private:
    NiDX9PrivateBufferGroup() = default;
    static NiDX9PrivateBufferGroup* ms_pkInstance;
};

class NiDX9StreamingBufferGroup : public NiDX9BufferGroup
{
public:
    static NiDX9StreamingBufferGroup* Instance(bool bCreate);
    ~NiDX9StreamingBufferGroup() override;

    void Purge() override;
    NiDX9GeometryBufferSet* AttachScreenTexture(NiScreenTexture* pkScreenTexture) override;
    NiDX9GeometryBufferSet* AttachGeometry(NiGeometryData* pkData, NiSkinInstance* pkSkin,
                                           NiSkinPartition::Partition* pkPartition) override;
    void DetachScreenTexture(NiScreenTexture* pkScreenTexture) override;
    void DetachPartition(NiSkinPartition::Partition* pkPartition) override;
    void DetachGeometry(NiGeometryData* pkData) override;
    NiDX9BufferAllocation* CreateStream(NiDX9GeometryBufferSet* pkSet, unsigned int uiStream) override;
    void ReleaseStream(NiDX9GeometryBufferSet* pkSet, unsigned int uiStream) override;
    bool IsStreaming() const override { return true; }
    size_t GetRingCount() const { return m_kRings.GetCount() + m_kMultiRings.size(); }

private:
    NiDX9StreamingBufferGroup();
    static void ClearStreams(NiDX9GeometryBufferSet* pkSet);
    static NiDX9StreamingBufferGroup* ms_pkInstance;

    NiHashMap<unsigned int, NiDX9StreamingRing*> m_kRings;
    NiHashMap<unsigned int, NiDX9BufferAllocation*> m_kRecords;
    std::vector<NiDX9StreamingRing*> m_kMultiRings;
    std::vector<NiDX9BufferAllocation*> m_kMultiRecords;
    size_t m_stCursor;
};

class NiDX9BufferGroupManager : public NiBufferGroupManager
{
public:
    NiDX9BufferGroupManager(IDirect3DDevice9* pkDevice, NiDX9VertexBufferManager* pkVBManager);
    ~NiDX9BufferGroupManager() override;

    NiBufferGroup* CreateGroup(unsigned int uiKind) override;
    bool DestroyGroup(NiBufferGroup* pkGroup) override;
    bool IsGroupEmpty(NiBufferGroup* pkGroup) override;
    bool AddScreenTexture(NiBufferGroup* pkGroup, NiScreenTexture* pkScreenTexture) override;
    bool AddGeometry(NiBufferGroup* pkGroup, NiGeometryData* pkData, NiSkinInstance* pkSkin) override;
    bool RemoveScreenTexture(NiScreenTexture* pkScreenTexture) override;
    bool RemoveGeometry(NiGeometryData* pkData, NiSkinInstance* pkSkin) override;
    // The draw paths' form, with their own decision on partitions.
    bool AddGeometry(NiBufferGroup* pkGroup, NiGeometryData* pkData, NiSkinInstance* pkSkin, bool bUsePartitions);
    // Every skin partition's set detached by its group (a group left empty is purged).
    void RemovePartitions(NiSkinPartition* pkPartition);

    void SetHardwareSkinning(bool bHardware) { m_bHardwareSkinning = bHardware; }
    bool GetHardwareSkinning() const { return m_bHardwareSkinning; }
    // Ring buffers are in the default pool: let go before a device reset.
    void PurgeStreamingGroups();

private:
    void PurgeIfEmpty(NiDX9BufferGroup* pkGroup);

    std::vector<NiDX9BufferGroup*> m_kGroups;
    IDirect3DDevice9* m_pkDevice;
    NiDX9VertexBufferManager* m_pkVBManager;
    bool m_bHardwareSkinning;
};
