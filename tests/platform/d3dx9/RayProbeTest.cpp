/*
 * Checks the D3DX ray probes for a sphere, a box and a triangle, and the bounding sphere and box
 * of a point list, on shapes small enough to work out by hand. The three ray tests each loop over
 * a table of rays and print the row's name on a failure, so a new edge case is a new row. The
 * calls work on plain vectors in memory, so no device is created. The tests share no state and can
 * run in any order.
 */
#include <d3dx9mesh.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// One row for the sphere and box tests. The direction need not have unit length, and a zero
// direction is a valid row.
struct RayCase
{
    const char* what;
    D3DXVECTOR3 position;
    D3DXVECTOR3 direction;
    bool hits;
};

TEST(RayProbeTest, SphereProbeMeetsTheSolidSphereAheadOfTheRay)
{
    const D3DXVECTOR3 centre(0, 0, 0);
    const RayCase cases[] = {
        {"through the centre", D3DXVECTOR3(-5, 0, 0), D3DXVECTOR3(1, 0, 0), true},
        {"passing above", D3DXVECTOR3(-5, 2, 0), D3DXVECTOR3(1, 0, 0), false},
        // The sphere lies behind the start.
        {"pointing away", D3DXVECTOR3(5, 0, 0), D3DXVECTOR3(1, 0, 0), false},
        // A start inside is a hit whatever the direction.
        {"starting inside", D3DXVECTOR3(0.5f, 0, 0), D3DXVECTOR3(1, 0, 0), true},
        {"touching the surface", D3DXVECTOR3(-5, 1, 0), D3DXVECTOR3(1, 0, 0), true},
        // The direction's length does not matter.
        {"long direction", D3DXVECTOR3(-5, 0.5f, 0), D3DXVECTOR3(100, 0, 0), true},
        {"no direction, outside", D3DXVECTOR3(-5, 0, 0), D3DXVECTOR3(0, 0, 0), false},
        {"oblique hit", D3DXVECTOR3(-3, -3, 0), D3DXVECTOR3(1, 1, 0.1f), true},
    };
    // The probe returns a BOOL, and comparing it with FALSE first makes any nonzero value equal to
    // true. In the touching row the ray passes the centre at distance 1, exactly the radius, so a
    // strict comparison inside the probe would fail it.
    for (const RayCase& c : cases)
        EXPECT_EQ(D3DXSphereBoundProbe(&centre, 1.0f, &c.position, &c.direction) != FALSE, c.hits) << c.what;
}

TEST(RayProbeTest, BoxProbeMeetsTheSolidBoxAheadOfTheRay)
{
    const D3DXVECTOR3 low(-1, -1, -1), high(1, 1, 1);
    const RayCase cases[] = {
        {"straight through", D3DXVECTOR3(-5, 0, 0), D3DXVECTOR3(1, 0, 0), true},
        {"passing above", D3DXVECTOR3(-5, 2, 0), D3DXVECTOR3(1, 0, 0), false},
        {"pointing away", D3DXVECTOR3(-5, 0, 0), D3DXVECTOR3(-1, 0, 0), false},
        {"starting inside", D3DXVECTOR3(0, 0, 0), D3DXVECTOR3(0, -1, 0), true},
        // Edges belong to the box.
        {"along an edge", D3DXVECTOR3(-5, 1, 1), D3DXVECTOR3(1, 0, 0), true},
        // Parallel to a pair of faces and outside their slab.
        {"parallel outside", D3DXVECTOR3(0, 3, -5), D3DXVECTOR3(0, 0, 1), false},
        {"diagonal", D3DXVECTOR3(-4, -4, -4), D3DXVECTOR3(1, 1, 1), true},
        // Close past a corner: inside each slab at some point, never in all three at once.
        {"past a corner", D3DXVECTOR3(-3, 0, 0), D3DXVECTOR3(1, 1.6f, 0), false},
    };
    // The corner row in numbers: from x = -3 the ray is within the x slab for t from 2 to 4, but
    // with a y step of 1.6 it has left the y slab after t = 0.625. The two ranges do not overlap,
    // so it misses.
    for (const RayCase& c : cases)
        EXPECT_EQ(D3DXBoxBoundProbe(&low, &high, &c.position, &c.direction) != FALSE, c.hits) << c.what;
}

