/*
 * Carries a single optional interpolator through the update test, key range, streaming, comparison
 * and copying of a controller. Most methods run the base version first and then pass the same
 * request to the interpolator if there is one. A subclass calls BeginInterpUpdate at the start of
 * its update and goes on to evaluate when it answers true.
 */
#include "engine/animation/NiSingleInterpController.h"

#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiSingleInterpController, NiInterpController)

namespace {

// One byte per version part: 0x0A, 0x01, 0x00, 0x68 is 10.1.0.104.
constexpr unsigned int INTERPOLATOR_LINK_FROM = 0x0A010068;

} // namespace

NiSingleInterpController::NiSingleInterpController() = default;

NiSingleInterpController::~NiSingleInterpController() = default;

// False means either that the time test skips this update or that there is no interpolator to
// evaluate, so a caller may use m_spInterpolator after true.
bool NiSingleInterpController::BeginInterpUpdate(float fTime)
{
    if (GetManagerControlled()) {
        m_fLastScaledTime = -FLT_MAX;
        return m_spInterpolator != nullptr;
    }
    // SkipUpdate stands first so that it runs even for an interpolator that always updates;
    // nothing else on this path sets m_fLastScaledTime.
    if (SkipUpdate(fTime) && !(m_spInterpolator && m_spInterpolator->AlwaysUpdates()))
        return false;
    return m_spInterpolator != nullptr;
}

// True says the controller is manager controlled and its range was left alone. Otherwise the base
// sets the range first, and the interpolator, if present, may then replace it.
bool NiSingleInterpController::RefreshKeyTimeRange()
{
    if (GetManagerControlled())
        return true;
    NiInterpController::RefreshKeyTimeRange();
    if (m_spInterpolator)
        m_spInterpolator->GetKeyTimeRange(m_fLoKeyTime, m_fHiKeyTime);
    return false;
}

void NiSingleInterpController::CoverTimeRange(float fStart, float fEnd)
{
    if (m_spInterpolator)
        m_spInterpolator->AddRangeBoundaryKeys(fStart, fEnd);
}

void NiSingleInterpController::LoadBinary(NiObjectStream& kStream)
{
    NiInterpController::LoadBinary(kStream);
    // Older files have no link at this place, and reading one would shift everything after it.
    if (kStream.GetFileVersion() >= INTERPOLATOR_LINK_FROM)
        m_spInterpolator = kStream.ReadObjectReferenceAs<NiInterpolator>();
}

void NiSingleInterpController::ResolveLinks(NiObjectStream& kStream)
{
    NiInterpController::ResolveLinks(kStream);
}

bool NiSingleInterpController::RegisterForSave(NiObjectStream& kStream)
{
    if (!NiInterpController::RegisterForSave(kStream))
        return false;
    if (m_spInterpolator)
        m_spInterpolator->RegisterForSave(kStream);
    return true;
}

void NiSingleInterpController::SaveBinary(NiObjectStream& kStream)
{
    NiInterpController::SaveBinary(kStream);
    // Written even when null, so the record keeps its shape.
    kStream.WriteLinkId(m_spInterpolator);
}

bool NiSingleInterpController::IsEqual(const NiObject* pkOther) const
{
    if (!NiInterpController::IsEqual(pkOther))
        return false;
    const NiSingleInterpController* pkController = static_cast<const NiSingleInterpController*>(pkOther);
    // Two missing interpolators are equal, one missing is a difference; past this test both
    // pointers can be used.
    if (!m_spInterpolator || !pkController->m_spInterpolator)
        return !m_spInterpolator && !pkController->m_spInterpolator;
    return m_spInterpolator->IsEqual(pkController->m_spInterpolator);
}

void NiSingleInterpController::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiInterpController::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiSingleInterpController"));
    if (m_spInterpolator)
        m_spInterpolator->AppendFieldStrings(kStrings);
}

void NiSingleInterpController::FixupCopy(NiCopyContext& kContext)
{
    NiInterpController::FixupCopy(kContext);
    if (m_spInterpolator)
        m_spInterpolator->FixupCopy(kContext);
}

void NiSingleInterpController::CopyMembers(NiSingleInterpController* pkDest, NiCopyContext& kContext)
{
    NiInterpController::CopyMembers(pkDest, kContext);
    // The destination gets the interpolator's copy from the context, not a second reference to the
    // source's interpolator.
    if (m_spInterpolator)
        pkDest->m_spInterpolator = static_cast<NiInterpolator*>(m_spInterpolator->GetOrCreateCopy(kContext));
}
