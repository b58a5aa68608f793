// B-spline control point stores and the clamped cubic basis, checked against the Cox-de Boor
// recursion computed here in double precision.

#include "engine/animation/NiBSplineCompFloatInterpolator.h"
#include "engine/animation/NiBSplineData.h"
#include "engine/animation/NiBSplineTransformInterpolator.h"
#include "tests/engine/system/NiStreamTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

double Knot(int j, int n)
{
    return j <= 3 ? 0.0 : (j >= n ? double(n - 3) : double(j - 3));
}

// N(j, d)(u) by the recursive definition; the last interval is closed at its end.
double CoxDeBoor(int j, int d, double u, int n)
{
    if (d == 0) {
        double a = Knot(j, n), b = Knot(j + 1, n);
        if (u == double(n - 3))
            return (a < b && b == double(n - 3)) ? 1.0 : 0.0;
        return a <= u && u < b ? 1.0 : 0.0;
    }
    double fValue = 0.0;
    double fLeft = Knot(j + d, n) - Knot(j, n);
    if (fLeft != 0.0)
        fValue += (u - Knot(j, n)) / fLeft * CoxDeBoor(j, d - 1, u, n);
    double fRight = Knot(j + d + 1, n) - Knot(j + 1, n);
    if (fRight != 0.0)
        fValue += (Knot(j + d + 1, n) - u) / fRight * CoxDeBoor(j + 1, d - 1, u, n);
    return fValue;
}

} // namespace

TEST(NiBSplineTest, BasisMatchesCoxDeBoor)
{
    for (int n = 4; n <= 8; ++n) {
        std::vector<double> kTimes = {0.0, 1.0, 0.37, 0.999};
        // Every knot and the middle of every interval.
        for (int k = 1; k < n - 3; ++k)
            kTimes.push_back(double(k) / (n - 3));
        for (int k = 0; k < n - 3; ++k)
            kTimes.push_back((k + 0.5) / (n - 3));
        for (double t : kTimes) {
            SCOPED_TRACE(testing::Message() << "n " << n << " t " << t);
            NiBSplineBasis kBasis;
            kBasis.SetNumControlPoints(n);
            int iMin = -1, iMax = -1;
            kBasis.Compute(float(t), iMin, iMax);
            EXPECT_EQ(iMax - iMin, 3);
            ASSERT_GE(iMin, 0);
            ASSERT_LE(iMax, n - 1);
            double u = double(float(t)) * (n - 3);
            double dSum = 0;
            for (int k = 0; k < 4; ++k) {
                EXPECT_NEAR(kBasis.GetValue(k), CoxDeBoor(iMin + k, 3, u, n), 1e-5) << k;
                dSum += kBasis.GetValue(k);
            }
            EXPECT_NEAR(dSum, 1.0, 1e-5);
            // Every basis function outside min..max is zero there.
            for (int j = 0; j < n; ++j) {
                if (j < iMin || j > iMax) {
                    EXPECT_NEAR(CoxDeBoor(j, 3, u, n), 0.0, 1e-9) << j;
                }
            }
        }
    }
    // n = 4 at 0.5: the Bernstein values; n = 7 at the ends.
    NiBSplineBasis kFour;
    kFour.SetNumControlPoints(4);
    int iMin = 0, iMax = 0;
    kFour.Compute(0.5f, iMin, iMax);
    EXPECT_FLOAT_EQ(kFour.GetValue(0), 0.125f);
    EXPECT_FLOAT_EQ(kFour.GetValue(1), 0.375f);
    NiBSplineBasis kSeven;
    kSeven.SetNumControlPoints(7);
    kSeven.Compute(1.0f, iMin, iMax);
    EXPECT_EQ(iMin, 3);
    EXPECT_EQ(iMax, 6);
    EXPECT_FLOAT_EQ(kSeven.GetValue(3), 1.0f);
    // A parameter below 0 evaluates at 0; fewer than four points give no values to use.
    kSeven.Compute(-0.5f, iMin, iMax);
    EXPECT_EQ(iMin, 0);
    EXPECT_FLOAT_EQ(kSeven.GetValue(0), 1.0f);
    NiBSplineBasis kThree;
    kThree.SetNumControlPoints(3);
    kThree.Compute(0.5f, iMin, iMax);
    EXPECT_EQ(iMin, 0);
    EXPECT_EQ(iMax, 3);
}