TEST(RayProbeTest, TriangleProbeGivesBarycentricsAndDistanceInDirectionUnits)
{
    const D3DXVECTOR3 p0(0, 0, 0), p1(1, 0, 0), p2(0, 1, 0);
    struct Case
    {
        const char* what;
        D3DXVECTOR3 position;
        D3DXVECTOR3 direction;
        bool hits;
        // Expected only for hits; the loop leaves a row that misses before these are compared. u
        // is the weight of p1 and v that of p2.
        float u, v, distance;
    };
    const Case cases[] = {
        {"from the front", D3DXVECTOR3(0.25f, 0.5f, -2), D3DXVECTOR3(0, 0, 1), true, 0.25f, 0.5f, 2},
        // No culling: the back side is hit the same way.
        {"from the back", D3DXVECTOR3(0.25f, 0.5f, 2), D3DXVECTOR3(0, 0, -1), true, 0.25f, 0.5f, 2},
        // The distance counts lengths of the direction as given.
        {"long direction", D3DXVECTOR3(0.25f, 0.5f, -2), D3DXVECTOR3(0, 0, 4), true, 0.25f, 0.5f, 0.5f},
        {"oblique", D3DXVECTOR3(0, 0, -1), D3DXVECTOR3(0.25f, 0.25f, 1), true, 0.25f, 0.25f, 1},
        {"on an edge", D3DXVECTOR3(0.5f, 0, -1), D3DXVECTOR3(0, 0, 1), true, 0.5f, 0, 1},
        {"on a corner", D3DXVECTOR3(0, 1, -1), D3DXVECTOR3(0, 0, 1), true, 0, 1, 1},
        {"outside the hypotenuse", D3DXVECTOR3(0.8f, 0.8f, -1), D3DXVECTOR3(0, 0, 1), false, 0, 0, 0},
        {"outside an edge", D3DXVECTOR3(-0.1f, 0.5f, -1), D3DXVECTOR3(0, 0, 1), false, 0, 0, 0},
        {"behind the start", D3DXVECTOR3(0.25f, 0.5f, 2), D3DXVECTOR3(0, 0, 1), false, 0, 0, 0},
        {"in the triangle's plane", D3DXVECTOR3(-1, 0.2f, 0), D3DXVECTOR3(1, 0, 0), false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // No hit in the table expects -1, so an output the call left unwritten fails the
        // comparisons below.
        FLOAT u = -1, v = -1, distance = -1;
        BOOL hit = D3DXIntersectTri(&p0, &p1, &p2, &c.position, &c.direction, &u, &v, &distance);
        ASSERT_EQ(hit != FALSE, c.hits) << c.what;
        if (!c.hits)
            continue;
        EXPECT_NEAR(u, c.u, 1e-6f) << c.what;
        EXPECT_NEAR(v, c.v, 1e-6f) << c.what;
        EXPECT_NEAR(distance, c.distance, 1e-6f) << c.what;
        // The point both ways round is the same.
        D3DXVECTOR3 onTriangle = p0 + (p1 - p0) * u + (p2 - p0) * v;
        // For the long direction this is z = -2 + 4 * 0.5 = 0, the triangle's plane. It would fail
        // if the distance were measured in world units, which would give 2.
        D3DXVECTOR3 onRay = c.position + c.direction * distance;
        EXPECT_NEAR(onTriangle.x, onRay.x, 1e-5f) << c.what;
        EXPECT_NEAR(onTriangle.y, onRay.y, 1e-5f) << c.what;
        EXPECT_NEAR(onTriangle.z, onRay.z, 1e-5f) << c.what;
    }
}

TEST(RayProbeTest, BoundingVolumesOfStridedPoints)
{
    // Points 16 bytes apart, as in a vertex with one more float.
    struct Vertex
    {
        D3DXVECTOR3 position;
        float extra;
    };
    // The 9 lies outside the range of the coordinates, so a call that stepped by 12 bytes instead
    // of the stride would read it as a position and spoil the results.
    const Vertex vertices[] = {
        {D3DXVECTOR3(1, 0, 0), 9}, {D3DXVECTOR3(-1, 0, 0), 9}, {D3DXVECTOR3(0, 3, 0), 9}, {D3DXVECTOR3(0, -3, 4), 9}};
    D3DXVECTOR3 centre, low, high;
    FLOAT radius = 0;
    ASSERT_EQ(D3DXComputeBoundingSphere(&vertices[0].position, 4, sizeof(Vertex), &centre, &radius), D3D_OK);
    EXPECT_NEAR(centre.x, 0, 1e-6f);
    EXPECT_NEAR(centre.y, 0, 1e-6f);
    // The centre is the mean of the points, z = (0 + 0 + 0 + 4) / 4 = 1. The middle of the box
    // would be z = 2.
    EXPECT_NEAR(centre.z, 1, 1e-6f);
    EXPECT_NEAR(radius, std::sqrt(9.0f + 9.0f), 1e-5f); // (0, -3, 4) from (0, 0, 1)
    ASSERT_EQ(D3DXComputeBoundingBox(&vertices[0].position, 4, sizeof(Vertex), &low, &high), D3D_OK);
    // Exact comparison works here because the corners are components taken from the points, with
    // no arithmetic that rounds.
    EXPECT_EQ(low, D3DXVECTOR3(-1, -3, 0));
    EXPECT_EQ(high, D3DXVECTOR3(1, 3, 4));
    // A stride shorter than a point, or no points, is refused.
    EXPECT_EQ(D3DXComputeBoundingBox(&vertices[0].position, 4, 8, &low, &high), D3DERR_INVALIDCALL);
    // The stride is valid here, so the count of zero is the reason for the refusal.
    EXPECT_EQ(D3DXComputeBoundingSphere(&vertices[0].position, 0, sizeof(Vertex), &centre, &radius),
              D3DERR_INVALIDCALL);
}

} // namespace
