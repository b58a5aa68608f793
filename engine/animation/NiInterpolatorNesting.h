#pragma once
// Interpolators that hold interpolators: blends their items, look-at interpolators their
// translation, roll and scale. Every walk over them (update, collapse, save, copy) goes down
// what they hold, so a file whose interpolators would hold themselves, directly or through
// others, or nest past these bounds, is refused.

class NiInterpolator;

inline constexpr unsigned int NI_INTERPOLATOR_NESTING_MOST = 16;
inline constexpr unsigned int NI_INTERPOLATOR_VISITS_MOST = 1024;

// False when what pkFrom holds, at any depth, reaches pkSelf or goes past the bounds (every
// path counted); uiDepth is pkFrom's own.
bool NiInterpolatorNestingWithinBounds(const NiInterpolator* pkFrom, const NiInterpolator* pkSelf, unsigned int uiDepth,
                                       unsigned int& uiVisits);
