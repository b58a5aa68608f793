/*
 * Moves a scene object along a curve, with time mapped first to a percentage of the path and then
 * to a place on it. Update does this through the NiPathCurve member, which holds the path keys,
 * the percent keys and the flags, and it writes nothing if either key set is empty. Loading,
 * saving, comparing and copying run the base class step first and then pass the curve's part to
 * that member.
 */
#include "engine/animation/NiPathController.h"

#include "engine/animation/NiAnimationLibrary.h"
#include "engine/scene/NiAVObject.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiPathController, NiTimeController)

[[maybe_unused]] static const bool g_bNiPathControllerLibrary = NiAnimationLibraryRegister();

namespace {

constexpr unsigned int PATH_CONTROLLER_V10_0_1_2 = 0x0A000102;

} // namespace

NiPathController::NiPathController() = default;

NiPathController::~NiPathController() = default;

// Takes the controller's key range from the first and last percent keys, so the keys must be in
// time order: times 0, 2 and 5 give 0 to 5. With no keys the earlier range stays. KeyAt needs the
// key size because the array is stepped through by it.
void NiPathController::ReplacePctKeys(NiAnimationKey* pkKeys, unsigned int uiCount, NiAnimationKey::KeyType eType)
{
    m_kPath.SetPercentKeys(pkKeys, uiCount, eType);
    unsigned int uiKeys = m_kPath.PercentKeyCount();
    if (uiKeys > 0) {
        NiFloatData* pkData = m_kPath.m_spPctData;
        m_fLoKeyTime = NiAnimationKey::KeyAt(pkData->GetKeyArray(), 0, pkData->GetKeySize())->m_fTime;
        m_fHiKeyTime = NiAnimationKey::KeyAt(pkData->GetKeyArray(), uiKeys - 1, pkData->GetKeySize())->m_fTime;
    }
}

void NiPathController::Update(float fTime)
{
    NiAVObject* pkTarget = NiDynamicCast<NiAVObject>(m_pkTarget);
    unsigned int uiPathKeys = m_kPath.PathKeyCount();
    if (!pkTarget || uiPathKeys == 0 || m_kPath.PercentKeyCount() == 0 || SkipUpdate(fTime))
        return;
    float fPercent = 0.0f;
    if (!m_kPath.PercentAt(m_fLastScaledTime, fPercent))
        return;
    // A single key forms no segment to interpolate, so its position is used directly and the
    // rotation is left alone.
    if (uiPathKeys == 1) {
        pkTarget->SetTranslate(static_cast<NiPosKey*>(m_kPath.m_spPathData->GetKeyArray())->GetPos());
        return;
    }
    unsigned int uiSegment = 0;
    float fT = 0.0f;
    m_kPath.Lookup(fPercent, uiSegment, fT);
    if (m_kPath.GetFlag(NiPathCurve::FOLLOW_MASK))
        pkTarget->SetRotate(m_kPath.FrameAt(uiSegment, fT));
    pkTarget->SetTranslate(m_kPath.PositionAt(uiSegment, fT));
}

bool NiPathController::CheckTargetKind()
{
    return NiDynamicCast<NiAVObject>(m_pkTarget) != nullptr;
}

NiObject* NiPathController::CreateCopy(NiCopyContext& kContext)
{
    NiPathController* pkCopy = new NiPathController;
    NiTimeController::CopyMembers(pkCopy, kContext);
    m_kPath.CopyInto(pkCopy->m_kPath);
    return pkCopy;
}

void NiPathController::LoadBinary(NiObjectStream& kStream)
{
    NiTimeController::LoadBinary(kStream);
    // Older files keep the path flags in the controller's own flag word, from bit 5 upward: 0x00A0
    // shifted right by 5 gives 5. The base load has to come first, as it reads the controller's
    // part of the record.
    if (kStream.GetFileVersion() >= PATH_CONTROLLER_V10_0_1_2)
        kStream.Read(m_kPath.m_usFlags);
    else
        m_kPath.m_usFlags = static_cast<uint16_t>(kStream.GetOldControllerFlags() >> 5);
    m_kPath.LoadFields(kStream);
}

void NiPathController::ResolveLinks(NiObjectStream& kStream)
{
    NiTimeController::ResolveLinks(kStream);
    m_kPath.ResolveLinks(kStream);
}

bool NiPathController::RegisterForSave(NiObjectStream& kStream)
{
    if (!NiTimeController::RegisterForSave(kStream))
        return false;
    m_kPath.RegisterForSave(kStream);
    return true;
}

void NiPathController::SaveBinary(NiObjectStream& kStream)
{
    NiTimeController::SaveBinary(kStream);
    m_kPath.SaveFields(kStream);
}

bool NiPathController::IsEqual(const NiObject* pkOther) const
{
    // The base comparison comes first and guards the cast: if it fails, pkOther is not treated as
    // a path controller.
    return NiTimeController::IsEqual(pkOther) &&
           m_kPath.IsEqual(static_cast<const NiPathController*>(pkOther)->m_kPath);
}

void NiPathController::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiTimeController::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiPathController"));
}

void NiPathController::FixupCopy(NiCopyContext& kContext)
{
    NiTimeController::FixupCopy(kContext);
    m_kPath.FixupCopy(kContext);
}
