/*
 * Produces a float for a given time, either from shared key data or from one held value. Reads go
 * through Channel(), which is null without data, so the key queries then answer with zero, null or
 * KEY_NONE. UpdateFloat keeps its place in the keys in m_uiLastIdx, which belongs to this
 * interpolator and not to the data. Copies made by CreateCopy point to the same NiFloatData, so a
 * change to the keys through one is seen by the others.
 */
#include "engine/animation/NiFloatInterpolator.h"

#include "engine/animation/NiAnimationLibrary.h"
#include "engine/animation/NiKeyedValueOps.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiFloatInterpolator, NiKeyBasedInterpolator)

[[maybe_unused]] static const bool g_bNiFloatInterpolatorLibrary = NiAnimationLibraryRegister();

// Starts with neither keys nor a valid value, so IsKeyChannelPosed is false until SetPoseValue
// supplies one.
NiFloatInterpolator::NiFloatInterpolator() : m_fFloatValue(INVALID_FLOAT), m_uiLastIdx(0)
{
}

NiFloatInterpolator::NiFloatInterpolator(float fValue) : m_fFloatValue(fValue), m_uiLastIdx(0)
{
}

NiFloatInterpolator::NiFloatInterpolator(NiFloatData* pkData)
    : m_fFloatValue(INVALID_FLOAT), m_spFloatData(pkData), m_uiLastIdx(0)
{
}

NiFloatInterpolator::~NiFloatInterpolator() = default;

bool NiFloatInterpolator::UpdateFloat(float fTime, NiObjectNET*, float& fValue)
{
    // m_uiLastIdx goes in as the remembered search position, and FloatValueAt is the function that
    // evaluates the keys.
    return UpdateKeyed(fTime, Channel(), m_uiLastIdx, m_fFloatValue, fValue, &NiAnimationKey::FloatValueAt);
}

void NiFloatInterpolator::Collapse()
{
    NiCollapseKeyedValue<NiFloatKey>(Channel(), m_spFloatData, m_fFloatValue, decltype(m_fFloatValue)(INVALID_FLOAT),
                                     &NiFloatKey::m_fValue);
}

void NiFloatInterpolator::AddRangeBoundaryKeys(float fStart, float fEnd)
{
    // Extends the data in place, so other interpolators holding the same NiFloatData get the added
    // keys too. A posed value needs no boundary keys.
    if (m_spFloatData)
        m_spFloatData->ExtendKeysToRange(fStart, fEnd);
}

NiInterpolatorPtr NiFloatInterpolator::CopyForRange(float fStart, float fEnd)
{
    NiInterpolatorPtr spCopy = NiInterpolator::CopyForRange(fStart, fEnd);
    // The member pointers let the shared helper reach the copy's own data link and search
    // position, while m_spFloatData is the source of the range.
    NiCopyKeyedDataForRange(spCopy.Get(), m_spFloatData, &NiFloatInterpolator::m_spFloatData,
                            &NiFloatInterpolator::m_uiLastIdx, fStart, fEnd);
    return spCopy;
}

unsigned int NiFloatInterpolator::GetKeyCount(uint16_t) const
{
    return Channel() ? Channel()->GetNumKeys() : 0;
}

NiAnimationKey::KeyType NiFloatInterpolator::GetKeyType(uint16_t) const
{
    return Channel() ? Channel()->GetType() : NiAnimationKey::KEY_NONE;
}

NiAnimationKey::KeyContent NiFloatInterpolator::GetKeyContent(uint16_t) const
{
    return NiAnimationKey::CONTENT_FLOAT;
}

NiAnimationKey* NiFloatInterpolator::GetKeyArray(uint16_t) const
{
    return Channel() ? Channel()->GetKeys() : nullptr;
}

uint8_t NiFloatInterpolator::GetKeyStride(uint16_t) const
{
    return Channel() ? Channel()->GetKeySize() : 0;
}

bool NiFloatInterpolator::IsKeyChannelPosed(uint16_t) const
{
    // Key data takes precedence: with data present the channel does not count as posed, even if
    // m_fFloatValue is valid or the data has no keys.
    return !m_spFloatData && !IsInvalid(m_fFloatValue);
}

void NiFloatInterpolator::SetPoseValue(float fValue)
{
    // Drops only this interpolator's reference; others that share the data keep their keys.
    m_spFloatData = nullptr;
    m_fFloatValue = fValue;
}

void NiFloatInterpolator::SetKeys(NiAnimationKey* pkKeys, unsigned int uiCount, NiAnimationKey::KeyType eType)
{
    // An empty set clears existing data but makes none, and pkKeys is not passed on.
    if (uiCount == 0) {
        if (m_spFloatData)
            m_spFloatData->ReplaceKeys(nullptr, 0, NiAnimationKey::KEY_NONE);
        return;
    }
    if (!m_spFloatData)
        m_spFloatData = new NiFloatData;
    m_spFloatData->ReplaceKeys(pkKeys, uiCount, eType);
    // The old position belongs to the replaced keys: an index of 9 would lie outside a new set of
    // 4.
    m_uiLastIdx = 0;
}

NiObject* NiFloatInterpolator::CreateCopy(NiCopyContext& kContext)
{
    NiFloatInterpolator* pkCopy = new NiFloatInterpolator;
    NiInterpolator::CopyMembers(pkCopy, kContext);
    pkCopy->m_fFloatValue = m_fFloatValue;
    // Shares the key data instead of duplicating it; CopyForRange is the call that deals with the
    // keys of a range.
    pkCopy->m_spFloatData = m_spFloatData;
    pkCopy->m_uiLastIdx = m_uiLastIdx;
    return pkCopy;
}

void NiFloatInterpolator::LoadBinary(NiObjectStream& kStream)
{
    NiKeyBasedInterpolator::LoadBinary(kStream);
    NiLoadKeyedValue<NiFloatData>(kStream, m_fFloatValue, m_spFloatData);
}

bool NiFloatInterpolator::RegisterForSave(NiObjectStream& kStream)
{
    if (!NiKeyBasedInterpolator::RegisterForSave(kStream))
        return false;
    // The key data is registered only once the base has accepted this object, so a false result
    // ends the work early.
    NiRegisterKeyedData(kStream, m_spFloatData);
    return true;
}

void NiFloatInterpolator::SaveBinary(NiObjectStream& kStream)
{
    NiKeyBasedInterpolator::SaveBinary(kStream);
    NiSaveKeyedValue(kStream, m_fFloatValue, m_spFloatData);
}

bool NiFloatInterpolator::IsEqual(const NiObject* pkOther) const
{
    if (!NiKeyBasedInterpolator::IsEqual(pkOther))
        return false;
    const NiFloatInterpolator* pkInterp = static_cast<const NiFloatInterpolator*>(pkOther);
    return NiIsEqualKeyedValue(m_fFloatValue, m_spFloatData, pkInterp->m_fFloatValue, pkInterp->m_spFloatData);
}

void NiFloatInterpolator::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiKeyBasedInterpolator::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiFloatInterpolator"));
    kStrings.Append(NiMakeFieldStringFloat("m_fFloatValue", m_fFloatValue));
    kStrings.Append(NiMakeFieldStringPointer("m_spFloatData", m_spFloatData.Get()));
}
