/*
 * Builds a transform whose rotation points one local axis along the line to another scene object,
 * while up to three optional sub-interpolators give translation, roll and scale. UpdateTransform
 * gathers the parts in a member transform that outlives the call, so a part without a source keeps
 * what was stored before. The object looked at is known by pointer or by name: SetUpTargets trades
 * the pointer for the name, and ResolveTargets finds the pointer again in a palette. Loading
 * checks the nesting of the held interpolators twice, since they may themselves hold others.
 */
#include "engine/animation/NiLookAtInterpolator.h"

#include "engine/animation/NiAnimationLibrary.h"
#include "engine/animation/NiInterpolatorNesting.h"
#include "engine/scene/NiAVObject.h"
#include "engine/scene/NiAVObjectPalette.h"
#include "engine/scene/NiNode.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

#include <cmath>

NI_DEFINE_CLASS(NiLookAtInterpolator, NiInterpolator)

[[maybe_unused]] static const bool g_bNiLookAtInterpolatorLibrary = NiAnimationLibraryRegister();

NiLookAtInterpolator::NiLookAtInterpolator() : m_usFlags(0), m_pkLookAt(nullptr)
{
}

// Delegating first zeroes the flags, which matters because both setters below change only their
// own bits.
NiLookAtInterpolator::NiLookAtInterpolator(NiAVObject* pkLookAt, Axis eAxis, bool bFlip) : NiLookAtInterpolator()
{
    m_pkLookAt = pkLookAt;
    SetAxis(eAxis);
    SetFlip(bFlip);
}

NiLookAtInterpolator::~NiLookAtInterpolator() = default;

// Works in world space: the position is brought there, a frame of three perpendicular vectors is
// built from the direction and an up vector, and the parent's rotation is taken out at the end.
// Without a parent, kPos already counts as a world position. pkDriven may be null, pkLookAt may
// not.
bool NiLookAtInterpolator::Aim(uint16_t usFlags, const NiAVObject* pkDriven, const NiAVObject* pkLookAt,
                               const NiPoint3& kPos, NiMatrix3& kRotation)
{
    kRotation.MakeIdentity();
    const NiAVObject* pkParent = pkDriven ? pkDriven->GetParent() : nullptr;
    NiPoint3 kWorld = kPos;
    NiMatrix3 kParentRotation;
    kParentRotation.MakeIdentity();
    if (pkParent) {
        kParentRotation = pkParent->GetWorldRotate();
        kWorld = (kParentRotation * kPos) * pkParent->GetWorldScale() + pkParent->GetWorldTranslate();
    }
    NiPoint3 kDir = pkLookAt->GetWorldTranslate() - kWorld;
    // This is the squared length, so the limit is a distance of about 0.032; below it normalising
    // would give no dependable direction.
    if (kDir.SqrLength() < 0.001f)
        return false;
    kDir = kDir.UnitVector();
    NiPoint3 kUp(0.0f, 0.0f, 1.0f);
    float fAlong = kDir.z;
    // Close to straight up or down, almost nothing of world Z would be left after the projection
    // below, so Y serves as up instead. A kDir.z of 0.9995 takes this branch, 0.99 does not.
    if ((kDir.z > 0.999f && kDir.z < 1.001f) || (kDir.z > -1.001f && kDir.z < -0.999f)) {
        kUp = NiPoint3(0.0f, 1.0f, 0.0f);
        fAlong = kDir.y;
    }
    // Taking away the part along kDir leaves an up vector perpendicular to it. For kDir (0.6, 0,
    // 0.8), Z minus 0.8 * kDir is (-0.48, 0, 0.36), of length 0.6, which becomes (-0.8, 0, 0.6).
    kUp = (kUp - kDir * fAlong).UnitVector();
    // Reversing kDir keeps it perpendicular to kUp. kSide must be computed after this, so that it
    // turns along and the frame stays right-handed.
    if (!(usFlags & FLIP_MASK))
        kDir = -kDir;
    NiPoint3 kSide = kUp.Cross(kDir);
    // The negated vectors below keep each frame right-handed, first cross second giving third.
    // Flags of 0x0002 give (2 & 6) >> 1 = 1, the Y case; the unnamed value 3 is handled as Z.
    switch ((usFlags & AXIS_MASK) >> AXIS_SHIFT) {
    case X:
        kRotation = NiMatrix3(kDir, kUp, -kSide);
        break;
    case Y:
        kRotation = NiMatrix3(kSide, kDir, -kUp);
        break;
    default:
        kRotation = NiMatrix3(kSide, kUp, kDir);
        break;
    }
    // The transpose of a rotation is its inverse, so this turns the world rotation into one local
    // to the parent.
    kRotation = kParentRotation.Transpose() * kRotation;
    return true;
}

