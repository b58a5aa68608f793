/*
 * Supplies the ambient light's class registration, copying and debug text on top of NiLight,
 * adding no stored data of its own.
 */
#include "engine/scene/NiAmbientLight.h"

#include "engine/scene/NiSceneLibrary.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiAmbientLight, NiLight)

[[maybe_unused]] static const bool g_bNiAmbientLightUnit = NiSceneLibraryRegister();

NiAmbientLight::NiAmbientLight() = default;

NiAmbientLight::~NiAmbientLight() = default;

NiObject* NiAmbientLight::CreateCopy(NiCopyContext& kContext)
{
    NiAmbientLight* pkCopy = new NiAmbientLight;
    // The inherited CopyMembers is enough, because this class declares no fields.
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiAmbientLight::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiLight::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiAmbientLight"));
}
