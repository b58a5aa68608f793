/*
 * Holds a table of sequences, each with its transitions to other sequences, plus a table of layer
 * groups, and reads and writes them as a file. Open hands the stream to Read, which picks the text
 * or the binary body from the version line; both bodies create sequences and groups through the
 * same Put methods that callers use. The tables own their entries, except that transitions of a
 * default kind point at two entries owned by the file object, so code that frees a transition must
 * first ask IsShared. Relative paths are joined to the folder on demand, in one scratch buffer.
 */
#include "engine/animation/NiKfmFile.h"

#include "engine/system/NiMemory.h"
#include "engine/system/NiPath.h"
#include "engine/system/NiStringUtil.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// An owned copy from NiAllocBytes; null for null (or when storage cannot be had).
char* KfmCopyText(const char* pcText)
{
    if (!pcText)
        return nullptr;
    size_t stLength = std::strlen(pcText);
    char* pcCopy = static_cast<char*>(NiAllocBytes(stLength + 1));
    if (pcCopy)
        std::memcpy(pcCopy, pcText, stLength + 1);
    return pcCopy;
}

void KfmReplaceText(char*& pcOwned, const char* pcText)
{
    // The copy is made before the old text is freed, so pcText may point into pcOwned itself. When
    // storage cannot be had, pcOwned ends up null and the old text is gone.
    char* pcCopy = KfmCopyText(pcText);
    NiFreeBytes(pcOwned);
    pcOwned = pcCopy;
}

bool KfmIsEmpty(const NiSharedString& kKey)
{
    return !kKey.c_str() || kKey.c_str()[0] == '\0';
}

template <class TVAL> void KfmListIds(const NiHashMap<uint32_t, TVAL>& kMap, uint32_t*& puiIds, unsigned int& uiCount)
{
    // An empty map and a failed allocation both give null and 0. Otherwise the caller owns the
    // array, which comes from NiAllocBytes and lists the ids in the order of the map's walk, not
    // sorted.
    puiIds = nullptr;
    uiCount = 0;
    if (kMap.IsEmpty())
        return;
    puiIds = static_cast<uint32_t*>(NiAllocBytes(sizeof(uint32_t) * kMap.GetCount()));
    if (!puiIds)
        return;
    for (NiHashMapPos kPos = kMap.GetFirstPos(); kPos;) {
        uint32_t uiId = 0;
        TVAL pkValue = nullptr;
        kMap.GetNext(kPos, uiId, pkValue);
        puiIds[uiCount++] = uiId;
    }
}

template <class TVAL> uint32_t KfmFirstFreeId(const NiHashMap<uint32_t, TVAL>& kMap)
{
    // Ids from 0 to 59999 are searched, one bit each, which takes 60000 / 8 = 7500 bytes.
    const uint32_t uiLimit = 60000;
    if (kMap.IsEmpty())
        return 0;
    // One pass over the map marks the ids in use.
    uint8_t* pucUsed = static_cast<uint8_t*>(NiAllocBytes(uiLimit / 8));
    if (!pucUsed)
        throw std::bad_alloc();
    std::memset(pucUsed, 0, uiLimit / 8);
    for (NiHashMapPos kPos = kMap.GetFirstPos(); kPos;) {
        uint32_t uiId = 0;
        TVAL pkValue = nullptr;
        kMap.GetNext(kPos, uiId, pkValue);
        // Id 13 sets bit 5 of byte 1. The test must come first, since an id of 60000 or more lies
        // outside the 7500 bytes.
        if (uiId < uiLimit)
            pucUsed[uiId / 8] = static_cast<uint8_t>(pucUsed[uiId / 8] | (1u << (uiId % 8)));
    }
    // With ids 0, 1 and 3 in use the first byte is 00001011, so the search stops at 2. NO_FREE_ID
    // stays when all 60000 are taken.
    uint32_t uiFree = NiKfmFile::NO_FREE_ID;
    for (uint32_t ui = 0; ui < uiLimit && uiFree == NiKfmFile::NO_FREE_ID; ++ui) {
        if (!(pucUsed[ui / 8] & (1u << (ui % 8))))
            uiFree = ui;
    }
    NiFreeBytes(pucUsed);
    return uiFree;
}

} // namespace

NiKfmFile::TransitionEntry::TransitionEntry(uint32_t uiKind, float fSeconds, uint32_t uiDefaultSlot)
    : m_uiKind(uiKind), m_fSeconds(fSeconds), m_uiDefaultSlot(uiDefaultSlot)
{
}

NiKfmFile::TransitionEntry::~TransitionEntry()
{
    ClearKeyPairs();
}

bool NiKfmFile::TransitionEntry::IsShared() const
{
    // Tests the effective kind, not m_uiKind: a default entry holds an ordinary kind such as morph
    // in m_uiKind, yet it belongs to the file object and must not be freed with a sequence.
    uint32_t uiKind = EffectiveKind();
    return uiKind == KFM_KIND_DEFAULT_1 || uiKind == KFM_KIND_DEFAULT_2;
}

bool NiKfmFile::TransitionEntry::AppendKeyPair(const NiSharedString& kFromKey, const NiSharedString& kToKey)
{
    TextKeyPair* pkPair = new TextKeyPair(kFromKey, kToKey);
    // The list holds plain pointers, so a pair it could not take is freed here; otherwise the
    // entry owns it until ClearKeyPairs or DeleteKeyPair.
    if (m_kKeyPairs.Append(pkPair))
        return true;
    delete pkPair;
    return false;
}

void NiKfmFile::TransitionEntry::ClearKeyPairs()
{
    for (unsigned int ui = 0; ui < m_kKeyPairs.GetCount(); ++ui)
        delete m_kKeyPairs[ui];
    m_kKeyPairs.Clear();
}

NiKfmFile::SequenceEntry::SequenceEntry(uint32_t uiSequenceId, const char* pcKfPath, int32_t iKfIndex)
    : m_uiSequenceId(uiSequenceId), m_pcKfPath(KfmCopyText(pcKfPath)), m_iKfIndex(iKfIndex)
{
}

NiKfmFile::SequenceEntry::~SequenceEntry()
{
    // Frees the entries this sequence owns; the map holds plain pointers, and shared defaults
    // outlive the sequence.
    for (NiHashMapPos kPos = m_kTransitions.GetFirstPos(); kPos;) {
        uint32_t uiDest = 0;
        TransitionEntry* pkEntry = nullptr;
        m_kTransitions.GetNext(kPos, uiDest, pkEntry);
        if (!pkEntry->IsShared())
            delete pkEntry;
    }
    NiFreeBytes(m_pcKfPath);
}

NiKfmFile::TransitionEntry* NiKfmFile::SequenceEntry::FindTransition(uint32_t uiDestId) const
{
    TransitionEntry* pkEntry = nullptr;
    m_kTransitions.GetAt(uiDestId, pkEntry);
    return pkEntry;
}

// Takes over pkEntry whatever the outcome: on failure a non-shared entry is deleted here, so the
// caller must not touch or free it after false. On success an entry formerly under the same
// destination is freed unless it is shared or is pkEntry itself.
bool NiKfmFile::SequenceEntry::StoreTransition(uint32_t uiDestId, TransitionEntry* pkEntry)
{
    // Looked up before SetAt, which overwrites the map's pointer to the old entry.
    TransitionEntry* pkOld = FindTransition(uiDestId);
    if (!m_kTransitions.SetAt(uiDestId, pkEntry)) {
        if (!pkEntry->IsShared())
            delete pkEntry;
        return false;
    }
    if (pkOld && pkOld != pkEntry && !pkOld->IsShared())
        delete pkOld;
    return true;
}

void NiKfmFile::SequenceEntry::DeleteTransition(uint32_t uiDestId)
{
    TransitionEntry* pkEntry = FindTransition(uiDestId);
    if (!pkEntry)
        return;
    m_kTransitions.Remove(uiDestId);
    if (!pkEntry->IsShared())
        delete pkEntry;
}

NiKfmFile::NiKfmFile(const char* pcFolder)
    : m_pcFolder(nullptr), m_pcScratchPath(nullptr), m_pcNifPath(nullptr), m_pkDefault1(nullptr), m_pkDefault2(nullptr)
{
    // A failed allocation must not leave the first default behind.
    try {
        // Both start at 0.25 seconds, one as morph and one as fade. ReadBinaryBody overwrites kind
        // and duration with the file's values, while the slot in the third argument stays.
        m_pkDefault1 = new TransitionEntry(KFM_KIND_MORPH, 0.25f, KFM_KIND_DEFAULT_1);
        m_pkDefault2 = new TransitionEntry(KFM_KIND_FADE, 0.25f, KFM_KIND_DEFAULT_2);
    } catch (...) {
        delete m_pkDefault1;
        throw;
    }
    m_pcFolder = KfmCopyText(pcFolder);
}

NiKfmFile::~NiKfmFile()
{
    // Must come before the defaults are deleted: each sequence's destructor asks IsShared of its
    // transitions, and some of these may be the defaults.
    ClearAll();
    delete m_pkDefault1;
    delete m_pkDefault2;
    NiFreeBytes(m_pcFolder);
    NiFreeBytes(m_pcScratchPath);
    NiFreeBytes(m_pcNifPath);
}

