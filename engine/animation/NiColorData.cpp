/*
 * Holds one channel of colour keys as a shared object and passes the key work on to m_kKeys.
 * Copying, loading, saving and comparing each handle the NiObject part first and the key channel
 * second; load and save have to keep that same order, because the stream is read back in the order
 * it was written.
 */
#include "engine/animation/NiColorData.h"

#include "engine/animation/NiAnimationLibrary.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiColorData, NiObject)

[[maybe_unused]] static const bool g_bNiColorDataLibrary = NiAnimationLibraryRegister();

NiColorData::NiColorData() : m_kKeys(NiAnimationKey::CONTENT_COLOR)
{
}

NiColorData::~NiColorData() = default;

void NiColorData::ReplaceKeys(NiAnimationKey* pkKeys, unsigned int uiCount, NiAnimationKey::KeyType eType)
{
    m_kKeys.Replace(pkKeys, uiCount, eType);
}

void NiColorData::SetKeysNoDelete(NiAnimationKey* pkKeys, unsigned int uiCount, NiAnimationKey::KeyType eType)
{
    m_kKeys.SetNoDelete(pkKeys, uiCount, eType);
}

// The three out values describe the returned array. Step through it by ucKeySize rather than by
// sizeof(NiAnimationKey), since the stride depends on the kind of key.
NiAnimationKey* NiColorData::GetKeys(unsigned int& uiCount, NiAnimationKey::KeyType& eType, uint8_t& ucKeySize) const
{
    uiCount = m_kKeys.GetNumKeys();
    eType = m_kKeys.GetType();
    ucKeySize = m_kKeys.GetKeySize();
    return m_kKeys.GetKeys();
}

NiColorDataPtr NiColorData::GetSequenceData(float fStart, float fEnd)
{
    // The cut goes into a separate copy, so the keys of this object stay whole. Without keys there
    // is nothing to cut and the plain copy is returned.
    NiObjectPtr spCopy = Copy();
    NiColorDataPtr spData = NiDynamicCast<NiColorData>(spCopy.Get());
    if (spData && m_kKeys.GetKeys())
        m_kKeys.CutInto(fStart, fEnd, spData->m_kKeys);
    return spData;
}

NiObject* NiColorData::CreateCopy(NiCopyContext& kContext)
{
    NiColorData* pkCopy = new NiColorData;
    NiObject::CopyMembers(pkCopy, kContext);
    m_kKeys.CopyInto(pkCopy->m_kKeys);
    return pkCopy;
}

void NiColorData::LoadBinary(NiObjectStream& kStream)
{
    NiObject::LoadBinary(kStream);
    m_kKeys.Load(kStream);
}

void NiColorData::SaveBinary(NiObjectStream& kStream)
{
    NiObject::SaveBinary(kStream);
    m_kKeys.Save(kStream);
}

bool NiColorData::IsEqual(const NiObject* pkOther) const
{
    // The base comparison has to come first: the cast relies on it having turned away objects of
    // another class.
    return NiObject::IsEqual(pkOther) && m_kKeys.IsEqual(static_cast<const NiColorData*>(pkOther)->m_kKeys);
}

void NiColorData::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiObject::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiColorData"));
    kStrings.Append(NiMakeFieldStringUInt("m_uiNumKeys", m_kKeys.GetNumKeys()));
}
