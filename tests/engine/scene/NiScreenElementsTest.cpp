/*
 * Checks a store of screen polygons that share vertex, colour, texture and triangle arrays but are
 * addressed by the handles Insert returns, and the shape that draws it. The tests insert polygons,
 * change them through their handles, then read back either by handle or straight from the shared
 * arrays. The two views differ after a removal: array positions shift, while the handles of the
 * remaining polygons stay valid. Later tests cover change flags, the bound, saving, copying and
 * the call that reaches the renderer.
 */
#include "engine/scene/NiScreenElements.h"

#include "GeometryTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace niscreenelements_test {

using talveri::test::GeometryRoundTrip;
using talveri::test::GeometryTestFrame;

// The list length counts indices, three to a triangle, so it serves directly as the end offset.
// Copying into a vector lets a whole list be compared by value.
std::vector<uint16_t> TriList(const NiScreenElementsData& kData)
{
    return std::vector<uint16_t>(kData.GetTriList(), kData.GetTriList() + kData.GetTriListLength());
}

TEST(NiScreenElementsTest, InsertMakesFansOrTakesTriangleLists)
{
    // The arguments here mean no normals, colours, and one texture set; the plain data in the
    // corner-order test shows the opposite choices.
    NiScreenElementsDataPtr spData = new NiScreenElementsData(false, true, 1);
    int iQuad = spData->Insert(4);
    EXPECT_EQ(iQuad, 0);
    // No list: a fan around the first vertex.
    EXPECT_EQ(TriList(*spData), (std::vector<uint16_t>{0, 1, 2, 0, 2, 3}));
    // Indices are relative to the polygon's own five vertices. The quad before it holds vertices 0
    // to 3, so Insert adds 4 to each: 0, 2, 1 becomes 4, 6, 5.
    const uint16_t ausList[] = {0, 2, 1, 2, 3, 4, 1, 2, 4};
    int iPentagon = spData->Insert(5, 3, ausList);
    EXPECT_EQ(iPentagon, 1);
    // A given list is placed after the vertices of the polygons before it.
    EXPECT_EQ(TriList(*spData), (std::vector<uint16_t>{0, 1, 2, 0, 2, 3, 4, 6, 5, 6, 7, 8, 5, 6, 8}));
    // The totals are sums over both polygons: 4 + 5 vertices and 2 + 3 triangles.
    EXPECT_EQ(spData->GetVertexCount(), 9);
    EXPECT_EQ(spData->GetTriangleCount(), 5);
    EXPECT_EQ(spData->GetNumPolygons(), 2u);
    EXPECT_EQ(spData->GetNumVertices(iPentagon), 5);
    EXPECT_EQ(spData->GetNumTriangles(iPentagon), 3);

    struct Case
    {
        const char* pcWhat;
        uint16_t usVertices;
        uint16_t usTriangles;
        std::vector<uint16_t> kList;
    };
    const Case akCases[] = {
        // Too few vertices for a polygon.
        {"two vertices", 2, 0, {}},
        // A triangle index past the polygon's vertices.
        {"index past the polygon", 3, 1, {0, 1, 3}},
        // A list without triangles.
        {"list without triangles", 3, 0, {0, 1, 2}},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        // An empty list goes in as null, which asks for a fan, so the first case is refused for
        // its vertex count alone.
        EXPECT_EQ(
            spData->Insert(kCase.usVertices, kCase.usTriangles, kCase.kList.empty() ? nullptr : kCase.kList.data()),
            -1);
        // A refused Insert must leave no trace: the counts are still those of the quad and the
        // pentagon.
        EXPECT_EQ(spData->GetNumPolygons(), 2u);
        EXPECT_EQ(spData->GetVertexCount(), 9);
    }
}

