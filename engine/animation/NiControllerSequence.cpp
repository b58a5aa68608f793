/*
 * Plays a named set of interpolators by mixing them into the blend interpolators of the
 * controllers that animate a scene. Binding resolves the names in each tag to a controller and its
 * blend; activation adds the interpolators to those blends; the update works out one weight, one
 * ease value and one key time and puts them in a feed shared by the sequence's blend items;
 * deactivation takes the items out again. An owner must be set before binding, and binding must
 * precede activation for the sequence to have any effect. Loading runs in three stages, with tag
 * offsets and old-form data parked in members until the last.
 */
#include "engine/animation/NiControllerSequence.h"

#include "engine/animation/NiAnimationLibrary.h"
#include "engine/animation/NiBlendAccumTransformInterpolator.h"
#include "engine/animation/NiControllerManager.h"
#include "engine/animation/NiMultiTargetTransformController.h"
#include "engine/animation/NiSequence.h"
#include "engine/animation/NiTransformController.h"
#include "engine/scene/NiAVObject.h"
#include "engine/scene/NiDefaultAVObjectPalette.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiMemory.h"
#include "engine/system/NiDebug.h"
#include "engine/system/NiObjectStream.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <strings.h>

NI_DEFINE_CLASS(NiControllerSequence, NiObject)

[[maybe_unused]] static const bool g_bNiControllerSequenceLibrary = NiAnimationLibraryRegister();

namespace {

constexpr unsigned int SEQUENCE_V10_1_0_104 = 0x0A010068;
constexpr unsigned int SEQUENCE_V10_1_0_107 = 0x0A01006B;
constexpr unsigned int SEQUENCE_V10_1_0_111 = 0x0A01006F;
constexpr unsigned int SEQUENCE_V10_1_0_113 = 0x0A010071;
constexpr unsigned int SEQUENCE_V10_3_0_1 = 0x0A030001;
constexpr unsigned int SEQUENCE_V20_1_0_1 = 0x14010001;
// A slot's record holds at least two links and five string words.
constexpr unsigned int SEQUENCE_BINDING_LEAST = 28;
// An old-form slot holds at least a string word and a link.
constexpr unsigned int SEQUENCE_OLD_BINDING_LEAST = 8;
// Must equal the number of entries in SequenceTagField, since the loops that clear, load, register
// and save tags run up to it.
constexpr unsigned int SEQUENCE_TAG_STRINGS = 5;
// Marks a tag field that has no palette text. AfterLink turns it into an empty string without
// asking the palette.
constexpr uint32_t SEQUENCE_NO_OFFSET = 0xFFFFFFFFu;
// Sync partners form short chains; a walk stops after this many steps whatever it finds.
constexpr unsigned int SEQUENCE_SYNC_CHAIN_LIMIT = 1024;
constexpr char SEQUENCE_MORPH_PREFIX[] = "morph:";

constexpr char SEQUENCE_TRANSFORM_CONTROLLER[] = "NiTransformController";
// The size includes the terminator, so at most 259 characters of a target line are kept.
constexpr unsigned int SEQUENCE_TARGET_LINE = 260;

// Treats null and empty as the same identifier. A null tag matches a controller name of "", while
// a tag of "A" does not match "". Otherwise the comparison is exact and minds case.
bool SequenceSameId(const NiSharedString& kTag, const char* pcId)
{
    bool bTagEmpty = !kTag.c_str() || !*kTag.c_str();
    bool bIdEmpty = !pcId || !*pcId;
    if (bTagEmpty || bIdEmpty)
        return bTagEmpty && bIdEmpty;
    return std::strcmp(kTag.c_str(), pcId) == 0;
}

// A null text matches no name, and case counts.
bool SequenceIsName(const NiSharedString& kText, const char* pcName)
{
    return kText.c_str() && std::strcmp(kText.c_str(), pcName) == 0;
}

// Gives the tag fields a number so that loops can walk them. The order here is also the order of
// the strings in the file, so moving an entry changes the format for both loading and saving. The
// index is not checked and must stay below SEQUENCE_TAG_STRINGS.
NiSharedString* SequenceTagField(NiControllerSequence::BindingTag& kTag, unsigned int uiField)
{
    NiSharedString* apkFields[SEQUENCE_TAG_STRINGS] = {&kTag.m_kObjectName, &kTag.m_kPropertyType,
                                                       &kTag.m_kControllerType, &kTag.m_kControllerID,
                                                       &kTag.m_kInterpolatorID};
    return apkFields[uiField];
}

} // namespace

// Matches the whole text, not a prefix, and remembers the text that matched. A failed match leaves
// the remembered text of the last success in place.
bool NiTextKeyMatcher::IsKeyMatch(const NiSharedString& kKeyText)
{
    if (kKeyText != m_kText)
        return false;
    m_kLastMatch = kKeyText;
    return true;
}

void NiControllerSequence::BindingTag::Clear()
{
    for (unsigned int ui = 0; ui < SEQUENCE_TAG_STRINGS; ++ui)
        *SequenceTagField(*this, ui) = NiSharedString();
}

bool NiControllerSequence::BindingTag::operator==(const BindingTag& kOther) const
{
    return m_kObjectName == kOther.m_kObjectName && m_kPropertyType == kOther.m_kPropertyType &&
           m_kControllerType == kOther.m_kControllerType && m_kControllerID == kOther.m_kControllerID &&
           m_kInterpolatorID == kOther.m_kInterpolatorID;
}

// Times start at -FLT_MAX, which the code tests for as "not set yet", so that value must not be
// used as a real time. The key range starts inverted, with the begin above the end, until a range
// is loaded or set. The feed is made once here and is handed to blend items at each activation.
NiControllerSequence::NiControllerSequence()
    : m_uiBindingCount(0), m_uiBindingGrowBy(0), m_pkBindings(nullptr), m_pkBindingTags(nullptr), m_fWeight(1.0f),
      m_eCycleType(NiTimeController::LOOP), m_fFrequency(1.0f), m_fBeginKeyTime(FLT_MAX), m_fEndKeyTime(-FLT_MAX),
      m_fLastTime(-FLT_MAX), m_fLastScaledTime(-FLT_MAX), m_fLastSequenceTime(-FLT_MAX), m_pkOwner(nullptr),
      m_eState(SEQ_INACTIVE), m_fTimeOffset(-FLT_MAX), m_fFadeStart(-FLT_MAX), m_fFadeEnd(-FLT_MAX),
      m_fHoldTime(-FLT_MAX), m_pkSyncPartner(nullptr), m_pkAccumRoot(nullptr), m_spFeed(new NiBlendItemFeed),
      m_puiTagOffsets(nullptr), m_bOldForm(false)
{
}

// Delegates to the default constructor first. Once that has finished the object counts as
// constructed, so the throw below still runs the destructor.
NiControllerSequence::NiControllerSequence(const NiSharedString& kName, unsigned int uiBindingCount,
                                           unsigned int uiGrowBy)
    : NiControllerSequence()
{
    m_kName = kName;
    m_uiBindingGrowBy = uiGrowBy;
    if (!Reallocate(uiBindingCount))
        throw std::bad_alloc();
}

// The tag offsets normally live only from LoadBinary to AfterLink. They are released here too, for
// a sequence destroyed between those stages.
NiControllerSequence::~NiControllerSequence()
{
    FreeArrays();
    NiFreeBytes(m_puiTagOffsets);
}

// Also sets the count to zero, so that later loops over the bindings do nothing instead of reading
// freed arrays.
void NiControllerSequence::FreeArrays()
{
    NiFreeBlockArray(m_pkBindings);
    NiFreeBlockArray(m_pkBindingTags);
    m_pkBindings = nullptr;
    m_pkBindingTags = nullptr;
    m_uiBindingCount = 0;
}

// Changes the number of slots while keeping the bindings that still fit. Both new arrays are
// obtained before the old ones are touched, so a failure returns false and leaves the sequence as
// it was. A count of zero leaves both pointers null.
bool NiControllerSequence::Reallocate(unsigned int uiCount)
{
    Binding* pkBindings = nullptr;
    BindingTag* pkTags = nullptr;
    if (uiCount > 0) {
        pkBindings = NiAllocBlockArray<Binding>(uiCount);
        pkTags = NiAllocBlockArray<BindingTag>(uiCount);
        // One of the two allocations may have succeeded, so both pointers are released before
        // giving up.
        if (!pkBindings || !pkTags) {
            NiFreeBlockArray(pkBindings);
            NiFreeBlockArray(pkTags);
            return false;
        }
    }
    // Going from 5 slots to 3 keeps slots 0 to 2 and drops the rest; going from 3 to 8 keeps all 3
    // and leaves 5 new slots. The copies are made before FreeArrays, so the kept interpolators and
    // controllers do not lose their last reference in between.
    unsigned int uiKeep = uiCount < m_uiBindingCount ? uiCount : m_uiBindingCount;
    for (unsigned int ui = 0; ui < uiKeep; ++ui) {
        pkBindings[ui] = m_pkBindings[ui];
        pkTags[ui] = m_pkBindingTags[ui];
    }
    FreeArrays();
    m_pkBindings = pkBindings;
    m_pkBindingTags = pkTags;
    m_uiBindingCount = uiCount;
    return true;
}

bool NiControllerSequence::SetBindingCount(unsigned int uiCount)
{
    return Reallocate(uiCount);
}

// A growth step of zero means the table has a fixed size. The limit is tested by subtraction
// because the sum itself could wrap: with a step of 12, a count above 4294967283 is refused.
bool NiControllerSequence::GrowBindings()
{
    if (m_uiBindingGrowBy == 0 || m_uiBindingCount > UINT32_MAX - m_uiBindingGrowBy)
        return false;
    return Reallocate(m_uiBindingCount + m_uiBindingGrowBy);
}

// Takes only LOOP and CLAMP; any other value leaves the current type unchanged and answers false.
bool NiControllerSequence::SetCycleType(uint32_t eCycleType)
{
    if (eCycleType != NiTimeController::LOOP && eCycleType != NiTimeController::CLAMP)
        return false;
    m_eCycleType = eCycleType;
    return true;
}