void NiKfmFile::ClearAll()
{
    // The entries are freed during the walk and the map is emptied after it, so the walk never
    // runs over a changing map. Folder, model path, root name and the defaults' values are kept.
    for (NiHashMapPos kPos = m_kSequences.GetFirstPos(); kPos;) {
        uint32_t uiId = 0;
        SequenceEntry* pkEntry = nullptr;
        m_kSequences.GetNext(kPos, uiId, pkEntry);
        delete pkEntry;
    }
    m_kSequences.RemoveAll();
    for (NiHashMapPos kPos = m_kLayerGroups.GetFirstPos(); kPos;) {
        uint32_t uiId = 0;
        LayerGroup* pkGroup = nullptr;
        m_kLayerGroups.GetNext(kPos, uiId, pkGroup);
        delete pkGroup;
    }
    m_kLayerGroups.RemoveAll();
}

void NiKfmFile::SetFolder(const char* pcFolder)
{
    KfmReplaceText(m_pcFolder, pcFolder);
}

void NiKfmFile::SetNifPath(const char* pcPath)
{
    KfmReplaceText(m_pcNifPath, pcPath);
}

// Puts folder, a slash and path into the scratch buffer, which the next call frees, so a caller
// must use or copy the result before resolving another path. The slash is added even after a
// folder ending in a backslash: "C:\chars\" and "walk.kf" give "C:\chars\/walk.kf", and
// KfmRelativePath strips that slash again. A null or empty folder gives a plain copy of the path.
const char* NiKfmFile::JoinFolder(const char* pcPath, const char* pcFolder)
{
    // Freed before the new text is built, so pcPath and pcFolder must not point into the scratch
    // buffer.
    NiFreeBytes(m_pcScratchPath);
    m_pcScratchPath = nullptr;
    if (!pcPath)
        return nullptr;
    if (!pcFolder || !*pcFolder) {
        m_pcScratchPath = KfmCopyText(pcPath);
        return m_pcScratchPath;
    }
    size_t stFolder = std::strlen(pcFolder);
    size_t stPath = std::strlen(pcPath);
    m_pcScratchPath = static_cast<char*>(NiAllocBytes(stFolder + 1 + stPath + 1));
    if (!m_pcScratchPath)
        return nullptr;
    std::memcpy(m_pcScratchPath, pcFolder, stFolder);
    m_pcScratchPath[stFolder] = '/';
    std::memcpy(m_pcScratchPath + stFolder + 1, pcPath, stPath + 1);
    return m_pcScratchPath;
}

const char* NiKfmFile::ResolvePath(const char* pcPath)
{
    if (!pcPath)
        return nullptr;
    // A colon anywhere or two leading backslashes mark an absolute path; it is returned as the
    // caller's own pointer, not as a copy in the scratch buffer.
    if (std::strchr(pcPath, ':') || (pcPath[0] == '\\' && pcPath[1] == '\\'))
        return pcPath;
    // Without a folder a relative path cannot be resolved and null is returned; an empty folder
    // still works, as JoinFolder then copies the path.
    if (!m_pcFolder)
        return nullptr;
    return JoinFolder(pcPath, m_pcFolder);
}

const char* NiKfmFile::ResolveNifPath()
{
    return ResolvePath(m_pcNifPath);
}

const char* NiKfmFile::ResolveKfPath(uint32_t uiSequenceId)
{
    SequenceEntry* pkEntry = FindSequence(uiSequenceId);
    return pkEntry ? ResolvePath(pkEntry->m_pcKfPath) : nullptr;
}

void NiKfmFile::ListSequenceIds(uint32_t*& puiIds, unsigned int& uiCount) const
{
    KfmListIds(m_kSequences, puiIds, uiCount);
}

void NiKfmFile::ListLayerGroupIds(uint32_t*& puiIds, unsigned int& uiCount) const
{
    KfmListIds(m_kLayerGroups, puiIds, uiCount);
}

uint32_t NiKfmFile::FirstFreeSequenceId() const
{
    return KfmFirstFreeId(m_kSequences);
}

uint32_t NiKfmFile::FirstFreeLayerGroupId() const
{
    return KfmFirstFreeId(m_kLayerGroups);
}

NiKfmFile::SequenceEntry* NiKfmFile::FindSequence(uint32_t uiSequenceId) const
{
    SequenceEntry* pkEntry = nullptr;
    m_kSequences.GetAt(uiSequenceId, pkEntry);
    return pkEntry;
}

// Replaces an entry of the same id, transitions included; SetSequenceKf changes the path and keeps
// them. The old entry is freed only after the map took the new one, so a failure leaves the table
// as it was.
int NiKfmFile::PutSequence(uint32_t uiSequenceId, const char* pcKfPath, int32_t iKfIndex)
{
    SequenceEntry* pkOld = FindSequence(uiSequenceId);
    SequenceEntry* pkEntry = new SequenceEntry(uiSequenceId, pcKfPath, iKfIndex);
    if (!m_kSequences.SetAt(uiSequenceId, pkEntry)) {
        delete pkEntry;
        throw std::bad_alloc();
    }
    delete pkOld;
    return KFM_OK;
}

int NiKfmFile::SetSequenceKf(uint32_t uiSequenceId, const char* pcKfPath, int32_t iKfIndex)
{
    SequenceEntry* pkEntry = FindSequence(uiSequenceId);
    if (!pkEntry)
        return KFM_NO_SEQUENCE;
    KfmReplaceText(pkEntry->m_pcKfPath, pcKfPath);
    pkEntry->m_iKfIndex = iKfIndex;
    return KFM_OK;
}

// Moves a sequence to a new id and rewrites the references to the old one: transition
// destinations, chain steps, group members and their sync ids. A sequence already under the new id
// is replaced, and so is a transition to it when the same source has one to the old id as well.
int NiKfmFile::RenumberSequence(uint32_t uiOldId, uint32_t uiNewId)
{
    SequenceEntry* pkEntry = FindSequence(uiOldId);
    if (!pkEntry)
        return KFM_NO_SEQUENCE;
    m_kSequences.Remove(uiOldId);
    pkEntry->m_uiSequenceId = uiNewId;
    // An entry already under the new id is dropped with its place.
    SequenceEntry* pkReplaced = uiNewId != uiOldId ? FindSequence(uiNewId) : nullptr;
    if (!m_kSequences.SetAt(uiNewId, pkEntry)) {
        pkEntry->m_uiSequenceId = uiOldId;
        m_kSequences.SetAt(uiOldId, pkEntry);
        throw std::bad_alloc();
    }
    delete pkReplaced;

    for (NiHashMapPos kPos = m_kSequences.GetFirstPos(); kPos;) {
        uint32_t uiId = 0;
        SequenceEntry* pkSequence = nullptr;
        m_kSequences.GetNext(kPos, uiId, pkSequence);
        if (TransitionEntry* pkMoved = pkSequence->FindTransition(uiOldId)) {
            // Taken out without being freed, as the same pointer goes back in under the new id.
            pkSequence->m_kTransitions.Remove(uiOldId);
            pkSequence->StoreTransition(uiNewId, pkMoved);
        }
        for (NiHashMapPos kInner = pkSequence->m_kTransitions.GetFirstPos(); kInner;) {
            uint32_t uiDest = 0;
            TransitionEntry* pkTransition = nullptr;
            pkSequence->m_kTransitions.GetNext(kInner, uiDest, pkTransition);
            // Steps are rewritten for each kind, not just for chains, since an entry turned into
            // another kind by ModifyTransition keeps its steps.
            for (unsigned int ui = 0; ui < pkTransition->m_kChainSteps.GetCount(); ++ui) {
                if (pkTransition->m_kChainSteps[ui].m_uiSequenceId == uiOldId)
                    pkTransition->m_kChainSteps[ui].m_uiSequenceId = uiNewId;
            }
        }
    }
    for (NiHashMapPos kPos = m_kLayerGroups.GetFirstPos(); kPos;) {
        uint32_t uiId = 0;
        LayerGroup* pkGroup = nullptr;
        m_kLayerGroups.GetNext(kPos, uiId, pkGroup);
        for (unsigned int ui = 0; ui < pkGroup->m_kMembers.GetCount(); ++ui) {
            LayerGroupMember& kMember = pkGroup->m_kMembers[ui];
            if (kMember.m_uiSequenceId == uiOldId)
                kMember.m_uiSequenceId = uiNewId;
            if (kMember.m_uiSyncSequenceId == uiOldId)
                kMember.m_uiSyncSequenceId = uiNewId;
        }
    }
    return KFM_OK;
}