TEST(NiScreenElementsTest, HandlesSurviveTheRemovalOfOtherPolygons)
{
    // Room for one polygon at first: the storage grows as polygons come.
    NiScreenElementsDataPtr spData = new NiScreenElementsData(false, true, 1);
    // The three polygons take vertices 0 to 3, 4 to 6 and 7 to 10.
    int iA = spData->Insert(4);
    int iB = spData->Insert(3);
    int iC = spData->Insert(4);
    ASSERT_EQ(iA, 0);
    ASSERT_EQ(iB, 1);
    ASSERT_EQ(iC, 2);
    // Only the last polygon gets values, because its vertices have to move when the first one
    // goes; the reads further down show that positions and colours moved too.
    spData->SetRectangle(iC, 0.5f, 0.5f, 0.25f, 0.25f);
    spData->SetColors(iC, NiColorA(1, 0, 0, 1));

    EXPECT_TRUE(spData->Remove(iA));
    EXPECT_FALSE(spData->IsValid(iA));
    // The handle is already free, so a second removal reports false and changes nothing: 11 - 4 =
    // 7 vertices remain.
    EXPECT_FALSE(spData->Remove(iA));
    EXPECT_TRUE(spData->IsValid(iC));
    EXPECT_EQ(spData->GetVertexCount(), 7);
    // The later polygons' vertices moved down with their triangles.
    EXPECT_EQ(TriList(*spData), (std::vector<uint16_t>{0, 1, 2, 3, 4, 5, 3, 5, 6}));
    float fLeft = 0, fTop = 0, fWidth = 0, fHeight = 0;
    ASSERT_TRUE(spData->GetRectangle(iC, fLeft, fTop, fWidth, fHeight));
    // Exact comparison works because 0.5, 0.25 and their sum 0.75 have exact binary values.
    EXPECT_EQ(fLeft, 0.5f);
    EXPECT_EQ(fHeight, 0.25f);
    NiColorA kColor;
    ASSERT_TRUE(spData->GetColor(iC, 3, kColor));
    EXPECT_EQ(kColor, NiColorA(1, 0, 0, 1));

    // The freed handle is given out again.
    EXPECT_EQ(spData->Insert(4), iA);
    EXPECT_EQ(spData->GetNumPolygons(), 3u);
    spData->RemoveAll();
    EXPECT_EQ(spData->GetNumPolygons(), 0u);
    EXPECT_EQ(spData->GetVertexCount(), 0);
    EXPECT_EQ(spData->GetTriangleCount(), 0);
    EXPECT_FALSE(spData->IsValid(iC));
    // After RemoveAll the handles start again from 0.
    EXPECT_EQ(spData->Insert(3), 0);
}