TEST(NiBSplineTest, StoresHandlesAndCompactChannels)
{
    NiBSplineDataPtr spData = new NiBSplineData;
    const float afPoints[15] = {0, 0, 0, 1, 2, 3, 2, 4, 6, 3, 6, 9, 4, 8, 12};
    EXPECT_EQ(spData->AppendControlPoints(afPoints, 5, 3), 0u);
    EXPECT_EQ(spData->AppendControlPoints(afPoints, 5, 3), 15u);
    EXPECT_EQ(spData->GetControlPointCount(), 30u);
    EXPECT_TRUE(spData->HasControlPoints(15, 5, 3));
    // A handle whose points run past the store, the empty handle, no points.
    EXPECT_FALSE(spData->HasControlPoints(16, 5, 3));
    EXPECT_FALSE(spData->HasControlPoints(NiBSplineData::INVALID_HANDLE, 1, 1));
    EXPECT_FALSE(spData->HasControlPoints(0, 0, 3));
    EXPECT_FALSE(spData->HasControlPoints(0xFFFFFFF0u, 0x10000000u, 3));

    // {-1, 0, 3}: offset 1, half-range 2, -32767, -16383, 32767.
    const float afValues[3] = {-1, 0, 3};
    float fOffset = 0, fHalfRange = 0;
    unsigned int uiHandle = spData->AppendCompactControlPoints(afValues, 3, 1, fOffset, fHalfRange);
    EXPECT_EQ(uiHandle, 0u);
    EXPECT_EQ(fOffset, 1.0f);
    EXPECT_EQ(fHalfRange, 2.0f);
    const int16_t* psValues = spData->GetCompactControlPoint(0, 0, 1);
    EXPECT_EQ(psValues[0], -32767);
    EXPECT_EQ(psValues[1], -16383);
    EXPECT_EQ(psValues[2], 32767);

    // A straight line of 5 points evaluates to the line, float and compact alike.
    NiBSplineBasisDataPtr spBasis = new NiBSplineBasisData;
    spBasis->GetDegree3Basis().SetNumControlPoints(5);
    unsigned int uiCompact = spData->AppendCompactControlPoints(afPoints, 5, 3, fOffset, fHalfRange);
    EXPECT_EQ(uiCompact, 3u);
    for (float t : {0.0f, 0.5f, 1.0f}) {
        float afOut[3], afCompact[3];
        spData->EvaluateDegree3(t, afOut, 3, spBasis, 0);
        spData->EvaluateCompactDegree3(t, afCompact, 3, spBasis, uiCompact, fOffset, fHalfRange);
        EXPECT_NEAR(afOut[1], 8.0f * t, 1e-5);
        EXPECT_NEAR(afCompact[1], 8.0f * t, 1e-3);
    }

    // Records: counts and values back; equality compares counts.
    NiTestEngine kEngine;
    std::string kBytes = NiTestSaveToBytes(spData);
    NiObjectStream kIn;
    ASSERT_TRUE(kIn.LoadFromMemory(kBytes.data(), kBytes.size()));
    NiBSplineData* pkLoaded = NiDynamicCast<NiBSplineData>(kIn.GetObjectAt(0));
    ASSERT_NE(pkLoaded, nullptr);
    EXPECT_TRUE(pkLoaded->IsEqual(spData));
    EXPECT_EQ(*pkLoaded->GetControlPoint(15, 4, 3), 4.0f);
    EXPECT_EQ(*pkLoaded->GetCompactControlPoint(0, 1, 1), -16383);
}

