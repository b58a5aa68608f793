/*
 * Stores graphs of NiObject instances as one binary stream: version line, byte-order byte, class
 * table, record sizes, string table in newer versions, the records, then the ids of the top-level
 * objects. A load goes through header, records, links, top objects, AfterLink and callbacks, and
 * replaces the stream's object list as its last step. A save registers objects first, writes their
 * records to memory to learn the sizes, then writes everything out. Errors set m_bFailed, which
 * stays set for the rest of the run and makes the outer steps refuse the result. Background loads
 * run the same steps on a thread of their own, steered through flags under m_kLock.
 */
#include "engine/system/NiObjectStream.h"

#include "engine/system/NiBoundSphere.h"
#include "engine/system/NiByteStream.h"
#include "engine/system/NiColor.h"
#include "engine/system/NiMatrix3.h"
#include "engine/system/NiMemStream.h"
#include "engine/system/NiPoint3.h"
#include "engine/system/NiQuaternion.h"
#include "engine/system/NiTransform.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

constexpr char STREAM_HEADER_PREFIX[] = "Talveri Object Stream, Version ";
constexpr unsigned int STREAM_HEADER_LINE_MAX = 128;
// Without the terminator: the buffer in LoadHeader is one byte larger. Loading and saving both
// hold to this limit, so a name that is too long fails the save and does not make a file that
// cannot be loaded.
constexpr unsigned int STREAM_CLASS_NAME_MAX = 255;
// Strings from 20.1.0.1 on are indexes into the file's string table.
constexpr unsigned int STREAM_INDEXED_STRINGS_AFTER = 0x14010000;
// Strings at least this long are read through a heap buffer.
constexpr unsigned int STREAM_STACK_STRING = 1024;
// References to each entry of a load's string table that the load takes ahead (with the entry,
// and again each time they run out), so that the strings read from it take theirs without a
// locked instruction each; the ones left over go with the table.
constexpr uint32_t STREAM_STRING_CREDITS_FIRST = 3;
constexpr uint32_t STREAM_STRING_CREDITS_MORE = 16;
// Texts of the string table entered in one hold of the shared table's lock.
constexpr unsigned int STREAM_STRING_BATCH = 64;
// The loops over every object of a load ask for the object this many places on early: the
// objects of a large file do not fit the cache, and each loop visits all of them.
constexpr unsigned int STREAM_PREFETCH_AHEAD = 4;
// Loops that do little with each object (AfterLink, letting go) ask further on.
constexpr unsigned int STREAM_PREFETCH_AHEAD_SHORT = 16;
// The same for the bytes of an input in memory, this many bytes past the record being read
// (a few records ahead): between loads they leave the cache for the objects' lines.
constexpr unsigned int STREAM_INPUT_AHEAD = 256;
// The links and counts a load makes room for at once, for each of its objects.
constexpr unsigned int STREAM_LINKS_PER_OBJECT = 4;
constexpr unsigned int STREAM_COUNTS_PER_OBJECT = 2;
// Buckets of the save-time maps (objects and strings of one file).
constexpr unsigned int STREAM_SAVE_BUCKETS = 1021;

// Set on a stream's background load thread: only a load there has checkpoints to stop at.
thread_local bool t_bNiStreamBackgroundThread = false;

// Known at compile time. Loads and saves compare it with the byte order of the file, and swap when
// the two differ.
constexpr bool MachineIsLittleEndian()
{
    return __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;
}

// The loader registry and the post-load callbacks: fixed tables under one lock, so that
// registering never allocates and loads on other threads can read them.
struct StreamRegistry
{
    // The name is kept as a pointer and not copied, so the text passed to RegisterLoader has to
    // outlive the entry.
    struct Entry
    {
        const char* m_pcName;
        NiObjectStream::CreateFunction m_pfnCreate;
    };
    // When a table is full, registering returns false; nothing grows.
    static constexpr unsigned int MAX_LOADERS = 1024;
    static constexpr unsigned int MAX_CALLBACKS = 32;

    CRITICAL_SECTION m_kLock;
    // Sorted by strcmp order, with unique names, in the first m_uiLoaders entries. LowerBound
    // depends on the order, so entries are moved up or down to keep it.
    Entry m_akLoaders[MAX_LOADERS];
    unsigned int m_uiLoaders = 0;
    NiObjectStream::PostLoadCallback m_apfnCallbacks[MAX_CALLBACKS];
    unsigned int m_uiCallbacks = 0;

    StreamRegistry();
    ~StreamRegistry() { DeleteCriticalSection(&m_kLock); }

    // The first entry whose name is not below pcName.
    unsigned int LowerBound(const char* pcName) const
    {
        // Binary search over the half-open range from uiLow to uiHigh. With A, C, E and the name
        // D: the middle is 1, C is below D, so uiLow becomes 2; the middle is then 2, E is not
        // below D, so uiHigh becomes 2 and the result is 2, the place where D belongs. A name
        // above all others gives m_uiLoaders, so callers compare with that before they look at the
        // entry.
        unsigned int uiLow = 0, uiHigh = m_uiLoaders;
        while (uiLow < uiHigh) {
            unsigned int uiMid = (uiLow + uiHigh) / 2;
            if (std::strcmp(m_akLoaders[uiMid].m_pcName, pcName) < 0)
                uiLow = uiMid + 1;
            else
                uiHigh = uiMid;
        }
        return uiLow;
    }

    // The loader registered under pcName, or null; the lock is held.
    NiObjectStream::CreateFunction Find(const char* pcName) const
    {
        unsigned int uiAt = LowerBound(pcName);
        if (uiAt == m_uiLoaders || std::strcmp(m_akLoaders[uiAt].m_pcName, pcName) != 0)
            return nullptr;
        return m_akLoaders[uiAt].m_pfnCreate;
    }

    // Registers a loader or replaces the one of the same name; the caller holds the lock.
    // Replacing comes before the check for room, so it works in a full table too. It keeps the
    // name pointer of the first registration, and that text must go on living.
    bool Insert(const char* pcName, NiObjectStream::CreateFunction pfnCreate)
    {
        unsigned int uiAt = LowerBound(pcName);
        if (uiAt < m_uiLoaders && std::strcmp(m_akLoaders[uiAt].m_pcName, pcName) == 0) {
            m_akLoaders[uiAt].m_pfnCreate = pfnCreate;
            return true;
        }
        if (m_uiLoaders == MAX_LOADERS)
            return false;
        // Moves the tail up by one, starting at the end so that no entry is overwritten before it
        // has been moved.
        for (unsigned int i = m_uiLoaders; i > uiAt; --i)
            m_akLoaders[i] = m_akLoaders[i - 1];
        m_akLoaders[uiAt] = Entry{pcName, pfnCreate};
        ++m_uiLoaders;
        return true;
    }
};

StreamRegistry::StreamRegistry()
{
    InitializeCriticalSection(&m_kLock);
}

// Built at the first call, so code that registers loaders while other static objects are being
// constructed finds the table and its lock ready, whatever the order of the files.
StreamRegistry& Registry()
{
    static StreamRegistry s_kRegistry;
    return s_kRegistry;
}

// Holds the registry's lock for the life of the object and gives access to the tables.
// StreamRegistry takes no lock itself, so its methods are reached through one of these.
class RegistryLock
{
public:
    RegistryLock() : m_kRegistry(Registry()) { EnterCriticalSection(&m_kRegistry.m_kLock); }
    ~RegistryLock() { LeaveCriticalSection(&m_kRegistry.m_kLock); }
    RegistryLock(const RegistryLock&) = delete;
    RegistryLock& operator=(const RegistryLock&) = delete;
    StreamRegistry& operator*() const { return m_kRegistry; }
    StreamRegistry* operator->() const { return &m_kRegistry; }

private:
    StreamRegistry& m_kRegistry;
};

// Room for uiMore more words in a u32 array filled up to puiIn, the capacity doubled as often
// as needed; puiIn and puiInEnd (the end of the room) follow the array. False when no
// storage can be had.
bool GrowWords(uint32_t*& puiWords, unsigned int& uiCapacity, uint32_t*& puiIn, uint32_t*& puiInEnd,
               unsigned int uiMore)
{
    // Taken as an index before the reallocation, since the array may move and puiIn would then
    // point into the old one.
    unsigned int uiUsed = static_cast<unsigned int>(puiIn - puiWords);
    uint64_t ullNeeded = static_cast<uint64_t>(uiUsed) + uiMore;
    // Starts at 16 words and doubles: 400 words needed give 512. Doubling stops at 0x40000000
    // words, so uiNew cannot wrap to zero and loop forever; a larger need is refused.
    unsigned int uiNew = uiCapacity ? uiCapacity : 16;
    while (uiNew < ullNeeded && uiNew <= 0x3FFFFFFFu)
        uiNew *= 2;
    if (uiNew < ullNeeded)
        return false;
    // When this fails, none of the references has been changed, so the old array stays with its
    // owner and is freed there.
    uint32_t* puiGrown = static_cast<uint32_t*>(NiReallocBytes(puiWords, uiNew * sizeof(uint32_t)));
    if (!puiGrown)
        return false;
    puiWords = puiGrown;
    uiCapacity = uiNew;
    puiIn = puiGrown + uiUsed;
    puiInEnd = puiGrown + uiNew;
    return true;
}

// "A.B.C.D" with each part 0..255 in decimal digits; false for anything else.
bool ParseStreamVersion(const char* pcText, unsigned int& uiVersion)
{
    uiVersion = 0;
    for (int iPart = 0; iPart < 4; ++iPart) {
        unsigned int uiValue = 0;
        int iDigits = 0;
        // Reads up to four digits so that a part of four is seen and refused below; this also
        // keeps uiValue small, however long the text is.
        while (*pcText >= '0' && *pcText <= '9' && iDigits < 4) {
            uiValue = uiValue * 10 + static_cast<unsigned int>(*pcText - '0');
            ++pcText;
            ++iDigits;
        }
        if (iDigits == 0 || iDigits > 3 || uiValue > 255)
            return false;
        uiVersion = (uiVersion << 8) | uiValue;
        if (iPart < 3 && *pcText++ != '.')
            return false;
    }
    return *pcText == '\0';
}

// The reverse of ParseStreamVersion, one byte of the version for each part. It adds no newline;
// WriteHeaderAndRecords does that.
void FormatStreamHeaderLine(char* pcLine, size_t stSize, unsigned int uiVersion)
{
    std::snprintf(pcLine, stSize, "%s%u.%u.%u.%u", STREAM_HEADER_PREFIX, uiVersion >> 24, (uiVersion >> 16) & 0xFF,
                  (uiVersion >> 8) & 0xFF, uiVersion & 0xFF);
}

// Gives back one reference for each entry and frees the array. Null entries are passed over,
// because a load that stops halfway has not made all of its objects.
void ReleaseObjects(NiObject** ppkObjects, unsigned int uiCount)
{
    if (!ppkObjects)
        return;
    for (unsigned int i = 0; i < uiCount; ++i) {
        if (i + STREAM_PREFETCH_AHEAD_SHORT < uiCount && ppkObjects[i + STREAM_PREFETCH_AHEAD_SHORT])
            NiPrefetch(ppkObjects[i + STREAM_PREFETCH_AHEAD_SHORT]);
        if (ppkObjects[i])
            ppkObjects[i]->DecRefCount();
    }
    NiFreeBytes(ppkObjects);
}

} // namespace

