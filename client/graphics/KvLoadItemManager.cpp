/*
 * Serves resource requests from one shared map of items. A request turns its path into a key,
 * finds or creates the item under that key and, if a holder is given, binds the two and counts the
 * use. Foreground items are read on the spot, while background items also enter a priority queue
 * and become usable only when a later Update call finds them finished. Releasing the last use lets
 * the item's policy decide whether it is destroyed, put on a timer or kept.
 */
#include "client/graphics/KvLoadItemManager.h"

#include "client/graphics/KvModelBase.h"
#include "engine/animation/NiKfmFile.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiObject.h"
#include "engine/system/NiObjectStream.h"
#include "engine/system/NiSourceTexture.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

KvLoadItemManager* g_pkLoadItemManager = nullptr;

// A longer path would not fit the item's path field, which would then name another file.
constexpr size_t kMaxItemPath = KvLoadItem::PATH_SIZE - 1;

const char* const kPolicyLabels[] = {"[NoDestroy   ]", "[AutoDestroy ]", "[TimerDestroy]"};
const char* const kCopyLabels[] = {"(Clone   )", "(DeepCopy)", "(NoCopy  )"};

const char* LabelOf(const char* const* ppcLabels, int iValue)
{
    return iValue >= 0 && iValue <= 2 ? ppcLabels[iValue] : "";
}

// Gives the holder's item only once it is marked loaded, which keeps callers away from content a
// worker is still filling. An item of another class gives null instead of a wrong cast.
template <class T> T* LoadedItemOf(const KvModelBase* pkHolder)
{
    if (!pkHolder)
        return nullptr;
    KvLoadItem* pkItem = pkHolder->GetLoadItem();
    if (!pkItem || !pkItem->m_bLoaded)
        return nullptr;
    return NiObjectIsDerivedFrom(&T::ms_kClassInfo, pkItem) ? static_cast<T*>(pkItem) : nullptr;
}

} // namespace

// For "data/model/npc/wolf.nif" the scan starts left of the directory's last separator, stops at
// the one before "npc" and gives "npc/wolf.nif". Folders further up play no part, so files with
// the same last folder and name share one item. Letter case and the kind of slash are kept and
// make different keys.
std::string MakeLoadItemKey(const char* pcPath)
{
    char acDir[_MAX_DIR];
    char acName[_MAX_FNAME];
    char acExt[_MAX_EXT];
    _splitpath(pcPath ? pcPath : "", nullptr, acDir, acName, acExt);
    const char* pcFolder = acDir;
    size_t stLength = strlen(acDir);
    if (stLength >= 2) {
        for (size_t i = stLength - 1; i-- > 0;) {
            if (acDir[i] == '\\' || acDir[i] == '/') {
                pcFolder = acDir + i + 1;
                break;
            }
        }
    }
    std::string kKey(pcFolder);
    kKey += acName;
    kKey += acExt;
    return kKey;
}

KvLoadItemManager* KvLoadItemManager::GetInstance()
{
    if (!g_pkLoadItemManager)
        g_pkLoadItemManager = new KvLoadItemManager;
    return g_pkLoadItemManager;
}

// Holders must give their items back first: the destructor deletes items whatever their use
// counts, and a later GetInstance call builds a new, empty cache.
void KvLoadItemManager::DestroyInstance()
{
    delete g_pkLoadItemManager;
    g_pkLoadItemManager = nullptr;
}

KvLoadItemManager::KvLoadItemManager()
    : m_iLoadedBytes(0), m_iMaxConcurrent(5), m_iRunning(0), m_fClock(0.0f), m_fAverageFrameTime(0.0f),
      m_fLastSweep(0.0f), m_fTimerLifetime(600.0f), m_iFrameCount(0)
{
}

KvLoadItemManager::~KvLoadItemManager()
{
    while (!m_kItems.empty())
        DestroyItem(m_kItems.begin());
    m_kQueue.clear();
    m_kFrameTimes.clear();
}

