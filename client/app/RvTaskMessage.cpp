#include "client/app/RvTaskMessage.h"

#include "engine/system/NiAddressSanitizer.h"
#include "engine/system/NiMemoryPark.h"
#include "engine/system/NiThreadCounter.h"

#include <atomic>
#include <cstring>
#include <new>

#if NI_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#endif

namespace {

// Live messages, counted per thread (see NiThreadCounter.h).
constexpr NiThreadCounterSlot LIVE_MESSAGES = NI_THREAD_COUNTER_APP_0;

// Kept blocks, by size class of MESSAGE_POOL_GRAIN bytes, linked through their first word.
constexpr size_t MESSAGE_POOL_GRAIN = 64;
constexpr size_t MESSAGE_POOL_CLASSES = 64; // blocks up to 4096 bytes
// Kept blocks per class: at least MESSAGE_POOL_DEPTH, and for small blocks as many as fit in
// MESSAGE_POOL_CLASS_BYTES, since a busy tick frees hundreds of small messages at once.
constexpr int MESSAGE_POOL_DEPTH = 64;
constexpr size_t MESSAGE_POOL_CLASS_BYTES = 32 * 1024;

constexpr int MessagePoolDepth(size_t stClass)
{
    const size_t stFit = MESSAGE_POOL_CLASS_BYTES / ((stClass + 1) * MESSAGE_POOL_GRAIN);
    return stFit > MESSAGE_POOL_DEPTH ? static_cast<int>(stFit) : MESSAGE_POOL_DEPTH;
}

struct MessagePoolBlock
{
    MessagePoolBlock* m_pkNext;
};

struct MessagePool
{
    MessagePoolBlock* m_apkFree[MESSAGE_POOL_CLASSES];
    int m_aiCount[MESSAGE_POOL_CLASSES];
    bool m_bArmed;  // the thread's exit drains the pool
    bool m_bClosed; // drained at thread exit: blocks go straight back
};

// A kept block is poisoned behind its link word, so that a message used after its deletion
// is still caught in sanitizer builds.
void MessagePoolPoison(void* pvBlock, size_t stClass, bool bPoison)
{
#if NI_ADDRESS_SANITIZER
    char* pcRest = static_cast<char*>(pvBlock) + sizeof(MessagePoolBlock);
    const size_t stRest = (stClass + 1) * MESSAGE_POOL_GRAIN - sizeof(MessagePoolBlock);
    if (bPoison)
        ASAN_POISON_MEMORY_REGION(pcRest, stRest);
    else
        ASAN_UNPOISON_MEMORY_REGION(pcRest, stRest);
#else
    (void)pvBlock;
    (void)stClass;
    (void)bPoison;
#endif
}

// Trivially destructible, so that messages deleted after the drain (by objects destroyed
// later at exit) still find it, closed.
thread_local MessagePool t_kMessagePool;

struct MessagePoolDrain
{
    ~MessagePoolDrain()
    {
        MessagePool& kPool = t_kMessagePool;
        kPool.m_bClosed = true;
        for (size_t c = 0; c < MESSAGE_POOL_CLASSES; ++c) {
            while (MessagePoolBlock* pkBlock = kPool.m_apkFree[c]) {
                kPool.m_apkFree[c] = pkBlock->m_pkNext;
                MessagePoolPoison(pkBlock, c, false);
                NiFreeParkedBlock(pkBlock);
            }
            kPool.m_aiCount[c] = 0;
        }
    }
};

// The size class of a block size, or MESSAGE_POOL_CLASSES when it is not kept.
size_t MessagePoolClass(size_t stSize)
{
    if (stSize == 0 || stSize > MESSAGE_POOL_GRAIN * MESSAGE_POOL_CLASSES)
        return MESSAGE_POOL_CLASSES;
    return (stSize - 1) / MESSAGE_POOL_GRAIN;
}

} // namespace

RvTaskMessage::RvTaskMessage(uint32_t uiCode, int32_t iParam1, int32_t iParam2)
    : m_uiCode(uiCode), m_iSender(0), m_iTargetSerial(0), m_iTargetType(0), m_fDueTime(0.0f), m_iParam1(iParam1),
      m_iParam2(iParam2), m_bOwned(false)
{
    NiThreadCounterAdd(LIVE_MESSAGES, 1);
}

RvTaskMessage::RvTaskMessage(const RvTaskMessage& kOther)
    : NiMemObject(), m_uiCode(kOther.m_uiCode), m_iSender(kOther.m_iSender), m_iTargetSerial(kOther.m_iTargetSerial),
      m_iTargetType(kOther.m_iTargetType), m_fDueTime(kOther.m_fDueTime), m_iParam1(kOther.m_iParam1),
      m_iParam2(kOther.m_iParam2), m_bOwned(false)
{
    NiThreadCounterAdd(LIVE_MESSAGES, 1);
}

RvTaskMessage::~RvTaskMessage()
{
    NiThreadCounterAdd(LIVE_MESSAGES, -1);
}

void* RvTaskMessage::operator new(size_t stSize)
{
    const size_t stClass = MessagePoolClass(stSize);
    if (stClass == MESSAGE_POOL_CLASSES)
        return NiAllocObject(stSize);
    MessagePool& kPool = t_kMessagePool;
    MessagePoolBlock* pkBlock = kPool.m_apkFree[stClass];
    if (!pkBlock)
        return NiAllocObject((stClass + 1) * MESSAGE_POOL_GRAIN);
    if (!NiMemoryUnparkBlock(pkBlock))
        throw std::bad_alloc();
    kPool.m_apkFree[stClass] = pkBlock->m_pkNext;
    --kPool.m_aiCount[stClass];
    MessagePoolPoison(pkBlock, stClass, false);
    return pkBlock;
}

void RvTaskMessage::operator delete(void* pvMem, size_t stSize) noexcept
{
    if (!pvMem)
        return;
    const size_t stClass = MessagePoolClass(stSize);
    MessagePool& kPool = t_kMessagePool;
    if (stClass == MESSAGE_POOL_CLASSES || kPool.m_bClosed || kPool.m_aiCount[stClass] >= MessagePoolDepth(stClass)) {
        NiFreeObject(pvMem);
        return;
    }
    if (!kPool.m_bArmed) {
        static thread_local MessagePoolDrain t_kDrain;
        (void)t_kDrain;
        kPool.m_bArmed = true;
    }
    NiMemoryParkBlock(pvMem);
    MessagePoolBlock* pkBlock = static_cast<MessagePoolBlock*>(pvMem);
    pkBlock->m_pkNext = kPool.m_apkFree[stClass];
    kPool.m_apkFree[stClass] = pkBlock;
    ++kPool.m_aiCount[stClass];
    MessagePoolPoison(pkBlock, stClass, true);
}

int RvTaskMessage::GetLiveCount()
{
    return static_cast<int>(NiThreadCounterSum(LIVE_MESSAGES));
}

void RvTaskMessage::CopyTextField(char* pcField, size_t uiFieldSize, const char* pcText)
{
    if (!pcField || uiFieldSize == 0)
        return;
    memset(pcField, 0, uiFieldSize);
    if (!pcText)
        return;
    size_t uiLength = strnlen(pcText, uiFieldSize - 1);
    memcpy(pcField, pcText, uiLength);
}

void RvTaskMessage::CopyText(char* pcField, size_t uiFieldSize, const char* pcText)
{
    if (!pcField || uiFieldSize == 0)
        return;
    size_t uiLength = pcText ? strnlen(pcText, uiFieldSize - 1) : 0;
    memcpy(pcField, pcText ? pcText : "", uiLength);
    pcField[uiLength] = '\0';
}
