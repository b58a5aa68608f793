/*
 * Wraps one key channel, m_kKeys, as an engine object that interpolators can share by handle. The
 * constructor fixes the content kind as position, and replacing, copying, streaming and comparing
 * keys are forwarded to the channel after the NiObject part is done.
 */
#include "engine/animation/NiPosData.h"

#include "engine/animation/NiAnimationLibrary.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiPosData, NiObject)

[[maybe_unused]] static const bool g_bNiPosDataLibrary = NiAnimationLibraryRegister();

NiPosData::NiPosData() : m_kKeys(NiAnimationKey::CONTENT_POSITION)
{
}

NiPosData::~NiPosData() = default;

void NiPosData::ReplaceKeys(NiAnimationKey* pkKeys, unsigned int uiCount, NiAnimationKey::KeyType eType)
{
    m_kKeys.Replace(pkKeys, uiCount, eType);
}

void NiPosData::SetKeysNoDelete(NiAnimationKey* pkKeys, unsigned int uiCount, NiAnimationKey::KeyType eType)
{
    m_kKeys.SetNoDelete(pkKeys, uiCount, eType);
}

NiAnimationKey* NiPosData::GetKeys(unsigned int& uiCount, NiAnimationKey::KeyType& eType, uint8_t& ucKeySize) const
{
    // The three outputs describe the returned array. Step through it by ucKeySize bytes, not by
    // sizeof(NiAnimationKey), since the concrete key depends on eType.
    uiCount = m_kKeys.GetNumKeys();
    eType = m_kKeys.GetType();
    ucKeySize = m_kKeys.GetKeySize();
    return m_kKeys.GetKeys();
}

NiPosDataPtr NiPosData::GetSequenceData(float fStart, float fEnd)
{
    // Starts from a full copy, then has the channel cut the range into it. Without keys the copy
    // is returned uncut.
    NiObjectPtr spCopy = Copy();
    NiPosDataPtr spData = NiDynamicCast<NiPosData>(spCopy.Get());
    if (spData && m_kKeys.GetKeys())
        m_kKeys.CutInto(fStart, fEnd, spData->m_kKeys);
    return spData;
}

NiObject* NiPosData::CreateCopy(NiCopyContext& kContext)
{
    NiPosData* pkCopy = new NiPosData;
    NiObject::CopyMembers(pkCopy, kContext);
    m_kKeys.CopyInto(pkCopy->m_kKeys);
    return pkCopy;
}

void NiPosData::LoadBinary(NiObjectStream& kStream)
{
    NiObject::LoadBinary(kStream);
    m_kKeys.Load(kStream);
}

void NiPosData::SaveBinary(NiObjectStream& kStream)
{
    NiObject::SaveBinary(kStream);
    m_kKeys.Save(kStream);
}

bool NiPosData::IsEqual(const NiObject* pkOther) const
{
    // The base comparison must come first: the cast is reached only when it succeeds.
    return NiObject::IsEqual(pkOther) && m_kKeys.IsEqual(static_cast<const NiPosData*>(pkOther)->m_kKeys);
}

void NiPosData::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiObject::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiPosData"));
    // Lists only the number of keys, not their values.
    kStrings.Append(NiMakeFieldStringUInt("m_uiNumKeys", m_kKeys.GetNumKeys()));
}
