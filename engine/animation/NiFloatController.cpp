/*
 * Serves float keys to controllers that hold their key data directly instead of through an
 * interpolator. KeyValueAt evaluates the shared data object at a time, with m_uiLastIdx as the
 * position kept between calls, and ReplaceKeys swaps the keys and resets that position. Loading
 * takes the data's link id in one pass and the object itself in the next.
 */
#include "engine/animation/NiFloatController.h"

#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiFloatController, NiTimeController)

NiFloatController::NiFloatController() : m_uiLastIdx(0)
{
}

NiFloatController::~NiFloatController() = default;

// Without data the outputs are still all set, to no keys, KEY_NONE and size 0, so callers need not
// initialise them.
NiAnimationKey* NiFloatController::GetKeys(unsigned int& uiCount, NiAnimationKey::KeyType& eType,
                                           uint8_t& ucKeySize) const
{
    if (!m_spFloatData) {
        uiCount = 0;
        eType = NiAnimationKey::KEY_NONE;
        ucKeySize = 0;
        return nullptr;
    }
    return m_spFloatData->GetKeys(uiCount, eType, ucKeySize);
}

void NiFloatController::ReplaceKeys(unsigned int uiCount, NiAnimationKey* pkKeys, NiAnimationKey::KeyType eType)
{
    if (!m_spFloatData)
        m_spFloatData = new NiFloatData;
    m_spFloatData->ReplaceKeys(pkKeys, uiCount, eType);
    // The kept position belongs to the old key array and could lie past the end of a shorter new
    // one.
    m_uiLastIdx = 0;
    const NiKeyChannel& kKeys = m_spFloatData->GetChannel();
    // The key range follows the first and last key, so keys at 0.5, 1 and 3 give 0.5 to 3; this
    // relies on keys sorted by time. An empty array leaves the earlier range as it was.
    if (kKeys.GetNumKeys()) {
        m_fLoKeyTime = kKeys.GetKeyAt(0)->GetTime();
        m_fHiKeyTime = kKeys.GetKeyAt(kKeys.GetNumKeys() - 1)->GetTime();
    }
}

// On false fValue is left untouched, so the caller's own default stands.
bool NiFloatController::KeyValueAt(float fTime, float& fValue)
{
    if (!m_spFloatData || !m_spFloatData->GetNumKeys())
        return false;
    const NiKeyChannel& kKeys = m_spFloatData->GetChannel();
    fValue = NiAnimationKey::FloatValueAt(fTime, kKeys.GetKeys(), kKeys.GetType(), kKeys.GetNumKeys(), m_uiLastIdx,
                                          kKeys.GetKeySize());
    return true;
}

void NiFloatController::LoadBinary(NiObjectStream& kStream)
{
    NiTimeController::LoadBinary(kStream);
    kStream.ReadLinkId();
}

void NiFloatController::ResolveLinks(NiObjectStream& kStream)
{
    NiTimeController::ResolveLinks(kStream);
    m_spFloatData = kStream.ReadObjectLinkAs<NiFloatData>();
}

bool NiFloatController::RegisterForSave(NiObjectStream& kStream)
{
    if (!NiTimeController::RegisterForSave(kStream))
        return false;
    // The data is registered along with the controller because SaveBinary writes only a link to
    // it.
    if (m_spFloatData)
        m_spFloatData->RegisterForSave(kStream);
    return true;
}

void NiFloatController::SaveBinary(NiObjectStream& kStream)
{
    NiTimeController::SaveBinary(kStream);
    kStream.WriteLinkId(m_spFloatData);
}

bool NiFloatController::IsEqual(const NiObject* pkOther) const
{
    if (!NiTimeController::IsEqual(pkOther))
        return false;
    const NiFloatController* pkController = static_cast<const NiFloatController*>(pkOther);
    // Two controllers without data are equal, one with and one without are not; past this test
    // both pointers can be followed.
    if (!m_spFloatData || !pkController->m_spFloatData)
        return !m_spFloatData && !pkController->m_spFloatData;
    return m_spFloatData->IsEqual(pkController->m_spFloatData);
}

void NiFloatController::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiTimeController::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiFloatController"));
}

// Passes the fixup on to the held data, which CopyMembers had copied in the same context.
void NiFloatController::FixupCopy(NiCopyContext& kContext)
{
    NiTimeController::FixupCopy(kContext);
    if (m_spFloatData)
        m_spFloatData->FixupCopy(kContext);
}

void NiFloatController::CopyMembers(NiFloatController* pkDest, NiCopyContext& kContext)
{
    NiTimeController::CopyMembers(pkDest, kContext);
    pkDest->m_uiLastIdx = m_uiLastIdx;
    // Asking the context first lets controllers that share one data object share its copy too.
    pkDest->m_spFloatData =
        m_spFloatData ? static_cast<NiFloatData*>(m_spFloatData->GetOrCreateCopy(kContext)) : nullptr;
}
