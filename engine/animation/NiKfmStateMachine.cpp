/*
 * Plays one actor's sequences as a KFM description lays them out, and reports to a callback object
 * what happens along the way. Loading comes first: the model brings the controller manager that
 * sequences are then added to. After that the caller sets a target id and calls Update with a
 * clock time; Update hands out due events, finishes or starts a transition towards the target
 * (going through intermediate sequences for a chain) and rebuilds the timeline of predicted events
 * when something has changed. Layers play beside this main sequence. Event nodes come from one
 * pool that the machines share, and -FLT_MAX stands for "no time" throughout.
 */
#include "engine/animation/NiKfmStateMachine.h"

#include "engine/animation/NiAnimationLibrary.h"
#include "engine/scene/NiAVObject.h"
#include "engine/scene/NiNode.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiMemory.h"
#include "engine/system/NiObjectStream.h"
#include "engine/system/NiPath.h"
#include "engine/system/NiStringUtil.h"

#include <cstring>
#include <new>

// A node of a timeline: the event by value between its links.
struct NiKfmEventNode
{
    // One link serves three lists: the timeline while the node is in use, the free list while it
    // is not, and the block list in node 0 of a block.
    NiKfmEventNode* m_pkNext;
    NiKfmEventNode* m_pkPrev;
    NiKfmEvent m_kEvent;
};

// When a transition completes (from its reference moment), the destination's frame then, and
// the source frame at which it leaves.
struct NiKfmStateMachine::Timing
{
    // In seconds of the clock, while the two frames below are key times of their sequences. Going
    // from one to the other takes the sequence's frequency.
    float m_fCompletion = 0.0f;
    float m_fDestFrame = 0.0f;
    float m_fSourceLeave = 0.0f;
};

namespace {

// Node 0 of a block is given up to the block link, so a block yields 255 events.
constexpr unsigned int KFM_EVENT_BLOCK = 256;

// The first bone level-of-detail controller of the model, depth first.
NiBoneLODController* KfmFindBoneLOD(NiAVObject* pkObject)
{
    // Lets the recursion below pass over empty child slots without a test of its own.
    if (!pkObject)
        return nullptr;
    // The object itself is asked before its children, so a controller on a parent wins over one
    // deeper down.
    if (NiTimeController* pkFound = pkObject->GetControllerOfType(&NiBoneLODController::ms_kClassInfo))
        return static_cast<NiBoneLODController*>(pkFound);
    NiNode* pkNode = NiDynamicCast<NiNode>(pkObject);
    // An object that is not a node leaves pkNode null, which ends the loop before its first pass.
    for (unsigned int ui = 0; pkNode && ui < pkNode->GetArrayCount(); ++ui) {
        if (NiBoneLODController* pkFound = KfmFindBoneLOD(pkNode->GetAt(ui)))
            return pkFound;
    }
    return nullptr;
}
// Seconds taken off a stay that lasts until the "end" key, so that a chain step is left just
// before that key. With the key due at 2.0 and the clock at 1.5 the stay is 0.4667 instead of 0.5.
constexpr float KFM_CHAIN_END_LEAD = 0.0333f;
// The number of path characters that are compared; the buffer in LoadAllSequences has one more for
// the terminator.
constexpr unsigned int KFM_PATH_COMPARE = 259;

// The node pool shared by every state machine: blocks of 256 nodes, the first of which links
// the block into the block list; nodes go back to the front of the free list.
struct KfmEventPool
{
    // Kept so that NiKfmEventPoolShutdown can find the blocks again; taking and giving nodes goes
    // through m_pkFree.
    NiKfmEventNode* m_pkBlocks = nullptr;
    NiKfmEventNode* m_pkFree = nullptr;
};

// A local static is constructed at first use, so the pool does not depend on the order in which
// globals are set up. The lists are changed without a lock, so machines that share the pool have
// to take turns.
KfmEventPool& KfmPool()
{
    static KfmEventPool s_kPool;
    return s_kPool;
}

// Takes the front of the free list and adds a block first when the list is empty. The node comes
// back unlinked and with an empty event; a failed allocation throws before either list has
// changed.
NiKfmEventNode* KfmTakeNode()
{
    KfmEventPool& kPool = KfmPool();
    if (!kPool.m_pkFree) {
        NiKfmEventNode* pkBlock = static_cast<NiKfmEventNode*>(NiAllocBytes(sizeof(NiKfmEventNode) * KFM_EVENT_BLOCK));
        if (!pkBlock)
            throw std::bad_alloc();
        // The block is raw memory, so the nodes are constructed here once and stay constructed
        // while they are free. That is why KfmGiveNode can simply assign an empty event.
        for (unsigned int ui = 0; ui < KFM_EVENT_BLOCK; ++ui)
            new (&pkBlock[ui]) NiKfmEventNode{nullptr, nullptr, NiKfmEvent()};
        pkBlock[0].m_pkNext = kPool.m_pkBlocks;
        kPool.m_pkBlocks = pkBlock;
        // Counting down puts node 1 at the front and node 255 at the back. The loop stops before
        // node 0, whose link already belongs to the block list.
        for (unsigned int ui = KFM_EVENT_BLOCK - 1; ui >= 1; --ui) {
            pkBlock[ui].m_pkNext = kPool.m_pkFree;
            kPool.m_pkFree = &pkBlock[ui];
        }
    }
    NiKfmEventNode* pkNode = kPool.m_pkFree;
    kPool.m_pkFree = pkNode->m_pkNext;
    pkNode->m_pkNext = nullptr;
    pkNode->m_pkPrev = nullptr;
    return pkNode;
}

// The node's event lets go of what it holds as the node goes back.
void KfmGiveNode(NiKfmEventNode* pkNode)
{
    KfmEventPool& kPool = KfmPool();
    // Assigning an empty event drops the matcher and text references now; otherwise they would
    // last until the node is used again.
    pkNode->m_kEvent = NiKfmEvent();
    pkNode->m_pkPrev = nullptr;
    pkNode->m_pkNext = kPool.m_pkFree;
    kPool.m_pkFree = pkNode;
}

// An exact comparison is enough, because the value is assigned as a mark and not calculated.
bool KfmIsUnset(float fTime)
{
    return fTime == -FLT_MAX;
}

// The length of one pass in the sequence's own key time, not in seconds: keys from 0.5 to 2.5 give
// 2.0 at whatever frequency.
float KfmSpan(const NiControllerSequence* pkSequence)
{
    return pkSequence->GetEndKeyTime() - pkSequence->GetBeginKeyTime();
}

} // namespace

// Frees the blocks themselves, including nodes that are still in a timeline, so state machines
// must be destroyed or Reset before this runs. Both lists end up null, and a later KfmTakeNode
// would start again with a new block.
void NiKfmEventPoolShutdown()
{
    KfmEventPool& kPool = KfmPool();
    NiKfmEventNode* pkBlock = kPool.m_pkBlocks;
    while (pkBlock) {
        // Read before the nodes are destroyed, since the link to the next block lives inside node
        // 0.
        NiKfmEventNode* pkNextBlock = pkBlock[0].m_pkNext;
        for (unsigned int ui = 0; ui < KFM_EVENT_BLOCK; ++ui)
            pkBlock[ui].~NiKfmEventNode();
        NiFreeBytes(pkBlock);
        pkBlock = pkNextBlock;
    }
    kPool.m_pkBlocks = nullptr;
    kPool.m_pkFree = nullptr;
}

// The start values are marks: m_fTime at -FLT_MAX means no Update has happened yet, and
// m_fNextEventTime at FLT_MAX means no event is due. Reset puts back the same values, so a new
// piece of play state belongs in both places.
NiKfmStateMachine::NiKfmStateMachine(NiKfmFile* pkKfmFile, bool bCumulative)
    : m_spKfmFile(pkKfmFile), m_pkCallbackObject(nullptr), m_uiTargetID(NO_SEQUENCE), m_fTime(-FLT_MAX),
      m_fNextEventTime(FLT_MAX), m_bRebuildEvents(false), m_bSyncStartPending(false), m_eTransitionState(TRANS_NONE),
      m_fTransStartTime(FLT_MAX), m_fTransEndTime(-FLT_MAX), m_fSourceStartTime(-FLT_MAX), m_pcTargetKey(nullptr),
      m_uiCurrentID(NO_SEQUENCE), m_pkCurrentSequence(nullptr), m_uiNextID(NO_SEQUENCE), m_pkNextSequence(nullptr),
      m_fChainStepTime(-FLT_MAX), m_bChainActive(false), m_bCumulative(bCumulative), m_kCallbacks(3, 3)
{
}