// An owner can be cleared but not replaced directly. To move a sequence to another manager, call
// this with null first; otherwise the call is refused and the present owner stays.
bool NiControllerSequence::SetOwner(NiControllerManager* pkOwner)
{
    if (pkOwner && m_pkOwner)
        return false;
    m_pkOwner = pkOwner;
    return true;
}

// Uses the first slot that has no interpolator, so slots emptied by RemoveBinding are filled
// before the table grows. With 4 full slots and a step of 4, the search ends at index 4, the table
// grows to 8, and index 4 is then the first new slot. Answers -1 when there is no room and the
// table cannot grow.
int NiControllerSequence::AddBinding(NiInterpolator* pkInterpolator, const BindingTag& kTag)
{
    unsigned int uiIndex = 0;
    while (uiIndex < m_uiBindingCount && m_pkBindings[uiIndex].m_spInterpolator)
        ++uiIndex;
    if (uiIndex == m_uiBindingCount && !GrowBindings())
        return -1;
    m_pkBindings[uiIndex].m_spInterpolator = pkInterpolator;
    m_pkBindingTags[uiIndex] = kTag;
    return static_cast<int>(uiIndex);
}

int NiControllerSequence::AddBinding(NiInterpolator* pkInterpolator, const NiSharedString& kObjectName,
                                     const NiSharedString& kPropertyType, const NiSharedString& kControllerType,
                                     const NiSharedString& kControllerID, const NiSharedString& kInterpolatorID)
{
    BindingTag kTag;
    kTag.m_kObjectName = kObjectName;
    kTag.m_kPropertyType = kPropertyType;
    kTag.m_kControllerType = kControllerType;
    kTag.m_kControllerID = kControllerID;
    kTag.m_kInterpolatorID = kInterpolatorID;
    return AddBinding(pkInterpolator, kTag);
}

// Empties a slot without closing the gap, so the indexes of the other bindings stay valid. The
// interpolator is held in a counted pointer before the slot lets go of it, and passes to the
// caller; an index out of range gives null.
NiInterpolatorPtr NiControllerSequence::RemoveBinding(unsigned int uiIndex)
{
    if (uiIndex >= m_uiBindingCount)
        return nullptr;
    Binding& kBinding = m_pkBindings[uiIndex];
    NiInterpolatorPtr spRemoved = kBinding.m_spInterpolator;
    kBinding.m_spInterpolator = nullptr;
    kBinding.m_spController = nullptr;
    kBinding.m_pkBlendInterp = nullptr;
    kBinding.m_ucBlendIndex = NiBlendInterpolator::INVALID_INDEX;
    m_pkBindingTags[uiIndex].Clear();
    return spRemoved;
}

void NiControllerSequence::SetInterpolatorAt(NiInterpolator* pkInterpolator, unsigned int uiIndex)
{
    if (uiIndex < m_uiBindingCount)
        m_pkBindings[uiIndex].m_spInterpolator = pkInterpolator;
}

NiInterpController* NiControllerSequence::GetControllerAt(unsigned int uiIndex) const
{
    return uiIndex < m_uiBindingCount ? m_pkBindings[uiIndex].m_spController.Get() : nullptr;
}

void NiControllerSequence::SetControllerAt(NiInterpController* pkController, unsigned int uiIndex)
{
    if (uiIndex < m_uiBindingCount)
        m_pkBindings[uiIndex].m_spController = pkController;
}

void NiControllerSequence::SetBlendInterpolatorAt(NiBlendInterpolator* pkBlend, unsigned int uiIndex)
{
    if (uiIndex < m_uiBindingCount)
        m_pkBindings[uiIndex].m_pkBlendInterp = pkBlend;
}

// Drops the links to the scene but keeps interpolators and tags, which are what BindToTargets
// needs to bind again. The blend pointer must be cleared as well, since binding skips any slot
// that still has one.
void NiControllerSequence::ReleaseBindings()
{
    for (unsigned int ui = 0; ui < m_uiBindingCount; ++ui) {
        m_pkBindings[ui].m_spController = nullptr;
        m_pkBindings[ui].m_pkBlendInterp = nullptr;
    }
}

// Turns an input time in seconds into a key time inside the sequence's range. After the first
// stored call it adds only the scaled difference since the last one, so a change of frequency
// alters the speed and does not jump the position. With last input 3, last scaled time 6 and the
// frequency now 1, an input of 4 gives 7. Passing false for bStore asks for the result without
// moving the sequence's clock.
float NiControllerSequence::MapTime(float fInputTime, bool bStore)
{
    float fScaled = m_fLastTime == -FLT_MAX ? fInputTime * m_fFrequency
                                            : (fInputTime - m_fLastTime) * m_fFrequency + m_fLastScaledTime;
    float fResult = fScaled;
    if (m_eCycleType == NiTimeController::LOOP) {
        float fSpan = m_fEndKeyTime - m_fBeginKeyTime;
        // With a zero span fmod would give NaN, so the one possible time is returned directly.
        if (fSpan == 0.0f) {
            fResult = m_fBeginKeyTime;
        } else if (fScaled != m_fEndKeyTime) {
            // fmod keeps the sign of its first argument, hence the correction that follows. For a
            // range of 1 to 3 and a scaled time of 0.5, fmod gives -0.5, the sum is 0.5, and
            // adding the span of 2 gives 2.5. A time exactly at the end skips this step and stays
            // at the end instead of wrapping to the beginning.
            fResult = std::fmod(fScaled - m_fBeginKeyTime, fSpan) + m_fBeginKeyTime;
            if (fResult < m_fBeginKeyTime)
                fResult += fSpan;
        }
    }
    // This is the whole treatment for types other than LOOP. For LOOP it also catches results that
    // rounding pushed past an end.
    if (fResult > m_fEndKeyTime)
        fResult = m_fEndKeyTime;
    else if (fResult < m_fBeginKeyTime)
        fResult = m_fBeginKeyTime;
    if (bStore) {
        m_fLastSequenceTime = fResult;
        m_fLastScaledTime = fScaled;
        m_fLastTime = fInputTime;
    }
    return fResult;
}

bool NiControllerSequence::IsMorphKey(const NiSharedString& kText)
{
    // The size of the prefix array includes its terminator, so one is taken off to compare six
    // characters. "morph:left" passes and "Morph:left" does not.
    return kText.c_str() && std::strncmp(kText.c_str(), SEQUENCE_MORPH_PREFIX, sizeof(SEQUENCE_MORPH_PREFIX) - 1) == 0;
}

// Decides whether two sequences can be kept in step by MorphSyncTime, which looks up keys by their
// text. The order and times of the keys are not compared, and two sequences without any morph key
// do not match. The cost grows with the product of the two key counts.
bool NiControllerSequence::HasMatchingMorphKeys(const NiControllerSequence* pkOther) const
{
    if (!pkOther || !m_spTextKeys || !pkOther->m_spTextKeys)
        return false;
    // Every morph key of one sequence has a key of the same text in the other, both ways.
    auto bCovered = [](const NiTextKeyExtraData* pkFrom, const NiTextKeyExtraData* pkIn, bool& bAny) {
        unsigned int uiFrom = 0, uiIn = 0;
        const NiTextKey* pkFromKeys = pkFrom->GetKeys(uiFrom);
        const NiTextKey* pkInKeys = pkIn->GetKeys(uiIn);
        bAny = false;
        for (unsigned int ui = 0; ui < uiFrom; ++ui) {
            if (!IsMorphKey(pkFromKeys[ui].GetText()))
                continue;
            bAny = true;
            bool bFound = false;
            for (unsigned int uj = 0; uj < uiIn && !bFound; ++uj)
                bFound = pkInKeys[uj].GetText() == pkFromKeys[ui].GetText();
            if (!bFound)
                return false;
        }
        return true;
    };
    bool bOtherAny = false, bThisAny = false;
    // The two flags are filled in by the calls before them, so they have to stay last in this
    // expression.
    return bCovered(pkOther->m_spTextKeys, m_spTextKeys, bOtherAny) &&
           bCovered(m_spTextKeys, pkOther->m_spTextKeys, bThisAny) && bOtherAny && bThisAny;
}

// Tells whether following pkPartner would close a loop. If A follows B and B follows C, asking for
// C to follow A walks from A to B to C and answers true. Update calls itself on the partner, so
// such a loop must be refused. The argument must not be null; both callers check that first.
bool NiControllerSequence::IsInSyncChainOf(const NiControllerSequence* pkPartner) const
{
    const NiControllerSequence* pkLink = pkPartner->m_pkSyncPartner;
    for (unsigned int ui = 0; pkLink && ui < SEQUENCE_SYNC_CHAIN_LIMIT; ++ui, pkLink = pkLink->m_pkSyncPartner) {
        if (pkLink == this)
            return true;
    }
    return false;
}

bool NiControllerSequence::CanSyncTo(NiControllerSequence* pkOther) const
{
    if (!pkOther || IsInSyncChainOf(pkOther))
        return false;
    return HasMatchingMorphKeys(pkOther);
}

// Adds an item to the blend of each bound interpolator and ties it to the one feed, so Update need
// not touch the items separately. Slots without an interpolator or a blend are passed over, and an
// item that got no index is given no feed.
void NiControllerSequence::AttachToBlends(uint8_t ucPriority)
{
    m_spFeed->Reset();
    for (unsigned int ui = 0; ui < m_uiBindingCount; ++ui) {
        Binding& kBinding = m_pkBindings[ui];
        if (!kBinding.m_spInterpolator || !kBinding.m_pkBlendInterp)
            continue;
        kBinding.m_ucBlendIndex =
            kBinding.m_pkBlendInterp->AddItem(kBinding.m_spInterpolator, 0.0f, static_cast<int8_t>(ucPriority), 1.0f);
        if (kBinding.m_ucBlendIndex != NiBlendInterpolator::INVALID_INDEX)
            kBinding.m_pkBlendInterp->SetItemFeed(m_spFeed, kBinding.m_ucBlendIndex);
    }
}

