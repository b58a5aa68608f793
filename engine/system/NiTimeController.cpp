#include "engine/system/NiTimeController.h"

#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectNET.h"
#include "engine/system/NiObjectStream.h"

#include <cfloat>
#include <utility>

NI_DEFINE_CLASS(NiTimeController, NiObject)

namespace {

constexpr unsigned int CONTROLLER_DIRECTION_BYTE_VERSION = 0x0A000101;
constexpr unsigned int CONTROLLER_OLD_FLAGS_BEFORE = 0x0A000102;
constexpr unsigned int CONTROLLER_MANAGED_FROM = 0x0A01006D;

} // namespace

NiTimeController::NiTimeController()
    : m_usFlags(DEFAULT_FLAGS), m_fFrequency(1.0f), m_fPhase(0.0f), m_fLoKeyTime(FLT_MAX), m_fHiKeyTime(-FLT_MAX),
      m_fStartTime(-FLT_MAX), m_fLastTime(-FLT_MAX), m_fAccumTime(0.0f), m_fLastScaledTime(-FLT_MAX),
      m_pkTarget(nullptr)
{
}

NiTimeController::~NiTimeController()
{
    // The rest of the chain goes one controller at a time, not by nested destructors.
    NiTimeControllerPtr spNext = std::move(m_spNextController);
    while (spNext && spNext->GetRefCount() == 1) {
        NiTimeControllerPtr spAfter = std::move(spNext->m_spNextController);
        spNext = std::move(spAfter);
    }
}

NiObject* NiTimeController::CreateCopy(NiCopyContext&)
{
    return this;
}

void NiTimeController::CopyMembers(NiTimeController* pkDest, NiCopyContext& kContext)
{
    NiObject::CopyMembers(pkDest, kContext);
    pkDest->m_usFlags = m_usFlags;
    pkDest->m_fFrequency = m_fFrequency;
    pkDest->m_fPhase = m_fPhase;
    pkDest->m_fLoKeyTime = m_fLoKeyTime;
    pkDest->m_fHiKeyTime = m_fHiKeyTime;
    pkDest->m_fStartTime = m_fStartTime;
    pkDest->m_fLastTime = m_fLastTime;
    pkDest->m_fAccumTime = m_fAccumTime;

    // The copy targets the target's copy when that is already made and of the same class.
    pkDest->m_pkTarget = nullptr;
    NiObject* pkTargetCopy = nullptr;
    if (m_pkTarget && kContext.GetCopy(m_pkTarget, pkTargetCopy) && pkTargetCopy &&
        pkTargetCopy->GetClassInfo() == m_pkTarget->GetClassInfo())
        pkDest->m_pkTarget = static_cast<NiObjectNET*>(pkTargetCopy);

    pkDest->m_spNextController =
        m_spNextController ? static_cast<NiTimeController*>(m_spNextController->CreateCopy(kContext)) : nullptr;
}

void NiTimeController::LoadBinary(NiObjectStream& kStream)
{
    NiObject::LoadBinary(kStream);
    kStream.ReadLinkId();
    kStream.Read(m_usFlags);
    kStream.Read(m_fFrequency);
    kStream.Read(m_fPhase);
    kStream.Read(m_fLoKeyTime);
    kStream.Read(m_fHiKeyTime);
    kStream.ReadLinkId();

    unsigned int uiVersion = kStream.GetFileVersion();
    if (uiVersion < CONTROLLER_DIRECTION_BYTE_VERSION) {
        m_usFlags = static_cast<uint16_t>(((m_usFlags & 0xFFF0) << 1) | (m_usFlags & 0x000F));
    } else if (uiVersion == CONTROLLER_DIRECTION_BYTE_VERSION) {
        bool bBackwards;
        kStream.Read(bBackwards);
        m_usFlags = static_cast<uint16_t>(bBackwards ? (m_usFlags | DIRECTION_MASK) : (m_usFlags & ~DIRECTION_MASK));
    }
    if (uiVersion < CONTROLLER_OLD_FLAGS_BEFORE) {
        // Subclasses of that time kept their own flags above bit 4; they take them from here.
        kStream.SetOldControllerFlags(m_usFlags);
        m_usFlags &= 0x001F;
    }
    if (uiVersion < CONTROLLER_MANAGED_FROM)
        m_usFlags &= static_cast<uint16_t>(~MANAGERCONTROLLED_MASK);
    m_usFlags = static_cast<uint16_t>((m_usFlags & ~FORCEUPDATE_MASK) | SKIPUNCHANGED_MASK);
}

