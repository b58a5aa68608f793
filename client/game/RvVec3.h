#pragma once
// Exact comparison of two points of three floats, as the movement code compares positions: two
// points are equal only when every component is exactly equal.

#include "engine/system/NiPoint3.h"

struct RvVec3
{
    static bool Equal(const NiPoint3& kA, const NiPoint3& kB) { return kA.x == kB.x && kA.y == kB.y && kA.z == kB.z; }
    static bool NotEqual(const NiPoint3& kA, const NiPoint3& kB) { return !Equal(kA, kB); }
};