// Resetting the index makes a repeated call harmless: the second time there is nothing left to
// remove.
void NiControllerSequence::DetachFromBlends()
{
    for (unsigned int ui = 0; ui < m_uiBindingCount; ++ui) {
        Binding& kBinding = m_pkBindings[ui];
        if (kBinding.m_pkBlendInterp && kBinding.m_ucBlendIndex != NiBlendInterpolator::INVALID_INDEX)
            kBinding.m_pkBlendInterp->RemoveItem(kBinding.m_ucBlendIndex);
        kBinding.m_ucBlendIndex = NiBlendInterpolator::INVALID_INDEX;
    }
}

// Starts an inactive sequence; in any other state it answers false, so a caller that wants a new
// start must deactivate first. The sync partner is checked before anything is attached, so a
// refused partner leaves the sequence inactive and out of its blends. bAsBlendTarget chooses which
// value rises during the fade: the weight when true, the ease value when false.
bool NiControllerSequence::Activate(uint8_t ucPriority, bool bRestart, float fWeight, float fFadeInTime,
                                    NiControllerSequence* pkSyncPartner, bool bAsBlendTarget)
{
    if (m_eState != SEQ_INACTIVE)
        return false;
    m_pkSyncPartner = nullptr;
    if (pkSyncPartner) {
        if (IsInSyncChainOf(pkSyncPartner) || !HasMatchingMorphKeys(pkSyncPartner))
            return false;
        m_pkSyncPartner = pkSyncPartner;
    }
    AttachToBlends(ucPriority);
    m_fWeight = fWeight;
    if (fFadeInTime > 0.0f) {
        m_eState = bAsBlendTarget ? SEQ_BLEND_IN : SEQ_FADE_IN;
        // Holds a duration for now, not a point in time. The unset start tells the next Update to
        // turn both into absolute times.
        m_fFadeEnd = fFadeInTime;
        m_fFadeStart = -FLT_MAX;
    } else {
        m_eState = SEQ_RUNNING;
    }
    // Without a restart the offset kept by Deactivate stays, so the sequence goes on from where it
    // stopped. With one, the first Update chooses an offset that begins at input zero. The last
    // time is cleared in both cases so that MapTime does not count the idle time as playback.
    if (bRestart)
        m_fTimeOffset = -FLT_MAX;
    m_fLastTime = -FLT_MAX;
    return true;
}

// With a positive time this only begins a fade, and Update calls back with zero once the fade has
// run out. With zero or less the sequence leaves its blends at once and loses its partner and hold
// time. An inactive sequence answers false.
bool NiControllerSequence::Deactivate(float fFadeOutTime, bool bAsBlendSource)
{
    if (m_eState == SEQ_INACTIVE)
        return false;
    if (fFadeOutTime > 0.0f) {
        m_eState = bAsBlendSource ? SEQ_BLEND_OUT : SEQ_FADE_OUT;
        m_fFadeEnd = fFadeOutTime;
        m_fFadeStart = -FLT_MAX;
        return true;
    }
    // Moves the played position into the offset so that a later activation can resume it. With
    // frequency 2, last input 4 and last scaled time 6, the offset changes by 6 / 2 - 4 = -1. At
    // the same update time the input is then 3, and MapTime scales it to 6 again.
    if (m_fLastTime != -FLT_MAX)
        m_fTimeOffset += m_fLastScaledTime / m_fFrequency - m_fLastTime;
    m_eState = SEQ_INACTIVE;
    m_pkSyncPartner = nullptr;
    m_fHoldTime = -FLT_MAX;
    DetachFromBlends();
    return true;
}

// Fades from this sequence to the target while both stand still: this one at its last key time,
// the target at fTargetHoldTime. It first stops itself completely so that it can join the blends
// again with the given priority and weight. The target must be inactive, since Activate refuses it
// otherwise.
bool NiControllerSequence::BlendInto(NiControllerSequence* pkTarget, float fDuration, float fTargetHoldTime,
                                     uint8_t ucPriority, float fSourceWeight, float fTargetWeight,
                                     NiControllerSequence* pkTargetSyncPartner)
{
    if (!pkTarget)
        return false;
    Deactivate(0.0f, true);
    // A zero duration would make Activate skip the blend-in state and make the later Deactivate
    // stop the source at once. A very short fade keeps both on the same path as any other blend.
    if (fDuration <= 0.0f)
        fDuration = 0.0001f;
    if (m_eState != SEQ_INACTIVE)
        return false;
    m_pkSyncPartner = nullptr;
    AttachToBlends(ucPriority);
    m_fWeight = fSourceWeight;
    m_eState = SEQ_RUNNING;
    m_fLastTime = -FLT_MAX;
    if (!pkTarget->Activate(ucPriority, false, fTargetWeight, fDuration, pkTargetSyncPartner, true))
        return false;
    Deactivate(fDuration, true);
    // Hold times are set last because an immediate Deactivate clears them. They are inputs to
    // MapTime, which multiplies by the frequency, so a key time of 3 at frequency 2 is held as 1.5
    // and maps back to 3.
    m_fHoldTime = m_fLastSequenceTime / m_fFrequency;
    pkTarget->m_fHoldTime = fTargetHoldTime / pkTarget->m_fFrequency;
    return true;
}

// Same blend, with the target held at the time of a named key. A null name, or one that no key
// carries, holds the target at key time 0.
bool NiControllerSequence::BlendIntoAtKey(NiControllerSequence* pkTarget, float fDuration, const char* pcKeyName,
                                          uint8_t ucPriority, float fSourceWeight, float fTargetWeight,
                                          NiControllerSequence* pkTargetSyncPartner)
{
    if (!pkTarget)
        return false;
    float fHold = pcKeyName ? pkTarget->FindKeyTime(pcKeyName) : -FLT_MAX;
    if (fHold == -FLT_MAX)
        fHold = 0.0f;
    return BlendInto(pkTarget, fDuration, fHold, ucPriority, fSourceWeight, fTargetWeight, pkTargetSyncPartner);
}

// Fades to the target while both keep moving, lined up by their morph keys. This sequence takes
// the target as its sync partner, so Activate answers false unless the two have matching morph
// keys. The target must be inactive too. The target's starting position is not set here; the first
// update of this sequence in the SEQ_MORPH_OUT state works it out.
bool NiControllerSequence::MorphInto(NiControllerSequence* pkTarget, float fDuration, uint8_t ucPriority,
                                     float fSourceWeight, float fTargetWeight)
{
    if (!pkTarget)
        return false;
    Deactivate(0.0f, true);
    if (!Activate(ucPriority, false, fSourceWeight, fDuration, pkTarget, true))
        return false;
    if (pkTarget->m_eState != SEQ_INACTIVE)
        return false;
    pkTarget->m_pkSyncPartner = nullptr;
    pkTarget->AttachToBlends(ucPriority);
    pkTarget->m_fWeight = fTargetWeight;
    if (fDuration > 0.0f) {
        pkTarget->m_eState = SEQ_BLEND_IN;
        pkTarget->m_fFadeEnd = fDuration;
        pkTarget->m_fFadeStart = -FLT_MAX;
    } else {
        pkTarget->m_eState = SEQ_RUNNING;
    }
    pkTarget->m_fTimeOffset = -FLT_MAX;
    pkTarget->m_fLastTime = -FLT_MAX;
    // Set last, replacing the state that Activate chose but keeping the fade times it stored.
    // Update uses this state once, then goes on as SEQ_BLEND_OUT.
    m_eState = SEQ_MORPH_OUT;
    return true;
}

// Advances the fade state first and then, if asked, works out the key time and fills the feed.
// With bApplyToBlends false it stops after the state, which is how a follower brings its partner
// up to date before reading the partner's offset. An inactive sequence is left untouched.
void NiControllerSequence::Update(float fTime, bool bApplyToBlends)
{
    if (m_eState == SEQ_INACTIVE)
        return;
    // A start at time 12.5 sets the offset to -12.5, so the first input is 0.
    if (m_fTimeOffset == -FLT_MAX)
        m_fTimeOffset = -fTime;
    // Turns the stored duration into an end time. A fade of 0.5 first updated at 12.5 ends at 13;
    // at 12.75 the rising and falling shares are both 0.5.
    if (m_fFadeStart == -FLT_MAX) {
        m_fFadeStart = fTime;
        m_fFadeEnd = fTime + m_fFadeEnd;
    }

    // Plain fades act on the ease value and blends act on the weight. The two reach the feed as
    // separate values, so they must not be merged into one factor here.
    float fEase = 1.0f;
    float fWeightFactor = 1.0f;
    // The shares computed from this span are used only by the fading states, so their values do
    // not matter while the sequence runs normally.
    float fSpan = m_fFadeEnd - m_fFadeStart;
    float fRising = (fTime - m_fFadeStart) / fSpan;
    float fFalling = (m_fFadeEnd - fTime) / fSpan;
    switch (m_eState) {
    case SEQ_FADE_IN:
        if (fTime < m_fFadeEnd)
            fEase = fRising;
        else
            m_eState = SEQ_RUNNING;
        break;
    case SEQ_BLEND_IN:
        if (fTime < m_fFadeEnd) {
            fWeightFactor = fRising;
        } else {
            if (m_fHoldTime != -FLT_MAX) {
                // Lets the target go on from the time at which it was held, without a jump. With a
                // hold of 1.5 released at time 10, the offset becomes -8.5 and the input is 1.5
                // again.
                m_fTimeOffset = m_fHoldTime - fTime;
                m_fHoldTime = -FLT_MAX;
            }
            m_eState = SEQ_RUNNING;
        }
        break;
    case SEQ_FADE_OUT:
        if (fTime >= m_fFadeEnd) {
            // The items have just left their blends, so the update ends here without filling the
            // feed.
            Deactivate(0.0f, false);
            return;
        }
        fEase = fFalling;
        break;
    case SEQ_MORPH_OUT:
        // Moves the partner to the place in its own keys that corresponds to this sequence's
        // present place. If the matching key time is 4 and the partner's frequency is 2, then at
        // time 10 its offset becomes 4 / 2 - 10 = -8, which gives input 2 and key time 4. This
        // must happen before the input is chosen below, because from then on this sequence follows
        // the partner.
        if (m_pkSyncPartner)
            m_pkSyncPartner->m_fTimeOffset =
                m_pkSyncPartner->MorphSyncTime(this, fTime + m_fTimeOffset) / m_pkSyncPartner->m_fFrequency - fTime;
        m_eState = SEQ_BLEND_OUT;
        [[fallthrough]];
    case SEQ_BLEND_OUT:
        if (fTime >= m_fFadeEnd) {
            Deactivate(0.0f, true);
            return;
        }
        fWeightFactor = fFalling;
        break;
    default:
        break;
    }
    if (!bApplyToBlends)
        return;

    float fInput;
    // A hold time comes before everything else, then the partner's position, and the sequence's
    // own clock is used when there is neither.
    if (m_fHoldTime != -FLT_MAX) {
        fInput = m_fHoldTime;
    } else if (m_pkSyncPartner) {
        NiControllerSequence* pkPartner = m_pkSyncPartner;
        // Makes the result independent of which sequence is updated first. The call does not reach
        // MapTime, so the partner's stored time stays behind and its own full update still does
        // its work. It can change the partner's offset, which is why the offset is read again
        // afterwards.
        if (pkPartner->m_fLastTime != fTime + pkPartner->m_fTimeOffset)
            pkPartner->Update(fTime, false);
        // MorphSyncTime answers with a key time. Dividing by the frequency makes it an input that
        // MapTime can scale.
        fInput = MorphSyncTime(pkPartner, fTime + pkPartner->m_fTimeOffset) / m_fFrequency;
    } else {
        fInput = fTime + m_fTimeOffset;
    }
    float fSequenceTime = MapTime(fInput, true);
    // The blend entries read these when their blends are evaluated.
    m_spFeed->Set(fWeightFactor * m_fWeight, fEase, fSequenceTime);
}

