/*
 * Keeps a light's world direction in step with its world transform: the update pass refreshes the
 * base data first, and the direction is then read from it.
 */
#include "engine/scene/NiDirectionalLight.h"

#include "engine/scene/NiSceneLibrary.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiDirectionalLight, NiLight)

[[maybe_unused]] static const bool g_bNiDirectionalLightUnit = NiSceneLibraryRegister();

// Matches the model direction, so the value is right for an unrotated light even before the first
// update.
NiDirectionalLight::NiDirectionalLight() : m_kWorldDir(1.0f, 0.0f, 0.0f)
{
}

NiDirectionalLight::~NiDirectionalLight() = default;

void NiDirectionalLight::UpdateWorldData()
{
    NiLight::UpdateWorldData();
    // Must follow the base call, which brings the transform up to date; read earlier, the axis
    // would be that of the previous update.
    m_kWorldDir = GetWorldXAxis();
}

NiObject* NiDirectionalLight::CreateCopy(NiCopyContext& kContext)
{
    NiDirectionalLight* pkCopy = new NiDirectionalLight;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiDirectionalLight::CopyMembers(NiDirectionalLight* pkDest, NiCopyContext& kContext)
{
    NiLight::CopyMembers(pkDest, kContext);
    pkDest->m_kWorldDir = m_kWorldDir;
}

void NiDirectionalLight::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiLight::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiDirectionalLight"));
    kStrings.Append(NiMakeFieldStringPoint3("m_kWorldDir", m_kWorldDir));
}