TEST(NiScreenElementsTest, RectangleSettersUseTheCornerOrder)
{
    NiScreenElementsDataPtr spData = new NiScreenElementsData(false, true, 2);
    int iQuad = spData->Insert(4);
    int iTriangle = spData->Insert(3);
    ASSERT_TRUE(spData->SetRectangle(iQuad, 0.1f, 0.2f, 0.3f, 0.4f));
    // The order is top left, bottom left, bottom right, top right. With left 0.1, top 0.2, width
    // 0.3 and height 0.4, the right edge is 0.4 and the bottom 0.6.
    const NiPoint3 akCorners[4] = {NiPoint3(0.1f, 0.2f, 0), NiPoint3(0.1f, 0.6f, 0), NiPoint3(0.4f, 0.6f, 0),
                                   NiPoint3(0.4f, 0.2f, 0)};
    for (unsigned int i = 0; i < 4; ++i) {
        // Indexing the shared array by corner works only because the quad was inserted first and
        // so starts at vertex 0.
        EXPECT_NEAR(spData->GetVertices()[i].x, akCorners[i].x, 1e-6f) << i;
        EXPECT_NEAR(spData->GetVertices()[i].y, akCorners[i].y, 1e-6f) << i;
        EXPECT_EQ(spData->GetVertices()[i].z, 0.0f) << i;
    }
    // Unlike SetRectangle, this takes edges, not sizes: left 0, top 0.25, right 0.5, bottom 1.
    // Read as a height, the last value would put the bottom at 1.25.
    ASSERT_TRUE(spData->SetTextureCoordRect(iQuad, 1, 0.0f, 0.25f, 0.5f, 1.0f));
    const NiPoint2 akUV[4] = {NiPoint2(0, 0.25f), NiPoint2(0, 1), NiPoint2(0.5f, 1), NiPoint2(0.5f, 0.25f)};
    for (unsigned int i = 0; i < 4; ++i) {
        NiPoint2 kUV;
        ASSERT_TRUE(spData->GetTexture(iQuad, i, 1, kUV));
        EXPECT_EQ(kUV, akUV[i]) << i;
        // Set 0 is untouched.
        ASSERT_TRUE(spData->GetTexture(iQuad, i, 0, kUV));
        EXPECT_EQ(kUV, NiPoint2(0, 0)) << i;
    }
    const NiColorA akColors[4] = {NiColorA(1, 0, 0, 1), NiColorA(0, 1, 0, 1), NiColorA(0, 0, 1, 1),
                                  NiColorA(1, 1, 1, 0)};
    ASSERT_TRUE(spData->SetVertexColors(iQuad, akColors[0], akColors[1], akColors[2], akColors[3]));
    for (unsigned int i = 0; i < 4; ++i)
        EXPECT_EQ(spData->GetColors()[i], akColors[i]) << i;
    // The new triangle keeps its white defaults.
    NiColorA kColor;
    // The triangle was inserted before the quad was coloured, so white here also shows that the
    // colour writes stopped at the quad's four vertices.
    ASSERT_TRUE(spData->GetColor(iTriangle, 0, kColor));
    EXPECT_EQ(kColor, NiColorA::WHITE);

    // Refused: rectangles on a triangle, a set the data lacks, an array the data lacks, a
    // vertex past the polygon, an unknown handle.
    EXPECT_FALSE(spData->SetRectangle(iTriangle, 0, 0, 1, 1));
    // The data has two texture sets, numbered 0 and 1, so 2 is the first one refused.
    EXPECT_FALSE(spData->SetTextureCoordRect(iQuad, 2, 0, 0, 1, 1));
    EXPECT_FALSE(spData->SetNormal(iQuad, 0, NiPoint3::UNIT_Z));
    EXPECT_FALSE(spData->SetVertex(iTriangle, 3, NiPoint2(0, 0)));
    EXPECT_FALSE(spData->SetColors(7, NiColorA::WHITE));
    EXPECT_FALSE(spData->SetColors(-1, NiColorA::WHITE));

    // The reverse set-up: normals but no colours and no texture sets, so SetColors fails where
    // SetNormal now succeeds.
    NiScreenElementsDataPtr spPlain = new NiScreenElementsData(true, false, 0);
    int iPlain = spPlain->Insert(4);
    EXPECT_FALSE(spPlain->SetColors(iPlain, NiColorA::WHITE));
    EXPECT_TRUE(spPlain->SetNormal(iPlain, 0, NiPoint3::UNIT_X));
    EXPECT_EQ(spPlain->GetTextures(), nullptr);
}