// Finds where this sequence should be when the other is at a given input time. It takes the two
// morph keys around the other's position, finds keys of the same text here, and goes the same
// fraction of the way between them. With the other's keys at 0.5 and 1.5 and these at 1 and 3, a
// position of 1 there gives 1 + 0.5 * 2 = 2 here. Without text keys or morph keys it answers the
// begin time.
float NiControllerSequence::MorphSyncTime(NiControllerSequence* pkOther, float fOtherInputTime)
{
    if (!pkOther || !pkOther->m_spTextKeys || !m_spTextKeys)
        return m_fBeginKeyTime;
    // Passing false reads the other's position without moving its clock.
    float fOtherTime = pkOther->MapTime(fOtherInputTime, false);
    unsigned int uiOther = 0;
    const NiTextKey* pkOtherKeys = pkOther->m_spTextKeys->GetKeys(uiOther);
    const NiTextKey* pkFirst = nullptr;
    const NiTextKey* pkLast = nullptr;
    const NiTextKey* pkPrev = nullptr;
    const NiTextKey* pkNext = nullptr;
    for (unsigned int ui = 0; ui < uiOther; ++ui) {
        const NiTextKey& kKey = pkOtherKeys[ui];
        if (!IsMorphKey(kKey.GetText()))
            continue;
        if (!pkFirst)
            pkFirst = &kKey;
        pkLast = &kKey;
        // A key exactly at the current time counts as the next one. The search takes the last
        // smaller key and the first other one, which relies on keys in ascending time order.
        if (kKey.GetTime() < fOtherTime)
            pkPrev = &kKey;
        else if (!pkNext)
            pkNext = &kKey;
    }
    if (!pkFirst)
        return m_fBeginKeyTime;

    float fOtherSpan = pkOther->m_fEndKeyTime - pkOther->m_fBeginKeyTime;
    float fA, fB;
    bool bWrapped = false;
    if (pkNext) {
        if (pkPrev) {
            fA = pkPrev->GetTime();
        } else {
            // Before the first morph key, the previous one is the last key of the cycle before.
            // With keys at 0.5 and 1.5 and a span of 2, a time of 0.2 lies between -0.5 and 0.5,
            // at a fraction of 0.7.
            fA = pkLast->GetTime() - fOtherSpan;
            pkPrev = pkLast;
        }
        fB = pkNext->GetTime();
    } else {
        // No morph key lies at or after the current time, but at least one exists, so pkPrev is
        // set here. The next key is the first key of the following cycle: for the same keys, a
        // time of 1.8 lies between 1.5 and 2.5.
        fA = pkPrev->GetTime();
        fB = pkFirst->GetTime() + fOtherSpan;
        pkNext = pkFirst;
        bWrapped = true;
    }
    float fD = fOtherTime - fA;

    unsigned int uiThis = 0;
    const NiTextKey* pkKeys = m_spTextKeys->GetKeys(uiThis);
    const NiTextKey* pkP = nullptr;
    const NiTextKey* pkN = nullptr;
    for (unsigned int ui = 0; ui < uiThis; ++ui) {
        if (!pkP && pkKeys[ui].GetText() == pkPrev->GetText())
            pkP = &pkKeys[ui];
        if (!pkN && pkKeys[ui].GetText() == pkNext->GetText())
            pkN = &pkKeys[ui];
    }
    float fSpan = m_fEndKeyTime - m_fBeginKeyTime;
    float fT0, fT1;
    // Both sides found the same key, as when there is only one morph key, so the interval is one
    // whole cycle. For a key at 1 and a span of 4 it runs from 1 to 5 when the other sequence is
    // past its last key, and from -3 to 1 otherwise. Leaving both ends equal would pin the result
    // to the key.
    if (pkP && pkP == pkN) {
        fT0 = pkP->GetTime();
        fT1 = pkP->GetTime();
        if (bWrapped)
            fT1 += fSpan;
        else
            fT0 -= fSpan;
    } else {
        fT1 = pkN ? pkN->GetTime() : 0.0f;
        fT0 = pkP ? pkP->GetTime() : 0.0f;
        // The next key lies earlier in this sequence's cycle, so it is taken from the following
        // one. With the previous key at 3, the next at 1 and a span of 4, the interval runs from 3
        // to 5.
        if (fT1 < fT0)
            fT1 += fSpan;
    }
    float fValue = fT0 + fD / (fB - fA) * (fT1 - fT0);
    // Brings a result from a neighbouring cycle back into range. A fraction of 0.7 between 3 and 5
    // gives 4.4, which in a range of 0 to 4 becomes 0.4.
    if (fValue < m_fBeginKeyTime)
        fValue += fSpan;
    else if (fValue > m_fEndKeyTime)
        fValue -= fSpan;
    return fValue;
}

// Answers with the time of the first key the matcher accepts, in key time, not divided by the
// frequency. -FLT_MAX stands for no match, no matcher or no text keys, and callers must test for
// it before doing arithmetic.
float NiControllerSequence::FindKeyTime(NiTextKeyMatcher* pkMatcher) const
{
    if (!pkMatcher || !m_spTextKeys)
        return -FLT_MAX;
    unsigned int uiCount = 0;
    const NiTextKey* pkKeys = m_spTextKeys->GetKeys(uiCount);
    for (unsigned int ui = 0; ui < uiCount; ++ui) {
        if (pkMatcher->IsKeyMatch(pkKeys[ui].GetText()))
            return pkKeys[ui].GetTime();
    }
    return -FLT_MAX;
}

float NiControllerSequence::FindKeyTime(const char* pcName) const
{
    if (!pcName)
        return -FLT_MAX;
    // The counted pointer owns the matcher for the length of the call and releases it on return.
    NiTextKeyMatcherPtr spMatcher = new NiTextKeyMatcher(NiSharedString(pcName));
    return FindKeyTime(spMatcher);
}

float NiControllerSequence::FindKeyTimeInSeconds(const char* pcName) const
{
    float fTime = FindKeyTime(pcName);
    // The marker for "not found" is passed on undivided, since a divided one would no longer
    // compare equal to -FLT_MAX.
    return fTime == -FLT_MAX ? fTime : fTime / m_fFrequency;
}

// Predicts when playback will next reach a matching key, on the same clock as fTime. The present
// position is read without storing it, so asking does not disturb the sequence. A key exactly at
// the current position counts as the next one and gives fTime back.
float NiControllerSequence::TimeOfNextKey(NiTextKeyMatcher* pkMatcher, float fTime)
{
    if (!pkMatcher || !m_spTextKeys)
        return -FLT_MAX;
    float fNow = MapTime(fTime + m_fTimeOffset, false);
    unsigned int uiCount = 0;
    const NiTextKey* pkKeys = m_spTextKeys->GetKeys(uiCount);
    bool bAny = false;
    float fFirst = 0.0f;
    float fKey = -FLT_MAX;
    for (unsigned int ui = 0; ui < uiCount; ++ui) {
        if (!pkMatcher->IsKeyMatch(pkKeys[ui].GetText()))
            continue;
        if (!bAny) {
            bAny = true;
            fFirst = pkKeys[ui].GetTime();
        }
        if (pkKeys[ui].GetTime() >= fNow) {
            fKey = pkKeys[ui].GetTime();
            break;
        }
    }
    if (!bAny)
        return -FLT_MAX;
    // A looping sequence past its last matching key meets the first one again in the next cycle.
    // With a range of 0 to 2, a matching key at 0.5 and a position of 1.5, the key is placed at
    // 2.5, which is 1 ahead.
    if (fKey == -FLT_MAX)
        fKey = m_eCycleType == NiTimeController::LOOP ? fFirst + (m_fEndKeyTime - m_fBeginKeyTime) : m_fBeginKeyTime;
    return (fKey - fNow) / m_fFrequency + fTime;
}

