/*
 * Supplies the fallback behaviour of every interpolator: typed updates that report no value, an
 * empty key range, and target steps that succeed with nothing to do. A concrete class overrides
 * just what it supports, and callers can use any interpolator without knowing its kind. Copying
 * for a sequence runs through the virtual CopyForRange, which clones the object and then sets up
 * the clone's targets.
 */
#include "engine/animation/NiInterpolator.h"

#include "engine/animation/NiAnimationLibrary.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"

NI_DEFINE_CLASS(NiInterpolator, NiObject)

[[maybe_unused]] static const bool g_bNiInterpolatorLibrary = NiAnimationLibraryRegister();

const NiPoint3 NiInterpolator::INVALID_POINT3(-FLT_MAX, -FLT_MAX, -FLT_MAX);
const NiQuaternion NiInterpolator::INVALID_QUATERNION(-FLT_MAX, -FLT_MAX, -FLT_MAX, -FLT_MAX);
const NiColorA NiInterpolator::INVALID_COLORA(-FLT_MAX, -FLT_MAX, -FLT_MAX, -FLT_MAX);

// No update has succeeded yet, so the time starts at a value that ordinary times do not equal.
// Starting at 0 would make a first update at time 0 look already evaluated.
NiInterpolator::NiInterpolator() : m_fLastTime(-FLT_MAX)
{
}

NiInterpolator::~NiInterpolator() = default;

bool NiInterpolator::UpdateTransform(float, NiObjectNET*, NiQuatTransform&)
{
    // The output argument is left untouched, so a caller must test the result before using it; the
    // other typed updates behave alike.
    return false;
}

bool NiInterpolator::UpdateColor(float, NiObjectNET*, NiColorA&)
{
    return false;
}

bool NiInterpolator::UpdatePoint3(float, NiObjectNET*, NiPoint3&)
{
    return false;
}

bool NiInterpolator::UpdateQuaternion(float, NiObjectNET*, NiQuaternion&)
{
    return false;
}

bool NiInterpolator::UpdateFloat(float, NiObjectNET*, float&)
{
    return false;
}

bool NiInterpolator::UpdateBool(float, NiObjectNET*, bool&)
{
    return false;
}

void NiInterpolator::GetKeyTimeRange(float& fBegin, float& fEnd) const
{
    fBegin = 0.0f;
    fEnd = 0.0f;
}

void NiInterpolator::AddRangeBoundaryKeys(float, float)
{
}

// The range is ignored here, since this base has no keys to cut; keyed classes have to narrow the
// copy themselves.
NiInterpolatorPtr NiInterpolator::CopyForRange(float, float)
{
    NiObjectPtr spCopy = Copy();
    NiInterpolatorPtr spInterp = NiDynamicCast<NiInterpolator>(spCopy.Get());
    // Target setup runs on the clone, not on this object, and is skipped if the cast gives null,
    // in which case null is returned.
    if (spInterp)
        spInterp->SetUpTargets();
    return spInterp;
}

NiInterpolatorPtr NiInterpolator::MakeSequenceCopy(float fStart, float fEnd)
{
    return CopyForRange(fStart, fEnd);
}

bool NiInterpolator::ResolveTargets(NiAVObjectPalette*)
{
    // True means nothing was left unresolved, which holds for an interpolator that refers to no
    // scene object.
    return true;
}

bool NiInterpolator::SetUpTargets()
{
    return true;
}

void NiInterpolator::LoadBinary(NiObjectStream& kStream)
{
    NiObject::LoadBinary(kStream);
}

bool NiInterpolator::RegisterForSave(NiObjectStream& kStream)
{
    return NiObject::RegisterForSave(kStream);
}

void NiInterpolator::SaveBinary(NiObjectStream& kStream)
{
    NiObject::SaveBinary(kStream);
}

bool NiInterpolator::IsEqual(const NiObject* pkOther) const
{
    return NiObject::IsEqual(pkOther);
}

void NiInterpolator::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiObject::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiInterpolator"));
}

void NiInterpolator::CopyMembers(NiInterpolator* pkDest, NiCopyContext& kContext)
{
    NiObject::CopyMembers(pkDest, kContext);
}
