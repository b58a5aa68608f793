#pragma once
// The object stream: reads and writes graphs of NiObjects as files (models and animations).
//
// File layout (every multi-byte value in the byte order named by the endian byte):
//   text line   "Talveri Object Stream, Version A.B.C.D" and LF; A-D decimal, 0-255
//   u8          byte order: 1 little-endian, 0 big-endian
//   u32         the version again, packed A.B.C.D (A in the top byte); must match the line
//   u32         object count N
//   u32         class-name count C (0 when N is 0, else 1..N)
//   C times     class name: u32 length (1..255) and the characters, no terminator
//   N times     u16 class index of object i (< C)
//   N times     u32 byte size of object i's record
//   versions after 20.1.0.0 only:
//     u32       string count S
//     S times   string: u32 length and the characters (length 0: the empty text)
//   N records   object i's record as its class's LoadBinary reads it, exactly its size
//   u32         top-level object count T (at most N), then T link ids (each < N)
// and nothing after. Link ids index the objects in file order; 0xFFFFFFFF is the null link.
// The reader refuses anything else: an unknown version or class name, a count or length
// past the end of the input, a record that reads past its size or leaves bytes unread, a
// link past the object count, trailing bytes. A refused file loads nothing and keeps nothing.
//
// Loading reads the records in order, creating each object (through the loader registered
// for its class name) just before its record, or when an earlier record refers to it by
// ReadObjectReference; then it resolves the links object by object, runs AfterLink from
// the last object to the first (objects that others own finish before their owners), and
// calls the post-load callbacks with each top-level object.
//
// Reads inside LoadBinary are bounded by the record: a read past it fails the load, reads
// after a failure answer 0 and do nothing, and the typed reads answer whether they read.
// Writes go to the writer's byte stream; a failed write fails the save.

#include "engine/system/NiHashMap.h"
#include "engine/system/NiMath.h"
#include "engine/system/NiMemory.h"
#include "engine/system/NiObject.h"
#include "engine/system/NiRecursiveLock.h"
#include "engine/system/NiSharedString.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <windows.h>

class NiByteStream;
class NiBoundSphere;
class NiColor;
class NiColorA;
class NiMatrix3;
class NiPoint3;
class NiQuaternion;
class NiTransform;

// The usual loader: a default-constructed object of the class.
template <class T> NiObject* NiCreateStreamObject()
{
    return new T;
}

// Registers that loader under the class's own name at once, for a program's own classes; the
// engine's libraries register theirs from their start-up (NiStreamLoaders.h).
#define NI_REGISTER_LOADER(classname) NiObjectStream::RegisterLoader(#classname, &NiCreateStreamObject<classname>)

class NiObjectStream : public NiMemObject
{
public:
    // The layout the engine's classes write; the oldest version the reader takes.
    static constexpr unsigned int CURRENT_VERSION = 0x14010003;
    static constexpr unsigned int OLDEST_VERSION = 0x04000000;
    static constexpr unsigned int NULL_LINK = 0xFFFFFFFFu;

    typedef NiObject* (*CreateFunction)();
    typedef void (*PostLoadCallback)(NiObjectStream& kStream, NiObject* pkTopObject);

    enum BackgroundLoadStatus
    {
        IDLE,
        LOADING,
        SUSPENDED,
        SUCCEEDED,
        FAILED,
        ABORTED
    };

    NiObjectStream();
    virtual ~NiObjectStream();
    NiObjectStream(const NiObjectStream&) = delete;
    NiObjectStream& operator=(const NiObjectStream&) = delete;

    // Loading replaces the top-level objects with the file's. False when the file cannot be
    // read or is refused; an object allocation that fails raises std::bad_alloc out of it.
    // Either way nothing of a failed load is kept.
    virtual bool Load(const char* pcPath);
    bool Load(NiByteStream* pkInput);
    bool LoadFromMemory(const void* pvData, size_t stSize);

    // Saving writes the top-level objects and everything they register.
    virtual bool Save(const char* pcPath);
    bool Save(NiByteStream* pkOutput);
    // The bytes in a new NiAllocBytes buffer that the caller frees with NiFreeBytes.
    bool SaveToMemory(char*& pcBuffer, unsigned int& uiSize);
    // The version written; classes write their current layout whatever it is, the stream
    // follows it where the engine core chooses a form by version (strings, group index).
    void SetSaveVersion(unsigned int uiVersion) { m_uiSaveVersion = uiVersion; }
    unsigned int GetSaveVersion() const { return m_uiSaveVersion; }
    void SetSaveLittleEndian(bool bLittle) { m_bSaveLittleEndian = bLittle; }