float NiControllerSequence::TimeOfNextKey(const char* pcName, float fTime)
{
    if (!pcName)
        return -FLT_MAX;
    NiTextKeyMatcherPtr spMatcher = new NiTextKeyMatcher(NiSharedString(pcName));
    return TimeOfNextKey(spMatcher, fTime);
}

NiObject* NiControllerSequence::CreateCopy(NiCopyContext& kContext)
{
    NiControllerSequence* pkCopy = new NiControllerSequence;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

// Copies what describes the sequence and leaves out playback state, so a copy begins inactive with
// unset times. Interpolators are obtained through the context, while the text keys are shared by
// both sequences and not duplicated. Pointers to other objects are settled later, in FixupCopy.
void NiControllerSequence::CopyMembers(NiControllerSequence* pkDest, NiCopyContext& kContext)
{
    NiObject::CopyMembers(pkDest, kContext);
    pkDest->m_kName = m_kName;
    pkDest->m_uiBindingGrowBy = m_uiBindingGrowBy;
    if (!pkDest->Reallocate(m_uiBindingCount))
        throw std::bad_alloc();
    for (unsigned int ui = 0; ui < m_uiBindingCount; ++ui) {
        const Binding& kFrom = m_pkBindings[ui];
        Binding& kTo = pkDest->m_pkBindings[ui];
        if (kFrom.m_spInterpolator)
            kTo.m_spInterpolator = static_cast<NiInterpolator*>(kFrom.m_spInterpolator->GetOrCreateCopy(kContext));
        // An owned sequence does not copy its controllers from here; FixupCopy sets its blend
        // pointers instead. A sequence without an owner copies its controllers along with itself.
        if (m_pkOwner)
            kTo.m_ucBlendIndex = kFrom.m_ucBlendIndex;
        else if (kFrom.m_spController)
            kTo.m_spController = static_cast<NiInterpController*>(kFrom.m_spController->GetOrCreateCopy(kContext));
        pkDest->m_pkBindingTags[ui] = m_pkBindingTags[ui];
    }
    pkDest->m_fWeight = m_fWeight;
    pkDest->m_spTextKeys = m_spTextKeys;
    pkDest->m_eCycleType = m_eCycleType;
    pkDest->m_fFrequency = m_fFrequency;
    pkDest->m_fBeginKeyTime = m_fBeginKeyTime;
    pkDest->m_fEndKeyTime = m_fEndKeyTime;
    pkDest->m_kAccumRootName = m_kAccumRootName;
}

// Second pass of a copy, run when the copies exist, so that pointers between objects can be looked
// up in the context. If this sequence was not copied there is nothing to do. Each pointer is set
// to the source's own object before the lookup.
void NiControllerSequence::FixupCopy(NiCopyContext& kContext)
{
    NiObject::FixupCopy(kContext);
    NiObject* pkCopyObject = nullptr;
    if (!kContext.GetCopy(this, pkCopyObject))
        return;
    NiControllerSequence* pkCopy = static_cast<NiControllerSequence*>(pkCopyObject);
    for (unsigned int ui = 0; ui < m_uiBindingCount && ui < pkCopy->m_uiBindingCount; ++ui) {
        Binding& kFrom = m_pkBindings[ui];
        if (!m_pkOwner || m_eState == SEQ_INACTIVE) {
            if (kFrom.m_spInterpolator)
                kFrom.m_spInterpolator->FixupCopy(kContext);
            if (!m_pkOwner && kFrom.m_spController)
                kFrom.m_spController->FixupCopy(kContext);
        }
        if (m_pkOwner && kFrom.m_pkBlendInterp) {
            NiObject* pkBlend = kFrom.m_pkBlendInterp;
            kContext.GetCopy(kFrom.m_pkBlendInterp, pkBlend);
            pkCopy->m_pkBindings[ui].m_pkBlendInterp = static_cast<NiBlendInterpolator*>(pkBlend);
        }
    }
    // The partner and the accumulation root follow into the copy when they were copied too.
    NiObject* pkPartner = m_pkSyncPartner;
    if (pkPartner)
        kContext.GetCopy(m_pkSyncPartner, pkPartner);
    pkCopy->m_pkSyncPartner = static_cast<NiControllerSequence*>(pkPartner);
    NiObject* pkAccumRoot = m_pkAccumRoot;
    if (pkAccumRoot)
        kContext.GetCopy(m_pkAccumRoot, pkAccumRoot);
    pkCopy->m_pkAccumRoot = static_cast<NiAVObject*>(pkAccumRoot);
    // A copy made by a copied manager already belongs to it.
    if (!pkCopy->m_pkOwner) {
        // Filled in only when the copy has no owner yet, through the context when the source has
        // one.
        NiObject* pkOwner = m_pkOwner;
        if (pkOwner)
            kContext.GetCopy(m_pkOwner, pkOwner);
        pkCopy->m_pkOwner = static_cast<NiControllerManager*>(pkOwner);
    }
}

// Reads one of several record layouts chosen by the file version, after dropping what the object
// held before. Reads that look unused keep the stream in position for the fields behind them. The
// link reads are collected again by ResolveLinks in the same order, so the order in the two
// methods must change together.
void NiControllerSequence::LoadBinary(NiObjectStream& kStream)
{
    NiObject::LoadBinary(kStream);
    unsigned int uiVersion = kStream.GetFileVersion();
    FreeArrays();
    NiFreeBytes(m_puiTagOffsets);
    m_puiTagOffsets = nullptr;
    m_spStringPalette = nullptr;
    // Kept in a member because the two later stages also have to know which layout was read.
    m_bOldForm = uiVersion < SEQUENCE_V10_1_0_104;

    if (m_bOldForm) {
        kStream.ReadSharedStringInline(m_kName);
        kStream.ReadSharedStringInline(m_kAccumRootName);
        // This first link is the text keys. One controller link for each binding follows in the
        // loop.
        kStream.ReadLinkId();
        unsigned int uiCount = 0;
        if (!kStream.ReadCount(uiCount, SEQUENCE_OLD_BINDING_LEAST))
            return;
        // The old record stores no growth step. One is needed because AfterLink makes a binding
        // for each interpolator of a controller, which can take more slots than there were
        // entries.
        m_uiBindingGrowBy = 12;
        if (!Reallocate(uiCount))
            throw std::bad_alloc();
        for (unsigned int ui = 0; ui < uiCount; ++ui) {
            kStream.ReadSharedStringInline(m_pkBindingTags[ui].m_kObjectName);
            kStream.ReadLinkId();
        }
        return;
    }

    kStream.ReadSharedString(m_kName);
    unsigned int uiCount = 0;
    if (!kStream.ReadCount(uiCount, SEQUENCE_BINDING_LEAST))
        return;
    uint32_t uiGrowBy = 0;
    kStream.Read(uiGrowBy);
    m_uiBindingGrowBy = uiGrowBy;
    if (!Reallocate(uiCount))
        throw std::bad_alloc();
    bool bPalette = uiVersion >= SEQUENCE_V10_1_0_113 && uiVersion < SEQUENCE_V20_1_0_1;
    if (bPalette && uiCount > 0) {
        m_puiTagOffsets = static_cast<uint32_t*>(NiAllocBytes(sizeof(uint32_t) * SEQUENCE_TAG_STRINGS * uiCount));
        if (!m_puiTagOffsets)
            throw std::bad_alloc();
    }
    for (unsigned int ui = 0; ui < uiCount && !kStream.HasFailed(); ++ui) {
        Binding& kBinding = m_pkBindings[ui];
        kBinding.m_spInterpolator = kStream.ReadObjectReferenceAs<NiInterpolator>();
        kBinding.m_spController = kStream.ReadObjectReferenceAs<NiInterpController>();
        // Older records carry six more bytes for each binding. They are read and dropped.
        if (uiVersion < SEQUENCE_V10_1_0_111) {
            uint32_t uiUnused = 0;
            uint16_t usUnused = 0;
            kStream.Read(uiUnused);
            kStream.Read(usUnused);
        }
        BindingTag& kTag = m_pkBindingTags[ui];
        if (uiVersion < SEQUENCE_V10_1_0_113) {
            for (unsigned int uj = 0; uj < SEQUENCE_TAG_STRINGS; ++uj)
                kStream.ReadSharedStringInline(*SequenceTagField(kTag, uj));
        } else if (bPalette) {
            // The palette link repeated in each binding is read past; the one at the end of the
            // record is the one kept.
            uint32_t uiPaletteLink = 0;
            kStream.Read(uiPaletteLink);
            for (unsigned int uj = 0; uj < SEQUENCE_TAG_STRINGS; ++uj) {
                uint32_t& uiOffset = m_puiTagOffsets[ui * SEQUENCE_TAG_STRINGS + uj];
                // Set before the read so that a failed read leaves an empty tag and not an
                // undefined offset.
                uiOffset = SEQUENCE_NO_OFFSET;
                kStream.Read(uiOffset);
            }
        } else {
            // Indexed in files of this age: the stream's inline read of an indexed string.
            for (unsigned int uj = 0; uj < SEQUENCE_TAG_STRINGS; ++uj)
                kStream.ReadSharedString(*SequenceTagField(kTag, uj));
        }
    }
    kStream.Read(m_fWeight);
    // The text key link. ResolveLinks takes it first and the manager link, read further down,
    // second.
    kStream.ReadLinkId();
    uint32_t uiCycle = 0;
    kStream.Read(uiCycle);
    m_eCycleType = uiCycle;
    kStream.Read(m_fFrequency);
    if (uiVersion < SEQUENCE_V10_3_0_1) {
        float fPhase = 0.0f;
        kStream.Read(fPhase);
    }
    kStream.Read(m_fBeginKeyTime);
    kStream.Read(m_fEndKeyTime);
    if (uiVersion < SEQUENCE_V10_1_0_107) {
        uint8_t ucUnused = 0;
        kStream.Read(ucUnused);
    }
    kStream.ReadLinkId();
    kStream.ReadSharedString(m_kAccumRootName);
    if (bPalette)
        m_spStringPalette = kStream.ReadObjectReferenceAs<NiStringPalette>();
}

// Collects the links that LoadBinary read, in that order. For the old form the controllers are put
// into the slots only for the time being, until AfterLink turns them into proper bindings.
void NiControllerSequence::ResolveLinks(NiObjectStream& kStream)
{
    NiObject::ResolveLinks(kStream);
    m_spTextKeys = kStream.ReadObjectLinkAs<NiTextKeyExtraData>();
    if (m_bOldForm) {
        for (unsigned int ui = 0; ui < m_uiBindingCount; ++ui)
            m_pkBindings[ui].m_spController = kStream.ReadObjectLinkAs<NiInterpController>();
        return;
    }
    // The manager link is not taken as the owner: the manager owns its sequences as it links
    // them, and a sequence that named another manager would be refused by its own.
    kStream.ReadObjectLink();
}

// Last stage of loading, when linked objects can be used. It turns palette offsets into tag text
// and rebuilds old-form entries as bindings, then drops the members that carried data between the
// stages.
void NiControllerSequence::AfterLink(NiObjectStream& kStream)
{
    NiObject::AfterLink(kStream);
    if (m_puiTagOffsets) {
        // Offsets into the palette; any that cannot be read there gives an empty tag.
        char acText[1024];
        for (unsigned int ui = 0; ui < m_uiBindingCount; ++ui) {
            for (unsigned int uj = 0; uj < SEQUENCE_TAG_STRINGS; ++uj) {
                uint32_t uiOffset = m_puiTagOffsets[ui * SEQUENCE_TAG_STRINGS + uj];
                NiSharedString& kField = *SequenceTagField(m_pkBindingTags[ui], uj);
                if (uiOffset != SEQUENCE_NO_OFFSET && m_spStringPalette &&
                    m_spStringPalette->GetText(uiOffset, acText, sizeof(acText)))
                    kField = NiSharedString(acText);
                else
                    kField = NiSharedString();
            }
        }
        NiFreeBytes(m_puiTagOffsets);
        m_puiTagOffsets = nullptr;
    }
    m_spStringPalette = nullptr;
    if (m_bOldForm) {
        m_bOldForm = false;
        // Object names and controllers become bindings made from the controllers.
        unsigned int uiCount = m_uiBindingCount;
        // The controllers and names are moved out of the table first. Rebuilding fills slots from
        // the front and may need several for one controller, which would otherwise overwrite
        // entries not yet read.
        NiArray<NiInterpControllerPtr, uint32_t> kControllers(uiCount);
        NiArray<NiSharedString, uint32_t> kNames(uiCount);
        bool bRange = false;
        float fLow = 0.0f, fHigh = 0.0f;
        for (unsigned int ui = 0; ui < uiCount; ++ui) {
            NiInterpController* pkController = m_pkBindings[ui].m_spController;
            if (pkController) {
                // Widens one range over all controllers; bRange makes the first of them set both
                // ends. Controllers with 0 to 2 and 1 to 5 give 0 to 5.
                fLow = bRange && fLow < pkController->GetLoKeyTime() ? fLow : pkController->GetLoKeyTime();
                fHigh = bRange && fHigh > pkController->GetHiKeyTime() ? fHigh : pkController->GetHiKeyTime();
                bRange = true;
            }
            if (!kControllers.SetAt(ui, pkController) || !kNames.SetAt(ui, m_pkBindingTags[ui].m_kObjectName))
                throw std::bad_alloc();
            RemoveBinding(ui);
        }
        m_fBeginKeyTime = fLow;
        m_fEndKeyTime = fHigh;
        bool bFirst = true;
        for (unsigned int ui = 0; ui < uiCount; ++ui) {
            NiInterpController* pkController = kControllers.GetAt(ui);
            if (!pkController)
                continue;
            // The first controller decides cycle type and frequency for the whole sequence. This
            // must come before AddInterpController, which writes the sequence's values back into
            // each controller it is given.
            if (bFirst) {
                m_eCycleType = pkController->GetCycleType() == NiTimeController::CLAMP ? NiTimeController::CLAMP
                                                                                       : NiTimeController::LOOP;
                m_fFrequency = pkController->GetFrequency();
                bFirst = false;
            }
            // AddInterpController refuses a null string, so an unnamed entry is passed as an empty
            // one.
            AddInterpController(kNames.GetAt(ui).c_str() ? kNames.GetAt(ui).c_str() : "", pkController);
        }
    }
}

// When the base class answers false, nothing below is registered. Otherwise the strings and linked
// objects that SaveBinary refers to are announced to the stream here, so a new field of either
// kind needs a line in both methods.
bool NiControllerSequence::RegisterForSave(NiObjectStream& kStream)
{
    if (!NiObject::RegisterForSave(kStream))
        return false;
    kStream.RegisterSharedString(m_kName);
    kStream.RegisterSharedString(m_kAccumRootName);
    for (unsigned int ui = 0; ui < m_uiBindingCount; ++ui) {
        if (m_pkBindings[ui].m_spInterpolator)
            m_pkBindings[ui].m_spInterpolator->RegisterForSave(kStream);
        if (m_pkBindings[ui].m_spController)
            m_pkBindings[ui].m_spController->RegisterForSave(kStream);
        for (unsigned int uj = 0; uj < SEQUENCE_TAG_STRINGS; ++uj)
            kStream.RegisterSharedString(*SequenceTagField(m_pkBindingTags[ui], uj));
    }
    if (m_spTextKeys)
        m_spTextKeys->RegisterForSave(kStream);
    return true;
}

void NiControllerSequence::SaveBinary(NiObjectStream& kStream)
{
    NiObject::SaveBinary(kStream);
    kStream.WriteSharedString(m_kName);
    kStream.Write(static_cast<uint32_t>(m_uiBindingCount));
    kStream.Write(static_cast<uint32_t>(m_uiBindingGrowBy));
    for (unsigned int ui = 0; ui < m_uiBindingCount; ++ui) {
        kStream.WriteLinkId(m_pkBindings[ui].m_spInterpolator);
        kStream.WriteLinkId(m_pkBindings[ui].m_spController);
        for (unsigned int uj = 0; uj < SEQUENCE_TAG_STRINGS; ++uj)
            kStream.WriteSharedString(*SequenceTagField(m_pkBindingTags[ui], uj));
    }
    kStream.Write(m_fWeight);
    kStream.WriteLinkId(m_spTextKeys);
    kStream.Write(static_cast<uint32_t>(m_eCycleType));
    kStream.Write(m_fFrequency);
    kStream.Write(m_fBeginKeyTime);
    kStream.Write(m_fEndKeyTime);
    kStream.WriteLinkId(m_pkOwner);
    kStream.WriteSharedString(m_kAccumRootName);
}

// Compares bindings slot by slot, so the same bindings in a different order are not equal. Of the
// owner only its presence is compared, which keeps the comparison from descending into the
// manager. The cast relies on the base class check having been passed.
bool NiControllerSequence::IsEqual(const NiObject* pkOther) const
{
    if (!NiObject::IsEqual(pkOther))
        return false;
    const NiControllerSequence* pkSequence = static_cast<const NiControllerSequence*>(pkOther);
    if (pkSequence->m_kName != m_kName || pkSequence->m_uiBindingCount != m_uiBindingCount ||
        pkSequence->m_uiBindingGrowBy != m_uiBindingGrowBy)
        return false;
    // Compares by content, not by address; null equals only null.
    auto bSame = [](const NiObject* pkA, const NiObject* pkB) { return pkA ? pkB && pkA->IsEqual(pkB) : !pkB; };
    for (unsigned int ui = 0; ui < m_uiBindingCount; ++ui) {
        if (!bSame(m_pkBindings[ui].m_spInterpolator, pkSequence->m_pkBindings[ui].m_spInterpolator) ||
            !bSame(m_pkBindings[ui].m_spController, pkSequence->m_pkBindings[ui].m_spController) ||
            !(m_pkBindingTags[ui] == pkSequence->m_pkBindingTags[ui]))
            return false;
    }
    return pkSequence->m_fWeight == m_fWeight && bSame(m_spTextKeys, pkSequence->m_spTextKeys) &&
           pkSequence->m_eCycleType == m_eCycleType && pkSequence->m_fFrequency == m_fFrequency &&
           pkSequence->m_fBeginKeyTime == m_fBeginKeyTime && pkSequence->m_fEndKeyTime == m_fEndKeyTime &&
           (pkSequence->m_pkOwner != nullptr) == (m_pkOwner != nullptr) &&
           pkSequence->m_kAccumRootName == m_kAccumRootName;
}

void NiControllerSequence::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiObject::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiControllerSequence"));
    kStrings.Append(NiMakeFieldStringUInt("m_uiBindingCount", m_uiBindingCount));
    kStrings.Append(NiMakeFieldStringFloat("m_fWeight", m_fWeight));
    kStrings.Append(NiMakeFieldStringUInt("m_eCycleType", m_eCycleType));
    kStrings.Append(NiMakeFieldStringFloat("m_fFrequency", m_fFrequency));
    kStrings.Append(NiMakeFieldStringFloat("m_fBeginKeyTime", m_fBeginKeyTime));
    kStrings.Append(NiMakeFieldStringFloat("m_fEndKeyTime", m_fEndKeyTime));
    kStrings.Append(NiMakeFieldStringUInt("m_eState", m_eState));
}

