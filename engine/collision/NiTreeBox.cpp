/*
 * Keeps a tree node's box in world space and answers ray and moving-box queries about it. The
 * queries read the world box alone, so UpdateWorld has to run after a transform change and before
 * them. The two ray methods share one slab routine. The moving tests take a velocity from both
 * trees but the time span from this box's tree, so m_pkTree must be set on both boxes.
 */
#include "engine/collision/NiTreeBox.h"

#include "engine/collision/NiBoxBoxIntersect.h"
#include "engine/collision/NiTriBoxTree.h"
#include "engine/system/NiTransform.h"

#include <cfloat>
#include <cmath>

void NiTreeBox::UpdateWorld(const NiTransform& kTransform)
{
    m_kWorld.m_kCenter = kTransform * m_kModel.m_kCenter;
    for (int i = 0; i < 3; ++i) {
        m_kWorld.m_akAxis[i] = kTransform.m_Rotate * m_kModel.m_akAxis[i];
        m_kWorld.m_afExtent[i] = kTransform.m_fScale * m_kModel.m_afExtent[i];
    }
}

NiPoint3 NiTreeBox::SurfaceNormal(const NiPoint3& kPoint) const
{
    const float* e = m_kWorld.m_afExtent;
    // Flatness is judged by a half extent's share of the diagonal. A box thin along one axis, such
    // as a triangle leaf's, returns that axis, which also avoids dividing by a tiny square below.
    NiPoint3 kQ = NiPoint3(e[0], e[1], e[2]).UnitVector();
    if (kQ.x < 0.0001f)
        return m_kWorld.m_akAxis[0];
    if (kQ.y < 0.0001f)
        return m_kWorld.m_akAxis[1];
    if (kQ.z < 0.0001f)
        return m_kWorld.m_akAxis[2];
    // Otherwise the normal is that of an ellipsoid with the box's proportions, so it blends the
    // axes instead of picking one face. Offset (1, 2, 0) with half extents (1, 2, 2) gives (1,
    // 0.5, 0) before normalising.
    NiPoint3 kD = kPoint - m_kWorld.m_kCenter;
    NiPoint3 kNormal;
    for (int i = 0; i < 3; ++i)
        kNormal += m_kWorld.m_akAxis[i] * ((kD * m_kWorld.m_akAxis[i]) / (e[i] * e[i]));
    kNormal.Normalize();
    return kNormal;
}

namespace {

// The slab method over the three axes; the axes that last raised the near and lowered the
// far parameter (-1 for none).
bool RaySlabs(const NiBoxPrim& kBox, const NiPoint3& kOrigin, const NiPoint3& kDirection, float& fNear, float& fFar,
              int& iNearAxis, int& iFarAxis)
{
    fNear = -FLT_MAX;
    fFar = FLT_MAX;
    iNearAxis = -1;
    iFarAxis = -1;
    for (int i = 0; i < 3; ++i) {
        float fE = std::fabs(kBox.m_afExtent[i]);
        float fN = kDirection * kBox.m_akAxis[i];
        float fC = (kBox.m_kCenter - kOrigin) * kBox.m_akAxis[i];
        // A centre 5 along a unit direction with half extent 1 gives 6 and 4, swapped to near 4
        // and far 6. A nearly parallel ray skips the division and just has to run between the two
        // faces.
        if (std::fabs(fN) > 1e-7f) {
            float fT1 = (fC + fE) / fN;
            float fT2 = (fC - fE) / fN;
            if (fT1 > fT2) {
                float fSwap = fT1;
                fT1 = fT2;
                fT2 = fSwap;
            }
            if (fT1 > fNear) {
                fNear = fT1;
                iNearAxis = i;
            }
            if (fT2 < fFar) {
                fFar = fT2;
                iFarAxis = i;
            }
            if (fNear > fFar || fFar < 0.0f)
                return false;
        } else if (std::fabs(fC) > fE) {
            return false;
        }
    }
    return true;
}

} // namespace

bool NiTreeBox::RayHits(const NiPoint3& kOrigin, const NiPoint3& kDirection) const
{
    float fNear, fFar;
    int iNear, iFar;
    return RaySlabs(m_kWorld, kOrigin, kDirection, fNear, fFar, iNear, iFar);
}

bool NiTreeBox::RayEntry(const NiPoint3& kOrigin, const NiPoint3& kDirection, float& fDistance,
                         NiPoint3& kNormal) const
{
    float fNear, fFar;
    int iNear, iFar;
    if (!RaySlabs(m_kWorld, kOrigin, kDirection, fNear, fFar, iNear, iFar))
        return false;
    int iAxis;
    // A near value of 0 or less means the origin is already inside, so the exit face is used.
    if (fNear > 0.0f) {
        fDistance = fNear;
        iAxis = iNear;
    } else {
        fDistance = fFar;
        iAxis = iFar;
    }
    // A zero direction sets no axis in RaySlabs, even when the origin is inside.
    if (iAxis < 0)
        return false;
    kNormal = m_kWorld.m_akAxis[iAxis];
    if (kNormal * kDirection > 0.0f)
        kNormal = -kNormal;
    return true;
}

bool NiTreeBox::MovingOverlap(const NiTreeBox& kOther) const
{
    return NiBoxBoxMovingTest(m_pkTree->GetTime(), m_kWorld, m_pkTree->GetVelocity(), kOther.m_kWorld,
                              kOther.m_pkTree->GetVelocity());
}

bool NiTreeBox::MovingContact(const NiTreeBox& kOther, float& fTime, NiPoint3& kPoint) const
{
    int iAxis;
    NiPoint3 kDirection;
    return NiBoxBoxMovingFind(m_pkTree->GetTime(), m_kWorld, m_pkTree->GetVelocity(), kOther.m_kWorld,
                              kOther.m_pkTree->GetVelocity(), fTime, kPoint, iAxis, kDirection);
}
