#pragma once
// Interned, reference-counted texts. Equal texts share one entry of the process-wide table,
// so two handles name the same text exactly when they are the same pointer, and names
// compare and sort by handle. A handle points at the characters; the u32 in front of them
// is the length. The null handle means "no text"; the empty text is an entry like any other.
//
// The table and every count in it are guarded by one lock, so handles may be made, copied
// and dropped on any thread.

#include <cstddef>
#include <cstdint>
#include <functional>

class NiSharedStringTable
{
public:
    // The entry for the text with one more reference, made when absent; null for a null
    // text or when storage cannot be had.
    static const char* Add(const char* pcText);
    // One more reference to a handle; null is ignored.
    static void IncRefCount(const char* pcHandle);
    // One reference fewer; the entry is freed when its count reaches zero. Null is ignored.
    static void Remove(const char* pcHandle);

    // Many texts under one hold of the lock: text i is the uiLengths[i] characters at
    // ppcTexts[i] (not terminated; it ends at its first NUL, as Add's text does), and its
    // handle, with uiRefs references (at least 1), goes to ppcHandles[i]. Answers how many
    // were entered: fewer than stCount when storage runs out, the rest left untouched.
    static size_t AddBatch(const char* const* ppcTexts, const uint32_t* puiLengths, size_t stCount, uint32_t uiRefs,
                           const char** ppcHandles);
    // uiRefs more references to a handle the caller holds one of; null is ignored.
    static void AddRefs(const char* pcHandle, uint32_t uiRefs);
    // uiRefs references fewer (the caller holds them all), as that many Removes.
    static void RemoveRefs(const char* pcHandle, uint32_t uiRefs);

    static uint32_t GetRefCount(const char* pcHandle);
    static uint32_t GetLength(const char* pcHandle);
    // Entries in the table.
    static size_t GetCount();
};

class NiSharedString
{
public:
    NiSharedString() : m_pcHandle(nullptr) {}
    NiSharedString(const char* pcText) : m_pcHandle(NiSharedStringTable::Add(pcText)) {}
    NiSharedString(const NiSharedString& kOther);
    NiSharedString(NiSharedString&& kOther) noexcept : m_pcHandle(kOther.m_pcHandle) { kOther.m_pcHandle = nullptr; }
    ~NiSharedString() { NiSharedStringTable::Remove(m_pcHandle); }

    NiSharedString& operator=(const NiSharedString& kOther);
    NiSharedString& operator=(NiSharedString&& kOther) noexcept;
    NiSharedString& operator=(const char* pcText);

    // Takes over one reference to pcHandle that the caller holds (counted already, from
    // AddBatch or AddRefs), letting go of the old text.
    void Adopt(const char* pcHandle)
    {
        const char* pcOld = m_pcHandle;
        m_pcHandle = pcHandle;
        if (pcOld)
            NiSharedStringTable::Remove(pcOld);
    }
    // Leaves the handle null without dropping its reference, which the caller now holds.
    const char* Disown()
    {
        const char* pcHandle = m_pcHandle;
        m_pcHandle = nullptr;
        return pcHandle;
    }

    // The characters, or null for the null handle.
    const char* c_str() const { return m_pcHandle; }
    const char* GetHandle() const { return m_pcHandle; }
    bool Exists() const { return m_pcHandle != nullptr; }
    explicit operator bool() const { return m_pcHandle != nullptr; }
    size_t GetLength() const { return NiSharedStringTable::GetLength(m_pcHandle); }

    bool operator==(const NiSharedString& kOther) const { return m_pcHandle == kOther.m_pcHandle; }
    bool operator!=(const NiSharedString& kOther) const { return m_pcHandle != kOther.m_pcHandle; }
    bool operator<(const NiSharedString& kOther) const
    {
        return std::less<const char*>()(m_pcHandle, kOther.m_pcHandle);
    }

private:
    const char* m_pcHandle;
};

// Drops the handle's reference and leaves it null.
void NiSharedStringRelease(NiSharedString& kString);
