/*
 * Owns a set of NiControllerSequence objects for one target tree, and starts, fades, blends and
 * updates them. Sequences live in the slots of m_kSequences, and m_kSequenceMap leads from a name
 * to a slot number, so both must change together; StoreSequence and the removal methods see to
 * that. The overloads that take names look the sequences up and call the pointer versions. Blends
 * from a pose use temporary sequences that are kept in m_kTempBlendPool for reuse and stored in
 * the manager like others. Loading runs in three steps: LoadBinary reads the ids, ResolveLinks
 * stores the sequences and AfterLink binds them.
 */
#include "engine/animation/NiControllerManager.h"

#include "engine/animation/NiAnimationLibrary.h"
#include "engine/animation/NiBlendAccumTransformInterpolator.h"
#include "engine/animation/NiTransformController.h"
#include "engine/scene/NiAVObject.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiObjectStream.h"

#include <new>

NI_DEFINE_CLASS(NiControllerManager, NiTimeController)

[[maybe_unused]] static const bool g_bNiControllerManagerLibrary = NiAnimationLibraryRegister();

namespace {

// The version is packed one part to a byte: 0A, 01, 00 and 68 are 10, 1, 0 and 104. Files from
// this version on carry a link to the object palette.
constexpr unsigned int MANAGER_V10_1_0_104 = 0x0A010068;

} // namespace

NiControllerManager::NiControllerManager()
    : m_kSequences(0, 1), m_bCumulative(false), m_kTempBlendPool(0, 1), m_uiLoadedCount(0)
{
}

NiControllerManager::NiControllerManager(NiAVObject* pkTarget, bool bCumulative) : NiControllerManager()
{
    // The delegated constructor has already set the flag to false, so it is assigned here. The
    // target is set through the base class by name, without virtual dispatch, and the palette is
    // then built from the same object.
    m_bCumulative = bCumulative;
    NiTimeController::SetTarget(pkTarget);
    m_spObjectPalette = new NiDefaultAVObjectPalette(pkTarget);
}

NiControllerManager::~NiControllerManager()
{
    // Sequences may outlive the manager through references held elsewhere, so their bindings and
    // owner pointers are cleared before the manager goes.
    RemoveAllSequences();
    m_kTempBlendPool.RemoveAll();
}

NiSharedString NiControllerManager::TargetName() const
{
    return m_pkTarget ? m_pkTarget->GetName() : NiSharedString();
}

bool NiControllerManager::StoreSequence(NiControllerSequence* pkSequence)
{
    // A sequence that does not accept this manager as its owner is refused before any slot or map
    // entry is touched.
    if (!pkSequence->SetOwner(this))
        return false;
    // A sequence without an accumulation root name takes the name of the manager's target; a name
    // that is already set stays.
    if (!pkSequence->GetAccumRootName().Exists())
        pkSequence->SetAccumRootName(TargetName());
    size_t stSlot = 0;
    // Takes the first empty slot, or one past the end when all are used. With slots A, null, C the
    // search stops at 1; with A, B, C it stops at 3 and the array grows. Sequences already stored
    // must not change slots, because the map refers to them by number.
    while (stSlot < m_kSequences.GetSize() && m_kSequences.GetAt(stSlot))
        ++stSlot;
    // A second sequence of the same name gets a slot of its own but takes over the map entry, so
    // lookups by name then find the newer one.
    if (!m_kSequences.SetAt(stSlot, pkSequence) ||
        !m_kSequenceMap.SetAt(pkSequence->GetName().c_str(), static_cast<unsigned int>(stSlot))) {
        // Undoes the slot and the ownership before throwing, so that the sequence is not left half
        // stored.
        m_kSequences.RemoveAt(stSlot);
        pkSequence->SetOwner(nullptr);
        throw std::bad_alloc();
    }
    return true;
}

