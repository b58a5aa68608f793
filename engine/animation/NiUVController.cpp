/*
 * Animates the texture coordinates of a geometry by rewriting them in place. Update only notes
 * that a rewrite is due; OnTargetDraw samples the four channels through ChannelValue and maps each
 * coordinate from the last applied offset and tiling to the new ones. The original coordinates are
 * not kept, so the applied values in the NiUVData have to match what the vertex data holds.
 * SetData and SetKeys restart the cached key indexes along with the keys they change.
 */
#include "engine/animation/NiUVController.h"

#include "engine/animation/NiAnimationLibrary.h"
#include "engine/scene/NiGeometry.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

#include <cfloat>

NI_DEFINE_CLASS(NiUVController, NiTimeController)

[[maybe_unused]] static const bool g_bNiUVControllerLibrary = NiAnimationLibraryRegister();

NiUVController::NiUVController() : m_auiLastIdx{0, 0, 0, 0}, m_usTextureSet(0), m_bPending(false)
{
}

NiUVController::~NiUVController() = default;

void NiUVController::SetData(NiUVData* pkData)
{
    m_spData = pkData;
    for (unsigned int& uiIndex : m_auiLastIdx)
        uiIndex = 0;
    ResetKeyTimeRange();
}

void NiUVController::SetKeys(NiUVData::Channel eChannel, NiAnimationKey* pkKeys, unsigned int uiCount,
                             NiAnimationKey::KeyType eType, bool bResetRange)
{
    if (!m_spData)
        m_spData = new NiUVData;
    m_spData->ReplaceKeys(eChannel, pkKeys, uiCount, eType);
    // The old index may lie past the end of a shorter new key array, so this channel's search
    // starts over; the other channels keep theirs.
    m_auiLastIdx[eChannel] = 0;
    if (bResetRange)
        ResetKeyTimeRange();
}

void NiUVController::ResetKeyTimeRange()
{
    // The range starts inverted so that the first key found replaces both ends; without data or
    // keys it stays inverted.
    m_fLoKeyTime = FLT_MAX;
    m_fHiKeyTime = -FLT_MAX;
    if (!m_spData)
        return;
    for (unsigned int ui = 0; ui < NiUVData::CHANNEL_COUNT; ++ui) {
        const NiKeyChannel& kChannel = m_spData->GetChannel(static_cast<NiUVData::Channel>(ui));
        if (!kChannel.GetNumKeys())
            continue;
        // Only the end keys are read, which relies on keys sorted by time. Channels with keys over
        // 0 to 2 and 1 to 5 give the range 0 to 5.
        float fFirst = kChannel.GetKeyAt(0)->GetTime();
        float fLast = kChannel.GetKeyAt(kChannel.GetNumKeys() - 1)->GetTime();
        if (fFirst < m_fLoKeyTime)
            m_fLoKeyTime = fFirst;
        if (fLast > m_fHiKeyTime)
            m_fHiKeyTime = fLast;
    }
}

void NiUVController::Update(float fTime)
{
    if (SkipUpdate(fTime))
        return;
    m_bPending = true;
}

void NiUVController::SetTarget(NiObjectNET* pkTarget)
{
    // The applied values describe the old target's coordinates; the new target is taken as
    // unmodified, at offset 0 and tiling 1.
    if (m_spData)
        m_spData->ResetAppliedValues();
    NiTimeController::SetTarget(pkTarget);
}

// Needs m_spData, which OnTargetDraw checks first. A channel without keys gives fDefault, so an
// offset of 0 or a tiling of 1 leaves its part of the mapping neutral.
float NiUVController::ChannelValue(NiUVData::Channel eChannel, float fTime, float fDefault)
{
    const NiKeyChannel& kChannel = m_spData->GetChannel(eChannel);
    if (!kChannel.GetNumKeys())
        return fDefault;
    return NiAnimationKey::FloatValueAt(fTime, kChannel.GetKeys(), kChannel.GetType(), kChannel.GetNumKeys(),
                                        m_auiLastIdx[eChannel], kChannel.GetKeySize());
}

