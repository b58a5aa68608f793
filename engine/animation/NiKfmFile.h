#pragma once
// The animation-state description of one actor, as a KFM file holds it: the model (NIF path and
// root name), the sequences (each one sequence inside a KF file) with the transitions between
// them, and named layer groups. Files are read in their text and binary forms and written in
// the binary form of version 2.1.0.0.
//
// Every map iterates bucket by bucket (key modulo 37), each chain from its newest key, and
// every listing, write order and first match follows it. The two default transitions are
// shared: a transition stored with kind KFM_KIND_DEFAULT_1 or KFM_KIND_DEFAULT_2 is one of them
// itself, never freed through the map that holds it.

#include "engine/system/NiByteStream.h"
#include "engine/system/NiHashMap.h"
#include "engine/system/NiRefHandle.h"
#include "engine/system/NiRefObject.h"
#include "engine/system/NiSharedString.h"

#include <cstdint>

enum KfmTransitionKind : uint32_t
{
    KFM_KIND_BLEND = 0,
    KFM_KIND_MORPH = 1,
    KFM_KIND_FADE = 2,
    KFM_KIND_CHAIN = 3,
    KFM_KIND_DEFAULT_1 = 4,
    KFM_KIND_DEFAULT_2 = 5,
    KFM_KIND_NONE = 6,
};

enum KfmResult
{
    KFM_OK = 0,
    KFM_NO_SEQUENCE = 2,
    KFM_NO_TRANSITION = 3,
    KFM_WRONG_KIND = 4,
    KFM_NO_KEY_PAIR = 5,
    KFM_NO_KEYS = 6,
    KFM_NO_CHAIN_STEP = 8,
    KFM_CHAIN_TOO_LONG = 10,
    KFM_NO_LAYER_GROUP = 11,
    KFM_CANNOT_OPEN = 13,
    KFM_BAD_FORMAT = 14,
    KFM_BAD_VERSION = 15,
    KFM_ENDIAN_MISMATCH = 16,
};

NI_DECLARE_HANDLE(NiKfmFile);

class NiKfmFile : public NiRefObject
{
public:
    // A growable array of plain values: items, capacity, count; doubles from 1.
    template <class T> class List
    {
    public:
        List() = default;
        ~List() { NiFreeBytes(m_pkItems); }
        List(const List&) = delete;
        List& operator=(const List&) = delete;

        unsigned int GetCount() const { return m_uiCount; }
        unsigned int GetCapacity() const { return m_uiCapacity; }
        T& operator[](unsigned int ui) { return m_pkItems[ui]; }
        const T& operator[](unsigned int ui) const { return m_pkItems[ui]; }
        // False (nothing added) when storage cannot be had.
        bool Append(const T& kItem);
        // The last item moves into the slot.
        void RemoveSwap(unsigned int ui) { m_pkItems[ui] = m_pkItems[--m_uiCount]; }
        // The items after the slot move up one.
        void RemoveKeepOrder(unsigned int ui);
        void Clear() { m_uiCount = 0; }

    private:
        T* m_pkItems = nullptr;
        unsigned int m_uiCapacity = 0;
        unsigned int m_uiCount = 0;
    };

    // The text key of the source sequence at which a blend may start (empty: at once) and the
    // text key of the destination to blend to.
    class TextKeyPair : public NiMemObject
    {
    public:
        TextKeyPair(const NiSharedString& kFromKey, const NiSharedString& kToKey) : m_kFromKey(kFromKey), m_kToKey(kToKey)
        {
        }
        NiSharedString m_kFromKey;
        NiSharedString m_kToKey;
    };

    struct ChainStep
    {
        uint32_t m_uiSequenceId;
        // -1.0: until the step's "end" key.
        float m_fSeconds;
    };

    class TransitionEntry : public NiMemObject
    {
    public:
        TransitionEntry(uint32_t uiKind, float fSeconds, uint32_t uiDefaultSlot = KFM_KIND_NONE);
        ~TransitionEntry();
        TransitionEntry(const TransitionEntry&) = delete;
        TransitionEntry& operator=(const TransitionEntry&) = delete;

        // The default slot of a shared default, else the kind: what files store.
        uint32_t EffectiveKind() const { return m_uiDefaultSlot != KFM_KIND_NONE ? m_uiDefaultSlot : m_uiKind; }
        bool IsShared() const;
        bool AppendKeyPair(const NiSharedString& kFromKey, const NiSharedString& kToKey);
        void ClearKeyPairs();

        uint32_t m_uiKind;
        float m_fSeconds;
        List<TextKeyPair*> m_kKeyPairs;
        List<ChainStep> m_kChainSteps;
        uint32_t m_uiDefaultSlot;
    };

