/*
 * Checks that a graph of interpolators holding interpolators is finite and small enough to walk.
 * The two functions call each other: one expands a blend or look-at interpolator, the other judges
 * each held entry and descends only into those kinds. The first failure ends the whole walk.
 */
#include "engine/animation/NiInterpolatorNesting.h"

#include "engine/animation/NiBlendInterpolator.h"
#include "engine/animation/NiLookAtInterpolator.h"

#include <initializer_list>

namespace {

bool HeldWithinBounds(const NiInterpolator* pkHeld, const NiInterpolator* pkSelf, unsigned int uiDepth,
                      unsigned int& uiVisits)
{
    if (!pkHeld)
        return true;
    // Tested before the kind, so a direct hit on pkSelf is refused without descending.
    if (pkHeld == pkSelf)
        return false;
    // Interpolators that hold none end the path.
    if (!NiDynamicCast<NiBlendInterpolator>(pkHeld) && !NiDynamicCast<NiLookAtInterpolator>(pkHeld))
        return true;
    return NiInterpolatorNestingWithinBounds(pkHeld, pkSelf, uiDepth, uiVisits);
}

} // namespace

bool NiInterpolatorNestingWithinBounds(const NiInterpolator* pkFrom, const NiInterpolator* pkSelf, unsigned int uiDepth,
                                       unsigned int& uiVisits)
{
    // Depth 16 passes and 17 fails; visit 1024 passes and 1025 fails. The depth bound also ends a
    // cycle that never meets pkSelf. The visit counter is shared by reference across branches,
    // because depth alone would let shared children multiply the paths: two per level already give
    // 65536 paths at depth 16.
    if (uiDepth > NI_INTERPOLATOR_NESTING_MOST || ++uiVisits > NI_INTERPOLATOR_VISITS_MOST)
        return false;
    if (const NiBlendInterpolator* pkBlend = NiDynamicCast<NiBlendInterpolator>(pkFrom)) {
        for (uint8_t uc = 0; uc < pkBlend->GetArraySize(); ++uc)
            if (!HeldWithinBounds(pkBlend->GetInterpolator(uc), pkSelf, uiDepth + 1, uiVisits))
                return false;
    } else if (const NiLookAtInterpolator* pkLookAt = NiDynamicCast<NiLookAtInterpolator>(pkFrom)) {
        for (const NiInterpolator* pkHeld :
             {pkLookAt->GetTranslateInterpolator(), pkLookAt->GetRollInterpolator(), pkLookAt->GetScaleInterpolator()})
            if (!HeldWithinBounds(pkHeld, pkSelf, uiDepth + 1, uiVisits))
                return false;
    }
    return true;
}