void NiUVController::OnTargetDraw()
{
    if (!m_bPending || !m_spData)
        return;
    NiGeometry* pkGeometry = NiDynamicCast<NiGeometry>(m_pkTarget);
    NiGeometryData* pkData = pkGeometry ? pkGeometry->GetModelData() : nullptr;
    if (!pkData || m_usTextureSet >= pkData->GetTextureSets())
        return;
    float fTime = m_fLastScaledTime;
    float fUOffset = ChannelValue(NiUVData::U_OFFSET, fTime, 0.0f);
    float fVOffset = ChannelValue(NiUVData::V_OFFSET, fTime, 0.0f);
    float fUTiling = ChannelValue(NiUVData::U_TILING, fTime, 1.0f);
    float fVTiling = ChannelValue(NiUVData::V_TILING, fTime, 1.0f);
    float fAppliedUT = m_spData->GetAppliedValue(NiUVData::U_TILING);
    float fAppliedVT = m_spData->GetAppliedValue(NiUVData::V_TILING);
    // The returns above leave the flag set, so the rewrite is tried again at the next draw; from
    // here the pending update counts as handled, even when the tiling check returns.
    m_bPending = false;
    // The undo divides by the applied tiling: with 0 there is nothing to undo from.
    if (fAppliedUT == 0.0f || fAppliedVT == 0.0f)
        return;
    float fSU = fUTiling / fAppliedUT;
    float fSV = fVTiling / fAppliedVT;
    // Tiling scales about 0.5; the U offset is subtracted and the V offset added. From applied
    // values 0 and 1, a U offset of 0.25 with tiling 2 gives fSU = 2 and fA = -0.5 - 0.25 = -0.75,
    // so u = 1 becomes 1.25. Rewritten again with the same values, fSU is 1 and fA is 0, and
    // nothing moves.
    float fA = (1.0f - fSU) * 0.5f - (fUOffset - fSU * m_spData->GetAppliedValue(NiUVData::U_OFFSET));
    float fB = fVOffset - fSV * m_spData->GetAppliedValue(NiUVData::V_OFFSET) + (1.0f - fSV) * 0.5f;
    NiPoint2* pkTextures = pkData->GetTextureSet(m_usTextureSet);
    for (uint16_t us = 0; pkTextures && us < pkData->GetVertexCount(); ++us) {
        pkTextures[us].x = fSU * pkTextures[us].x + fA;
        pkTextures[us].y = fSV * pkTextures[us].y + fB;
    }
    m_spData->SetAppliedValue(NiUVData::U_OFFSET, fUOffset);
    m_spData->SetAppliedValue(NiUVData::V_OFFSET, fVOffset);
    m_spData->SetAppliedValue(NiUVData::U_TILING, fUTiling);
    m_spData->SetAppliedValue(NiUVData::V_TILING, fVTiling);
    pkData->MarkAsChanged(NiGeometryData::TEXTURE_MASK);
}

bool NiUVController::CheckTargetKind()
{
    return NiDynamicCast<NiGeometry>(m_pkTarget) != nullptr;
}

NiObject* NiUVController::CreateCopy(NiCopyContext& kContext)
{
    NiUVController* pkCopy = new NiUVController;
    CopyMembers(pkCopy, kContext);
    pkCopy->m_usTextureSet = m_usTextureSet;
    pkCopy->SetData(m_spData);
    // SetData has just zeroed the copy's indexes, so they are copied after it.
    for (unsigned int ui = 0; ui < NiUVData::CHANNEL_COUNT; ++ui)
        pkCopy->m_auiLastIdx[ui] = m_auiLastIdx[ui];
    return pkCopy;
}

void NiUVController::LoadBinary(NiObjectStream& kStream)
{
    NiTimeController::LoadBinary(kStream);
    kStream.Read(m_usTextureSet);
    kStream.ReadLinkId();
}

void NiUVController::ResolveLinks(NiObjectStream& kStream)
{
    NiTimeController::ResolveLinks(kStream);
    m_spData = kStream.ReadObjectLinkAs<NiUVData>();
}

bool NiUVController::RegisterForSave(NiObjectStream& kStream)
{
    if (!NiTimeController::RegisterForSave(kStream))
        return false;
    if (m_spData)
        m_spData->RegisterForSave(kStream);
    return true;
}

void NiUVController::SaveBinary(NiObjectStream& kStream)
{
    NiTimeController::SaveBinary(kStream);
    kStream.Write(m_usTextureSet);
    kStream.WriteLinkId(m_spData);
}

bool NiUVController::IsEqual(const NiObject* pkOther) const
{
    if (!NiTimeController::IsEqual(pkOther))
        return false;
    const NiUVController* pkController = static_cast<const NiUVController*>(pkOther);
    if (pkController->m_usTextureSet != m_usTextureSet)
        return false;
    // Two controllers without data are equal here; one with and one without are not.
    if (!m_spData || !pkController->m_spData)
        return !m_spData && !pkController->m_spData;
    return m_spData->IsEqual(pkController->m_spData);
}

void NiUVController::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiTimeController::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiUVController"));
}
