/*
 * Ties particle geometry to its own data class and its own renderer call, and leaves the rest of
 * the copying and printing to NiGeometry.
 */
#include "engine/scene/NiParticles.h"

#include "engine/scene/NiSceneLibrary.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"
#include "engine/system/NiRenderer.h"

NI_DEFINE_CLASS(NiParticles, NiGeometry)

[[maybe_unused]] static const bool g_bNiParticlesUnit = NiSceneLibraryRegister();

NiParticles::NiParticles() = default;

NiParticles::NiParticles(NiParticlesData* pkData) : NiGeometry(pkData)
{
}

NiParticles::~NiParticles() = default;

const NiClassInfo* NiParticles::GetModelDataClass() const
{
    // This is the same data type that the constructor accepts; the two must stay matched.
    return &NiParticlesData::ms_kClassInfo;
}

void NiParticles::RenderPrimitive(NiRenderer* pkRenderer)
{
    // The renderer learns the kind of geometry from which of its methods is called.
    pkRenderer->RenderParticles(this);
}

NiObject* NiParticles::CreateCopy(NiCopyContext& kContext)
{
    NiParticles* pkCopy = new NiParticles;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiParticles::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiGeometry::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiParticles"));
}

void NiParticles::CopyMembers(NiParticles* pkDest, NiCopyContext& kContext)
{
    // Adds nothing to the geometry copy; a field added to this class would have to be copied here.
    NiGeometry::CopyMembers(pkDest, kContext);
}
