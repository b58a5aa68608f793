/*
 * Ties a geometry to NiLinesData and to the renderer's line drawing. GetModelDataClass names the
 * data class the geometry accepts, which the unchecked cast in GetLinesData relies on.
 */
#include "engine/scene/NiLines.h"

#include "engine/scene/NiSceneLibrary.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"
#include "engine/system/NiRenderer.h"

NI_DEFINE_CLASS(NiLines, NiGeometry)

[[maybe_unused]] static const bool g_bNiLinesUnit = NiSceneLibraryRegister();

NiLines::NiLines() = default;

NiLines::NiLines(NiLinesData* pkData) : NiGeometry(pkData)
{
}

NiLines::~NiLines() = default;

const NiClassInfo* NiLines::GetModelDataClass() const
{
    return &NiLinesData::ms_kClassInfo;
}

void NiLines::RenderPrimitive(NiRenderer* pkRenderer)
{
    pkRenderer->RenderLines(this);
}

NiObject* NiLines::CreateCopy(NiCopyContext& kContext)
{
    // The copy starts without model data and CopyMembers fills it. A subclass needs its own
    // CreateCopy, or its copies would be plain NiLines.
    NiLines* pkCopy = new NiLines;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiLines::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiGeometry::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiLines"));
}

void NiLines::CopyMembers(NiLines* pkDest, NiCopyContext& kContext)
{
    NiGeometry::CopyMembers(pkDest, kContext);
}