    // Top-level objects: after a load the file's, before a save the ones to write.
    unsigned int GetObjectCount() const;
    NiObject* GetObjectAt(unsigned int uiIndex) const;
    bool InsertObject(NiObject* pkObject);
    void RemoveObject(NiObject* pkObject);
    void RemoveAllObjects();

    // The version of the file being read or written.
    unsigned int GetFileVersion() const { return m_uiVersion; }

    // Reading, inside LoadBinary.
    bool Read(uint8_t& ucValue) { return ReadValue(&ucValue, 1); }
    bool Read(int8_t& cValue) { return ReadValue(&cValue, 1); }
    bool Read(uint16_t& usValue) { return ReadValue(&usValue, 2); }
    bool Read(int16_t& sValue) { return ReadValue(&sValue, 2); }
    bool Read(uint32_t& uiValue) { return ReadValue(&uiValue, 4); }
    bool Read(int32_t& iValue) { return ReadValue(&iValue, 4); }
    bool Read(float& fValue) { return ReadValue(&fValue, 4); }
    // One byte; anything but 0 is true.
    bool Read(bool& bValue);
    bool ReadArray(uint8_t* pucValues, unsigned int uiCount);
    bool ReadArray(uint16_t* pusValues, unsigned int uiCount);
    bool ReadArray(int16_t* psValues, unsigned int uiCount);
    bool ReadArray(uint32_t* puiValues, unsigned int uiCount);
    bool ReadArray(int32_t* piValues, unsigned int uiCount);
    bool ReadArray(float* pfValues, unsigned int uiCount);
    // Raw bytes laid out by component sizes (repeating), as the byte stream takes them.
    bool Read(void* pvBuffer, unsigned int uiBytes, const unsigned int* puiComponentSizes,
              unsigned int uiNumComponents);
    // A u32 count of elements that must fit in what is left of the record (uiElementSize
    // bytes each): read this before allocating for the elements.
    NI_HOT_INLINE bool ReadCount(unsigned int& uiCount, unsigned int uiElementSize)
    {
        if (!ReadValue(&uiCount, 4))
            return false;
        if (static_cast<uint64_t>(uiCount) * uiElementSize <= m_uiLimit - m_uiPosition)
            return true;
        m_bFailed = true;
        uiCount = 0;
        return false;
    }
    unsigned int GetRecordBytesLeft() const;

    bool Read(NiPoint3& kValue);
    bool Read(NiQuaternion& kValue);
    bool Read(NiMatrix3& kValue);
    bool Read(NiTransform& kValue);
    bool Read(NiColor& kValue);
    bool Read(NiColorA& kValue);
    bool Read(NiBoundSphere& kValue);

    // u32 length and the characters in a new NiAllocBytes buffer (terminated) that the
    // caller frees; null for a length below 1 or a failed read.
    char* ReadCString();
    // A string field in the file's form: indexed after 20.1.0.0, inline before.
    NI_HOT_INLINE bool ReadSharedString(NiSharedString& kString)
    {
        // The load's table has entries only in files that index their strings.
        if (m_uiLoadStrings && m_pcInPlace && !m_bFailed && 4 <= m_uiLimit - m_uiPosition) {
            uint32_t uiIndex;
            std::memcpy(&uiIndex, m_pcInPlace + m_uiPosition, 4);
            if (uiIndex < m_uiLoadStrings) {
                m_uiPosition += 4;
                // A reference the load took ahead for this entry, handed over without a locked
                // instruction; more are taken when they run out.
                if (m_puiLoadStringCredits[uiIndex]) {
                    --m_puiLoadStringCredits[uiIndex];
                    kString.Adopt(m_pkLoadStrings[uiIndex].GetHandle());
                } else {
                    TakeLoadString(uiIndex, kString);
                }
                return true;
            }
            if (uiIndex == NULL_LINK) {
                m_uiPosition += 4;
                kString = NiSharedString();
                return true;
            }
        }
        return ReadSharedStringChecked(kString);
    }
    // u32 index into the string table; 0xFFFFFFFF gives the null handle.
    bool ReadSharedStringIndexed(NiSharedString& kString);
    // u32 length and the characters; a length below 1 gives the null handle.
    bool ReadSharedStringInline(NiSharedString& kString);