// Without a holder the item only enters the cache with a use count of 0, ready for a later request
// with its key. A holder that already has an item keeps it, and the call succeeds whatever path is
// given.
bool KvLoadItemManager::Request(const char* pcPath, KvModelBase* pkHolder, int iPriority, int iCopyMode,
                                bool bBackground, int iDestroyPolicy, int iTag)
{
    bool bTooLong = !pcPath || strlen(pcPath) > kMaxItemPath;
    if (!pkHolder) {
        if (bTooLong)
            return false;
        return FindOrCreateItem(pcPath, MakeLoadItemKey(pcPath).c_str(), bBackground, iPriority, iCopyMode,
                                iDestroyPolicy, iTag) != nullptr;
    }
    if (pkHolder->GetLoadItem())
        return true;
    // Clearing the path first means that a refused request leaves an empty one, which BindHolder
    // and ReleaseHolderItem both turn away. The priority must be 0 to 3, and a holder that belongs
    // to another cache is refused.
    pkHolder->SetFile("", iPriority, 0);
    if (bTooLong || _stricmp(pcPath, "") == 0 || GetFileAttributesA(pcPath) == INVALID_FILE_ATTRIBUTES || iPriority < 0 ||
        iPriority > 3 || (pkHolder->GetCache() && pkHolder->GetCache() != this))
        return false;
    if (!pkHolder->SetFile(pcPath, iPriority, iCopyMode))
        return false;
    pkHolder->SetKey(MakeLoadItemKey(pcPath).c_str());
    pkHolder->SetCache(this);
    return BindHolder(pkHolder, bBackground, iDestroyPolicy, iTag);
}

bool KvLoadItemManager::BindHolder(KvModelBase* pkHolder, bool bBackground, int iDestroyPolicy, int iTag)
{
    if (pkHolder->GetCache() != this || pkHolder->GetPath()[0] == '\0')
        return false;
    KvLoadItem* pkItem = FindOrCreateItem(pkHolder->GetPath(), pkHolder->GetKey(), bBackground,
                                          pkHolder->GetPriority(), pkHolder->GetCopyMode(), iDestroyPolicy, iTag);
    if (!pkItem)
        return false;
    pkHolder->SetLoadItem(pkItem);
    // The use is counted here and not in FindOrCreateItem, so each bound holder owes one
    // ReleaseItem.
    ++pkItem->m_iUseCount;
    return true;
}

// A known key returns the existing item as it is: the new path, priority, copy mode, policy and
// tag are ignored, and even a foreground caller can get an item that is still loading.
KvLoadItem* KvLoadItemManager::FindOrCreateItem(const char* pcPath, const char* pcKey, bool bBackground,
                                                int iPriority, int iCopyMode, int iDestroyPolicy, int iTag)
{
    ItemMap::iterator kFound = m_kItems.find(pcKey);
    if (kFound != m_kItems.end())
        return kFound->second;
    KvLoadItem* pkItem = CreateLoadItem(pcPath);
    if (!pkItem)
        return nullptr;
    pkItem->m_iPriority = iPriority;
    pkItem->m_iUseCount = 0;
    pkItem->m_iTag = iTag;
    pkItem->m_iCopyMode = iCopyMode;
    pkItem->m_bLoading = false;
    pkItem->SetPath(pcPath);
    pkItem->SetKey(pcKey);
    pkItem->SetDestroyPolicy(iDestroyPolicy, m_fClock + m_fTimerLifetime);
    // The map owns the item from here on; an allocation failure before that must not lose it,
    // and one after it takes the item out again.
    ItemMap::iterator kEntry;
    try {
        kEntry = m_kItems.emplace(pcKey, pkItem).first;
        if (bBackground)
            m_kQueue.emplace(iPriority, pkItem);
    } catch (...) {
        if (m_kItems.count(pcKey))
            m_kItems.erase(pcKey);
        delete pkItem;
        throw;
    }
    if (bBackground) {
        // A started item stays in the queue, because Update looks there for finished loads. At the
        // limit the item waits for Update to start it.
        if (m_iRunning < m_iMaxConcurrent) {
            pkItem->StartThread();
            pkItem->m_bLoading = true;
            ++m_iRunning;
        }
    } else {
        bool bLoaded = false;
        try {
            bLoaded = pkItem->Load(pcPath);
        } catch (...) {
            m_kItems.erase(kEntry);
            delete pkItem;
            throw;
        }
        // A failed load leaves no entry behind, so the next request for this key tries the file
        // again.
        if (!bLoaded) {
            m_kItems.erase(kEntry);
            delete pkItem;
            return nullptr;
        }
        pkItem->m_bLoaded = true;
        m_iLoadedBytes += static_cast<int>(pkItem->m_uiSize);
    }
    return pkItem;
}

