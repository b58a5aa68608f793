/*
 * Exercises scene geometry end to end: bounds, streaming, drawing, copying, ownership of arrays
 * and clean-up after failed allocations. Small builders make one data block of each kind, and
 * AllGeometryKinds wraps them in geometries so that the streaming, drawing and allocation tests
 * can loop over the same table. Subclasses that override SaveBinary or GetModelDataClass produce
 * records the normal setters and constructors would not, and GeometryLoads tells whether the
 * engine takes them back. Expected values are worked out by hand from the builders' numbers, so
 * changing a builder means rechecking the tests that use it. Renderer calls are observed through
 * the call list of GeometryTestFrame's renderer.
 */
#include "engine/scene/NiGeometry.h"

#include "engine/scene/NiAmbientLight.h"
#include "engine/scene/NiCollisionObject.h"
#include "engine/scene/NiLines.h"
#include "engine/scene/NiMaterialProperty.h"
#include "engine/scene/NiNode.h"
#include "engine/scene/NiParticles.h"
#include "engine/scene/NiScreenElements.h"
#include "engine/scene/NiTriShape.h"
#include "engine/scene/NiTriShapeDynamicData.h"
#include "engine/scene/NiTriStrips.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiTimeController.h"

#include "GeometryTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace nigeometry_test {

using talveri::test::GeometryArray;
using talveri::test::GeometryLoads;
using talveri::test::GeometryRoundTrip;
using talveri::test::GeometrySphereShape;
using talveri::test::GeometryTestFrame;
using talveri::test::GeometryTriangleData;

// Compares component by component with a tolerance, since bounds and normals come out of float
// arithmetic. The checks are non-fatal, so a failing x does not hide what y and z were.
void ExpectNear(const NiPoint3& kActual, const NiPoint3& kExpected, float fTolerance = 1e-5f)
{
    EXPECT_NEAR(kActual.x, kExpected.x, fTolerance);
    EXPECT_NEAR(kActual.y, kExpected.y, fTolerance);
    EXPECT_NEAR(kActual.z, kExpected.z, fTolerance);
}

// A unit quad in z = 0 with every array: normals, colours and two texture sets.
NiTriShapeDataPtr FullQuadData()
{
    // The arrays come from the geometry allocator because the data object takes them over and
    // frees them later; a stack array or a shared one could not be passed here.
    NiPoint3* pkVertex =
        GeometryArray<NiPoint3>({NiPoint3(0, 0, 0), NiPoint3(1, 0, 0), NiPoint3(1, 1, 0), NiPoint3(0, 1, 0)});
    NiPoint3* pkNormal =
        GeometryArray<NiPoint3>({NiPoint3::UNIT_Z, NiPoint3::UNIT_Z, NiPoint3::UNIT_Z, NiPoint3::UNIT_Z});
    NiColorA* pkColor = GeometryArray<NiColorA>(
        {NiColorA(1, 0, 0, 1), NiColorA(0, 1, 0, 1), NiColorA(0, 0, 1, 1), NiColorA(1, 1, 1, 0.5f)});
    // Texture sets lie one after the other, four entries each for four vertices. Set 1 therefore
    // starts at entry 4, and its third coordinate is entry 4 + 2 = 6, which is (2, 2). Set 1 is
    // set 0 doubled so that a mix-up between the sets shows.
    NiPoint2* pkTexture = GeometryArray<NiPoint2>({NiPoint2(0, 0), NiPoint2(1, 0), NiPoint2(1, 1), NiPoint2(0, 1),
                                                   NiPoint2(0, 0), NiPoint2(2, 0), NiPoint2(2, 2), NiPoint2(0, 2)});
    // The first 2 is the number of texture sets, the later one the number of triangles; the index
    // list must then hold 2 x 3 = 6 entries.
    NiTriShapeDataPtr spData =
        new NiTriShapeData(4, pkVertex, pkNormal, pkColor, pkTexture, 2, NiGeometryData::NBT_METHOD_NONE, 2,
                           GeometryArray<uint16_t>({0, 1, 2, 0, 2, 3}));
    // Neither value is left at what the constructor gives, so that the round-trip test has
    // explicit flags to look for.
    spData->SetKeepFlags(NiGeometryData::KEEP_XYZ | NiGeometryData::KEEP_INDICES);
    spData->SetConsistency(NiGeometryData::STATIC);
    return spData;
}