    // Links: LoadBinary queues ids, ResolveLinks takes them back in the same order.
    NI_HOT_INLINE bool ReadLinkId()
    {
        if (m_puiLinkIn != m_puiLinkInEnd && m_pcInPlace && !m_bFailed && 4 <= m_uiLimit - m_uiPosition) {
            uint32_t uiId;
            std::memcpy(&uiId, m_pcInPlace + m_uiPosition, 4);
            if (uiId < m_uiLoadObjects || uiId == NULL_LINK) {
                m_uiPosition += 4;
                *m_puiLinkIn++ = uiId;
                return true;
            }
        }
        return QueueLinkId();
    }
    // u32 count (remembered for ReadLinkCount), then that many ids.
    NI_HOT_INLINE bool ReadLinkIdList()
    {
        // In place, with room queued for the count and the ids: taken without a call once every
        // id is known good (the checked read handles the rest from the same place).
        if (m_pcInPlace && !m_bFailed && m_puiCountIn != m_puiCountInEnd && 4 <= m_uiLimit - m_uiPosition) {
            const char* pcAt = m_pcInPlace + m_uiPosition;
            uint32_t uiCount;
            std::memcpy(&uiCount, pcAt, 4);
            if (uiCount <= (m_uiLimit - m_uiPosition - 4) / 4 &&
                uiCount <= static_cast<size_t>(m_puiLinkInEnd - m_puiLinkIn)) {
                bool bValid = true;
                for (unsigned int i = 0; i < uiCount; ++i) {
                    uint32_t uiId;
                    std::memcpy(&uiId, pcAt + 4 + 4 * i, 4);
                    bValid = bValid && (uiId < m_uiLoadObjects || uiId == NULL_LINK);
                    m_puiLinkIn[i] = uiId;
                }
                if (bValid) {
                    *m_puiCountIn++ = uiCount;
                    m_puiLinkIn += uiCount;
                    m_uiPosition += 4 + 4 * uiCount;
                    return true;
                }
            }
        }
        return ReadLinkIdListChecked();
    }
    void PushLinkCount(unsigned int uiCount);
    NI_HOT_INLINE unsigned int ReadLinkCount()
    {
        if (m_puiCountOut != m_puiCountOutEnd && !m_bFailed)
            return *m_puiCountOut++;
        m_bFailed = true;
        return 0;
    }
    // The object of the next queued id; null for the null link.
    NI_HOT_INLINE NiObject* ReadObjectLink()
    {
        if (m_puiLinkOut != m_puiLinkOutEnd && !m_bFailed) {
            uint32_t uiId = *m_puiLinkOut++;
            return uiId == NULL_LINK ? nullptr : m_ppkLoadObjects[uiId];
        }
        m_bFailed = true;
        return nullptr;
    }
    // The same, of class T or derived; any other class fails the load and answers null.
    template <class T> T* ReadObjectLinkAs()
    {
        NiObject* pkObject = ReadObjectLink();
        if (!pkObject)
            return nullptr;
        T* pkTyped = NiDynamicCast<T>(pkObject);
        if (!pkTyped)
            SetFailed();
        return pkTyped;
    }
    // Reads an id and answers at once the object with that index (null for the null link).
    NiObject* ReadObjectReference();
    template <class T> T* ReadObjectReferenceAs()
    {
        NiObject* pkObject = ReadObjectReference();
        if (!pkObject)
            return nullptr;
        T* pkTyped = NiDynamicCast<T>(pkObject);
        if (!pkTyped)
            SetFailed();
        return pkTyped;
    }

    // The flags word of the last time controller read from a file before 10.0.1.2.
    void SetOldControllerFlags(uint16_t usFlags) { m_usOldControllerFlags = usFlags; }
    uint16_t GetOldControllerFlags() const { return m_usOldControllerFlags; }

    // Marks the current load or save as failed (a class that finds its record invalid).
    void SetFailed() { m_bFailed = true; }
    bool HasFailed() const { return m_bFailed; }

