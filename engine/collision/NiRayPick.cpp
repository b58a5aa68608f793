/*
 * Walks a scene subtree along a ray and adds a record to the query for each accepted hit.
 * PickObject is the entry and the recursion point: it rejects by culling flag and bounding sphere,
 * then passes nodes to PickNode and triangle geometry to PickGeometry. Geometry hits come from
 * ForEachTriangleHit, which moves the ray into model space and calls back per triangle, so
 * PickGeometry and the yes-or-no RayHitsGeometry share one loop. The query carries both the
 * settings and the results, and its modes decide how early the walk ends.
 */
#include "engine/collision/NiRayPick.h"

#include "engine/collision/NiBoundingVolume.h"
#include "engine/collision/NiPickQuery.h"
#include "engine/scene/NiNode.h"
#include "engine/scene/NiSwitchNode.h"
#include "engine/scene/NiTriBasedGeom.h"

namespace {

// Weighted sum of three per-vertex values with the barycentric weights of a hit.
template <class T> T Interpolate(const T* pkValues, const uint16_t* pusIndex, float fU, float fV)
{
    // The first vertex gets what the other two leave: fU 0.25 and fV 0.25 give it 0.5, so the
    // weights sum to 1.
    return pkValues[pusIndex[0]] * (1.0f - fU - fV) + pkValues[pusIndex[1]] * fU + pkValues[pusIndex[2]] * fV;
}

NiColorA InterpolateColor(const NiColorA* pkColors, const uint16_t* pusIndex, float fU, float fV)
{
    float fW = 1.0f - fU - fV;
    const NiColorA& kA = pkColors[pusIndex[0]];
    const NiColorA& kB = pkColors[pusIndex[1]];
    const NiColorA& kC = pkColors[pusIndex[2]];
    return NiColorA(kA.r * fW + kB.r * fU + kC.r * fV, kA.g * fW + kB.g * fU + kC.g * fV,
                    kA.b * fW + kB.b * fU + kC.b * fV, kA.a * fW + kB.a * fU + kC.a * fV);
}

NiPoint2 InterpolateUV(const NiPoint2* pkUV, const uint16_t* pusIndex, float fU, float fV)
{
    float fW = 1.0f - fU - fV;
    const NiPoint2& kA = pkUV[pusIndex[0]];
    const NiPoint2& kB = pkUV[pusIndex[1]];
    const NiPoint2& kC = pkUV[pusIndex[2]];
    return NiPoint2(kA.x * fW + kB.x * fU + kC.x * fV, kA.y * fW + kB.y * fU + kC.y * fV);
}

} // namespace

bool NiRayPick::PickObject(const NiPoint3& kOrigin, const NiPoint3& kDirection, NiPickQuery& kQuery,
                           NiAVObject* pkObject)
{
    if (!pkObject)
        return false;
    if (kQuery.m_bSkipAppCulled && pkObject->GetAppCulled())
        return false;
    // A miss here prunes the whole subtree, so a node's world bound must enclose its children and
    // be up to date before a pick.
    if (!RayHitsBound(pkObject, kOrigin, kDirection))
        return false;
    if (NiNode* pkNode = NiDynamicCast<NiNode>(pkObject))
        return PickNode(kOrigin, kDirection, kQuery, pkNode);
    if (NiTriBasedGeom* pkGeometry = NiDynamicCast<NiTriBasedGeom>(pkObject))
        return PickGeometry(kOrigin, kDirection, kQuery, pkGeometry);
    // Objects that are neither nodes nor triangle geometry are never recorded, even when the ray
    // meets their bound.
    return false;
}