    typedef NiHashMap<uint32_t, TransitionEntry*> TransitionMap;

    class SequenceEntry : public NiMemObject
    {
    public:
        SequenceEntry(uint32_t uiSequenceId, const char* pcKfPath, int32_t iKfIndex);
        // Frees the KF path and every transition that is not shared.
        ~SequenceEntry();
        SequenceEntry(const SequenceEntry&) = delete;
        SequenceEntry& operator=(const SequenceEntry&) = delete;

        TransitionEntry* FindTransition(uint32_t uiDestId) const;
        // Stores the transition for the destination, freeing the one it replaces unless shared.
        bool StoreTransition(uint32_t uiDestId, TransitionEntry* pkEntry);
        void DeleteTransition(uint32_t uiDestId);

        uint32_t m_uiSequenceId;
        char* m_pcKfPath;
        int32_t m_iKfIndex;
        TransitionMap m_kTransitions;
    };

    struct LayerGroupMember
    {
        uint32_t m_uiSequenceId;
        int32_t m_iLayer;
        float m_fWeight;
        float m_fEaseIn;
        float m_fEaseOut;
        // -2 as a signed value: none.
        uint32_t m_uiSyncSequenceId;
    };

    class LayerGroup : public NiMemObject
    {
    public:
        LayerGroup(uint32_t uiGroupId, const NiSharedString& kName) : m_uiGroupId(uiGroupId), m_kName(kName) {}

        uint32_t m_uiGroupId;
        NiSharedString m_kName;
        List<LayerGroupMember> m_kMembers;
    };

    static constexpr uint32_t NO_SYNC_SEQUENCE = static_cast<uint32_t>(-2);
    static constexpr uint32_t NO_FREE_ID = 0xFFFFFFFFu;
    static constexpr unsigned int CHAIN_LIMIT = 1000;
    // The version that the writer writes, packed.
    static constexpr uint32_t WRITE_VERSION = 0x02010000;

    explicit NiKfmFile(const char* pcFolder = nullptr);
    ~NiKfmFile() override;

    // Paths and lists.
    void SetFolder(const char* pcFolder);
    void SetBasePath(const char* pcFolder) { SetFolder(pcFolder); }
    const char* GetFolder() const { return m_pcFolder; }
    const char* GetNifPath() const { return m_pcNifPath; }
    const NiSharedString& GetRootName() const { return m_kRootName; }
    void SetNifPath(const char* pcPath);
    void SetRootName(const NiSharedString& kName) { m_kRootName = kName; }
    // Absolute paths in the scratch buffer, valid until the next resolve on this object; null
    // when there is no path, or the path is relative and no folder is set.
    const char* ResolveNifPath();
    const char* ResolveKfPath(uint32_t uiSequenceId);
    const char* JoinFolder(const char* pcPath, const char* pcFolder);
    // Arrays from NiAllocBytes that the caller frees with NiFreeBytes (null for none).
    void ListSequenceIds(uint32_t*& puiIds, unsigned int& uiCount) const;
    void ListLayerGroupIds(uint32_t*& puiIds, unsigned int& uiCount) const;
    uint32_t FirstFreeSequenceId() const;
    uint32_t FirstFreeLayerGroupId() const;
    unsigned int GetSequenceCount() const { return m_kSequences.GetCount(); }
    unsigned int GetLayerGroupCount() const { return m_kLayerGroups.GetCount(); }

    // Sequences.
    SequenceEntry* FindSequence(uint32_t uiSequenceId) const;
    int PutSequence(uint32_t uiSequenceId, const char* pcKfPath, int32_t iKfIndex);
    int SetSequenceKf(uint32_t uiSequenceId, const char* pcKfPath, int32_t iKfIndex);
    int RenumberSequence(uint32_t uiOldId, uint32_t uiNewId);
    int ChangeSequenceID(uint32_t uiOldId, uint32_t uiNewId) { return RenumberSequence(uiOldId, uiNewId); }
    int DeleteSequence(uint32_t uiSequenceId);

