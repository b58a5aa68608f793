/*
 * Three independent tests cover a task message's constructor and live count, the product of a row
 * vector and a 3x3 matrix, and the stored shader library renderer. The message test compares the
 * count before, during and after one object's lifetime. The renderer outlives the calls that set
 * it, so its test ends by storing null again.
 */
#include "client/data/RvTaskMessage137.h"

#include "client/data/RvShaderLibraryRenderer.h"
#include "client/data/RvVectorTransform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(RvTaskMessage137Test, CarriesItsPayloadBehindZeroBaseFields)
{
    // A baseline rather than an assumed zero, so messages alive elsewhere do not matter; the inner
    // scope destroys this one before the last check.
    const int iLiveBefore = RvTaskMessage::GetLiveCount();
    {
        RvTaskMessage137 kMessage(5, 7, 1, 0);
        EXPECT_EQ(RvTaskMessage::GetLiveCount(), iLiveBefore + 1);
        EXPECT_EQ(kMessage.GetCode(), 137u);
        EXPECT_EQ(kMessage.GetParam1(), 0);
        EXPECT_EQ(kMessage.GetParam2(), 0);
        EXPECT_EQ(kMessage.GetSender(), 0);
        EXPECT_EQ(kMessage.GetTargetSerial(), 0);
        EXPECT_EQ(kMessage.GetTargetType(), 0);
        EXPECT_EQ(kMessage.GetDueTime(), 0.0f);
        EXPECT_EQ(kMessage.GetFirstValue(), 5);
        EXPECT_EQ(kMessage.GetSecondValue(), 7);
        EXPECT_EQ(kMessage.GetFirstFlag(), 1);
        EXPECT_EQ(kMessage.GetSecondFlag(), 0);
    }
    EXPECT_EQ(RvTaskMessage::GetLiveCount(), iLiveBefore);
}

TEST(RvVectorTransformTest, MultipliesTheRowVectorByTheMatrix)
{
    const float afIdentity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    NiPoint3 kSource;
    kSource.x = 1.5f;
    kSource.y = -2.0f;
    kSource.z = 3.0f;
    NiPoint3 kResult;
    EXPECT_EQ(TransformByMatrix3(&kResult, &kSource, afIdentity), &kResult);
    EXPECT_EQ(kResult.x, 1.5f);
    EXPECT_EQ(kResult.y, -2.0f);
    EXPECT_EQ(kResult.z, 3.0f);

    // A general matrix: each result takes one column of the matrix.
    const float afGeneral[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    TransformByMatrix3(&kResult, &kSource, afGeneral);
    // The first column is 1, 4, 7, so x is 1.5 - 8 + 21 = 14.5; using the first row instead would
    // give 6.5. These values are exact in float, hence the exact comparison.
    EXPECT_EQ(kResult.x, 1.5f * 1 - 2.0f * 4 + 3.0f * 7);
    EXPECT_EQ(kResult.y, 1.5f * 2 - 2.0f * 5 + 3.0f * 8);
    EXPECT_EQ(kResult.z, 1.5f * 3 - 2.0f * 6 + 3.0f * 9);

    // A rotation about z: the column-vector product, then this one, gives the source back, also
    // when source and destination are one vector.
    const float fC = std::cos(0.7f);
    const float fS = std::sin(0.7f);
    const float afRotation[9] = {fC, -fS, 0, fS, fC, 0, 0, 0, 1};
    NiPoint3 kRotated;
    kRotated.x = fC * kSource.x - fS * kSource.y;
    kRotated.y = fS * kSource.x + fC * kSource.y;
    kRotated.z = kSource.z;
    // In place, all three source components must be read before x is written, or y and z would use
    // the new x.
    TransformByMatrix3(&kRotated, &kRotated, afRotation);
    EXPECT_NEAR(kRotated.x, kSource.x, 1e-5f);
    EXPECT_NEAR(kRotated.y, kSource.y, 1e-5f);
    EXPECT_NEAR(kRotated.z, kSource.z, 1e-5f);
}

TEST(RvShaderLibraryRendererTest, KeepsTheLastRendererGiven)
{
    // Made-up addresses that are only compared, so the setter and getter must not dereference
    // them.
    NiRenderer* pkFirst = reinterpret_cast<NiRenderer*>(0x1000);
    NiRenderer* pkSecond = reinterpret_cast<NiRenderer*>(0x2000);
    SetShaderLibraryRenderer(pkFirst);
    EXPECT_EQ(GetShaderLibraryRenderer(), pkFirst);
    SetShaderLibraryRenderer(pkSecond);
    EXPECT_EQ(GetShaderLibraryRenderer(), pkSecond);
    SetShaderLibraryRenderer(nullptr);
    EXPECT_EQ(GetShaderLibraryRenderer(), nullptr);
}

} // namespace
