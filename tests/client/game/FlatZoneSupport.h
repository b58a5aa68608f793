#pragma once
// A test zone for ground picks and probes.

#include "engine/scene/NiNode.h"
#include "engine/scene/NiTriShape.h"
#include "engine/scene/NiTriShapeData.h"

#include <cstdint>

namespace talveri::test {

// A ground square facing up at the height over x and y from -2000 to 2000, named "_ground".
inline NiTriShape* MakeFlatGround(float fHeight)
{
    NiPoint3* pkPoints = NiAllocGeometryArray<NiPoint3>(4);
    pkPoints[0] = NiPoint3(-2000.0f, -2000.0f, fHeight);
    pkPoints[1] = NiPoint3(2000.0f, -2000.0f, fHeight);
    pkPoints[2] = NiPoint3(2000.0f, 2000.0f, fHeight);
    pkPoints[3] = NiPoint3(-2000.0f, 2000.0f, fHeight);
    uint16_t* pusList = NiAllocGeometryArray<uint16_t>(6);
    const uint16_t ausList[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i)
        pusList[i] = ausList[i];
    auto* pkGround = new NiTriShape(
        new NiTriShapeData(4, pkPoints, nullptr, nullptr, nullptr, 0, NiGeometryData::NBT_METHOD_NONE, 2, pusList));
    pkGround->SetName("_ground");
    return pkGround;
}

// A zone whose only part is flat ground at height 50.
inline NiNodePtr MakeFlatZone()
{
    NiNodePtr spRoot = new NiNode;
    spRoot->SetName("zone");
    spRoot->AttachChild(MakeFlatGround(50.0f));
    return spRoot;
}

} // namespace talveri::test
