#pragma once
// A test zone for ground picks and probes.

#include "engine/scene/NiNode.h"
#include "engine/scene/NiTriShape.h"
#include "engine/scene/NiTriShapeData.h"

#include <cstdint>

namespace talveri::test {

// A field part of two triangles (0, 1, 2) and (0, 2, 3) over the four corners, under the name.
inline NiTriShape* MakeFieldQuad(const char* pcName, const NiPoint3 (&akCorners)[4])
{
    NiPoint3* pkPoints = NiAllocGeometryArray<NiPoint3>(4);
    for (int i = 0; i < 4; ++i)
        pkPoints[i] = akCorners[i];
    uint16_t* pusList = NiAllocGeometryArray<uint16_t>(6);
    const uint16_t ausList[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i)
        pusList[i] = ausList[i];
    auto* pkQuad = new NiTriShape(
        new NiTriShapeData(4, pkPoints, nullptr, nullptr, nullptr, 0, NiGeometryData::NBT_METHOD_NONE, 2, pusList));
    pkQuad->SetName(pcName);
    return pkQuad;
}

// A ground square facing up at the height over x and y from -2000 to 2000, named "_ground".
inline NiTriShape* MakeFlatGround(float fHeight)
{
    return MakeFieldQuad("_ground", {NiPoint3(-2000.0f, -2000.0f, fHeight), NiPoint3(2000.0f, -2000.0f, fHeight),
                                     NiPoint3(2000.0f, 2000.0f, fHeight), NiPoint3(-2000.0f, 2000.0f, fHeight)});
}

// A wall in the plane x = fX facing towards smaller x, over y and z from -2000 to 2000 ("_wall").
inline NiTriShape* MakeWallFacingDownX(float fX)
{
    return MakeFieldQuad("_wall", {NiPoint3(fX, -2000.0f, -2000.0f), NiPoint3(fX, -2000.0f, 2000.0f),
                                   NiPoint3(fX, 2000.0f, 2000.0f), NiPoint3(fX, 2000.0f, -2000.0f)});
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
