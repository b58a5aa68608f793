/*
 * Drives a light's colour from an interpolated point value, with the flags choosing whether the
 * ambient or the diffuse colour is animated. Reading takes the chosen colour as the point, and
 * writing turns the point back into colours on the same light. Loading, saving and copying carry
 * the flags along with the base class's state.
 */
#include "engine/animation/NiLightColorController.h"

#include "engine/animation/NiAnimationLibrary.h"
#include "engine/scene/NiLight.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiLightColorController, NiPoint3InterpController)

[[maybe_unused]] static const bool g_bNiLightColorControllerLibrary = NiAnimationLibraryRegister();

NiLightColorController::NiLightColorController() : m_usColorFlags(0)
{
}

NiLightColorController::~NiLightColorController() = default;

bool NiLightColorController::AcceptsTarget(NiObjectNET* pkTarget) const
{
    return NiDynamicCast<NiLight>(pkTarget) != nullptr;
}

void NiLightColorController::ReadTargetValue(NiPoint3& kValue) const
{
    // Set first, so a missing or non-light target yields black rather than an unset value.
    kValue = NiPoint3(0.0f, 0.0f, 0.0f);
    const NiLight* pkTarget = NiDynamicCast<NiLight>(m_pkTarget);
    if (!pkTarget)
        return;
    kValue = ColorAsPoint(GetAmbient() ? pkTarget->GetAmbientColor() : pkTarget->GetDiffuseColor());
}

void NiLightColorController::WriteTargetValue(const NiPoint3& kValue)
{
    NiLight* pkTarget = NiDynamicCast<NiLight>(m_pkTarget);
    if (!pkTarget)
        return;
    NiColor kColor(ClampUnit(kValue.x), ClampUnit(kValue.y), ClampUnit(kValue.z));
    NiColor kBlack(0.0f, 0.0f, 0.0f);
    // All three colours are written each time: ambient mode blacks out diffuse and specular, while
    // the other mode blacks out ambient and gives specular the diffuse value.
    pkTarget->SetAmbientColor(GetAmbient() ? kColor : kBlack);
    pkTarget->SetDiffuseColor(GetAmbient() ? kBlack : kColor);
    pkTarget->SetSpecularColor(GetAmbient() ? kBlack : kColor);
}

NiObject* NiLightColorController::CreateCopy(NiCopyContext& kContext)
{
    NiLightColorController* pkCopy = new NiLightColorController;
    CopyMembers(pkCopy, kContext);
    pkCopy->m_usColorFlags = m_usColorFlags;
    return pkCopy;
}

void NiLightColorController::LoadBinary(NiObjectStream& kStream)
{
    NiPoint3InterpController::LoadBinary(kStream);
    // Older files keep these bits in the controller flags, at bits 5 to 10; 0x0028 there becomes
    // 0x0001 here.
    if (kStream.GetFileVersion() >= COLOR_FLAGS_FROM_VERSION)
        kStream.Read(m_usColorFlags);
    else
        m_usColorFlags = static_cast<uint16_t>((kStream.GetOldControllerFlags() >> 5) & 0x3F);
    LoadOldDataLink(kStream);
}

void NiLightColorController::ResolveLinks(NiObjectStream& kStream)
{
    NiPoint3InterpController::ResolveLinks(kStream);
    ResolveOldDataLink(kStream);
}

void NiLightColorController::SaveBinary(NiObjectStream& kStream)
{
    NiPoint3InterpController::SaveBinary(kStream);
    // Must follow the base data, matching the read order in LoadBinary.
    kStream.Write(m_usColorFlags);
}

bool NiLightColorController::IsEqual(const NiObject* pkOther) const
{
    // Compares only the ambient choice, so differences in other flag bits are ignored.
    return NiPoint3InterpController::IsEqual(pkOther) &&
           static_cast<const NiLightColorController*>(pkOther)->GetAmbient() == GetAmbient();
}

void NiLightColorController::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiPoint3InterpController::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiLightColorController"));
}