void NiTimeController::ResolveLinks(NiObjectStream& kStream)
{
    NiObject::ResolveLinks(kStream);
    NiTimeController* pkNext = kStream.ReadObjectLinkAs<NiTimeController>();
    // A chain that came back to this controller would own itself.
    for (NiTimeController* pkWalk = pkNext; pkWalk; pkWalk = pkWalk->m_spNextController) {
        if (pkWalk == this) {
            kStream.SetFailed();
            pkNext = nullptr;
            break;
        }
    }
    m_spNextController = pkNext;
    m_pkTarget = kStream.ReadObjectLinkAs<NiObjectNET>();
}

bool NiTimeController::RegisterForSave(NiObjectStream& kStream)
{
    if (!NiObject::RegisterForSave(kStream))
        return false;
    if (m_spNextController)
        m_spNextController->RegisterForSave(kStream);
    return true;
}

void NiTimeController::SaveBinary(NiObjectStream& kStream)
{
    NiObject::SaveBinary(kStream);
    kStream.WriteLinkId(m_spNextController);
    kStream.Write(m_usFlags);
    kStream.Write(m_fFrequency);
    kStream.Write(m_fPhase);
    kStream.Write(m_fLoKeyTime);
    kStream.Write(m_fHiKeyTime);
    kStream.WriteLinkId(m_pkTarget);
    if (kStream.GetFileVersion() == CONTROLLER_DIRECTION_BYTE_VERSION)
        kStream.Write((m_usFlags & DIRECTION_MASK) != 0);
}

bool NiTimeController::IsEqual(const NiObject* pkOther) const
{
    if (!NiObject::IsEqual(pkOther))
        return false;
    const NiTimeController* pkController = static_cast<const NiTimeController*>(pkOther);
    return pkController->m_usFlags == m_usFlags && pkController->m_fFrequency == m_fFrequency &&
           pkController->m_fPhase == m_fPhase && pkController->m_fLoKeyTime == m_fLoKeyTime &&
           pkController->m_fHiKeyTime == m_fHiKeyTime && !pkController->m_pkTarget == !m_pkTarget;
}

void NiTimeController::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiObject::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiTimeController"));
    kStrings.Append(NiMakeFieldStringFloat("m_fFrequency", m_fFrequency));
    kStrings.Append(NiMakeFieldStringFloat("m_fPhase", m_fPhase));
    kStrings.Append(NiMakeFieldStringFloat("m_fLoKeyTime", m_fLoKeyTime));
    kStrings.Append(NiMakeFieldStringFloat("m_fHiKeyTime", m_fHiKeyTime));
    kStrings.Append(NiMakeFieldStringFloat("m_fStartTime", m_fStartTime));
    kStrings.Append(NiMakeFieldStringFloat("m_fLastTime", m_fLastTime));
    kStrings.Append(NiMakeFieldStringPointer("m_pkTarget", m_pkTarget));
    kStrings.Append(NiMakeFieldStringText("anim type", (m_usFlags & ANIMTYPE_MASK) ? "APP_INIT" : "APP_TIME"));
    static const char* const s_apcCycles[] = {"LOOP", "REVERSE", "CLAMP", "CLAMP"};
    kStrings.Append(NiMakeFieldStringText("cycle type", s_apcCycles[(m_usFlags & CYCLETYPE_MASK) >> 1]));
    kStrings.Append(NiMakeFieldStringBool("Active", (m_usFlags & ACTIVE_MASK) != 0));
    kStrings.Append(NiMakeFieldStringBool("Play Backwards", (m_usFlags & DIRECTION_MASK) != 0));
}

void NiTimeController::FixupCopy(NiCopyContext& kContext)
{
    NiObject::FixupCopy(kContext);
    if (m_spNextController)
        m_spNextController->FixupCopy(kContext);
}

unsigned int NiTimeController::GetChainLength(const NiTimeController* pkFirst)
{
    unsigned int uiLength = 0;
    for (; pkFirst; pkFirst = pkFirst->m_spNextController)
        ++uiLength;
    return uiLength;
}