int NiKfmFile::DeleteSequence(uint32_t uiSequenceId)
{
    SequenceEntry* pkEntry = FindSequence(uiSequenceId);
    if (!pkEntry)
        return KFM_NO_SEQUENCE;
    m_kSequences.Remove(uiSequenceId);
    // Its own outgoing transitions go with it; the loops below remove what other sequences and the
    // groups hold that names it.
    delete pkEntry;

    for (NiHashMapPos kPos = m_kSequences.GetFirstPos(); kPos;) {
        uint32_t uiId = 0;
        SequenceEntry* pkSequence = nullptr;
        m_kSequences.GetNext(kPos, uiId, pkSequence);
        pkSequence->DeleteTransition(uiSequenceId);
        // Chains naming the sequence go too; collected first, the map changes as they go.
        List<uint32_t> kDoomed;
        for (NiHashMapPos kInner = pkSequence->m_kTransitions.GetFirstPos(); kInner;) {
            uint32_t uiDest = 0;
            TransitionEntry* pkTransition = nullptr;
            pkSequence->m_kTransitions.GetNext(kInner, uiDest, pkTransition);
            if (pkTransition->m_uiKind != KFM_KIND_CHAIN)
                continue;
            for (unsigned int ui = 0; ui < pkTransition->m_kChainSteps.GetCount(); ++ui) {
                if (pkTransition->m_kChainSteps[ui].m_uiSequenceId == uiSequenceId) {
                    if (!kDoomed.Append(uiDest))
                        throw std::bad_alloc();
                    break;
                }
            }
        }
        for (unsigned int ui = 0; ui < kDoomed.GetCount(); ++ui)
            pkSequence->DeleteTransition(kDoomed[ui]);
    }
    for (NiHashMapPos kPos = m_kLayerGroups.GetFirstPos(); kPos;) {
        uint32_t uiId = 0;
        LayerGroup* pkGroup = nullptr;
        m_kLayerGroups.GetNext(kPos, uiId, pkGroup);
        for (unsigned int ui = 0; ui < pkGroup->m_kMembers.GetCount();) {
            // RemoveSwap fills the gap with another member, so ui advances only when nothing was
            // removed. The order of the members is not kept.
            if (pkGroup->m_kMembers[ui].m_uiSequenceId == uiSequenceId)
                pkGroup->m_kMembers.RemoveSwap(ui);
            else
                ++ui;
        }
    }
    return KFM_OK;
}

NiKfmFile::TransitionEntry* NiKfmFile::FindTransition(uint32_t uiSrcId, uint32_t uiDestId) const
{
    SequenceEntry* pkEntry = FindSequence(uiSrcId);
    return pkEntry ? pkEntry->FindTransition(uiDestId) : nullptr;
}

int NiKfmFile::LookupTransition(uint32_t uiSrcId, uint32_t uiDestId, TransitionEntry*& pkEntry) const
{
    SequenceEntry* pkSequence = FindSequence(uiSrcId);
    if (!pkSequence)
        return KFM_NO_SEQUENCE;
    pkEntry = pkSequence->FindTransition(uiDestId);
    // Tells a missing source sequence from a missing transition, which FindTransition cannot.
    // Callers return early on any nonzero result, so KFM_OK has to stay 0.
    return pkEntry ? KFM_OK : KFM_NO_TRANSITION;
}

NiKfmFile::TransitionEntry* NiKfmFile::GetDefaultTransition(uint32_t uiSlot) const
{
    if (uiSlot == KFM_KIND_DEFAULT_1)
        return m_pkDefault1;
    if (uiSlot == KFM_KIND_DEFAULT_2)
        return m_pkDefault2;
    return nullptr;
}

NiKfmFile::TransitionEntry* NiKfmFile::MakeTransition(uint32_t uiKind, float fSeconds)
{
    // For a default kind fSeconds is ignored and the shared entry is returned, so its duration is
    // the one set for all its users.
    if (TransitionEntry* pkDefault = GetDefaultTransition(uiKind))
        return pkDefault;
    return new TransitionEntry(uiKind, fSeconds);
}

int NiKfmFile::PutTransition(uint32_t uiSrcId, uint32_t uiDestId, uint32_t uiKind, float fSeconds)
{
    SequenceEntry* pkEntry = FindSequence(uiSrcId);
    if (!pkEntry)
        return KFM_NO_SEQUENCE;
    // StoreTransition has already freed a new entry when it returns false, so nothing is left to
    // clean up before the throw.
    if (!pkEntry->StoreTransition(uiDestId, MakeTransition(uiKind, fSeconds)))
        throw std::bad_alloc();
    return KFM_OK;
}

// Changes kind and duration in place where it can. Going to or from a default kind needs another
// object, since writing into the shared entry would change each transition that uses it;
// StoreTransition then frees the replaced entry if this sequence owned it. Key pairs and chain
// steps survive only the in-place change.
int NiKfmFile::ModifyTransition(uint32_t uiSrcId, uint32_t uiDestId, uint32_t uiKind, float fSeconds)
{
    TransitionEntry* pkEntry = nullptr;
    if (int iResult = LookupTransition(uiSrcId, uiDestId, pkEntry))
        return iResult;
    SequenceEntry* pkSequence = FindSequence(uiSrcId);
    bool bToDefault = uiKind == KFM_KIND_DEFAULT_1 || uiKind == KFM_KIND_DEFAULT_2;
    if (uiKind != pkEntry->EffectiveKind()) {
        if (bToDefault || pkEntry->IsShared()) {
            // Kept the shared entry's duration when leaving a default for an ordinary kind.
            pkEntry = MakeTransition(uiKind, pkEntry->m_fSeconds);
            if (!pkSequence->StoreTransition(uiDestId, pkEntry))
                throw std::bad_alloc();
        } else {
            pkEntry->m_uiKind = uiKind;
        }
    }
    // A default keeps its own duration, so fSeconds applies to ordinary kinds only. For these
    // pkEntry is no shared entry any more, and the write touches this transition alone.
    if (!bToDefault)
        pkEntry->m_fSeconds = fSeconds;
    return KFM_OK;
}

int NiKfmFile::DeleteTransition(uint32_t uiSrcId, uint32_t uiDestId)
{
    TransitionEntry* pkEntry = nullptr;
    if (int iResult = LookupTransition(uiSrcId, uiDestId, pkEntry))
        return iResult;
    FindSequence(uiSrcId)->DeleteTransition(uiDestId);
    return KFM_OK;
}

int NiKfmFile::AppendKeyPair(uint32_t uiSrcId, uint32_t uiDestId, const NiSharedString& kFromKey,
                             const NiSharedString& kToKey)
{
    TransitionEntry* pkEntry = nullptr;
    if (int iResult = LookupTransition(uiSrcId, uiDestId, pkEntry))
        return iResult;
    if (pkEntry->m_uiKind != KFM_KIND_BLEND)
        return KFM_WRONG_KIND;
    // One side may be empty, but a pair without either key is refused.
    if (KfmIsEmpty(kFromKey) && KfmIsEmpty(kToKey))
        return KFM_NO_KEYS;
    if (!pkEntry->AppendKeyPair(kFromKey, kToKey))
        throw std::bad_alloc();
    return KFM_OK;
}

int NiKfmFile::DeleteKeyPair(uint32_t uiSrcId, uint32_t uiDestId, const NiSharedString& kFromKey,
                             const NiSharedString& kToKey)
{
    TransitionEntry* pkEntry = nullptr;
    if (int iResult = LookupTransition(uiSrcId, uiDestId, pkEntry))
        return iResult;
    if (KfmIsEmpty(kFromKey) && KfmIsEmpty(kToKey))
        return KFM_NO_KEYS;
    List<TextKeyPair*>& kPairs = pkEntry->m_kKeyPairs;
    for (unsigned int ui = 0; ui < kPairs.GetCount(); ++ui) {
        // Both keys must match; the first such pair goes and a duplicate of it stays. RemoveSwap
        // does not keep the order of the rest.
        if (kPairs[ui]->m_kFromKey == kFromKey && kPairs[ui]->m_kToKey == kToKey) {
            delete kPairs[ui];
            kPairs.RemoveSwap(ui);
            return KFM_OK;
        }
    }
    return KFM_NO_KEY_PAIR;
}

int NiKfmFile::ClearKeyPairs(uint32_t uiSrcId, uint32_t uiDestId)
{
    TransitionEntry* pkEntry = nullptr;
    if (int iResult = LookupTransition(uiSrcId, uiDestId, pkEntry))
        return iResult;
    pkEntry->ClearKeyPairs();
    return KFM_OK;
}

int NiKfmFile::AppendChainStep(uint32_t uiSrcId, uint32_t uiDestId, uint32_t uiStepId, float fSeconds)
{
    TransitionEntry* pkEntry = nullptr;
    if (int iResult = LookupTransition(uiSrcId, uiDestId, pkEntry))
        return iResult;
    if (pkEntry->m_uiKind != KFM_KIND_CHAIN)
        return KFM_WRONG_KIND;
    if (!pkEntry->m_kChainSteps.Append(ChainStep{uiStepId, fSeconds}))
        throw std::bad_alloc();
    // Checked after the append, since the limit counts ids of nested chains that only a walk of
    // the complete chain finds; a step too many is taken off the end again. A chain from 1 to 2
    // given step 2 is caught too: the transition from 1 to 2 is the chain itself, so the walk runs
    // into the limit.
    if (!ChainWithinLimit(uiSrcId, uiDestId, pkEntry)) {
        pkEntry->m_kChainSteps.RemoveKeepOrder(pkEntry->m_kChainSteps.GetCount() - 1);
        return KFM_CHAIN_TOO_LONG;
    }
    return KFM_OK;
}

