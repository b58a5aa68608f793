/*
 * Holds the keys of the four channels together with the offset and tiling already worked into the
 * coordinates. The keys are what is saved, loaded and compared; the applied values are run-time
 * state that a rewrite reads to undo the previous one and then replaces.
 */
#include "engine/animation/NiUVData.h"

#include "engine/animation/NiAnimationLibrary.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiUVData, NiObject)

[[maybe_unused]] static const bool g_bNiUVDataLibrary = NiAnimationLibraryRegister();

NiUVData::NiUVData()
    : m_akChannels{NiKeyChannel(NiAnimationKey::CONTENT_FLOAT), NiKeyChannel(NiAnimationKey::CONTENT_FLOAT),
                   NiKeyChannel(NiAnimationKey::CONTENT_FLOAT), NiKeyChannel(NiAnimationKey::CONTENT_FLOAT)}
{
    ResetAppliedValues();
}

NiUVData::~NiUVData() = default;

void NiUVData::ResetAppliedValues()
{
    // Offset 0 and tiling 1 describe untouched coordinates. Tiling must not start at 0, since the
    // controller divides by it.
    m_afApplied[U_OFFSET] = 0.0f;
    m_afApplied[V_OFFSET] = 0.0f;
    m_afApplied[U_TILING] = 1.0f;
    m_afApplied[V_TILING] = 1.0f;
}

NiAnimationKey* NiUVData::GetKeys(Channel eChannel, unsigned int& uiCount, NiAnimationKey::KeyType& eType,
                                  uint8_t& ucKeySize) const
{
    const NiKeyChannel& kChannel = m_akChannels[eChannel];
    uiCount = kChannel.GetNumKeys();
    eType = kChannel.GetType();
    ucKeySize = kChannel.GetKeySize();
    return kChannel.GetKeys();
}

void NiUVData::InsertRangeBoundaryKeys(float fStart, float fEnd)
{
    for (NiKeyChannel& kChannel : m_akChannels)
        kChannel.ExtendToRange(fStart, fEnd);
}

NiObject* NiUVData::CreateCopy(NiCopyContext& kContext)
{
    NiUVData* pkCopy = new NiUVData;
    NiObject::CopyMembers(pkCopy, kContext);
    for (unsigned int ui = 0; ui < CHANNEL_COUNT; ++ui) {
        m_akChannels[ui].CopyInto(pkCopy->m_akChannels[ui]);
        // The copy keeps the applied values, so a rewrite through it undoes the same offset and
        // tiling as one through the original would.
        pkCopy->m_afApplied[ui] = m_afApplied[ui];
    }
    return pkCopy;
}

void NiUVData::LoadBinary(NiObjectStream& kStream)
{
    NiObject::LoadBinary(kStream);
    for (NiKeyChannel& kChannel : m_akChannels)
        kChannel.Load(kStream);
    // The record holds only keys, so applied values left from earlier use are dropped.
    ResetAppliedValues();
}

void NiUVData::SaveBinary(NiObjectStream& kStream)
{
    NiObject::SaveBinary(kStream);
    for (const NiKeyChannel& kChannel : m_akChannels)
        kChannel.Save(kStream);
}

bool NiUVData::IsEqual(const NiObject* pkOther) const
{
    if (!NiObject::IsEqual(pkOther))
        return false;
    const NiUVData* pkData = static_cast<const NiUVData*>(pkOther);
    // The applied values are left out: data with the same keys is equal even if just one has been
    // applied.
    for (unsigned int ui = 0; ui < CHANNEL_COUNT; ++ui) {
        if (!m_akChannels[ui].IsEqual(pkData->m_akChannels[ui]))
            return false;
    }
    return true;
}

void NiUVData::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiObject::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiUVData"));
    // Only key counts are listed, and the order here differs from the Channel order used by the
    // record.
    kStrings.Append(NiMakeFieldStringUInt("m_uiNumUOffsetKeys", m_akChannels[U_OFFSET].GetNumKeys()));
    kStrings.Append(NiMakeFieldStringUInt("m_uiNumUTilingKeys", m_akChannels[U_TILING].GetNumKeys()));
    kStrings.Append(NiMakeFieldStringUInt("m_uiNumVOffsetKeys", m_akChannels[V_OFFSET].GetNumKeys()));
    kStrings.Append(NiMakeFieldStringUInt("m_uiNumVTilingKeys", m_akChannels[V_TILING].GetNumKeys()));
}