// Gives the remaining nodes back to the shared pool, which therefore has to outlive the machine.
NiKfmStateMachine::~NiKfmStateMachine()
{
    ClearTimeline();
}

NiKfmStateMachinePtr NiKfmStateMachine::Create(const char* pcKfmPath, bool bCumulative, bool bLoadFiles,
                                             NiObjectStream* pkStream)
{
    // Held by a handle, so the description is released when Open fails and otherwise shared with
    // the machine.
    NiKfmFilePtr spFile = new NiKfmFile;
    if (spFile->Open(pcKfmPath) != KFM_OK)
        return nullptr;
    return Create(spFile, pcKfmPath, bCumulative, bLoadFiles, pkStream);
}

NiKfmStateMachinePtr NiKfmStateMachine::Create(NiKfmFile* pkKfmFile, const char* pcKfmPath, bool bCumulative,
                                             bool bLoadFiles, NiObjectStream* pkStream)
{
    if (!pkKfmFile)
        return nullptr;
    NiPathName kPath;
    // Drive and directory of the KFM path become the folder against which relative NIF and KF
    // paths are resolved. Without a path, the folder already set in pkKfmFile stays.
    if (pcKfmPath && kPath.Split(pcKfmPath)) {
        char acBase[MAX_PATH * 2];
        FormatToBuffer(acBase, sizeof(acBase), "%s%s", kPath.GetDrive(), kPath.GetDirectory());
        pkKfmFile->SetBasePath(acBase);
    }
    NiKfmStateMachinePtr spMachine = new NiKfmStateMachine(pkKfmFile, bCumulative);
    // A model that does not load makes the result null, while single sequences that do not load
    // are passed over. With bLoadFiles false the machine has no manager yet, and LoadModelFile or
    // ReplaceModelRoot must come before a sequence can be added.
    if (bLoadFiles) {
        NiObjectStream kTemporary;
        if (!spMachine->LoadModelAndSequences(pkStream ? pkStream : &kTemporary))
            return nullptr;
    }
    return spMachine;
}

namespace {

// The path of the model or of a sequence: resolved against the file's folder when it can be.
const char* KfmLoadPath(const char* pcResolved, const char* pcRaw)
{
    // Resolving gives null for a relative path when no folder is set; the path is then tried as it
    // is written. The result is null when there is no path at all.
    return pcResolved ? pcResolved : pcRaw;
}

} // namespace

// With bLoadFile the NIF is read into the stream; without it the stream must already hold the
// model, so calling with neither is refused. The first object in the stream is taken as the root.
bool NiKfmStateMachine::LoadModelFile(NiObjectStream* pkStream, bool bLoadFile)
{
    if (!m_spKfmFile->GetNifPath() || (!pkStream && !bLoadFile))
        return false;
    NiObjectStream kTemporary;
    NiObjectStream& kStream = pkStream ? *pkStream : kTemporary;
    if (bLoadFile) {
        const char* pcPath = KfmLoadPath(m_spKfmFile->ResolveNifPath(), m_spKfmFile->GetNifPath());
        if (!kStream.Load(pcPath))
            return false;
    }
    if (kStream.GetObjectCount() == 0)
        return false;
    NiAVObject* pkRoot = NiDynamicCast<NiAVObject>(kStream.GetObjectAt(0));
    return pkRoot && ReplaceModelRoot(pkRoot);
}

// Builds a new controller manager on the object that the KFM file names as root and moves the
// loaded sequences over to it. The tests come before Reset, so a root without that object leaves
// the current model playing.
bool NiKfmStateMachine::ReplaceModelRoot(NiAVObject* pkRoot)
{
    if (!pkRoot || !m_spKfmFile->GetRootName().Exists())
        return false;
    NiAVObject* pkManagerTarget = pkRoot->GetObjectByName(m_spKfmFile->GetRootName());
    if (!pkManagerTarget)
        return false;
    // Stops the sequences while they still belong to the old manager, and clears the raw current
    // and next pointers before anything is moved.
    Reset();
    NiRefHandle<NiAVObject> spHoldRoot = pkRoot;
    NiControllerManagerPtr spNew = new NiControllerManager(pkManagerTarget, m_bCumulative);
    for (NiHashMapPos kPos = m_kSequences.GetFirstPos(); kPos;) {
        uint32_t uiID = 0;
        NiControllerSequence* pkSequence = nullptr;
        m_kSequences.GetNext(kPos, uiID, pkSequence);
        // Keeps the sequence alive between leaving the old manager and joining the new one.
        NiControllerSequencePtr spHold = pkSequence;
        // The binding controllers are copied out before the removal and put back after it, so the
        // sequence reaches the new manager with the controllers it had, whatever the removal does
        // to them.
        NiArray<NiInterpControllerPtr, uint32_t> kControllers(pkSequence->GetBindingCount());
        for (unsigned int ui = 0; ui < pkSequence->GetBindingCount(); ++ui) {
            if (!kControllers.SetAt(ui, pkSequence->GetControllerAt(ui)))
                throw std::bad_alloc();
        }
        // There is no old manager when the first model is put in.
        if (m_spManager)
            m_spManager->RemoveSequence(pkSequence);
        for (unsigned int ui = 0; ui < pkSequence->GetBindingCount(); ++ui)
            pkSequence->SetControllerAt(kControllers.GetAt(ui), ui);
        spNew->AddSequence(pkSequence, NiSharedString(), true);
    }
    // Assigned after the loop, because the loop still needs m_spManager to be the old manager.
    m_spModelRoot = pkRoot;
    m_spManager = spNew;
    m_spBoneLOD = KfmFindBoneLOD(pkRoot);
    return true;
}

// Needs a manager, so a model must be in place first. With bLoadFile false the stream is expected
// to hold the right KF file already, which is how LoadAllSequences reads several sequences out of
// one load.
bool NiKfmStateMachine::LoadSequence(uint32_t uiID, bool bLoadFile, NiObjectStream* pkStream)
{
    NiKfmFile::SequenceEntry* pkEntry = m_spKfmFile->FindSequence(uiID);
    if (!m_spManager || !pkEntry || (!pkStream && !bLoadFile))
        return false;
    NiObjectStream kTemporary;
    NiObjectStream& kStream = pkStream ? *pkStream : kTemporary;
    if (bLoadFile) {
        const char* pcPath = KfmLoadPath(m_spKfmFile->ResolveKfPath(uiID), pkEntry->m_pcKfPath);
        if (!pcPath || !kStream.Load(pcPath))
            return false;
    }
    // Tested before the cast, which would turn -1 into 4294967295.
    if (pkEntry->m_iKfIndex < 0)
        return false;
    NiControllerSequencePtr spSequence =
        NiControllerSequence::LoadFromStream(kStream, static_cast<unsigned int>(pkEntry->m_iKfIndex));
    return spSequence && ChangeSequence(uiID, spSequence);
}

// Loads the listed sequences one after another and keeps the stream's content while consecutive
// ids name the same file. Paths in the order a, a, b, a cost three loads. A file or sequence that
// fails is skipped and the rest go on.
void NiKfmStateMachine::LoadAllSequences(NiObjectStream* pkStream)
{
    uint32_t* puiIDs = nullptr;
    unsigned int uiCount = 0;
    m_spKfmFile->ListSequenceIds(puiIDs, uiCount);
    NiObjectStream kTemporary;
    NiObjectStream& kStream = pkStream ? *pkStream : kTemporary;
    char acLoaded[KFM_PATH_COMPARE + 1] = "";
    bool bLoaded = false;
    try {
        for (unsigned int ui = 0; ui < uiCount; ++ui) {
            // No null test is needed: the ids were just listed from the same file.
            NiKfmFile::SequenceEntry* pkEntry = m_spKfmFile->FindSequence(puiIDs[ui]);
            const char* pcPath = KfmLoadPath(m_spKfmFile->ResolveKfPath(puiIDs[ui]), pkEntry->m_pcKfPath);
            if (!pcPath)
                continue;
            // After a failed load bLoaded is false, so the next id tries its file again even when
            // the path is the same.
            bool bReload = !bLoaded || std::strncmp(acLoaded, pcPath, KFM_PATH_COMPARE) != 0;
            if (bReload) {
                // Copied because a resolved path lives in a scratch buffer that the next resolve
                // overwrites.
                CopyStringToBuffer(acLoaded, sizeof(acLoaded), pcPath);
                bLoaded = kStream.Load(pcPath);
                if (!bLoaded)
                    continue;
            }
            LoadSequence(puiIDs[ui], false, &kStream);
        }
    } catch (...) {
        // The id array belongs to the caller of ListSequenceIds, so it has to be freed on the way
        // out of an exception too.
        NiFreeBytes(puiIDs);
        throw;
    }
    NiFreeBytes(puiIDs);
}