// What one load builds before it is handed over; everything is released with it.
class NiObjectStream::LoadState : public NiMemObject
{
public:
    LoadState() = default;
    // Runs on success as well as on failure. By then a finished load has moved m_ppkTop into the
    // stream, so what is released here are the references of the state itself, and objects held by
    // a parent or by the top list live on.
    ~LoadState()
    {
        NiFreeBytes(m_ppfnCreate);
        NiFreeBytes(m_pusClassIndex);
        NiFreeBytes(m_puiSizes);
        // Each entry gives back its own reference and the credits nobody took. An entry made with
        // 4 references whose credits served two strings has 1 credit left: 2 references go back
        // here and 2 stay with those strings.
        for (unsigned int i = 0; i < m_uiStrings; ++i)
            NiSharedStringTable::RemoveRefs(m_pkStrings[i].Disown(), 1 + m_puiStringCredits[i]);
        NiFreeBlockArray(m_pkStrings);
        NiFreeBytes(m_puiStringCredits);
        NiFreeBytes(m_puiLinks);
        NiFreeBytes(m_puiCounts);
        NiFreeBytes(m_puiLinkStart);
        NiFreeBytes(m_puiCountStart);
        ReleaseObjects(m_ppkTop, m_uiTop);
        ReleaseObjects(m_ppkObjects, m_uiObjects);
    }
    LoadState(const LoadState&) = delete;
    LoadState& operator=(const LoadState&) = delete;

    // Object i through its class's loader, held by the state; null when the loader gives none
    // or memory runs out. A record may refer to an object not made yet from inside its own
    // LoadBinary: an allocation failure raised there would unwind past a record that already
    // holds itself (a blend among its own items), which could then never be released, so the
    // failure fails the load instead.
    NiObject* Create(unsigned int uiIndex)
    {
        // The class index was checked against the class count in LoadHeader, so it is used here
        // without a test.
        NiObject* pkObject = nullptr;
        try {
            pkObject = m_ppfnCreate[m_pusClassIndex[uiIndex]]();
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
        if (pkObject) {
            // This is the state's own reference. It keeps the object alive until the load ends,
            // even when no other object links to it.
            pkObject->TakeFirstReference();
            m_ppkObjects[uiIndex] = pkObject;
        }
        return pkObject;
    }

    // Set after m_ppkObjects has been filled with nulls, so the destructor does not walk over
    // entries without a value.
    unsigned int m_uiObjects = 0;
    NiObject** m_ppkObjects = nullptr;
    unsigned int m_uiClasses = 0;
    // One loader for each class of the file, found by name in LoadHeader; m_pusClassIndex tells
    // for each object which one makes it.
    CreateFunction* m_ppfnCreate = nullptr;
    uint16_t* m_pusClassIndex = nullptr;
    // The byte length of each record, which LoadRecords uses as the limit for reading and as the
    // exact place where the record must end.
    uint32_t* m_puiSizes = nullptr;
    unsigned int m_uiStrings = 0;
    NiSharedString* m_pkStrings = nullptr;
    // For each string, the references already counted in the shared table but not yet handed to a
    // reader. The number must match the table's count, since the destructor returns exactly this
    // many and one more.
    uint32_t* m_puiStringCredits = nullptr;

    // Queued link ids and counts of every record (filled through the stream's pointers),
    // and where each object's own begin.
    uint32_t* m_puiLinks = nullptr;
    unsigned int m_uiLinkCapacity = 0;
    uint32_t* m_puiCounts = nullptr;
    unsigned int m_uiCountCapacity = 0;
    // Both start arrays have one element more than there are objects. Object i owns the words from
    // start[i] up to start[i + 1], and the last element closes the range of the last object.
    uint32_t* m_puiLinkStart = nullptr;
    uint32_t* m_puiCountStart = nullptr;
    // True while an object's LoadBinary runs. Link ids and counts are refused at other times,
    // since they would belong to no object.
    bool m_bReadingRecord = false;

    // Has a reference of its own for each entry, apart from those in m_ppkObjects, so the array
    // can be handed to the stream as it is.
    NiObject** m_ppkTop = nullptr;
    unsigned int m_uiTop = 0;
};

// What one save collects: the objects in registration order and the string table.
struct NiObjectStream::SaveState : public NiMemObject
{
    SaveState() : m_kObjectIds(STREAM_SAVE_BUCKETS), m_kStringIds(STREAM_SAVE_BUCKETS) {}
    ~SaveState()
    {
        NiFreeBytes(m_puiSizes);
        NiFreeBytes(m_ppkObjects);
        for (unsigned int i = 0; i < m_uiStrings; ++i)
            m_pkStrings[i].~NiSharedString();
        NiFreeBytes(m_pkStrings);
    }
    SaveState(const SaveState&) = delete;
    SaveState& operator=(const SaveState&) = delete;

    // Gives the index of a string, entering it when it is new. The map is keyed by the handle, so
    // equal texts share one entry without a comparison of characters.
    bool AddString(const NiSharedString& kString, unsigned int& uiIndex)
    {
        if (m_kStringIds.GetAt(kString.GetHandle(), uiIndex))
            return true;
        if (m_uiStrings == m_uiStringCapacity) {
            unsigned int uiNew = m_uiStringCapacity ? m_uiStringCapacity * 2 : 16;
            void* pvNew = NiAllocBytes(uiNew * sizeof(NiSharedString));
            if (!pvNew)
                return false;
            NiSharedString* pkNew = static_cast<NiSharedString*>(pvNew);
            // The strings own references, so they are moved one by one into the new block and the
            // emptied ones destroyed, not copied as bytes.
            for (unsigned int i = 0; i < m_uiStrings; ++i) {
                new (&pkNew[i]) NiSharedString(static_cast<NiSharedString&&>(m_pkStrings[i]));
                m_pkStrings[i].~NiSharedString();
            }
            NiFreeBytes(m_pkStrings);
            m_pkStrings = pkNew;
            m_uiStringCapacity = uiNew;
        }
        // The map comes first: when it fails, the count has not changed and the slot is still raw
        // memory, which the destructor leaves alone. The copy made next keeps the handle alive,
        // and so the key valid, until the save ends.
        if (!m_kStringIds.SetAt(kString.GetHandle(), m_uiStrings))
            return false;
        new (&m_pkStrings[m_uiStrings]) NiSharedString(kString);
        uiIndex = m_uiStrings++;
        return true;
    }