int NiKfmFile::DeleteChainStep(uint32_t uiSrcId, uint32_t uiDestId, uint32_t uiStepId)
{
    TransitionEntry* pkEntry = nullptr;
    if (int iResult = LookupTransition(uiSrcId, uiDestId, pkEntry))
        return iResult;
    List<ChainStep>& kSteps = pkEntry->m_kChainSteps;
    for (unsigned int ui = 0; ui < kSteps.GetCount(); ++ui) {
        if (kSteps[ui].m_uiSequenceId == uiStepId) {
            // Steps form an ordered path, so the rest close up without a swap. Only the first
            // match goes.
            kSteps.RemoveKeepOrder(ui);
            return KFM_OK;
        }
    }
    return KFM_NO_CHAIN_STEP;
}

int NiKfmFile::ClearChainSteps(uint32_t uiSrcId, uint32_t uiDestId)
{
    TransitionEntry* pkEntry = nullptr;
    if (int iResult = LookupTransition(uiSrcId, uiDestId, pkEntry))
        return iResult;
    pkEntry->m_kChainSteps.Clear();
    return KFM_OK;
}

// Appends the ids along the chain: source, steps, destination. A step reached through a chain of
// its own is expanded in place. A chain from 1 to 4 over 2 and 3 gives 1, 2, 3, 4; if 2 to 3 is a
// chain over 5, the list is 1, 2, 2, 5, 3, 4, so the start of a nested chain is counted twice.
void NiKfmFile::FlattenChain(uint32_t uiSrcId, uint32_t uiDestId, const TransitionEntry* pkEntry,
                             List<uint32_t>& kIds) const
{
    // The count test ends the recursion when chains lead into each other: each level appends its
    // source before going deeper, so the list must pass the limit. An empty chain or another kind
    // adds nothing.
    if (!pkEntry || pkEntry->m_uiKind != KFM_KIND_CHAIN || kIds.GetCount() > CHAIN_LIMIT ||
        pkEntry->m_kChainSteps.GetCount() == 0)
        return;
    if (!kIds.Append(uiSrcId))
        throw std::bad_alloc();
    uint32_t uiPrev = uiSrcId;
    for (unsigned int ui = 0; ui < pkEntry->m_kChainSteps.GetCount(); ++ui) {
        uint32_t uiStep = pkEntry->m_kChainSteps[ui].m_uiSequenceId;
        const TransitionEntry* pkInner = FindTransition(uiPrev, uiStep);
        if (pkInner && pkInner->m_uiKind == KFM_KIND_CHAIN)
            FlattenChain(uiPrev, uiStep, pkInner, kIds);
        else if (!kIds.Append(uiStep))
            throw std::bad_alloc();
        uiPrev = uiStep;
    }
    if (!kIds.Append(uiDestId))
        throw std::bad_alloc();
}

bool NiKfmFile::ChainWithinLimit(uint32_t uiSrcId, uint32_t uiDestId, const TransitionEntry* pkEntry) const
{
    List<uint32_t> kIds;
    FlattenChain(uiSrcId, uiDestId, pkEntry, kIds);
    return kIds.GetCount() <= CHAIN_LIMIT;
}

// Replaces the duration -1, which ReadTextBody gives each chain step, by 0 where the step's onward
// transition is a blend with a single key pair starting at "end"; other steps keep -1. It needs
// the complete table, so it runs after the last line is read.
void NiKfmFile::FixChainDurations()
{
    for (NiHashMapPos kPos = m_kSequences.GetFirstPos(); kPos;) {
        uint32_t uiId = 0;
        SequenceEntry* pkSequence = nullptr;
        m_kSequences.GetNext(kPos, uiId, pkSequence);
        for (NiHashMapPos kInner = pkSequence->m_kTransitions.GetFirstPos(); kInner;) {
            uint32_t uiDest = 0;
            TransitionEntry* pkEntry = nullptr;
            pkSequence->m_kTransitions.GetNext(kInner, uiDest, pkEntry);
            if (pkEntry->m_uiKind != KFM_KIND_CHAIN)
                continue;
            List<ChainStep>& kSteps = pkEntry->m_kChainSteps;
            for (unsigned int ui = 0; ui < kSteps.GetCount(); ++ui) {
                if (kSteps[ui].m_fSeconds != -1.0f)
                    continue;
                // The onward sequence is the next step, or the destination after the last: in a
                // chain to 4 over 2 and 3, step 2 looks at the transition from 2 to 3 and step 3
                // at the one from 3 to 4.
                uint32_t uiNext = ui + 1 < kSteps.GetCount() ? kSteps[ui + 1].m_uiSequenceId : uiDest;
                const TransitionEntry* pkNext = FindTransition(kSteps[ui].m_uiSequenceId, uiNext);
                if (pkNext && pkNext->m_uiKind == KFM_KIND_BLEND && pkNext->m_kKeyPairs.GetCount() == 1 &&
                    pkNext->m_kKeyPairs[0]->m_kFromKey.c_str() &&
                    std::strcmp(pkNext->m_kKeyPairs[0]->m_kFromKey.c_str(), "end") == 0)
                    kSteps[ui].m_fSeconds = 0.0f;
            }
        }
    }
}

int NiKfmFile::PutLayerGroup(uint32_t uiGroupId, const NiSharedString& kName)
{
    LayerGroup* pkOld = FindLayerGroup(uiGroupId);
    LayerGroup* pkGroup = new LayerGroup(uiGroupId, kName);
    if (!m_kLayerGroups.SetAt(uiGroupId, pkGroup)) {
        delete pkGroup;
        throw std::bad_alloc();
    }
    delete pkOld;
    return KFM_OK;
}

NiKfmFile::LayerGroup* NiKfmFile::FindLayerGroup(uint32_t uiGroupId) const
{
    LayerGroup* pkGroup = nullptr;
    m_kLayerGroups.GetAt(uiGroupId, pkGroup);
    return pkGroup;
}

int NiKfmFile::RenumberLayerGroup(uint32_t uiOldId, uint32_t uiNewId)
{
    LayerGroup* pkGroup = FindLayerGroup(uiOldId);
    if (!pkGroup)
        return KFM_NO_LAYER_GROUP;
    m_kLayerGroups.Remove(uiOldId);
    pkGroup->m_uiGroupId = uiNewId;
    if (!m_kLayerGroups.SetAt(uiNewId, pkGroup)) {
        pkGroup->m_uiGroupId = uiOldId;
        m_kLayerGroups.SetAt(uiOldId, pkGroup);
        throw std::bad_alloc();
    }
    return KFM_OK;
}

int NiKfmFile::DeleteLayerGroup(uint32_t uiGroupId)
{
    LayerGroup* pkGroup = FindLayerGroup(uiGroupId);
    if (!pkGroup)
        return KFM_NO_LAYER_GROUP;
    m_kLayerGroups.Remove(uiGroupId);
    delete pkGroup;
    return KFM_OK;
}

int NiKfmFile::AppendGroupMember(uint32_t uiGroupId, uint32_t uiSequenceId, int32_t iLayer, float fWeight,
                                 float fEaseIn, float fEaseOut, uint32_t uiSyncId)
{
    LayerGroup* pkGroup = FindLayerGroup(uiGroupId);
    if (!pkGroup)
        return KFM_NO_LAYER_GROUP;
    if (!pkGroup->m_kMembers.Append(LayerGroupMember{uiSequenceId, iLayer, fWeight, fEaseIn, fEaseOut, uiSyncId}))
        throw std::bad_alloc();
    return KFM_OK;
}

int NiKfmFile::DeleteGroupMember(uint32_t uiGroupId, uint32_t uiSequenceId)
{
    LayerGroup* pkGroup = FindLayerGroup(uiGroupId);
    if (!pkGroup)
        return KFM_NO_LAYER_GROUP;
    // Only the first member with this sequence goes, and finding none still returns KFM_OK.
    for (unsigned int ui = 0; ui < pkGroup->m_kMembers.GetCount(); ++ui) {
        if (pkGroup->m_kMembers[ui].m_uiSequenceId == uiSequenceId) {
            pkGroup->m_kMembers.RemoveSwap(ui);
            break;
        }
    }
    return KFM_OK;
}

int NiKfmFile::ClearGroupMembers(uint32_t uiGroupId)
{
    LayerGroup* pkGroup = FindLayerGroup(uiGroupId);
    if (!pkGroup)
        return KFM_NO_LAYER_GROUP;
    pkGroup->m_kMembers.Clear();
    return KFM_OK;
}

// Files.

