/*
 * Gives level choosers a world-data hook that does nothing unless a subclass overrides it.
 */
#include "engine/scene/NiLODData.h"

NI_DEFINE_CLASS(NiLODData, NiObject)

NiLODData::NiLODData() = default;

NiLODData::~NiLODData() = default;

void NiLODData::UpdateWorldData(const NiLODNode*)
{
}
