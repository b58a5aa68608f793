/*
 * Turns a scene object towards another on each update, by handing both to the look-at
 * interpolator's static Aim and storing the matrix as the target's local rotation. The object
 * looked at is a plain pointer, so copying and loading treat it in two steps: the old pointer or
 * link id first, the final pointer once the other objects exist.
 */
#include "engine/animation/NiLookAtController.h"

#include "engine/animation/NiAnimationLibrary.h"
#include "engine/animation/NiLookAtInterpolator.h"
#include "engine/scene/NiAVObject.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiLookAtController, NiTimeController)

[[maybe_unused]] static const bool g_bNiLookAtControllerLibrary = NiAnimationLibraryRegister();

namespace {

constexpr unsigned int LOOK_AT_CONTROLLER_V10_0_1_2 = 0x0A000102;

} // namespace

NiLookAtController::NiLookAtController() : m_usLookAtFlags(0), m_pkLookAt(nullptr)
{
    // The result depends on where the two objects stand and not on the time, so an update at an
    // unchanged time still has work to do.
    SetSkipUnchangedTime(false);
}

NiLookAtController::~NiLookAtController() = default;

void NiLookAtController::Update(float)
{
    NiAVObject* pkTarget = NiDynamicCast<NiAVObject>(m_pkTarget);
    if (!m_pkLookAt || !pkTarget || !GetActive())
        return;
    NiMatrix3 kRotation;
    // When the two are too close to give a direction, Aim leaves the identity in kRotation, and
    // the target is given that.
    NiLookAtInterpolator::Aim(m_usLookAtFlags, pkTarget, m_pkLookAt, pkTarget->GetTranslate(), kRotation);
    pkTarget->SetRotate(kRotation);
}

bool NiLookAtController::CheckTargetKind()
{
    return NiDynamicCast<NiAVObject>(m_pkTarget) != nullptr;
}

NiObject* NiLookAtController::CreateCopy(NiCopyContext& kContext)
{
    NiLookAtController* pkCopy = new NiLookAtController;
    NiTimeController::CopyMembers(pkCopy, kContext);
    pkCopy->m_usLookAtFlags = m_usLookAtFlags;
    pkCopy->m_pkLookAt = m_pkLookAt;
    return pkCopy;
}

void NiLookAtController::FixupCopy(NiCopyContext& kContext)
{
    NiTimeController::FixupCopy(kContext);
    NiObject* pkCopyObject = nullptr;
    if (!kContext.GetCopy(this, pkCopyObject) || !m_pkLookAt)
        return;
    // Starts as the original, so that a copy goes on aiming at it when the object looked at was
    // not copied too.
    NiObject* pkLookAt = m_pkLookAt;
    kContext.GetCopy(m_pkLookAt, pkLookAt);
    static_cast<NiLookAtController*>(pkCopyObject)->m_pkLookAt = static_cast<NiAVObject*>(pkLookAt);
}

void NiLookAtController::LoadBinary(NiObjectStream& kStream)
{
    NiTimeController::LoadBinary(kStream);
    // Old flags of 0x0060 give 0x60 >> 5 = 3: flip set and axis 1, which is Y.
    if (kStream.GetFileVersion() >= LOOK_AT_CONTROLLER_V10_0_1_2)
        kStream.Read(m_usLookAtFlags);
    else
        m_usLookAtFlags = static_cast<uint16_t>((kStream.GetOldControllerFlags() >> 5) & 0xFF);
    kStream.ReadLinkId();
}

void NiLookAtController::ResolveLinks(NiObjectStream& kStream)
{
    NiTimeController::ResolveLinks(kStream);
    m_pkLookAt = kStream.ReadObjectLinkAs<NiAVObject>();
}

bool NiLookAtController::RegisterForSave(NiObjectStream& kStream)
{
    if (!NiTimeController::RegisterForSave(kStream))
        return false;
    if (m_pkLookAt)
        m_pkLookAt->RegisterForSave(kStream);
    return true;
}

void NiLookAtController::SaveBinary(NiObjectStream& kStream)
{
    NiTimeController::SaveBinary(kStream);
    kStream.Write(m_usLookAtFlags);
    kStream.WriteLinkId(m_pkLookAt);
}

bool NiLookAtController::IsEqual(const NiObject* pkOther) const
{
    if (!NiTimeController::IsEqual(pkOther))
        return false;
    const NiAVObject* pkOtherLook = static_cast<const NiLookAtController*>(pkOther)->m_pkLookAt;
    // Objects are compared by content and not by address; null equals only null.
    return m_pkLookAt ? pkOtherLook && m_pkLookAt->IsEqual(pkOtherLook) : !pkOtherLook;
}

void NiLookAtController::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiTimeController::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiLookAtController"));
}
