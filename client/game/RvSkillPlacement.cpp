/*
 * Turns directions into rotations, drops points onto the field by a ray, and converts times to
 * ticks, each call working from its arguments or a fresh task lookup.
 */
#include "client/game/RvSkillPlacement.h"

#include "client/game/RvFieldInfoTask.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/graphics/KvWorldRenderer.h"

#include <cmath>
#include <cstdint>
#include <limits>

NiMatrix3 RvFacingRotation(const NiPoint3& kDirection)
{
    const NiPoint3 kUp(0.0f, 0.0f, 1.0f);
    NiPoint3 kForward = kDirection;
    const float fLength = kForward.Length();
    // The length checks avoid a division by zero; a vertical direction leaves the side column
    // zero. Direction (0, 2, 0) gives the columns (-1, 0, 0), (0, -1, 0) and (0, 0, 1).
    if (fLength > 0.0f)
        kForward = kForward * (1.0f / fLength);
    NiPoint3 kSide = kForward.Cross(kUp);
    const float fSide = kSide.Length();
    if (fSide > 0.0f)
        kSide = kSide * (1.0f / fSide);
    NiMatrix3 kRotation;
    kRotation.SetCol(0, kSide * -1.0f);
    kRotation.SetCol(1, kForward * -1.0f);
    kRotation.SetCol(2, kUp);
    return kRotation;
}

NiPoint3 RvDropToGround(KvWorldRenderer* pkScene, const NiPoint3& kPoint)
{
    if (!pkScene)
        return kPoint;
    const NiPoint3 kStart(kPoint.x, kPoint.y, kPoint.z + 10000.0f);
    NiPoint3 kHit;
    if (!pkScene->RaycastDown(&kStart, 20000.0f, &kHit, nullptr))
        return kPoint;
    return NiPoint3(kPoint.x, kPoint.y, kHit.z);
}

uint32_t RvTicksOf(double dMilliseconds)
{
    // Written as a negation so that NaN, which fails every comparison, also ends here. Casting an
    // out-of-range double would be undefined.
    if (!(dMilliseconds > 0.0))
        return 0;
    if (dMilliseconds >= static_cast<double>(std::numeric_limits<uint32_t>::max()))
        return std::numeric_limits<uint32_t>::max();
    return static_cast<uint32_t>(dMilliseconds);
}

KvWorldRenderer* RvFieldScene()
{
    RvFieldInfoTask* pkField = RvFindTask<RvFieldInfoTask>(RvFieldInfoTask::TYPE_ID);
    return pkField ? pkField->GetFieldSystem() : nullptr;
}