// Clears the validity of all three parts in the stored transform, not just in the result. With a
// null pkOut the caller's value is left as it was.
bool NiLookAtInterpolator::Fail(NiQuatTransform* pkOut)
{
    m_kTransform.SetTranslateValid(false);
    m_kTransform.SetRotateValid(false);
    m_kTransform.SetScaleValid(false);
    if (pkOut)
        *pkOut = m_kTransform;
    return false;
}

// Translation has to come first, because its result is the point from which Aim looks. Any
// sub-interpolator that fails ends the update and invalidates the stored transform.
bool NiLookAtInterpolator::UpdateTransform(float fTime, NiObjectNET* pkTarget, NiQuatTransform& kValue)
{
    if (!m_pkLookAt)
        return Fail(&kValue);
    NiAVObject* pkDriven = NiDynamicCast<NiAVObject>(pkTarget);
    // Without a translation source the aim starts from the object's present local position, but
    // that position is not put into the transform.
    NiPoint3 kPos = pkDriven ? pkDriven->GetTranslate() : NiPoint3(0.0f, 0.0f, 0.0f);
    if (NiInterpolator* pkTranslate = m_aspInterps[0]) {
        if (!pkTranslate->UpdatePoint3(fTime, pkTarget, kPos))
            return Fail(nullptr);
        m_kTransform.SetTranslate(kPos);
    }
    NiMatrix3 kRotation;
    // If Aim fails, the roll is skipped and the identity is stored as the rotation below.
    if (Aim(m_usFlags, pkDriven, m_pkLookAt, kPos, kRotation)) {
        if (NiInterpolator* pkRoll = m_aspInterps[1]) {
            float fRoll = 0.0f;
            if (!pkRoll->UpdateFloat(fTime, pkTarget, fRoll))
                return Fail(nullptr);
            // A turn by fRoll radians about Z. Multiplied on the right, it acts before the aiming,
            // so it rolls about the object's own Z axis.
            NiMatrix3 kZ(std::cos(fRoll), -std::sin(fRoll), 0.0f, std::sin(fRoll), std::cos(fRoll), 0.0f, 0.0f, 0.0f,
                         1.0f);
            kRotation = kRotation * kZ;
        }
    }
    NiQuaternion kQuat;
    kQuat.FromRotation(kRotation);
    m_kTransform.SetRotate(kQuat);
    if (NiInterpolator* pkScale = m_aspInterps[2]) {
        float fScale = 0.0f;
        if (!pkScale->UpdateFloat(fTime, pkTarget, fScale))
            return Fail(nullptr);
        m_kTransform.SetScale(fScale);
    }
    if (m_kTransform.IsFullyInvalid()) {
        kValue = m_kTransform;
        return false;
    }
    kValue = m_kTransform;
    m_fLastTime = fTime;
    return true;
}

void NiLookAtInterpolator::Collapse()
{
    for (NiInterpolatorPtr& spInterp : m_aspInterps) {
        if (spInterp)
            spInterp->Collapse();
    }
}

// Gives the union of the held ranges, starting from an inverted range that any real one replaces.
// Ranges of 0 to 2 and 1 to 5 give 0 to 5. A range whose ends are equal is passed over, and if
// none is left the result is 0 to 0.
void NiLookAtInterpolator::GetKeyTimeRange(float& fBegin, float& fEnd) const
{
    fBegin = FLT_MAX;
    fEnd = -FLT_MAX;
    for (const NiInterpolatorPtr& spInterp : m_aspInterps) {
        if (!spInterp)
            continue;
        float fB = 0.0f, fE = 0.0f;
        spInterp->GetKeyTimeRange(fB, fE);
        if (fB == fE)
            continue;
        fBegin = fB < fBegin ? fB : fBegin;
        fEnd = fE > fEnd ? fE : fEnd;
    }
    if (fBegin == FLT_MAX) {
        fBegin = 0.0f;
        fEnd = 0.0f;
    }
}