bool NiControllerManager::AddSequence(NiControllerSequence* pkSequence, const NiSharedString& kName, bool bBind)
{
    // A sequence belongs to one manager at a time. It has to be removed from its present owner
    // before it can be added here.
    if (!pkSequence || pkSequence->GetOwner())
        return false;
    // Keeps the sequence alive through the binding and the failure path, even when the caller
    // passes a pointer that nothing else references yet.
    NiControllerSequencePtr spHold = pkSequence;
    // The owner is set early so that it is known while the sequence binds. It is cleared again
    // below because StoreSequence sets it itself.
    pkSequence->SetOwner(this);
    if (!pkSequence->GetAccumRootName().Exists())
        pkSequence->SetAccumRootName(TargetName());
    if (bBind && !pkSequence->BindToTargets(NiDynamicCast<NiAVObject>(m_pkTarget))) {
        pkSequence->SetOwner(nullptr);
        return false;
    }
    // The new name has to be in place before StoreSequence, which uses it as the map key. An empty
    // kName keeps the sequence's own name.
    if (kName.Exists())
        pkSequence->SetName(kName);
    pkSequence->SetOwner(nullptr);
    return StoreSequence(pkSequence);
}

NiControllerSequence* NiControllerManager::AddSequenceFromFile(const char* pcPath, unsigned int uiIndex,
                                                               const NiSharedString& kName)
{
    NiControllerSequencePtr spSequence = NiControllerSequence::LoadFromFile(pcPath, uiIndex);
    if (!spSequence || !AddSequence(spSequence, kName, true))
        return nullptr;
    // The caller gets a plain pointer; the reference in m_kSequences is what keeps the sequence
    // alive after spSequence is gone.
    return spSequence;
}

NiControllerSequence* NiControllerManager::AddSequenceFromStream(NiObjectStream& kStream, unsigned int uiIndex,
                                                                 const NiSharedString& kName)
{
    NiControllerSequencePtr spSequence = NiControllerSequence::LoadFromStream(kStream, uiIndex);
    if (!spSequence || !AddSequence(spSequence, kName, true))
        return nullptr;
    return spSequence;
}

bool NiControllerManager::AddAllSequencesFromFile(const char* pcPath)
{
    NiArray<NiControllerSequencePtr, uint32_t> kLoaded(0, 1);
    if (!NiControllerSequence::LoadAllFromFile(pcPath, kLoaded))
        return false;
    // Makes room for the whole batch at once instead of growing for each sequence.
    m_kSequences.SetCapacity(m_kSequences.GetSize() + kLoaded.GetSize());
    for (size_t st = 0; st < kLoaded.GetSize(); ++st) {
        NiControllerSequence* pkSequence = kLoaded.GetAt(st);
        if (!pkSequence->GetAccumRootName().Exists())
            pkSequence->SetAccumRootName(TargetName());
        // Stops at the first sequence that cannot be added. Those added before it remain in the
        // manager, so false does not mean that nothing was stored.
        if (!AddSequence(pkSequence, NiSharedString(), true))
            return false;
    }
    return true;
}

NiControllerSequencePtr NiControllerManager::RemoveSequence(NiControllerSequence* pkSequence)
{
    if (!pkSequence)
        return nullptr;
    for (size_t st = 0; st < m_kSequences.GetSize(); ++st) {
        if (m_kSequences.GetAt(st) != pkSequence)
            continue;
        // This reference has to be taken before the slot is cleared, as the slot may hold the last
        // one. It is also what the caller receives.
        NiControllerSequencePtr spSequence = pkSequence;
        // The map entry that points at this slot (a later sequence of the name may own the name).
        for (NiHashMapPos kPos = m_kSequenceMap.GetFirstPos(); kPos;) {
            const char* pcName = nullptr;
            unsigned int uiSlot = 0;
            m_kSequenceMap.GetNext(kPos, pcName, uiSlot);
            // The match is by slot number, not by name. If a later sequence has taken over the
            // name, no entry points at this slot and the map stays unchanged.
            if (uiSlot == st) {
                m_kSequenceMap.Remove(pcName);
                break;
            }
        }
        pkSequence->ReleaseBindings();
        pkSequence->SetOwner(nullptr);
        m_kSequences.RemoveAt(st);
        return spSequence;
    }
    return nullptr;
}

