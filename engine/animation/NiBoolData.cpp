/*
 * Holds the keys of one on/off track in a single key channel fixed to boolean content, and hands
 * nearly all the work to that channel. Loading takes one of two paths by stream version: newer
 * streams hold the channel's own record, older ones a bare count followed by step keys. Saving has
 * only the channel record.
 */
#include "engine/animation/NiBoolData.h"

#include "engine/animation/NiAnimationLibrary.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiBoolData, NiObject)

[[maybe_unused]] static const bool g_bNiBoolDataLibrary = NiAnimationLibraryRegister();

NiBoolData::NiBoolData() : m_kKeys(NiAnimationKey::CONTENT_BOOL)
{
}

NiBoolData::~NiBoolData() = default;

void NiBoolData::ReplaceKeys(NiAnimationKey* pkKeys, unsigned int uiCount, NiAnimationKey::KeyType eType)
{
    m_kKeys.Replace(pkKeys, uiCount, eType);
}

void NiBoolData::SetKeysNoDelete(NiAnimationKey* pkKeys, unsigned int uiCount, NiAnimationKey::KeyType eType)
{
    m_kKeys.SetNoDelete(pkKeys, uiCount, eType);
}

// Count, type and stride go out with the array because the base key pointer alone tells neither
// how many keys follow nor how far apart they lie.
NiAnimationKey* NiBoolData::GetKeys(unsigned int& uiCount, NiAnimationKey::KeyType& eType, uint8_t& ucKeySize) const
{
    uiCount = m_kKeys.GetNumKeys();
    eType = m_kKeys.GetType();
    ucKeySize = m_kKeys.GetKeySize();
    return m_kKeys.GetKeys();
}

// Starts from a full copy, then has the channel write the cut range over the copy's keys. Without
// keys the plain copy is returned.
NiBoolDataPtr NiBoolData::GetSequenceData(float fStart, float fEnd)
{
    NiObjectPtr spCopy = Copy();
    NiBoolDataPtr spData = NiDynamicCast<NiBoolData>(spCopy.Get());
    if (spData && m_kKeys.GetKeys())
        m_kKeys.CutInto(fStart, fEnd, spData->m_kKeys);
    return spData;
}

NiObject* NiBoolData::CreateCopy(NiCopyContext& kContext)
{
    NiBoolData* pkCopy = new NiBoolData;
    NiObject::CopyMembers(pkCopy, kContext);
    m_kKeys.CopyInto(pkCopy->m_kKeys);
    return pkCopy;
}

void NiBoolData::LoadBinary(NiObjectStream& kStream)
{
    NiObject::LoadBinary(kStream);
    if (kStream.GetFileVersion() >= 0x0A010068) {
        m_kKeys.Load(kStream);
        return;
    }
    unsigned int uiCount = 0;
    // A failed count and a count of zero both end in an empty channel, so keys held before the
    // load don't survive it.
    if (!kStream.ReadCount(uiCount, 5) || uiCount == 0) {
        m_kKeys.Clear();
        return;
    }
    NiAnimationKey* pkKeys =
        NiAnimationKey::GetLoadKeys(NiAnimationKey::CONTENT_BOOL, NiAnimationKey::KEY_STEP)(kStream, uiCount);
    // After a failed read the channel gets null, since the array is deleted just below and must
    // not stay referenced.
    m_kKeys.Replace(kStream.HasFailed() ? nullptr : pkKeys, uiCount, NiAnimationKey::KEY_STEP);
    if (kStream.HasFailed())
        NiAnimationKey::DeleteKeys(pkKeys, NiAnimationKey::CONTENT_BOOL, NiAnimationKey::KEY_STEP);
}

void NiBoolData::SaveBinary(NiObjectStream& kStream)
{
    NiObject::SaveBinary(kStream);
    m_kKeys.Save(kStream);
}

bool NiBoolData::IsEqual(const NiObject* pkOther) const
{
    return NiObject::IsEqual(pkOther) && m_kKeys.IsEqual(static_cast<const NiBoolData*>(pkOther)->m_kKeys);
}

void NiBoolData::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiObject::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiBoolData"));
    kStrings.Append(NiMakeFieldStringUInt("m_uiNumKeys", m_kKeys.GetNumKeys()));
}