void KvLoadItemManager::ReleaseItem(KvLoadItem* pkItem)
{
    if (--pkItem->m_iUseCount > 0)
        return;
    switch (pkItem->m_iDestroyPolicy) {
    case KV_DESTROY_AUTO: {
        ItemMap::iterator kFound = m_kItems.find(pkItem->GetKey());
        if (kFound != m_kItems.end() && kFound->second == pkItem)
            DestroyItem(kFound);
        break;
    }
    case KV_DESTROY_TIMER:
        // The lifetime restarts at the last release: with the default 600 seconds, an item let go
        // at clock 100 expires at 700.
        pkItem->m_fExpiry = m_fClock + m_fTimerLifetime;
        break;
    default:
        break;
    }
}

void KvLoadItemManager::MarkForRemoval(KvLoadItem* pkItem)
{
    // Only the policy changes here. The item goes in the ReleaseItem call that takes its use count
    // to 0, so other holders keep it until then.
    pkItem->m_iDestroyPolicy = KV_DESTROY_AUTO;
}

// Returns the entry after the erased one, so a loop over the map can go on. The queue entry must
// go too, or Update would follow a dangling pointer. The size of a loading item is not subtracted,
// because it is added only when the load finishes.
KvLoadItemManager::ItemMap::iterator KvLoadItemManager::DestroyItem(ItemMap::iterator kPosition)
{
    KvLoadItem* pkItem = kPosition->second;
    if (pkItem->m_bLoading)
        --m_iRunning;
    for (Queue::iterator kEntry = m_kQueue.begin(); kEntry != m_kQueue.end(); ++kEntry) {
        if (kEntry->second == pkItem) {
            m_kQueue.erase(kEntry);
            break;
        }
    }
    if (!pkItem->m_bLoading)
        m_iLoadedBytes -= static_cast<int>(pkItem->m_uiSize);
    delete pkItem;
    return m_kItems.erase(kPosition);
}

void KvLoadItemManager::RemoveUnusedItems(bool bByTag, int iTag)
{
    for (ItemMap::iterator kIt = m_kItems.begin(); kIt != m_kItems.end();) {
        KvLoadItem* pkItem = kIt->second;
        // Items still waiting in the queue without a holder count as unused, so this also drops
        // preloads that have not started. The destroy policy is not consulted.
        if (pkItem->m_iUseCount <= 0 && !pkItem->m_bLoading && (!bByTag || pkItem->m_iTag == iTag))
            kIt = DestroyItem(kIt);
        else
            ++kIt;
    }
}