bool NiRayPick::PickNode(const NiPoint3& kOrigin, const NiPoint3& kDirection, NiPickQuery& kQuery, NiNode* pkNode)
{
    // For a first-hit bounds query the node itself is the answer and its children are not visited.
    // This precedes the switch test, so a switch node is recorded whatever its active index. With
    // PICK_ALL the walk goes on down to the geometry.
    if (kQuery.m_eIntersectMode == NiPickQuery::TEST_BOUNDS && kQuery.m_ePickMode == NiPickQuery::PICK_FIRST)
        return kQuery.AddResult(new NiPickResult(pkNode));
    if (NiSwitchNode* pkSwitch = NiDynamicCast<NiSwitchNode>(pkNode))
        return PickSwitchNode(kOrigin, kDirection, kQuery, pkSwitch);

    bool bHit = false;
    for (unsigned int i = 0; i < pkNode->GetArrayCount(); ++i) {
        // Tested before each child, so once an unsorted first-hit query has its result no further
        // sibling is entered.
        if (kQuery.StopsAtFirstResult())
            return true;
        // A reference keeps the child while its subtree is walked.
        NiAVObjectPtr spChild = pkNode->GetAt(i);
        if (spChild && PickObject(kOrigin, kDirection, kQuery, spChild))
            bHit = true;
    }
    return bHit;
}

bool NiRayPick::PickSwitchNode(const NiPoint3& kOrigin, const NiPoint3& kDirection, NiPickQuery& kQuery,
                               NiSwitchNode* pkSwitch)
{
    int iIndex = pkSwitch->GetIndex();
    // A negative index means no active child; it must be ruled out before the cast below turns it
    // into a large unsigned number.
    if (iIndex < 0)
        return false;
    if (kQuery.StopsAtFirstResult())
        return true;
    if (static_cast<unsigned int>(iIndex) >= pkSwitch->GetArrayCount())
        return false;
    NiAVObjectPtr spChild = pkSwitch->GetAt(static_cast<unsigned int>(iIndex));
    return spChild && PickObject(kOrigin, kDirection, kQuery, spChild);
}

namespace {

// The ray against every triangle of the geometry, in model space: kHit(triangle, indices,
// point, t, u, v) for each triangle met, until it answers true (stop). Whether it stopped.
template <class Hit>
bool ForEachTriangleHit(const NiPoint3& kOrigin, const NiPoint3& kDirection, NiTriBasedGeom* pkGeometry,
                        bool bFrontOnly, Hit&& kHit)
{
    const NiTransform& kWorld = pkGeometry->GetWorldTransform();
    // A zero scale collapses the geometry to a point and has no inverse.
    if (kWorld.m_fScale == 0.0f)
        return false;
    float fInvScale = 1.0f / kWorld.m_fScale;
    NiPoint3 kModelOrigin = NiPoint3::MultiplyTransposed(kWorld.m_Rotate, kOrigin - kWorld.m_Translate) * fInvScale;
    // The direction is scaled like the origin and not normalised, so t is the same in model and
    // world space and distances compare across geometries. At scale 2, a hit 10 units away along a
    // unit direction is 5 model units away, the model direction has length 0.5, and t is again 10.
    NiPoint3 kModelDirection = NiPoint3::MultiplyTransposed(kWorld.m_Rotate, kDirection) * fInvScale;

    NiGeometryData* pkData = pkGeometry->GetModelData();
    unsigned int uiVertices = pkData ? pkData->GetVertexCount() : 0;
    unsigned int uiTriangles = pkGeometry->GetTriangleCount();
    for (unsigned int i = 0; i < uiTriangles; ++i) {
        uint16_t ausIndex[3];
        if (!pkGeometry->GetTriangleIndices(i, ausIndex[0], ausIndex[1], ausIndex[2]))
            continue;
        const NiPoint3* pkVertex = pkData ? pkData->GetVertices() : nullptr;
        if (!pkVertex)
            break;
        // Indices from a file are not trusted to stay within the vertices.
        if (ausIndex[0] >= uiVertices || ausIndex[1] >= uiVertices || ausIndex[2] >= uiVertices)
            continue;
        NiPoint3 kPoint;
        float fT, fU, fV;
        if (!NiRayPick::RayTriangle(kModelOrigin, kModelDirection, pkVertex[ausIndex[0]], pkVertex[ausIndex[1]],
                                    pkVertex[ausIndex[2]], bFrontOnly, kPoint, fT, fU, fV))
            continue;
        // The callback's answer controls the loop: true ends it, false goes on to the next
        // triangle.
        if (kHit(i, ausIndex, kPoint, fT, fU, fV))
            return true;
    }
    return false;
}

} // namespace