// Strips of lengths 5 and 4 over nine vertices in a row.
NiTriStripsDataPtr TwoStripsData()
{
    NiPoint3* pkVertex = NiAllocGeometryArray<NiPoint3>(9);
    // Integer division and remainder lay the points in a zigzag: 0 is (0, 0), 1 is (0, 1), 2 is
    // (1, 0), 3 is (1, 1), up to 8 at (4, 0).
    for (unsigned int i = 0; i < 9; ++i)
        pkVertex[i] = NiPoint3(float(i / 2), float(i % 2), 0.0f);
    // The 2 here counts strips, not triangles as it does for NiTriShapeData. A strip of n indices
    // holds n - 2 triangles, so lengths 5 and 4 give 3 + 2 = 5 triangles and take up all nine
    // indices.
    return new NiTriStripsData(9, pkVertex, nullptr, nullptr, nullptr, 0, NiGeometryData::NBT_METHOD_NONE, 2,
                               GeometryArray<uint16_t>({5, 4}), GeometryArray<uint16_t>({0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

NiParticlesDataPtr TwoParticlesData()
{
    // Radii 1 and 2 pair with sizes 0.5 and 1.5, so the products are 0.5 and 3. The bounds test
    // relies on the larger product being 3.
    return new NiParticlesData(2, GeometryArray<NiPoint3>({NiPoint3(0, 0, 0), NiPoint3(4, 0, 0)}), nullptr,
                               GeometryArray<NiColorA>({NiColorA::WHITE, NiColorA(1, 0, 0, 1)}),
                               GeometryArray<float>({1.0f, 2.0f}), GeometryArray<float>({0.5f, 1.5f}),
                               GeometryArray<float>({0.0f, 1.0f}));
}

NiLinesDataPtr ThreePointLinesData()
{
    return new NiLinesData(3, GeometryArray<NiPoint3>({NiPoint3(0, 0, 0), NiPoint3(1, 0, 0), NiPoint3(1, 1, 0)}),
                           GeometryArray<NiColorA>({NiColorA::WHITE, NiColorA::WHITE, NiColorA::BLACK}), nullptr, 0,
                           GeometryArray<uint8_t>({1, 0, 1}));
}

NiScreenElementsDataPtr OneRectangleData()
{
    NiScreenElementsDataPtr spData = new NiScreenElementsData(false, true, 1);
    // Insert returns the polygon's index, which the later setters need. Its argument is the vertex
    // count, four for a rectangle.
    int iPolygon = spData->Insert(4);
    spData->SetRectangle(iPolygon, 0.25f, 0.25f, 0.5f, 0.5f);
    spData->SetTextureCoordRect(iPolygon, 0, 0.0f, 0.0f, 1.0f, 1.0f);
    // Setting the rectangle moves vertices, and a bound follows its vertices when it is
    // recomputed, so this comes after the last change.
    spData->UpdateBound();
    return spData;
}

// One geometry of each kind, with its data.
struct GeometryKind
{
    // Label for SCOPED_TRACE, so that a failure inside a loop names the kind it happened on.
    const char* pcWhat;
    // A factory rather than a ready object: each test gets a fresh geometry with its own data and
    // may alter it without touching the next test or kind.
    std::function<NiGeometryPtr()> kMake;
    // The name the test renderer logs when this kind is drawn. Kinds can share one: screen
    // elements and dynamic shapes are drawn through RenderShape just as plain triangle shapes are.
    const char* pcRenderCall;
};

// A kind added to this table is picked up by the round-trip, immediate-drawing and
// allocation-failure tests without further change.
std::vector<GeometryKind> AllGeometryKinds()
{
    return {
        {"triangle shape", [] { return NiGeometryPtr(new NiTriShape(FullQuadData())); }, "RenderShape"},
        {"triangle strips", [] { return NiGeometryPtr(new NiTriStrips(TwoStripsData())); }, "RenderTristrips"},
        {"particles", [] { return NiGeometryPtr(new NiParticles(TwoParticlesData())); }, "RenderParticles"},
        {"lines", [] { return NiGeometryPtr(new NiLines(ThreePointLinesData())); }, "RenderLines"},
        {"screen elements", [] { return NiGeometryPtr(new NiScreenElements(OneRectangleData())); }, "RenderShape"},
        {"dynamic shape",
         [] {
             NiTriShapeDynamicDataPtr spData = new NiTriShapeDynamicData(
                 3, GeometryArray<NiPoint3>({NiPoint3(0, 0, 0), NiPoint3(1, 0, 0), NiPoint3(0, 1, 0)}), nullptr,
                 nullptr, nullptr, 0, NiGeometryData::NBT_METHOD_NONE, 1, GeometryArray<uint16_t>({0, 1, 2}));
             // Two of three vertices and none of one triangle are active, so the active counts
             // differ from the array sizes. A load that took the array sizes for the active counts
             // would give 3 instead of 2 and fail the round-trip test. It also shows that a draw
             // call is still made with no active triangle.
             spData->SetActiveVertexCount(2);
             spData->SetActiveTriangleCount(0);
             return NiGeometryPtr(new NiTriShape(spData));
         },
         "RenderShape"},
    };
}

// Counts the draws it is told of.
class GeometryTestController : public NiTimeController
{
public:
    // The flag is what ChangesGeometryData answers, and so decides whether the controller makes
    // its target's data volatile.
    explicit GeometryTestController(bool bChangesData = false) : m_bChangesData(bChangesData) {}
    // The copy takes the flag but starts its own draw count at zero.
    NiObject* CreateCopy(NiCopyContext&) override { return new GeometryTestController(m_bChangesData); }
    bool ChangesGeometryData() const override { return m_bChangesData; }
    void Update(float) override {}
    void OnTargetDraw() override { ++m_uiDraws; }
    // Any target will do, as long as there is one; the tests hang this controller on shapes.
    bool CheckTargetKind() override { return m_pkTarget != nullptr; }

    bool m_bChangesData;
    unsigned int m_uiDraws = 0;
};

TEST(NiGeometryTest, DataBoundsComeFromTheVertices)
{
    NiTriShapeDataPtr spData = GeometryTriangleData(NiPoint3(0, 0, 0), NiPoint3(2, 0, 0), NiPoint3(0, 2, 0));
    // The centre of the points' box and the distance to the farthest point.
    ExpectNear(spData->GetBound().m_kCenter, NiPoint3(1, 1, 0));
    // The box runs from (0, 0, 0) to (2, 2, 0), so its centre is (1, 1, 0), and each of the three
    // points lies sqrt(1 + 1) away from it.
    EXPECT_NEAR(spData->GetBound().m_fRadius, std::sqrt(2.0f), 1e-5f);

    // The geometry's world bound is the model bound carried by its world transform.
    NiNodePtr spRoot = new NiNode;
    NiTriShapePtr spShape = new NiTriShape(spData);
    spRoot->AttachChild(spShape);
    spRoot->SetTranslate(NiPoint3(10, 0, 0));
    spShape->SetScale(2.0f);
    spRoot->Update(0.0f);
    // The shape's scale applies before the root's translation: (1, 1, 0) doubled is (2, 2, 0), and
    // moving it by 10 in x gives (12, 2, 0). The radius is scaled by 2 and not affected by the
    // move.
    ExpectNear(spShape->GetWorldBound().m_kCenter, NiPoint3(12, 2, 0));
    EXPECT_NEAR(spShape->GetWorldBound().m_fRadius, 2.0f * std::sqrt(2.0f), 1e-5f);
    // With a single child that has a bound, the node's merged bound must be exactly that child's,
    // with no growth from rounding, hence equality rather than a tolerance.
    EXPECT_EQ(spRoot->GetWorldBound(), spShape->GetWorldBound());

    // A moved vertex changes the bound only when it is recomputed.
    spData->GetVertices()[1] = NiPoint3(6, 0, 0);
    ExpectNear(spData->GetBound().m_kCenter, NiPoint3(1, 1, 0));
    spData->UpdateBound();
    // The points are now (0, 0, 0), (6, 0, 0) and (0, 2, 0), so the box is 6 by 2 and its centre
    // (3, 1, 0).
    ExpectNear(spData->GetBound().m_kCenter, NiPoint3(3, 1, 0));

    // Particles reach out by their quads' half-size (radius x size).
    NiParticlesDataPtr spParticles = TwoParticlesData();
    ExpectNear(spParticles->GetBound().m_kCenter, NiPoint3(2, 0, 0));
    // Both centres lie 2 from the middle, and the larger particle adds radius 2 x size 1.5 = 3,
    // which makes 5.
    EXPECT_NEAR(spParticles->GetBound().m_fRadius, 2.0f + 2.0f * 1.5f, 1e-5f);

    // Dynamic data bounds only its active vertices.
    NiTriShapeDynamicDataPtr spDynamic = new NiTriShapeDynamicData(
        3, GeometryArray<NiPoint3>({NiPoint3(0, 0, 0), NiPoint3(2, 0, 0), NiPoint3(100, 0, 0)}), nullptr, nullptr,
        nullptr, 0, NiGeometryData::NBT_METHOD_NONE, 1, GeometryArray<uint16_t>({0, 1, 2}));
    // The third vertex at x = 100 is left out of the count. Were it included, the centre would
    // land at x = 50 instead of 1.
    spDynamic->SetActiveVertexCount(2);
    // The constructor saw all three vertices as active, so the bound has to be recomputed after
    // the count is lowered.
    spDynamic->UpdateBound();
    ExpectNear(spDynamic->GetBound().m_kCenter, NiPoint3(1, 0, 0));
    EXPECT_NEAR(spDynamic->GetBound().m_fRadius, 1.0f, 1e-5f);
}

TEST(NiGeometryTest, EachKindRoundTripsThroughTheStream)
{
    for (const GeometryKind& kKind : AllGeometryKinds()) {
        SCOPED_TRACE(kKind.pcWhat);
        NiGeometryPtr spGeometry = kKind.kMake();
        spGeometry->SetName("mesh");
        spGeometry->SetTranslate(NiPoint3(1, 2, 3));
        // Name and translation were set beforehand so that the comparison below also covers the
        // scene-object part of the record, not just the arrays.
        NiObjectPtr spLoaded = GeometryRoundTrip(spGeometry);
        ASSERT_NE(spLoaded, nullptr);
        NiGeometry* pkLoaded = NiDynamicCast<NiGeometry>(spLoaded.Get());
        ASSERT_NE(pkLoaded, nullptr);
        EXPECT_EQ(pkLoaded->GetClassInfo(), spGeometry->GetClassInfo());
        EXPECT_EQ(pkLoaded->GetModelData()->GetClassInfo(), spGeometry->GetModelData()->GetClassInfo());
        // Loading must build data of its own; if both geometries pointed at one block, the
        // equality checks would hold trivially and the vertex change below would alter both.
        EXPECT_NE(pkLoaded->GetModelData(), spGeometry->GetModelData());
        EXPECT_TRUE(pkLoaded->IsEqual(spGeometry));
        EXPECT_EQ(pkLoaded->GetModelData()->GetBound(), spGeometry->GetModelData()->GetBound());
        // Tells most for the dynamic shape, where the active count is 2 while the array holds 3
        // vertices.
        EXPECT_EQ(pkLoaded->GetActiveVertexCount(), spGeometry->GetActiveVertexCount());

        // Equality sees a changed vertex.
        pkLoaded->GetVertices()[0].x += 0.5f;
        EXPECT_FALSE(pkLoaded->IsEqual(spGeometry));
    }
}

TEST(NiGeometryTest, RoundTripKeepsEveryArrayAndFlag)
{
    NiTriShapeDataPtr spData = FullQuadData();
    NiObjectPtr spLoaded = GeometryRoundTrip(spData);
    ASSERT_NE(spLoaded, nullptr);
    NiTriShapeData* pkData = NiDynamicCast<NiTriShapeData>(spLoaded.Get());
    ASSERT_NE(pkData, nullptr);
    EXPECT_EQ(pkData->GetVertexCount(), 4);
    EXPECT_EQ(pkData->GetTriangleCount(), 2);
    EXPECT_EQ(pkData->GetTriListLength(), 6u);
    EXPECT_EQ(pkData->GetTextureSets(), 2u);
    // Entry 4 + 2 = 6 of the flat texture array; reading set 0 by mistake would give (1, 1).
    EXPECT_EQ(pkData->GetTextureSet(1)[2], NiPoint2(2, 2));
    // Sets are numbered from 0, so with two sets index 2 is the first past the end and answers
    // null instead of a pointer beyond the array.
    EXPECT_EQ(pkData->GetTextureSet(2), nullptr);
    EXPECT_EQ(pkData->GetColors()[3], NiColorA(1, 1, 1, 0.5f));
    EXPECT_EQ(pkData->GetNormals()[0], NiPoint3::UNIT_Z);
    EXPECT_EQ(pkData->GetKeepFlags(), NiGeometryData::KEEP_XYZ | NiGeometryData::KEEP_INDICES);
    EXPECT_EQ(pkData->GetConsistency(), NiGeometryData::STATIC);
    // Freshly loaded data has every array to pack.
    EXPECT_EQ(pkData->GetChangedFlags(), NiGeometryData::DIRTY_MASK);

    // Binormals and tangents travel in the normal array.
    NiPoint3* pkNormal = NiAllocGeometryArray<NiPoint3>(9);
    for (unsigned int i = 0; i < 9; ++i)
        pkNormal[i] = NiPoint3(float(i), 0, 1);
    NiTriShapeDataPtr spNBT = new NiTriShapeData(
        3, GeometryArray<NiPoint3>({NiPoint3(0, 0, 0), NiPoint3(1, 0, 0), NiPoint3(0, 1, 0)}), pkNormal, nullptr,
        nullptr, 0, NiGeometryData::NBT_METHOD_PRESENT, 1, GeometryArray<uint16_t>({0, 1, 2}));
    EXPECT_EQ(spNBT->GetBinormals()[0], NiPoint3(3, 0, 1));
    EXPECT_EQ(spNBT->GetTangents()[2], NiPoint3(8, 0, 1));
    NiObjectPtr spNBTLoaded = GeometryRoundTrip(spNBT);
    ASSERT_NE(spNBTLoaded, nullptr);
    // Equality alone could hold if both sides ignored the tangents, so the last of them is also
    // compared by value below.
    EXPECT_TRUE(spNBTLoaded->IsEqual(spNBT));
    EXPECT_EQ(static_cast<NiGeometryData*>(spNBTLoaded.Get())->GetTangents()[2], NiPoint3(8, 0, 1));
}

// Records of geometry that a file may carry but the renderer could not draw safely.

// Writes the base of a triangle-list record, then a list length that is not three per triangle.
class GeometryBadListLength : public NiTriShapeData
{
public:
    using NiTriShapeData::NiTriShapeData;
    void SaveBinary(NiObjectStream& kStream) override
    {
        // Calls the grandparent's SaveBinary, skipping the list that NiTriShapeData would write,
        // and puts a list of its own in that place.
        NiTriBasedGeomData::SaveBinary(kStream);
        // The length is written as 32 bits, then a flag that the list is present, then the
        // indices. All four indices are 0 and name an existing vertex, so the length, 4 where one
        // triangle needs 3, is the one thing wrong with the record.
        kStream.Write(static_cast<uint32_t>(4));
        kStream.Write(true);
        for (uint16_t i = 0; i < 4; ++i)
            kStream.Write(static_cast<uint16_t>(0));
    }
};

// Writes strips data whose stored triangle count disagrees with its strip lengths.
class GeometryBadStripCount : public NiTriStripsData
{
public:
    using NiTriStripsData::NiTriStripsData;
    void SaveBinary(NiObjectStream& kStream) override
    {
        // Raised just for the write and put back afterwards, so the object's own count agrees with
        // its strips again once it is saved. For lengths 5 and 4 the record states 6 triangles
        // instead of 5.
        m_usTriangles = static_cast<uint16_t>(m_usTriangles + 1);
        NiTriStripsData::SaveBinary(kStream);
        m_usTriangles = static_cast<uint16_t>(m_usTriangles - 1);
    }
};

// Writes a geometry-data head of its own choosing, then what the callback adds.
class GeometryRawHead : public NiTriShapeData
{
public:
    // The base is default-constructed, so the object holds no arrays whatever the head claims; the
    // raw values live in members of their own and reach nothing but the record.
    GeometryRawHead(uint16_t usVertices, uint8_t ucNBT, uint16_t usConsistency,
                    std::function<void(NiObjectStream&)> kRest)
        : m_usRawVertices(usVertices), m_ucNBT(ucNBT), m_usConsistency(usConsistency), m_kRest(std::move(kRest))
    {
    }
    void SaveBinary(NiObjectStream& kStream) override
    {
        // Goes straight to NiObject, past all the geometry classes, so each field after it is
        // written by hand. Order and widths must match what the geometry-data load reads; the
        // sound raw head case guards that.
        NiObject::SaveBinary(kStream);
        kStream.Write(m_usRawVertices);
        kStream.Write(static_cast<uint8_t>(0));
        kStream.Write(static_cast<uint8_t>(0));
        kStream.Write(m_ucNBT);
        kStream.Write(m_usConsistency);
        // Everything after the consistency word, from the vertex array's presence flag on, is up
        // to the callback.
        m_kRest(kStream);
    }

    uint16_t m_usRawVertices;
    uint8_t m_ucNBT;
    uint16_t m_usConsistency;
    std::function<void(NiObjectStream&)> m_kRest;
};

// A triangle shape that takes any data, so that a file can pair it with the wrong kind.
class GeometryAnyDataShape : public NiTriShape
{
public:
    // Naming the common base class makes SetModelData accept each kind of geometry data. The class
    // information is still the one inherited from NiTriShape, so the saved record is that of an
    // ordinary triangle shape.
    const NiClassInfo* GetModelDataClass() const override { return &NiGeometryData::ms_kClassInfo; }
};

// Writes its active counts past its array counts.
class GeometryBadActiveCounts : public NiTriShapeDynamicData
{
public:
    using NiTriShapeDynamicData::NiTriShapeDynamicData;
    void SaveBinary(NiObjectStream& kStream) override
    {
        // Skips NiTriShapeDynamicData's own writing and supplies the two active counts by hand:
        // the vertex count is one too many (4 for 3 vertices), the triangle count is left as it
        // is.
        NiTriShapeData::SaveBinary(kStream);
        kStream.Write(static_cast<uint16_t>(m_usVertices + 1));
        kStream.Write(m_usActiveTriangles);
    }
};

// The three vertices (0, 0, 0), (1, 0, 0), (0, 1, 0).
NiPoint3* GeometryThreeVertices()
{
    // Allocated anew on each call, because each data object takes over the array it is given.
    return GeometryArray<NiPoint3>({NiPoint3(0, 0, 0), NiPoint3(1, 0, 0), NiPoint3(0, 1, 0)});
}

// The rest of an empty triangle-list record after its head.
void WriteEmptyArraysAndBound(NiObjectStream& kStream)
{
    // Four absent arrays: vertices, normals, colours and textures. What follows is the bound, a
    // triangle count of 0, a 32-bit list length of 0 and the flag that there is no list.
    // GeometryRawHead's cases depend on this order.
    for (int i = 0; i < 4; ++i)
        kStream.Write(false);
    kStream.Write(NiBoundSphere());
    kStream.Write(static_cast<uint16_t>(0));
    kStream.Write(static_cast<uint32_t>(0));
    kStream.Write(false);
}

TEST(NiGeometryTest, MalformedRecordsFailToLoad)
{
    struct Case
    {
        const char* pcWhat;
        std::function<NiObjectPtr()> kMake;
        // The expected answer. Sound cases stand among the bad ones so that a harness that refuses
        // everything cannot pass.
        bool bLoads;
    };
    const Case akCases[] = {
        // The harness itself: a sound record loads.
        {"sound triangle list", [] { return NiObjectPtr(FullQuadData()); }, true},
        // A triangle naming a vertex past the vertex count.
        {"index past the vertices",
         [] {
             // Three vertices allow indices 0 to 2, so 3 is the smallest index that is out of
             // range.
             return NiObjectPtr(new NiTriShapeData(3, GeometryThreeVertices(), nullptr, nullptr, nullptr, 0,
                                                   NiGeometryData::NBT_METHOD_NONE, 1,
                                                   GeometryArray<uint16_t>({0, 1, 3})));
         },
         false},
        // A list length that is not three times the triangle count.
        {"list length",
         [] {
             return NiObjectPtr(new GeometryBadListLength(3, GeometryThreeVertices(), nullptr, nullptr, nullptr, 0,
                                                          NiGeometryData::NBT_METHOD_NONE, 1,
                                                          GeometryArray<uint16_t>({0, 1, 2})));
         },
         false},
        // Strip lengths that give another triangle count than the record states.
        {"strip triangle count",
         [] {
             // Borrowed just for its vertex positions. They are copied into a new array because
             // spSound keeps and frees its own.
             NiTriStripsDataPtr spSound = TwoStripsData();
             NiPoint3* pkVertex = NiAllocGeometryArray<NiPoint3>(9);
             for (unsigned int i = 0; i < 9; ++i)
                 pkVertex[i] = spSound->GetVertices()[i];
             return NiObjectPtr(new GeometryBadStripCount(
                 9, pkVertex, nullptr, nullptr, nullptr, 0, NiGeometryData::NBT_METHOD_NONE, 2,
                 GeometryArray<uint16_t>({5, 4}), GeometryArray<uint16_t>({0, 1, 2, 3, 4, 5, 6, 7, 8})));
         },
         false},
        // A strip index past the vertex count.
        {"strip index past the vertices",
         [] {
             // One strip of three indices is one triangle, so lengths and count agree and the
             // index 7 alone is at fault.
             return NiObjectPtr(new NiTriStripsData(3, GeometryThreeVertices(), nullptr, nullptr, nullptr, 0,
                                                    NiGeometryData::NBT_METHOD_NONE, 1, GeometryArray<uint16_t>({3}),
                                                    GeometryArray<uint16_t>({0, 1, 7})));
         },
         false},
        // A vertex array announced far larger than the record: refused before allocating.
        {"vertices past the record",
         [] {
             // 60000 vertices of three floats would take 720000 bytes, while the record holds a
             // single float of 4 bytes after the presence flag.
             return NiObjectPtr(new GeometryRawHead(60000, 0, 0, [](NiObjectStream& kStream) {
                 kStream.Write(true);
                 kStream.Write(1.0f);
             }));
         },
         false},
        // The raw head itself, sound: an empty static record loads.
        {"sound raw head", [] { return NiObjectPtr(new GeometryRawHead(0, 0, 0x4000, WriteEmptyArraysAndBound)); },
         true},
        // An unknown binormal/tangent method.
        {"unknown NBT method", [] { return NiObjectPtr(new GeometryRawHead(0, 2, 0, WriteEmptyArraysAndBound)); },
         false},
        // A consistency word with changed-array bits in it.
        {"consistency with dirty bits",
         [] { return NiObjectPtr(new GeometryRawHead(0, 0, 0x4001, WriteEmptyArraysAndBound)); }, false},
        // Active vertices past the vertex count.
        {"active count",
         [] {
             return NiObjectPtr(new GeometryBadActiveCounts(3, GeometryThreeVertices(), nullptr, nullptr, nullptr, 0,
                                                            NiGeometryData::NBT_METHOD_NONE, 1,
                                                            GeometryArray<uint16_t>({0, 1, 2})));
         },
         false},
        // A triangle shape linked to line data.
        {"shape over line data",
         [] {
             // The setter accepts the line data here because of the widened data class, and that
             // is checked so the case cannot fail to load for want of any data. On loading, a
             // plain NiTriShape meets the link and has to refuse it.
             NiTriShapePtr spShape = new GeometryAnyDataShape;
             EXPECT_TRUE(spShape->SetModelData(ThreePointLinesData()));
             return NiObjectPtr(spShape);
         },
         false},
        // Triangle strips linked to triangle-list data.
        {"strips over list data",
         [] {
             NiTriStripsPtr spStrips = new NiTriStrips;
             EXPECT_FALSE(spStrips->SetModelData(FullQuadData()));
             NiTriShapePtr spShape = new GeometryAnyDataShape;
             spShape->SetModelData(TwoStripsData());
             return NiObjectPtr(spShape);
         },
         false},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        // The object is built inside the trace scope, so the expectations that some factories
        // contain are reported under the case's name too.
        NiObjectPtr spObject = kCase.kMake();
        EXPECT_EQ(GeometryLoads(spObject), kCase.bLoads);
    }
}

// Triangle lists of one to forty triangles over a hundred vertices, with one index set to the
// last vertex or past it (just past, at the top bit, the largest index there is) at the start,
// inside and at the end of the groups of indices the load compares, and in what is left after
// them: the list loads exactly when every index names a vertex.
TEST(NiGeometryTest, TriangleListsLoadOnlyWhenEveryIndexNamesAVertex)
{
    constexpr uint16_t usVertices = 100;
    struct Case
    {
        uint16_t usTriangles;
        unsigned int uiAt;
        uint16_t usIndex;
    };
    std::vector<Case> akCases;
    // List lengths are 3, 30, 33, 63 and 120 indices: below 32, just past it, just short of 64,
    // and long enough to reach position 96 with more after it.
    for (uint16_t usTriangles : {1, 10, 11, 21, 40}) {
        const unsigned int uiLength = 3u * usTriangles;
        // Positions on both sides of multiples of 32, plus the last index. Those beyond a short
        // list are skipped: 3 indices leave 0 and 2, while 120 indices use all nine. Position 32
        // comes up twice for 33 indices, which does no harm.
        for (unsigned int uiAt : {0u, 7u, 31u, 32u, 63u, 64u, 95u, 96u, uiLength - 1}) {
            if (uiAt >= uiLength)
                continue;
            // 99 is the last valid index and 100 the first invalid one. Read as signed 16-bit
            // numbers, 0x8000 would be -32768 and 0xFFFF would be -1, both below 100, so these two
            // catch a comparison that treats indices as signed.
            for (uint16_t usIndex : {uint16_t(usVertices - 1), usVertices, uint16_t(0x8000), uint16_t(0xFFFF)})
                akCases.push_back({usTriangles, uiAt, usIndex});
        }
    }
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(testing::Message() << kCase.usTriangles << " triangles, index " << kCase.usIndex << " at "
                                        << kCase.uiAt);
        NiPoint3* pkVertices = NiAllocGeometryArray<NiPoint3>(usVertices);
        for (uint16_t v = 0; v < usVertices; ++v)
            pkVertices[v] = NiPoint3(float(v), float(v % 7), 0.0f);
        const unsigned int uiLength = 3u * kCase.usTriangles;
        uint16_t* pusList = NiAllocGeometryArray<uint16_t>(uiLength);
        // The remainder by 99 keeps the filler between 0 and 98, so all of it is valid and index
        // 99 can appear just at the planted position. The outcome therefore hangs on that one
        // entry.
        for (unsigned int i = 0; i < uiLength; ++i)
            pusList[i] = static_cast<uint16_t>((i * 37u) % (usVertices - 1));
        pusList[kCase.uiAt] = kCase.usIndex;
        NiTriShapeDataPtr spData = new NiTriShapeData(usVertices, pkVertices, nullptr, nullptr, nullptr, 0,
                                                      NiGeometryData::NBT_METHOD_NONE, kCase.usTriangles, pusList);
        // With 100 vertices this expects a load for 99 and a refusal for 100, 32768 and 65535,
        // wherever the index stands.
        EXPECT_EQ(GeometryLoads(spData), kCase.usIndex < usVertices);
    }
}

TEST(NiGeometryTest, RenderImmediateDrawsOnlyInsideAFrameWithATarget)
{
    GeometryTestFrame kFrame;
    for (const GeometryKind& kKind : AllGeometryKinds()) {
        SCOPED_TRACE(kKind.pcWhat);
        NiGeometryPtr spGeometry = kKind.kMake();

        // The previous kind left the frame entered with a target, so each round has to step out
        // first.
        kFrame.Leave();
        // Cleared once per kind; the counts below add up from here, and a draw made too early
        // would also spoil the exact list compared further down.
        kFrame.m_kRenderer.m_kCalls.clear();
        spGeometry->RenderImmediate(&kFrame.m_kRenderer);
        EXPECT_EQ(kFrame.Count(kKind.pcRenderCall), 0u) << "between frames";

        kFrame.Enter(false);
        spGeometry->RenderImmediate(&kFrame.m_kRenderer);
        EXPECT_EQ(kFrame.Count(kKind.pcRenderCall), 0u) << "in a frame without a target";

        kFrame.Enter(true);
        spGeometry->RenderImmediate(&kFrame.m_kRenderer);
        spGeometry->DrawImmediate(&kFrame.m_kRenderer);
        // Compares the whole list, not just a count: RenderImmediate and DrawImmediate make one
        // call each, and no other renderer call is logged in between.
        EXPECT_EQ(kFrame.m_kRenderer.m_kCalls, (std::vector<std::string>{kKind.pcRenderCall, kKind.pcRenderCall}));

        // Still inside a frame with a target, so the null renderer is the one reason nothing is
        // drawn; the size stays at the 2 calls from before.
        spGeometry->RenderImmediate(nullptr);
        EXPECT_EQ(kFrame.m_kRenderer.m_kCalls.size(), 2u);
    }
}

TEST(NiGeometryTest, DrawingHandsTheStatesOverAndTellsTheControllers)
{
    GeometryTestFrame kFrame;
    NiNodePtr spRoot = new NiNode;
    NiTriShapePtr spShape = GeometrySphereShape("shape", NiPoint3::ZERO, 1.0f);
    spRoot->AttachChild(spShape);
    NiMaterialPropertyPtr spMaterial = new NiMaterialProperty;
    spRoot->AddProperty(spMaterial);
    NiAmbientLightPtr spLight = new NiAmbientLight;
    spLight->SetSwitch(true);
    spRoot->AttachEffect(spLight);
    // Property and effect states are gathered from the parents by these two updates. The material
    // and the light hang on the root, so the shape would not have them without the updates.
    spRoot->UpdateProperties();
    spRoot->UpdateEffects();
    // Fatal checks, because the lines below go through these pointers.
    ASSERT_NE(spShape->GetPropertyState(), nullptr);
    ASSERT_NE(spShape->GetEffectState(), nullptr);
    EXPECT_EQ(spShape->GetEffectState()->GetLightCount(), 1u);
    EXPECT_EQ(spShape->GetPropertyState()->GetMaterial(), spMaterial.Get());
    NiRefHandle<GeometryTestController> spController = new GeometryTestController;
    spShape->PrependController(spController);

    // Not drawn: the controller hears nothing.
    spShape->RenderImmediate(&kFrame.m_kRenderer);
    // The frame has not been entered yet, so the call returns without drawing. A controller told
    // here would react to a draw that never happened.
    EXPECT_EQ(spController->m_uiDraws, 0u);

    kFrame.Enter();
    spShape->RenderImmediate(&kFrame.m_kRenderer);
    EXPECT_EQ(spController->m_uiDraws, 1u);
    // Compared by address: the renderer has to be handed the shape's own state objects, not equal
    // copies.
    EXPECT_EQ(kFrame.m_kRenderer.GetPropertyStateObject(), spShape->GetPropertyState());
    EXPECT_EQ(kFrame.m_kRenderer.GetEffectStateObject(), spShape->GetEffectState());
}

TEST(NiGeometryTest, ConsistencyFollowsTheControllers)
{
    NiTriShapePtr spShape = new NiTriShape(FullQuadData());
    spShape->GetModelData()->MarkAsChanged(NiGeometryData::COLOR_MASK);
    // Recorded instead of assumed to be just the colour bits, since new data may carry other
    // changed bits already.
    uint16_t usChanged = spShape->GetModelData()->GetChangedFlags();

    // No controller changes the data: static.
    spShape->PrependController(new GeometryTestController(false));
    spShape->DetermineConsistency();
    EXPECT_EQ(spShape->GetConsistency(), NiGeometryData::STATIC);
    // One that does makes it volatile; the changed bits stay.
    spShape->PrependController(new GeometryTestController(true));
    spShape->DetermineConsistency();
    EXPECT_EQ(spShape->GetConsistency(), NiGeometryData::VOLATILE);
    // Consistency and changed bits share one 16-bit word, so the expected word is the two
    // combined.
    EXPECT_EQ(spShape->GetModelData()->GetDirtyFlags(), NiGeometryData::VOLATILE | usChanged);
    // Setting it writes only the top four bits.
    spShape->GetModelData()->SetConsistency(NiGeometryData::MUTABLE);
    // MUTABLE is zero in the top four bits, so the whole word equals the changed bits again, which
    // also shows that the earlier VOLATILE bits were cleared rather than added to.
    EXPECT_EQ(spShape->GetModelData()->GetDirtyFlags(), usChanged);
    // Attaching a controller that changes the data marks it volatile at once.
    NiTimeControllerPtr spChanging = new GeometryTestController(true);
    // DetermineConsistency is not called this time; SetTarget has to do the marking itself.
    spChanging->SetTarget(spShape);
    EXPECT_EQ(spShape->GetModelData()->GetDirtyFlags(), NiGeometryData::VOLATILE | usChanged);
}

TEST(NiGeometryTest, DestructorsTellTheRendererToPurge)
{
    struct Case
    {
        const char* pcWhat;
        std::function<NiObjectPtr()> kMake;
        const char* pcCall;
    };
    const Case akCases[] = {
        {"triangle-list data", [] { return NiObjectPtr(FullQuadData()); }, "PurgeGeometryData"},
        {"strips data", [] { return NiObjectPtr(TwoStripsData()); }, "PurgeGeometryData"},
        {"screen elements data", [] { return NiObjectPtr(OneRectangleData()); }, "PurgeGeometryData"},
        {"skin partition", [] { return NiObjectPtr(new NiSkinPartition); }, "PurgeSkinPartitionRendererData"},
        {"skin instance", [] { return NiObjectPtr(new NiSkinInstance); }, "PurgeSkinInstance"},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        // Without a renderer nothing is told (and nothing breaks).
        {
            NiObjectPtr spObject = kCase.kMake();
        }
        // Declared after the first scope, so the object above was destroyed before this frame
        // existed. It ends with the loop body, which gives the next case the same start.
        GeometryTestFrame kFrame;
        void* pvObject = nullptr;
        {
            NiObjectPtr spObject = kCase.kMake();
            // Kept as a bare address for comparison after the object is gone; it must not be
            // dereferenced then.
            pvObject = spObject.Get();
            // Cleared once the object is built, so that the list holds just what its destruction
            // reports.
            kFrame.m_kRenderer.m_kCalls.clear();
        }
        // Exactly one call: a derived class such as the screen elements data must not purge a
        // second time on the way down through its base destructors.
        EXPECT_EQ(kFrame.m_kRenderer.m_kCalls, std::vector<std::string>{kCase.pcCall});
        EXPECT_EQ(kFrame.m_kRenderer.m_pvLastPurged, pvObject);
    }
}

TEST(NiGeometryTest, StripTrianglesTurnEverySecondOneBack)
{
    NiTriStripsDataPtr spData = TwoStripsData();
    // 5 - 2 plus 4 - 2. The indices themselves are counted by the length sum, 9.
    EXPECT_EQ(spData->GetTriangleCount(), 5);
    EXPECT_EQ(spData->GetStripLengthSum(), 9u);
    struct Case
    {
        unsigned int uiTriangle;
        bool bExists;
        uint16_t ausIndices[3];
    };
    const Case akCases[] = {
        {0, true, {0, 1, 2}},  // first of the first strip
        {1, true, {1, 3, 2}},  // second: winding turned back
        {2, true, {2, 3, 4}},  // third: as laid
        {3, true, {5, 6, 7}},  // the second strip starts afresh
        {4, true, {6, 8, 7}},  // and turns its second one back
        {5, false, {0, 0, 0}}, // past the count
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.uiTriangle);
        // Marker values that no index of this data has, so an output left unwritten fails the
        // comparison instead of passing by chance.
        uint16_t usA = 0xEEEE, usB = 0xEEEE, usC = 0xEEEE;
        // Triangle 4 shows the path: the first strip holds 3 triangles, so it is number 1 of the
        // second strip, which starts at index 5. Its raw corners are 6, 7, 8, and being odd within
        // its strip it has the last two swapped to 6, 8, 7.
        EXPECT_EQ(spData->GetTriangleIndices(kCase.uiTriangle, usA, usB, usC), kCase.bExists);
        if (kCase.bExists) {
            EXPECT_EQ(usA, kCase.ausIndices[0]);
            EXPECT_EQ(usB, kCase.ausIndices[1]);
            EXPECT_EQ(usC, kCase.ausIndices[2]);
        }
    }
    // Strips that would pass 65535 triangles are refused.
    EXPECT_FALSE(spData->Replace(2, GeometryArray<uint16_t>({60000, 6000}), nullptr));
    // A refused Replace leaves the data with no strips at all, not with the earlier ones, so a
    // caller has to look at the result before going on.
    EXPECT_EQ(spData->GetStripCount(), 0);
    EXPECT_EQ(spData->GetTriangleCount(), 0);
}

TEST(NiGeometryTest, CalculateNormalsFollowsTheWinding)
{
    NiTriShapeDataPtr spData = FullQuadData();
    NiTriShapePtr spShape = new NiTriShape(spData);
    // Overwrites the correct normals first; otherwise a CalculateNormals that did nothing would
    // pass.
    for (unsigned int i = 0; i < 4; ++i)
        spData->GetNormals()[i] = NiPoint3(1, 1, 1);
    // Without this, bits set earlier would be mixed in and the check for exactly the normal bit
    // could not hold.
    spData->ClearChanged();
    spShape->CalculateNormals();
    for (unsigned int i = 0; i < 4; ++i)
        ExpectNear(spData->GetNormals()[i], NiPoint3(0, 0, 1));
    EXPECT_EQ(spData->GetChangedFlags(), NiGeometryData::NORMAL_MASK);

    // Data without normals gets them.
    NiTriShapeDataPtr spBare = GeometryTriangleData(NiPoint3(0, 0, 0), NiPoint3(0, 1, 0), NiPoint3(1, 0, 0));
    ASSERT_EQ(spBare->GetNormals(), nullptr);
    spBare->CalculateNormals();
    ASSERT_NE(spBare->GetNormals(), nullptr);
    ExpectNear(spBare->GetNormals()[2], NiPoint3(0, 0, -1));
}

// Records the notices a collision object gets.
class GeometryTestCollision : public NiCollisionObject
{
public:
    // Copying is not exercised with this object, so there is nothing to hand back.
    NiObject* CreateCopy(NiCopyContext&) override { return nullptr; }
    bool UpdateWorldData() override
    {
        m_kEvents.push_back("world");
        return true;
    }
    void ModelDataChanged() override { m_kEvents.push_back("model"); }

    // Kept in order of arrival, because the test checks the sequence and not just that both
    // notices came.
    std::vector<std::string> m_kEvents;
};

TEST(NiGeometryTest, SetModelDataTakesOnlyItsKindAndTellsTheCollisionObject)
{
    NiTriShapePtr spShape = new NiTriShape(FullQuadData());
    NiRefHandle<GeometryTestCollision> spCollision = new GeometryTestCollision;
    spShape->SetCollisionObject(spCollision);
    // Drops whatever attaching the collision object may have recorded, so the list starts with the
    // first SetModelData.
    spCollision->m_kEvents.clear();

    // A handle, which keeps the first data alive after the shape lets go of it and makes the
    // address comparison meaningful.
    NiGeometryDataPtr spOld = spShape->GetModelData();
    EXPECT_FALSE(spShape->SetModelData(TwoStripsData()));
    EXPECT_FALSE(spShape->SetModelData(ThreePointLinesData()));
    EXPECT_EQ(spShape->GetModelData(), spOld.Get());
    // A refused set must leave no trace: the old data stays and the collision object hears
    // nothing.
    EXPECT_TRUE(spCollision->m_kEvents.empty());

    // Derived data of the kind is taken; the collision object hears of it, model first.
    NiScreenElementsDataPtr spScreen = OneRectangleData();
    EXPECT_TRUE(spShape->SetModelData(spScreen));
    EXPECT_EQ(spShape->GetModelData(), spScreen.Get());
    // The order matters to a collision object that derives its world data from the model data,
    // since updating the world first would use the old model.
    EXPECT_EQ(spCollision->m_kEvents, (std::vector<std::string>{"model", "world"}));

    EXPECT_TRUE(spShape->SetModelData(nullptr));
    // With no data the geometry answers with zero and a default bound rather than going through a
    // null pointer.
    EXPECT_EQ(spShape->GetVertexCount(), 0);
    EXPECT_EQ(spShape->GetModelBound(), NiBoundSphere());
}

TEST(NiGeometryTest, CopiesShareTheirData)
{
    NiNodePtr spRoot = new NiNode;
    NiTriShapePtr spShape = new NiTriShape(FullQuadData());
    spShape->SetName("quad");
    spRoot->AttachChild(spShape);
    NiShaderPtr spShader = new NiShader;
    spShader->SetName("ZEV_Blender");
    spShader->SetImplementation(3);
    spShape->SetShader(spShader);

    // Copies from the root so that the shape is reached as a child and its copy must be linked to
    // the copied parent, not the original one.
    NiObjectPtr spCopy = spRoot->Copy();
    NiNode* pkRootCopy = NiDynamicCast<NiNode>(spCopy.Get());
    ASSERT_NE(pkRootCopy, nullptr);
    NiTriShape* pkShapeCopy = NiDynamicCast<NiTriShape>(pkRootCopy->GetAt(0));
    ASSERT_NE(pkShapeCopy, nullptr);
    EXPECT_NE(pkShapeCopy, spShape.Get());
    EXPECT_EQ(pkShapeCopy->GetParent(), pkRootCopy);
    // Same address: copying a geometry adds a user of the data, so a vertex changed through the
    // copy changes the original too.
    EXPECT_EQ(pkShapeCopy->GetModelData(), spShape->GetModelData());
    EXPECT_EQ(pkShapeCopy->GetShader(), spShader.Get());
    EXPECT_TRUE(pkShapeCopy->IsEqual(spShape));

    // The shader travels by name and implementation through a file.
    NiObjectPtr spLoaded = GeometryRoundTrip(spShape);
    ASSERT_NE(spLoaded, nullptr);
    NiGeometry* pkLoaded = NiDynamicCast<NiGeometry>(spLoaded.Get());
    // The loaded shape has no shader object; it keeps the name and implementation number, from
    // which one can be found later.
    EXPECT_EQ(pkLoaded->GetShader(), nullptr);
    EXPECT_STREQ(pkLoaded->GetShaderName().c_str(), "ZEV_Blender");
    EXPECT_EQ(pkLoaded->GetShaderImplementation(), 3u);
}

TEST(NiGeometryTest, TriangleListsAreReplacedOrSetWithoutFreeing)
{
    NiTriShapeDataPtr spData = FullQuadData();
    // Allocated before the live blocks are counted, so the count already includes it and Replace
    // can be seen to lower the number by exactly the old list.
    uint16_t* pusOwnList = GeometryArray<uint16_t>({0, 1, 2});
    int64_t iBlocks = NiMemoryLiveBlocks();
    // Replace frees the old list (one block less, the new one is the data's now).
    spData->Replace(1, pusOwnList);
    EXPECT_EQ(NiMemoryLiveBlocks(), iBlocks - 1);
    EXPECT_EQ(spData->GetTriListLength(), 3u);
    EXPECT_EQ(spData->GetTriList(), pusOwnList);
    // Replacing with the same list keeps it.
    spData->Replace(1, pusOwnList);
    EXPECT_EQ(NiMemoryLiveBlocks(), iBlocks - 1);
    // SetData leaves the old list to whoever owns it.
    uint16_t usFixed[6] = {0, 1, 2, 0, 2, 3};
    // The data now points at a stack array, and pusOwnList is no longer reachable from it but
    // still allocated; the unchanged block count shows that. From here the test has to free that
    // list.
    spData->SetData(2, usFixed);
    EXPECT_EQ(NiMemoryLiveBlocks(), iBlocks - 1);
    EXPECT_EQ(spData->GetTriListLength(), 6u);
    // Detaches the stack array before the data is destroyed, since the data frees the list it
    // holds at the end. Only then does the test free the list it got back.
    spData->SetData(0, nullptr);
    NiFreeBytes(pusOwnList);
}

TEST(NiGeometryTest, ArraysNotKeptAreReleased)
{
    NiTriShapeDataPtr spData = FullQuadData();
    spData->ClearChanged();
    // Positions and texture coordinates are kept; normals and colours are not named and so are due
    // for release.
    spData->SetKeepFlags(NiGeometryData::KEEP_XYZ | NiGeometryData::KEEP_UV);
    spData->ReleaseArraysNotKept();
    EXPECT_NE(spData->GetVertices(), nullptr);
    EXPECT_EQ(spData->GetNormals(), nullptr);
    EXPECT_EQ(spData->GetColors(), nullptr);
    EXPECT_NE(spData->GetTextures(), nullptr);
    // The number of sets must survive, as the kept texture array cannot be split into sets without
    // it.
    EXPECT_EQ(spData->GetTextureSets(), 2u);
    // Releasing an array is not a change to be packed again, so no changed bit may appear for the
    // arrays that are gone.
    EXPECT_EQ(spData->GetChangedFlags(), 0);
}

TEST(NiGeometryTest, DynamicDataDrawsOnlyItsActivePart)
{
    NiTriShapeDynamicDataPtr spData = new NiTriShapeDynamicData(
        4, GeometryArray<NiPoint3>({NiPoint3(0, 0, 0), NiPoint3(1, 0, 0), NiPoint3(1, 1, 0), NiPoint3(0, 1, 0)}),
        nullptr, nullptr, nullptr, 0, NiGeometryData::NBT_METHOD_NONE, 2, GeometryArray<uint16_t>({0, 1, 2, 0, 2, 3}));
    // Until told otherwise, everything in the arrays is active.
    EXPECT_EQ(spData->GetActiveVertexCount(), 4);
    EXPECT_EQ(spData->GetActiveTriangleCount(), 2);
    spData->SetActiveTriangleCount(1);
    // A count past the array is cut down to the array's size, so 9 becomes 4.
    spData->SetActiveVertexCount(9);
    EXPECT_EQ(spData->GetActiveTriangleCount(), 1);
    EXPECT_EQ(spData->GetActiveVertexCount(), 4);
    NiTriShapePtr spShape = new NiTriShape(spData);
    EXPECT_EQ(spShape->GetActiveTriangleCount(), 1);
    // The geometry reports both numbers: 1 triangle to draw and 2 in the list.
    EXPECT_EQ(spShape->GetTriangleCount(), 2);
    // Smaller arrays bring the active counts down with them.
    spData->Replace(1, GeometryArray<uint16_t>({0, 1, 2}));
    spData->SetActiveTriangleCount(1);
    // With no triangles left the active count of 1 must fall to 0, or a draw would read from a
    // list that no longer exists.
    spData->Replace(0, nullptr);
    EXPECT_EQ(spData->GetActiveTriangleCount(), 0);
}

TEST(NiGeometryTest, LoadingUnderAllocationFailuresLeavesNothing)
{
    // One scene with every kind of geometry and a skin.
    NiNodePtr spRoot = new NiNode;
    NiNodePtr spBone = new NiNode;
    // The bone is part of the saved tree, so the skin's link to it can be resolved when the scene
    // is loaded.
    spRoot->AttachChild(spBone);
    for (const GeometryKind& kKind : AllGeometryKinds())
        spRoot->AttachChild(kKind.kMake());
    NiTriShapePtr spSkinned = new NiTriShape(FullQuadData());
    NiSkinData::BoneData* pkBones = new NiSkinData::BoneData[1];
    NiSkinData::BoneVertData* pkWeights = NiAllocGeometryArray<NiSkinData::BoneVertData>(2);
    pkWeights[0].m_usVert = 0;
    pkWeights[0].m_fWeight = 1.0f;
    pkWeights[1].m_usVert = 3;
    pkWeights[1].m_fWeight = 1.0f;
    // Two weighted vertices, 0 and 3, both within the quad's four. The weights come from the
    // geometry allocator because the bone data takes them over.
    pkBones[0].SetVertData(2, pkWeights);
    NiAVObject* apkBones[1] = {spBone};
    spSkinned->SetSkinInstance(new NiSkinInstance(new NiSkinData(1, pkBones, NiTransform()), spRoot, apkBones));
    spRoot->AttachChild(spSkinned);

    char* pcBuffer = nullptr;
    unsigned int uiSize = 0;
    {
        NiObjectStream kOut;
        kOut.InsertObject(spRoot);
        ASSERT_TRUE(kOut.SaveToMemory(pcBuffer, uiSize));
    }
    // A first load grows what the engine keeps between loads (shared pools).
    uint64_t ullBefore = NiMemoryAllocationCount();
    {
        NiObjectStream kIn;
        ASSERT_TRUE(kIn.LoadFromMemory(pcBuffer, uiSize));
        // Shows that the buffer is good, so the refusals below are due to the failing allocations
        // and not to the record.
        EXPECT_TRUE(kIn.GetObjectAt(0)->IsEqual(spRoot));
    }
    long lAllocations = static_cast<long>(NiMemoryAllocationCount() - ullBefore);
    // Every object and array of the scene is a failure point.
    EXPECT_GT(lAllocations, 60);
    // Baselines are taken after the first load, when the shared pools have grown; taken earlier,
    // those lasting blocks would look like leaks. Both include the scene and the buffer, which
    // stay alive throughout.
    int64_t iBlocks = NiMemoryLiveBlocks();
    unsigned int uiObjects = NiRefObject::GetTotalObjectCount();
    for (long n = 0; n < lAllocations; ++n) {
        {
            NiObjectStream kIn;
            // Lets n allocations through and fails the next, so the loop moves the failure one
            // step further into the load each time, starting with the very first allocation.
            NiMemorySetFailAfter(n);
            try {
                // A load may end by returning false or by letting std::bad_alloc out; both are
                // accepted, and what counts is the state left behind.
                EXPECT_FALSE(kIn.LoadFromMemory(pcBuffer, uiSize)) << "failing allocation " << n;
            } catch (const std::bad_alloc&) {
            }
            // Switched off before the checks, since the stream's clean-up and the test framework
            // may need memory themselves.
            NiMemorySetFailAfter(-1);
            EXPECT_EQ(kIn.GetObjectCount(), 0u);
        }
        // Checked after the stream is destroyed, so whatever still lives was leaked by the failed
        // load. Fatal, because one leaked block would make all later rounds fail as well.
        ASSERT_EQ(NiMemoryLiveBlocks(), iBlocks) << "failing allocation " << n;
        ASSERT_EQ(NiRefObject::GetTotalObjectCount(), uiObjects) << "failing allocation " << n;
    }
    NiFreeBytes(pcBuffer);
}

} // namespace nigeometry_test