bool NiKfmStateMachine::LoadModelAndSequences(NiObjectStream* pkStream)
{
    if (!m_spKfmFile->GetNifPath())
        return false;
    NiObjectStream kTemporary;
    NiObjectStream& kStream = pkStream ? *pkStream : kTemporary;
    // The model must come first: LoadSequence refuses to work without the manager that this call
    // creates.
    if (!LoadModelFile(&kStream, true))
        return false;
    LoadAllSequences(&kStream);
    return true;
}

bool NiKfmStateMachine::ChangeSequence(uint32_t uiID, NiControllerSequence* pkSequence)
{
    if (!pkSequence || !m_spManager)
        return false;
    // When pkSequence is already stored under this id, the unload below could drop its last
    // reference; the handle carries it through.
    NiControllerSequencePtr spHold = pkSequence;
    // The old sequence goes before the new one is added, so when the add fails the id is left
    // without a sequence.
    UnloadSequence(uiID);
    if (!m_spManager->AddSequence(pkSequence, NiSharedString(), true))
        return false;
    if (!m_kSequences.SetAt(uiID, pkSequence)) {
        // Takes the sequence out of the manager again, so that manager and map agree when the
        // exception leaves.
        m_spManager->RemoveSequence(pkSequence);
        throw std::bad_alloc();
    }
    return true;
}

void NiKfmStateMachine::UnloadSequence(uint32_t uiID)
{
    NiControllerSequence* pkSequence = GetSequence(uiID);
    if (!pkSequence)
        return;
    // The current and next sequences are held as raw pointers, so a sequence in use forces a full
    // Reset. That stops the other layers and clears the target as well, not just this sequence.
    if (uiID == m_uiTargetID || uiID == m_uiCurrentID || uiID == m_uiNextID || IsLayer(uiID))
        Reset();
    if (m_spManager)
        m_spManager->RemoveSequence(pkSequence);
    m_kSequences.Remove(uiID);
}

// The KFM file is renumbered first, and if it refuses nothing here has changed. After that the id
// is replaced wherever this object stores it: play state, chain, layers, map, registrations and
// timeline.
int NiKfmStateMachine::ChangeSequenceID(uint32_t uiOldID, uint32_t uiNewID)
{
    int iResult = m_spKfmFile->RenumberSequence(uiOldID, uiNewID);
    if (iResult != KFM_OK)
        return iResult;
    auto Renamed = [&](uint32_t& uiID) {
        if (uiID == uiOldID)
            uiID = uiNewID;
    };
    Renamed(m_uiTargetID);
    Renamed(m_uiCurrentID);
    Renamed(m_uiNextID);
    for (unsigned int ui = 0; ui < m_kChainIDs.GetCount(); ++ui)
        Renamed(m_kChainIDs[ui]);
    for (unsigned int ui = 0; ui < m_kLayerIDs.GetCount(); ++ui)
        Renamed(m_kLayerIDs[ui]);
    NiControllerSequence* pkSequence = nullptr;
    // The id is the map key, so the entry has to be taken out and stored again under the new one.
    if (m_kSequences.GetAt(uiOldID, pkSequence)) {
        m_kSequences.Remove(uiOldID);
        if (!m_kSequences.SetAt(uiNewID, pkSequence))
            throw std::bad_alloc();
    }
    for (size_t st = 0; st < m_kCallbacks.GetSize(); ++st) {
        if (NiKfmCallbackRegistration* pkRegistration = m_kCallbacks.GetAt(st))
            Renamed(pkRegistration->m_uiSequenceID);
    }
    // Pending events are renamed in place. Their times do not depend on the id, so no rebuild is
    // needed.
    for (EventNode* pkNode = m_kEvents.m_pkHead; pkNode; pkNode = pkNode->m_pkNext)
        Renamed(pkNode->m_kEvent.m_uiSequenceID);
    return KFM_OK;
}

NiControllerSequence* NiKfmStateMachine::GetSequence(uint32_t uiID) const
{
    NiControllerSequence* pkSequence = nullptr;
    m_kSequences.GetAt(uiID, pkSequence);
    return pkSequence;
}

uint32_t NiKfmStateMachine::FindSequenceID(const char* pcName) const
{
    if (!pcName)
        return NO_SEQUENCE;
    // Goes in map order and returns the first match; the comparison respects case, and sequences
    // without a name are passed over.
    for (NiHashMapPos kPos = m_kSequences.GetFirstPos(); kPos;) {
        uint32_t uiID = 0;
        NiControllerSequence* pkSequence = nullptr;
        m_kSequences.GetNext(kPos, uiID, pkSequence);
        if (pkSequence->GetName().c_str() && std::strcmp(pkSequence->GetName().c_str(), pcName) == 0)
            return uiID;
    }
    return NO_SEQUENCE;
}

// The clone shares the KFM file, the callback object and the registration objects, and gets its
// own copy of the model. Play state is not carried over: it starts with no target, no current
// sequence and no layers.
NiKfmStateMachinePtr NiKfmStateMachine::Clone()
{
    NiKfmStateMachinePtr spClone = new NiKfmStateMachine(m_spKfmFile, m_bCumulative);
    spClone->m_pkCallbackObject = m_pkCallbackObject;
    for (size_t st = 0; st < m_kCallbacks.GetSize(); ++st) {
        if (NiKfmCallbackRegistration* pkRegistration = m_kCallbacks.GetAt(st))
            spClone->m_kCallbacks.SetAt(st, pkRegistration);
    }
    if (m_spModelRoot) {
        NiCopyContext kContext;
        NiAVObject* pkCopy = static_cast<NiAVObject*>(m_spModelRoot->Copy(kContext));
        spClone->m_spModelRoot = pkCopy;
        if (m_spManager) {
            NiObject* pkManager = nullptr;
            // The manager is copied along with the model, so the copy is looked up in the context
            // and not made a second time.
            if (kContext.GetCopy(m_spManager, pkManager))
                spClone->m_spManager = static_cast<NiControllerManager*>(pkManager);
        }
        spClone->m_spBoneLOD = KfmFindBoneLOD(pkCopy);
    }
    if (spClone->m_spManager) {
        for (NiHashMapPos kPos = m_kSequences.GetFirstPos(); kPos;) {
            uint32_t uiID = 0;
            NiControllerSequence* pkSequence = nullptr;
            m_kSequences.GetNext(kPos, uiID, pkSequence);
            // Ids are matched to the copied sequences by name; a name that the copied manager does
            // not have leaves its id out of the clone.
            if (NiControllerSequence* pkCopy = spClone->m_spManager->GetSequence(pkSequence->GetName()))
                spClone->m_kSequences.SetAt(uiID, pkCopy);
        }
    }
    return spClone;
}

// Records the wish and leaves the playing to the next Update that is free to act on it.
// NO_SEQUENCE is accepted and means stop; another id must have a loaded sequence.
bool NiKfmStateMachine::SetTargetSequence(uint32_t uiID)
{
    if (uiID == m_uiTargetID)
        return true;
    if (uiID != NO_SEQUENCE && !GetSequence(uiID))
        return false;
    m_uiTargetID = uiID;
    m_bRebuildEvents = true;
    return true;
}

// Stops the manager's sequences at once, layers included, and puts the play state back to its
// start values. It sends no deactivation callbacks, and the registrations stay.
void NiKfmStateMachine::Reset()
{
    if (m_spManager) {
        for (unsigned int ui = 0; ui < m_spManager->GetSequenceCount(); ++ui) {
            if (NiControllerSequence* pkSequence = m_spManager->GetSequenceAt(ui))
                pkSequence->Deactivate(0.0f, false);
        }
    }
    m_uiTargetID = NO_SEQUENCE;
    m_uiCurrentID = NO_SEQUENCE;
    m_pkCurrentSequence = nullptr;
    m_uiNextID = NO_SEQUENCE;
    m_pkNextSequence = nullptr;
    m_fTime = -FLT_MAX;
    m_fNextEventTime = FLT_MAX;
    m_eTransitionState = TRANS_NONE;
    m_bSyncStartPending = false;
    m_fTransStartTime = FLT_MAX;
    m_fTransEndTime = -FLT_MAX;
    m_fSourceStartTime = -FLT_MAX;
    m_pcTargetKey = nullptr;
    m_kChainIDs.Clear();
    m_kChainDurations.Clear();
    m_bChainActive = false;
    m_fChainStepTime = -FLT_MAX;
    m_kLayerIDs.Clear();
    ClearTimeline();
}

