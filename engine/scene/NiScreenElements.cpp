/*
 * Ties the shape to its data class: GetModelDataClass names NiScreenElementsData, the type that
 * GetScreenElementsData casts the model data to without a check. The shape has no fields of its
 * own, so copying runs through NiTriShape.
 */
#include "engine/scene/NiScreenElements.h"

#include "engine/scene/NiSceneLibrary.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiScreenElements, NiTriShape)

[[maybe_unused]] static const bool g_bNiScreenElementsUnit = NiSceneLibraryRegister();

NiScreenElements::NiScreenElements() = default;

NiScreenElements::NiScreenElements(NiScreenElementsData* pkData) : NiTriShape(pkData)
{
}

NiScreenElements::~NiScreenElements() = default;

const NiClassInfo* NiScreenElements::GetModelDataClass() const
{
    return &NiScreenElementsData::ms_kClassInfo;
}

NiObject* NiScreenElements::CreateCopy(NiCopyContext& kContext)
{
    NiScreenElements* pkCopy = new NiScreenElements;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiScreenElements::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiTriShape::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiScreenElements"));
}

// The polygons belong to the data object, so the base copy is all there is to do here.
void NiScreenElements::CopyMembers(NiScreenElements* pkDest, NiCopyContext& kContext)
{
    NiTriShape::CopyMembers(pkDest, kContext);
}
