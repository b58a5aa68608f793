#pragma once
// The row vector times a 3x3 matrix stored row by row (for a rotation, its inverse rotation):
// the sound code brings positions into the listener's frame with it. Source and destination
// may be the same vector.

#include "engine/system/NiPoint3.h"

NiPoint3* TransformByMatrix3(NiPoint3* pkDestination, const NiPoint3* pkSource, const float afMatrix[9]);