int KvLoadItemManager::Update(float fNow)
{
    // The clock is 0 before the first update, so that frame counts as 0 seconds long.
    float fFrame = m_fClock > 0.0f ? fNow - m_fClock : 0.0f;
    m_fClock = fNow;
    // At most 11 frame times are kept, newest in front; times of 0, 0.02 and 0.04 average to 0.02.
    if (m_kFrameTimes.size() > 10)
        m_kFrameTimes.pop_back();
    m_kFrameTimes.push_front(fFrame);
    float fSum = 0.0f;
    for (float fTime : m_kFrameTimes)
        fSum += fTime;
    m_fAverageFrameTime = fSum / static_cast<float>(m_kFrameTimes.size());
    ++m_iFrameCount;

    // Sweeps are more than 60 seconds apart, so an item can outlive its expiry: one due at 700
    // survives a sweep at 690 and goes with the next, after 750.
    if (m_fLastSweep + 60.0f < fNow) {
        m_fLastSweep = fNow;
        // Keys are collected first because DestroyItem erases map entries, which must not happen
        // under the range loop.
        std::vector<std::string> kExpired;
        for (const ItemMap::value_type& kEntry : m_kItems) {
            const KvLoadItem* pkItem = kEntry.second;
            if (pkItem->m_iUseCount == 0 && pkItem->m_iDestroyPolicy == KV_DESTROY_TIMER &&
                pkItem->m_fExpiry < m_fClock)
                kExpired.push_back(kEntry.first);
        }
        for (const std::string& kKey : kExpired) {
            ItemMap::iterator kFound = m_kItems.find(kKey);
            if (kFound != m_kItems.end())
                DestroyItem(kFound);
        }
    }

    if (m_kQueue.empty())
        return 0;
    // The queue is ordered by priority number, so lower numbers are offered free worker slots
    // first. A slot freed by a finished load can go to a waiting item in the same pass.
    for (Queue::iterator kIt = m_kQueue.begin(); kIt != m_kQueue.end();) {
        KvLoadItem* pkItem = kIt->second;
        if (pkItem->m_bLoading) {
            if (pkItem->IsFinished()) {
                pkItem->m_bLoaded = true;
                pkItem->m_bLoading = false;
                m_iLoadedBytes += static_cast<int>(pkItem->m_uiSize);
                --m_iRunning;
                m_kQueue.erase(kIt);
                kIt = m_kQueue.begin();
                if (kIt != m_kQueue.end())
                    ++kIt;
                continue;
            }
        } else if (m_iRunning < m_iMaxConcurrent) {
            pkItem->StartThread();
            pkItem->m_bLoading = true;
            ++m_iRunning;
        }
        ++kIt;
    }
    Sleep(1);
    return static_cast<int>(m_kQueue.size());
}

void DestroyLoadItemManager()
{
    KvLoadItemManager::DestroyInstance();
}

bool LoadResourceAsync(const char* pcPath, KvModelBase* pkHolder, int iPriority, int iCopyMode, int iDestroyPolicy,
                       int iTag)
{
    return KvLoadItemManager::GetInstance()->Request(pcPath, pkHolder, iPriority, iCopyMode, true, iDestroyPolicy,
                                                     iTag);
}

bool LoadResource(const char* pcPath, KvModelBase* pkHolder, int iCopyMode, int iDestroyPolicy, int iTag)
{
    return KvLoadItemManager::GetInstance()->Request(pcPath, pkHolder, 2, iCopyMode, false, iDestroyPolicy, iTag);
}

int UpdateLoadItemCache(float fNow)
{
    return KvLoadItemManager::GetInstance()->Update(fNow);
}

// Leaves the holder's item pointer set, so the caller must clear it afterwards, as KvModelBase
// does; a second call would count down the same use again.
void ReleaseHolderItem(KvModelBase* pkHolder)
{
    if (!pkHolder || pkHolder->GetPath()[0] == '\0' || !pkHolder->GetLoadItem())
        return;
    KvLoadItemManager::GetInstance()->ReleaseItem(pkHolder->GetLoadItem());
}

bool IsResourceLoaded(const KvModelBase* pkHolder)
{
    return pkHolder && pkHolder->GetLoadItem() && pkHolder->GetLoadItem()->m_bLoaded;
}