    // Transitions.
    TransitionEntry* FindTransition(uint32_t uiSrcId, uint32_t uiDestId) const;
    bool HasTransition(uint32_t uiSrcId, uint32_t uiDestId) const { return FindTransition(uiSrcId, uiDestId) != nullptr; }
    TransitionEntry* GetDefaultTransition(uint32_t uiSlot) const;
    int PutTransition(uint32_t uiSrcId, uint32_t uiDestId, uint32_t uiKind, float fSeconds);
    int ModifyTransition(uint32_t uiSrcId, uint32_t uiDestId, uint32_t uiKind, float fSeconds);
    int DeleteTransition(uint32_t uiSrcId, uint32_t uiDestId);
    int AppendKeyPair(uint32_t uiSrcId, uint32_t uiDestId, const NiSharedString& kFromKey,
                      const NiSharedString& kToKey);
    int DeleteKeyPair(uint32_t uiSrcId, uint32_t uiDestId, const NiSharedString& kFromKey,
                      const NiSharedString& kToKey);
    int ClearKeyPairs(uint32_t uiSrcId, uint32_t uiDestId);
    int AppendChainStep(uint32_t uiSrcId, uint32_t uiDestId, uint32_t uiStepId, float fSeconds);
    int DeleteChainStep(uint32_t uiSrcId, uint32_t uiDestId, uint32_t uiStepId);
    int ClearChainSteps(uint32_t uiSrcId, uint32_t uiDestId);
    // Whether the chain flattens to at most CHAIN_LIMIT sequence ids.
    bool ChainWithinLimit(uint32_t uiSrcId, uint32_t uiDestId, const TransitionEntry* pkEntry) const;

    // Layer groups.
    int PutLayerGroup(uint32_t uiGroupId, const NiSharedString& kName);
    LayerGroup* FindLayerGroup(uint32_t uiGroupId) const;
    int RenumberLayerGroup(uint32_t uiOldId, uint32_t uiNewId);
    int DeleteLayerGroup(uint32_t uiGroupId);
    int AppendGroupMember(uint32_t uiGroupId, uint32_t uiSequenceId, int32_t iLayer, float fWeight, float fEaseIn,
                          float fEaseOut, uint32_t uiSyncId);
    int DeleteGroupMember(uint32_t uiGroupId, uint32_t uiSequenceId);
    int ClearGroupMembers(uint32_t uiGroupId);

    // Files.
    int Open(const char* pcPath);
    int Load(const char* pcPath) { return Open(pcPath); }
    // Reads the header line and the body from a stream; the folder, when given, is set once
    // the header is accepted (a path up to and including its last backslash).
    int Read(NiByteStream& kStream, const char* pcPath = nullptr);
    int WriteFile(const char* pcPath, bool bBinary, uint8_t ucByteOrderFlag = 1);
    int ReadTextBody(NiByteStream& kStream, uint32_t uiVersion, bool bOlderExporter);
    int ReadBinaryBody(NiByteStream& kStream, uint32_t uiVersion);
    int WriteBinaryBody(NiByteStream& kStream);
    void RebasePaths(const char* pcNewFolder);
    // Chain steps of -1.0 before a blend whose single pair starts at "end" become 0.0.
    void FixChainDurations();

private:
    typedef NiHashMap<uint32_t, SequenceEntry*> SequenceMap;
    typedef NiHashMap<uint32_t, LayerGroup*> LayerGroupMap;

    void FlattenChain(uint32_t uiSrcId, uint32_t uiDestId, const TransitionEntry* pkEntry, List<uint32_t>& kIds) const;
    // KFM_OK and the transition, or the code for a missing source or transition.
    int LookupTransition(uint32_t uiSrcId, uint32_t uiDestId, TransitionEntry*& pkEntry) const;
    // The shared default for kind 4 or 5, else a new ordinary transition.
    TransitionEntry* MakeTransition(uint32_t uiKind, float fSeconds);
    const char* ResolvePath(const char* pcPath);
    void ClearAll();

    char* m_pcFolder;
    char* m_pcScratchPath;
    char* m_pcNifPath;
    NiSharedString m_kRootName;
    SequenceMap m_kSequences;
    LayerGroupMap m_kLayerGroups;
    TransitionEntry* m_pkDefault1;
    TransitionEntry* m_pkDefault2;
};

template <class T> bool NiKfmFile::List<T>::Append(const T& kItem)
{
    if (m_uiCount == m_uiCapacity) {
        unsigned int uiCapacity = m_uiCapacity ? m_uiCapacity * 2 : 1;
        if (uiCapacity <= m_uiCapacity)
            return false;
        T* pkItems = static_cast<T*>(NiReallocBytes(m_pkItems, sizeof(T) * static_cast<size_t>(uiCapacity)));
        if (!pkItems)
            return false;
        m_pkItems = pkItems;
        m_uiCapacity = uiCapacity;
    }
    m_pkItems[m_uiCount++] = kItem;
    return true;
}

template <class T> void NiKfmFile::List<T>::RemoveKeepOrder(unsigned int ui)
{
    for (unsigned int uj = ui + 1; uj < m_uiCount; ++uj)
        m_pkItems[uj - 1] = m_pkItems[uj];
    --m_uiCount;
}
