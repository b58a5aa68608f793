/*
 * Keeps named sequences for a controller chain and rebuilds them from a stream in steps that must
 * run in order. LoadBinary reads the entries, loads sequences named by file at once and only notes
 * link ids for embedded ones. ResolveLinks then collects raw pointers in the order in which those
 * ids were read, and AfterLink turns them into held sequences once the controller chains are
 * complete. Before the collected sequences are held, a walk over sequences, controllers and nested
 * managers checks that nothing leads back to this manager, because such a loop of references would
 * never be released.
 */
#include "engine/animation/NiKeyframeManager.h"

#include "engine/animation/NiAnimationLibrary.h"
#include "engine/scene/NiAVObject.h"
#include "engine/system/NiDebug.h"
#include "engine/system/NiObjectStream.h"

#include <cstring>
#include <strings.h>

NI_DEFINE_CLASS(NiKeyframeManager, NiTimeController)

[[maybe_unused]] static const bool g_bNiKeyframeManagerLibrary = NiAnimationLibraryRegister();

namespace {

constexpr unsigned int KEYFRAME_MANAGER_V4_1_0_2 = 0x04010002;

// The keyframe files this thread is loading for a manager, outermost first.
thread_local std::vector<std::string> t_kKeyframeFilesLoading;

// A length-prefixed text; bReadOk false on a failed read. An empty text reads as empty.
std::string KeyframeReadText(NiObjectStream& kStream, bool& bHasText)
{
    char* pcText = kStream.ReadCString();
    bHasText = pcText != nullptr;
    std::string kText = pcText ? pcText : "";
    NiFreeBytes(pcText);
    return kText;
}

} // namespace

unsigned int NiKeyframeManager::SequenceMap::KeyToHashIndex(const char* const& pcKey) const
{
    // Multiplies by 33 and adds each byte: "ab" gives 97 * 33 + 98 = 3299, and 3299 % 37 buckets
    // is 6. The cast through signed char makes bytes above 127 negative on every platform, so a
    // name hashes alike whether plain char is signed or not. A null key hashes to 0, like an empty
    // one.
    uint32_t uiHash = 0;
    for (const char* pc = pcKey; pc && *pc; ++pc)
        uiHash = uiHash * 33 + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*pc)));
    return uiHash % m_uiBuckets;
}

bool NiKeyframeManager::SequenceMap::IsKeysEqual(const char* const& pcKey1, const char* const& pcKey2) const
{
    // Null and "" count as the same key, in step with the hash, which puts both into bucket 0.
    return strcmp(pcKey1 ? pcKey1 : "", pcKey2 ? pcKey2 : "") == 0;
}

NiKeyframeManager::NiKeyframeManager() : m_pkOldEntries(nullptr)
{
}

NiKeyframeManager::~NiKeyframeManager()
{
    RemoveAllSequences();
    // Still set only when the load of an old file stopped before AfterLink, which otherwise frees
    // it.
    delete m_pkOldEntries;
}

bool NiKeyframeManager::AddSequence(NiSequence* pkSequence)
{
    if (!pkSequence)
        return false;
    const char* pcKey = pkSequence->GetName() ? pkSequence->GetName() : "";
    // The key is the sequence's own text: a replaced sequence takes its key with it.
    NiSequencePtr spHold = pkSequence;
    // When pkSequence itself is already stored under this name, the removal drops the map's
    // reference, and spHold keeps the sequence and its name text alive for SetAt.
    m_kSequences.Remove(pcKey);
    if (!m_kSequences.SetAt(pcKey, pkSequence))
        throw std::bad_alloc();
    return true;
}

bool NiKeyframeManager::AddSequenceFromFile(const char* pcFile, const char* pcName, unsigned int uiIndex)
{
    if (!pcFile)
        return false;
    if (t_kKeyframeFilesLoading.size() >= MAX_NESTED_LOADS) {
        NiDebugTraceAlt("NiKeyframeManager> \"%s\" is nested too deeply in keyframe files\n", pcFile);
        return false;
    }
    for (const std::string& kLoading : t_kKeyframeFilesLoading) {
        if (strcasecmp(kLoading.c_str(), pcFile) == 0) {
            NiDebugTraceAlt("NiKeyframeManager> \"%s\" names itself through its keyframe files\n", pcFile);
            return false;
        }
    }
    // Listed before the load starts, because LoadFromFile can load another manager, whose
    // LoadBinary comes back into this method and has to see the name.
    t_kKeyframeFilesLoading.push_back(pcFile);
    NiSequencePtr spSequence;
    try {
        spSequence = NiSequence::LoadFromFile(pcFile, uiIndex, pcName);
    } catch (...) {
        // The list belongs to the thread and outlives this call, so a name left behind by an
        // exception would make each later load of that file look like a cycle.
        t_kKeyframeFilesLoading.pop_back();
        throw;
    }
    t_kKeyframeFilesLoading.pop_back();
    if (!spSequence)
        return false;
    return AddSequence(spSequence);
}