NiControllerSequencePtr NiControllerManager::RemoveSequence(const NiSharedString& kName)
{
    return RemoveSequence(GetSequence(kName));
}

// The temp pool is not emptied here. Its members lose their owner like the others, and
// GetTempBlendSequence stores them again when they are reused.
void NiControllerManager::RemoveAllSequences()
{
    for (size_t st = 0; st < m_kSequences.GetSize(); ++st) {
        if (NiControllerSequence* pkSequence = m_kSequences.GetAt(st)) {
            pkSequence->ReleaseBindings();
            pkSequence->SetOwner(nullptr);
        }
    }
    m_kSequenceMap.RemoveAll();
    m_kSequences.RemoveAll();
}

NiControllerSequence* NiControllerManager::GetSequence(const NiSharedString& kName) const
{
    unsigned int uiSlot = 0;
    // An empty name never reaches the map, so it gives null just as an unknown name does.
    if (!kName.Exists() || !m_kSequenceMap.GetAt(kName.c_str(), uiSlot))
        return nullptr;
    return m_kSequences.GetAt(uiSlot);
}

void NiControllerManager::DeactivateAll(float fFadeTime)
{
    for (size_t st = 0; st < m_kSequences.GetSize(); ++st) {
        if (NiControllerSequence* pkSequence = m_kSequences.GetAt(st))
            pkSequence->Deactivate(fFadeTime, false);
    }
}

bool NiControllerManager::ActivateSequence(NiControllerSequence* pkSequence, uint8_t ucPriority, bool bRestart,
                                           float fWeight, float fFadeInTime, NiControllerSequence* pkSyncPartner)
{
    return pkSequence && pkSequence->Activate(ucPriority, bRestart, fWeight, fFadeInTime, pkSyncPartner, false);
}

bool NiControllerManager::DeactivateSequence(NiControllerSequence* pkSequence, float fFadeOutTime)
{
    return pkSequence && pkSequence->Deactivate(fFadeOutTime, false);
}

bool NiControllerManager::CrossFade(NiControllerSequence* pkSource, NiControllerSequence* pkTarget, float fDuration,
                                    uint8_t ucPriority, bool bRestart, float fTargetWeight,
                                    NiControllerSequence* pkSyncPartner)
{
    // Only a source that is running can fade out and only an inactive target can fade in; any
    // other pair is refused with nothing changed.
    if (!pkSource || !pkTarget || pkSource->GetState() == NiControllerSequence::SEQ_INACTIVE ||
        pkTarget->GetState() != NiControllerSequence::SEQ_INACTIVE)
        return false;
    // The source goes first, so a refusal leaves the target untouched. Both calls get the same
    // duration, and both pass true as their last flag where the plain calls above pass false.
    if (!pkSource->Deactivate(fDuration, true))
        return false;
    return pkTarget->Activate(ucPriority, bRestart, fTargetWeight, fDuration, pkSyncPartner, true);
}

bool NiControllerManager::StopCrossFade(NiControllerSequence* pkSource, NiControllerSequence* pkTarget,
                                        float fFadeTime)
{
    if (!pkSource || !pkTarget)
        return false;
    // Both results are collected before they are combined. Written as one && expression, a refusal
    // by the source would leave the target running.
    bool bSource = pkSource->Deactivate(fFadeTime, true);
    bool bTarget = pkTarget->Deactivate(fFadeTime, true);
    return bSource && bTarget;
}

bool NiControllerManager::StopBlend(NiControllerSequence* pkSource, NiControllerSequence* pkTarget, float fFadeTime)
{
    return StopCrossFade(pkSource, pkTarget, fFadeTime);
}

bool NiControllerManager::StopPair(NiControllerSequence* pkA, NiControllerSequence* pkB, float fFadeTime)
{
    if (!pkA || !pkB)
        return false;
    // Works like StopCrossFade, with both sequences asked in every case, but passes false as the
    // plain deactivation does.
    bool bA = pkA->Deactivate(fFadeTime, false);
    bool bB = pkB->Deactivate(fFadeTime, false);
    return bA && bB;
}