// Places a controller directly after the manager in the list of the manager's target, so that a
// walk of the list meets the manager first. With the list M, X, C and M as the manager, C moves to
// give M, C, X. Controllers on other objects, and the manager itself, are left alone.
void NiControllerSequence::LinkBehindOwner(NiObjectNET* pkObject, NiTimeController* pkController)
{
    NiTimeController* pkOwner = m_pkOwner;
    if (!pkOwner || pkObject != pkOwner->GetTarget() || pkController == pkOwner)
        return;
    // Taking the controller out of the list may drop its last reference, so it is held until it is
    // linked in again.
    NiTimeControllerPtr spHold = pkController;
    pkObject->RemoveController(pkController);
    pkController->SetNext(pkOwner->GetNext());
    pkOwner->SetNext(pkController);
}

// Routes transform bindings through one controller on the root instead of one on each object. The
// answer is true only when that controller had to be created, which tells BindToTargets to refresh
// the update flags.
bool NiControllerSequence::BindTransformsToMultiTarget(NiAVObject* pkRoot, NiDefaultAVObjectPalette* pkPalette)
{
    bool bCumulative = m_pkOwner && m_pkOwner->GetCumulative();
    NiMultiTargetTransformController* pkMulti = static_cast<NiMultiTargetTransformController*>(
        pkRoot->GetControllerOfType(&NiMultiTargetTransformController::ms_kClassInfo));
    bool bAdded = false;
    if (!pkMulti) {
        unsigned int uiCount = 0;
        for (unsigned int ui = 0; ui < m_uiBindingCount; ++ui) {
            const char* pcType = m_pkBindingTags[ui].m_kControllerType.c_str();
            if (pcType && strcasecmp(pcType, SEQUENCE_TRANSFORM_CONTROLLER) == 0)
                ++uiCount;
        }
        if (uiCount == 0)
            return false;
        pkMulti = new NiMultiTargetTransformController;
        NiTimeControllerPtr spHold = pkMulti;
        // The slot count is 16 bits wide, so larger counts are cut to 0xFFFF.
        if (!pkMulti->SetInterpolatorCount(static_cast<uint16_t>(uiCount > 0xFFFF ? 0xFFFF : uiCount)))
            throw std::bad_alloc();
        // The qualified call chooses the base class's version, which takes just the object. The
        // multi-target controller's own SetTarget, used further down, takes a slot as well.
        pkMulti->NiTimeController::SetTarget(pkRoot);
        pkMulti->SetManagerControlled(true);
        LinkBehindOwner(pkRoot, pkMulti);
        bAdded = true;
    }
    for (unsigned int ui = 0; ui < m_uiBindingCount; ++ui) {
        if (!SequenceIsName(m_pkBindingTags[ui].m_kControllerType, SEQUENCE_TRANSFORM_CONTROLLER))
            continue;
        NiAVObject* pkObject = pkPalette->GetAVObject(m_pkBindingTags[ui].m_kObjectName);
        // The accumulation root of a cumulative manager is left for BindToTargets, which asks for
        // a different kind of blend interpolator for it.
        if (!pkObject || (pkObject == m_pkAccumRoot && bCumulative))
            continue;
        uint16_t usSlot = 0xFFFF;
        // Looks for a slot that already drives this object and only then for an empty one. Doing
        // it in two passes lets several sequences share a slot and keeps an object from getting a
        // second one.
        for (uint16_t us = 0; us < pkMulti->InterpolatorCount() && usSlot == 0xFFFF; ++us) {
            if (pkMulti->GetTarget(us) == pkObject)
                usSlot = us;
        }
        for (uint16_t us = 0; us < pkMulti->InterpolatorCount() && usSlot == 0xFFFF; ++us) {
            if (!pkMulti->GetTarget(us))
                usSlot = us;
        }
        // With no slot left, the binding keeps its null blend pointer and BindToTargets then tries
        // it like an ordinary binding.
        if (usSlot == 0xFFFF)
            continue;
        pkMulti->SetTarget(usSlot, pkObject);
        // The shared controller now drives this object's transform, so the object's own transform
        // controller is taken off.
        if (NiTimeController* pkOwn = pkObject->GetControllerOfType(&NiTransformController::ms_kClassInfo))
            pkObject->RemoveController(pkOwn);
        NiBlendInterpolator* pkBlend = NiDynamicCast<NiBlendInterpolator>(pkMulti->InterpolatorAt(usSlot));
        m_pkBindings[ui].m_spController = pkMulti;
        m_pkBindings[ui].m_pkBlendInterp = pkBlend;
        if (pkBlend)
            pkBlend->SetManagerControlled(true);
    }
    return bAdded;
}

