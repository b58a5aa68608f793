/*
 * Loads one resource file on a background worker and lets the owner find out when it is done.
 * CreateLoadItem picks the subclass; StartThread runs a worker that calls LoadInThread, and so the
 * subclass's Load, with the path that SetPath must have stored before. The worker reports through
 * a semaphore and a counter, which Poll on the owner's side turns into the idle state. Idle says
 * only that no load is running, not that one succeeded.
 */
#include "client/graphics/KvLoadItem.h"

#include "engine/animation/NiKfmFile.h"
#include "engine/system/NiByteStream.h"
#include "engine/system/NiLog.h"
#include "engine/system/NiObjectStream.h"
#include "engine/system/NiSharedString.h"
#include "engine/system/NiSourceTexture.h"
#include "engine/system/NiWorkerThread.h"

#include <cctype>
#include <cstring>
#include <new>

NI_DEFINE_ROOT_CLASS(KvLoadItem)
NI_DEFINE_CLASS(KvLoadStreamItem, KvLoadItem)
NI_DEFINE_CLASS(KvLoadTextureItem, KvLoadItem)
NI_DEFINE_CLASS(KvLoadKfmItem, KvLoadItem)
NI_DEFINE_CLASS(KvLoadFileItem, KvLoadItem)

namespace {

constexpr unsigned int kFileBufferSize = 32768;

} // namespace

unsigned int KvLoadItemProc::Run(NiWorkerThread*)
{
    // A load that runs out of memory is a failed load: the item still hears that its worker is done.
    try {
        m_pkItem->LoadInThread();
    } catch (const std::bad_alloc&) {
        NiLogMessage(0, "KvLoadItem> out of memory while loading %s\n", m_pkItem->GetPath());
    }
    // Has to be reached after a failed load too, since Wait loops until the signal comes. It is
    // also the last use of the item, which its owner may delete once the signal is seen.
    m_pkItem->SignalFinished();
    return 0;
}

KvLoadItem::KvLoadItem()
    : m_iUseCount(0), m_iPriority(0), m_iTag(0), m_uiSize(0), m_bLoaded(false), m_bLoading(false), m_iCopyMode(0),
      m_iDestroyPolicy(KV_DESTROY_TIMER), m_fExpiry(0.0f), m_iThreadState(THREAD_IDLE), m_lCompleted(0),
      m_hSemaphore(CreateSemaphoreA(nullptr, 0, 1, nullptr)), m_pkThread(nullptr), m_pkProc(nullptr)
{
    m_acPath[0] = '\0';
    m_acKey[0] = '\0';
}

KvLoadItem::~KvLoadItem()
{
    // The subclass destructors wait for a running worker before they free the resource; this
    // covers an item whose subclass holds nothing.
    Wait();
    delete m_pkProc;
    if (m_hSemaphore)
        CloseHandle(m_hSemaphore);
}

void KvLoadItem::SetPath(const char* pcPath)
{
    size_t stLength = strnlen(pcPath ? pcPath : "", PATH_SIZE - 1);
    memcpy(m_acPath, pcPath ? pcPath : "", stLength);
    m_acPath[stLength] = '\0';
}

// Cuts at 255 characters and takes null as empty, like SetPath; two keys that differ only beyond
// that become equal.
void KvLoadItem::SetKey(const char* pcKey)
{
    size_t stLength = strnlen(pcKey ? pcKey : "", PATH_SIZE - 1);
    memcpy(m_acKey, pcKey ? pcKey : "", stLength);
    m_acKey[stLength] = '\0';
}

void KvLoadItem::SetDestroyPolicy(int iPolicy, float fExpiry)
{
    m_iDestroyPolicy = iPolicy;
    m_fExpiry = fExpiry;
}

void KvLoadItem::StartThread()
{
    // The item says it is loading only once a worker runs that will signal it: making the worker can run out of
    // memory (the exception goes to the caller, the item stays idle and unstarted), and a worker that cannot be
    // made or resumed never signals.
    if (!m_pkProc)
        m_pkProc = new KvLoadItemProc(this);
    NiWorkerThread* pkThread = NiWorkerThread::Create(m_pkProc, NiWorkerThread::DEFAULT_STACK_SIZE);
    if (!pkThread) {
        // Nothing will ever signal this item: it is finished, without a resource.
        m_iThreadState = THREAD_IDLE;
        return;
    }
    pkThread->SetPriority(NiWorkerThread::PRIORITY_ABOVE_NORMAL);
    // Stored before Resume, so that ReleaseThread has the thread to delete when resuming fails.
    m_pkThread = pkThread;
    m_iThreadState = THREAD_LOADING;
    if (!pkThread->Resume())
        ReleaseThread();
}

void KvLoadItem::SignalFinished()
{
    // The counter goes up last: once Poll sees it, the semaphore is already released and Poll's
    // wait returns at once.
    ReleaseSemaphore(m_hSemaphore, 1, nullptr);
    InterlockedIncrement(&m_lCompleted);
}

// Collects a finished worker without blocking. The exchange of 0 for 0 is just an atomic read;
// taking the semaphore and lowering the counter bring both back to 0 for another StartThread. The
// state and the thread pointer have no lock, so polling belongs to one thread.
int KvLoadItem::Poll()
{
    if ((m_iThreadState == THREAD_LOADING || m_iThreadState == THREAD_WAITING) &&
        InterlockedCompareExchange(&m_lCompleted, 0, 0) > 0) {
        WaitForSingleObject(m_hSemaphore, INFINITE);
        InterlockedDecrement(&m_lCompleted);
        delete m_pkThread;
        m_pkThread = nullptr;
        m_iThreadState = THREAD_IDLE;
    }
    return m_iThreadState;
}