TEST(NiBSplineTest, InterpolatorsEvaluateChannelsAndKeepPoses)
{
    NiTestEngine kEngine;
    // Five points on a line: x = 4 t for translation, a constant rotation and scale 2.
    NiBSplineDataPtr spData = new NiBSplineData;
    const float afLine[15] = {0, 0, 0, 1, 0, 0, 2, 0, 0, 3, 0, 0, 4, 0, 0};
    const float afRotation[20] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    const float afScale[5] = {2, 2, 2, 2, 2};
    unsigned int uiTrans = spData->AppendControlPoints(afLine, 5, 3);
    unsigned int uiRot = spData->AppendControlPoints(afRotation, 5, 4);
    NiBSplineBasisDataPtr spBasis = new NiBSplineBasisData;
    spBasis->GetDegree3Basis().SetNumControlPoints(5);
    NiBSplineTransformInterpolatorPtr spTransform =
        new NiBSplineTransformInterpolator(spData, uiTrans, uiRot, NiBSplineInterpolator::INVALID_HANDLE, spBasis);
    spTransform->SetTimeRange(0.0f, 2.0f);
    NiQuatTransform kValue;
    ASSERT_TRUE(spTransform->UpdateTransform(1.0f, nullptr, kValue));
    EXPECT_NEAR(kValue.m_kTranslate.x, 2.0f, 1e-5);
    EXPECT_NEAR(kValue.m_kRotate.w, 1.0f, 1e-3);
    // No scale handle and an invalid stored scale: the scale stays invalid.
    EXPECT_FALSE(kValue.IsScaleValid());
    // Before the start evaluates at the start.
    ASSERT_TRUE(spTransform->UpdateTransform(-5.0f, nullptr, kValue));
    EXPECT_NEAR(kValue.m_kTranslate.x, 0.0f, 1e-5);
    float fBegin = 0, fEnd = 0;
    spTransform->GetKeyTimeRange(fBegin, fEnd);
    EXPECT_EQ(fEnd, 2.0f);
    EXPECT_EQ(spTransform->CopyForRange(0.0f, 1.0f), nullptr);

    // A handle whose points run past the store, or a basis of three points: the pose stands.
    struct Case
    {
        const char* pcWhat;
        unsigned int uiHandle;
        int iPoints;
    };
    const Case akCases[] = {{"past the store", 31, 5}, {"three points", 0, 3}, {"handle huge", 0xFFFFFFF0u, 5}};
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        NiBSplineBasisDataPtr spSmall = new NiBSplineBasisData;
        spSmall->GetDegree3Basis().SetNumControlPoints(kCase.iPoints);
        NiBSplineFloatInterpolatorPtr spFloat = new NiBSplineFloatInterpolator(7.0f);
        spFloat->SetData(spData, spSmall);
        spFloat->SetControlHandle(kCase.uiHandle, 0);
        spFloat->SetTimeRange(1.0f, 1.0f);
        float fValue = 0;
        EXPECT_TRUE(spFloat->UpdateFloat(1.0f, nullptr, fValue));
        EXPECT_EQ(fValue, 7.0f);
        EXPECT_EQ(spFloat->GetControlPointCount(0), 0u);
        EXPECT_TRUE(spFloat->IsChannelPosed(0));
    }

    // A compact float channel whose values are all equal decodes to its offset.
    float fOffset = 0, fHalfRange = 0;
    unsigned int uiCompact = spData->AppendCompactControlPoints(afScale, 5, 1, fOffset, fHalfRange);
    NiBSplineCompFloatInterpolatorPtr spCompact =
        new NiBSplineCompFloatInterpolator(spData, uiCompact, spBasis, fOffset, fHalfRange);
    spCompact->SetTimeRange(0.0f, 1.0f);
    float fValue = 0;
    EXPECT_TRUE(spCompact->UpdateFloat(0.5f, nullptr, fValue));
    EXPECT_EQ(fValue, 2.0f);

    // Records round trip.
    std::string kBytes = NiTestSaveToBytes(spCompact);
    NiObjectStream kIn;
    ASSERT_TRUE(kIn.LoadFromMemory(kBytes.data(), kBytes.size()));
    ASSERT_NE(kIn.GetObjectAt(0), nullptr);
    EXPECT_TRUE(kIn.GetObjectAt(0)->IsEqual(spCompact));
    std::string kTransformBytes = NiTestSaveToBytes(spTransform);
    NiObjectStream kTransformIn;
    ASSERT_TRUE(kTransformIn.LoadFromMemory(kTransformBytes.data(), kTransformBytes.size()));
    EXPECT_TRUE(kTransformIn.GetObjectAt(0)->IsEqual(spTransform));
}
