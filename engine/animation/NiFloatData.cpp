/*
 * Wraps one channel of float keys as an engine object that can be copied, compared and streamed.
 * Those operations run the NiObject part first and then hand over to m_kKeys, so how keys are
 * stored and laid out in a file is decided by the channel. Loading and saving take the two parts
 * in the same order, which keeps the record readable.
 */
#include "engine/animation/NiFloatData.h"

#include "engine/animation/NiAnimationLibrary.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiFloatData, NiObject)

[[maybe_unused]] static const bool g_bNiFloatDataLibrary = NiAnimationLibraryRegister();

NiFloatData::NiFloatData() : m_kKeys(NiAnimationKey::CONTENT_FLOAT)
{
}

NiFloatData::~NiFloatData() = default;

void NiFloatData::ReplaceKeys(NiAnimationKey* pkKeys, unsigned int uiCount, NiAnimationKey::KeyType eType)
{
    // KEY_NONE empties the channel whatever the count, and pkKeys is not passed on in that case.
    if (eType == NiAnimationKey::KEY_NONE) {
        m_kKeys.Clear();
        return;
    }
    m_kKeys.Replace(pkKeys, uiCount, eType);
}

void NiFloatData::SetKeysNoDelete(NiAnimationKey* pkKeys, unsigned int uiCount, NiAnimationKey::KeyType eType)
{
    if (eType == NiAnimationKey::KEY_NONE)
        pkKeys = nullptr;
    m_kKeys.SetNoDelete(pkKeys, uiCount, eType);
}

NiAnimationKey* NiFloatData::GetKeys(unsigned int& uiCount, NiAnimationKey::KeyType& eType, uint8_t& ucKeySize) const
{
    uiCount = m_kKeys.GetNumKeys();
    eType = m_kKeys.GetType();
    ucKeySize = m_kKeys.GetKeySize();
    return m_kKeys.GetKeys();
}

// Starts from a full copy so that the NiObject part comes along, then has CutInto fill the copy's
// channel for the range. Without keys the cut is skipped and the plain copy is returned.
NiFloatDataPtr NiFloatData::GetSequenceData(float fStart, float fEnd)
{
    NiObjectPtr spCopy = Copy();
    NiFloatDataPtr spData = NiDynamicCast<NiFloatData>(spCopy.Get());
    if (spData && m_kKeys.GetKeys())
        m_kKeys.CutInto(fStart, fEnd, spData->m_kKeys);
    return spData;
}

NiObject* NiFloatData::CreateCopy(NiCopyContext& kContext)
{
    NiFloatData* pkCopy = new NiFloatData;
    NiObject::CopyMembers(pkCopy, kContext);
    m_kKeys.CopyInto(pkCopy->m_kKeys);
    return pkCopy;
}

void NiFloatData::LoadBinary(NiObjectStream& kStream)
{
    NiObject::LoadBinary(kStream);
    m_kKeys.Load(kStream);
}

void NiFloatData::SaveBinary(NiObjectStream& kStream)
{
    NiObject::SaveBinary(kStream);
    m_kKeys.Save(kStream);
}

bool NiFloatData::IsEqual(const NiObject* pkOther) const
{
    // The order of the && matters: the cast is reached only after the base comparison has
    // succeeded.
    return NiObject::IsEqual(pkOther) && m_kKeys.IsEqual(static_cast<const NiFloatData*>(pkOther)->m_kKeys);
}

void NiFloatData::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiObject::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiFloatData"));
    kStrings.Append(NiMakeFieldStringUInt("m_uiNumKeys", m_kKeys.GetNumKeys()));
}
