#include "engine/system/NiSharedString.h"

#include "engine/system/NiMemory.h"
#include "engine/system/NiRecursiveLock.h"

#include <cstring>
#include <new>

namespace {

// An entry is one block: this header, the u32 length, then the characters and their NUL.
// The reference count is atomic: a holder adds a reference without the table's lock (the
// entry cannot go while it holds one), and drops one without it while others remain; the last
// reference goes under the lock, where Add may take a new one first.
struct NiSharedStringEntry
{
    NiSharedStringEntry* m_pkNext;
    uint32_t m_uiRefCount;
    uint32_t m_uiHash;
};

uint32_t SharedStringRefs(const NiSharedStringEntry* pkEntry)
{
    return __atomic_load_n(&pkEntry->m_uiRefCount, __ATOMIC_ACQUIRE);
}

void SharedStringAddRef(NiSharedStringEntry* pkEntry)
{
    __atomic_add_fetch(&pkEntry->m_uiRefCount, 1u, __ATOMIC_RELAXED);
}

// Drops uiRefs references when they are not the last ones; false (nothing done) when they are.
bool SharedStringDropRefsIfShared(NiSharedStringEntry* pkEntry, uint32_t uiRefs)
{
    uint32_t uiCount = SharedStringRefs(pkEntry);
    while (uiCount > uiRefs) {
        if (__atomic_compare_exchange_n(&pkEntry->m_uiRefCount, &uiCount, uiCount - uiRefs, true, __ATOMIC_ACQ_REL,
                                        __ATOMIC_ACQUIRE))
            return true;
    }
    return false;
}

constexpr size_t SHARED_STRING_TEXT_OFFSET = sizeof(NiSharedStringEntry) + sizeof(uint32_t);
static_assert(SHARED_STRING_TEXT_OFFSET % alignof(uint32_t) == 0, "the length sits aligned before the text");

// The first buckets live here, so a small table holds no engine blocks; the table grows on
// the heap and comes back here when it shrinks again.
constexpr size_t SHARED_STRING_STATIC_BUCKETS = 256;

struct NiSharedStringTableState
{
    NiRecursiveLock m_kLock;
    NiSharedStringEntry* m_apkStaticBuckets[SHARED_STRING_STATIC_BUCKETS] = {};
    NiSharedStringEntry** m_ppkBuckets = m_apkStaticBuckets;
    size_t m_stBuckets = SHARED_STRING_STATIC_BUCKETS;
    size_t m_stCount = 0;
};

// Built on first use and never destroyed: handles held by static objects stay valid to the end.
NiSharedStringTableState& SharedStringTable()
{
    alignas(NiSharedStringTableState) static unsigned char s_aucStorage[sizeof(NiSharedStringTableState)];
    static NiSharedStringTableState* s_pkState = new (s_aucStorage) NiSharedStringTableState;
    return *s_pkState;
}

NiSharedStringEntry* EntryOf(const char* pcHandle)
{
    return reinterpret_cast<NiSharedStringEntry*>(const_cast<char*>(pcHandle) - SHARED_STRING_TEXT_OFFSET);
}

char* TextOf(NiSharedStringEntry* pkEntry)
{
    return reinterpret_cast<char*>(pkEntry) + SHARED_STRING_TEXT_OFFSET;
}

uint32_t HashSharedText(const char* pcText, size_t stLength)
{
    uint32_t uiHash = 0;
    for (size_t i = 0; i < stLength; ++i)
        uiHash = uiHash * 33u + static_cast<unsigned char>(pcText[i]);
    return uiHash;
}

// Moves every entry to a bucket array of the given size; keeps the old one when the new one
// cannot be had (lookups stay correct, only slower).
void RehashSharedStrings(NiSharedStringTableState& kTable, size_t stBuckets)
{
    NiSharedStringEntry** ppkBuckets = kTable.m_apkStaticBuckets;
    if (stBuckets != SHARED_STRING_STATIC_BUCKETS) {
        ppkBuckets = static_cast<NiSharedStringEntry**>(NiAllocBytes(stBuckets * sizeof(NiSharedStringEntry*)));
        if (!ppkBuckets)
            return;
    }
    NiSharedStringEntry* pkAll = nullptr;
    for (size_t i = 0; i < kTable.m_stBuckets; ++i) {
        while (NiSharedStringEntry* pkEntry = kTable.m_ppkBuckets[i]) {
            kTable.m_ppkBuckets[i] = pkEntry->m_pkNext;
            pkEntry->m_pkNext = pkAll;
            pkAll = pkEntry;
        }
    }
    for (size_t i = 0; i < stBuckets; ++i)
        ppkBuckets[i] = nullptr;
    while (pkAll) {
        NiSharedStringEntry* pkEntry = pkAll;
        pkAll = pkEntry->m_pkNext;
        size_t stIndex = pkEntry->m_uiHash % stBuckets;
        pkEntry->m_pkNext = ppkBuckets[stIndex];
        ppkBuckets[stIndex] = pkEntry;
    }
    if (kTable.m_ppkBuckets != kTable.m_apkStaticBuckets)
        NiFreeBytes(kTable.m_ppkBuckets);
    kTable.m_ppkBuckets = ppkBuckets;
    kTable.m_stBuckets = stBuckets;
}

} // namespace

