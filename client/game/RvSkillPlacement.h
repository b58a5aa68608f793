#pragma once
// Placement helpers of the skill presentations: the rotation that turns a model or an effect
// to face a direction with the third axis up, and the drop of a point onto the field.

#include "engine/system/NiMatrix3.h"
#include "engine/system/NiPoint3.h"

#include <cstdint>

class KvWorldRenderer;

// Columns: the negated side (the unit cross product of the direction and the vertical), the
// negated unit direction and the vertical. A zero direction keeps its zero columns.
NiMatrix3 RvFacingRotation(const NiPoint3& kDirection);
// The point with the height of the field below it (a ray from 10000 above, 20000 long);
// unchanged without a scene or a hit.
NiPoint3 RvDropToGround(KvWorldRenderer* pkScene, const NiPoint3& kPoint);
// A float time in milliseconds as a tick count: saturated at 0 and at the largest count, 0
// when it is not a number.
uint32_t RvTicksOf(double dMilliseconds);
// The running field information task's field system (its scene), or null.
KvWorldRenderer* RvFieldScene();