NiSequence* NiKeyframeManager::GetSequence(const char* pcName) const
{
    NiSequencePtr spSequence;
    if (!m_kSequences.GetAt(pcName ? pcName : "", spSequence))
        return nullptr;
    // The raw pointer stays valid as long as the map or another holder keeps the sequence; no
    // reference is passed to the caller.
    return spSequence;
}

bool NiKeyframeManager::RemoveSequence(const char* pcName)
{
    return m_kSequences.Remove(pcName ? pcName : "");
}

void NiKeyframeManager::RemoveAllSequences()
{
    m_kSequences.RemoveAll();
}

void NiKeyframeManager::Update(float)
{
}

bool NiKeyframeManager::CheckTargetKind()
{
    return NiDynamicCast<NiAVObject>(m_pkTarget) != nullptr;
}

NiObject* NiKeyframeManager::CreateCopy(NiCopyContext& kContext)
{
    // Only the controller members are copied; the copy starts without sequences.
    NiKeyframeManager* pkCopy = new NiKeyframeManager;
    NiTimeController::CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiKeyframeManager::LoadBinary(NiObjectStream& kStream)
{
    NiTimeController::LoadBinary(kStream);
    bool bOld = kStream.GetFileVersion() <= KEYFRAME_MANAGER_V4_1_0_2;
    unsigned int uiCount = 0;
    // Each entry holds at least its flag.
    if (!kStream.ReadCount(uiCount, 1))
        return;
    unsigned int uiEmbedded = 0;
    delete m_pkOldEntries;
    m_pkOldEntries = bOld ? new std::vector<OldEntry> : nullptr;
    for (unsigned int ui = 0; ui < uiCount && !kStream.HasFailed(); ++ui) {
        bool bExternal = false;
        kStream.Read(bExternal);
        bool bHasName = false;
        std::string kName;
        if (bOld)
            kName = KeyframeReadText(kStream, bHasName);
        if (bExternal) {
            bool bHasFile = false;
            if (!bOld)
                kName = KeyframeReadText(kStream, bHasName);
            std::string kFile = KeyframeReadText(kStream, bHasFile);
            uint32_t uiIndex = 0;
            kStream.Read(uiIndex);
            if (kStream.HasFailed())
                return;
            if (!AddSequenceFromFile(bHasFile ? kFile.c_str() : nullptr, bHasName ? kName.c_str() : nullptr, uiIndex))
                NiDebugTrace("NiKeyframeManager> no sequence %u in \"%s\"\n", uiIndex, kFile.c_str());
            continue;
        }
        if (!bOld) {
            // The id is only noted here; ResolveLinks later takes as many links as PushLinkCount
            // records below.
            kStream.ReadLinkId();
            ++uiEmbedded;
            continue;
        }
        OldEntry kEntry;
        kEntry.m_kName = kName;
        kEntry.m_bHasName = bHasName;
        kStream.Read(kEntry.m_uiValue);
        // Text keys first, then one link per object: ResolveLinks must take them in this order.
        kStream.ReadLinkId();
        unsigned int uiObjects = 0;
        if (!kStream.ReadCount(uiObjects, 8))
            return;
        for (unsigned int uk = 0; uk < uiObjects && !kStream.HasFailed(); ++uk) {
            bool bHasObject = false;
            kEntry.m_kObjectNames.push_back(KeyframeReadText(kStream, bHasObject));
            kEntry.m_kHasObjectName.push_back(bHasObject);
            kStream.ReadLinkId();
        }
        m_pkOldEntries->push_back(std::move(kEntry));
    }
    // Old entries need no count, since m_pkOldEntries itself tells how many links follow.
    if (!bOld)
        kStream.PushLinkCount(uiEmbedded);
}

namespace {

// A sequence's controllers hold their chains; a manager among them holds its own sequences. A
// file may close that back onto the manager, which would then hold itself.
constexpr unsigned int KEYFRAME_WALK_MOST = 1u << 20;

bool SequencesReach(const NiKeyframeManager* pkHolder, const NiKeyframeManager* pkManager, unsigned int& uiVisits);

// Whether the chain from pkController on reaches pkManager; a walk past the bound (a chain
// that runs in a circle) counts as reaching it.
bool ChainReaches(NiTimeController* pkController, const NiKeyframeManager* pkManager, unsigned int& uiVisits)
{
    // uiVisits is shared by the whole walk, not restarted for each chain, so the bound covers all
    // nested managers together.
    for (NiTimeController* pk = pkController; pk; pk = pk->GetNext()) {
        if (pk == pkManager || ++uiVisits > KEYFRAME_WALK_MOST)
            return true;
        // A nested manager continues the walk into its own sequences, which calls back into this
        // function; that is why SequencesReach is declared ahead.
        if (const NiKeyframeManager* pkOther = NiDynamicCast<NiKeyframeManager>(pk))
            if (SequencesReach(pkOther, pkManager, uiVisits))
                return true;
    }
    return false;
}

bool SequenceReaches(const NiSequence* pkSequence, const NiKeyframeManager* pkManager, unsigned int& uiVisits)
{
    for (unsigned int ui = 0; pkSequence && ui < pkSequence->GetEntryCount(); ++ui)
        if (ChainReaches(pkSequence->GetController(ui), pkManager, uiVisits))
            return true;
    return false;
}

bool SequencesReach(const NiKeyframeManager* pkHolder, const NiKeyframeManager* pkManager, unsigned int& uiVisits)
{
    const NiKeyframeManager::SequenceMap& kSequences = pkHolder->GetSequences();
    for (NiHashMapPos kPos = kSequences.GetFirstPos(); kPos;) {
        const char* pcName = nullptr;
        NiSequencePtr spSequence;
        kSequences.GetNext(kPos, pcName, spSequence);
        if (SequenceReaches(spSequence, pkManager, uiVisits))
            return true;
    }
    return false;
}

} // namespace

bool NiKeyframeManager::RefuseIfHoldingItself(NiObjectStream& kStream, const std::vector<NiSequencePtr>& kToHold)
{
    unsigned int uiVisits = 0;
    // Covers sequences that LoadBinary already stored from external files; kToHold covers those
    // that are still to be added.
    bool bReaches = SequencesReach(this, this, uiVisits);
    for (size_t st = 0; st < kToHold.size() && !bReaches; ++st)
        bReaches = SequenceReaches(kToHold[st], this, uiVisits);
    if (!bReaches)
        return false;
    RemoveAllSequences();
    kStream.SetFailed();
    return true;
}

void NiKeyframeManager::ResolveLinks(NiObjectStream& kStream)
{
    NiTimeController::ResolveLinks(kStream);
    if (!m_pkOldEntries) {
        unsigned int uiLinks = kStream.ReadLinkCount();
        for (unsigned int ui = 0; ui < uiLinks && !kStream.HasFailed(); ++ui) {
            NiSequence* pkSequence = kStream.ReadObjectLinkAs<NiSequence>();
            // Held from AfterLink on: should the load fail before, a sequence whose controllers
            // lead back here is not kept in a loop.
            if (pkSequence)
                m_kLinkedSequences.push_back(pkSequence);
        }
        return;
    }
    // The links are taken now; the sequences are made in AfterLink, so that a load failing
    // before holds nothing in a loop.
    for (OldEntry& kEntry : *m_pkOldEntries) {
        if (kStream.HasFailed())
            break;
        kEntry.m_pkTextKeys = kStream.ReadObjectLinkAs<NiTextKeyExtraData>();
        // Null controllers are stored too, so that index st still matches m_kObjectNames and
        // m_kHasObjectName.
        for (size_t st = 0; st < kEntry.m_kObjectNames.size(); ++st)
            kEntry.m_kControllers.push_back(kStream.ReadObjectLinkAs<NiTimeController>());
    }
}

void NiKeyframeManager::AfterLink(NiObjectStream& kStream)
{
    NiTimeController::AfterLink(kStream);
    // Only now are the chains of the sequences' controllers all linked. The sequences are all
    // made and checked before the first is held: an allocation failing while they are taken
    // in leaves no loop closed.
    std::vector<NiSequencePtr> kToHold;
    // Reserved up front, so the push_back calls below do not allocate.
    kToHold.reserve(m_kLinkedSequences.size() + (m_pkOldEntries ? m_pkOldEntries->size() : 0));
    for (NiSequence* pkSequence : m_kLinkedSequences)
        kToHold.push_back(pkSequence);
    m_kLinkedSequences.clear();
    if (m_pkOldEntries) {
        for (const OldEntry& kEntry : *m_pkOldEntries) {
            NiSequencePtr spSequence = new NiSequence(kEntry.m_bHasName ? kEntry.m_kName.c_str() : nullptr, 12, 12);
            spSequence->SetTextKeys(kEntry.m_pkTextKeys);
            spSequence->SetStoredValue(kEntry.m_uiValue);
            for (size_t st = 0; st < kEntry.m_kControllers.size(); ++st)
                spSequence->AddEntry(kEntry.m_kHasObjectName[st] ? kEntry.m_kObjectNames[st].c_str() : nullptr,
                                     kEntry.m_kControllers[st]);
            kToHold.push_back(spSequence);
        }
        delete m_pkOldEntries;
        m_pkOldEntries = nullptr;
    }
    if (RefuseIfHoldingItself(kStream, kToHold))
        return;
    // Two sequences of the same name leave just the later one, as AddSequence replaces by name.
    for (const NiSequencePtr& spSequence : kToHold)
        AddSequence(spSequence);
}