TEST(NiScreenElementsTest, BoundAndChangesFollowTheCalls)
{
    NiScreenElementsDataPtr spData = new NiScreenElementsData(false, true, 1);
    int iQuad = spData->Insert(4);
    // Flags raised before this point are dropped, so the exact comparisons below see only what the
    // setters mark.
    spData->ClearChanged();
    spData->SetRectangle(iQuad, 0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_EQ(spData->GetChangedFlags(), NiGeometryData::VERTEX_MASK);
    spData->SetColors(iQuad, NiColorA::BLACK);
    spData->SetTextureCoordRect(iQuad, 0, 0, 0, 1, 1);
    // Flags add up across calls until cleared: the vertex bit from SetRectangle is still there.
    EXPECT_EQ(spData->GetChangedFlags(),
              NiGeometryData::VERTEX_MASK | NiGeometryData::COLOR_MASK | NiGeometryData::TEXTURE_MASK);
    spData->UpdateBound();
    EXPECT_NEAR(spData->GetBound().m_kCenter.x, 0.5f, 1e-6f);
    EXPECT_NEAR(spData->GetBound().m_kCenter.y, 0.5f, 1e-6f);
    // The unit square's centre is 0.5 from each side, so a corner lies sqrt(0.25 + 0.25) away.
    EXPECT_NEAR(spData->GetBound().m_fRadius, std::sqrt(0.5f), 1e-6f);
}

TEST(NiScreenElementsTest, RoundTripsWithItsHandles)
{
    NiScreenElementsDataPtr spData = new NiScreenElementsData(true, true, 1, 2, 2, 8, 4, 4, 2);
    int iA = spData->Insert(4);
    int iB = spData->Insert(4);
    spData->SetRectangle(iB, 0.25f, 0.5f, 0.5f, 0.25f);
    spData->SetColors(iB, NiColorA(0.5f, 0.5f, 0.5f, 1));
    // Removing the first polygon leaves handle 0 free and handle 1 in use, so the saved data must
    // carry the handle table and not just a polygon count.
    spData->Remove(iA);
    spData->UpdateBound();
    NiScreenElementsPtr spElements = new NiScreenElements(spData);

    NiObjectPtr spLoaded = GeometryRoundTrip(spElements);
    ASSERT_NE(spLoaded, nullptr);
    EXPECT_TRUE(spLoaded->IsEqual(spElements));
    // The raw pointers taken from here on belong to spLoaded, which has to stay alive while they
    // are used.
    NiScreenElements* pkLoaded = NiDynamicCast<NiScreenElements>(spLoaded.Get());
    ASSERT_NE(pkLoaded, nullptr);
    NiScreenElementsData* pkData = pkLoaded->GetScreenElementsData();
    EXPECT_FALSE(pkData->IsValid(iA));
    EXPECT_TRUE(pkData->IsValid(iB));
    float fLeft = 0, fTop = 0, fWidth = 0, fHeight = 0;
    ASSERT_TRUE(pkData->GetRectangle(iB, fLeft, fTop, fWidth, fHeight));
    EXPECT_EQ(fTop, 0.5f);
    // The loaded data grows like the original.
    int iNew = pkData->Insert(4);
    // The free handle survived loading too: Insert reuses 0 instead of giving out 2.
    EXPECT_EQ(iNew, iA);
    EXPECT_TRUE(pkData->SetRectangle(iNew, 0, 0, 1, 1));

    // A copy has its own polygons.
    NiObjectPtr spCopy = spData->Copy();
    NiScreenElementsData* pkCopy = static_cast<NiScreenElementsData*>(spCopy.Get());
    EXPECT_TRUE(pkCopy->IsEqual(spData));
    // The copy hands out its own free handle 0, while the same handle stays invalid in the source.
    EXPECT_EQ(pkCopy->Insert(3), iA);
    EXPECT_FALSE(spData->IsValid(iA));
}

TEST(NiScreenElementsTest, DrawsAsATriangleShape)
{
    GeometryTestFrame kFrame;
    NiScreenElementsDataPtr spData = new NiScreenElementsData(false, true, 1);
    NiScreenElementsPtr spElements = new NiScreenElements(spData);
    // The polygon is added after the shape was made. The shape refers to this same data object, so
    // it sees the change without being told.
    spData->SetRectangle(spData->Insert(4), 0, 0, 1, 1);
    kFrame.Enter();
    spElements->RenderImmediate(&kFrame.m_kRenderer);
    // Comparing the whole call list shows that exactly one call was recorded, the one for triangle
    // shapes.
    EXPECT_EQ(kFrame.m_kRenderer.m_kCalls, std::vector<std::string>{"RenderShape"});
    // It draws only screen-elements data.
    NiTriShapeDataPtr spList = new NiTriShapeData;
    // A refused SetModelData leaves the earlier data in place.
    EXPECT_FALSE(spElements->SetModelData(spList));
    EXPECT_EQ(spElements->GetModelData(), spData.Get());
}

} // namespace niscreenelements_test
