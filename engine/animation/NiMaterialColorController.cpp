/*
 * Moves one of a material's four colours to and from the base's point interpolation, carrying the
 * colour components as x, y and z. The low bits of the colour flags, taken through GetField,
 * choose the same colour for reading, writing and naming. Loading understands the older places of
 * the flags and data, while saving always writes the flags as a field of their own.
 */
#include "engine/animation/NiMaterialColorController.h"

#include "engine/animation/NiAnimationLibrary.h"
#include "engine/scene/NiMaterialProperty.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiMaterialColorController, NiPoint3InterpController)

[[maybe_unused]] static const bool g_bNiMaterialColorControllerLibrary = NiAnimationLibraryRegister();

NiMaterialColorController::NiMaterialColorController() : m_usColorFlags(0)
{
}

NiMaterialColorController::~NiMaterialColorController() = default;

bool NiMaterialColorController::AcceptsTarget(NiObjectNET* pkTarget) const
{
    return NiDynamicCast<NiMaterialProperty>(pkTarget) != nullptr;
}

void NiMaterialColorController::ReadTargetValue(NiPoint3& kValue) const
{
    // Stored first, so that a target which is no material and a field from 4 to 7 both give black.
    kValue = NiPoint3(0.0f, 0.0f, 0.0f);
    const NiMaterialProperty* pkTarget = NiDynamicCast<NiMaterialProperty>(m_pkTarget);
    if (!pkTarget)
        return;
    switch (GetField()) {
    case AMB:
        kValue = ColorAsPoint(pkTarget->GetAmbientColor());
        break;
    case DIFF:
        kValue = ColorAsPoint(pkTarget->GetDiffuseColor());
        break;
    case SPEC:
        kValue = ColorAsPoint(pkTarget->GetSpecularColor());
        break;
    case SELF_ILLUM:
        kValue = ColorAsPoint(pkTarget->GetEmittance());
        break;
    default:
        break;
    }
}

void NiMaterialColorController::WriteTargetValue(const NiPoint3& kValue)
{
    NiMaterialProperty* pkTarget = NiDynamicCast<NiMaterialProperty>(m_pkTarget);
    if (!pkTarget)
        return;
    // Keyed curves can overshoot, so each component is limited by itself: (1.2, 0.5, -0.1) is
    // stored as (1, 0.5, 0).
    NiColor kColor(ClampUnit(kValue.x), ClampUnit(kValue.y), ClampUnit(kValue.z));
    switch (GetField()) {
    case AMB:
        pkTarget->SetAmbientColor(kColor);
        break;
    case DIFF:
        pkTarget->SetDiffuseColor(kColor);
        break;
    case SPEC:
        pkTarget->SetSpecularColor(kColor);
        break;
    case SELF_ILLUM:
        pkTarget->SetEmittance(kColor);
        break;
    default:
        break;
    }
}

const char* NiMaterialColorController::ControllerName() const
{
    // The order must follow the Field values, which serve as the index.
    static const char* const s_apcNames[] = {"AMB", "DIFF", "SPEC", "SELF_ILLUM"};
    // GetField can reach 7 but the table has four entries, so flags of 5 give null; callers have
    // to allow for that.
    return GetField() < 4 ? s_apcNames[GetField()] : nullptr;
}

NiObject* NiMaterialColorController::CreateCopy(NiCopyContext& kContext)
{
    NiMaterialColorController* pkCopy = new NiMaterialColorController;
    CopyMembers(pkCopy, kContext);
    // CopyMembers belongs to the base and does not know this field.
    pkCopy->m_usColorFlags = m_usColorFlags;
    return pkCopy;
}

void NiMaterialColorController::LoadBinary(NiObjectStream& kStream)
{
    NiPoint3InterpController::LoadBinary(kStream);
    // In older files the flags are the eight bits from bit 5 up: 0x0040 >> 5 = 2, the specular
    // colour.
    if (kStream.GetFileVersion() >= COLOR_FLAGS_FROM_VERSION)
        kStream.Read(m_usColorFlags);
    else
        m_usColorFlags = static_cast<uint16_t>((kStream.GetOldControllerFlags() >> 5) & 0xFF);
    LoadOldDataLink(kStream);
}

void NiMaterialColorController::ResolveLinks(NiObjectStream& kStream)
{
    NiPoint3InterpController::ResolveLinks(kStream);
    ResolveOldDataLink(kStream);
}

void NiMaterialColorController::SaveBinary(NiObjectStream& kStream)
{
    NiPoint3InterpController::SaveBinary(kStream);
    kStream.Write(m_usColorFlags);
}

bool NiMaterialColorController::IsEqual(const NiObject* pkOther) const
{
    // Only the field bits count, so flags of 0x0001 and 0x0009 are equal: both choose diffuse.
    return NiPoint3InterpController::IsEqual(pkOther) &&
           static_cast<const NiMaterialColorController*>(pkOther)->GetField() == GetField();
}

void NiMaterialColorController::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiPoint3InterpController::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiMaterialColorController"));
}
