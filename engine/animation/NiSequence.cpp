/*
 * Builds sequences, which pair object names with time controllers and may carry text keys, from
 * two stored forms. GetFromStream chooses by file version: newer files hold the record that
 * LoadBinary and ResolveLinks fill in two passes, older ones a stream helper that
 * CreateFromStreamHelper empties into a new sequence. The second pass must take its links in the
 * order the first one read their ids. Names are private byte copies released by the sequence and
 * its entries, while controllers and text keys sit in smart pointers and can be shared.
 */
#include "engine/animation/NiSequence.h"

#include "engine/animation/NiAnimationLibrary.h"
#include "engine/animation/NiTransformController.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiExtraData.h"
#include "engine/system/NiObjectStream.h"

#include <cstring>
#include <new>

NI_DEFINE_CLASS(NiSequenceStreamHelper, NiObjectNET)
NI_DEFINE_CLASS(NiSequence, NiObject)

[[maybe_unused]] static const bool g_bNiSequenceLibrary = NiAnimationLibraryRegister();

namespace {

constexpr unsigned int SEQUENCE_V4_1_0_2 = 0x04010002;

// The result belongs to the caller, who releases it with NiFreeBytes. Null stays null, so a
// missing name remains distinct from an empty one.
char* SequenceCopyText(const char* pcText)
{
    if (!pcText)
        return nullptr;
    size_t stLength = strlen(pcText);
    char* pcCopy = static_cast<char*>(NiAllocBytes(stLength + 1));
    if (!pcCopy)
        throw std::bad_alloc();
    memcpy(pcCopy, pcText, stLength + 1);
    return pcCopy;
}

} // namespace

NiObject* NiSequenceStreamHelper::CreateCopy(NiCopyContext& kContext)
{
    NiSequenceStreamHelper* pkCopy = new NiSequenceStreamHelper;
    NiObjectNET::CopyMembers(pkCopy, kContext);
    return pkCopy;
}

NiSequence::Entry::~Entry()
{
    NiFreeBytes(m_pcObjectName);
}

NiSequence::NiSequence(const char* pcName, unsigned int uiSize, unsigned int uiGrowBy)
    : m_pcName(nullptr), m_pkEntries(nullptr), m_uiEntries(0), m_uiCapacity(0), m_uiGrowBy(uiGrowBy), m_uiStoredValue(0)
{
    SetName(pcName);
    if (uiSize > 0) {
        // A constructor that throws runs no destructor.
        try {
            Reserve(uiSize);
        } catch (const std::bad_alloc&) {
            // Reserve allocates before it stores anything, so the name is the one raw block held
            // at this point.
            NiFreeBytes(m_pcName);
            throw;
        }
    }
}

NiSequence::~NiSequence()
{
    NiFreeBlockArray(m_pkEntries);
    NiFreeBytes(m_pcName);
}

void NiSequence::SetName(const char* pcName)
{
    // Copying comes before freeing: if the copy throws, the old name survives, and pcName may even
    // be the pointer GetName returned.
    char* pcCopy = SequenceCopyText(pcName);
    NiFreeBytes(m_pcName);
    m_pcName = pcCopy;
}

// Grows and never shrinks. The new array is complete before the old one goes, so a failed
// allocation leaves the sequence unchanged.
void NiSequence::Reserve(unsigned int uiCount)
{
    if (uiCount <= m_uiCapacity)
        return;
    Entry* pkEntries = NiAllocBlockArray<Entry>(uiCount);
    if (!pkEntries)
        throw std::bad_alloc();
    for (unsigned int ui = 0; ui < m_uiEntries; ++ui) {
        pkEntries[ui].m_pcObjectName = m_pkEntries[ui].m_pcObjectName;
        // The text now belongs to the new slot. Without this null, the old entry's destructor
        // would free it when the old array is released below.
        m_pkEntries[ui].m_pcObjectName = nullptr;
        pkEntries[ui].m_spController = m_pkEntries[ui].m_spController;
    }
    NiFreeBlockArray(m_pkEntries);
    m_pkEntries = pkEntries;
    m_uiCapacity = uiCount;
}

unsigned int NiSequence::AddEntry(const char* pcObjectName, NiTimeController* pkController)
{
    // With the default sizes the 13th entry takes the capacity from 12 to 24; a grow-by of 0 still
    // adds one slot.
    if (m_uiEntries == m_uiCapacity)
        Reserve(m_uiCapacity + (m_uiGrowBy > 0 ? m_uiGrowBy : 1));
    unsigned int uiIndex = m_uiEntries;
    m_pkEntries[uiIndex].m_pcObjectName = SequenceCopyText(pcObjectName);
    m_pkEntries[uiIndex].m_spController = pkController;
    // Raised last, so a throw while copying the name leaves the count as it was.
    ++m_uiEntries;
    return uiIndex;
}

const char* NiSequence::GetObjectName(unsigned int uiIndex) const
{
    return uiIndex < m_uiEntries ? m_pkEntries[uiIndex].m_pcObjectName : nullptr;
}

NiTimeController* NiSequence::GetController(unsigned int uiIndex) const
{
    return uiIndex < m_uiEntries ? m_pkEntries[uiIndex].m_spController.Get() : nullptr;
}

