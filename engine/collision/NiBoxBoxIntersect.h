#pragma once
// The separating-axis tests of two oriented boxes moving with constant velocities over
// [0, T], on the boxes themselves: the box bounding volumes and the triangle box tree share
// them.

#include "engine/collision/NiShapePrims.h"

// Whether the boxes touch within the span: fifteen face and edge axes at both ends, then six
// axes built from the relative velocity.
bool NiBoxBoxMovingTest(float fTime, const NiBoxPrim& kBox0, const NiPoint3& kVelocity0, const NiBoxPrim& kBox1,
                        const NiPoint3& kVelocity1);

// The first-contact search on the fifteen axes: false when one separates them over the whole
// span. Otherwise the contact time (the latest entering time, 0 when none entered), the axis
// that gave it (0 for none, 1-3 box 0's faces, 4-6 box 1's faces, 7 + 3i + j the edge pair),
// the contact point built for that axis and the normal direction (not made unit). The time
// output is written as the axes are passed, also when the answer is false.
bool NiBoxBoxMovingFind(float fTime, const NiBoxPrim& kBox0, const NiPoint3& kVelocity0, const NiBoxPrim& kBox1,
                        const NiPoint3& kVelocity1, float& fContactTime, NiPoint3& kContactPoint, int& iAxis,
                        NiPoint3& kNormalDirection);