namespace {

const char g_acKfmHeader[] = ";Talveri KFM File Version ";
const char g_acKfmOlderHeader[] = ";Talveri Version ";
const size_t KFM_HEADER_LENGTH = sizeof(g_acKfmHeader) - 1;
const size_t KFM_OLDER_HEADER_LENGTH = sizeof(g_acKfmOlderHeader) - 1;
const unsigned int KFM_LINE_SIZE = 256;
const unsigned int KFM_PATH_SIZE = 260;
const unsigned int KFM_SHARED_STRING_SIZE = 1024;

const uint32_t KFM_V1_1_0_0 = 0x01010000;
const uint32_t KFM_V1_2_0_0 = 0x01020000;
const uint32_t KFM_V1_2_1_0 = 0x01020100;
const uint32_t KFM_V1_2_2_0 = 0x01020200;
const uint32_t KFM_V1_2_4_0 = 0x01020400;
const uint32_t KFM_V1_2_5_0 = 0x01020500;
const uint32_t KFM_V1_2_6_0 = 0x01020600;
const uint32_t KFM_V2_0_0_0 = 0x02000000;
const uint32_t KFM_V2_1_0_0 = 0x02010000;
const uint32_t KFM_V5_0_0_0 = 0x05000000;

// Reads the binary primitives, stopping for good at the first short read; counts and string
// lengths are checked against the bytes left, so a damaged file cannot make it spin or
// allocate beyond the file.
class KfmBinaryReader
{
public:
    explicit KfmBinaryReader(NiByteStream& kStream) : m_kStream(kStream) {}

    bool IsBad() const { return m_bBad; }
    unsigned int Left() const
    {
        unsigned int uiSize = m_kStream.GetSize();
        unsigned int uiPosition = m_kStream.GetPosition();
        return uiPosition < uiSize ? uiSize - uiPosition : 0;
    }

    uint8_t U8()
    {
        // After a failure each primitive returns 0 without touching the stream, so callers may
        // read several fields and test IsBad once.
        uint8_t ucValue = 0;
        if (!m_bBad && NiByteStreamReadU8(m_kStream, ucValue) != 1)
            Fail();
        return m_bBad ? 0 : ucValue;
    }
    uint32_t U32()
    {
        uint32_t uiValue = 0;
        if (!m_bBad && NiByteStreamReadU32(m_kStream, uiValue) != 4)
            Fail();
        return m_bBad ? 0 : uiValue;
    }
    float F32()
    {
        float fValue = 0.0f;
        if (!m_bBad && m_kStream.Read(&fValue, 4, 4u) != 4)
            Fail();
        return m_bBad ? 0.0f : fValue;
    }
    // A count of records of at least uiMinSize bytes each that the rest of the file can hold.
    uint32_t Count(unsigned int uiMinSize)
    {
        uint32_t uiCount = U32();
        // Divides instead of multiplying, which could overflow: with 100 bytes left and 16 per
        // record at most 6 records pass, and a count of 7 fails the read.
        if (!m_bBad && uiCount > Left() / uiMinSize)
            Fail();
        return m_bBad ? 0 : uiCount;
    }
    // A heap copy (NiAllocBytes) with a prefix, or null for a null string.
    char* Path(const char* pcPrefix)
    {
        uint32_t uiLength = 0;
        // Null means either a failed read or an empty text, so callers test IsBad to tell them
        // apart. An empty text yields null even when a prefix is given.
        if (!Length(uiLength, 0xFFFFFFFFu) || uiLength == 0)
            return nullptr;
        size_t stPrefix = pcPrefix ? std::strlen(pcPrefix) : 0;
        char* pcText = static_cast<char*>(NiAllocBytes(stPrefix + uiLength + 1));
        if (!pcText)
            throw std::bad_alloc();
        if (stPrefix)
            std::memcpy(pcText, pcPrefix, stPrefix);
        if (m_kStream.Read(pcText + stPrefix, uiLength, 1u) != uiLength) {
            NiFreeBytes(pcText);
            Fail();
            return nullptr;
        }
        pcText[stPrefix + uiLength] = '\0';
        return pcText;
    }
    NiSharedString Shared()
    {
        uint32_t uiLength = 0;
        // At most 1023 bytes fit beside the terminator; a longer string fails the read and is not
        // cut.
        if (!Length(uiLength, KFM_SHARED_STRING_SIZE - 1) || uiLength == 0)
            return NiSharedString();
        char acText[KFM_SHARED_STRING_SIZE];
        if (m_kStream.Read(acText, uiLength, 1u) != uiLength) {
            Fail();
            return NiSharedString();
        }
        acText[uiLength] = '\0';
        return NiSharedString(acText);
    }

private:
    bool Length(uint32_t& uiLength, uint32_t uiMax)
    {
        uiLength = U32();
        // The length is taken as signed: 0 and values from 0x80000000 up count as a null string,
        // with nothing more to read, and do not fail.
        if (m_bBad || static_cast<int32_t>(uiLength) <= 0) {
            uiLength = 0;
            return !m_bBad;
        }
        if (uiLength > Left() || uiLength > uiMax) {
            Fail();
            return false;
        }
        return true;
    }
    void Fail() { m_bBad = true; }

    NiByteStream& m_kStream;
    bool m_bBad = false;
};

void KfmWriteU32(NiByteStream& kStream, uint32_t uiValue)
{
    NiByteStreamWriteU32(kStream, uiValue);
}

void KfmWriteF32(NiByteStream& kStream, float fValue)
{
    kStream.Write(&fValue, 4, 4u);
}

void KfmWriteText(NiByteStream& kStream, const char* pcText, size_t stLength)
{
    KfmWriteU32(kStream, static_cast<uint32_t>(stLength));
    if (stLength)
        kStream.Write(pcText, static_cast<unsigned int>(stLength), 1u);
}

void KfmWriteCString(NiByteStream& kStream, const char* pcText)
{
    KfmWriteText(kStream, pcText, pcText ? std::strlen(pcText) : 0);
}

void KfmWriteShared(NiByteStream& kStream, const NiSharedString& kText)
{
    KfmWriteText(kStream, kText.c_str(), kText.Exists() ? kText.GetLength() : 0);
}

// The text-form tokenizer: fields split at '#', keywords at a blank.
class KfmLineFields
{
public:
    // The line is cut in place, so the buffer must outlive the fields and no longer holds the
    // whole line. Runs of '#' count as one separator, so an empty field is skipped: "A##B" gives A
    // and B.
    explicit KfmLineFields(char* pcLine) : m_pcFirst(strtok_r(pcLine, "#", &m_pcSave)) {}

    const char* First() const { return m_pcFirst; }
    const char* Field() { return strtok_r(nullptr, "#", &m_pcSave); }
    // The keyword and its value; null unless the keyword is the expected one.
    const char* Keyed(const char* pcKeyword)
    {
        // In "EVENTCODE 5#Walk" the word ends at the blank and Field then returns "5", leaving
        // "Walk" for the next call. A wrong keyword has been consumed by then, so callers treat
        // null as a format error.
        const char* pcWord = strtok_r(nullptr, " ", &m_pcSave);
        if (!pcWord || std::strcmp(pcWord, pcKeyword) != 0)
            return nullptr;
        return Field();
    }

private:
    // Must be declared before m_pcFirst: members are initialized in this order, and the strtok_r
    // call that sets m_pcFirst stores its position here. In the other order the null initializer
    // would wipe that position.
    char* m_pcSave = nullptr;
    const char* m_pcFirst;
};

// A text from NiAllocBytes freed at the end of the scope, also when a failed allocation
// ends the read.
struct KfmOwnedText
{
    KfmOwnedText() = default;
    ~KfmOwnedText() { NiFreeBytes(m_pcText); }
    KfmOwnedText(const KfmOwnedText&) = delete;
    KfmOwnedText& operator=(const KfmOwnedText&) = delete;
    char* Release()
    {
        char* pcText = m_pcText;
        m_pcText = nullptr;
        return pcText;
    }
    char* m_pcText = nullptr;
};

bool KfmIsNull(const char* pcField)
{
    return std::strcmp(pcField, "NULL") == 0;
}

// The folder (when set) followed by the path, cut to the path limit; null for "NULL".
bool KfmPrefixedPath(char* pcOut, const char* pcFolder, const char* pcPath)
{
    // The folder is put in front as it stands, without a separator, so it must bring its own. On
    // false pcOut is left untouched.
    if (KfmIsNull(pcPath))
        return false;
    pcOut[0] = '\0';
    if (pcFolder)
        NiStrAppend(pcOut, KFM_PATH_SIZE, pcFolder);
    NiStrAppend(pcOut, KFM_PATH_SIZE, pcPath);
    return true;
}

} // namespace

int NiKfmFile::Open(const char* pcPath)
{
    char acPath[KFM_PATH_SIZE];
    CopyStringToBuffer(acPath, sizeof(acPath), pcPath);
    NiNormalizePath(acPath);
    NiByteStream* pkStream = NiOpenDiskFile(acPath, 0, 0x8000);
    if (!pkStream)
        return KFM_CANNOT_OPEN;
    int iResult = pkStream->IsGood() ? Read(*pkStream, acPath) : KFM_CANNOT_OPEN;
    delete pkStream;
    return iResult;
}