// The order matters: events predicted for the old state go out first, then a running transition is
// looked after, and then a chain step or a new target is considered. While a transition runs the
// method returns early, so a new target waits until it is over.
void NiKfmStateMachine::Update(float fTime)
{
    m_fTime = fTime;
    DispatchEvents();

    if (m_eTransitionState != TRANS_NONE) {
        // A blend that waits for a source key is started here, at the first Update on or after the
        // key.
        if (m_bSyncStartPending && fTime >= m_fTransStartTime) {
            float fDuration = m_fTransEndTime - m_fTransStartTime;
            if (m_pkCurrentSequence && m_eTransitionState == TRANS_BLEND)
                m_pkCurrentSequence->BlendIntoAtKey(m_pkNextSequence, fDuration, m_pcTargetKey, 0, 1.0f, 1.0f,
                                                    nullptr);
            // Shifts the window to the real start, so the blend keeps its full length. A window of
            // 2.0 to 2.5 that is reached at 2.03 becomes 2.03 to 2.53.
            m_fTransStartTime = fTime;
            m_fTransEndTime = fTime + fDuration;
            m_bSyncStartPending = false;
        }
        // Strictly later, so a transition of zero seconds lasts until an Update with a later time.
        if (fTime > m_fTransEndTime) {
            m_uiCurrentID = m_uiNextID;
            m_pkCurrentSequence = m_pkNextSequence;
            m_uiNextID = NO_SEQUENCE;
            m_pkNextSequence = nullptr;
            m_eTransitionState = TRANS_NONE;
            // The return below comes before the rebuild, so the new timeline and the next chain
            // step wait for the following Update.
            m_bRebuildEvents = true;
        }
        return;
    }
    // DispatchEvents takes events off the list without moving m_fNextEventTime, so this is reached
    // after a dispatch, and also when no callback object is there to take events.
    if (fTime > m_fNextEventTime)
        RebuildTimeline();

    uint32_t uiWanted = m_uiTargetID;
    if (m_bChainActive) {
        // An unset step time means the machine has just arrived at the head of the chain; a set
        // one means it is staying there until that time.
        if (KfmIsUnset(m_fChainStepTime)) {
            // The arrived id and its duration leave the two lists together, because an index has
            // to mean the same step in both.
            uint32_t uiArrived = m_kChainIDs.GetCount() ? m_kChainIDs[0] : NO_SEQUENCE;
            float fDuration = m_kChainDurations.GetCount() ? m_kChainDurations[0] : -1.0f;
            if (m_kChainIDs.GetCount())
                m_kChainIDs.RemoveKeepOrder(0);
            if (m_kChainDurations.GetCount())
                m_kChainDurations.RemoveKeepOrder(0);
            if (m_kChainIDs.GetCount() > 0) {
                float fStay = fDuration;
                // -1.0 asks for a stay until the "end" key. If no such key is found, or it is
                // closer than the lead, the stay is 0.0 and the chain moves on at the next later
                // Update.
                if (fDuration == -1.0f) {
                    NiControllerSequence* pkArrived = GetSequence(uiArrived);
                    float fEnd = pkArrived ? pkArrived->TimeOfNextKey(NiAnimationEndKeyName().c_str(), fTime)
                                           : -FLT_MAX;
                    fStay = KfmIsUnset(fEnd) ? 0.0f : fEnd - fTime - KFM_CHAIN_END_LEAD;
                    if (fStay < 0.0f)
                        fStay = 0.0f;
                }
                m_fChainStepTime = fTime + fStay;
                return;
            }
            // The last id is the chain's destination. Wanting the sequence just arrived at starts
            // nothing; a target set in the meantime is looked at in the next Update.
            m_bChainActive = false;
            uiWanted = uiArrived;
        } else {
            if (fTime <= m_fChainStepTime)
                return;
            // The next id stays at the head of the list until it has been arrived at;
            // SimulateChain relies on that. Clearing the step time makes the next pass after the
            // transition count as an arrival.
            uiWanted = m_kChainIDs.GetCount() ? m_kChainIDs[0] : m_uiTargetID;
            m_fChainStepTime = -FLT_MAX;
        }
    }

    if (uiWanted != m_uiCurrentID) {
        if (uiWanted == NO_SEQUENCE) {
            // Notified while m_uiCurrentID still holds the id that is going away.
            NotifyNow(EVENT_DEACTIVATED, m_uiCurrentID);
            m_uiCurrentID = NO_SEQUENCE;
            if (m_pkCurrentSequence)
                m_pkCurrentSequence->Deactivate(0.0f, false);
            m_pkCurrentSequence = nullptr;
            return;
        }
        NiControllerSequence* pkWanted = GetSequence(uiWanted);
        // With nothing playing there is no source to come from, so the sequence is activated
        // directly, without a transition from the KFM file. If activation fails, the next Update
        // tries again.
        if (m_uiCurrentID == NO_SEQUENCE) {
            if (!pkWanted || !pkWanted->Activate(0, true, 1.0f, 0.0f, nullptr, false))
                return;
            m_uiCurrentID = uiWanted;
            m_pkCurrentSequence = pkWanted;
            NotifyNow(EVENT_ACTIVATED, uiWanted);
            // Brings the new sequence to the current time before RebuildTimeline asks it for its
            // next keys.
            if (m_spManager)
                m_spManager->Update(fTime);
            RebuildTimeline();
            DispatchEvents();
            return;
        }
        const NiKfmFile::TransitionEntry* pkTransition = m_spKfmFile->FindTransition(m_uiCurrentID, uiWanted);
        // Without a transition to the wanted sequence the current one simply plays on, and the
        // question is asked again in the next Update.
        if (!pkTransition || !pkWanted)
            return;
        // A chain is unrolled into the two lists with the destination last: steps 3 and 5 on the
        // way to 7 give 3, 5, 7. The ordinary transition from the current sequence to 3 then takes
        // the place of the chain for the rest of this call.
        if (pkTransition->m_uiKind == KFM_KIND_CHAIN) {
            m_kChainIDs.Clear();
            m_kChainDurations.Clear();
            for (unsigned int ui = 0; ui < pkTransition->m_kChainSteps.GetCount(); ++ui) {
                if (!m_kChainIDs.Append(pkTransition->m_kChainSteps[ui].m_uiSequenceId) ||
                    !m_kChainDurations.Append(pkTransition->m_kChainSteps[ui].m_fSeconds))
                    throw std::bad_alloc();
            }
            if (!m_kChainIDs.Append(uiWanted) || !m_kChainDurations.Append(-1.0f))
                throw std::bad_alloc();
            uiWanted = m_kChainIDs[0];
            pkWanted = GetSequence(uiWanted);
            pkTransition = m_spKfmFile->FindTransition(m_uiCurrentID, uiWanted);
            m_fChainStepTime = -FLT_MAX;
            m_bChainActive = true;
            if (!pkTransition || !pkWanted) {
                // No way to the first step: the chain cannot be walked.
                m_kChainIDs.Clear();
                m_kChainDurations.Clear();
                m_bChainActive = false;
                return;
            }
        }

        NiControllerSequence* pkCurrent = m_pkCurrentSequence;
        m_fTransStartTime = fTime;
        m_pcTargetKey = nullptr;
        // Finds the pair whose source key comes up first. At clock time 1.0, with keys due at 1.8
        // and 1.3, the blend starts at 1.3 and uses the second pair's destination key.
        if (pkTransition->m_uiKind == KFM_KIND_BLEND && pkTransition->m_kKeyPairs.GetCount() > 0) {
            pkCurrent->Update(fTime, false);
            m_fTransStartTime = FLT_MAX;
            for (unsigned int ui = 0; ui < pkTransition->m_kKeyPairs.GetCount(); ++ui) {
                const NiKfmFile::TextKeyPair* pkPair = pkTransition->m_kKeyPairs[ui];
                // A pair without a source key may start at once, so it ends the search even if an
                // earlier pair has found a key.
                if (!pkPair->m_kFromKey.c_str() || !*pkPair->m_kFromKey.c_str()) {
                    m_fTransStartTime = fTime;
                    m_pcTargetKey = pkPair->m_kToKey.c_str();
                    break;
                }
                float fKey = pkCurrent->TimeOfNextKey(pkPair->m_kFromKey.c_str(), fTime);
                if (!KfmIsUnset(fKey) && fKey >= fTime && fKey < m_fTransStartTime) {
                    m_fTransStartTime = fKey;
                    m_pcTargetKey = pkPair->m_kToKey.c_str();
                }
            }
            if (m_fTransStartTime == FLT_MAX) {
                // No pair can ever start it: it starts now, as a pair without a source key does.
                m_fTransStartTime = fTime;
                m_pcTargetKey = pkTransition->m_kKeyPairs[0]->m_kToKey.c_str();
            }
        }
        // For a blend that waits, this counts from the expected key time; Update moves both ends
        // when the blend really starts.
        m_fTransEndTime = m_fTransStartTime + pkTransition->m_fSeconds;
        pkWanted->Update(fTime, false);
        // The source frame at which the transition sets out, kept for SimulateChain, which works
        // out from it where the destination will be on arrival.
        m_fSourceStartTime = pkCurrent->GetLastSequenceTime();

        switch (pkTransition->m_uiKind) {
        case KFM_KIND_MORPH:
            pkCurrent->MorphInto(pkWanted, pkTransition->m_fSeconds, 0, 1.0f, 1.0f);
            m_eTransitionState = TRANS_MORPH;
            break;
        case KFM_KIND_FADE:
            m_spManager->CrossFade(pkCurrent, pkWanted, pkTransition->m_fSeconds, 0, true, 1.0f, nullptr);
            m_eTransitionState = TRANS_CROSSFADE;
            break;
        case KFM_KIND_BLEND:
            // Exact equality works because a start "now" was assigned from fTime itself.
            if (m_fTransStartTime == fTime) {
                pkCurrent->BlendIntoAtKey(pkWanted, pkTransition->m_fSeconds, m_pcTargetKey, 0, 1.0f, 1.0f, nullptr);
            } else {
                // The source plays on alone until its key; the blend call is left to a later
                // Update. The source frame is mapped from the future start time for the same
                // reason.
                m_bSyncStartPending = true;
                m_fSourceStartTime = pkCurrent->MapTime(m_fTransStartTime + pkCurrent->GetTimeOffset(), false);
            }
            m_eTransitionState = TRANS_BLEND;
            break;
        default:
            break;
        }
        // A kind that the switch does not start leaves the state at TRANS_NONE, and then no next
        // sequence is recorded.
        if (m_eTransitionState != TRANS_NONE) {
            m_uiNextID = uiWanted;
            m_pkNextSequence = pkWanted;
        }
        m_bRebuildEvents = true;
    }
    // Reached in the same call that starts a transition, so the timeline is built with the
    // transition already known and can predict its deactivation and arrival.
    if (m_bRebuildEvents)
        RebuildTimeline();
}