bool NiControllerManager::Blend(NiControllerSequence* pkSource, NiControllerSequence* pkTarget, float fDuration,
                                float fTargetHoldTime, uint8_t ucPriority, float fSourceWeight, float fTargetWeight,
                                NiControllerSequence* pkSyncPartner)
{
    return pkSource && pkSource->BlendInto(pkTarget, fDuration, fTargetHoldTime, ucPriority, fSourceWeight,
                                           fTargetWeight, pkSyncPartner);
}

bool NiControllerManager::Blend(NiControllerSequence* pkSource, NiControllerSequence* pkTarget, float fDuration,
                                const char* pcKeyName, uint8_t ucPriority, float fSourceWeight, float fTargetWeight,
                                NiControllerSequence* pkSyncPartner)
{
    return pkSource && pkSource->BlendIntoAtKey(pkTarget, fDuration, pcKeyName, ucPriority, fSourceWeight,
                                                fTargetWeight, pkSyncPartner);
}

bool NiControllerManager::Morph(NiControllerSequence* pkSource, NiControllerSequence* pkTarget, float fDuration,
                                uint8_t ucPriority, float fSourceWeight, float fTargetWeight)
{
    return pkSource && pkSource->MorphInto(pkTarget, fDuration, ucPriority, fSourceWeight, fTargetWeight);
}

bool NiControllerManager::ActivateWeightedPair(NiControllerSequence* pkA, NiControllerSequence* pkB, float fWeight,
                                               uint8_t ucPriority, float fFadeInTime)
{
    // The second sequence is started only when the first has accepted.
    if (!pkA || !pkB || !pkA->Activate(ucPriority, false, fWeight, fFadeInTime, pkB, false))
        return false;
    // The weights add up to one: an fWeight of 0.3 gives pkA 0.3 and pkB 0.7.
    return pkB->Activate(ucPriority, true, 1.0f - fWeight, fFadeInTime, nullptr, false);
}

bool NiControllerManager::SetPairWeights(NiControllerSequence* pkA, NiControllerSequence* pkB, float fWeight)
{
    if (!pkA || !pkB)
        return false;
    pkA->SetWeight(fWeight);
    // An fWeight of 0.25 leaves 0.75 for pkB. Keep fWeight between 0 and 1, since neither value is
    // clamped here.
    pkB->SetWeight(1.0f - fWeight);
    return true;
}

bool NiControllerManager::BlendFromPose(NiControllerSequence* pkTarget, float fTargetHoldTime, float fDuration,
                                        uint8_t ucPriority, NiControllerSequence* pkFilter)
{
    if (!pkTarget)
        return false;
    // The pose is captured into a temporary sequence, which then acts as the source of an ordinary
    // blend. With pkFilter given, that sequence is sized by the filter's bindings instead of the
    // target's.
    NiControllerSequence* pkTemp = GetTempBlendSequence(pkTarget, pkFilter);
    return pkTemp && pkTemp->BlendInto(pkTarget, fDuration, fTargetHoldTime, ucPriority, 1.0f, 1.0f, nullptr);
}

bool NiControllerManager::BlendFromPose(NiControllerSequence* pkTarget, const char* pcKeyName, float fDuration,
                                        uint8_t ucPriority, NiControllerSequence* pkFilter)
{
    if (!pkTarget)
        return false;
    NiControllerSequence* pkTemp = GetTempBlendSequence(pkTarget, pkFilter);
    // Same as the overload above, except that a named key rather than a hold time sets the place
    // in the target.
    return pkTemp && pkTemp->BlendIntoAtKey(pkTarget, fDuration, pcKeyName, ucPriority, 1.0f, 1.0f, nullptr);
}