// Adds to what the object holds: entries of equal id are replaced, but the tables are not emptied
// first, and after a failure whatever was stored up to then stays. A caller reusing an object has
// to call ClearAll itself.
int NiKfmFile::Read(NiByteStream& kStream, const char* pcPath)
{
    kStream.SetEndianSwap(false);
    char acLine[KFM_LINE_SIZE];
    kStream.ReadTextLine(acLine, sizeof(acLine));

    char acVersion[16] = "";
    bool bOlder = false;
    bool bBinary = false;
    size_t stLength = std::strlen(acLine);
    if (std::strncmp(acLine, g_acKfmHeader, KFM_HEADER_LENGTH) == 0) {
        // A trailing b marks the binary form and is no part of the version text. The index is
        // valid because the header matched, so the line is not empty.
        bBinary = acLine[stLength - 1] == 'b';
        size_t stVersion = stLength - KFM_HEADER_LENGTH - (bBinary ? 1 : 0);
        if (stVersion < sizeof(acVersion)) {
            std::memcpy(acVersion, acLine + KFM_HEADER_LENGTH, stVersion);
            acVersion[stVersion] = '\0';
        }
    } else if (std::strncmp(acLine, g_acKfmOlderHeader, KFM_OLDER_HEADER_LENGTH) == 0) {
        bOlder = true;
        size_t stVersion = strnlen(acLine + KFM_OLDER_HEADER_LENGTH, 3);
        std::memcpy(acVersion, acLine + KFM_OLDER_HEADER_LENGTH, stVersion);
        acVersion[stVersion] = '\0';
    } else {
        return KFM_BAD_VERSION;
    }

    uint32_t uiVersion = NiParseVersionString(acVersion);
    if (bOlder ? (uiVersion < KFM_V1_1_0_0 || uiVersion > KFM_V5_0_0_0) : uiVersion > KFM_V2_1_0_0)
        return KFM_BAD_VERSION;

    if (pcPath) {
        const char* pcSlash = std::strrchr(pcPath, '\\');
        if (pcSlash) {
            char acFolder[KFM_PATH_SIZE];
            size_t stFolder = static_cast<size_t>(pcSlash - pcPath) + 1;
            if (stFolder >= sizeof(acFolder))
                stFolder = sizeof(acFolder) - 1;
            std::memcpy(acFolder, pcPath, stFolder);
            acFolder[stFolder] = '\0';
            SetFolder(acFolder);
        } else {
            // A bare file name has no folder; relative paths then resolve to null until SetFolder
            // is called.
            SetFolder(nullptr);
        }
    }

    if (bOlder || uiVersion < KFM_V1_2_0_0)
        return ReadTextBody(kStream, uiVersion, bOlder);
    if (!bBinary)
        return KFM_BAD_FORMAT;
    bool bSwap = false;
    if (uiVersion >= KFM_V1_2_6_0) {
        uint8_t ucOrder = 0;
        if (NiByteStreamReadU8(kStream, ucOrder) != 1)
            return KFM_BAD_FORMAT;
        bSwap = ucOrder != 1;
        if (bSwap && NiRefuseEndianSwap())
            return KFM_ENDIAN_MISMATCH;
    }
    kStream.SetEndianSwap(bSwap);
    return ReadBinaryBody(kStream, uiVersion);
}

// Each line is one record, known by its first field. A line starting with ';' or without fields is
// skipped, an unknown record fails the read, and END_KFM_FILE or the end of the stream stops it.
// DEFAULTPATHS must come before MODEL and ANIMATION for its folders to be put in front of their
// paths, and transitions belong to the latest ANIMATION line.
int NiKfmFile::ReadTextBody(NiByteStream& kStream, uint32_t uiVersion, bool bOlderExporter)
{
    KfmOwnedText kNifFolder;
    KfmOwnedText kKfFolder;
    bool bHaveCurrent = false;
    uint32_t uiCurrent = 0;
    int iResult = KFM_OK;
    char acLine[KFM_LINE_SIZE];
    char acPath[KFM_PATH_SIZE];
    bool bPairsAndChains = !bOlderExporter || uiVersion >= KFM_V2_0_0_0;

    while (iResult == KFM_OK && kStream.ReadTextLine(acLine, sizeof(acLine)) > 0) {
        KfmLineFields kFields(acLine);
        const char* pcFirst = kFields.First();
        if (!pcFirst || pcFirst[0] == ';')
            continue;
        if (std::strcmp(pcFirst, "END_KFM_FILE") == 0)
            break;

        if (std::strcmp(pcFirst, "DEFAULTPATHS") == 0) {
            const char* pcValue = kFields.Field();
            if (!pcValue) {
                iResult = KFM_BAD_FORMAT;
            } else if (std::strcmp(pcValue, "1") == 0 && (!bOlderExporter || uiVersion >= KFM_V2_1_0_0)) {
                // Both folder lines must follow in this order. They are read into acLine, over the
                // text that kFields points into, so kFields cannot be used after this.
                const char* apcFirst[2] = {"DEFAULTNIFPATH", "DEFAULTKFPATH"};
                char** appcFolder[2] = {&kNifFolder.m_pcText, &kKfFolder.m_pcText};
                for (int i = 0; i < 2 && iResult == KFM_OK; ++i) {
                    if (kStream.ReadTextLine(acLine, sizeof(acLine)) == 0) {
                        iResult = KFM_BAD_FORMAT;
                        break;
                    }
                    KfmLineFields kFolderFields(acLine);
                    const char* pcName = kFolderFields.First();
                    const char* pcFolder = kFolderFields.Field();
                    if (!pcName || std::strcmp(pcName, apcFirst[i]) != 0 || !pcFolder)
                        iResult = KFM_BAD_FORMAT;
                    else
                        KfmReplaceText(*appcFolder[i], KfmIsNull(pcFolder) ? nullptr : pcFolder);
                }
            }
        } else if (std::strcmp(pcFirst, "MODEL") == 0) {
            const char* pcNif = kFields.Field();
            const char* pcRoot = pcNif ? kFields.Field() : nullptr;
            if (!pcRoot) {
                iResult = KFM_BAD_FORMAT;
            } else {
                SetNifPath(KfmPrefixedPath(acPath, kNifFolder.m_pcText, pcNif) ? acPath : nullptr);
                SetRootName(KfmIsNull(pcRoot) ? NiSharedString() : NiSharedString(pcRoot));
            }
        } else if (std::strcmp(pcFirst, "ANIMATION") == 0) {
            const char* pcId = kFields.Keyed("EVENTCODE");
            const char* pcName = pcId ? kFields.Field() : nullptr;
            const char* pcKf = pcName ? kFields.Field() : nullptr;
            const char* pcIndex = pcKf ? kFields.Keyed("INDEX") : nullptr;
            if (!pcIndex) {
                iResult = KFM_BAD_FORMAT;
            } else {
                uiCurrent = static_cast<uint32_t>(std::atoi(pcId));
                bHaveCurrent = true;
                // A repeated id starts afresh: PutSequence drops the earlier entry with its
                // transitions.
                PutSequence(uiCurrent, KfmPrefixedPath(acPath, kKfFolder.m_pcText, pcKf) ? acPath : nullptr,
                            std::atoi(pcIndex));
            }
        } else if (std::strcmp(pcFirst, "\tTRANSITION") == 0) {
            // A full line reads "TRANSITION#EVENTCODE 2#TYPE BLEND#DURATION 0.25#INTERMEDIATEANIMS
            // 0#TEXTKEYPAIRS 1#end#start" after a leading tab, which is part of the record name.
            // Each lookup runs only if the one before gave a value, so a null at the end stands
            // for a gap anywhere.
            const char* pcDest = kFields.Keyed("EVENTCODE");
            const char* pcType = pcDest ? kFields.Keyed("TYPE") : nullptr;
            const char* pcDuration = pcType ? kFields.Keyed("DURATION") : nullptr;
            uint32_t uiKind = 0;
            if (pcType && std::strcmp(pcType, "BLEND") == 0)
                uiKind = KFM_KIND_BLEND;
            else if (pcType && std::strcmp(pcType, "MORPH") == 0)
                uiKind = KFM_KIND_MORPH;
            else
                pcDuration = nullptr;
            if (!pcDuration) {
                iResult = KFM_BAD_FORMAT;
                break;
            }
            uint32_t uiDest = static_cast<uint32_t>(std::atoi(pcDest));
            // A line without a source sequence (none yet, or none stored) is read and dropped.
            bool bStored = bHaveCurrent &&
                           PutTransition(uiCurrent, uiDest, uiKind, static_cast<float>(std::atof(pcDuration))) == KFM_OK;
            int iPairs = 1;
            if (bPairsAndChains) {
                const char* pcCount = kFields.Keyed("INTERMEDIATEANIMS");
                if (!pcCount) {
                    iResult = KFM_BAD_FORMAT;
                    break;
                }
                int iSteps = std::atoi(pcCount);
                // The kind changes before the steps are added, because AppendChainStep refuses
                // other kinds. The entry was made above as blend or morph, so it belongs to this
                // sequence and is no shared default.
                if (iSteps > 0 && bStored)
                    FindTransition(uiCurrent, uiDest)->m_uiKind = KFM_KIND_CHAIN;
                // Steps are read even when nothing is stored, to reach the fields after them. The
                // text form gives them no duration; -1 marks this for FixChainDurations.
                for (int i = 0; i < iSteps && iResult == KFM_OK; ++i) {
                    const char* pcStep = kFields.Field();
                    if (!pcStep)
                        iResult = KFM_BAD_FORMAT;
                    else if (bStored)
                        AppendChainStep(uiCurrent, uiDest, static_cast<uint32_t>(std::atoi(pcStep)), -1.0f);
                }
                const char* pcPairs = iResult == KFM_OK ? kFields.Keyed("TEXTKEYPAIRS") : nullptr;
                if (!pcPairs) {
                    iResult = KFM_BAD_FORMAT;
                    break;
                }
                iPairs = std::atoi(pcPairs);
            }
            for (int i = 0; i < iPairs && iResult == KFM_OK; ++i) {
                const char* pcFrom = kFields.Field();
                const char* pcTo = pcFrom ? kFields.Field() : nullptr;
                if (!pcTo) {
                    iResult = KFM_BAD_FORMAT;
                } else if (bStored) {
                    NiSharedString kFrom = KfmIsNull(pcFrom) ? NiSharedString() : NiSharedString(pcFrom);
                    NiSharedString kTo = KfmIsNull(pcTo) ? NiSharedString() : NiSharedString(pcTo);
                    // The result is not looked at: a pair is dropped when both keys are NULL or
                    // the transition is not a blend, and reading goes on.
                    AppendKeyPair(uiCurrent, uiDest, kFrom, kTo);
                }
            }
        } else if (std::strcmp(pcFirst, "LAYERGROUP") == 0) {
            const char* pcId = kFields.Keyed("GROUPID");
            const char* pcName = pcId ? kFields.Field() : nullptr;
            const char* pcCount = pcName ? kFields.Keyed("LAYERS") : nullptr;
            if (!pcCount) {
                iResult = KFM_BAD_FORMAT;
                break;
            }
            uint32_t uiGroup = static_cast<uint32_t>(std::atoi(pcId));
            PutLayerGroup(uiGroup, KfmIsNull(pcName) ? NiSharedString() : NiSharedString(pcName));
            int iMembers = std::atoi(pcCount);
            // The text form gives each member just a sequence and a layer; weight 1, no easing and
            // no sync partner fill the rest.
            for (int i = 0; i < iMembers && iResult == KFM_OK; ++i) {
                const char* pcSeq = kFields.Field();
                const char* pcLayer = pcSeq ? kFields.Field() : nullptr;
                if (!pcLayer)
                    iResult = KFM_BAD_FORMAT;
                else
                    AppendGroupMember(uiGroup, static_cast<uint32_t>(std::atoi(pcSeq)), std::atoi(pcLayer), 1.0f,
                                      0.0f, 0.0f, NO_SYNC_SEQUENCE);
            }
        } else {
            iResult = KFM_BAD_FORMAT;
        }
    }
    if (iResult == KFM_OK)
        FixChainDurations();
    return iResult;
}