// Connects each tagged interpolator to a controller in the scene and to the blend that controller
// uses. Bindings whose object, controller or interpolator slot cannot be found are skipped, and
// the answer is true all the same, so it does not tell whether everything was bound. Slots that
// already have a blend are skipped, so a repeated call adds only what was not bound before.
bool NiControllerSequence::BindToTargets(NiAVObject* pkRoot)
{
    if (!m_pkOwner || !pkRoot || !m_pkOwner->GetObjectPalette())
        return true;
    NiDefaultAVObjectPalette* pkPalette = m_pkOwner->GetObjectPalette();
    bool bCumulative = m_pkOwner->GetCumulative();
    // Looked up before the transforms are bound, because that step compares each object with it.
    if (m_kAccumRootName.Exists())
        m_pkAccumRoot = pkPalette->GetAVObject(m_kAccumRootName);
    bool bChanged = BindTransformsToMultiTarget(pkRoot, pkPalette);

    for (unsigned int ui = 0; ui < m_uiBindingCount; ++ui) {
        Binding& kBinding = m_pkBindings[ui];
        const BindingTag& kTag = m_pkBindingTags[ui];
        if (!kBinding.m_spInterpolator || kBinding.m_pkBlendInterp ||
            !kBinding.m_spInterpolator->ResolveTargets(pkPalette))
            continue;
        NiAVObject* pkObject = pkPalette->GetAVObject(kTag.m_kObjectName);
        if (!pkObject)
            continue;
        NiObjectNET* pkSearch = pkObject;
        // A property type in the tag moves the search from the object to its first property of
        // that class. If the object has none, its own controllers are searched.
        if (kTag.m_kPropertyType.Exists()) {
            const NiList<NiPropertyPtr>& kProperties = pkObject->GetPropertyList();
            for (NiListPos kPos = kProperties.GetHeadPos(); kPos; kPos = kProperties.GetNextPos(kPos)) {
                NiProperty* pkProperty = kProperties.Get(kPos);
                if (pkProperty &&
                    std::strcmp(pkProperty->GetClassInfo()->GetName(), kTag.m_kPropertyType.c_str()) == 0) {
                    pkSearch = pkProperty;
                    break;
                }
            }
        }
        NiInterpController* pkController = nullptr;
        // Class name and identifier must both fit, since an object can carry several controllers
        // of one class that differ only by identifier.
        for (NiTimeController* pkWalk = pkSearch->GetControllers(); pkWalk && !pkController;
             pkWalk = pkWalk->GetNext()) {
            NiInterpController* pkInterp = NiDynamicCast<NiInterpController>(pkWalk);
            if (pkInterp && SequenceIsName(kTag.m_kControllerType, pkWalk->GetClassInfo()->GetName()) &&
                SequenceSameId(kTag.m_kControllerID, pkInterp->ControllerName()))
                pkController = pkInterp;
        }
        // Nothing suitable exists on the object, so the controller that came with the sequence is
        // retargeted to it and used.
        if (!pkController && kBinding.m_spController) {
            pkController = kBinding.m_spController;
            pkController->SetTarget(pkSearch);
            bChanged = true;
            LinkBehindOwner(pkSearch, pkController);
        }
        if (!pkController)
            continue;
        // 0xFFFF is the answer for an identifier the controller does not know; such a binding
        // stays unbound.
        uint16_t usIndex = pkController->InterpolatorIndex(kTag.m_kInterpolatorID.c_str());
        if (usIndex == 0xFFFF)
            continue;
        // The controller already blends at this slot, for example for another sequence. Sharing
        // that blend is what lets several sequences mix on one object, so it must not be replaced.
        if (NiBlendInterpolator* pkExisting =
                NiDynamicCast<NiBlendInterpolator>(pkController->InterpolatorAt(usIndex))) {
            pkController->SetManagerControlled(true);
            kBinding.m_spController = pkController;
            kBinding.m_pkBlendInterp = pkExisting;
            continue;
        }
        NiBlendInterpolatorPtr spBlend;
        NiTransformController* pkTransform = NiDynamicCast<NiTransformController>(pkController);
        // In a cumulative manager the accumulation root gets its blend through the transform
        // controller's own overload, with one flag more than the general call.
        if (pkTransform && pkObject == m_pkAccumRoot && bCumulative)
            spBlend = pkTransform->MakeBlendInterpolator(usIndex, true, true, 0.0f, 2);
        else
            spBlend = pkController->MakeBlendInterpolator(usIndex, true, 0.0f, 2);
        if (!spBlend)
            continue;
        // From here on the controller reads its value from the blend, and the sequence's
        // interpolator reaches it as an item of that blend once activated.
        pkController->PutInterpolator(spBlend, usIndex);
        pkController->SetManagerControlled(true);
        kBinding.m_spController = pkController;
        kBinding.m_pkBlendInterp = spBlend;
    }
    // Controllers were added or moved, so the flags are worked out again on the manager's target.
    if (bChanged) {
        if (NiAVObject* pkTarget = NiDynamicCast<NiAVObject>(m_pkOwner->GetTarget()))
            pkTarget->RecomputeSelectiveUpdateFlags();
    }
    SortBindings();
    return true;
}

// Orders the slots by the address of their blend, with unbound ones first, so the order can differ
// from run to run. Slot indexes taken before binding are not valid after it. Binding and tag live
// in two arrays and must be swapped together.
void NiControllerSequence::SortBindings()
{
    auto uKey = [](const Binding& kBinding) { return reinterpret_cast<uintptr_t>(kBinding.m_pkBlendInterp); };
    for (unsigned int ui = 0; ui + 1 < m_uiBindingCount; ++ui) {
        for (unsigned int uj = ui + 1; uj < m_uiBindingCount; ++uj) {
            if (uKey(m_pkBindings[uj]) < uKey(m_pkBindings[ui])) {
                Binding kBinding = m_pkBindings[ui];
                m_pkBindings[ui] = m_pkBindings[uj];
                m_pkBindings[uj] = kBinding;
                BindingTag kTag = m_pkBindingTags[ui];
                m_pkBindingTags[ui] = m_pkBindingTags[uj];
                m_pkBindingTags[uj] = kTag;
            }
        }
    }
}