namespace {

// The named sequence, or null when the name is given and unknown (bKnown false).
NiControllerSequence* ManagerOptional(const NiControllerManager& kManager, const NiSharedString& kName, bool& bKnown)
{
    if (!kName.Exists())
        return nullptr;
    NiControllerSequence* pkSequence = kManager.GetSequence(kName);
    // Combining with the old value lets a caller check several names with one flag, which must
    // start as true. An empty name leaves the flag alone, so "none wanted" differs from "not
    // found".
    bKnown = bKnown && pkSequence;
    return pkSequence;
}

} // namespace

bool NiControllerManager::ActivateSequence(const NiSharedString& kName, uint8_t ucPriority, bool bRestart,
                                           float fWeight, float fFadeInTime, const NiSharedString& kSyncPartner)
{
    bool bKnown = true;
    NiControllerSequence* pkPartner = ManagerOptional(*this, kSyncPartner, bKnown);
    NiControllerSequence* pkSequence = GetSequence(kName);
    // An unknown partner name refuses the whole call instead of starting the sequence
    // unsynchronised. An unknown kName arrives as null and is refused by the pointer version.
    return bKnown && ActivateSequence(pkSequence, ucPriority, bRestart, fWeight, fFadeInTime, pkPartner);
}

bool NiControllerManager::DeactivateSequence(const NiSharedString& kName, float fFadeOutTime)
{
    return DeactivateSequence(GetSequence(kName), fFadeOutTime);
}

bool NiControllerManager::CrossFade(const NiSharedString& kSource, const NiSharedString& kTarget, float fDuration,
                                    uint8_t ucPriority, bool bRestart, float fTargetWeight,
                                    const NiSharedString& kSyncPartner)
{
    bool bKnown = true;
    NiControllerSequence* pkPartner = ManagerOptional(*this, kSyncPartner, bKnown);
    return bKnown && CrossFade(GetSequence(kSource), GetSequence(kTarget), fDuration, ucPriority, bRestart,
                               fTargetWeight, pkPartner);
}

bool NiControllerManager::Blend(const NiSharedString& kSource, const NiSharedString& kTarget, float fDuration,
                                float fTargetHoldTime, uint8_t ucPriority, float fSourceWeight, float fTargetWeight,
                                const NiSharedString& kSyncPartner)
{
    bool bKnown = true;
    NiControllerSequence* pkPartner = ManagerOptional(*this, kSyncPartner, bKnown);
    NiControllerSequence* pkTarget = GetSequence(kTarget);
    // The target is checked here because the pointer version tests only the source before it
    // passes the target on.
    return bKnown && pkTarget &&
           Blend(GetSequence(kSource), pkTarget, fDuration, fTargetHoldTime, ucPriority, fSourceWeight,
                 fTargetWeight, pkPartner);
}

bool NiControllerManager::Morph(const NiSharedString& kSource, const NiSharedString& kTarget, float fDuration,
                                uint8_t ucPriority, float fSourceWeight, float fTargetWeight)
{
    NiControllerSequence* pkTarget = GetSequence(kTarget);
    return pkTarget && Morph(GetSequence(kSource), pkTarget, fDuration, ucPriority, fSourceWeight, fTargetWeight);
}

bool NiControllerManager::BlendFromPose(const NiSharedString& kTarget, float fTargetHoldTime, float fDuration,
                                        uint8_t ucPriority, const NiSharedString& kFilter)
{
    bool bKnown = true;
    NiControllerSequence* pkFilter = ManagerOptional(*this, kFilter, bKnown);
    // An unknown filter name refuses the blend rather than letting it run unfiltered. An unknown
    // target is caught by the pointer version.
    return bKnown && BlendFromPose(GetSequence(kTarget), fTargetHoldTime, fDuration, ucPriority, pkFilter);
}