// Fields are read strictly in file order, with version tests around those that changed. The loops
// test IsBad, and so do the stores of table entries, since a reader gone bad returns zeros that
// must not pass for data.
int NiKfmFile::ReadBinaryBody(NiByteStream& kStream, uint32_t uiVersion)
{
    KfmBinaryReader kIn(kStream);
    KfmOwnedText kNifFolder;
    KfmOwnedText kKfFolder;
    if (uiVersion < KFM_V1_2_2_0 && kIn.U8() != 0) {
        kNifFolder.m_pcText = kIn.Path(nullptr);
        kKfFolder.m_pcText = kIn.Path(nullptr);
    }
    char* pcNif = kIn.Path(kNifFolder.m_pcText);
    NiFreeBytes(m_pcNifPath);
    m_pcNifPath = pcNif;
    m_kRootName = kIn.Shared();
    uint32_t uiKind1 = kIn.U32();
    uint32_t uiKind2 = kIn.U32();
    float fSeconds1 = kIn.F32();
    float fSeconds2 = kIn.F32();
    // The defaults change together or not at all. They stay the same objects, so transitions
    // already pointing to them see the new values.
    if (!kIn.IsBad()) {
        m_pkDefault1->m_uiKind = uiKind1;
        m_pkDefault2->m_uiKind = uiKind2;
        m_pkDefault1->m_fSeconds = fSeconds1;
        m_pkDefault2->m_fSeconds = fSeconds2;
    }

    // Smallest records: a sequence of id, null path, index and count; a transition of
    // destination and a default kind; a key pair of two null strings; a chain step; a group of
    // id, null name and count; a member of its five values.
    uint32_t uiSequences = kIn.Count(16);
    for (uint32_t ui = 0; ui < uiSequences && !kIn.IsBad(); ++ui) {
        uint32_t uiId = kIn.U32();
        // Earlier versions carry one more text per sequence; it is read to move past it and freed
        // at once.
        if (uiVersion < KFM_V1_2_5_0)
            NiFreeBytes(kIn.Path(nullptr));
        KfmOwnedText kKf;
        kKf.m_pcText = kIn.Path(kKfFolder.m_pcText);
        int32_t iIndex = static_cast<int32_t>(kIn.U32());
        if (kIn.IsBad())
            break;
        // Stored with a null path and then given the buffer from Path, which saves a copy. kKf
        // keeps owning the text until Release, so it is freed if PutSequence throws.
        PutSequence(uiId, nullptr, iIndex);
        SequenceEntry* pkSequence = FindSequence(uiId);
        pkSequence->m_pcKfPath = kKf.Release();

        uint32_t uiTransitions = kIn.Count(8);
        for (uint32_t uj = 0; uj < uiTransitions && !kIn.IsBad(); ++uj) {
            uint32_t uiDest = kIn.U32();
            uint32_t uiKind = kIn.U32();
            if (kIn.IsBad())
                break;
            // A default kind ends the record here: no duration, pairs or steps follow in the
            // stream.
            if (GetDefaultTransition(uiKind)) {
                pkSequence->StoreTransition(uiDest, GetDefaultTransition(uiKind));
                continue;
            }
            float fSeconds = kIn.F32();
            if (kIn.IsBad())
                break;
            TransitionEntry* pkEntry = new TransitionEntry(uiKind, fSeconds);
            // Stored before its pairs and steps are read, so the table owns the entry if a later
            // allocation throws or the stream ends.
            if (!pkSequence->StoreTransition(uiDest, pkEntry))
                throw std::bad_alloc();
            uint32_t uiPairs = kIn.Count(8);
            for (uint32_t uk = 0; uk < uiPairs && !kIn.IsBad(); ++uk) {
                NiSharedString kFrom = kIn.Shared();
                NiSharedString kTo = kIn.Shared();
                if (!kIn.IsBad() && !pkEntry->AppendKeyPair(kFrom, kTo))
                    throw std::bad_alloc();
            }
            uint32_t uiSteps = kIn.Count(8);
            if (uiVersion < KFM_V1_2_4_0 && uiSteps > 0) {
                kIn.U32();
                kIn.F32();
                --uiSteps;
            }
            for (uint32_t uk = 0; uk < uiSteps && !kIn.IsBad(); ++uk) {
                ChainStep kStep;
                kStep.m_uiSequenceId = kIn.U32();
                kStep.m_fSeconds = kIn.F32();
                if (!kIn.IsBad() && !pkEntry->m_kChainSteps.Append(kStep))
                    throw std::bad_alloc();
            }
        }
    }

    uint32_t uiGroups = kIn.Count(12);
    for (uint32_t ui = 0; ui < uiGroups && !kIn.IsBad(); ++ui) {
        uint32_t uiId = kIn.U32();
        NiSharedString kName = kIn.Shared();
        if (kIn.IsBad())
            break;
        PutLayerGroup(uiId, kName);
        uint32_t uiMembers = kIn.Count(20);
        for (uint32_t uj = 0; uj < uiMembers && !kIn.IsBad(); ++uj) {
            LayerGroupMember kMember;
            kMember.m_uiSequenceId = kIn.U32();
            kMember.m_iLayer = static_cast<int32_t>(kIn.U32());
            kMember.m_fWeight = kIn.F32();
            kMember.m_fEaseIn = kIn.F32();
            kMember.m_fEaseOut = kIn.F32();
            kMember.m_uiSyncSequenceId = uiVersion >= KFM_V1_2_1_0 ? kIn.U32() : NO_SYNC_SEQUENCE;
            if (!kIn.IsBad())
                AppendGroupMember(uiId, kMember.m_uiSequenceId, kMember.m_iLayer, kMember.m_fWeight,
                                  kMember.m_fEaseIn, kMember.m_fEaseOut, kMember.m_uiSyncSequenceId);
        }
    }
    return kIn.IsBad() ? KFM_BAD_FORMAT : KFM_OK;
}

