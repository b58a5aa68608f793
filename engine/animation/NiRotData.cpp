/*
 * Holds the rotation keys that quaternion interpolators share by handle, in one key channel,
 * m_kKeys. The constructor fixes the content kind as rotation; key changes, copies, streaming and
 * comparison are passed on to the channel, after the NiObject part where there is one.
 */
#include "engine/animation/NiRotData.h"

#include "engine/animation/NiAnimationLibrary.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiRotData, NiObject)

[[maybe_unused]] static const bool g_bNiRotDataLibrary = NiAnimationLibraryRegister();

NiRotData::NiRotData() : m_kKeys(NiAnimationKey::CONTENT_ROTATION)
{
}

NiRotData::~NiRotData() = default;

void NiRotData::ReplaceKeys(NiAnimationKey* pkKeys, unsigned int uiCount, NiAnimationKey::KeyType eType)
{
    m_kKeys.Replace(pkKeys, uiCount, eType);
}

void NiRotData::SetKeysNoDelete(NiAnimationKey* pkKeys, unsigned int uiCount, NiAnimationKey::KeyType eType)
{
    m_kKeys.SetNoDelete(pkKeys, uiCount, eType);
}

NiAnimationKey* NiRotData::GetKeys(unsigned int& uiCount, NiAnimationKey::KeyType& eType, uint8_t& ucKeySize) const
{
    // Count, type and key size belong to the returned array and are needed together to walk it,
    // because the size of a key varies with its type.
    uiCount = m_kKeys.GetNumKeys();
    eType = m_kKeys.GetType();
    ucKeySize = m_kKeys.GetKeySize();
    return m_kKeys.GetKeys();
}

NiRotDataPtr NiRotData::GetSequenceData(float fStart, float fEnd)
{
    NiObjectPtr spCopy = Copy();
    NiRotDataPtr spData = NiDynamicCast<NiRotData>(spCopy.Get());
    // The cut goes into the copy's channel, with this object's keys as the source. If there are no
    // keys, the plain copy is the result.
    if (spData && m_kKeys.GetKeys())
        m_kKeys.CutInto(fStart, fEnd, spData->m_kKeys);
    return spData;
}

NiObject* NiRotData::CreateCopy(NiCopyContext& kContext)
{
    NiRotData* pkCopy = new NiRotData;
    NiObject::CopyMembers(pkCopy, kContext);
    // Fills the new object's own channel, unlike an interpolator copy, which only shares the
    // handle.
    m_kKeys.CopyInto(pkCopy->m_kKeys);
    return pkCopy;
}

void NiRotData::LoadBinary(NiObjectStream& kStream)
{
    NiObject::LoadBinary(kStream);
    m_kKeys.Load(kStream);
}

void NiRotData::SaveBinary(NiObjectStream& kStream)
{
    NiObject::SaveBinary(kStream);
    m_kKeys.Save(kStream);
}

bool NiRotData::IsEqual(const NiObject* pkOther) const
{
    // Short-circuiting keeps the cast from being reached when the base comparison fails.
    return NiObject::IsEqual(pkOther) && m_kKeys.IsEqual(static_cast<const NiRotData*>(pkOther)->m_kKeys);
}

void NiRotData::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiObject::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiRotData"));
    kStrings.Append(NiMakeFieldStringUInt("m_uiNumKeys", m_kKeys.GetNumKeys()));
}