// Finds or makes an inactive sequence with room for the needed bindings, captures the pose into it
// and makes sure the manager holds it. The plain pointer returned stays valid through the
// references in the pool and in m_kSequences.
NiControllerSequence* NiControllerManager::GetTempBlendSequence(NiControllerSequence* pkSequence,
                                                                NiControllerSequence* pkFilter)
{
    if (!pkSequence)
        return nullptr;
    unsigned int uiNeed = pkFilter ? pkFilter->GetBindingCount() : pkSequence->GetBindingCount();
    NiControllerSequencePtr spTemp;
    for (size_t st = 0; st < m_kTempBlendPool.GetSize() && !spTemp;) {
        NiControllerSequence* pkMember = m_kTempBlendPool.GetAt(st);
        // Members that are still in use must be left alone, since capturing a new pose would
        // overwrite the blend they take part in.
        if (!pkMember || pkMember->GetState() != NiControllerSequence::SEQ_INACTIVE) {
            ++st;
            continue;
        }
        if (pkMember->GetBindingCount() >= uiNeed) {
            spTemp = pkMember;
            // Taking it out of the manager releases its old bindings and its owner, so that it can
            // be filled afresh and stored again below.
            RemoveSequence(pkMember);
            break;
        }
        // Too small: it leaves the manager and the pool, and the last member takes its place.
        RemoveSequence(pkMember);
        // The index st does not advance here, because the member moved into its place has yet to
        // be checked. With a need of 20 and inactive members of 10 and 25 bindings, the 10 is
        // dropped, the 25 moves to index 0 and the next pass picks it.
        size_t stLast = m_kTempBlendPool.GetSize() - 1;
        NiControllerSequencePtr spLast = m_kTempBlendPool.GetAt(stLast);
        m_kTempBlendPool.RemoveAt(stLast);
        if (st < stLast)
            m_kTempBlendPool.SetAt(st, spLast);
    }
    if (!spTemp) {
        // Temporary sequences are created under one shared name, so the map entry for it leads to
        // the one stored last. Reach them through the returned pointer, not by name.
        spTemp = new NiControllerSequence(NiSharedString(TEMP_BLEND_NAME), uiNeed, 12);
        if (m_kTempBlendPool.Add(spTemp) < 0)
            throw std::bad_alloc();
    }
    pkSequence->CapturePose(spTemp, pkFilter);
    // Has to follow the capture and applies to new and reused members alike, as both arrive here
    // without an owner.
    if (!spTemp->GetOwner())
        StoreSequence(spTemp);
    return spTemp;
}

NiAVObject* NiControllerManager::GetAccumRoot() const
{
    // Only the sequence in slot 0 is asked for the root. Without the cumulative flag or with that
    // slot empty there is none, and the cumulative transform calls below then do nothing.
    if (!m_bCumulative || m_kSequences.GetSize() == 0 || !m_kSequences.GetAt(0))
        return nullptr;
    return m_kSequences.GetAt(0)->GetAccumRoot();
}

NiBlendAccumTransformInterpolator* NiControllerManager::GetAccumBlend() const
{
    NiAVObject* pkRoot = GetAccumRoot();
    if (!pkRoot)
        return nullptr;
    // The static cast relies on GetControllerOfType having selected by class. The interpolator can
    // be of several kinds, so that one is checked with a dynamic cast.
    NiTransformController* pkController = static_cast<NiTransformController*>(
        pkRoot->GetControllerOfType(&NiTransformController::ms_kClassInfo));
    return pkController ? NiDynamicCast<NiBlendAccumTransformInterpolator>(pkController->InterpolatorAt(0)) : nullptr;
}

void NiControllerManager::ClearCumulativeTransform()
{
    if (NiBlendAccumTransformInterpolator* pkBlend = GetAccumBlend()) {
        // The stored transform is replaced first and accumulation restarted after it, so that the
        // next update builds on the new value. SetCumulativeTransform keeps the same order.
        pkBlend->ResetAccumTransform();
        pkBlend->RestartAccumulation();
    }
}

void NiControllerManager::SetCumulativeTransform(const NiPoint3& kTranslate, const NiQuaternion& kRotate, float fScale)
{
    if (NiBlendAccumTransformInterpolator* pkBlend = GetAccumBlend()) {
        pkBlend->SetAccumTransform(NiQuatTransform(kTranslate, kRotate, fScale));
        pkBlend->RestartAccumulation();
    }
}

