/*
 * Binds strip data to the renderer's strip path. GetModelDataClass names the class that
 * GetTriStripsData casts to without a check, so the two must change together. Triangle counts and
 * indices still come through NiTriBasedGeom, which asks the data.
 */
#include "engine/scene/NiTriStrips.h"

#include "engine/scene/NiSceneLibrary.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"
#include "engine/system/NiRenderer.h"

NI_DEFINE_CLASS(NiTriStrips, NiTriBasedGeom)

[[maybe_unused]] static const bool g_bNiTriStripsUnit = NiSceneLibraryRegister();

NiTriStrips::NiTriStrips() = default;

NiTriStrips::NiTriStrips(NiTriStripsData* pkData) : NiTriBasedGeom(pkData)
{
}

NiTriStrips::~NiTriStrips() = default;

const NiClassInfo* NiTriStrips::GetModelDataClass() const
{
    return &NiTriStripsData::ms_kClassInfo;
}

void NiTriStrips::RenderPrimitive(NiRenderer* pkRenderer)
{
    pkRenderer->RenderTristrips(this);
}

NiObject* NiTriStrips::CreateCopy(NiCopyContext& kContext)
{
    NiTriStrips* pkCopy = new NiTriStrips;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiTriStrips::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiTriBasedGeom::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiTriStrips"));
}

void NiTriStrips::CopyMembers(NiTriStrips* pkDest, NiCopyContext& kContext)
{
    // A field added to this class has to be copied here as well, or CreateCopy would lose its
    // value.
    NiTriBasedGeom::CopyMembers(pkDest, kContext);
}
