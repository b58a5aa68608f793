/*
 * Keeps rotation, position and scale keys in three independent channels and forwards copying,
 * streaming, comparing and range changes to them. Load and Save go through the channels in the
 * same order, which is the record layout. GetSequenceData works on a copy, while ExtendKeysToRange
 * changes this object and so affects whoever shares it.
 */
#include "engine/animation/NiTransformData.h"

#include "engine/animation/NiAnimationLibrary.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiTransformData, NiObject)

[[maybe_unused]] static const bool g_bNiTransformDataLibrary = NiAnimationLibraryRegister();

// The content kinds have to agree with the key types the interpolator casts to: NiRotKey, NiPosKey
// and NiFloatKey.
NiTransformData::NiTransformData()
    : m_kRotKeys(NiAnimationKey::CONTENT_ROTATION), m_kPosKeys(NiAnimationKey::CONTENT_POSITION),
      m_kScaleKeys(NiAnimationKey::CONTENT_FLOAT)
{
}

NiTransformData::~NiTransformData() = default;

void NiTransformData::ExtendKeysToRange(float fStart, float fEnd)
{
    m_kRotKeys.ExtendToRange(fStart, fEnd);
    m_kPosKeys.ExtendToRange(fStart, fEnd);
    m_kScaleKeys.ExtendToRange(fStart, fEnd);
}

NiTransformDataPtr NiTransformData::GetSequenceData(float fStart, float fEnd)
{
    // The copy starts with the complete channels; those that have keys here are then cut to the
    // range. spData holds its own reference, so the copy outlives spCopy on return.
    NiObjectPtr spCopy = Copy();
    NiTransformDataPtr spData = NiDynamicCast<NiTransformData>(spCopy.Get());
    if (!spData)
        return nullptr;
    if (m_kRotKeys.GetKeys())
        m_kRotKeys.CutInto(fStart, fEnd, spData->m_kRotKeys);
    if (m_kPosKeys.GetKeys())
        m_kPosKeys.CutInto(fStart, fEnd, spData->m_kPosKeys);
    if (m_kScaleKeys.GetKeys())
        m_kScaleKeys.CutInto(fStart, fEnd, spData->m_kScaleKeys);
    return spData;
}

NiObject* NiTransformData::CreateCopy(NiCopyContext& kContext)
{
    NiTransformData* pkCopy = new NiTransformData;
    NiObject::CopyMembers(pkCopy, kContext);
    m_kRotKeys.CopyInto(pkCopy->m_kRotKeys);
    m_kPosKeys.CopyInto(pkCopy->m_kPosKeys);
    m_kScaleKeys.CopyInto(pkCopy->m_kScaleKeys);
    return pkCopy;
}

void NiTransformData::LoadBinary(NiObjectStream& kStream)
{
    NiObject::LoadBinary(kStream);
    m_kRotKeys.Load(kStream);
    m_kPosKeys.Load(kStream);
    m_kScaleKeys.Load(kStream);
}

void NiTransformData::SaveBinary(NiObjectStream& kStream)
{
    NiObject::SaveBinary(kStream);
    m_kRotKeys.Save(kStream);
    m_kPosKeys.Save(kStream);
    m_kScaleKeys.Save(kStream);
}

bool NiTransformData::IsEqual(const NiObject* pkOther) const
{
    if (!NiObject::IsEqual(pkOther))
        return false;
    // The cast relies on the base comparison having turned away objects of another class.
    const NiTransformData* pkData = static_cast<const NiTransformData*>(pkOther);
    return m_kRotKeys.IsEqual(pkData->m_kRotKeys) && m_kPosKeys.IsEqual(pkData->m_kPosKeys) &&
           m_kScaleKeys.IsEqual(pkData->m_kScaleKeys);
}

void NiTransformData::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiObject::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiTransformData"));
    // Only the key counts are listed, not the keys.
    kStrings.Append(NiMakeFieldStringUInt("m_uiNumRotKeys", m_kRotKeys.GetNumKeys()));
    kStrings.Append(NiMakeFieldStringUInt("m_uiNumPosKeys", m_kPosKeys.GetNumKeys()));
    kStrings.Append(NiMakeFieldStringUInt("m_uiNumScaleKeys", m_kScaleKeys.GetNumKeys()));
}