    // Plain pointers without references; the index of an object is its id in the file. SaveTo
    // keeps m_kLock for the whole save, so the top list that holds the objects cannot be changed
    // by another thread meanwhile.
    NiObject** m_ppkObjects = nullptr;
    unsigned int m_uiObjects = 0;
    unsigned int m_uiObjectCapacity = 0;
    NiHashMap<const NiObject*, unsigned int> m_kObjectIds;
    NiSharedString* m_pkStrings = nullptr;
    unsigned int m_uiStrings = 0;
    unsigned int m_uiStringCapacity = 0;
    NiHashMap<const char*, unsigned int> m_kStringIds;
    uint32_t* m_puiSizes = nullptr;
    const NiMemStream* m_pkRecords = nullptr;
    // Set by the registering calls when memory runs out. Their return value cannot say so, since
    // false from RegisterSaveObject also means that the object is already known.
    bool m_bFailed = false;
};

// Saves use the newest version and the machine's own byte order until told otherwise, so by
// default nothing is swapped.
NiObjectStream::NiObjectStream()
    : m_ppkTopObjects(nullptr), m_uiTopCount(0), m_uiTopCapacity(0), m_uiVersion(CURRENT_VERSION),
      m_uiSaveVersion(CURRENT_VERSION), m_bSaveLittleEndian(MachineIsLittleEndian()), m_bFailed(false),
      m_usOldControllerFlags(0), m_pkInput(nullptr), m_uiPosition(0), m_uiLimit(0), m_pcInPlace(nullptr),
      m_uiInputStart(0), m_pkLoad(nullptr), m_puiLinkIn(nullptr), m_puiLinkInEnd(nullptr), m_puiCountIn(nullptr),
      m_puiCountInEnd(nullptr), m_puiLinkOut(nullptr), m_puiLinkOutEnd(nullptr), m_puiCountOut(nullptr),
      m_puiCountOutEnd(nullptr), m_ppkLoadObjects(nullptr), m_uiLoadObjects(0), m_pkLoadStrings(nullptr),
      m_puiLoadStringCredits(nullptr), m_uiLoadStrings(0), m_pkOutput(nullptr), m_pkSave(nullptr), m_hThread(nullptr),
      m_hWake(nullptr), m_pcBackgroundPath(nullptr), m_pvBackgroundData(nullptr), m_stBackgroundSize(0),
      m_eStatus(IDLE), m_bSuspendRequested(false), m_bAbortRequested(false), m_bWaiting(false), m_bWakePosted(false)
{
}

NiObjectStream::~NiObjectStream()
{
    // The thread works on this object, so it must have ended before any member goes away. The
    // abort comes first because a suspended load would otherwise leave BackgroundLoadFinish
    // waiting for good.
    if (m_hThread) {
        BackgroundLoadAbort();
        BackgroundLoadFinish();
    }
    if (m_hWake)
        CloseHandle(m_hWake);
    RemoveAllObjects();
    NiFreeBytes(m_ppkTopObjects);
}

// Top-level objects

unsigned int NiObjectStream::GetObjectCount() const
{
    NiRecursiveLockScope kScope(m_kLock);
    return m_uiTopCount;
}

NiObject* NiObjectStream::GetObjectAt(unsigned int uiIndex) const
{
    NiRecursiveLockScope kScope(m_kLock);
    return uiIndex < m_uiTopCount ? m_ppkTopObjects[uiIndex] : nullptr;
}

// Takes a reference and appends; false for null or when there is no memory. The same object may be
// inserted more than once, and each entry then has its own reference.
bool NiObjectStream::InsertObject(NiObject* pkObject)
{
    if (!pkObject)
        return false;
    NiRecursiveLockScope kScope(m_kLock);
    if (m_uiTopCount == m_uiTopCapacity) {
        unsigned int uiNew = m_uiTopCapacity ? m_uiTopCapacity * 2 : 4;
        NiObject** ppkGrown = static_cast<NiObject**>(NiReallocBytes(m_ppkTopObjects, uiNew * sizeof(NiObject*)));
        if (!ppkGrown)
            return false;
        m_ppkTopObjects = ppkGrown;
        m_uiTopCapacity = uiNew;
    }
    pkObject->IncRefCount();
    m_ppkTopObjects[m_uiTopCount++] = pkObject;
    return true;
}

// Removes the first entry for this object and closes the gap, so the order of the others stays. An
// object inserted twice needs two calls.
void NiObjectStream::RemoveObject(NiObject* pkObject)
{
    NiObjectPtr spHold;
    {
        NiRecursiveLockScope kScope(m_kLock);
        for (unsigned int i = 0; i < m_uiTopCount; ++i) {
            if (m_ppkTopObjects[i] != pkObject)
                continue;
            // Keeps the object alive past the DecRefCount and past the end of the lock scope. If
            // the list had the last reference, the destructor runs when spHold goes, with m_kLock
            // already free.
            spHold = pkObject;
            pkObject->DecRefCount();
            for (unsigned int j = i + 1; j < m_uiTopCount; ++j)
                m_ppkTopObjects[j - 1] = m_ppkTopObjects[j];
            --m_uiTopCount;
            break;
        }
    }
}

void NiObjectStream::RemoveAllObjects()
{
    NiObject** ppkObjects;
    unsigned int uiCount;
    {
        NiRecursiveLockScope kScope(m_kLock);
        // The array is taken out under the lock and released after it. Destroying a large graph
        // then does not hold up other threads, and a destructor that comes back to this stream
        // finds an empty list.
        ppkObjects = m_ppkTopObjects;
        uiCount = m_uiTopCount;
        m_ppkTopObjects = nullptr;
        m_uiTopCount = m_uiTopCapacity = 0;
    }
    ReleaseObjects(ppkObjects, uiCount);
}

// Loading

bool NiObjectStream::Load(const char* pcPath)
{
    // A file that cannot be opened leaves the present objects in place; they are dropped in the
    // overload below, once there is a stream to read.
    if (!pcPath || IsBackgroundActive())
        return false;
    NiByteStream* pkFile = NiOpenDiskFile(pcPath, 0, 0x8000);
    if (!pkFile)
        return false;
    bool bLoaded = false;
    // The file is deleted on both ways out, and an exception from a class's loading code goes on
    // to the caller.
    try {
        bLoaded = Load(pkFile);
    } catch (...) {
        delete pkFile;
        throw;
    }
    delete pkFile;
    return bLoaded;
}

bool NiObjectStream::Load(NiByteStream* pkInput)
{
    if (IsBackgroundActive())
        return false;
    // The old objects go before anything is read, so a failed load leaves the stream empty and not
    // with its earlier content.
    RemoveAllObjects();
    return LoadFrom(pkInput);
}

bool NiObjectStream::LoadFromMemory(const void* pvData, size_t stSize)
{
    // Positions and sizes in the stream are 32 bits wide, so larger blocks are refused and not cut
    // short.
    if (!pvData || stSize > 0xFFFFFFFFu || IsBackgroundActive())
        return false;
    NiMemStream kInput(pvData, static_cast<unsigned int>(stSize));
    return Load(&kInput);
}

// The whole load, shared by the direct and the background calls. It does not test for an active
// background load, because it is itself what that thread runs; the public calls make the test.
bool NiObjectStream::LoadFrom(NiByteStream* pkInput)
{
    if (!pkInput || !pkInput->IsGood())
        return false;

    // Whatever way the load ends (a refusal or a raised allocation failure), the stream lets
    // go of the input and the state dies with this frame, releasing what it made.
    LoadState kState;
    struct InputRestore
    {
        NiObjectStream& m_kStream;
        NiByteStream* m_pkInput;
        bool m_bSwap;
        ~InputRestore()
        {
            // First of all, since it needs m_pkInput and m_uiPosition, which are cleared below.
            // The caller gets the input back at the place where reading stopped and with its own
            // swap setting.
            m_kStream.HandBackInput();
            m_pkInput->SetEndianSwap(m_bSwap);
            m_kStream.m_pkInput = nullptr;
            m_kStream.m_pkLoad = nullptr;
            m_kStream.m_uiPosition = m_kStream.m_uiLimit = 0;
            m_kStream.m_puiLinkIn = m_kStream.m_puiLinkInEnd = m_kStream.m_puiCountIn = m_kStream.m_puiCountInEnd =
                nullptr;
            m_kStream.m_puiLinkOut = m_kStream.m_puiLinkOutEnd = m_kStream.m_puiCountOut = m_kStream.m_puiCountOutEnd =
                nullptr;
            m_kStream.m_ppkLoadObjects = nullptr;
            m_kStream.m_uiLoadObjects = 0;
            m_kStream.m_pkLoadStrings = nullptr;
            m_kStream.m_puiLoadStringCredits = nullptr;
            m_kStream.m_uiLoadStrings = 0;
        }
    } kRestore{*this, pkInput, pkInput->GetEndianSwap()};

    m_pkInput = pkInput;
    m_pkLoad = &kState;
    m_bFailed = false;
    m_usOldControllerFlags = 0;
    unsigned int uiSize = pkInput->GetSize();
    // The load may begin in the middle of the input. m_uiPosition and m_uiLimit count from that
    // place; m_uiInputStart turns them back into positions of the input.
    unsigned int uiStart = pkInput->GetPosition();
    m_uiPosition = 0;
    // A start at or past the end gives 0, and the first read then fails.
    m_uiLimit = uiSize > uiStart ? uiSize - uiStart : 0;
    m_uiInputStart = uiStart;
    TakeInputInPlace();

    if (!LoadHeader(kState))
        return false;
    // Set after the header, which allocates the arrays. They point into kState and are cleared by
    // kRestore.
    m_ppkLoadObjects = kState.m_ppkObjects;
    m_uiLoadObjects = kState.m_uiObjects;
    m_pkLoadStrings = kState.m_pkStrings;
    m_puiLoadStringCredits = kState.m_puiStringCredits;
    m_uiLoadStrings = kState.m_uiStrings;
    if (!LoadRecords(kState) || !LinkRecords(kState) || !LoadTopObjects(kState))
        return false;

    // The last place where a suspend or abort request has an effect. From here on the load runs to
    // its end.
    if (!CheckpointBackground())
        return false;
    // From the last object to the first, and only after every object has resolved its links, so
    // AfterLink may use other objects through those links.
    for (unsigned int i = kState.m_uiObjects; i > 0; --i) {
        if (i > STREAM_PREFETCH_AHEAD_SHORT)
            NiPrefetch(kState.m_ppkObjects[i - 1 - STREAM_PREFETCH_AHEAD_SHORT]);
        kState.m_ppkObjects[i - 1]->AfterLink(*this);
    }
    if (m_bFailed)
        return false;

    PostLoadCallback apfnCallbacks[StreamRegistry::MAX_CALLBACKS];
    unsigned int uiCallbacks;
    {
        // The list is copied and the lock let go before any callback runs, so a callback may add
        // or remove callbacks or load another stream without keeping other threads from the
        // registry. One removed during this load can still be called by it.
        RegistryLock kRegistry;
        uiCallbacks = kRegistry->m_uiCallbacks;
        for (unsigned int i = 0; i < uiCallbacks; ++i)
            apfnCallbacks[i] = kRegistry->m_apfnCallbacks[i];
    }
    // The first callback sees every top-level object before the second one starts. A callback can
    // still refuse the load by making the stream fail.
    for (unsigned int i = 0; i < uiCallbacks; ++i) {
        for (unsigned int j = 0; j < kState.m_uiTop; ++j)
            apfnCallbacks[i](*this, kState.m_ppkTop[j]);
    }
    if (m_bFailed)
        return false;

    NiObject** ppkOld;
    unsigned int uiOld;
    {
        // The array moves to the stream with its references, so no counts change. Clearing the
        // state's pointer and count keeps the destructor from releasing them a second time.
        NiRecursiveLockScope kScope(m_kLock);
        ppkOld = m_ppkTopObjects;
        uiOld = m_uiTopCount;
        m_ppkTopObjects = kState.m_ppkTop;
        m_uiTopCount = m_uiTopCapacity = kState.m_uiTop;
        kState.m_ppkTop = nullptr;
        kState.m_uiTop = 0;
    }
    // Usually empty, as the list was cleared before the load; what was inserted meanwhile is
    // replaced and released here, outside the lock.
    ReleaseObjects(ppkOld, uiOld);
    return true;
}

// Reads everything before the records and checks it in full, so that LoadRecords can use class
// indexes and sizes without testing them again. False leaves partly filled arrays in kState, whose
// destructor frees them.
bool NiObjectStream::LoadHeader(LoadState& kState)
{
    char acLine[STREAM_HEADER_LINE_MAX];
    unsigned int uiLength = 0;
    bool bLineRead = false;
    // In place, a whole line that fits is taken at once; anything else is read byte by byte,
    // which stops where the line turns out wrong.
    if (m_pcInPlace && !m_bFailed) {
        unsigned int uiLeft = m_uiLimit - m_uiPosition;
        const char* pcFrom = m_pcInPlace + m_uiPosition;
        // The search covers at most 128 bytes, so a newline found leaves at most 127 characters
        // and room for the terminator. When none is found, nothing has been consumed and the loop
        // below starts at the same place.
        if (const void* pvEnd = std::memchr(pcFrom, '\n', uiLeft < sizeof(acLine) ? uiLeft : sizeof(acLine))) {
            uiLength = static_cast<unsigned int>(static_cast<const char*>(pvEnd) - pcFrom);
            std::memcpy(acLine, pcFrom, uiLength);
            m_uiPosition += uiLength + 1;
            bLineRead = true;
        }
    }
    while (!bLineRead) {
        char cByte;
        if (!ReadChecked(&cByte, 1, 1u))
            return false;
        if (cByte == '\n')
            break;
        if (uiLength + 1 == sizeof(acLine))
            return false;
        acLine[uiLength++] = cByte;
    }
    acLine[uiLength] = '\0';
    size_t stPrefix = sizeof(STREAM_HEADER_PREFIX) - 1;
    unsigned int uiTextVersion;
    if (std::strncmp(acLine, STREAM_HEADER_PREFIX, stPrefix) != 0 ||
        !ParseStreamVersion(acLine + stPrefix, uiTextVersion))
        return false;

    // 1 means little-endian, 0 big-endian, anything else is refused. It is a single byte, so it
    // can be read before the swap setting is known.
    uint8_t ucEndian;
    if (!Read(ucEndian) || ucEndian > 1)
        return false;
    // For instance, a file marked 1 on a little-endian machine needs no swap, while a file marked
    // 0 does.
    bool bSwap = (ucEndian == 1) != MachineIsLittleEndian();
    if (bSwap && NiRefuseEndianSwap())
        return false;
    // The order matters: the input is brought to the current position, the swap is set, and then
    // the input is asked again for plain bytes. Reads in place copy the bytes as they are, so they
    // must not go on under a setting under which they no longer hold.
    HandBackInput();
    m_pkInput->SetEndianSwap(bSwap);
    TakeInputInPlace();

    uint32_t uiVersion;
    // The binary version must repeat the one in the text line. The first swapped value is thus
    // checked at once, and a wrong byte order does not go unnoticed.
    if (!Read(uiVersion) || uiVersion != uiTextVersion || uiVersion < OLDEST_VERSION || uiVersion > CURRENT_VERSION)
        return false;
    m_uiVersion = uiVersion;

    // Each object has a class index and a size in the header, each class name at least five
    // bytes: counts beyond what is left are refused before anything is allocated.
    uint32_t uiObjects, uiClasses;
    if (!ReadCount(uiObjects, 6) || !ReadCount(uiClasses, 5))
        return false;
    // Without objects there may be no classes. Otherwise there is at least one, and no more
    // classes than objects.
    if (uiObjects == 0 ? uiClasses != 0 : (uiClasses == 0 || uiClasses > uiObjects))
        return false;

    kState.m_uiClasses = uiClasses;
    if (uiClasses > 0) {
        kState.m_ppfnCreate = static_cast<CreateFunction*>(NiAllocBytes(uiClasses * sizeof(CreateFunction)));
        if (!kState.m_ppfnCreate)
            return false;
    }
    // The lookup is passed in, so both ways of taking the registry's lock share one loop. A name
    // without a loader fails the whole load, as its records could not be made into objects.
    auto ReadClassNames = [this, &kState, uiClasses](auto&& kFind) {
        for (unsigned int i = 0; i < uiClasses; ++i) {
            char acName[STREAM_CLASS_NAME_MAX + 1];
            uint32_t uiNameLength;
            if (!Read(uiNameLength) || uiNameLength < 1 || uiNameLength > STREAM_CLASS_NAME_MAX ||
                !ReadChecked(acName, uiNameLength, 1u))
                return false;
            acName[uiNameLength] = '\0';
            // Refuses a zero byte inside the name, which would make the lookup see a shorter name
            // than the one in the file.
            if (std::strlen(acName) != uiNameLength)
                return false;
            kState.m_ppfnCreate[i] = kFind(acName);
            if (!kState.m_ppfnCreate[i])
                return false;
        }
        return true;
    };
    if (m_pcInPlace) {
        // Reading in place never waits on the input: the registry is held once for every name.
        RegistryLock kRegistry;
        if (!ReadClassNames([&kRegistry](const char* pcName) { return kRegistry->Find(pcName); }))
            return false;
    } else if (!ReadClassNames([](const char* pcName) { return GetLoader(pcName); })) {
        return false;
    }

    if (uiObjects > 0) {
        kState.m_ppkObjects = static_cast<NiObject**>(NiAllocBytes(uiObjects * sizeof(NiObject*)));
        kState.m_pusClassIndex = static_cast<uint16_t*>(NiAllocBytes(uiObjects * sizeof(uint16_t)));
        kState.m_puiSizes = static_cast<uint32_t*>(NiAllocBytes(uiObjects * sizeof(uint32_t)));
        // One element more than there are objects, for the end of the last range.
        kState.m_puiLinkStart = static_cast<uint32_t*>(NiAllocBytes((uiObjects + 1) * sizeof(uint32_t)));
        kState.m_puiCountStart = static_cast<uint32_t*>(NiAllocBytes((uiObjects + 1) * sizeof(uint32_t)));
        if (!kState.m_ppkObjects || !kState.m_pusClassIndex || !kState.m_puiSizes || !kState.m_puiLinkStart ||
            !kState.m_puiCountStart)
            return false;
        for (unsigned int i = 0; i < uiObjects; ++i)
            kState.m_ppkObjects[i] = nullptr;
        // The count is set last: when an allocation above fails it is still 0, and the destructor
        // frees the arrays without looking into them.
        kState.m_uiObjects = uiObjects;
    }
    if (!ReadArray(kState.m_pusClassIndex, uiObjects) || !ReadArray(kState.m_puiSizes, uiObjects))
        return false;
    // Summed in 64 bits, so many large sizes cannot wrap around to a small total that would pass
    // the check at the end.
    uint64_t ullRecordBytes = 0;
    for (unsigned int i = 0; i < uiObjects; ++i) {
        if (kState.m_pusClassIndex[i] >= uiClasses)
            return false;
        ullRecordBytes += kState.m_puiSizes[i];
    }

    if (uiVersion > STREAM_INDEXED_STRINGS_AFTER) {
        uint32_t uiStrings;
        if (!ReadCount(uiStrings, 4))
            return false;
        if (uiStrings > 0) {
            kState.m_pkStrings = NiAllocBlockArray<NiSharedString>(uiStrings);
            kState.m_puiStringCredits = static_cast<uint32_t*>(NiAllocBytes(uiStrings * sizeof(uint32_t)));
            if (!kState.m_pkStrings || !kState.m_puiStringCredits) {
                // m_uiStrings is still 0 on this path, so the destructor touches no string or
                // credit.
                NiFreeBlockArray(kState.m_pkStrings);
                kState.m_pkStrings = nullptr;
                return false;
            }
            // A credit of 0 suits entries read one at a time below: each has the one reference of
            // the table, and TakeLoadString adds more when needed.
            std::memset(kState.m_puiStringCredits, 0, uiStrings * sizeof(uint32_t));
            kState.m_uiStrings = uiStrings;
        }
        for (unsigned int i = 0; i < uiStrings;) {
            // In place, the texts of a run of entries that fit are entered together.
            const char* apcTexts[STREAM_STRING_BATCH];
            uint32_t auiLengths[STREAM_STRING_BATCH];
            unsigned int uiRun = 0;
            if (m_pcInPlace && !m_bFailed) {
                // Stops when the batch or the table is full, or when fewer than 4 bytes are left
                // for a length. A length that runs past the limit ends the run without being
                // consumed, and the single read below meets it again and refuses it.
                while (uiRun < STREAM_STRING_BATCH && i + uiRun < uiStrings && 4 <= m_uiLimit - m_uiPosition) {
                    uint32_t uiLength;
                    std::memcpy(&uiLength, m_pcInPlace + m_uiPosition, 4);
                    if (uiLength > m_uiLimit - m_uiPosition - 4)
                        break;
                    apcTexts[uiRun] = m_pcInPlace + m_uiPosition + 4;
                    auiLengths[uiRun] = uiLength;
                    m_uiPosition += 4 + uiLength;
                    ++uiRun;
                }
            }
            if (uiRun > 0) {
                const char* apcHandles[STREAM_STRING_BATCH];
                // Each text is entered with 4 references at once: one for the table entry and 3
                // credits.
                size_t stEntered = NiSharedStringTable::AddBatch(apcTexts, auiLengths, uiRun,
                                                                 1 + STREAM_STRING_CREDITS_FIRST, apcHandles);
                // The entries that were stored are adopted even when the batch fell short, so that
                // their references are given back with the state.
                for (size_t j = 0; j < stEntered; ++j) {
                    kState.m_pkStrings[i + j].Adopt(apcHandles[j]);
                    kState.m_puiStringCredits[i + j] = STREAM_STRING_CREDITS_FIRST;
                }
                // The table could not store a text.
                if (stEntered < uiRun) {
                    m_bFailed = true;
                    return false;
                }
                i += uiRun;
                continue;
            }
            uint32_t uiStringLength;
            if (!ReadCount(uiStringLength, 1) || !ReadStringCharacters(uiStringLength, kState.m_pkStrings[i]))
                return false;
            ++i;
        }
    }

    // The records and the top-level count must still fit.
    if (ullRecordBytes + 4 > GetRecordBytesLeft())
        return false;

    return true;
}

// Reads the records in file order and makes the objects as it goes. Each record must use up
// exactly its size; a class that reads too little or too much fails the load at that object.
bool NiObjectStream::LoadRecords(LoadState& kState)
{
    if (kState.m_uiObjects == 0)
        return true;
    // Room at once for the links and counts a usual file's objects queue (a few each), but
    // never for more than the records could hold; a file with more grows the room as it goes.
    const unsigned int uiIdsFit = (m_uiLimit - m_uiPosition) / 4;
    // With 100 objects this asks for 400 links and 200 counts. If 1000 bytes were left, at most
    // 250 ids could follow, so it would be 250 links and 200 counts. The products are in 64 bits
    // so that many objects cannot overflow them.
    const uint64_t ullLinks = STREAM_LINKS_PER_OBJECT * static_cast<uint64_t>(kState.m_uiObjects);
    const uint64_t ullCounts = STREAM_COUNTS_PER_OBJECT * static_cast<uint64_t>(kState.m_uiObjects);
    if (!GrowWords(kState.m_puiLinks, kState.m_uiLinkCapacity, m_puiLinkIn, m_puiLinkInEnd,
                   static_cast<unsigned int>(ullLinks < uiIdsFit ? ullLinks : uiIdsFit)) ||
        !GrowWords(kState.m_puiCounts, kState.m_uiCountCapacity, m_puiCountIn, m_puiCountInEnd,
                   static_cast<unsigned int>(ullCounts < uiIdsFit ? ullCounts : uiIdsFit)))
        return false;
    // The end is drawn back to the fill position while no record is being read, so no free room
    // shows then. The real end is set again before each LoadBinary.
    m_puiLinkInEnd = m_puiLinkIn;
    m_puiCountInEnd = m_puiCountIn;
    unsigned int uiEnd = m_uiLimit;
    for (unsigned int i = 0; i < kState.m_uiObjects; ++i) {
        if (!CheckpointBackground())
            return false;
        if (m_pcInPlace && uiEnd - m_uiPosition > STREAM_INPUT_AHEAD)
            NiPrefetch(m_pcInPlace + m_uiPosition + STREAM_INPUT_AHEAD);
        // Made here, unless an earlier record referred to it: its record is read while the
        // constructor's writes are still in the cache.
        NiObject* pkObject = kState.m_ppkObjects[i];
        if (!pkObject && !(pkObject = kState.Create(i)))
            return false;
        // Kept as offsets and not as pointers, because GrowWords may move the arrays while later
        // records are read.
        kState.m_puiLinkStart[i] = static_cast<uint32_t>(m_puiLinkIn - kState.m_puiLinks);
        kState.m_puiCountStart[i] = static_cast<uint32_t>(m_puiCountIn - kState.m_puiCounts);
        // With the position at 1000 and a size of 48 the limit becomes 1048. The sizes were summed
        // and checked in LoadHeader, so the end stays within the input and does not wrap.
        unsigned int uiRecordEnd = m_uiPosition + kState.m_puiSizes[i];
        m_uiLimit = uiRecordEnd;
        kState.m_bReadingRecord = true;
        m_puiLinkInEnd = kState.m_puiLinks + kState.m_uiLinkCapacity;
        m_puiCountInEnd = kState.m_puiCounts + kState.m_uiCountCapacity;
        pkObject->LoadBinary(*this);
        kState.m_bReadingRecord = false;
        m_puiLinkInEnd = m_puiLinkIn;
        m_puiCountInEnd = m_puiCountIn;
        if (m_bFailed || m_uiPosition != uiRecordEnd)
            return false;
    }
    // Closes the range of the last object; LinkRecords reads start[i + 1] for every i.
    kState.m_puiLinkStart[kState.m_uiObjects] = static_cast<uint32_t>(m_puiLinkIn - kState.m_puiLinks);
    kState.m_puiCountStart[kState.m_uiObjects] = static_cast<uint32_t>(m_puiCountIn - kState.m_puiCounts);
    // Opens the rest of the input again for the list of top-level objects.
    m_uiLimit = uiEnd;
    return true;
}

// Second pass over the objects, in the same order. All of them exist by now, so an id can be
// turned into a pointer whether its object came earlier or later in the file.
bool NiObjectStream::LinkRecords(LoadState& kState)
{
    if (!CheckpointBackground())
        return false;
    // Nothing may be read from the input while linking.
    unsigned int uiEnd = m_uiLimit;
    // With no bytes left, a ResolveLinks that tries to read data fails the load and does not take
    // bytes from the top-level list.
    m_uiLimit = m_uiPosition;
    for (unsigned int i = 0; i < kState.m_uiObjects; ++i) {
        if (i + STREAM_PREFETCH_AHEAD < kState.m_uiObjects)
            NiPrefetch(kState.m_ppkObjects[i + STREAM_PREFETCH_AHEAD]);
        // Each object is given just the ids and counts its own LoadBinary queued, and has to take
        // them in that order. What it leaves over cannot shift the ids of the next object.
        m_puiLinkOut = kState.m_puiLinks + kState.m_puiLinkStart[i];
        m_puiLinkOutEnd = kState.m_puiLinks + kState.m_puiLinkStart[i + 1];
        m_puiCountOut = kState.m_puiCounts + kState.m_puiCountStart[i];
        m_puiCountOutEnd = kState.m_puiCounts + kState.m_puiCountStart[i + 1];
        kState.m_ppkObjects[i]->ResolveLinks(*this);
        if (m_bFailed)
            return false;
    }
    m_puiLinkOut = m_puiLinkOutEnd = m_puiCountOut = m_puiCountOutEnd = nullptr;
    m_uiLimit = uiEnd;
    return true;
}

bool NiObjectStream::LoadTopObjects(LoadState& kState)
{
    uint32_t uiTop;
    if (!ReadCount(uiTop, 4) || uiTop > kState.m_uiObjects)
        return false;
    if (uiTop > 0) {
        kState.m_ppkTop = static_cast<NiObject**>(NiAllocBytes(uiTop * sizeof(NiObject*)));
        if (!kState.m_ppkTop)
            return false;
    }
    for (unsigned int i = 0; i < uiTop; ++i) {
        uint32_t uiId;
        if (!Read(uiId) || uiId >= kState.m_uiObjects)
            return false;
        // The count goes up with each reference taken, so a bad id further on makes the destructor
        // release exactly the entries already filled.
        kState.m_ppkTop[i] = kState.m_ppkObjects[uiId];
        kState.m_ppkTop[i]->IncRefCount();
        kState.m_uiTop = i + 1;
    }
    // Nothing may follow.
    return m_uiPosition == m_uiLimit;
}

// Reading

bool NiObjectStream::ReadChecked(void* pvBuffer, unsigned int uiBytes, unsigned int uiComponentSize)
{
    return ReadChecked(pvBuffer, uiBytes, &uiComponentSize, 1);
}

void NiObjectStream::TakeInputInPlace()
{
    // Null when the input cannot offer its bytes directly; reads then go through its Read.
    // Otherwise the pointer is set so that m_pcInPlace + m_uiPosition is the next byte.
    const char* pcBytes = m_pkInput->GetPlainBytes();
    m_pcInPlace = pcBytes && m_uiInputStart <= m_pkInput->GetSize() ? pcBytes + m_uiInputStart : nullptr;
}

void NiObjectStream::HandBackInput()
{
    // Reading in place does not move the input's own position, so it is set here. A load that
    // began at 100 and has used 40 bytes puts it at 140.
    if (m_pcInPlace && m_pkInput)
        m_pkInput->Seek(m_uiInputStart + m_uiPosition);
    m_pcInPlace = nullptr;
}

// The common way for all reads that do not copy in place themselves. It reads all the bytes or
// fails; a failure sets m_bFailed, which makes later reads of one or more bytes fail too. The
// component sizes tell the input how to swap.
bool NiObjectStream::ReadChecked(void* pvBuffer, unsigned int uiBytes, const unsigned int* puiComponentSizes,
                                 unsigned int uiNumComponents)
{
    // In place, m_uiLimit never passes the input's end.
    if (m_pcInPlace && !m_bFailed && uiBytes <= m_uiLimit - m_uiPosition) {
        const char* pcFrom = m_pcInPlace + m_uiPosition;
        // Most fields are one value of 1, 2 or 4 bytes: copied without a call.
        switch (uiBytes) {
        case 4:
            std::memcpy(pvBuffer, pcFrom, 4);
            break;
        case 2:
            std::memcpy(pvBuffer, pcFrom, 2);
            break;
        case 1:
            std::memcpy(pvBuffer, pcFrom, 1);
            break;
        case 0:
            break;
        default:
            std::memcpy(pvBuffer, pcFrom, uiBytes);
            break;
        }
        m_uiPosition += uiBytes;
        return true;
    }
    if (!m_bFailed && m_pkInput && uiBytes <= m_uiLimit - m_uiPosition) {
        unsigned int uiRead = m_pkInput->Read(pvBuffer, uiBytes, puiComponentSizes, uiNumComponents);
        // Counts a short read as well, so the position stays in step with the input.
        m_uiPosition += uiRead;
        if (uiRead == uiBytes)
            return true;
    }
    m_bFailed = true;
    // The buffer is cleared on failure, so a caller that does not check the result works with
    // zeros and not with leftover memory.
    if (pvBuffer && uiBytes > 0)
        std::memset(pvBuffer, 0, uiBytes);
    return false;
}

bool NiObjectStream::Read(bool& bValue)
{
    uint8_t ucValue;
    bool bRead = Read(ucValue);
    // Safe to test even when the read failed, since ReadChecked has set the byte to 0. Any other
    // value counts as true.
    bValue = ucValue != 0;
    return bRead;
}

namespace {

// uiCount elements of uiSize bytes, or false when the byte count passes 32 bits.
bool StreamArrayBytes(unsigned int uiCount, unsigned int uiSize, unsigned int& uiBytes)
{
    // Divides so that the test itself cannot overflow: for 4-byte elements, 0x3FFFFFFF is the
    // largest count and 0x40000000 is refused.
    if (uiCount > 0xFFFFFFFFu / uiSize)
        return false;
    uiBytes = uiCount * uiSize;
    return true;
}

} // namespace

// Reads uiCount values in one call, with the element size given for swapping. A count of 0 reads
// nothing, accepts a null pointer and reports whether the stream is still good; otherwise a null
// pointer or too many bytes fails the stream.
#define NI_STREAM_READ_ARRAY(type)                                                                                     \
    bool NiObjectStream::ReadArray(type* pValues, unsigned int uiCount)                                                \
    {                                                                                                                  \
        unsigned int uiBytes;                                                                                          \
        if (uiCount == 0)                                                                                              \
            return !m_bFailed;                                                                                         \
        if (!pValues || !StreamArrayBytes(uiCount, sizeof(type), uiBytes)) {                                           \
            m_bFailed = true;                                                                                          \
            return false;                                                                                              \
        }                                                                                                              \
        return ReadChecked(pValues, uiBytes, static_cast<unsigned int>(sizeof(type)));                                 \
    }

NI_STREAM_READ_ARRAY(uint8_t)
NI_STREAM_READ_ARRAY(uint16_t)
NI_STREAM_READ_ARRAY(int16_t)
NI_STREAM_READ_ARRAY(uint32_t)
NI_STREAM_READ_ARRAY(int32_t)
NI_STREAM_READ_ARRAY(float)
#undef NI_STREAM_READ_ARRAY

bool NiObjectStream::Read(void* pvBuffer, unsigned int uiBytes, const unsigned int* puiComponentSizes,
                          unsigned int uiNumComponents)
{
    if (uiBytes == 0)
        return !m_bFailed;
    return ReadChecked(pvBuffer, uiBytes, puiComponentSizes, uiNumComponents);
}

// While LoadBinary runs this is what is left of that object's record, since LoadRecords narrows
// the limit. While links are resolved it is 0.
unsigned int NiObjectStream::GetRecordBytesLeft() const
{
    return m_uiLimit - m_uiPosition;
}

// The size is fixed at compile time, so the copy in place needs no switch over sizes. Everything
// else, failures included, goes to ReadArray, which clears the values.
template <unsigned int uiCount> bool NiObjectStream::ReadFloats(float* pfValues)
{
    constexpr unsigned int uiBytes = uiCount * sizeof(float);
    if (m_pcInPlace && !m_bFailed && uiBytes <= m_uiLimit - m_uiPosition) {
        std::memcpy(pfValues, m_pcInPlace + m_uiPosition, uiBytes);
        m_uiPosition += uiBytes;
        return true;
    }
    return ReadArray(pfValues, uiCount);
}

bool NiObjectStream::Read(NiPoint3& kValue)
{
    float afValues[3];
    bool bRead = ReadFloats<3>(afValues);
    kValue = NiPoint3(afValues[0], afValues[1], afValues[2]);
    return bRead;
}

bool NiObjectStream::Read(NiQuaternion& kValue)
{
    float afValues[4];
    bool bRead = ReadFloats<4>(afValues);
    // The file order is w, x, y, z, the same as in the matching Write.
    kValue = NiQuaternion(afValues[0], afValues[1], afValues[2], afValues[3]);
    return bRead;
}

bool NiObjectStream::Read(NiMatrix3& kValue)
{
    float afValues[9];
    bool bRead = ReadFloats<9>(afValues);
    // The first index changes slowest: value 5 goes to entry (1, 2).
    for (int i = 0; i < 9; ++i)
        kValue.SetEntry(i / 3, i % 3, afValues[i]);
    return bRead;
}

bool NiObjectStream::Read(NiTransform& kValue)
{
    bool bRead = Read(kValue.m_Rotate);
    // The read stands to the left of && so that it takes place even after a failure. Every part
    // then gets a value, zeros where nothing could be read.
    bRead = Read(kValue.m_Translate) && bRead;
    return Read(kValue.m_fScale) && bRead;
}

bool NiObjectStream::Read(NiColor& kValue)
{
    float afValues[3];
    bool bRead = ReadFloats<3>(afValues);
    kValue = NiColor(afValues[0], afValues[1], afValues[2]);
    return bRead;
}

bool NiObjectStream::Read(NiColorA& kValue)
{
    float afValues[4];
    bool bRead = ReadFloats<4>(afValues);
    kValue = NiColorA(afValues[0], afValues[1], afValues[2], afValues[3]);
    return bRead;
}

bool NiObjectStream::Read(NiBoundSphere& kValue)
{
    bool bRead = Read(kValue.m_kCenter);
    return Read(kValue.m_fRadius) && bRead;
}

// Returns a terminated copy from NiAllocBytes, which the caller frees with NiFreeBytes. Null
// stands for an empty text as well as for a failure; m_bFailed tells them apart.
char* NiObjectStream::ReadCString()
{
    uint32_t uiLength;
    if (!ReadCount(uiLength, 1) || uiLength < 1)
        return nullptr;
    char* pcText = static_cast<char*>(NiAllocBytes(static_cast<size_t>(uiLength) + 1));
    if (!pcText) {
        m_bFailed = true;
        return nullptr;
    }
    if (!ReadChecked(pcText, uiLength, 1u)) {
        NiFreeBytes(pcText);
        return nullptr;
    }
    pcText[uiLength] = '\0';
    return pcText;
}

// Reads uiLength characters and enters them in the shared table. A text of 1023 characters still
// fits the stack buffer with its terminator; from 1024 on a heap buffer is used, and it is freed
// on both outcomes.
bool NiObjectStream::ReadStringCharacters(unsigned int uiLength, NiSharedString& kString)
{
    char acShort[STREAM_STACK_STRING];
    char* pcText = acShort;
    if (uiLength >= sizeof(acShort)) {
        pcText = static_cast<char*>(NiAllocBytes(static_cast<size_t>(uiLength) + 1));
        if (!pcText) {
            m_bFailed = true;
            return false;
        }
    }
    bool bRead = ReadChecked(pcText, uiLength, 1u);
    if (bRead) {
        pcText[uiLength] = '\0';
        kString = pcText;
        // The table could not store the text.
        if (!kString.Exists()) {
            m_bFailed = true;
            bRead = false;
        }
    }
    if (pcText != acShort)
        NiFreeBytes(pcText);
    return bRead;
}

bool NiObjectStream::ReadSharedStringChecked(NiSharedString& kString)
{
    return m_uiVersion > STREAM_INDEXED_STRINGS_AFTER ? ReadSharedStringIndexed(kString)
                                                      : ReadSharedStringInline(kString);
}

// Called for an entry without credits, with uiIndex below m_uiLoadStrings. It takes 17 references
// in one step: one goes to kString, 16 are kept for the next readers.
void NiObjectStream::TakeLoadString(unsigned int uiIndex, NiSharedString& kString)
{
    const char* pcHandle = m_pkLoadStrings[uiIndex].GetHandle();
    NiSharedStringTable::AddRefs(pcHandle, 1 + STREAM_STRING_CREDITS_MORE);
    m_puiLoadStringCredits[uiIndex] += STREAM_STRING_CREDITS_MORE;
    // Takes over a reference already counted above, so it must not be replaced by an assignment,
    // which would leave that reference without an owner.
    kString.Adopt(pcHandle);
}

// Handles every case of an indexed string: failure, the null index, an index out of range and a
// valid one. The copy at the end takes its own reference and leaves the credits as they are.
bool NiObjectStream::ReadSharedStringIndexed(NiSharedString& kString)
{
    uint32_t uiIndex;
    if (!Read(uiIndex)) {
        kString = NiSharedString();
        return false;
    }
    if (uiIndex == NULL_LINK) {
        kString = NiSharedString();
        return true;
    }
    if (!m_pkLoad || uiIndex >= m_pkLoad->m_uiStrings) {
        m_bFailed = true;
        kString = NiSharedString();
        return false;
    }
    kString = m_pkLoad->m_pkStrings[uiIndex];
    return true;
}

// For versions without a string table: the length and characters stand in the record itself.
// Length 0 gives the null string, which is not a failure.
bool NiObjectStream::ReadSharedStringInline(NiSharedString& kString)
{
    uint32_t uiLength;
    kString = NiSharedString();
    if (!ReadCount(uiLength, 1))
        return false;
    if (uiLength < 1)
        return true;
    return ReadStringCharacters(uiLength, kString);
}

// Links

bool NiObjectStream::AppendLinkCount(unsigned int uiCount)
{
    // Both callers have checked that a record is being read, so m_pkLoad is not null here. The
    // array grows only when it is full.
    if (m_puiCountIn == m_puiCountInEnd &&
        !GrowWords(m_pkLoad->m_puiCounts, m_pkLoad->m_uiCountCapacity, m_puiCountIn, m_puiCountInEnd, 1)) {
        m_bFailed = true;
        return false;
    }
    *m_puiCountIn++ = uiCount;
    return true;
}

// Reads one link id and queues it for ResolveLinks. The id is checked for range alone, since the
// object it names may not have been made yet. NULL_LINK is queued too, so that the order of the
// links is kept.
bool NiObjectStream::QueueLinkId()
{
    uint32_t uiId;
    if (!m_pkLoad || !m_pkLoad->m_bReadingRecord) {
        m_bFailed = true;
        return false;
    }
    if (!Read(uiId))
        return false;
    if ((uiId != NULL_LINK && uiId >= m_pkLoad->m_uiObjects) ||
        (m_puiLinkIn == m_puiLinkInEnd &&
         !GrowWords(m_pkLoad->m_puiLinks, m_pkLoad->m_uiLinkCapacity, m_puiLinkIn, m_puiLinkInEnd, 1))) {
        m_bFailed = true;
        return false;
    }
    *m_puiLinkIn++ = uiId;
    return true;
}

// Reads a count and that many ids. The count goes to one array and the ids to the other, and
// ResolveLinks needs both to take the list apart again.
bool NiObjectStream::ReadLinkIdListChecked()
{
    uint32_t uiCount;
    if (!m_pkLoad || !m_pkLoad->m_bReadingRecord) {
        m_bFailed = true;
        return false;
    }
    if (!ReadCount(uiCount, 4) || !AppendLinkCount(uiCount))
        return false;
    // The count fits the record (ReadCount): room for every id at once, then the ids read,
    // each checked as ReadLinkId checks it.
    LoadState& kLoad = *m_pkLoad;
    if (uiCount > static_cast<size_t>(m_puiLinkInEnd - m_puiLinkIn) &&
        !GrowWords(kLoad.m_puiLinks, kLoad.m_uiLinkCapacity, m_puiLinkIn, m_puiLinkInEnd, uiCount)) {
        m_bFailed = true;
        return false;
    }
    if (m_pcInPlace && !m_bFailed) {
        const char* pcIds = m_pcInPlace + m_uiPosition;
        for (unsigned int i = 0; i < uiCount; ++i) {
            uint32_t uiId;
            std::memcpy(&uiId, pcIds + 4 * i, 4);
            if (uiId != NULL_LINK && uiId >= kLoad.m_uiObjects) {
                // Moves past the bad id, which is where the loop of single reads below would have
                // stopped.
                m_uiPosition += 4 * (i + 1);
                m_bFailed = true;
                return false;
            }
            *m_puiLinkIn++ = uiId;
        }
        m_uiPosition += 4 * uiCount;
        return true;
    }
    for (unsigned int i = 0; i < uiCount; ++i) {
        uint32_t uiId;
        if (!Read(uiId))
            return false;
        if (uiId != NULL_LINK && uiId >= kLoad.m_uiObjects) {
            m_bFailed = true;
            return false;
        }
        *m_puiLinkIn++ = uiId;
    }
    return true;
}

// Lets a class queue a number of its own for ResolveLinks without reading it from the input; it is
// refused outside a record.
void NiObjectStream::PushLinkCount(unsigned int uiCount)
{
    if (!m_pkLoad || !m_pkLoad->m_bReadingRecord) {
        m_bFailed = true;
        return;
    }
    AppendLinkCount(uiCount);
}

// Gives the object itself during LoadBinary, before links are resolved. It may be one whose record
// has not been read yet, with just its constructor's values; LoadRecords finds it later and fills
// it. The state owns it, so a caller that keeps the pointer needs its own reference.
NiObject* NiObjectStream::ReadObjectReference()
{
    uint32_t uiId;
    if (!m_pkLoad || !Read(uiId))
        return nullptr;
    if (uiId == NULL_LINK)
        return nullptr;
    if (uiId >= m_pkLoad->m_uiObjects) {
        m_bFailed = true;
        return nullptr;
    }
    NiObject* pkObject = m_pkLoad->m_ppkObjects[uiId];
    if (!pkObject && !(pkObject = m_pkLoad->Create(uiId)))
        m_bFailed = true;
    return pkObject;
}

// Saving

bool NiObjectStream::Save(const char* pcPath)
{
    if (!pcPath || IsBackgroundActive())
        return false;
    NiByteStream* pkFile = NiOpenDiskFile(pcPath, 1, 0x8000);
    if (!pkFile)
        return false;
    bool bSaved = false;
    try {
        bSaved = Save(pkFile);
    } catch (...) {
        delete pkFile;
        throw;
    }
    delete pkFile;
    return bSaved;
}

bool NiObjectStream::Save(NiByteStream* pkOutput)
{
    if (!pkOutput || !pkOutput->IsGood() || IsBackgroundActive())
        return false;
    return SaveTo(pkOutput);
}

// On success the caller owns the buffer. Both outputs are set to null and 0 first, so they hold
// nothing after a failure.
bool NiObjectStream::SaveToMemory(char*& pcBuffer, unsigned int& uiSize)
{
    pcBuffer = nullptr;
    uiSize = 0;
    NiMemStream kOutput;
    if (!Save(&kOutput))
        return false;
    unsigned int uiBytes;
    char* pcBytes = kOutput.DetachBuffer(uiBytes);
    if (!pcBytes)
        return false;
    pcBuffer = pcBytes;
    uiSize = uiBytes;
    return true;
}

bool NiObjectStream::SaveTo(NiByteStream* pkOutput)
{
    SaveState kState;
    NiMemStream kRecords;
    bool bSwap = m_bSaveLittleEndian != MachineIsLittleEndian();
    // The records are written in the file's byte order from the start, so they can later be copied
    // out as plain bytes.
    kRecords.SetEndianSwap(bSwap);
    bool bOutputSwap = pkOutput->GetEndianSwap();

    // Puts back the output's swap setting and clears the pointers to the local state on every way
    // out, exceptions included. m_uiVersion is not put back: it stays at the version that was
    // saved.
    struct SaveRestore
    {
        NiObjectStream& m_kStream;
        NiByteStream* m_pkOutput;
        bool m_bSwap;
        ~SaveRestore()
        {
            m_pkOutput->SetEndianSwap(m_bSwap);
            m_kStream.m_pkSave = nullptr;
            m_kStream.m_pkOutput = nullptr;
        }
    } kRestore{*this, pkOutput, bOutputSwap};
    m_pkSave = &kState;
    m_pkOutput = &kRecords;
    m_uiVersion = m_uiSaveVersion;
    m_bFailed = false;

    // Held to the end of the save, so the top list is the same when it is registered and when its
    // ids are written.
    NiRecursiveLockScope kScope(m_kLock);
    // Gives every object its id before any record is written, so a record can name objects that
    // come later in the file.
    for (unsigned int i = 0; i < m_uiTopCount; ++i)
        m_ppkTopObjects[i]->RegisterForSave(*this);
    if (m_bFailed || kState.m_bFailed)
        return false;

    // The records go to memory first: the header gives each one's size.
    if (kState.m_uiObjects > 0) {
        kState.m_puiSizes = static_cast<uint32_t*>(NiAllocBytes(kState.m_uiObjects * sizeof(uint32_t)));
        if (!kState.m_puiSizes)
            return false;
    }
    for (unsigned int i = 0; i < kState.m_uiObjects && !m_bFailed; ++i) {
        unsigned int uiStart = kRecords.GetSize();
        kState.m_ppkObjects[i]->SaveBinary(*this);
        // The growth of the memory stream is the size: from 100 to 148 bytes makes 48. LoadRecords
        // relies on this number being exact.
        kState.m_puiSizes[i] = kRecords.GetSize() - uiStart;
    }
    if (m_bFailed || kState.m_bFailed || !kRecords.IsGood())
        return false;

    // From here on the writes go to the real output. Strings added while the records were written
    // are in the table by now, and it goes out before the records.
    pkOutput->SetEndianSwap(bSwap);
    m_pkOutput = pkOutput;
    kState.m_pkRecords = &kRecords;
    WriteHeaderAndRecords(kState, pkOutput);
    return !m_bFailed && !kState.m_bFailed;
}

// Writes in exactly the order in which LoadHeader, LoadRecords and LoadTopObjects read. It returns
// nothing; SaveTo looks at m_bFailed afterwards.
void NiObjectStream::WriteHeaderAndRecords(SaveState& kState, NiByteStream* pkOutput)
{
    char acLine[STREAM_HEADER_LINE_MAX];
    FormatStreamHeaderLine(acLine, sizeof(acLine), m_uiVersion);
    size_t stLine = std::strlen(acLine);
    // Takes the place of the terminator; the length passed on includes the newline.
    acLine[stLine++] = '\n';
    WriteChecked(acLine, static_cast<unsigned int>(stLine), 1u);
    Write(static_cast<uint8_t>(m_bSaveLittleEndian ? 1 : 0));
    Write(static_cast<uint32_t>(m_uiVersion));

    // The class names in order of first use.
    unsigned int uiObjects = kState.m_uiObjects;
    uint16_t* pusClassIndex = uiObjects ? static_cast<uint16_t*>(NiAllocBytes(uiObjects * sizeof(uint16_t))) : nullptr;
    const char** ppcNames = uiObjects ? static_cast<const char**>(NiAllocBytes(uiObjects * sizeof(char*))) : nullptr;
    if (uiObjects && (!pusClassIndex || !ppcNames)) {
        NiFreeBytes(pusClassIndex);
        NiFreeBytes(ppcNames);
        m_bFailed = true;
        return;
    }
    unsigned int uiClasses = 0;
    {
        // Classes are told apart by name. For objects of classes A, B, A the names are A, B and
        // the indexes 0, 1, 0.
        NiStringHashMap<unsigned int> kClassIds(STREAM_SAVE_BUCKETS);
        for (unsigned int i = 0; i < uiObjects && !m_bFailed; ++i) {
            const char* pcName = kState.m_ppkObjects[i]->GetClassInfo()->GetName();
            size_t stName = std::strlen(pcName);
            unsigned int uiClass;
            if (!kClassIds.GetAt(pcName, uiClass)) {
                uiClass = uiClasses;
                // An index has 16 bits, so 65536 classes fit and one more fails the save.
                if (stName < 1 || stName > STREAM_CLASS_NAME_MAX || uiClasses > 0xFFFF ||
                    !kClassIds.SetAt(pcName, uiClass)) {
                    m_bFailed = true;
                    break;
                }
                ppcNames[uiClasses++] = pcName;
            }
            pusClassIndex[i] = static_cast<uint16_t>(uiClass);
        }
    }

    // After a failure above, these calls write nothing, because WriteChecked tests m_bFailed
    // first. The arrays may then be partly filled, and are just freed.
    Write(static_cast<uint32_t>(uiObjects));
    Write(static_cast<uint32_t>(uiClasses));
    for (unsigned int i = 0; i < uiClasses; ++i)
        WriteCString(ppcNames[i]);
    WriteArray(pusClassIndex, uiObjects);
    WriteArray(kState.m_puiSizes, uiObjects);
    NiFreeBytes(pusClassIndex);
    NiFreeBytes(ppcNames);

    if (m_uiVersion > STREAM_INDEXED_STRINGS_AFTER) {
        Write(static_cast<uint32_t>(kState.m_uiStrings));
        for (unsigned int i = 0; i < kState.m_uiStrings; ++i)
            WriteCString(kState.m_pkStrings[i].c_str());
    }

    // The records are already in the file's byte order.
    pkOutput->SetEndianSwap(false);
    WriteChecked(kState.m_pkRecords->GetBuffer(), kState.m_pkRecords->GetSize(), 1u);
    pkOutput->SetEndianSwap(m_bSaveLittleEndian != MachineIsLittleEndian());

    // Counted first, as the number stands before the ids. Objects that got no id while registering
    // are left out of both.
    unsigned int uiTop = 0;
    for (unsigned int i = 0; i < m_uiTopCount; ++i) {
        if (GetLinkId(m_ppkTopObjects[i]) != NULL_LINK)
            ++uiTop;
    }
    Write(static_cast<uint32_t>(uiTop));
    for (unsigned int i = 0; i < m_uiTopCount; ++i) {
        unsigned int uiId = GetLinkId(m_ppkTopObjects[i]);
        if (uiId != NULL_LINK)
            Write(static_cast<uint32_t>(uiId));
    }
}

// True the first time an object is seen, and false later, so a class can stop there and shared
// objects or cycles are not followed again. Also false for null, outside a save or without memory.
bool NiObjectStream::RegisterSaveObject(NiObject* pkObject)
{
    if (!pkObject || !m_pkSave)
        return false;
    SaveState& kState = *m_pkSave;
    unsigned int uiId;
    if (kState.m_kObjectIds.GetAt(pkObject, uiId))
        return false;
    if (kState.m_uiObjects == kState.m_uiObjectCapacity) {
        unsigned int uiNew = kState.m_uiObjectCapacity ? kState.m_uiObjectCapacity * 2 : 16;
        NiObject** ppkGrown = static_cast<NiObject**>(NiReallocBytes(kState.m_ppkObjects, uiNew * sizeof(NiObject*)));
        if (!ppkGrown) {
            kState.m_bFailed = true;
            return false;
        }
        kState.m_ppkObjects = ppkGrown;
        kState.m_uiObjectCapacity = uiNew;
    }
    // Entered in the map before the array, so that a failure leaves both without the object. The
    // id is the place it takes in the array.
    if (!kState.m_kObjectIds.SetAt(pkObject, kState.m_uiObjects)) {
        kState.m_bFailed = true;
        return false;
    }
    kState.m_ppkObjects[kState.m_uiObjects++] = pkObject;
    return true;
}

// Enters the string before the records are written. The null string needs no entry, as it is
// written as NULL_LINK.
void NiObjectStream::RegisterSharedString(const NiSharedString& kString)
{
    unsigned int uiIndex;
    if (m_pkSave && kString.Exists() && !m_pkSave->AddString(kString, uiIndex))
        m_pkSave->m_bFailed = true;
}

// NULL_LINK for null and for an object that was not registered, so a link to something outside the
// saved graph loads as null.
unsigned int NiObjectStream::GetLinkId(const NiObject* pkObject) const
{
    unsigned int uiId;
    if (pkObject && m_pkSave && m_pkSave->m_kObjectIds.GetAt(pkObject, uiId))
        return uiId;
    return NULL_LINK;
}

void NiObjectStream::WriteChecked(const void* pvBuffer, unsigned int uiBytes, unsigned int uiComponentSize)
{
    WriteChecked(pvBuffer, uiBytes, &uiComponentSize, 1);
}

// After the first failure nothing more is written, so the many Write calls need no checks of their
// own. Writing 0 bytes does nothing and accepts a null pointer.
void NiObjectStream::WriteChecked(const void* pvBuffer, unsigned int uiBytes, const unsigned int* puiComponentSizes,
                                  unsigned int uiNumComponents)
{
    if (uiBytes == 0)
        return;
    if (m_bFailed || !m_pkOutput || m_pkOutput->Write(pvBuffer, uiBytes, puiComponentSizes, uiNumComponents) != uiBytes)
        m_bFailed = true;
}

void NiObjectStream::Write(uint8_t ucValue)
{
    WriteChecked(&ucValue, 1, 1u);
}

void NiObjectStream::Write(int8_t cValue)
{
    WriteChecked(&cValue, 1, 1u);
}

void NiObjectStream::Write(uint16_t usValue)
{
    WriteChecked(&usValue, 2, 2u);
}

void NiObjectStream::Write(int16_t sValue)
{
    WriteChecked(&sValue, 2, 2u);
}

void NiObjectStream::Write(uint32_t uiValue)
{
    WriteChecked(&uiValue, 4, 4u);
}

void NiObjectStream::Write(int32_t iValue)
{
    WriteChecked(&iValue, 4, 4u);
}

void NiObjectStream::Write(float fValue)
{
    WriteChecked(&fValue, 4, 4u);
}

void NiObjectStream::Write(bool bValue)
{
    Write(static_cast<uint8_t>(bValue ? 1 : 0));
}

// The counterpart of the reading macro: one call for the whole array, nothing for a count of 0, a
// failed stream for a null pointer or too many bytes.
#define NI_STREAM_WRITE_ARRAY(type)                                                                                    \
    void NiObjectStream::WriteArray(const type* pValues, unsigned int uiCount)                                         \
    {                                                                                                                  \
        unsigned int uiBytes;                                                                                          \
        if (uiCount == 0)                                                                                              \
            return;                                                                                                    \
        if (!pValues || !StreamArrayBytes(uiCount, sizeof(type), uiBytes)) {                                           \
            m_bFailed = true;                                                                                          \
            return;                                                                                                    \
        }                                                                                                              \
        WriteChecked(pValues, uiBytes, static_cast<unsigned int>(sizeof(type)));                                       \
    }

NI_STREAM_WRITE_ARRAY(uint8_t)
NI_STREAM_WRITE_ARRAY(uint16_t)
NI_STREAM_WRITE_ARRAY(int16_t)
NI_STREAM_WRITE_ARRAY(uint32_t)
NI_STREAM_WRITE_ARRAY(int32_t)
NI_STREAM_WRITE_ARRAY(float)
#undef NI_STREAM_WRITE_ARRAY

void NiObjectStream::Write(const void* pvBuffer, unsigned int uiBytes, const unsigned int* puiComponentSizes,
                           unsigned int uiNumComponents)
{
    WriteChecked(pvBuffer, uiBytes, puiComponentSizes, uiNumComponents);
}

void NiObjectStream::Write(const NiPoint3& kValue)
{
    float afValues[3] = {kValue.x, kValue.y, kValue.z};
    WriteArray(afValues, 3);
}

// Takes a reference that is not const because it changes the caller's value: components other than
// 0 with a size of at most 1e-8 become 0. So 5e-9 becomes 0 and 2e-8 stays; the object in memory
// then matches what was saved.
void NiObjectStream::Write(NiQuaternion& kValue)
{
    float* apfComponents[4] = {&kValue.w, &kValue.x, &kValue.y, &kValue.z};
    for (float* pfComponent : apfComponents) {
        if (*pfComponent != 0.0f && std::fabs(*pfComponent) <= 1e-8f)
            *pfComponent = 0.0f;
    }
    float afValues[4] = {kValue.w, kValue.x, kValue.y, kValue.z};
    WriteArray(afValues, 4);
}

void NiObjectStream::Write(const NiMatrix3& kValue)
{
    float afValues[9];
    for (int i = 0; i < 9; ++i)
        afValues[i] = kValue.GetEntry(i / 3, i % 3);
    WriteArray(afValues, 9);
}

void NiObjectStream::Write(const NiTransform& kValue)
{
    Write(kValue.m_Rotate);
    Write(kValue.m_Translate);
    Write(kValue.m_fScale);
}

void NiObjectStream::Write(const NiColor& kValue)
{
    float afValues[3] = {kValue.r, kValue.g, kValue.b};
    WriteArray(afValues, 3);
}

void NiObjectStream::Write(const NiColorA& kValue)
{
    float afValues[4] = {kValue.r, kValue.g, kValue.b, kValue.a};
    WriteArray(afValues, 4);
}

void NiObjectStream::Write(const NiBoundSphere& kValue)
{
    Write(kValue.m_kCenter);
    Write(kValue.m_fRadius);
}

// Writes the length and the characters without a terminator. Null is written like an empty text,
// with length 0.
void NiObjectStream::WriteCString(const char* pcText)
{
    size_t stLength = pcText ? std::strlen(pcText) : 0;
    if (stLength > 0xFFFFFFFFu) {
        m_bFailed = true;
        return;
    }
    Write(static_cast<uint32_t>(stLength));
    WriteChecked(pcText, static_cast<unsigned int>(stLength), 1u);
}

void NiObjectStream::WriteSharedString(const NiSharedString& kString)
{
    if (m_uiVersion <= STREAM_INDEXED_STRINGS_AFTER) {
        WriteCString(kString.c_str());
        return;
    }
    // Stays NULL_LINK for the null string. For others AddString sets the index, whether the string
    // is new or was registered before.
    unsigned int uiIndex = NULL_LINK;
    // A string the class did not register is entered now; the table is written last.
    if (kString.Exists() && (!m_pkSave || !m_pkSave->AddString(kString, uiIndex)))
        m_bFailed = true;
    Write(static_cast<uint32_t>(uiIndex));
}

void NiObjectStream::WriteLinkId(const NiObject* pkObject)
{
    Write(static_cast<uint32_t>(GetLinkId(pkObject)));
}

// The loader registry

bool NiObjectStream::RegisterLoader(const char* pcClassName, CreateFunction pfnCreate)
{
    if (!pcClassName || !*pcClassName || !pfnCreate)
        return false;
    RegistryLock kRegistry;
    return kRegistry->Insert(pcClassName, pfnCreate);
}

// Moves the later entries down by one, which keeps the table sorted. A name that is not there is
// ignored.
void NiObjectStream::UnregisterLoader(const char* pcClassName)
{
    if (!pcClassName)
        return;
    RegistryLock kRegistry;
    unsigned int uiAt = kRegistry->LowerBound(pcClassName);
    if (uiAt == kRegistry->m_uiLoaders || std::strcmp(kRegistry->m_akLoaders[uiAt].m_pcName, pcClassName) != 0)
        return;
    for (unsigned int i = uiAt + 1; i < kRegistry->m_uiLoaders; ++i)
        kRegistry->m_akLoaders[i - 1] = kRegistry->m_akLoaders[i];
    --kRegistry->m_uiLoaders;
}

NiObjectStream::CreateFunction NiObjectStream::GetLoader(const char* pcClassName)
{
    if (!pcClassName)
        return nullptr;
    RegistryLock kRegistry;
    return kRegistry->Find(pcClassName);
}

// Callbacks run in the order in which they were added. The same one may be added twice and is then
// called twice for each object.
bool NiObjectStream::AddPostLoadCallback(PostLoadCallback pfnCallback)
{
    if (!pfnCallback)
        return false;
    RegistryLock kRegistry;
    if (kRegistry->m_uiCallbacks == StreamRegistry::MAX_CALLBACKS)
        return false;
    kRegistry->m_apfnCallbacks[kRegistry->m_uiCallbacks++] = pfnCallback;
    return true;
}

// Removes the first match and keeps the order of the rest; one added twice needs two calls.
void NiObjectStream::RemovePostLoadCallback(PostLoadCallback pfnCallback)
{
    RegistryLock kRegistry;
    for (unsigned int i = 0; i < kRegistry->m_uiCallbacks; ++i) {
        if (kRegistry->m_apfnCallbacks[i] != pfnCallback)
            continue;
        for (unsigned int j = i + 1; j < kRegistry->m_uiCallbacks; ++j)
            kRegistry->m_apfnCallbacks[j - 1] = kRegistry->m_apfnCallbacks[j];
        --kRegistry->m_uiCallbacks;
        return;
    }
}

// Background load

bool NiObjectStream::IsBackgroundActive() const
{
    NiRecursiveLockScope kScope(m_kLock);
    return m_hThread != nullptr;
}

// Copies the path, so the caller's text may go as soon as this returns. The copy belongs to
// StartBackground from then on.
bool NiObjectStream::BackgroundLoadBegin(const char* pcPath)
{
    if (!pcPath)
        return false;
    size_t stLength = std::strlen(pcPath);
    char* pcCopy = static_cast<char*>(NiAllocBytes(stLength + 1));
    if (!pcCopy)
        return false;
    std::memcpy(pcCopy, pcPath, stLength + 1);
    return StartBackground(pcCopy, nullptr, 0);
}

// Keeps the pointer and makes no copy here: the data must stay valid and unchanged until the load
// has ended.
bool NiObjectStream::BackgroundLoadBeginFromMemory(const void* pvData, size_t stSize)
{
    if (!pvData || stSize > 0xFFFFFFFFu)
        return false;
    return StartBackground(nullptr, pvData, stSize);
}

// Owns pcPath from the call on and frees it on every refusal. A null path means that the data come
// from memory.
bool NiObjectStream::StartBackground(char* pcPath, const void* pvData, size_t stSize)
{
    if (IsBackgroundActive()) {
        NiFreeBytes(pcPath);
        return false;
    }
    // Made once and used again by later loads. Its highest count is 1, as there is at most one
    // wake to hand over.
    if (!m_hWake)
        m_hWake = CreateSemaphoreA(nullptr, 0, 1, nullptr);
    if (!m_hWake) {
        NiFreeBytes(pcPath);
        return false;
    }
    RemoveAllObjects();

    // Held while the thread is created, so that its first checkpoint waits until m_hThread is
    // stored. Otherwise it could find null there and pass over a request.
    NiRecursiveLockScope kScope(m_kLock);
    m_pcBackgroundPath = pcPath;
    m_pvBackgroundData = pvData;
    m_stBackgroundSize = stSize;
    m_bAbortRequested = false;
    m_bWaiting = m_bWakePosted = false;
    // The thread reads the path, the data and the size without the lock, so they are all set
    // before it starts.
    m_eStatus = LOADING;
    m_hThread = CreateThread(nullptr, 0, &BackgroundProc, this, 0, nullptr);
    if (!m_hThread) {
        NiFreeBytes(m_pcBackgroundPath);
        m_pcBackgroundPath = nullptr;
        m_eStatus = FAILED;
        return false;
    }
    return true;
}

DWORD WINAPI NiObjectStream::BackgroundProc(LPVOID pvStream)
{
    NiObjectStream* pkStream = static_cast<NiObjectStream*>(pvStream);
    // Turns on the checkpoints for this thread; a load on any other thread passes them without
    // taking the lock.
    t_bNiStreamBackgroundThread = true;
    bool bLoaded = false;
    // A thread cannot hand an allocation failure on: it becomes a failed load.
    try {
        if (pkStream->m_pcBackgroundPath) {
            NiByteStream* pkFile = NiOpenDiskFile(pkStream->m_pcBackgroundPath, 0, 0x8000);
            if (pkFile) {
                try {
                    bLoaded = pkStream->LoadFrom(pkFile);
                } catch (...) {
                    delete pkFile;
                    throw;
                }
                delete pkFile;
            }
        } else {
            NiMemStream kInput(pkStream->m_pvBackgroundData, static_cast<unsigned int>(pkStream->m_stBackgroundSize));
            bLoaded = pkStream->LoadFrom(&kInput);
        }
    } catch (const std::bad_alloc&) {
        bLoaded = false;
    }

    // An abort that comes after the last checkpoint does not undo a finished load: the status is
    // then SUCCEEDED. A load that fails for another reason after an abort was asked for counts as
    // ABORTED.
    NiRecursiveLockScope kScope(pkStream->m_kLock);
    pkStream->m_eStatus = bLoaded ? SUCCEEDED : (pkStream->m_bAbortRequested ? ABORTED : FAILED);
    return bLoaded ? 1 : 0;
}

// False when the load should stop. Waits here while the load is suspended. It must be entered
// without m_kLock held, as the single Unlock below has to free the lock for the threads that
// resume or abort.
bool NiObjectStream::CheckpointBackground()
{
    // A load on the caller's own thread has nothing to wait for: no lock per object then.
    if (!t_bNiStreamBackgroundThread)
        return true;
    NiRecursiveLockScope kScope(m_kLock);
    // Only a background load runs while the thread is there (Load refuses meanwhile).
    if (!m_hThread)
        return true;
    // A loop, because a new suspend request may come between the wake and the moment this thread
    // has the lock again. An abort ends the wait in any case.
    while (m_bSuspendRequested && !m_bAbortRequested) {
        m_eStatus = SUSPENDED;
        // Set under the lock before it is let go, so a resume that comes just before the wait
        // still posts the semaphore and the wake is not lost.
        m_bWaiting = true;
        m_kLock.Unlock();
        WaitForSingleObject(m_hWake, INFINITE);
        m_kLock.Lock();
        m_bWaiting = false;
        m_bWakePosted = false;
    }
    if (m_bAbortRequested)
        return false;
    m_eStatus = LOADING;
    return true;
}

NiObjectStream::BackgroundLoadStatus NiObjectStream::BackgroundLoadGetStatus() const
{
    NiRecursiveLockScope kScope(m_kLock);
    return m_eStatus;
}

// Only asks: the load goes on to its next checkpoint, and the status becomes SUSPENDED there.
void NiObjectStream::BackgroundLoadSuspend()
{
    NiRecursiveLockScope kScope(m_kLock);
    m_bSuspendRequested = true;
}

void NiObjectStream::BackgroundLoadResume()
{
    NiRecursiveLockScope kScope(m_kLock);
    m_bSuspendRequested = false;
    // One post for each wait. Without m_bWakePosted, a resume and an abort before the thread wakes
    // would both post. When the thread is not waiting, clearing the request is enough.
    if (m_bWaiting && !m_bWakePosted) {
        ReleaseSemaphore(m_hWake, 1, nullptr);
        m_bWakePosted = true;
    }
}

// Asks the load to stop at its next checkpoint and returns at once; BackgroundLoadFinish waits for
// the end. A suspended load is woken so that it can see the request.
void NiObjectStream::BackgroundLoadAbort()
{
    NiRecursiveLockScope kScope(m_kLock);
    if (!m_hThread)
        return;
    m_bAbortRequested = true;
    if (m_bWaiting && !m_bWakePosted) {
        ReleaseSemaphore(m_hWake, 1, nullptr);
        m_bWakePosted = true;
    }
}

// Waits for the thread and must follow every background load that was started, since it is what
// makes the stream usable again. A suspended load has to be resumed or aborted first, or by
// another thread. Without a thread it just tells whether the last status was SUCCEEDED.
bool NiObjectStream::BackgroundLoadFinish()
{
    HANDLE hThread;
    {
        NiRecursiveLockScope kScope(m_kLock);
        hThread = m_hThread;
    }
    if (hThread) {
        // Waits without the lock, because the thread needs it at its checkpoints and to store its
        // final status.
        WaitForSingleObject(hThread, INFINITE);
        CloseHandle(hThread);
        NiRecursiveLockScope kScope(m_kLock);
        m_hThread = nullptr;
        // The thread reads this path, so it is freed only after the wait. The requests are cleared
        // as well, so they do not act on the next load.
        NiFreeBytes(m_pcBackgroundPath);
        m_pcBackgroundPath = nullptr;
        m_pvBackgroundData = nullptr;
        m_bAbortRequested = false;
        m_bSuspendRequested = false;
    }
    return BackgroundLoadGetStatus() == SUCCEEDED;
}
