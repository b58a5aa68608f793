/*
 * Gives render properties their common base behaviour. The class has no fields of its own, so
 * copying, streaming and linking pass straight to NiObjectNET, and only the type code is added to
 * comparison and field strings.
 */
#include "engine/scene/NiProperty.h"

#include "engine/scene/NiAVObject.h"
#include "engine/system/NiFieldString.h"

NI_DEFINE_CLASS(NiProperty, NiObjectNET)

NiProperty::NiProperty() = default;

NiProperty::~NiProperty() = default;

void NiProperty::Update(float fTime)
{
    // Static helper of NiAVObject, used here although a property is not a scene object itself.
    NiAVObject::RunControllers(this, fTime);
}

void NiProperty::CopyMembers(NiProperty* pkDest, NiCopyContext& kContext)
{
    NiObjectNET::CopyMembers(pkDest, kContext);
}

void NiProperty::LoadBinary(NiObjectStream& kStream)
{
    NiObjectNET::LoadBinary(kStream);
}

void NiProperty::ResolveLinks(NiObjectStream& kStream)
{
    NiObjectNET::ResolveLinks(kStream);
}

bool NiProperty::RegisterForSave(NiObjectStream& kStream)
{
    return NiObjectNET::RegisterForSave(kStream);
}

void NiProperty::SaveBinary(NiObjectStream& kStream)
{
    NiObjectNET::SaveBinary(kStream);
}

bool NiProperty::IsEqual(const NiObject* pkOther) const
{
    // The base comparison must succeed before the cast is evaluated; the type codes are then
    // compared through the virtual Type.
    return NiObjectNET::IsEqual(pkOther) && static_cast<const NiProperty*>(pkOther)->Type() == Type();
}

void NiProperty::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiObjectNET::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiProperty"));
    kStrings.Append(NiMakeFieldStringInt("Type", Type()));
}