NiObject* NiSequence::CreateCopy(NiCopyContext& kContext)
{
    // Capacity equals the entry count, so the AddEntry calls below find their room ready. Names
    // are duplicated, but controllers and text keys are the same objects as in the source, not
    // clones.
    NiSequence* pkCopy = new NiSequence(m_pcName, m_uiEntries, m_uiGrowBy);
    NiObject::CopyMembers(pkCopy, kContext);
    for (unsigned int ui = 0; ui < m_uiEntries; ++ui)
        pkCopy->AddEntry(m_pkEntries[ui].m_pcObjectName, m_pkEntries[ui].m_spController);
    pkCopy->m_spTextKeys = m_spTextKeys;
    pkCopy->m_uiStoredValue = m_uiStoredValue;
    return pkCopy;
}

void NiSequence::LoadBinary(NiObjectStream& kStream)
{
    NiObject::LoadBinary(kStream);
    NiFreeBytes(m_pcName);
    m_pcName = kStream.ReadCString();
    kStream.Read(m_uiStoredValue);
    // The text keys' link id, ahead of those of the entries; ResolveLinks fetches it first for
    // that reason.
    kStream.ReadLinkId();
    unsigned int uiCount = 0;
    // Each entry holds at least a name length and a link.
    if (!kStream.ReadCount(uiCount, 8))
        return;
    NiFreeBlockArray(m_pkEntries);
    // All three members must be reset before Reserve: it returns early for a count within the old
    // capacity, and with a stale entry count it would move names out of a null array.
    m_pkEntries = nullptr;
    m_uiEntries = 0;
    m_uiCapacity = 0;
    Reserve(uiCount);
    for (unsigned int ui = 0; ui < uiCount && !kStream.HasFailed(); ++ui) {
        m_pkEntries[ui].m_pcObjectName = kStream.ReadCString();
        kStream.ReadLinkId();
        // Counted entry by entry, so a stream that fails midway leaves a count covering just the
        // slots the loop reached.
        m_uiEntries = ui + 1;
    }
}

void NiSequence::ResolveLinks(NiObjectStream& kStream)
{
    NiObject::ResolveLinks(kStream);
    m_spTextKeys = kStream.ReadObjectLinkAs<NiTextKeyExtraData>();
    for (unsigned int ui = 0; ui < m_uiEntries && !kStream.HasFailed(); ++ui)
        m_pkEntries[ui].m_spController = kStream.ReadObjectLinkAs<NiTimeController>();
}

NiSequencePtr NiSequence::GetFromStream(NiObjectStream& kStream, unsigned int uiIndex, const char* pcName)
{
    if (uiIndex >= kStream.GetObjectCount())
        return nullptr;
    NiSequencePtr spSequence;
    if (kStream.GetFileVersion() > SEQUENCE_V4_1_0_2)
        spSequence = NiDynamicCast<NiSequence>(kStream.GetObjectAt(uiIndex));
    else
        spSequence = CreateFromStreamHelper(kStream, uiIndex, pcName);
    // The record path has not looked at pcName yet, so the name is replaced here; for a helper
    // this merely sets the same text again.
    if (spSequence && pcName)
        spSequence->SetName(pcName);
    return spSequence;
}

NiSequencePtr NiSequence::LoadFromFile(const char* pcPath, unsigned int uiIndex, const char* pcName)
{
    // The stream ends with this function; the returned smart pointer carries its own reference to
    // the sequence.
    NiObjectStream kStream;
    if (!pcPath || !kStream.Load(pcPath))
        return nullptr;
    return GetFromStream(kStream, uiIndex, pcName);
}

NiSequencePtr NiSequence::CreateFromStreamHelper(NiObjectStream& kStream, unsigned int uiIndex, const char* pcName)
{
    if (kStream.GetFileVersion() > SEQUENCE_V4_1_0_2 || uiIndex >= kStream.GetObjectCount())
        return nullptr;
    NiSequenceStreamHelper* pkHelper = NiDynamicCast<NiSequenceStreamHelper>(kStream.GetObjectAt(uiIndex));
    if (!pkHelper)
        return nullptr;
    NiSequencePtr spSequence = new NiSequence(pcName ? pcName : pkHelper->GetName().c_str(), 12, 12);
    // The text keys have to leave the list before names are paired by index. With extra data
    // [keys, A, B] and controllers [c0, c1], removal gives A-c0 and B-c1; otherwise the keys would
    // use up c0.
    for (unsigned int ui = 0; ui < pkHelper->GetExtraDataSize(); ++ui) {
        NiTextKeyExtraData* pkKeys = NiDynamicCast<NiTextKeyExtraData>(pkHelper->GetExtraDataAt(ui));
        if (pkKeys) {
            spSequence->SetTextKeys(pkKeys);
            pkHelper->RemoveExtraDataAt(ui);
            break;
        }
    }
    NiTimeControllerPtr spController = pkHelper->GetControllers();
    for (unsigned int ui = 0; ui < pkHelper->GetExtraDataSize() && spController; ++ui) {
        NiExtraData* pkExtra = pkHelper->GetExtraDataAt(ui);
        NiStringExtraData* pkString = NiDynamicCast<NiStringExtraData>(pkExtra);
        // Extra data that is no string still uses up a controller, under a null name, and a
        // controller of another class becomes a null one. Either way the later pairs stay aligned.
        // The shorter of the two lists ends the loop.
        spSequence->AddEntry(pkString ? pkString->GetValue() : nullptr,
                             NiDynamicCast<NiTransformController>(spController.Get()));
        // The successor is fetched before the unlink, so the walk does not depend on what
        // RemoveController does to the chain.
        NiTimeControllerPtr spNext = spController->GetNext();
        pkHelper->RemoveController(spController);
        spController = spNext;
    }
    // The helper has given up its contents: a second call for the same index would produce a
    // sequence without text keys or entries.
    pkHelper->RemoveAllExtraData();
    return spSequence;
}