    // Writing, inside RegisterForSave and SaveBinary. True when the object was registered
    // now; false when it already was (or is null, or no storage could be had).
    bool RegisterSaveObject(NiObject* pkObject);
    void RegisterSharedString(const NiSharedString& kString);

    void Write(uint8_t ucValue);
    void Write(int8_t cValue);
    void Write(uint16_t usValue);
    void Write(int16_t sValue);
    void Write(uint32_t uiValue);
    void Write(int32_t iValue);
    void Write(float fValue);
    void Write(bool bValue);
    void WriteArray(const uint8_t* pucValues, unsigned int uiCount);
    void WriteArray(const uint16_t* pusValues, unsigned int uiCount);
    void WriteArray(const int16_t* psValues, unsigned int uiCount);
    void WriteArray(const uint32_t* puiValues, unsigned int uiCount);
    void WriteArray(const int32_t* piValues, unsigned int uiCount);
    void WriteArray(const float* pfValues, unsigned int uiCount);
    void Write(const void* pvBuffer, unsigned int uiBytes, const unsigned int* puiComponentSizes,
               unsigned int uiNumComponents);

    void Write(const NiPoint3& kValue);
    // Components of magnitude at most 1e-8 (and not 0) become 0 in place before writing.
    void Write(NiQuaternion& kValue);
    void Write(const NiMatrix3& kValue);
    void Write(const NiTransform& kValue);
    void Write(const NiColor& kValue);
    void Write(const NiColorA& kValue);
    void Write(const NiBoundSphere& kValue);

    // u32 length and the characters (length 0 for null).
    void WriteCString(const char* pcText);
    // In the form of the save version: the string-table index (0xFFFFFFFF for the null
    // handle) after 20.1.0.0, else inline.
    void WriteSharedString(const NiSharedString& kString);
    void WriteLinkId(const NiObject* pkObject);
    // The id of a registered object; NULL_LINK for null or an object not registered.
    unsigned int GetLinkId(const NiObject* pkObject) const;

    // The loader registry. The class name must outlive its registration (a literal).
    static bool RegisterLoader(const char* pcClassName, CreateFunction pfnCreate);
    static void UnregisterLoader(const char* pcClassName);
    static CreateFunction GetLoader(const char* pcClassName);
    static bool AddPostLoadCallback(PostLoadCallback pfnCallback);
    static void RemovePostLoadCallback(PostLoadCallback pfnCallback);

    // Background load on a thread of its own; the stream is not used otherwise meanwhile
    // (Load and Save refuse). From memory, the bytes must stay until the load has finished.
    bool BackgroundLoadBegin(const char* pcPath);
    bool BackgroundLoadBeginFromMemory(const void* pvData, size_t stSize);
    BackgroundLoadStatus BackgroundLoadGetStatus() const;
    // The load parks before its next object until resumed (or aborted).
    void BackgroundLoadSuspend();
    void BackgroundLoadResume();
    // The load stops before its next object and keeps nothing.
    void BackgroundLoadAbort();
    // Waits for the load to end; true when it succeeded.
    bool BackgroundLoadFinish();

private:
    class LoadState;
    struct SaveState;

    bool LoadFrom(NiByteStream* pkInput);
    bool LoadHeader(LoadState& kState);
    bool LoadRecords(LoadState& kState);
    bool LinkRecords(LoadState& kState);
    bool LoadTopObjects(LoadState& kState);
    bool SaveTo(NiByteStream* pkOutput);
    void WriteHeaderAndRecords(SaveState& kState, NiByteStream* pkOutput);