bool NiKfmStateMachine::IsLayer(uint32_t uiID) const
{
    for (unsigned int ui = 0; ui < m_kLayerIDs.GetCount(); ++ui) {
        if (m_kLayerIDs[ui] == uiID)
            return true;
    }
    return false;
}

// Plays a sequence beside the main one. A sync id that has no loaded sequence makes the call fail
// before anything is touched.
bool NiKfmStateMachine::ActivateLayer(uint32_t uiID, uint8_t ucPriority, bool bRestart, float fWeight,
                                      float fFadeInTime, uint32_t uiSyncID)
{
    NiControllerSequence* pkSequence = GetSequence(uiID);
    NiControllerSequence* pkSync = uiSyncID != NO_SEQUENCE ? GetSequence(uiSyncID) : nullptr;
    if (!pkSequence || (uiSyncID != NO_SEQUENCE && !pkSync))
        return false;
    // Before the first Update m_fTime is only a mark and must not be passed on as a time.
    if (!KfmIsUnset(m_fTime))
        pkSequence->Update(m_fTime, false);
    if (!pkSequence->Activate(ucPriority, bRestart, fWeight, fFadeInTime, pkSync, false))
        return false;
    m_bRebuildEvents = true;
    if (!KfmIsUnset(m_fTime))
        pkSequence->Update(m_fTime, false);
    // Activating a layer again must not list it twice: DeactivateLayer takes out one entry and
    // stops.
    if (!IsLayer(uiID) && !m_kLayerIDs.Append(uiID))
        throw std::bad_alloc();
    // With a fade the activation is reported at the end of the fade, through the timeline; without
    // one it has happened already and is reported here.
    if (!(fFadeInTime > 0.0f))
        NotifyNow(EVENT_ACTIVATED, uiID);
    return true;
}

bool NiKfmStateMachine::DeactivateLayer(uint32_t uiID, float fFadeOutTime)
{
    NiControllerSequence* pkSequence = GetSequence(uiID);
    // A sequence that is still fading in or out is refused, so a fade has to finish before the
    // layer can be deactivated.
    if (!pkSequence || pkSequence->GetState() == NiControllerSequence::SEQ_FADE_IN ||
        pkSequence->GetState() == NiControllerSequence::SEQ_FADE_OUT)
        return false;
    if (!KfmIsUnset(m_fTime))
        pkSequence->Update(m_fTime, false);
    if (!pkSequence->Deactivate(fFadeOutTime, false))
        return false;
    m_bRebuildEvents = true;
    if (!KfmIsUnset(m_fTime))
        pkSequence->Update(m_fTime, false);
    // A layer that fades out stays listed so that PredictEvent can still time its deactivation;
    // RebuildTimeline drops it once the sequence is inactive.
    if (!(fFadeOutTime > 0.0f)) {
        for (unsigned int ui = 0; ui < m_kLayerIDs.GetCount(); ++ui) {
            if (m_kLayerIDs[ui] == uiID) {
                m_kLayerIDs.RemoveKeepOrder(ui);
                break;
            }
        }
        NotifyNow(EVENT_DEACTIVATED, uiID);
    }
    return true;
}

// Events.

bool NiKfmStateMachine::RegisterCallback(uint32_t eEventType, uint32_t uiSequenceID, const char* pcKeyName)
{
    if (eEventType == EVENT_TEXT_KEY) {
        if (!pcKeyName)
            return false;
        // The name is wrapped in a matcher, since text-key registrations and their events are told
        // apart by matcher object.
        NiTextKeyMatcherPtr spMatcher = new NiTextKeyMatcher(NiSharedString(pcKeyName));
        return RegisterCallback(eEventType, uiSequenceID, spMatcher);
    }
    return RegisterCallback(eEventType, uiSequenceID, static_cast<NiTextKeyMatcher*>(nullptr));
}

bool NiKfmStateMachine::RegisterCallback(uint32_t eEventType, uint32_t uiSequenceID, NiTextKeyMatcher* pkMatcher)
{
    if (eEventType == EVENT_TEXT_KEY && !pkMatcher)
        return false;
    // Other event kinds ignore a matcher, so it is dropped here and not stored with the
    // registration.
    if (eEventType != EVENT_TEXT_KEY)
        pkMatcher = nullptr;
    // Replaces an equal registration, so the same event is not reported twice for it.
    UnregisterCallback(eEventType, uiSequenceID, pkMatcher);
    NiKfmCallbackRegistrationPtr spRegistration = new NiKfmCallbackRegistration;
    spRegistration->m_eEventType = eEventType;
    spRegistration->m_uiSequenceID = uiSequenceID;
    spRegistration->m_spMatcher = pkMatcher;
    // Reuses the first gap left by an earlier removal; without a gap stSlot ends at the size and
    // the array is asked for one more slot.
    size_t stSlot = 0;
    while (stSlot < m_kCallbacks.GetSize() && m_kCallbacks.GetAt(stSlot))
        ++stSlot;
    if (!m_kCallbacks.SetAt(stSlot, spRegistration))
        throw std::bad_alloc();
    m_bRebuildEvents = true;
    return true;
}

