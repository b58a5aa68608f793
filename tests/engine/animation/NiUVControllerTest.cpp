// The texture-coordinate controller: the rewrite waits for the geometry's draw preparation,
// undoes the applied offset and tiling, and skips what cannot be undone.

#include "engine/animation/NiUVController.h"
#include "engine/scene/NiTriShape.h"
#include "engine/scene/NiTriShapeData.h"
#include "tests/engine/system/NiStreamTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Drives a UV controller on a one-triangle shape and checks the texture coordinates it leaves in
// the geometry data. The helpers build the shape and single-key float tracks; each test then sets
// keys, attaches the controller, calls Update and then PrepareForDraw, and reads the coordinates.
// The first test runs its steps on one shape, so each step starts from the coordinates and applied
// values the previous one left. The second sends the shape through a stream and repeats the cycle
// on the loaded copy.
typedef NiAnimationKey Key;

template <class T> T* UVArray(std::initializer_list<T> kValues)
{
    T* pkArray = NiAllocGeometryArray<T>(kValues.size());
    std::copy(kValues.begin(), kValues.end(), pkArray);
    return pkArray;
}

NiTriShapePtr UVShape()
{
    NiPoint3* pkVertex = UVArray<NiPoint3>({NiPoint3(0, 0, 0), NiPoint3(1, 0, 0), NiPoint3(1, 1, 0)});
    // The third vertex has U at 0.5, the centre of tiling, so a change of U tiling must leave it
    // in place while the other two move.
    NiPoint2* pkTexture = UVArray<NiPoint2>({NiPoint2(0, 0), NiPoint2(1, 0), NiPoint2(0.5f, 1)});
    return new NiTriShape(new NiTriShapeData(3, pkVertex, nullptr, nullptr, pkTexture, 1,
                                             NiGeometryData::NBT_METHOD_NONE, 1, UVArray<uint16_t>({0, 1, 2})));
}

NiAnimationKey* OneKey(float fValue)
{
    NiAnimationKey* pkKeys = Key::GetCreateArray(Key::CONTENT_FLOAT, Key::KEY_LINEAR)(1);
    static_cast<NiFloatKey*>(pkKeys)->m_fValue = fValue;
    return pkKeys;
}

} // namespace