void NiLookAtInterpolator::AddRangeBoundaryKeys(float fStart, float fEnd)
{
    for (NiInterpolatorPtr& spInterp : m_aspInterps) {
        if (spInterp)
            spInterp->AddRangeBoundaryKeys(fStart, fEnd);
    }
}

// The base makes the copy, then each filled slot is replaced by a copy made for the same range.
NiInterpolatorPtr NiLookAtInterpolator::CopyForRange(float fStart, float fEnd)
{
    NiInterpolatorPtr spCopy = NiInterpolator::CopyForRange(fStart, fEnd);
    if (NiLookAtInterpolator* pkCopy = NiDynamicCast<NiLookAtInterpolator>(spCopy.Get())) {
        for (unsigned int ui = 0; ui < 3; ++ui) {
            if (m_aspInterps[ui])
                pkCopy->m_aspInterps[ui] = m_aspInterps[ui]->MakeSequenceCopy(fStart, fEnd);
        }
    }
    return spCopy;
}

// A pointer that is already set wins, and neither palette nor name is then consulted.
bool NiLookAtInterpolator::ResolveTargets(NiAVObjectPalette* pkPalette)
{
    if (m_pkLookAt)
        return true;
    m_pkLookAt = pkPalette && m_kLookAtName.Exists() ? pkPalette->GetAVObject(m_kLookAtName) : nullptr;
    return m_pkLookAt != nullptr;
}

// Keeps the name and drops the pointer, so that ResolveTargets can later bind to an object of that
// name from a palette. An object without a name could not be found again, so its pointer stays and
// the result is false.
bool NiLookAtInterpolator::SetUpTargets()
{
    if (!m_pkLookAt)
        return false;
    const NiSharedString& kName = m_pkLookAt->GetName();
    if (kName.c_str() && *kName.c_str()) {
        m_kLookAtName = kName;
        m_pkLookAt = nullptr;
        return true;
    }
    m_kLookAtName = NiSharedString();
    return false;
}

void NiLookAtInterpolator::SetLookAt(NiAVObject* pkLookAt)
{
    m_pkLookAt = pkLookAt;
    // The old name belonged to the former object and would be misleading beside the new pointer.
    m_kLookAtName = NiSharedString();
}

void NiLookAtInterpolator::SetAxis(Axis eAxis)
{
    // The shifted value is masked too, so an axis out of range cannot spill into other flag bits.
    // Z gives 2 << 1 = 4.
    m_usFlags = static_cast<uint16_t>((m_usFlags & ~AXIS_MASK) | ((eAxis << AXIS_SHIFT) & AXIS_MASK));
}

void NiLookAtInterpolator::SetFlip(bool bFlip)
{
    m_usFlags = static_cast<uint16_t>(bFlip ? (m_usFlags | FLIP_MASK) : (m_usFlags & ~FLIP_MASK));
}

NiObject* NiLookAtInterpolator::CreateCopy(NiCopyContext& kContext)
{
    NiLookAtInterpolator* pkCopy = new NiLookAtInterpolator;
    NiInterpolator::CopyMembers(pkCopy, kContext);
    pkCopy->m_usFlags = m_usFlags;
    pkCopy->m_kTransform = m_kTransform;
    pkCopy->SetLookAt(m_pkLookAt);
    for (unsigned int ui = 0; ui < 3; ++ui) {
        if (m_aspInterps[ui])
            pkCopy->m_aspInterps[ui] = static_cast<NiInterpolator*>(m_aspInterps[ui]->CreateCopy(kContext));
    }
    return pkCopy;
}