// Looks for the same matcher object, not for the same text, and ignores the matcher for kinds
// other than text keys. One registration is removed per call.
void NiKfmStateMachine::UnregisterCallback(uint32_t eEventType, uint32_t uiSequenceID, NiTextKeyMatcher* pkMatcher)
{
    for (size_t st = 0; st < m_kCallbacks.GetSize(); ++st) {
        NiKfmCallbackRegistration* pkRegistration = m_kCallbacks.GetAt(st);
        if (!pkRegistration || pkRegistration->m_eEventType != eEventType ||
            pkRegistration->m_uiSequenceID != uiSequenceID ||
            (eEventType == EVENT_TEXT_KEY && pkRegistration->m_spMatcher != pkMatcher))
            continue;
        RemoveEvents(eEventType, uiSequenceID, eEventType == EVENT_TEXT_KEY ? pkMatcher : nullptr);
        m_kCallbacks.RemoveAt(st);
        return;
    }
}

// Finds a text-key registration by asking its matcher whether it accepts the text; a registration
// without a matcher is found by kind and id alone. The first hit in slot order is removed.
void NiKfmStateMachine::UnregisterCallback(uint32_t eEventType, uint32_t uiSequenceID, const char* pcKeyText)
{
    NiSharedString kText(pcKeyText);
    for (size_t st = 0; st < m_kCallbacks.GetSize(); ++st) {
        NiKfmCallbackRegistration* pkRegistration = m_kCallbacks.GetAt(st);
        if (!pkRegistration || pkRegistration->m_eEventType != eEventType ||
            pkRegistration->m_uiSequenceID != uiSequenceID ||
            (pkRegistration->m_spMatcher && !pkRegistration->m_spMatcher->IsKeyMatch(kText)))
            continue;
        // Must come before RemoveAt, which may release the last reference to the matcher that is
        // passed here.
        RemoveEvents(eEventType, uiSequenceID, pkRegistration->m_spMatcher);
        m_kCallbacks.RemoveAt(st);
        return;
    }
}

unsigned int NiKfmStateMachine::GetEventCount() const
{
    unsigned int uiCount = 0;
    for (const EventNode* pkNode = m_kEvents.m_pkHead; pkNode; pkNode = pkNode->m_pkNext)
        ++uiCount;
    return uiCount;
}

// Leaves m_fNextEventTime alone; Reset and RebuildTimeline set it themselves.
void NiKfmStateMachine::ClearTimeline()
{
    while (EventNode* pkNode = m_kEvents.m_pkHead) {
        m_kEvents.m_pkHead = pkNode->m_pkNext;
        KfmGiveNode(pkNode);
    }
    m_kEvents.m_pkTail = nullptr;
}

void NiKfmStateMachine::InsertEvent(const NiKfmEvent& kEvent)
{
    // Taken before the list is touched, so a failed allocation leaves the timeline as it was.
    EventNode* pkNode = KfmTakeNode();
    pkNode->m_kEvent = kEvent;
    EventNode* pkAfter = m_kEvents.m_pkHead;
    while (pkAfter && !(pkAfter->m_kEvent.m_fTime > kEvent.m_fTime))
        pkAfter = pkAfter->m_pkNext;
    // Before the first later event; equal times keep their order.
    pkNode->m_pkNext = pkAfter;
    // With no later event the node goes to the end, and the old tail becomes its predecessor; in
    // an empty list that is null and the node becomes the head.
    pkNode->m_pkPrev = pkAfter ? pkAfter->m_pkPrev : m_kEvents.m_pkTail;
    if (pkNode->m_pkPrev)
        pkNode->m_pkPrev->m_pkNext = pkNode;
    else
        m_kEvents.m_pkHead = pkNode;
    if (pkAfter)
        pkAfter->m_pkPrev = pkNode;
    else
        m_kEvents.m_pkTail = pkNode;
}

// A null matcher stands for whatever matcher an event has, and ALL_SEQUENCES for whatever id.
void NiKfmStateMachine::RemoveEvents(uint32_t eEventType, uint32_t uiSequenceID, const NiTextKeyMatcher* pkMatcher)
{
    for (EventNode* pkNode = m_kEvents.m_pkHead; pkNode;) {
        // Read first, because giving the node back reuses its m_pkNext for the free list.
        EventNode* pkNext = pkNode->m_pkNext;
        const NiKfmEvent& kEvent = pkNode->m_kEvent;
        if (kEvent.m_eEventType == eEventType &&
            (uiSequenceID == ALL_SEQUENCES || kEvent.m_uiSequenceID == uiSequenceID) &&
            (!pkMatcher || kEvent.m_spMatcher == pkMatcher)) {
            (pkNode->m_pkPrev ? pkNode->m_pkPrev->m_pkNext : m_kEvents.m_pkHead) = pkNext;
            (pkNext ? pkNext->m_pkPrev : m_kEvents.m_pkTail) = pkNode->m_pkPrev;
            KfmGiveNode(pkNode);
        }
        pkNode = pkNext;
    }
    m_fNextEventTime = m_kEvents.m_pkHead ? m_kEvents.m_pkHead->m_kEvent.m_fTime : FLT_MAX;
}

// Hands out events that lie strictly before m_fTime; one that falls exactly on it waits for a
// later Update.
void NiKfmStateMachine::DispatchEvents()
{
    if (!m_pkCallbackObject)
        return;
    bool bAny = false;
    while (m_kEvents.m_pkHead && m_kEvents.m_pkHead->m_kEvent.m_fTime < m_fTime) {
        EventNode* pkNode = m_kEvents.m_pkHead;
        m_kEvents.m_pkHead = pkNode->m_pkNext;
        (m_kEvents.m_pkHead ? m_kEvents.m_pkHead->m_pkPrev : m_kEvents.m_pkTail) = nullptr;
        // The event is copied and its node given back before the callback runs, and the loop reads
        // the head afresh. A callback may therefore call Reset, which clears the timeline and sets
        // m_fTime so low that the loop ends.
        NiKfmEvent kEvent = pkNode->m_kEvent;
        KfmGiveNode(pkNode);
        bAny = true;
        switch (kEvent.m_eEventType) {
        case EVENT_ACTIVATED:
            m_pkCallbackObject->OnActivated(this, kEvent.m_uiSequenceID, m_fTime, kEvent.m_fTime);
            break;
        case EVENT_DEACTIVATED:
            m_pkCallbackObject->OnDeactivated(this, kEvent.m_uiSequenceID, m_fTime, kEvent.m_fTime);
            break;
        case EVENT_TEXT_KEY:
            m_pkCallbackObject->OnTextKey(this, kEvent.m_uiSequenceID, kEvent.m_kText, kEvent.m_spMatcher, m_fTime,
                                          kEvent.m_fTime);
            break;
        default:
            m_pkCallbackObject->OnEnd(this, kEvent.m_uiSequenceID, m_fTime, kEvent.m_fTime);
            break;
        }
    }
    // The timeline holds just the next occurrence for a registration, so one that has been used up
    // needs a new prediction.
    if (bAny)
        m_bRebuildEvents = true;
}

// Reports changes that take effect at once and so never stood on the timeline. A registration for
// the id and one for ALL_SEQUENCES both get their call; the latter counts only if the id has a
// loaded sequence.
void NiKfmStateMachine::NotifyNow(uint32_t eEventType, uint32_t uiID)
{
    if (!m_pkCallbackObject || uiID == NO_SEQUENCE)
        return;
    for (size_t st = 0; st < m_kCallbacks.GetSize(); ++st) {
        NiKfmCallbackRegistration* pkRegistration = m_kCallbacks.GetAt(st);
        if (!pkRegistration || pkRegistration->m_eEventType != eEventType ||
            (pkRegistration->m_uiSequenceID != uiID &&
             !(pkRegistration->m_uiSequenceID == ALL_SEQUENCES && GetSequence(uiID))))
            continue;
        if (eEventType == EVENT_ACTIVATED)
            m_pkCallbackObject->OnActivated(this, uiID, m_fTime, m_fTime);
        else
            m_pkCallbackObject->OnDeactivated(this, uiID, m_fTime, m_fTime);
    }
}