// The copy mode is the holder's and not the item's, so holders sharing one item can get different
// kinds of result. The clone and deep modes copy at every call, while the no-copy mode returns the
// cached object itself, where a change shows for its other users. A stream without objects gives
// null.
NiObjectPtr GetLoadedSceneRoot(const KvModelBase* pkHolder)
{
    KvLoadStreamItem* pkItem = LoadedItemOf<KvLoadStreamItem>(pkHolder);
    if (!pkItem || pkItem->m_pkStream->GetObjectCount() == 0)
        return nullptr;
    NiObject* pkObject = pkItem->m_pkStream->GetObjectAt(0);
    if (!pkObject)
        return nullptr;
    switch (pkHolder->GetCopyMode()) {
    case KV_COPY_CLONE: {
        NiCopyContext kContext;
        kContext.SetCopyMode(1);
        NiObjectPtr spCopy = pkObject->Copy(kContext);
        return spCopy;
    }
    case KV_COPY_DEEP:
        return pkObject->CopyThroughStream();
    case KV_COPY_NONE:
        return pkObject;
    default:
        return nullptr;
    }
}

NiObjectPtr GetLoadedModel(const KvModelBase* pkHolder)
{
    return GetLoadedSceneRoot(pkHolder);
}

NiSourceTexturePtr GetLoadedTexture(const KvModelBase* pkHolder)
{
    KvLoadTextureItem* pkItem = LoadedItemOf<KvLoadTextureItem>(pkHolder);
    return pkItem ? pkItem->m_pkTexture : nullptr;
}

NiKfmFilePtr GetLoadedKfm(const KvModelBase* pkHolder)
{
    KvLoadKfmItem* pkItem = LoadedItemOf<KvLoadKfmItem>(pkHolder);
    return pkItem ? pkItem->m_pkKfm : nullptr;
}

const uint8_t* GetLoadedFileData(const KvModelBase* pkHolder, unsigned int* puiSize)
{
    KvLoadFileItem* pkItem = LoadedItemOf<KvLoadFileItem>(pkHolder);
    const uint8_t* pucData = pkItem ? pkItem->m_pucData : nullptr;
    // The size is written even when there is no data, as 0. The pointer is the item's own and not
    // a copy, so the caller must keep the item held while reading.
    if (puiSize)
        *puiSize = pucData ? pkItem->m_uiSize : 0;
    return pucData;
}

int RemoveAllUnusedLoadItems()
{
    KvLoadItemManager::GetInstance()->RemoveUnusedItems(false, 0);
    return 0;
}

int RemoveUnusedLoadItemsByTag(int iTag)
{
    KvLoadItemManager::GetInstance()->RemoveUnusedItems(true, iTag);
    return 0;
}

bool SetMaxConcurrentLoads(int iCount)
{
    // A limit of 0 would keep queued items from starting. Lowering the limit stops no running
    // load; new ones wait until the number running falls below it.
    if (iCount < 1)
        return false;
    KvLoadItemManager::GetInstance()->m_iMaxConcurrent = iCount;
    return true;
}

bool SetTimerDestroyLifetime(float fSeconds)
{
    // Expiry times already set stay as they are; the new lifetime applies from an item's next
    // release or creation.
    KvLoadItemManager::GetInstance()->m_fTimerLifetime = fSeconds < 0.0f ? 0.0f : fSeconds;
    return true;
}

float GetLoadItemClock()
{
    return KvLoadItemManager::GetInstance()->m_fClock;
}

float GetLastFrameTime()
{
    const std::list<float>& kTimes = KvLoadItemManager::GetInstance()->m_kFrameTimes;
    return kTimes.empty() ? 0.0f : kTimes.front();
}

float GetAverageFrameTime()
{
    return KvLoadItemManager::GetInstance()->m_fAverageFrameTime;
}

int GetFrameCount()
{
    return KvLoadItemManager::GetInstance()->m_iFrameCount;
}

int GetLoadedItemBytes()
{
    return KvLoadItemManager::GetInstance()->m_iLoadedBytes;
}

int GetLoadItemBytesByTag(int iTag)
{
    int iSum = 0;
    for (const KvLoadItemManager::ItemMap::value_type& kEntry : KvLoadItemManager::GetInstance()->m_kItems) {
        if (kEntry.second->m_iTag == iTag)
            iSum += static_cast<int>(kEntry.second->m_uiSize);
    }
    return iSum;
}

