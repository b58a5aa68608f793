/*
 * Checks the matrix a texture transform builds from translation, rotation and scale, and when that
 * matrix is rebuilt. The first test applies constructed transforms to sample coordinates; the
 * second follows the changed flag through the setters and UpdateTransform.
 */
#include "engine/scene/NiTextureTransform.h"

#include <gtest/gtest.h>

namespace {

// The third component of 1 lets the matrix's third column act as a translation. The third result
// is dropped without a divide.
NiPoint2 ApplyTextureTransform(const NiMatrix3& kMatrix, const NiPoint2& kUV)
{
    NiPoint3 kResult = kMatrix * NiPoint3(kUV.x, kUV.y, 1.0f);
    return NiPoint2(kResult.x, kResult.y);
}

} // namespace

TEST(NiTextureTransformTest, MatrixScalesAndTurnsAboutTheCentre)
{
    struct Case
    {
        const char* pcWhat;
        NiPoint2 kTranslate;
        float fRotate;
        NiPoint2 kScale;
        NiPoint2 kIn;
        NiPoint2 kOut;
    };
    // In "scale corner" the offset from the centre is (0.5, 0.5), which scales to (1, 1.5) and
    // lands on (1.5, 2). In "rotate" the offset (0.5, 0) turns into (0, 0.5) and lands on (0.5,
    // 1).
    const Case akCases[] = {
        // The identity leaves coordinates alone.
        {"identity", NiPoint2(0, 0), 0.0f, NiPoint2(1, 1), NiPoint2(0.25f, 0.75f), NiPoint2(0.25f, 0.75f)},
        // A translation moves everything.
        {"translate", NiPoint2(0.5f, -0.25f), 0.0f, NiPoint2(1, 1), NiPoint2(0, 0), NiPoint2(0.5f, -0.25f)},
        // Scale about the centre (0.5, 0.5): the centre stays, the corner moves out.
        {"scale centre", NiPoint2(0, 0), 0.0f, NiPoint2(2, 3), NiPoint2(0.5f, 0.5f), NiPoint2(0.5f, 0.5f)},
        {"scale corner", NiPoint2(0, 0), 0.0f, NiPoint2(2, 3), NiPoint2(1, 1), NiPoint2(1.5f, 2.0f)},
        // A quarter turn counter-clockwise about the centre.
        {"rotate", NiPoint2(0, 0), 1.5707963f, NiPoint2(1, 1), NiPoint2(1, 0.5f), NiPoint2(0.5f, 1.0f)},
    };
    for (const Case& kCase : akCases) {
        NiTextureTransform kTransform(kCase.kTranslate, kCase.fRotate, kCase.kScale);
        // The constructor already leaves a current matrix, so GetMatrix is used below without
        // UpdateTransform.
        EXPECT_FALSE(kTransform.IsChanged()) << kCase.pcWhat;
        NiPoint2 kOut = ApplyTextureTransform(kTransform.GetMatrix(), kCase.kIn);
        EXPECT_NEAR(kOut.x, kCase.kOut.x, 1e-5f) << kCase.pcWhat;
        EXPECT_NEAR(kOut.y, kCase.kOut.y, 1e-5f) << kCase.pcWhat;
    }
}

TEST(NiTextureTransformTest, SettersMarkChangesUntilTheUpdate)
{
    NiTextureTransform kTransform;
    // These three values equal the defaults, which is what keeps the flag clear.
    kTransform.SetRotate(0.0f);
    kTransform.SetScale(NiPoint2(1, 1));
    kTransform.SetTranslate(NiPoint2(0, 0));
    // Values equal to the stored ones change nothing.
    EXPECT_FALSE(kTransform.IsChanged());
    kTransform.SetTranslate(NiPoint2(0.5f, 0));
    EXPECT_TRUE(kTransform.IsChanged());
    // The old matrix stays until the update.
    EXPECT_EQ(kTransform.GetMatrix().GetEntry(0, 2), 0.0f);
    kTransform.UpdateTransform();
    EXPECT_FALSE(kTransform.IsChanged());
    EXPECT_EQ(kTransform.GetMatrix().GetEntry(0, 2), 0.5f);
    kTransform.SetRotate(1.0f);
    kTransform.UpdateTransform();
    // The comparison is with the last value set, not with the default: 1.0 is already stored, so
    // the flag stays clear.
    kTransform.SetRotate(1.0f);
    EXPECT_FALSE(kTransform.IsChanged());
}
