/*
 * Ties triangle-list data to the renderer: the class named by GetModelDataClass is what makes the
 * cast in GetTriShapeData valid, and drawing hands the whole object to RenderShape. It adds no
 * fields, so copying is left to NiTriBasedGeom.
 */
#include "engine/scene/NiTriShape.h"

#include "engine/scene/NiSceneLibrary.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"
#include "engine/system/NiRenderer.h"

NI_DEFINE_CLASS(NiTriShape, NiTriBasedGeom)

[[maybe_unused]] static const bool g_bNiTriShapeUnit = NiSceneLibraryRegister();

NiTriShape::NiTriShape() = default;

NiTriShape::NiTriShape(NiTriShapeData* pkData) : NiTriBasedGeom(pkData)
{
}

NiTriShape::~NiTriShape() = default;

const NiClassInfo* NiTriShape::GetModelDataClass() const
{
    return &NiTriShapeData::ms_kClassInfo;
}

void NiTriShape::RenderPrimitive(NiRenderer* pkRenderer)
{
    pkRenderer->RenderShape(this);
}

NiObject* NiTriShape::CreateCopy(NiCopyContext& kContext)
{
    NiTriShape* pkCopy = new NiTriShape;
    // CopyMembers isn't virtual, so each class calls its own with a destination of its own type.
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiTriShape::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiTriBasedGeom::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiTriShape"));
}

void NiTriShape::CopyMembers(NiTriShape* pkDest, NiCopyContext& kContext)
{
    NiTriBasedGeom::CopyMembers(pkDest, kContext);
}