void NiKfmStateMachine::RebuildTimeline()
{
    m_bRebuildEvents = false;
    // Drops layers that have finished fading out. After a removal the next id has moved into this
    // slot, so the index stays put.
    for (unsigned int ui = 0; ui < m_kLayerIDs.GetCount();) {
        NiControllerSequence* pkLayer = GetSequence(m_kLayerIDs[ui]);
        if (!pkLayer || pkLayer->GetState() == NiControllerSequence::SEQ_INACTIVE)
            m_kLayerIDs.RemoveKeepOrder(ui);
        else
            ++ui;
    }
    ClearTimeline();
    // Made when the first end registration turns up and shared by the others in this rebuild.
    NiTextKeyMatcherPtr spEndMatcher;
    for (size_t st = 0; st < m_kCallbacks.GetSize(); ++st) {
        NiKfmCallbackRegistrationPtr spRegistration = m_kCallbacks.GetAt(st);
        if (!spRegistration)
            continue;
        NiTextKeyMatcher* pkMatcher = spRegistration->m_spMatcher;
        if (spRegistration->m_eEventType == EVENT_END) {
            if (!spEndMatcher)
                spEndMatcher = new NiTextKeyMatcher(NiAnimationEndKeyName());
            pkMatcher = spEndMatcher;
        }
        // Adds at most one event for a registration and sequence: the next occurrence, or none
        // when the prediction is unset.
        auto Predict = [&](uint32_t uiID) {
            NiKfmEvent kEvent;
            kEvent.m_fTime = PredictEvent(spRegistration->m_eEventType, uiID, pkMatcher, kEvent.m_kText);
            if (KfmIsUnset(kEvent.m_fTime))
                return;
            kEvent.m_eEventType = spRegistration->m_eEventType;
            kEvent.m_uiSequenceID = uiID;
            // The registration's own matcher and not the end matcher, so that RemoveEvents
            // compares against what was registered.
            kEvent.m_spMatcher = spRegistration->m_spMatcher;
            InsertEvent(kEvent);
        };
        if (spRegistration->m_uiSequenceID == ALL_SEQUENCES) {
            for (NiHashMapPos kPos = m_kSequences.GetFirstPos(); kPos;) {
                uint32_t uiID = 0;
                NiControllerSequence* pkSequence = nullptr;
                m_kSequences.GetNext(kPos, uiID, pkSequence);
                Predict(uiID);
            }
        } else {
            Predict(spRegistration->m_uiSequenceID);
        }
    }
    m_fNextEventTime = m_kEvents.m_pkHead ? m_kEvents.m_pkHead->m_kEvent.m_fTime : FLT_MAX;
}

// Turns a key frame into a clock time for a sequence that arrives at fActive on frame fStartFrame.
// With a key at 0.5, arrival at 10.0 on frame 1.5, a span of 2.0 and frequency 2, the distance of
// -1.0 wraps to 1.0 and the result is 10.5.
float NiKfmStateMachine::PredictKey(NiControllerSequence* pkSequence, NiTextKeyMatcher* pkMatcher, float fActive,
                                    float fStartFrame, float fEndFrame, NiSharedString& kText) const
{
    float fKey = pkSequence->FindKeyTime(pkMatcher);
    // A key beyond the frame at which the sequence is left is not reached; an unset fEndFrame
    // means it is not left.
    if (KfmIsUnset(fKey) || (!KfmIsUnset(fEndFrame) && fKey > fEndFrame))
        return -FLT_MAX;
    // Read straight after the search, since the matcher remembers just its last match and other
    // sequences search with it too.
    kText = pkMatcher->GetLastMatch();
    float fDistance = fKey - fStartFrame;
    if (fDistance < 0.0f)
        fDistance += KfmSpan(pkSequence);
    return fActive + fDistance / pkSequence->GetFrequency();
}

// Returns the clock time of the next such event, or -FLT_MAX for none. A layer is judged by its
// fade state, the current sequence by its keys and the transition under way, and another sequence
// by playing the chain forward.
float NiKfmStateMachine::PredictEvent(uint32_t eEventType, uint32_t uiID, NiTextKeyMatcher* pkMatcher,
                                      NiSharedString& kText)
{
    NiControllerSequence* pkSequence = GetSequence(uiID);
    if (!pkSequence)
        return -FLT_MAX;
    float fTime = m_fTime;
    bool bPending = m_eTransitionState != TRANS_NONE;
    bool bKeyEvent = eEventType == EVENT_TEXT_KEY || eEventType == EVENT_END;
    if (bKeyEvent && !pkMatcher)
        return -FLT_MAX;

    if (IsLayer(uiID) && uiID != m_uiCurrentID) {
        NiControllerSequence::SequenceState eState = pkSequence->GetState();
        // For a layer in a fade this is when the fade ends, which is the moment its activation or
        // deactivation counts.
        float fFadeEnd = pkSequence->GetEndTime();
        if (eEventType == EVENT_ACTIVATED)
            return eState == NiControllerSequence::SEQ_FADE_IN && fFadeEnd > fTime ? fFadeEnd : -FLT_MAX;
        if (eEventType == EVENT_DEACTIVATED)
            return eState == NiControllerSequence::SEQ_FADE_OUT && fFadeEnd > fTime ? fFadeEnd : -FLT_MAX;
        float fKey = pkSequence->TimeOfNextKey(pkMatcher, fTime);
        if (KfmIsUnset(fKey) || fKey < fTime ||
            (eState == NiControllerSequence::SEQ_FADE_OUT && fKey > fFadeEnd))
            return -FLT_MAX;
        kText = pkMatcher->GetLastMatch();
        return fKey;
    }

    if (uiID == m_uiCurrentID) {
        if (eEventType == EVENT_ACTIVATED)
            return -FLT_MAX;
        // The current sequence is reported as left when the transition sets out, not when it is
        // complete.
        if (eEventType == EVENT_DEACTIVATED)
            return bPending && fTime <= m_fTransStartTime ? m_fTransStartTime : -FLT_MAX;
        float fKey = pkSequence->TimeOfNextKey(pkMatcher, fTime);
        if (KfmIsUnset(fKey) || fKey < fTime)
            return -FLT_MAX;
        // A key due at this very moment is accepted only if the match lies at the sequence's begin
        // key time, as it does for a sequence that has just started.
        if (fKey == fTime && pkSequence->FindKeyTime(pkMatcher) != pkSequence->GetBeginKeyTime())
            return -FLT_MAX;
        // From the start of the transition on, keys of the source are no longer reported.
        if (bPending && fKey > m_fTransStartTime)
            return -FLT_MAX;
        kText = pkMatcher->GetLastMatch();
        return fKey;
    }

    // fLeave stays unset for the last sequence of a chain, which gives no deactivation event.
    float fArrive = -FLT_MAX, fStartFrame = 0.0f, fEndFrame = -FLT_MAX, fLeave = -FLT_MAX;
    if (!SimulateChain(uiID, fArrive, fStartFrame, fEndFrame, fLeave))
        return -FLT_MAX;
    if (eEventType == EVENT_ACTIVATED)
        return fArrive;
    if (eEventType == EVENT_DEACTIVATED)
        return fLeave;
    return PredictKey(pkSequence, pkMatcher, fArrive, fStartFrame, fEndFrame, kText);
}