void NiControllerManager::Update(float fTime)
{
    // An inactive manager holds all its sequences where they are.
    if (!GetActive())
        return;
    for (size_t st = 0; st < m_kSequences.GetSize(); ++st) {
        if (NiControllerSequence* pkSequence = m_kSequences.GetAt(st))
            pkSequence->Update(fTime, true);
    }
}

bool NiControllerManager::CheckTargetKind()
{
    // Sequences are bound to an NiAVObject, so a target of any other class is of no use here.
    return NiDynamicCast<NiAVObject>(m_pkTarget) != nullptr;
}

NiObject* NiControllerManager::CreateCopy(NiCopyContext& kContext)
{
    NiControllerManager* pkCopy = new NiControllerManager;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiControllerManager::CopyMembers(NiControllerManager* pkDest, NiCopyContext& kContext)
{
    NiTimeController::CopyMembers(pkDest, kContext);
    pkDest->m_bCumulative = m_bCumulative;
    for (size_t st = 0; st < m_kSequences.GetSize(); ++st) {
        // The copies are added unbound, because the copied target tree may not be complete yet;
        // FixupCopy binds them. Empty slots are skipped, so sequences from slots 0 and 2 go to 0
        // and 1, and the copy's own map is filled with the new numbers.
        if (NiControllerSequence* pkSequence = m_kSequences.GetAt(st))
            pkDest->AddSequence(static_cast<NiControllerSequence*>(pkSequence->GetOrCreateCopy(kContext)),
                                NiSharedString(), false);
    }
    if (m_spObjectPalette)
        pkDest->m_spObjectPalette =
            static_cast<NiDefaultAVObjectPalette*>(m_spObjectPalette->GetOrCreateCopy(kContext));
}

void NiControllerManager::FixupCopy(NiCopyContext& kContext)
{
    NiTimeController::FixupCopy(kContext);
    NiObject* pkCopyObject = nullptr;
    // Without a copy of this manager in the context there is nothing to connect.
    if (!kContext.GetCopy(this, pkCopyObject))
        return;
    NiControllerManager* pkCopy = static_cast<NiControllerManager*>(pkCopyObject);
    if (m_spObjectPalette)
        m_spObjectPalette->FixupCopy(kContext);
    for (size_t st = 0; st < m_kSequences.GetSize(); ++st) {
        NiControllerSequence* pkSequence = m_kSequences.GetAt(st);
        if (!pkSequence)
            continue;
        // The sequence is fixed up before its copy is bound, and the binding uses the target of
        // the copied manager, not the one of this object.
        pkSequence->FixupCopy(kContext);
        NiObject* pkSequenceCopy = nullptr;
        if (kContext.GetCopy(pkSequence, pkSequenceCopy))
            static_cast<NiControllerSequence*>(pkSequenceCopy)
                ->BindToTargets(NiDynamicCast<NiAVObject>(pkCopy->m_pkTarget));
    }
    // Pool members that the manager holds were already copied with the sequences, so they are
    // looked up in the context instead of being copied a second time.
    for (size_t st = 0; st < m_kTempBlendPool.GetSize(); ++st) {
        NiObject* pkMember = m_kTempBlendPool.GetAt(st);
        if (!pkMember)
            continue;
        kContext.GetCopy(pkMember, pkMember);
        if (pkCopy->m_kTempBlendPool.Add(static_cast<NiControllerSequence*>(pkMember)) < 0)
            throw std::bad_alloc();
    }
}

void NiControllerManager::LoadBinary(NiObjectStream& kStream)
{
    NiTimeController::LoadBinary(kStream);
    kStream.Read(m_bCumulative);
    // Each sequence is one link id.
    m_uiLoadedCount = 0;
    // The count is kept in a member because ResolveLinks has to take exactly as many links as ids
    // are read here.
    kStream.ReadCount(m_uiLoadedCount, 4);
    for (unsigned int ui = 0; ui < m_uiLoadedCount; ++ui)
        kStream.ReadLinkId();
    if (kStream.GetFileVersion() >= MANAGER_V10_1_0_104)
        m_spObjectPalette = kStream.ReadObjectReferenceAs<NiDefaultAVObjectPalette>();
}

void NiControllerManager::ResolveLinks(NiObjectStream& kStream)
{
    NiTimeController::ResolveLinks(kStream);
    for (unsigned int ui = 0; ui < m_uiLoadedCount; ++ui) {
        NiControllerSequence* pkSequence = kStream.ReadObjectLinkAs<NiControllerSequence>();
        // A sequence that already has an owner is skipped, so one that is linked twice is stored
        // once.
        if (pkSequence && !pkSequence->GetOwner())
            StoreSequence(pkSequence);
    }
    m_uiLoadedCount = 0;
}

void NiControllerManager::AfterLink(NiObjectStream& kStream)
{
    NiTimeController::AfterLink(kStream);
    NiAVObject* pkTarget = NiDynamicCast<NiAVObject>(m_pkTarget);
    // Files from before the palette link, or with an empty one, get a palette built from the
    // target. This waits until after linking, since the target is not known earlier, and comes
    // before the sequences bind.
    if (!m_spObjectPalette && pkTarget)
        m_spObjectPalette = new NiDefaultAVObjectPalette(pkTarget);
    for (size_t st = 0; st < m_kSequences.GetSize(); ++st) {
        if (NiControllerSequence* pkSequence = m_kSequences.GetAt(st))
            pkSequence->BindToTargets(pkTarget);
    }
}

bool NiControllerManager::RegisterForSave(NiObjectStream& kStream)
{
    if (!NiTimeController::RegisterForSave(kStream))
        return false;
    for (size_t st = 0; st < m_kSequences.GetSize(); ++st) {
        // Sequences and palette have to be registered because SaveBinary writes links to them.
        if (NiControllerSequence* pkSequence = m_kSequences.GetAt(st))
            pkSequence->RegisterForSave(kStream);
    }
    if (m_spObjectPalette)
        m_spObjectPalette->RegisterForSave(kStream);
    return true;
}

void NiControllerManager::SaveBinary(NiObjectStream& kStream)
{
    NiTimeController::SaveBinary(kStream);
    kStream.Write(m_bCumulative);
    // Writes the number of used slots, as the loop below skips empty ones. For slots A, null, C
    // that is 2 followed by two ids; a count of 3 would make the loader take the palette link for
    // a sequence.
    kStream.Write(static_cast<uint32_t>(m_kSequences.GetEffectiveSize()));
    for (size_t st = 0; st < m_kSequences.GetSize(); ++st) {
        if (NiControllerSequence* pkSequence = m_kSequences.GetAt(st))
            kStream.WriteLinkId(pkSequence);
    }
    kStream.WriteLinkId(m_spObjectPalette);
}

bool NiControllerManager::IsEqual(const NiObject* pkOther) const
{
    if (!NiTimeController::IsEqual(pkOther))
        return false;
    const NiControllerManager* pkManager = static_cast<const NiControllerManager*>(pkOther);
    if (pkManager->m_kSequences.GetSize() != m_kSequences.GetSize())
        return false;
    for (NiHashMapPos kPos = m_kSequenceMap.GetFirstPos(); kPos;) {
        const char* pcName = nullptr;
        unsigned int uiSlot = 0;
        m_kSequenceMap.GetNext(kPos, pcName, uiSlot);
        unsigned int uiOther = 0;
        // Only the presence of the name matters here. The slot numbers are not compared, since the
        // loop below compares the sequences slot by slot.
        if (!pkManager->m_kSequenceMap.GetAt(pcName, uiOther))
            return false;
    }
    for (size_t st = 0; st < m_kSequences.GetSize(); ++st) {
        const NiControllerSequence* pkA = m_kSequences.GetAt(st);
        const NiControllerSequence* pkB = pkManager->m_kSequences.GetAt(st);
        // Two empty slots are equal, an empty and a used one are not, and two used ones are
        // compared by content.
        if (pkA ? !pkB || !pkA->IsEqual(pkB) : pkB != nullptr)
            return false;
    }
    return true;
}