bool NiRayPick::PickGeometry(const NiPoint3& kOrigin, const NiPoint3& kDirection, NiPickQuery& kQuery,
                             NiTriBasedGeom* pkGeometry)
{
    if (kQuery.m_eIntersectMode == NiPickQuery::TEST_BOUNDS)
        return kQuery.AddResult(new NiPickResult(pkGeometry));

    const NiTransform& kWorld = pkGeometry->GetWorldTransform();
    bool bWorld = kQuery.m_eCoordinates == NiPickQuery::WORLD_SPACE;
    NiGeometryData* pkData = pkGeometry->GetModelData();
    bool bHit = false;
    bool bStopped = ForEachTriangleHit(
        kOrigin, kDirection, pkGeometry, kQuery.m_bFrontFacesOnly,
        [&](unsigned int i, const uint16_t* ausIndex, const NiPoint3& kPoint, float fT, float fU, float fV) {
            // pkData cannot be null here, since the loop reports a hit only after it has found
            // vertices.
            const NiPoint3* pkVertex = pkData->GetVertices();
            NiPickResult* pkResult = new NiPickResult(pkGeometry);
            pkResult->m_kIntersect = bWorld ? kWorld * kPoint : kPoint;
            // This is t, counted in lengths of the direction vector: with a direction of length 2,
            // a hit 10 units away is stored as 5. Pass a unit direction to get true distances.
            pkResult->m_fDistance = fT;
            pkResult->m_usTriangleIndex = static_cast<uint16_t>(i);
            for (int k = 0; k < 3; ++k)
                pkResult->m_ausVertexIndex[k] = ausIndex[k];
            const NiPoint2* pkUV = pkData->GetTextureSet(0);
            if (kQuery.m_bWantTexCoords && pkUV)
                pkResult->m_kTexture = InterpolateUV(pkUV, ausIndex, fU, fV);
            if (kQuery.m_bWantNormal) {
                const NiPoint3* pkNormals = pkData->GetNormals();
                NiPoint3 kNormal;
                // Without stored normals a smooth request falls back to the face normal, the cross
                // product of the two edges from the first vertex.
                if (kQuery.m_bWantSmoothNormal && pkNormals)
                    kNormal = Interpolate(pkNormals, ausIndex, fU, fV);
                else
                    kNormal = (pkVertex[ausIndex[1]] - pkVertex[ausIndex[0]])
                                  .Cross(pkVertex[ausIndex[2]] - pkVertex[ausIndex[0]]);
                kNormal.Normalize();
                // Rotation alone is enough: the scale is uniform and the normal already has unit
                // length.
                pkResult->m_kNormal = bWorld ? kWorld.m_Rotate * kNormal : kNormal;
            }
            if (kQuery.m_bWantColor) {
                const NiColorA* pkColors = pkData->GetColors();
                // Geometry without vertex colours reports opaque white.
                pkResult->m_kColor = pkColors ? InterpolateColor(pkColors, ausIndex, fU, fV) : NiColorA(1, 1, 1, 1);
            }
            // A failed AddResult has already deleted the record, so it must not be touched again;
            // the walk carries on without it.
            if (!kQuery.AddResult(pkResult))
                return false;
            bHit = true;
            // Stopping early is right only for unsorted first-hit queries. With sorting, every
            // triangle must be gathered so that Pick can choose the nearest.
            return kQuery.m_ePickMode == NiPickQuery::PICK_FIRST && kQuery.m_eSortMode == NiPickQuery::SORT_NONE;
        });
    return bHit || bStopped;
}