// Here fS is the source frame at the reference moment and fR the earliest frame at which it may
// leave. With fS 0.5, fR 2.5, frequency 2 and a duration of 0.3 seconds, completion comes after
// 2.0 / 2 + 0.3 = 1.3 seconds. A missing entry or sequence gives zeros.
NiKfmStateMachine::Timing NiKfmStateMachine::TimeTransition(uint32_t uiSource, uint32_t uiDest,
                                                            const NiKfmFile::TransitionEntry* pkEntry, float fS,
                                                            float fR) const
{
    Timing kTiming;
    NiControllerSequence* pkSource = GetSequence(uiSource);
    NiControllerSequence* pkDest = GetSequence(uiDest);
    if (!pkEntry || !pkSource || !pkDest)
        return kTiming;
    float fDuration = pkEntry->m_fSeconds;
    float fSourceFrequency = pkSource->GetFrequency();
    float fDestFrequency = pkDest->GetFrequency();
    kTiming.m_fSourceLeave = fR;
    kTiming.m_fCompletion = (fR - fS) / fSourceFrequency + fDuration;
    // An empty key stands for the destination's start key; a key that is not there falls back to
    // the first key time.
    auto DestKey = [&](const NiSharedString& kKey) {
        const char* pcKey = kKey.c_str() && *kKey.c_str() ? kKey.c_str() : NiAnimationStartKeyName().c_str();
        float fKey = pcKey ? pkDest->FindKeyTime(pcKey) : -FLT_MAX;
        return KfmIsUnset(fKey) ? pkDest->GetBeginKeyTime() : fKey;
    };

    switch (pkEntry->m_uiKind) {
    case KFM_KIND_BLEND: {
        unsigned int uiPairs = pkEntry->m_kKeyPairs.GetCount();
        if (uiPairs == 0 || (uiPairs == 1 && !pkEntry->m_kKeyPairs[0]->m_kFromKey.Exists())) {
            kTiming.m_fDestFrame = uiPairs ? DestKey(pkEntry->m_kKeyPairs[0]->m_kToKey) : DestKey(NiSharedString());
            break;
        }
        float fSpan = KfmSpan(pkSource);
        float fFrom = fR;
        bool bClampedPast = pkSource->GetCycleType() == NiTimeController::CLAMP && fFrom > pkSource->GetEndKeyTime();
        // Brings the frame back into the looping range: with an end and span of 2.0, frame 5.0
        // becomes 1.0. The span test keeps a sequence of zero length from looping forever here.
        while (!bClampedPast && fSpan > 0.0f && fFrom > pkSource->GetEndKeyTime())
            fFrom -= fSpan;
        const NiKfmFile::TextKeyPair* pkChosen = nullptr;
        float fBest = FLT_MAX;
        for (unsigned int ui = 0; ui < uiPairs && !bClampedPast; ++ui) {
            const NiKfmFile::TextKeyPair* pkPair = pkEntry->m_kKeyPairs[ui];
            float fKey = pkPair->m_kFromKey.c_str() ? pkSource->FindKeyTime(pkPair->m_kFromKey.c_str()) : fFrom;
            if (KfmIsUnset(fKey))
                continue;
            float fDistance = fKey - fFrom;
            // A key behind the current frame comes up again in the next pass. With a span of 2.0
            // and frame 1.5, a key at 1.0 is 1.5 away and one at 1.8 only 0.3, so the latter is
            // chosen.
            if (fDistance < 0.0f)
                fDistance += fSpan;
            if (fDistance < fBest) {
                fBest = fDistance;
                pkChosen = pkPair;
            }
        }
        if (pkChosen) {
            kTiming.m_fSourceLeave = fR + fBest;
            kTiming.m_fCompletion = (fR + fBest - fS) / fSourceFrequency + fDuration;
            kTiming.m_fDestFrame = DestKey(pkChosen->m_kToKey);
        } else {
            // No key lies ahead, either because none was found or because a clamped source has run
            // past its end. The source is then taken to leave at its end.
            kTiming.m_fSourceLeave = pkSource->GetEndKeyTime();
            kTiming.m_fCompletion = (pkSource->GetEndKeyTime() - fS) / fSourceFrequency + fDuration;
            kTiming.m_fDestFrame = pkDest->GetBeginKeyTime();
        }
        break;
    }
    case KFM_KIND_MORPH: {
        // A morph picks up the destination at the frame matching the source and adds what it plays
        // during the transition, wrapped into its range below.
        float fFrame = pkDest->MorphSyncTime(pkSource, fR / fSourceFrequency);
        fFrame += fDuration == -1.0f ? KfmSpan(pkDest) - fS : fDuration * fDestFrequency;
        float fSpan = KfmSpan(pkDest);
        while (fSpan > 0.0f && fFrame > pkDest->GetEndKeyTime())
            fFrame -= fSpan;
        kTiming.m_fDestFrame = fFrame;
        break;
    }
    case KFM_KIND_FADE: {
        // The destination starts from the beginning and plays through the fade. With 2.5 seconds,
        // frequency 1 and a span of 1.0, a clamped sequence stands at 1.0 on completion and a
        // looping one at 0.5.
        float fFrame = fDuration * fDestFrequency;
        float fSpan = KfmSpan(pkDest);
        if (pkDest->GetCycleType() == NiTimeController::CLAMP) {
            if (fFrame > fSpan)
                fFrame = fSpan;
        } else {
            while (fSpan > 0.0f && fFrame > fSpan)
                fFrame -= fSpan;
        }
        kTiming.m_fDestFrame = fFrame;
        break;
    }
    default:
        break;
    }
    return kTiming;
}

// Plays the rest of the transition and chain forward without touching any sequence, until it meets
// uiID. False means uiID does not lie ahead. uiStep is the index in m_kChainIDs of the sequence to
// go to after uiFrom.
bool NiKfmStateMachine::SimulateChain(uint32_t uiID, float& fArrive, float& fStartFrame, float& fEndFrame,
                                      float& fLeave)
{
    uint32_t uiFrom = m_uiCurrentID;
    float fAt = 0.0f;
    float fFrame = 0.0f;
    unsigned int uiStep = 0;
    if (m_eTransitionState != TRANS_NONE) {
        float fSource = KfmIsUnset(m_fSourceStartTime) ? 0.0f : m_fSourceStartTime;
        // Asked only for the destination frame; the arrival time is already known as
        // m_fTransEndTime.
        Timing kTiming = TimeTransition(m_uiCurrentID, m_uiNextID,
                                        m_spKfmFile->FindTransition(m_uiCurrentID, m_uiNextID), fSource, fSource);
        fAt = m_fTransEndTime;
        fFrame = kTiming.m_fDestFrame;
        uiFrom = m_uiNextID;
        // The head of an active chain is the sequence being arrived at.
        if (m_bChainActive && m_kChainIDs.GetCount() && m_kChainIDs[0] == m_uiNextID)
            uiStep = 1;
    } else if (m_bChainActive && m_kChainIDs.GetCount()) {
        // Staying on an intermediate: it leaves at the step time (or now).
        NiControllerSequence* pkCurrent = GetSequence(m_uiCurrentID);
        if (!pkCurrent)
            return false;
        // An unset step time means Update has not yet worked out this stay, so leaving now is
        // assumed.
        float fLeaveAt = KfmIsUnset(m_fChainStepTime) ? m_fTime : m_fChainStepTime;
        if (uiID == m_uiCurrentID) {
            fLeave = fLeaveAt;
            return true;
        }
        uint32_t uiNext = m_kChainIDs[0];
        const NiKfmFile::TransitionEntry* pkEntry = m_spKfmFile->FindTransition(m_uiCurrentID, uiNext);
        Timing kTiming = TimeTransition(m_uiCurrentID, uiNext, pkEntry, 0.0f, 0.0f);
        fAt = fLeaveAt + kTiming.m_fCompletion;
        fFrame = kTiming.m_fDestFrame;
        uiFrom = uiNext;
        uiStep = 1;
    } else {
        return false;
    }

    for (;;) {
        NiControllerSequence* pkArrived = GetSequence(uiFrom);
        if (!pkArrived)
            return false;
        // The last sequence has nowhere further to go, so it is treated as staying.
        bool bLast = !m_bChainActive || uiStep >= m_kChainIDs.GetCount();
        // The duration one place before uiStep belongs to uiFrom, because uiStep already points to
        // the sequence after it.
        float fDuration = uiStep > 0 && uiStep - 1 < m_kChainDurations.GetCount() ? m_kChainDurations[uiStep - 1]
                                                                                   : -1.0f;
        // A frame, not a length of time: arriving on frame 0.5 and staying 2.0 seconds at
        // frequency 1.5 means leaving on frame 3.5.
        float fStay = fDuration == -1.0f ? KfmSpan(pkArrived) : fFrame + fDuration * pkArrived->GetFrequency();
        if (uiFrom == uiID) {
            fArrive = fAt;
            fStartFrame = fFrame;
            fEndFrame = bLast ? -FLT_MAX : fStay;
        }
        if (bLast)
            return uiFrom == uiID;
        uint32_t uiNext = m_kChainIDs[uiStep];
        const NiKfmFile::TransitionEntry* pkEntry = m_spKfmFile->FindTransition(uiFrom, uiNext);
        Timing kTiming = TimeTransition(uiFrom, uiNext, pkEntry, fFrame, fStay);
        if (uiFrom == uiID) {
            // Frames back to clock time: arriving at 10.0 on frame 0.5 and leaving on frame 3.5 at
            // frequency 1.5 gives 12.0.
            fLeave = fAt + (kTiming.m_fSourceLeave - fFrame) / pkArrived->GetFrequency();
            return true;
        }
        // Completion already covers the stay as well as the transition, so this is the arrival
        // time at the next sequence.
        fAt += kTiming.m_fCompletion;
        fFrame = kTiming.m_fDestFrame;
        uiFrom = uiNext;
        ++uiStep;
    }
}