void NiLookAtInterpolator::FixupCopy(NiCopyContext& kContext)
{
    NiInterpolator::FixupCopy(kContext);
    NiObject* pkCopyObject = nullptr;
    if (!kContext.GetCopy(this, pkCopyObject) || !m_pkLookAt)
        return;
    NiObject* pkLookAt = m_pkLookAt;
    kContext.GetCopy(m_pkLookAt, pkLookAt);
    static_cast<NiLookAtInterpolator*>(pkCopyObject)->m_pkLookAt = static_cast<NiAVObject*>(pkLookAt);
}

void NiLookAtInterpolator::LoadBinary(NiObjectStream& kStream)
{
    NiInterpolator::LoadBinary(kStream);
    kStream.Read(m_usFlags);
    m_pkLookAt = kStream.ReadObjectReferenceAs<NiAVObject>();
    kStream.ReadSharedString(m_kLookAtName);
    m_kTransform.LoadBinary(kStream);
    for (NiInterpolatorPtr& spInterp : m_aspInterps)
        spInterp = kStream.ReadObjectReferenceAs<NiInterpolator>();
    // As with blends, the record that closes a loop is the last of it to load: it lets go of
    // what it holds, so the loop never holds itself (nor does a record that failed part way).
    if (kStream.HasFailed() || !NestingWithinBounds())
        Refuse(kStream);
}

void NiLookAtInterpolator::AfterLink(NiObjectStream& kStream)
{
    NiInterpolator::AfterLink(kStream);
    // Only now are the held interpolators' own ones all there.
    if (!NestingWithinBounds())
        Refuse(kStream);
}

bool NiLookAtInterpolator::NestingWithinBounds() const
{
    unsigned int uiVisits = 0;
    return NiInterpolatorNestingWithinBounds(this, this, 0, uiVisits);
}

void NiLookAtInterpolator::Refuse(NiObjectStream& kStream)
{
    for (NiInterpolatorPtr& spInterp : m_aspInterps)
        spInterp = nullptr;
    kStream.SetFailed();
}

bool NiLookAtInterpolator::RegisterForSave(NiObjectStream& kStream)
{
    if (!NiInterpolator::RegisterForSave(kStream))
        return false;
    for (NiInterpolatorPtr& spInterp : m_aspInterps) {
        if (spInterp)
            spInterp->RegisterForSave(kStream);
    }
    kStream.RegisterSharedString(m_kLookAtName);
    return true;
}

// The fields go out in the order in which LoadBinary takes them in; a change to one needs the same
// change in the other.
void NiLookAtInterpolator::SaveBinary(NiObjectStream& kStream)
{
    NiInterpolator::SaveBinary(kStream);
    kStream.Write(m_usFlags);
    kStream.WriteLinkId(m_pkLookAt);
    kStream.WriteSharedString(m_kLookAtName);
    m_kTransform.SaveBinary(kStream);
    for (NiInterpolatorPtr& spInterp : m_aspInterps)
        kStream.WriteLinkId(spInterp);
}

bool NiLookAtInterpolator::IsEqual(const NiObject* pkOther) const
{
    // Must come first: the cast below relies on it to turn away objects of another class.
    if (!NiObject::IsEqual(pkOther))
        return false;
    const NiLookAtInterpolator* pkLook = static_cast<const NiLookAtInterpolator*>(pkOther);
    // Null equals only null; two objects are compared by content.
    auto bSame = [](const NiObject* pkA, const NiObject* pkB) { return pkA ? pkB && pkA->IsEqual(pkB) : !pkB; };
    if (pkLook->m_usFlags != m_usFlags || !bSame(m_pkLookAt, pkLook->m_pkLookAt) ||
        !(pkLook->m_kTransform == m_kTransform))
        return false;
    for (unsigned int ui = 0; ui < 3; ++ui) {
        if (!bSame(m_aspInterps[ui], pkLook->m_aspInterps[ui]))
            return false;
    }
    return true;
}

void NiLookAtInterpolator::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiInterpolator::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiLookAtInterpolator"));
    kStrings.Append(NiMakeFieldStringPointer("m_pkLookAt", m_pkLookAt));
    m_kTransform.AppendFieldStrings(kStrings);
    for (const NiInterpolatorPtr& spInterp : m_aspInterps) {
        if (spInterp)
            spInterp->AppendFieldStrings(kStrings);
    }
}