TEST(NiUVControllerTest, RewriteOncePerDraw)
{
    NiTriShapePtr spShape = UVShape();
    NiUVController* pkUV = new NiUVController;
    pkUV->SetKeys(NiUVData::U_OFFSET, OneKey(0.25f), 1, Key::KEY_LINEAR, true);
    pkUV->SetTarget(spShape);
    // Attaching marks the data volatile.
    EXPECT_EQ(spShape->GetModelData()->GetConsistency(), NiGeometryData::VOLATILE);
    // Fetched once and read after every draw, so the checks also rely on the rewrite happening in
    // place in this array.
    NiPoint2* pkUVs = spShape->GetModelData()->GetTextures();
    spShape->Update(1.0f);
    // Nothing until the draw preparation.
    EXPECT_EQ(pkUVs[1], NiPoint2(1, 0));
    // Clears the flags first, so the texture bit checked after the draw can only come from the
    // rewrite.
    spShape->GetModelData()->ClearChanged();
    spShape->PrepareForDraw();
    // The U offset is subtracted: 1 - 0.25 = 0.75. V has no keys and stays as it was.
    EXPECT_FLOAT_EQ(pkUVs[1].x, 0.75f);
    EXPECT_FLOAT_EQ(pkUVs[2].y, 1.0f);
    EXPECT_NE(spShape->GetModelData()->GetChangedFlags() & NiGeometryData::TEXTURE_MASK, 0);
    // A second draw without an update changes nothing.
    spShape->PrepareForDraw();
    EXPECT_FLOAT_EQ(pkUVs[1].x, 0.75f);

    // Tiling 2 in U from applied 1 (offset back to 0): about the centre.
    pkUV->SetKeys(NiUVData::U_OFFSET, nullptr, 0, Key::KEY_LINEAR, false);
    pkUV->SetKeys(NiUVData::U_TILING, OneKey(2.0f), 1, Key::KEY_LINEAR, true);
    pkUV->SetForceUpdate(true);
    spShape->Update(2.0f);
    spShape->PrepareForDraw();
    // With tiling 2 about 0.5, U = 0 gives (0 - 0.5) * 2 + 0.5 = -0.5, and U = 1 gives 1.5.
    EXPECT_FLOAT_EQ(pkUVs[0].x, -0.5f);
    EXPECT_FLOAT_EQ(pkUVs[1].x, 1.5f);
    EXPECT_FLOAT_EQ(pkUVs[2].x, 0.5f);
    // Back to tiling 1 restores the coordinates.
    pkUV->SetKeys(NiUVData::U_TILING, nullptr, 0, Key::KEY_LINEAR, true);
    pkUV->SetForceUpdate(true);
    spShape->Update(3.0f);
    spShape->PrepareForDraw();
    // Undoing the applied tiling gives (1.5 - 0.5) / 2 + 0.5 = 1.
    EXPECT_NEAR(pkUVs[1].x, 1.0f, 1e-6);
    EXPECT_NEAR(pkUVs[2].x, 0.5f, 1e-6);

    // An applied tiling of 0 cannot be undone: skipped, the applied values kept.
    pkUV->GetData()->SetAppliedValue(NiUVData::U_TILING, 0.0f);
    pkUV->SetForceUpdate(true);
    spShape->Update(4.0f);
    spShape->PrepareForDraw();
    EXPECT_NEAR(pkUVs[1].x, 1.0f, 1e-6);
    EXPECT_EQ(pkUV->GetData()->GetAppliedValue(NiUVData::U_TILING), 0.0f);

    // A texture set past the data's sets leaves the geometry alone.
    pkUV->GetData()->ResetAppliedValues();
    // The applied values are reset first, since a leftover tiling of 0 would cause a skip by
    // itself and hide what the set index does. The data has one set, so index 1 is past the end.
    pkUV->SetTextureSet(1);
    pkUV->SetKeys(NiUVData::U_OFFSET, OneKey(0.5f), 1, Key::KEY_LINEAR, true);
    pkUV->SetForceUpdate(true);
    spShape->Update(5.0f);
    spShape->PrepareForDraw();
    EXPECT_NEAR(pkUVs[1].x, 1.0f, 1e-6);
}

TEST(NiUVControllerTest, DataRecordsStartUntransformed)
{
    NiTestEngine kEngine;
    NiTriShapePtr spShape = UVShape();
    NiUVController* pkUV = new NiUVController;
    pkUV->SetKeys(NiUVData::V_OFFSET, OneKey(0.5f), 1, Key::KEY_LINEAR, true);
    pkUV->SetTarget(spShape);
    // A value no draw has produced, so it is easy to tell whether it survives the stream.
    pkUV->GetData()->SetAppliedValue(NiUVData::V_OFFSET, 9.0f);
    std::string kBytes = NiTestSaveToBytes(spShape);
    NiObjectStream kIn;
    ASSERT_TRUE(kIn.LoadFromMemory(kBytes.data(), kBytes.size()));
    NiTriShape* pkShape = NiDynamicCast<NiTriShape>(kIn.GetObjectAt(0));
    ASSERT_NE(pkShape, nullptr);
    NiUVController* pkLoaded = NiDynamicCast<NiUVController>(pkShape->GetControllers());
    ASSERT_NE(pkLoaded, nullptr);
    ASSERT_NE(pkLoaded->GetData(), nullptr);
    EXPECT_EQ(pkLoaded->GetData()->GetAppliedValue(NiUVData::V_OFFSET), 0.0f);
    // Equality holds although the applied V offsets are 0 and 9, so the comparison does not take
    // them into account.
    EXPECT_TRUE(pkLoaded->GetData()->IsEqual(pkUV->GetData()));
    pkShape->Update(0.0f);
    pkShape->PrepareForDraw();
    // V offset is added: 0 + 0.5. Had the 9 been loaded, undoing it first would give -8.5.
    EXPECT_FLOAT_EQ(pkShape->GetModelData()->GetTextures()[0].y, 0.5f);
}