    // The input's bytes taken in place when it has them; the input moved past what was taken.
    void TakeInputInPlace();
    void HandBackInput();
    bool ReadChecked(void* pvBuffer, unsigned int uiBytes, unsigned int uiComponentSize);
    // One value of uiBytes bytes: taken in place without a call when it can be.
    NI_HOT_INLINE bool ReadValue(void* pvValue, unsigned int uiBytes)
    {
        if (m_pcInPlace && !m_bFailed && uiBytes <= m_uiLimit - m_uiPosition) {
            std::memcpy(pvValue, m_pcInPlace + m_uiPosition, uiBytes);
            m_uiPosition += uiBytes;
            return true;
        }
        return ReadChecked(pvValue, uiBytes, uiBytes);
    }
    bool ReadChecked(void* pvBuffer, unsigned int uiBytes, const unsigned int* puiComponentSizes,
                     unsigned int uiNumComponents);
    void WriteChecked(const void* pvBuffer, unsigned int uiBytes, unsigned int uiComponentSize);
    void WriteChecked(const void* pvBuffer, unsigned int uiBytes, const unsigned int* puiComponentSizes,
                      unsigned int uiNumComponents);
    bool ReadStringCharacters(unsigned int uiLength, NiSharedString& kString);
    bool ReadSharedStringChecked(NiSharedString& kString);
    // Entry uiIndex of the load's table into kString when its references taken ahead ran out.
    void TakeLoadString(unsigned int uiIndex, NiSharedString& kString);
    // uiCount floats taken in place without a call when they can be.
    template <unsigned int uiCount> bool ReadFloats(float* pfValues);
    bool QueueLinkId();
    bool ReadLinkIdListChecked();
    bool AppendLinkCount(unsigned int uiCount);
    bool CheckpointBackground();
    bool IsBackgroundActive() const;
    bool StartBackground(char* pcPath, const void* pvData, size_t stSize);
    static DWORD WINAPI BackgroundProc(LPVOID pvStream);

    // Top-level objects (counted), guarded by m_kLock while a background load may publish.
    NiObject** m_ppkTopObjects;
    unsigned int m_uiTopCount;
    unsigned int m_uiTopCapacity;
    mutable NiRecursiveLock m_kLock;

    unsigned int m_uiVersion;
    unsigned int m_uiSaveVersion;
    bool m_bSaveLittleEndian;
    bool m_bFailed;
    uint16_t m_usOldControllerFlags;

    // Reading: the input, the position and the end of what may be read now. From a stream in
    // memory the bytes are taken in place (m_pcInPlace: the input's bytes from where the load
    // started) and the input is moved past them when it is handed back or its mode changes.
    NiByteStream* m_pkInput;
    unsigned int m_uiPosition;
    unsigned int m_uiLimit;
    const char* m_pcInPlace;
    unsigned int m_uiInputStart;
    LoadState* m_pkLoad;
    // The load's queued links and counts (LoadState holds the arrays). While a record is read,
    // its ids and counts go in at m_puiLinkIn and m_puiCountIn, up to the room at the ...InEnd
    // pointers (equal to them outside a record); while an object is linked, its own are taken
    // from m_puiLinkOut and m_puiCountOut up to the ...OutEnd pointers (equal outside).
    uint32_t* m_puiLinkIn;
    uint32_t* m_puiLinkInEnd;
    uint32_t* m_puiCountIn;
    uint32_t* m_puiCountInEnd;
    const uint32_t* m_puiLinkOut;
    const uint32_t* m_puiLinkOutEnd;
    const uint32_t* m_puiCountOut;
    const uint32_t* m_puiCountOutEnd;
    NiObject* const* m_ppkLoadObjects;
    unsigned int m_uiLoadObjects;
    // The load's string table, and for each entry the references to it that the load holds
    // beyond the table's own, to hand to the strings read (released with the table).
    const NiSharedString* m_pkLoadStrings;
    uint32_t* m_puiLoadStringCredits;
    unsigned int m_uiLoadStrings;

    // Writing.
    NiByteStream* m_pkOutput;
    SaveState* m_pkSave;

    // Background load.
    HANDLE m_hThread;
    HANDLE m_hWake;
    char* m_pcBackgroundPath;
    const void* m_pvBackgroundData;
    size_t m_stBackgroundSize;
    BackgroundLoadStatus m_eStatus;
    bool m_bSuspendRequested;
    bool m_bAbortRequested;
    bool m_bWaiting;
    bool m_bWakePosted;

public:
    // The next uiBytes bytes of the record in the input's own memory (in the file's byte order,
    // which is then the machine's), moved past; null when the input is not taken in place, the
    // load has failed or fewer bytes are left, with nothing read: the caller then reads them
    // through the typed reads, which fail the load where they must.
    NI_HOT_INLINE const char* ReadInPlace(unsigned int uiBytes)
    {
        if (!m_pcInPlace || m_bFailed || uiBytes > m_uiLimit - m_uiPosition)
            return nullptr;
        const char* pcBytes = m_pcInPlace + m_uiPosition;
        m_uiPosition += uiBytes;
        return pcBytes;
    }
};