bool NiRayPick::RayHitsGeometry(const NiPoint3& kOrigin, const NiPoint3& kDirection, NiTriBasedGeom* pkGeometry,
                                bool bFrontOnly)
{
    if (!pkGeometry || !RayHitsBound(pkGeometry, kOrigin, kDirection))
        return false;
    return ForEachTriangleHit(kOrigin, kDirection, pkGeometry, bFrontOnly,
                              [](unsigned int, const uint16_t*, const NiPoint3&, float, float, float) { return true; });
}

bool NiRayPick::RayHitsBound(const NiAVObject* pkObject, const NiPoint3& kOrigin, const NiPoint3& kDirection)
{
    const NiBoundSphere& kBound = pkObject->GetWorldBound();
    NiPoint3 kW = kOrigin - kBound.m_kCenter;
    float fC = kW.SqrLength() - kBound.m_fRadius * kBound.m_fRadius;
    // An origin inside or on the sphere counts as a hit whatever the direction.
    if (fC <= 0.0f)
        return true;
    float fB = kW * kDirection;
    // From outside, a direction that does not lead towards the centre cannot reach the sphere.
    if (fB >= 0.0f)
        return false;
    // The discriminant test of the ray-sphere quadratic, valid for directions of any length. With
    // radius 1, direction (-1,0,0) and kW (3,1,0), fC is 9 and fB is -3, so 9 <= 9 is a grazing
    // hit; with kW (3,2,0), 12 <= 9 fails.
    return kDirection.SqrLength() * fC <= fB * fB;
}

// The Möller-Trumbore test. The limits are compared with values still multiplied by the
// determinant, so the division happens only for accepted hits. For the triangle (0,0,0), (1,0,0),
// (0,1,0), origin (0.25,0.25,1) and direction (0,0,-1), the determinant is 1, u and v are 0.25 and
// t is 1. The output arguments are written only when the result is true.
bool NiRayPick::RayTriangle(const NiPoint3& kOrigin, const NiPoint3& kDirection, const NiPoint3& kV0,
                            const NiPoint3& kV1, const NiPoint3& kV2, bool bFrontOnly, NiPoint3& kPoint, float& fT,
                            float& fU, float& fV)
{
    NiPoint3 kE1 = kV1 - kV0;
    NiPoint3 kE2 = kV2 - kV0;
    NiPoint3 kP = kDirection.Cross(kE2);
    float fDet = kP * kE1;
    NiPoint3 kS = kOrigin - kV0;
    float fUP, fVP, fTP;
    // A positive determinant means the ray runs against the normal E1 x E2, which makes this the
    // front side.
    if (fDet >= 0.00001f) {
        fUP = kS * kP;
        if (fUP < 0.0f || fUP > fDet)
            return false;
        NiPoint3 kQ = kS.Cross(kE1);
        fVP = kDirection * kQ;
        if (fVP < 0.0f || fUP + fVP > fDet)
            return false;
        fTP = kE2 * kQ;
        if (fTP < 0.0f)
            return false;
    } else if (fDet <= -0.00001f && !bFrontOnly) {
        // From behind, the determinant and all the scaled values change sign, so each comparison
        // is reversed.
        fUP = kS * kP;
        if (fUP > 0.0f || fUP < fDet)
            return false;
        NiPoint3 kQ = kS.Cross(kE1);
        fVP = kDirection * kQ;
        if (fVP > 0.0f || fUP + fVP < fDet)
            return false;
        fTP = kE2 * kQ;
        if (fTP > 0.0f)
            return false;
    } else {
        return false;
    }
    float fInv = 1.0f / fDet;
    fU = fUP * fInv;
    fV = fVP * fInv;
    fT = fTP * fInv;
    kPoint = kOrigin + kDirection * fT;
    return true;
}

// Nothing else here refers to this object; maybe_unused keeps the compiler from warning about it.
[[maybe_unused]] static const NiCollisionLibraryHooks g_kNiRayPickHooks;