int GetLoadItemCount()
{
    return static_cast<int>(KvLoadItemManager::GetInstance()->m_kItems.size());
}

int PreloadFolder(const char* pcFolder, const char* pcExtensions, bool bRecurse, bool bBackground, int iTag,
                  int iPriority, int iCopyMode, int iDestroyPolicy)
{
    std::vector<std::string> kTokens;
    if (pcExtensions) {
        std::string kList(pcExtensions);
        size_t stStart = 0;
        // ".nif  .dds" with two spaces gives ".nif" and ".dds": the empty piece between the spaces
        // is skipped, and the end of the text closes the last token.
        while (stStart <= kList.size()) {
            size_t stEnd = kList.find(' ', stStart);
            if (stEnd == std::string::npos)
                stEnd = kList.size();
            if (stEnd > stStart)
                kTokens.push_back(kList.substr(stStart, stEnd - stStart));
            stStart = stEnd + 1;
        }
    }
    std::string kFolder(pcFolder ? pcFolder : "");
    WIN32_FIND_DATAA kFind;
    HANDLE hFind = FindFirstFileA((kFolder + "*.*").c_str(), &kFind);
    if (hFind == INVALID_HANDLE_VALUE)
        return 0;
    int iCount = 0;
    do {
        // Skipping names that start with a dot also skips "." and "..", without which the
        // recursion would keep re-entering the same folders.
        if (kFind.cFileName[0] == '.' || (kFind.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN))
            continue;
        if (kFind.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            if (bRecurse)
                iCount += PreloadFolder((kFolder + kFind.cFileName + "/").c_str(), pcExtensions, bRecurse,
                                        bBackground, iTag, iPriority, iCopyMode, iDestroyPolicy);
            continue;
        }
        if (!(kFind.dwFileAttributes & FILE_ATTRIBUTE_ARCHIVE))
            continue;
        if (pcExtensions) {
            char acExt[_MAX_EXT];
            _splitpath(kFind.cFileName, nullptr, nullptr, nullptr, acExt);
            bool bMatch = false;
            for (const std::string& kToken : kTokens)
                bMatch = bMatch || kToken == acExt;
            if (!bMatch)
                continue;
        }
        std::string kPath = kFolder + kFind.cFileName;
        if (bBackground)
            LoadResourceAsync(kPath.c_str(), nullptr, iPriority, iCopyMode, iDestroyPolicy, iTag);
        else
            LoadResource(kPath.c_str(), nullptr, iCopyMode, iDestroyPolicy, iTag);
        ++iCount;
    } while (FindNextFileA(hFind, &kFind));
    FindClose(hFind);
    return iCount;
}

void DumpLoadItemList(std::string& kText)
{
    KvLoadItemManager* pkCache = KvLoadItemManager::GetInstance();
    kText.clear();
    kText += "<<<<<<<<<<< Load Item List >>>>>>>>>>>\n";
    char acLine[512];
    for (const KvLoadItemManager::ItemMap::value_type& kEntry : pkCache->m_kItems) {
        const KvLoadItem* pkItem = kEntry.second;
        // The shift rounds down to whole kilobytes, so 2047 bytes print as 1.
        snprintf(acLine, sizeof(acLine), "use(%d) %s %s t>%8d size<%8u KB>: %s\n", pkItem->m_iUseCount,
                 LabelOf(kPolicyLabels, pkItem->m_iDestroyPolicy), LabelOf(kCopyLabels, pkItem->m_iCopyMode),
                 pkItem->m_iTag, pkItem->m_uiSize >> 10, pkItem->GetKey());
        kText += acLine;
        OutputDebugStringA(kText.c_str());
        kText.clear();
    }
    snprintf(acLine, sizeof(acLine), "総アイテム数 = %d,  メモリ = %.2f MB\n",
             static_cast<int>(pkCache->m_kItems.size()),
             static_cast<double>(static_cast<unsigned int>(pkCache->m_iLoadedBytes)) / 1048576.0);
    kText += acLine;
    OutputDebugStringA(kText.c_str());
}

