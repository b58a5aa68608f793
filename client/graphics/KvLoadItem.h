#pragma once
// One resource file of the resource cache: its key, use count, destroy policy and the
// background worker that loads it. The subclasses hold what their file kind loads to.

#include "engine/system/NiClassInfo.h"
#include "engine/system/NiMemory.h"
#include "engine/system/NiWorkerProc.h"

#include <windows.h>

#include <cstdint>

class KvLoadItem;
class NiKfmFile;
class NiObjectStream;
class NiSourceTexture;
class NiWorkerThread;

// The copy a holder receives of a scene-graph resource.
enum KvCopyMode : int
{
    KV_COPY_CLONE = 0,
    KV_COPY_DEEP = 1,
    KV_COPY_NONE = 2,
};

// What happens to an item when its last holder lets it go.
enum KvDestroyPolicy : int
{
    KV_DESTROY_NEVER = 0,
    KV_DESTROY_AUTO = 1,
    KV_DESTROY_TIMER = 2,
};

// The worker of one item: loads it and signals the item.
class KvLoadItemProc : public NiWorkerProc
{
public:
    explicit KvLoadItemProc(KvLoadItem* pkItem) : m_pkItem(pkItem) {}
    unsigned int Run(NiWorkerThread* pkThread) override;

private:
    KvLoadItem* m_pkItem;
};

class KvLoadItem : public NiMemObject
{
    NI_DECLARE_ROOT_CLASS(KvLoadItem);

public:
    static constexpr unsigned int PATH_SIZE = 256;

    enum ThreadState : int
    {
        THREAD_IDLE = 0,
        THREAD_LOADING = 1,
        THREAD_WAITING = 2,
    };

    KvLoadItem();
    virtual bool Load(const char* pcPath) = 0;
    virtual bool LoadInThread() = 0;
    virtual ~KvLoadItem();

    KvLoadItem(const KvLoadItem&) = delete;
    KvLoadItem& operator=(const KvLoadItem&) = delete;

    void SetPath(const char* pcPath);
    const char* GetPath() const { return m_acPath; }
    void SetKey(const char* pcKey);
    const char* GetKey() const { return m_acKey; }
    void SetDestroyPolicy(int iPolicy, float fExpiry);

    // Starts the background load; a worker that cannot be created leaves the item idle, so
    // that the next step collects it as a failed load. When making the worker runs out of
    // memory the exception goes to the caller and the item stays idle and unstarted.
    void StartThread();
    int Poll();
    bool Wait();
    bool IsFinished();
    void ReleaseThread();

    // What the worker does when its load ends.
    void SignalFinished();

    int m_iUseCount;
    int m_iPriority;
    int m_iTag;
    char m_acPath[PATH_SIZE];
    char m_acKey[PATH_SIZE];
    uint32_t m_uiSize;
    bool m_bLoaded;
    bool m_bLoading;
    int m_iCopyMode;
    int m_iDestroyPolicy;
    float m_fExpiry;
    int m_iThreadState;
    LONG m_lCompleted;
    HANDLE m_hSemaphore;
    NiWorkerThread* m_pkThread;
    KvLoadItemProc* m_pkProc;

protected:
    // Opens the file to take its size; false when it cannot be opened.
    bool ReadFileSize(const char* pcPath);
};

// ".nif" and ".kf": an object stream, created with the item.
class KvLoadStreamItem : public KvLoadItem
{
    NI_DECLARE_CLASS(KvLoadStreamItem);

public:
    KvLoadStreamItem();
    ~KvLoadStreamItem() override;
    bool Load(const char* pcPath) override;
    bool LoadInThread() override { return Load(m_acPath); }

    NiObjectStream* m_pkStream;
};

// ".dds", ".tga", ".bmp": a source texture.
class KvLoadTextureItem : public KvLoadItem
{
    NI_DECLARE_CLASS(KvLoadTextureItem);

public:
    KvLoadTextureItem();
    ~KvLoadTextureItem() override;
    bool Load(const char* pcPath) override;
    bool LoadInThread() override { return Load(m_acPath); }

    NiSourceTexture* m_pkTexture;
};

// ".kfm": the animation-state data.
class KvLoadKfmItem : public KvLoadItem
{
    NI_DECLARE_CLASS(KvLoadKfmItem);

public:
    KvLoadKfmItem();
    ~KvLoadKfmItem() override;
    bool Load(const char* pcPath) override;
    bool LoadInThread() override { return Load(m_acPath); }

    NiKfmFile* m_pkKfm;
};

// Any other extension: the file's bytes.
class KvLoadFileItem : public KvLoadItem
{
    NI_DECLARE_CLASS(KvLoadFileItem);

public:
    KvLoadFileItem();
    ~KvLoadFileItem() override;
    bool Load(const char* pcPath) override;
    bool LoadInThread() override { return Load(m_acPath); }

    uint8_t* m_pucData;
};

// A new item of the subclass that the path's extension chooses; null for a null path.
KvLoadItem* CreateLoadItem(const char* pcPath);