namespace {

// The entry for the text (stLength characters, no NUL among them) with uiRefs more
// references, made when absent; the table's lock is held.
const char* AddLocked(NiSharedStringTableState& kTable, const char* pcText, size_t stLength, uint32_t uiRefs)
{
    uint32_t uiHash = HashSharedText(pcText, stLength);
    size_t stIndex = uiHash % kTable.m_stBuckets;
    for (NiSharedStringEntry* pkEntry = kTable.m_ppkBuckets[stIndex]; pkEntry; pkEntry = pkEntry->m_pkNext) {
        const char* pcEntryText = TextOf(pkEntry);
        if (pkEntry->m_uiHash == uiHash && NiSharedStringTable::GetLength(pcEntryText) == stLength &&
            std::memcmp(pcEntryText, pcText, stLength) == 0) {
            __atomic_add_fetch(&pkEntry->m_uiRefCount, uiRefs, __ATOMIC_RELAXED);
            return pcEntryText;
        }
    }

    void* pvBlock = NiAllocBytes(SHARED_STRING_TEXT_OFFSET + stLength + 1);
    if (!pvBlock)
        return nullptr;
    auto* pkEntry = new (pvBlock) NiSharedStringEntry{kTable.m_ppkBuckets[stIndex], uiRefs, uiHash};
    char* pcEntryText = TextOf(pkEntry);
    uint32_t uiLength = static_cast<uint32_t>(stLength);
    std::memcpy(pcEntryText - sizeof(uint32_t), &uiLength, sizeof(uint32_t));
    std::memcpy(pcEntryText, pcText, stLength);
    pcEntryText[stLength] = '\0';
    kTable.m_ppkBuckets[stIndex] = pkEntry;
    ++kTable.m_stCount;

    if (kTable.m_stCount > 2 * kTable.m_stBuckets)
        RehashSharedStrings(kTable, kTable.m_stBuckets * 4);
    return pcEntryText;
}

} // namespace

const char* NiSharedStringTable::Add(const char* pcText)
{
    if (!pcText)
        return nullptr;
    size_t stLength = std::strlen(pcText);
    if (stLength > UINT32_MAX)
        return nullptr;
    NiSharedStringTableState& kTable = SharedStringTable();
    NiRecursiveLockScope kScope(kTable.m_kLock);
    return AddLocked(kTable, pcText, stLength, 1);
}

size_t NiSharedStringTable::AddBatch(const char* const* ppcTexts, const uint32_t* puiLengths, size_t stCount,
                                     uint32_t uiRefs, const char** ppcHandles)
{
    if (stCount == 0)
        return 0;
    if (uiRefs == 0)
        uiRefs = 1;
    NiSharedStringTableState& kTable = SharedStringTable();
    NiRecursiveLockScope kScope(kTable.m_kLock);
    for (size_t i = 0; i < stCount; ++i) {
        size_t stLength = puiLengths[i];
        if (const void* pvNul = std::memchr(ppcTexts[i], '\0', stLength))
            stLength = static_cast<size_t>(static_cast<const char*>(pvNul) - ppcTexts[i]);
        const char* pcHandle = AddLocked(kTable, ppcTexts[i], stLength, uiRefs);
        if (!pcHandle)
            return i;
        ppcHandles[i] = pcHandle;
    }
    return stCount;
}