// Returns at once for an idle item, so the base destructor can call it again after the subclass
// has.
bool KvLoadItem::Wait()
{
    if (m_iThreadState == THREAD_LOADING)
        m_iThreadState = THREAD_WAITING;
    while (Poll() != THREAD_IDLE)
        Sleep(1);
    return true;
}

bool KvLoadItem::IsFinished()
{
    return m_bLoaded || Poll() == THREAD_IDLE;
}

// Does not wait and leaves the semaphore and counter alone, so it suits only a worker that never
// ran.
void KvLoadItem::ReleaseThread()
{
    delete m_pkThread;
    m_pkThread = nullptr;
    m_iThreadState = THREAD_IDLE;
}

// Opens the file just for m_uiSize, which keeps its old value on failure; the callers then load
// from the path separately.
bool KvLoadItem::ReadFileSize(const char* pcPath)
{
    NiByteStream* pkFile = NiOpenDiskFile(pcPath, 0, kFileBufferSize);
    if (!pkFile)
        return false;
    bool bGood = pkFile->IsGood();
    if (bGood)
        m_uiSize = pkFile->GetSize();
    delete pkFile;
    return bGood;
}

KvLoadStreamItem::KvLoadStreamItem() : m_pkStream(new NiObjectStream) {}

KvLoadStreamItem::~KvLoadStreamItem()
{
    // Comes first, while the object is still this subclass: the worker calls the virtual
    // LoadInThread and fills the stream deleted next.
    Wait();
    delete m_pkStream;
}

bool KvLoadStreamItem::Load(const char* pcPath)
{
    if (!ReadFileSize(pcPath))
        return false;
    return m_pkStream->Load(pcPath);
}

KvLoadTextureItem::KvLoadTextureItem() : m_pkTexture(nullptr) {}

KvLoadTextureItem::~KvLoadTextureItem()
{
    Wait();
    if (m_pkTexture)
        m_pkTexture->DecRefCount();
}

bool KvLoadTextureItem::Load(const char* pcPath)
{
    if (m_pkTexture)
        return true;
    if (!ReadFileSize(pcPath))
        return false;
    NiTexture::FormatPrefs kPrefs(NiTexture::FormatPrefs::PIX_DEFAULT, NiTexture::FormatPrefs::ALPHA_DEFAULT,
                                  NiTexture::FormatPrefs::MIP_DEFAULT);
    NiSourceTexturePtr spTexture = NiSourceTexture::CreateFromFile(NiSharedString(pcPath), kPrefs, false);
    if (!spTexture)
        return false;
    m_pkTexture = spTexture;
    // spTexture gives up its reference on return; this one keeps the texture until the destructor.
    m_pkTexture->IncRefCount();
    return true;
}

KvLoadKfmItem::KvLoadKfmItem() : m_pkKfm(nullptr) {}

KvLoadKfmItem::~KvLoadKfmItem()
{
    Wait();
    if (m_pkKfm)
        m_pkKfm->DecRefCount();
}

bool KvLoadKfmItem::Load(const char* pcPath)
{
    if (m_pkKfm)
        return true;
    if (!ReadFileSize(pcPath))
        return false;
    NiKfmFile* pkKfm = new NiKfmFile;
    pkKfm->IncRefCount();
    // Nonzero means failure, and dropping the only reference frees the object. m_pkKfm is set only
    // after success, so a failed item can be loaded again.
    if (pkKfm->Load(pcPath) != 0) {
        pkKfm->DecRefCount();
        return false;
    }
    m_pkKfm = pkKfm;
    return true;
}

KvLoadFileItem::KvLoadFileItem() : m_pucData(nullptr) {}

KvLoadFileItem::~KvLoadFileItem()
{
    Wait();
    NiFreeBytes(m_pucData);
}

bool KvLoadFileItem::Load(const char* pcPath)
{
    if (m_pucData)
        return true;
    NiByteStream* pkFile = NiOpenDiskFile(pcPath, 0, kFileBufferSize);
    if (!pkFile)
        return false;
    if (!pkFile->IsGood()) {
        delete pkFile;
        return false;
    }
    unsigned int uiSize = pkFile->GetSize();
    // An empty file still gets one byte, so m_pucData is not null and a second Load sees it as
    // loaded, with a size of 0.
    uint8_t* pucData = static_cast<uint8_t*>(NiAllocBytes(uiSize ? uiSize : 1));
    if (!pucData) {
        delete pkFile;
        return false;
    }
    unsigned int uiRead = uiSize ? pkFile->Read(pucData, uiSize, 1) : 0;
    delete pkFile;
    if (uiRead != uiSize) {
        NiFreeBytes(pucData);
        return false;
    }
    m_uiSize = uiSize;
    m_pucData = pucData;
    return true;
}

// The extension is lowered before the comparison, so "Sky.DDS" gives a texture item; a path
// without an extension gives a file item. The caller owns the result and still has to set its
// path.
KvLoadItem* CreateLoadItem(const char* pcPath)
{
    if (!pcPath)
        return nullptr;
    char acExt[_MAX_EXT];
    _splitpath(pcPath, nullptr, nullptr, nullptr, acExt);
    _strlwr(acExt);
    if (!strcmp(acExt, ".nif") || !strcmp(acExt, ".kf"))
        return new KvLoadStreamItem;
    if (!strcmp(acExt, ".dds") || !strcmp(acExt, ".tga") || !strcmp(acExt, ".bmp"))
        return new KvLoadTextureItem;
    if (!strcmp(acExt, ".kfm"))
        return new KvLoadKfmItem;
    return new KvLoadFileItem;
}