// Adds one binding for each interpolator of the controller, after setting the controller to the
// sequence's cycle type and frequency. The target string has up to three lines: the object name,
// then optionally PROP and a property class, as in "Lamp", "PROP", "NiMaterialProperty". Without
// PROP on the second line, the third is ignored. GetTargetString writes the same form.
bool NiControllerSequence::AddInterpController(const char* pcTargetString, NiInterpController* pkController)
{
    if (!pcTargetString || !pkController || !NiDynamicCast<NiInterpController>(pkController))
        return false;
    pkController->SetCycleType(static_cast<NiTimeController::CycleType>(m_eCycleType));
    pkController->SetPlayBackwards(false);
    pkController->SetFrequency(m_fFrequency);

    // Cleared to zero so that lines not present in the string read as empty.
    char aacLines[3][SEQUENCE_TARGET_LINE] = {};
    const char* pcLine = pcTargetString;
    for (int i = 0; i < 3 && pcLine; ++i) {
        const char* pcBreak = std::strchr(pcLine, '\n');
        size_t stLength = pcBreak ? static_cast<size_t>(pcBreak - pcLine) : std::strlen(pcLine);
        // Leaves room for the terminator; a longer line is cut, not refused.
        if (stLength >= SEQUENCE_TARGET_LINE)
            stLength = SEQUENCE_TARGET_LINE - 1;
        std::memcpy(aacLines[i], pcLine, stLength);
        aacLines[i][stLength] = '\0';
        pcLine = pcBreak ? pcBreak + 1 : nullptr;
    }
    BindingTag kTag;
    kTag.m_kObjectName = NiSharedString(aacLines[0]);
    if (std::strcmp(aacLines[1], "PROP") == 0)
        kTag.m_kPropertyType = NiSharedString(aacLines[2]);
    kTag.m_kControllerType = NiSharedString(pkController->GetClassInfo()->GetName());
    kTag.m_kControllerID = NiSharedString(pkController->ControllerName());
    for (uint16_t us = 0; us < pkController->InterpolatorCount(); ++us) {
        kTag.m_kInterpolatorID = NiSharedString(pkController->InterpolatorName(us));
        int iSlot = AddBinding(pkController->InterpolatorAt(us), kTag);
        if (iSlot < 0)
            return false;
        m_pkBindings[iSlot].m_spController = pkController;
    }
    return true;
}

// Builds the target string that AddInterpController can read. The text comes from NiAllocBytes and
// belongs to the caller, who has to release it. Null means an index out of range, an empty slot or
// a failed allocation.
char* NiControllerSequence::GetTargetString(unsigned int uiIndex) const
{
    if (uiIndex >= m_uiBindingCount || !m_pkBindings[uiIndex].m_spInterpolator)
        return nullptr;
    const BindingTag& kTag = m_pkBindingTags[uiIndex];
    const char* pcName = kTag.m_kObjectName.c_str() ? kTag.m_kObjectName.c_str() : "";
    bool bProperty = kTag.m_kPropertyType.c_str() && *kTag.m_kPropertyType.c_str();
    const char* pcProperty = bProperty ? kTag.m_kPropertyType.c_str() : "";
    // The extra 8 covers the line break, the five characters of "PROP" with its own break, and the
    // terminator. "Lamp" with "NiMaterialProperty" gets 4 + 18 + 8 = 30 bytes and needs 29.
    size_t stSize = std::strlen(pcName) + std::strlen(pcProperty) + 8;
    char* pcText = static_cast<char*>(NiAllocBytes(stSize));
    if (!pcText)
        return nullptr;
    std::snprintf(pcText, stSize, bProperty ? "%s\n%s%s" : "%s", pcName, "PROP\n", pcProperty);
    return pcText;
}

// Fills the target with interpolators that hold the present pose, tied to the same controllers and
// blends as this sequence. Activating the target then mixes the frozen pose with whatever else
// feeds those blends. With a filter, only controllers that the filter also uses are captured.
void NiControllerSequence::CapturePose(NiControllerSequence* pkTarget, NiControllerSequence* pkFilter)
{
    if (!pkTarget)
        return;
    // Emptied slots keep their place in the table, so the target can be filled again without
    // allocating until it needs more slots than before.
    for (unsigned int ui = 0; ui < pkTarget->m_uiBindingCount; ++ui)
        pkTarget->RemoveBinding(ui);
    if (m_eCycleType == NiTimeController::LOOP || m_eCycleType == NiTimeController::CLAMP)
        pkTarget->m_eCycleType = m_eCycleType;
    pkTarget->m_fFrequency = m_fFrequency;
    pkTarget->m_fBeginKeyTime = m_fBeginKeyTime;
    pkTarget->m_fEndKeyTime = m_fEndKeyTime;
    for (unsigned int ui = 0; ui < m_uiBindingCount; ++ui) {
        const Binding& kBinding = m_pkBindings[ui];
        if (!kBinding.m_spInterpolator || !kBinding.m_spController)
            continue;
        if (pkFilter) {
            bool bListed = false;
            for (unsigned int uj = 0; uj < pkFilter->m_uiBindingCount && !bListed; ++uj)
                bListed = pkFilter->m_pkBindings[uj].m_spController == kBinding.m_spController;
            if (!bListed)
                continue;
        }
        NiInterpController* pkController = kBinding.m_spController;
        for (uint16_t us = 0; us < pkController->InterpolatorCount(); ++us) {
            // A controller can have several interpolators. The one equal to this binding's blend
            // shows which slot to take the pose from.
            if (pkController->InterpolatorAt(us) != kBinding.m_pkBlendInterp)
                continue;
            NiInterpolatorPtr spPose = pkController->MakePoseInterpolator(us);
            // The tag stays empty because the blend and controller are set directly below, and no
            // lookup by name is needed.
            int iSlot = pkTarget->AddBinding(spPose, BindingTag());
            if (iSlot >= 0) {
                pkTarget->m_pkBindings[iSlot].m_pkBlendInterp = kBinding.m_pkBlendInterp;
                pkTarget->m_pkBindings[iSlot].m_spController = pkController;
            }
            break;
        }
    }
}

// Builds a sequence from the older kind, taking cycle type, frequency and key range from the first
// usable controller. These are set before the first AddInterpController call, since that method
// copies them into the controllers. Entries without a name or controller are passed over.
NiControllerSequencePtr NiControllerSequence::ConvertFromOldSequence(NiSequence* pkOld)
{
    if (!pkOld)
        return nullptr;
    unsigned int uiEntries = pkOld->GetEntryCount();
    // The entry count is also the growth step, because a controller with several interpolators
    // needs more slots than its one entry provides.
    NiControllerSequencePtr spSequence =
        new NiControllerSequence(NiSharedString(pkOld->GetName()), uiEntries, uiEntries);
    bool bTimed = false;
    for (unsigned int ui = 0; ui < uiEntries; ++ui) {
        const char* pcName = pkOld->GetObjectName(ui);
        NiTimeController* pkController = pkOld->GetController(ui);
        if (!pcName || !pkController)
            continue;
        if (!bTimed) {
            spSequence->SetCycleType(pkController->GetCycleType() == NiTimeController::CLAMP ? NiTimeController::CLAMP
                                                                                             : NiTimeController::LOOP);
            spSequence->SetFrequency(pkController->GetFrequency());
            spSequence->SetBeginKeyTime(pkController->GetLoKeyTime());
            spSequence->SetEndKeyTime(pkController->GetHiKeyTime());
            bTimed = true;
        }
        // A controller of another kind becomes null in the cast. AddInterpController then refuses
        // it, and the loop goes on with the next entry.
        spSequence->AddInterpController(pcName, NiDynamicCast<NiInterpController>(pkController));
    }
    spSequence->SetTextKeys(pkOld->GetTextKeys());
    spSequence->SetAccumRootName(NiSharedString());
    return spSequence;
}

NiControllerSequencePtr NiControllerSequence::LoadFromStream(NiObjectStream& kStream, unsigned int uiIndex)
{
    if (uiIndex >= kStream.GetObjectCount())
        return nullptr;
    if (kStream.GetFileVersion() < 0x05000000) {
        NiSequencePtr spOld = NiSequence::GetFromStream(kStream, uiIndex);
        return spOld ? ConvertFromOldSequence(spOld) : nullptr;
    }
    return NiDynamicCast<NiControllerSequence>(kStream.GetObjectAt(uiIndex));
}

// Tries each object in the stream and keeps those that give a sequence. The caller's array is
// emptied first, and the answer is true even when nothing was found, so check the array's size.
bool NiControllerSequence::LoadAllFromStream(NiObjectStream& kStream,
                                             NiArray<NiControllerSequencePtr, uint32_t>& kSequences)
{
    kSequences.RemoveAll();
    for (unsigned int ui = 0; ui < kStream.GetObjectCount(); ++ui) {
        NiControllerSequencePtr spSequence = LoadFromStream(kStream, ui);
        if (spSequence && kSequences.Add(spSequence) < 0)
            throw std::bad_alloc();
    }
    return true;
}

// The stream ends with this call. The counted pointer returned keeps the sequence alive after
// that.
NiControllerSequencePtr NiControllerSequence::LoadFromFile(const char* pcPath, unsigned int uiIndex)
{
    NiObjectStream kStream;
    if (!kStream.Load(pcPath))
        return nullptr;
    return LoadFromStream(kStream, uiIndex);
}

// The file is loaded before the array is touched, so a failed load leaves the caller's array as it
// was.
bool NiControllerSequence::LoadAllFromFile(const char* pcPath, NiArray<NiControllerSequencePtr, uint32_t>& kSequences)
{
    NiObjectStream kStream;
    if (!kStream.Load(pcPath))
        return false;
    return LoadAllFromStream(kStream, kSequences);
}