void NiSharedStringTable::AddRefs(const char* pcHandle, uint32_t uiRefs)
{
    if (!pcHandle || uiRefs == 0)
        return;
    __atomic_add_fetch(&EntryOf(pcHandle)->m_uiRefCount, uiRefs, __ATOMIC_RELAXED);
}

namespace {

// uiRefs references fewer (the caller holds them all); the entry is freed with its last one.
void DropSharedStringRefs(const char* pcHandle, uint32_t uiRefs)
{
    NiSharedStringEntry* pkEntry = EntryOf(pcHandle);
    if (SharedStringDropRefsIfShared(pkEntry, uiRefs))
        return;
    NiSharedStringTableState& kTable = SharedStringTable();
    NiRecursiveLockScope kScope(kTable.m_kLock);
    if (__atomic_sub_fetch(&pkEntry->m_uiRefCount, uiRefs, __ATOMIC_ACQ_REL) > 0)
        return;

    NiSharedStringEntry** ppkLink = &kTable.m_ppkBuckets[pkEntry->m_uiHash % kTable.m_stBuckets];
    while (*ppkLink && *ppkLink != pkEntry)
        ppkLink = &(*ppkLink)->m_pkNext;
    if (*ppkLink)
        *ppkLink = pkEntry->m_pkNext;
    NiFreeBytes(pkEntry);
    --kTable.m_stCount;

    // Shrinking well below the growth point keeps a table near one size from rehashing on
    // every add and remove.
    if (kTable.m_stBuckets > SHARED_STRING_STATIC_BUCKETS && kTable.m_stCount < kTable.m_stBuckets / 8) {
        size_t stBuckets = kTable.m_stBuckets / 4;
        RehashSharedStrings(kTable,
                            stBuckets < SHARED_STRING_STATIC_BUCKETS ? SHARED_STRING_STATIC_BUCKETS : stBuckets);
    }
}

} // namespace

void NiSharedStringTable::IncRefCount(const char* pcHandle)
{
    if (!pcHandle)
        return;
    SharedStringAddRef(EntryOf(pcHandle));
}

void NiSharedStringTable::Remove(const char* pcHandle)
{
    if (pcHandle)
        DropSharedStringRefs(pcHandle, 1);
}

void NiSharedStringTable::RemoveRefs(const char* pcHandle, uint32_t uiRefs)
{
    if (pcHandle && uiRefs > 0)
        DropSharedStringRefs(pcHandle, uiRefs);
}

uint32_t NiSharedStringTable::GetRefCount(const char* pcHandle)
{
    if (!pcHandle)
        return 0;
    return SharedStringRefs(EntryOf(pcHandle));
}

uint32_t NiSharedStringTable::GetLength(const char* pcHandle)
{
    if (!pcHandle)
        return 0;
    uint32_t uiLength;
    std::memcpy(&uiLength, pcHandle - sizeof(uint32_t), sizeof(uint32_t));
    return uiLength;
}

size_t NiSharedStringTable::GetCount()
{
    NiSharedStringTableState& kTable = SharedStringTable();
    NiRecursiveLockScope kScope(kTable.m_kLock);
    return kTable.m_stCount;
}

NiSharedString::NiSharedString(const NiSharedString& kOther) : m_pcHandle(kOther.m_pcHandle)
{
    NiSharedStringTable::IncRefCount(m_pcHandle);
}

NiSharedString& NiSharedString::operator=(const NiSharedString& kOther)
{
    // The new reference is taken before the old one goes, so self-assignment is harmless.
    NiSharedStringTable::IncRefCount(kOther.m_pcHandle);
    NiSharedStringTable::Remove(m_pcHandle);
    m_pcHandle = kOther.m_pcHandle;
    return *this;
}

NiSharedString& NiSharedString::operator=(NiSharedString&& kOther) noexcept
{
    if (this != &kOther) {
        NiSharedStringTable::Remove(m_pcHandle);
        m_pcHandle = kOther.m_pcHandle;
        kOther.m_pcHandle = nullptr;
    }
    return *this;
}

NiSharedString& NiSharedString::operator=(const char* pcText)
{
    const char* pcHandle = NiSharedStringTable::Add(pcText);
    NiSharedStringTable::Remove(m_pcHandle);
    m_pcHandle = pcHandle;
    return *this;
}

void NiSharedStringRelease(NiSharedString& kString)
{
    kString = NiSharedString();
}
