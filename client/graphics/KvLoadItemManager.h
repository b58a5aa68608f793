#pragma once
// The process-wide resource cache: one item per resource file, shared by key (the last
// folder and the file name), loaded at once or on worker threads (at most a few at a time),
// and freed by each item's destroy policy. Main thread only, except the items' workers.

#include "client/graphics/KvLoadItem.h"

#include <cstdint>
#include <list>
#include <map>
#include <string>

class KvModelBase;
class NiKfmFile;
class NiObject;
class NiSourceTexture;

template <class T> class NiRefHandle;

float GetLoadItemClock();

class KvLoadItemManager : public NiMemObject
{
public:
    typedef std::map<std::string, KvLoadItem*> ItemMap;
    typedef std::multimap<int, KvLoadItem*> Queue;

    static KvLoadItemManager* GetInstance();
    static void DestroyInstance();

    KvLoadItemManager();
    virtual ~KvLoadItemManager();
    KvLoadItemManager(const KvLoadItemManager&) = delete;
    KvLoadItemManager& operator=(const KvLoadItemManager&) = delete;

    // The cache's clock in seconds, as of its last per-frame update.
    static float GetCacheTime() { return GetLoadItemClock(); }

    bool Request(const char* pcPath, KvModelBase* pkHolder, int iPriority, int iCopyMode, bool bBackground,
                 int iDestroyPolicy, int iTag);
    KvLoadItem* FindOrCreateItem(const char* pcPath, const char* pcKey, bool bBackground, int iPriority,
                                 int iCopyMode, int iDestroyPolicy, int iTag);
    bool BindHolder(KvModelBase* pkHolder, bool bBackground, int iDestroyPolicy, int iTag);
    void ReleaseItem(KvLoadItem* pkItem);
    ItemMap::iterator DestroyItem(ItemMap::iterator kPosition);
    void RemoveUnusedItems(bool bByTag, int iTag);
    int Update(float fNow);
    // The item is destroyed as soon as nobody holds it, so that the next request reads the
    // file again.
    void MarkForRemoval(KvLoadItem* pkItem);

    ItemMap m_kItems;
    Queue m_kQueue;
    int m_iLoadedBytes;
    int m_iMaxConcurrent;
    int m_iRunning;
    float m_fClock;
    std::list<float> m_kFrameTimes;
    float m_fAverageFrameTime;
    float m_fLastSweep;
    float m_fTimerLifetime;
    int m_iFrameCount;
};

// The cache key of a path: its last folder name with the separator, then file and extension.
std::string MakeLoadItemKey(const char* pcPath);

void DestroyLoadItemManager();
bool LoadResourceAsync(const char* pcPath, KvModelBase* pkHolder, int iPriority, int iCopyMode, int iDestroyPolicy,
                       int iTag);
bool LoadResource(const char* pcPath, KvModelBase* pkHolder, int iCopyMode, int iDestroyPolicy, int iTag);
int UpdateLoadItemCache(float fNow);
void ReleaseHolderItem(KvModelBase* pkHolder);
bool IsResourceLoaded(const KvModelBase* pkHolder);
NiRefHandle<NiObject> GetLoadedSceneRoot(const KvModelBase* pkHolder);
// The loaded model root, shared, cloned or deep-copied by the holder's copy mode.
NiRefHandle<NiObject> GetLoadedModel(const KvModelBase* pkHolder);
NiRefHandle<NiSourceTexture> GetLoadedTexture(const KvModelBase* pkHolder);
NiRefHandle<NiKfmFile> GetLoadedKfm(const KvModelBase* pkHolder);
const uint8_t* GetLoadedFileData(const KvModelBase* pkHolder, unsigned int* puiSize);
int RemoveAllUnusedLoadItems();
int RemoveUnusedLoadItemsByTag(int iTag);
bool SetMaxConcurrentLoads(int iCount);
bool SetTimerDestroyLifetime(float fSeconds);
float GetLoadItemClock();
float GetLastFrameTime();
float GetAverageFrameTime();
int GetFrameCount();
int GetLoadedItemBytes();
int GetLoadItemBytesByTag(int iTag);
int GetLoadItemCount();
int PreloadFolder(const char* pcFolder, const char* pcExtensions, bool bRecurse, bool bBackground, int iTag,
                  int iPriority, int iCopyMode, int iDestroyPolicy);
void DumpLoadItemList(std::string& kText);