int NiKfmFile::WriteFile(const char* pcPath, bool bBinary, uint8_t ucByteOrderFlag)
{
    char acPath[KFM_PATH_SIZE];
    CopyStringToBuffer(acPath, sizeof(acPath), pcPath);
    NiNormalizePath(acPath);
    NiByteStream* pkStream = NiOpenDiskFile(acPath, 1, 0x8000);
    if (!pkStream)
        return KFM_CANNOT_OPEN;
    if (!pkStream->IsGood()) {
        delete pkStream;
        return KFM_CANNOT_OPEN;
    }
    pkStream->SetEndianSwap(ucByteOrderFlag != 1);
    char acHeader[64];
    // The version is fixed at the newest that Read accepts for this header, so WriteBinaryBody has
    // to keep to that layout.
    FormatToBuffer(acHeader, sizeof(acHeader), "%s%s%s\n", g_acKfmHeader, "2.1.0.0", bBinary ? "b" : "a");
    pkStream->Write(acHeader, static_cast<unsigned int>(std::strlen(acHeader)), 1u);

    if (const char* pcSlash = std::strrchr(acPath, '\\')) {
        char acFolder[KFM_PATH_SIZE];
        size_t stFolder = static_cast<size_t>(pcSlash - acPath) + 1;
        std::memcpy(acFolder, acPath, stFolder);
        acFolder[stFolder] = '\0';
        // With no folder known, stored relative paths are taken as relative to the new file's
        // folder already, and rebasing gives them back unchanged.
        if (!m_pcFolder)
            SetFolder(acFolder);
        // Makes the stored paths relative to the file being written; this changes the object
        // itself, not just the output.
        RebasePaths(acFolder);
    }

    int iResult = KFM_BAD_FORMAT;
    if (bBinary) {
        NiByteStreamWriteU8(*pkStream, ucByteOrderFlag);
        iResult = WriteBinaryBody(*pkStream);
    }
    delete pkStream;
    return iResult;
}

int NiKfmFile::WriteBinaryBody(NiByteStream& kStream)
{
    // The order and width of each field must match what ReadBinaryBody expects for 2.1.0.0. No
    // default folders and no extra text per sequence are written, as that version has none.
    KfmWriteCString(kStream, m_pcNifPath);
    KfmWriteShared(kStream, m_kRootName);
    KfmWriteU32(kStream, m_pkDefault1->m_uiKind);
    KfmWriteU32(kStream, m_pkDefault2->m_uiKind);
    KfmWriteF32(kStream, m_pkDefault1->m_fSeconds);
    KfmWriteF32(kStream, m_pkDefault2->m_fSeconds);

    KfmWriteU32(kStream, m_kSequences.GetCount());
    for (NiHashMapPos kPos = m_kSequences.GetFirstPos(); kPos;) {
        uint32_t uiId = 0;
        SequenceEntry* pkSequence = nullptr;
        m_kSequences.GetNext(kPos, uiId, pkSequence);
        KfmWriteU32(kStream, pkSequence->m_uiSequenceId);
        KfmWriteCString(kStream, pkSequence->m_pcKfPath);
        KfmWriteU32(kStream, static_cast<uint32_t>(pkSequence->m_iKfIndex));
        KfmWriteU32(kStream, pkSequence->m_kTransitions.GetCount());
        for (NiHashMapPos kInner = pkSequence->m_kTransitions.GetFirstPos(); kInner;) {
            uint32_t uiDest = 0;
            TransitionEntry* pkEntry = nullptr;
            pkSequence->m_kTransitions.GetNext(kInner, uiDest, pkEntry);
            KfmWriteU32(kStream, uiDest);
            KfmWriteU32(kStream, pkEntry->EffectiveKind());
            // A shared entry is written as its destination and default kind alone; the reader
            // relies on this when it goes on to the next record after such a kind.
            if (pkEntry->IsShared())
                continue;
            KfmWriteF32(kStream, pkEntry->m_fSeconds);
            KfmWriteU32(kStream, pkEntry->m_kKeyPairs.GetCount());
            for (unsigned int ui = 0; ui < pkEntry->m_kKeyPairs.GetCount(); ++ui) {
                KfmWriteShared(kStream, pkEntry->m_kKeyPairs[ui]->m_kFromKey);
                KfmWriteShared(kStream, pkEntry->m_kKeyPairs[ui]->m_kToKey);
            }
            KfmWriteU32(kStream, pkEntry->m_kChainSteps.GetCount());
            for (unsigned int ui = 0; ui < pkEntry->m_kChainSteps.GetCount(); ++ui) {
                KfmWriteU32(kStream, pkEntry->m_kChainSteps[ui].m_uiSequenceId);
                KfmWriteF32(kStream, pkEntry->m_kChainSteps[ui].m_fSeconds);
            }
        }
    }

    KfmWriteU32(kStream, m_kLayerGroups.GetCount());
    for (NiHashMapPos kPos = m_kLayerGroups.GetFirstPos(); kPos;) {
        uint32_t uiId = 0;
        LayerGroup* pkGroup = nullptr;
        m_kLayerGroups.GetNext(kPos, uiId, pkGroup);
        KfmWriteU32(kStream, pkGroup->m_uiGroupId);
        KfmWriteShared(kStream, pkGroup->m_kName);
        KfmWriteU32(kStream, pkGroup->m_kMembers.GetCount());
        for (unsigned int ui = 0; ui < pkGroup->m_kMembers.GetCount(); ++ui) {
            const LayerGroupMember& kMember = pkGroup->m_kMembers[ui];
            KfmWriteU32(kStream, kMember.m_uiSequenceId);
            KfmWriteU32(kStream, static_cast<uint32_t>(kMember.m_iLayer));
            KfmWriteF32(kStream, kMember.m_fWeight);
            KfmWriteF32(kStream, kMember.m_fEaseIn);
            KfmWriteF32(kStream, kMember.m_fEaseOut);
            KfmWriteU32(kStream, kMember.m_uiSyncSequenceId);
        }
    }
    return KFM_OK;
}

namespace {

// The path relative to the folder: "..\" once for every component cut from the folder until
// it is a part of the path; the path itself when no cut gets there. Null when storage fails.
char* KfmRelativePath(const char* pcAbsolute, const char* pcFolder)
{
    char acFolder[KFM_PATH_SIZE];
    CopyStringToBuffer(acFolder, sizeof(acFolder), pcFolder);
    // Take the path "C:\game\/kf\walk.kf" and the folder "C:\game\kfm\": the folder is not found
    // in it, one cut leaves "C:\game\", which is, and "..\kf\walk.kf" comes out. With a folder on
    // another drive the cuts run out of backslashes and the path is copied whole.
    for (unsigned int uiUp = 0;; ++uiUp) {
        if (std::strstr(pcAbsolute, acFolder)) {
            size_t stCut = std::strlen(acFolder);
            const char* pcRest = pcAbsolute + stCut;
            // The separator that joining put after the folder goes with it.
            while (*pcRest == '/')
                ++pcRest;
            size_t stRest = std::strlen(pcRest);
            char* pcOut = static_cast<char*>(NiAllocBytes(3 * static_cast<size_t>(uiUp) + stRest + 1));
            if (!pcOut)
                return nullptr;
            for (unsigned int ui = 0; ui < uiUp; ++ui)
                std::memcpy(pcOut + 3 * ui, "..\\", 3);
            std::memcpy(pcOut + 3 * uiUp, pcRest, stRest + 1);
            return pcOut;
        }
        size_t stLength = std::strlen(acFolder);
        // The trailing backslash goes first; otherwise the search below would find it again and
        // the folder would never get shorter.
        if (stLength > 0 && acFolder[stLength - 1] == '\\')
            acFolder[--stLength] = '\0';
        char* pcSlash = std::strrchr(acFolder, '\\');
        if (!pcSlash)
            return KfmCopyText(pcAbsolute);
        pcSlash[1] = '\0';
    }
}

} // namespace

void NiKfmFile::RebasePaths(const char* pcNewFolder)
{
    char acFolder[KFM_PATH_SIZE];
    CopyStringToBuffer(acFolder, sizeof(acFolder), pcNewFolder ? pcNewFolder : m_pcFolder);
    // ResolveNifPath still uses the old folder, and its result may be the scratch buffer or
    // m_pcNifPath itself. Hence the new text is made before the old one is freed.
    if (const char* pcNif = ResolveNifPath()) {
        char* pcRelative = KfmRelativePath(pcNif, acFolder);
        if (!pcRelative)
            throw std::bad_alloc();
        NiFreeBytes(m_pcNifPath);
        m_pcNifPath = pcRelative;
    }
    for (NiHashMapPos kPos = m_kSequences.GetFirstPos(); kPos;) {
        uint32_t uiId = 0;
        SequenceEntry* pkSequence = nullptr;
        m_kSequences.GetNext(kPos, uiId, pkSequence);
        // A sequence without a path, or with a relative one while no folder is set, resolves to
        // null and is left alone.
        if (const char* pcKf = ResolvePath(pkSequence->m_pcKfPath)) {
            char* pcRelative = KfmRelativePath(pcKf, acFolder);
            if (!pcRelative)
                throw std::bad_alloc();
            NiFreeBytes(pkSequence->m_pcKfPath);
            pkSequence->m_pcKfPath = pcRelative;
        }
    }
    // The folder changes last, since each path above had to be resolved against the old one. With
    // a null argument the paths are made relative to the present folder, which stays.
    if (pcNewFolder)
        SetFolder(pcNewFolder);
}
