// Key arrays and key interpolation: every registered kind evaluated before, on, between and
// after its keys against values computed here in double precision, derived data, insertion,
// cutting and boundary keys, and the records of every kind through the object stream.

#include "engine/animation/NiAnimationKey.h"
#include "engine/system/NiMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

typedef NiAnimationKey Key;

template <class K> K* MakeKeys(unsigned int uiCount, Key::KeyContent eContent, Key::KeyType eType)
{
    return static_cast<K*>(Key::GetCreateArray(eContent, eType)(uiCount));
}

double HermiteD(double r, double v0, double v1, double m0, double m1)
{
    double d = v1 - v0;
    return v0 + r * (m0 + r * (r * (m0 + m1 - 2 * d) + (3 * d - (m1 + 2 * m0))));
}

// Exact spherical interpolation in double precision.
NiQuaternion SlerpExact(double t, const NiQuaternion& p, const NiQuaternion& q)
{
    double dot = double(p.w) * q.w + double(p.x) * q.x + double(p.y) * q.y + double(p.z) * q.z;
    if (dot > 1)
        dot = 1;
    double angle = std::acos(dot);
    double a = 1 - t, b = t;
    if (std::sin(angle) > 1e-9) {
        a = std::sin((1 - t) * angle) / std::sin(angle);
        b = std::sin(t * angle) / std::sin(angle);
    }
    return NiQuaternion(float(a * p.w + b * q.w), float(a * p.x + b * q.x), float(a * p.y + b * q.y),
                        float(a * p.z + b * q.z));
}

void ExpectQuatNear(const NiQuaternion& kGot, const NiQuaternion& kExpected, float fTolerance)
{
    // q and -q are one rotation.
    float fSign = NiQuaternion::Dot(kGot, kExpected) < 0 ? -1.0f : 1.0f;
    EXPECT_NEAR(kGot.w * fSign, kExpected.w, fTolerance);
    EXPECT_NEAR(kGot.x * fSign, kExpected.x, fTolerance);
    EXPECT_NEAR(kGot.y * fSign, kExpected.y, fTolerance);
    EXPECT_NEAR(kGot.z * fSign, kExpected.z, fTolerance);
}

struct KeyArray
{
    Key* pkKeys = nullptr;
    unsigned int uiCount = 0;
    Key::KeyContent eContent;
    Key::KeyType eType;
    KeyArray(Key::KeyContent eC, Key::KeyType eT, unsigned int uiN) : uiCount(uiN), eContent(eC), eType(eT)
    {
        pkKeys = Key::GetCreateArray(eC, eT)(uiN);
    }
    ~KeyArray() { Key::DeleteKeys(pkKeys, eContent, eType); }
    KeyArray(const KeyArray&) = delete;
    KeyArray& operator=(const KeyArray&) = delete;
    template <class K> K& At(unsigned int ui) { return *static_cast<K*>(Key::KeyAt(pkKeys, ui, Size())); }
    uint8_t Size() const { return Key::GetKeySize(eContent, eType); }
    void Prepare()
    {
        if (auto pfn = Key::GetPrepareKeys(eContent, eType))
            pfn(pkKeys, uiCount, Size());
    }
};

} // namespace

TEST(NiAnimationKeyTest, TableHoldsTheRegisteredKindsOnly)
{
    struct Case
    {
        unsigned int uiContent, uiType;
        bool bRegistered;
        unsigned int uiKeySize;
    };
    const Case akCases[] = {
        {0, 0, true, 8},
        {0, 1, true, 8},
        {0, 2, true, 16},
        {0, 3, true, 28},
        {0, 4, false, 0},
        {0, 5, true, 8},
        {1, 0, true, 16},
        {1, 1, true, 16},
        {1, 2, true, 64},
        {1, 3, true, 76},
        {1, 4, false, 0},
        {1, 5, true, 16},
        {2, 0, true, 20},
        {2, 1, true, 20},
        {2, 2, true, 36},
        {2, 3, true, 64},
        {2, 4, true, sizeof(NiEulerRotKey)},
        {2, 5, true, 20},
        {3, 0, true, 20},
        {3, 1, true, 20},
        {3, 2, false, 0},
        {3, 3, false, 0},
        {3, 5, true, 20},
        {4, 1, false, 0},
        {5, 0, true, 8},
        {5, 1, false, 0},
        {5, 5, true, 8},
        // Out of range: a type above 5 never selects another content's row.
        {0, 6, false, 0},
        {0, 7, false, 0},
        {6, 0, false, 0},
        {1, 0xFFFFFFFF, false, 0},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(testing::Message() << kCase.uiContent << "," << kCase.uiType);
        EXPECT_EQ(Key::IsKindRegistered(kCase.uiContent, kCase.uiType), kCase.bRegistered);
        if (kCase.bRegistered) {
            EXPECT_EQ(Key::GetKeySize(Key::KindIndex(Key::KeyContent(kCase.uiContent), Key::KeyType(kCase.uiType))),
                      kCase.uiKeySize);
        }
    }
    // The none kinds create no arrays; rotation keys are created zero.
    EXPECT_EQ(Key::GetCreateArray(Key::CONTENT_FLOAT, Key::KEY_NONE), nullptr);
    KeyArray kRot(Key::CONTENT_ROTATION, Key::KEY_LINEAR, 2);
    EXPECT_EQ(kRot.At<NiRotKey>(1).m_kQuat, NiQuaternion(0, 0, 0, 0));
    EXPECT_EQ(Key::GetArrayCount(kRot.pkKeys), 2u);
}

TEST(NiAnimationKeyTest, FloatKindsAtEveryTime)
{
    // Keys (0, 0), (1, 10), (2, 20) with tangents 5 / -3 for Bezier, TCB parameters 0.
    const float afTimes[] = {-1.0f, 0.0f, 0.5f, 1.0f, 1.5f, 2.0f, 3.0f};
    for (Key::KeyType eType : {Key::KEY_LINEAR, Key::KEY_BEZIER, Key::KEY_TCB, Key::KEY_STEP}) {
        SCOPED_TRACE(eType);
        KeyArray kKeys(Key::CONTENT_FLOAT, eType, 3);
        for (unsigned int ui = 0; ui < 3; ++ui) {
            kKeys.At<NiFloatKey>(ui).m_fTime = float(ui);
            kKeys.At<NiFloatKey>(ui).m_fValue = 10.0f * ui;
            if (eType == Key::KEY_BEZIER) {
                kKeys.At<NiBezFloatKey>(ui).m_fInTan = 5.0f;
                kKeys.At<NiBezFloatKey>(ui).m_fOutTan = -3.0f;
            }
        }
        kKeys.Prepare();
        unsigned int uiCache = 0;
        for (float fTime : afTimes) {
            SCOPED_TRACE(fTime);
            float fGot = Key::FloatValueAt(fTime, kKeys.pkKeys, eType, 3, uiCache, kKeys.Size());
            double dExpected;
            if (fTime >= 2.0f) {
                dExpected = 20;
            } else {
                int i = fTime < 1.0f ? 0 : 1;
                double r = fTime - i, v0 = 10.0 * i, v1 = v0 + 10;
                if (eType == Key::KEY_LINEAR)
                    dExpected = (1 - r) * v0 + r * v1;
                else if (eType == Key::KEY_STEP)
                    dExpected = r < 1 ? v0 : v1;
                else if (eType == Key::KEY_BEZIER)
                    dExpected = HermiteD(r, v0, v1, -3, 5);
                else {
                    // TCB with T = C = B = 0 over equal intervals: tangents are half the
                    // neighbours' difference (first key out 10, middle 10, last 10).
                    dExpected = HermiteD(r, v0, v1, 10, 10);
                }
            }
            EXPECT_NEAR(fGot, dExpected, 1e-4);
        }
    }
}

TEST(NiAnimationKeyTest, CachedSearchAndClampedForm)
{
    KeyArray kKeys(Key::CONTENT_FLOAT, Key::KEY_LINEAR, 3);
    for (unsigned int ui = 0; ui < 3; ++ui) {
        kKeys.At<NiFloatKey>(ui).m_fTime = float(ui);
        kKeys.At<NiFloatKey>(ui).m_fValue = 10.0f * ui;
    }
    unsigned int uiCache = 0;
    EXPECT_FLOAT_EQ(Key::FloatValueAt(0.5f, kKeys.pkKeys, Key::KEY_LINEAR, 3, uiCache, 8), 5.0f);
    EXPECT_FLOAT_EQ(Key::FloatValueAt(1.5f, kKeys.pkKeys, Key::KEY_LINEAR, 3, uiCache, 8), 15.0f);
    EXPECT_EQ(uiCache, 1u);
    // A backward jump restarts from key 0.
    EXPECT_FLOAT_EQ(Key::FloatValueAt(0.25f, kKeys.pkKeys, Key::KEY_LINEAR, 3, uiCache, 8), 2.5f);
    EXPECT_EQ(uiCache, 0u);
    EXPECT_FLOAT_EQ(Key::FloatValueAt(3.0f, kKeys.pkKeys, Key::KEY_LINEAR, 3, uiCache, 8), 20.0f);
    EXPECT_EQ(uiCache, 2u);
    // Extrapolated by the cached form, clamped by the other.
    EXPECT_FLOAT_EQ(Key::FloatValueAt(-1.0f, kKeys.pkKeys, Key::KEY_LINEAR, 3, uiCache, 8), -10.0f);
    EXPECT_FLOAT_EQ(Key::FloatValueAtClamped(-1.0f, kKeys.pkKeys, Key::KEY_LINEAR, 3, 8), 0.0f);
    // One key everywhere; no keys the default.
    EXPECT_FLOAT_EQ(Key::FloatValueAt(7.0f, kKeys.pkKeys, Key::KEY_LINEAR, 1, uiCache, 8), 0.0f);
    EXPECT_FLOAT_EQ(Key::FloatValueAtClamped(7.0f, nullptr, Key::KEY_LINEAR, 0, 8), 0.0f);
    EXPECT_EQ(Key::ColorValueAtClamped(7.0f, nullptr, Key::KEY_LINEAR, 0, 20), NiColorA(0, 0, 0, 1));
    EXPECT_EQ(Key::RotValueAtClamped(7.0f, nullptr, Key::KEY_LINEAR, 0, 20), NiQuaternion(1, 0, 0, 0));
    // Equal times: the later key's value, no division by zero.
    kKeys.At<NiFloatKey>(1).m_fTime = 0.0f;
    uiCache = 0;
    EXPECT_FLOAT_EQ(Key::FloatValueAt(0.0f, kKeys.pkKeys, Key::KEY_LINEAR, 3, uiCache, 8), 10.0f);
}

TEST(NiAnimationKeyTest, PositionKindsValuesDerivativesAndFrame)
{
    // Bezier keys with tangent (1,0,0) on a straight line: linear, curvature 0.
    KeyArray kBez(Key::CONTENT_POSITION, Key::KEY_BEZIER, 2);
    for (unsigned int ui = 0; ui < 2; ++ui) {
        NiBezPosKey& kKey = kBez.At<NiBezPosKey>(ui);
        kKey.m_fTime = float(ui);
        kKey.m_kPos = NiPoint3(float(ui), 0, 0);
        kKey.m_kInTan = kKey.m_kOutTan = NiPoint3(1, 0, 0);
    }
    kBez.Prepare();
    EXPECT_EQ(kBez.At<NiBezPosKey>(0).m_kA, NiPoint3(0, 0, 0));
    EXPECT_EQ(kBez.At<NiBezPosKey>(0).m_kB, NiPoint3(0, 0, 0));
    unsigned int uiCache = 0;
    EXPECT_NEAR(Key::PosValueAt(0.25f, kBez.pkKeys, Key::KEY_BEZIER, 2, uiCache, 64).x, 0.25f, 1e-6);
    EXPECT_FLOAT_EQ(Key::GetComputeMaxCurvature(Key::CONTENT_POSITION, Key::KEY_BEZIER)(kBez.pkKeys, 2), 0.0f);
    NiPoint3 kT, kN, kB;
    float fCurvature = -1;
    Key::ComputePositionFrame(0.5f, kBez.pkKeys, Key::KeyAt(kBez.pkKeys, 1, 64), Key::KEY_BEZIER, kT, kN, kB,
                              fCurvature);
    EXPECT_EQ(fCurvature, 0.0f);
    EXPECT_NEAR(kT.Dot(kN), 0.0f, 1e-6);
    EXPECT_NEAR(kT.x, 1.0f, 1e-6);

    // A bent Bezier segment: value, derivatives and curvature against the Hermite form.
    kBez.At<NiBezPosKey>(0).m_kOutTan = NiPoint3(0, 2, 0);
    kBez.At<NiBezPosKey>(1).m_kInTan = NiPoint3(2, 0, 0);
    kBez.Prepare();
    double dMax = 0;
    for (int k = 0; k <= 20; ++k) {
        double r = k * 0.05;
        // x: v 0..1, m0 0, m1 2; y: v 0..0, m0 2, m1 0.
        double x = HermiteD(r, 0, 1, 0, 2), y = HermiteD(r, 0, 0, 2, 0);
        NiPoint3 kValue, kD1, kD2;
        Key::GetInterpolate(Key::CONTENT_POSITION, Key::KEY_BEZIER)(float(r), kBez.pkKeys,
                                                                    Key::KeyAt(kBez.pkKeys, 1, 64), &kValue);
        EXPECT_NEAR(kValue.x, x, 1e-5);
        EXPECT_NEAR(kValue.y, y, 1e-5);
        // Derivatives of the Hermite polynomial v0 + m0 r + c2 r^2 + c3 r^3.
        double c2x = 3 * 1 - 0 - 2, c3x = 0 + 2 - 2, c2y = 0 - 4 - 0, c3y = 2;
        double d1x = 0 + 2 * c2x * r + 3 * c3x * r * r, d1y = 2 + 2 * c2y * r + 3 * c3y * r * r;
        double d2x = 2 * c2x + 6 * c3x * r, d2y = 2 * c2y + 6 * c3y * r;
        Key::GetInterpolateD1(Key::CONTENT_POSITION, Key::KEY_BEZIER)(float(r), kBez.pkKeys, nullptr, &kD1);
        Key::GetInterpolateD2(Key::CONTENT_POSITION, Key::KEY_BEZIER)(float(r), kBez.pkKeys, nullptr, &kD2);
        EXPECT_NEAR(kD1.x, d1x, 1e-5);
        EXPECT_NEAR(kD1.y, d1y, 1e-5);
        EXPECT_NEAR(kD2.x, d2x, 1e-5);
        EXPECT_NEAR(kD2.y, d2y, 1e-5);
        double dSqr = d1x * d1x + d1y * d1y;
        if (dSqr > 0)
            dMax = std::max(dMax, std::fabs(d1x * d2y - d1y * d2x) / dSqr);
    }
    EXPECT_NEAR(Key::GetComputeMaxCurvature(Key::CONTENT_POSITION, Key::KEY_BEZIER)(kBez.pkKeys, 2), dMax, 1e-4);

    // Linear and step derivatives are reverses of each other.
    KeyArray kLin(Key::CONTENT_POSITION, Key::KEY_LINEAR, 2);
    kLin.At<NiPosKey>(1).m_kPos = NiPoint3(2, 4, 6);
    kLin.At<NiPosKey>(1).m_fTime = 1.0f;
    NiPoint3 kD;
    Key::GetInterpolateD1(Key::CONTENT_POSITION, Key::KEY_LINEAR)(0.5f, kLin.pkKeys, Key::KeyAt(kLin.pkKeys, 1, 16),
                                                                  &kD);
    EXPECT_EQ(kD, NiPoint3(2, 4, 6));
    Key::GetInterpolateD1(Key::CONTENT_POSITION, Key::KEY_STEP)(0.5f, kLin.pkKeys, Key::KeyAt(kLin.pkKeys, 1, 16), &kD);
    EXPECT_EQ(kD, NiPoint3(-2, -4, -6));
    uiCache = 0;
    EXPECT_EQ(Key::PosValueAt(0.999f, kLin.pkKeys, Key::KEY_STEP, 2, uiCache, 16), NiPoint3(0, 0, 0));
    EXPECT_EQ(Key::PosValueAt(1.0f, kLin.pkKeys, Key::KEY_STEP, 2, uiCache, 16), NiPoint3(2, 4, 6));

    // Position TCB: tangents as for floats, then the Bezier coefficients.
    KeyArray kTCB(Key::CONTENT_POSITION, Key::KEY_TCB, 3);
    const float afY[] = {0, 1, 0};
    for (unsigned int ui = 0; ui < 3; ++ui) {
        kTCB.At<NiTCBPosKey>(ui).m_fTime = float(ui);
        kTCB.At<NiTCBPosKey>(ui).m_kPos = NiPoint3(0, afY[ui], 0);
    }
    kTCB.Prepare();
    uiCache = 0;
    EXPECT_NEAR(Key::PosValueAt(0.5f, kTCB.pkKeys, Key::KEY_TCB, 3, uiCache, 76).y, 0.625f, 1e-5);
}

TEST(NiAnimationKeyTest, TCBTangents)
{
    // (0, 0), (1, 1), (2, 0), T = C = B = 0: middle tangents 0, first out-tangent 1, 0.625 at 0.5.
    KeyArray kKeys(Key::CONTENT_FLOAT, Key::KEY_TCB, 3);
    const float afValues[] = {0, 1, 0};
    for (unsigned int ui = 0; ui < 3; ++ui) {
        kKeys.At<NiTCBFloatKey>(ui).m_fTime = float(ui);
        kKeys.At<NiTCBFloatKey>(ui).m_fValue = afValues[ui];
    }
    kKeys.Prepare();
    EXPECT_FLOAT_EQ(kKeys.At<NiTCBFloatKey>(1).m_fInTan, 0.0f);
    EXPECT_FLOAT_EQ(kKeys.At<NiTCBFloatKey>(1).m_fOutTan, 0.0f);
    EXPECT_FLOAT_EQ(kKeys.At<NiTCBFloatKey>(0).m_fOutTan, 1.0f);
    unsigned int uiCache = 0;
    EXPECT_FLOAT_EQ(Key::FloatValueAt(0.5f, kKeys.pkKeys, Key::KEY_TCB, 3, uiCache, 28), 0.625f);
    // Tension 1 flattens every tangent; uneven intervals scale them by d0 g and d1 g.
    for (unsigned int ui = 0; ui < 3; ++ui)
        kKeys.At<NiTCBFloatKey>(ui).m_fTension = 1.0f;
    kKeys.Prepare();
    for (unsigned int ui = 0; ui < 3; ++ui) {
        EXPECT_EQ(kKeys.At<NiTCBFloatKey>(ui).m_fInTan, 0.0f);
        EXPECT_EQ(kKeys.At<NiTCBFloatKey>(ui).m_fOutTan, 0.0f);
    }
    kKeys.At<NiTCBFloatKey>(1).m_fTension = 0.0f;
    kKeys.At<NiTCBFloatKey>(1).m_fValue = 2.0f;
    kKeys.At<NiTCBFloatKey>(2).m_fTime = 4.0f;
    kKeys.At<NiTCBFloatKey>(2).m_fValue = 6.0f;
    kKeys.Prepare();
    // back = 2, fwd = 4, d0 = 1, d1 = 3, g = 0.5: in = 0.5 (1 + 2) = 1.5, out = 1.5 (1 + 2) = 4.5.
    EXPECT_FLOAT_EQ(kKeys.At<NiTCBFloatKey>(1).m_fInTan, 1.5f);
    EXPECT_FLOAT_EQ(kKeys.At<NiTCBFloatKey>(1).m_fOutTan, 4.5f);
}

TEST(NiAnimationKeyTest, RotationKindsAgainstExactPaths)
{
    NiQuaternion kQ0(1, 0, 0, 0);
    NiQuaternion kQ1;
    kQ1.FromAngleAxis(1.0f, NiPoint3(0, 0, 1));
    NiQuaternion kQ2;
    kQ2.FromAngleAxis(2.0f, NiPoint3(0, 0, 1));
    // Linear: the fast slerp stays within 2e-3 of the exact one.
    KeyArray kLin(Key::CONTENT_ROTATION, Key::KEY_LINEAR, 3);
    const NiQuaternion akQ[] = {kQ0, -kQ1, kQ2};
    for (unsigned int ui = 0; ui < 3; ++ui) {
        kLin.At<NiRotKey>(ui).m_fTime = float(ui);
        kLin.At<NiRotKey>(ui).m_kQuat = akQ[ui];
    }
    kLin.Prepare();
    // Sign alignment flipped the middle key back.
    EXPECT_GT(kLin.At<NiRotKey>(1).m_kQuat.w, 0.0f);
    unsigned int uiCache = 0;
    for (float fTime : {-0.5f, 0.0f, 0.3f, 1.0f, 1.7f, 2.0f, 2.5f}) {
        SCOPED_TRACE(fTime);
        NiQuaternion kGot = Key::RotValueAt(fTime, kLin.pkKeys, Key::KEY_LINEAR, 3, uiCache, 20);
        NiQuaternion kExpected;
        if (fTime >= 2.0f)
            kExpected = kQ2;
        else if (fTime < 1.0f)
            kExpected = fTime < 0 ? kQ0 : SlerpExact(fTime, kQ0, kQ1);
        else
            kExpected = SlerpExact(fTime - 1.0, kQ1, kQ2);
        if (fTime >= 0)
            ExpectQuatNear(kGot, kExpected, 2e-3f);
    }
    // q and -q: linear interpolation stays at that rotation.
    KeyArray kSame(Key::CONTENT_ROTATION, Key::KEY_LINEAR, 2);
    kSame.At<NiRotKey>(0).m_kQuat = kQ1;
    kSame.At<NiRotKey>(1).m_kQuat = -kQ1;
    kSame.At<NiRotKey>(1).m_fTime = 1.0f;
    kSame.Prepare();
    EXPECT_EQ(kSame.At<NiRotKey>(1).m_kQuat, kQ1);
    uiCache = 0;
    ExpectQuatNear(Key::RotValueAt(0.5f, kSame.pkKeys, Key::KEY_LINEAR, 2, uiCache, 20), kQ1, 1e-3f);

    // Bezier: squad through the derived intermediates; on one axis the path is the slerp.
    KeyArray kBez(Key::CONTENT_ROTATION, Key::KEY_BEZIER, 3);
    for (unsigned int ui = 0; ui < 3; ++ui) {
        kBez.At<NiBezRotKey>(ui).m_fTime = float(ui);
        kBez.At<NiBezRotKey>(ui).m_kQuat = akQ[ui];
    }
    kBez.Prepare();
    NiQuaternion kA1 = NiQuaternion::Intermediate(kQ0, kQ1, kQ2);
    ExpectQuatNear(kBez.At<NiBezRotKey>(1).m_kIntQuat, kA1, 1e-5f);
    // Squad(r, p, a, b, q) = Slerp(2r(1 - r), Slerp(r, p, q), Slerp(r, a, b)), exact slerps.
    NiQuaternion kA0 = NiQuaternion::Intermediate(kQ0, kQ0, kQ1);
    uiCache = 0;
    for (double r : {0.0, 0.25, 0.5, 0.9}) {
        NiQuaternion kExpected = SlerpExact(2 * r * (1 - r), SlerpExact(r, kQ0, kQ1), SlerpExact(r, kA0, kA1));
        ExpectQuatNear(Key::RotValueAt(float(r), kBez.pkKeys, Key::KEY_BEZIER, 3, uiCache, 36), kExpected, 3e-3f);
    }

    // TCB with zero parameters on one axis: the path stays on the axis through each key.
    KeyArray kTCB(Key::CONTENT_ROTATION, Key::KEY_TCB, 3);
    for (unsigned int ui = 0; ui < 3; ++ui) {
        kTCB.At<NiTCBRotKey>(ui).m_fTime = float(ui);
        kTCB.At<NiTCBRotKey>(ui).m_kQuat = akQ[ui];
    }
    kTCB.Prepare();
    uiCache = 0;
    for (float fTime : {0.0f, 1.0f, 2.0f})
        ExpectQuatNear(Key::RotValueAt(fTime, kTCB.pkKeys, Key::KEY_TCB, 3, uiCache, 64),
                       akQ[int(fTime)] * (int(fTime) == 1 ? -1.0f : 1.0f), 1e-3f);
    // The middle key of a uniform turn is its own intermediate; the last key's incoming one
    // is q2 Exp(Log(q1* q2) / 2) (its following share is 0).
    ExpectQuatNear(kTCB.At<NiTCBRotKey>(1).m_kOutQuat, kTCB.At<NiTCBRotKey>(1).m_kQuat, 1e-5f);
    NiQuaternion kI2 = kQ2 * NiQuaternion::Exp(NiQuaternion::Log(kQ1.Conjugate() * kQ2) * 0.5f);
    ExpectQuatNear(kTCB.At<NiTCBRotKey>(2).m_kInQuat, kI2, 1e-5f);
    NiQuaternion kMid = Key::RotValueAt(1.5f, kTCB.pkKeys, Key::KEY_TCB, 3, uiCache, 64);
    NiQuaternion kExpected = SlerpExact(0.5, SlerpExact(0.5, kQ1, kQ2), SlerpExact(0.5, kQ1, kI2));
    ExpectQuatNear(kMid, kExpected, 3e-3f);
}

// Preparing rotation keys turns each to its predecessor's side as the predecessor was read,
// then clamps w to [-1, 1]: the clamp of one key never decides the side of the next.
TEST(NiAnimationKeyTest, RotationSignsAreAlignedBeforeTheClamp)
{
    struct Case
    {
        const char* pcWhat;
        NiQuaternion kFirst, kSecond;
        NiQuaternion kWantFirst, kWantSecond;
    };
    const Case akCases[] = {
        // Read: dot 1.5 * 0.7 - 1 = 0.05 keeps the second; clamped first would have flipped it.
        {"clamp after", NiQuaternion(1.5f, -1, 0, 0), NiQuaternion(0.7f, 1, 0, 0), NiQuaternion(1, -1, 0, 0),
         NiQuaternion(0.7f, 1, 0, 0)},
        // A negative dot flips the second, whose w then clamps.
        {"flip then clamp", NiQuaternion(0, 1, 0, 0), NiQuaternion(1.25f, -1, 0, 0), NiQuaternion(0, 1, 0, 0),
         NiQuaternion(-1, 1, 0, 0)},
        {"w below -1", NiQuaternion(-2, 0, 0, 0), NiQuaternion(-0.5f, 0, 0, 0), NiQuaternion(-1, 0, 0, 0),
         NiQuaternion(-0.5f, 0, 0, 0)},
    };
    for (Key::KeyType eType : {Key::KEY_LINEAR, Key::KEY_BEZIER}) {
        for (const Case& kCase : akCases) {
            SCOPED_TRACE(testing::Message() << kCase.pcWhat << " type " << eType);
            KeyArray kKeys(Key::CONTENT_ROTATION, eType, 2);
            kKeys.At<NiRotKey>(0).m_kQuat = kCase.kFirst;
            kKeys.At<NiRotKey>(1).m_fTime = 1.0f;
            kKeys.At<NiRotKey>(1).m_kQuat = kCase.kSecond;
            kKeys.Prepare();
            EXPECT_EQ(kKeys.At<NiRotKey>(0).m_kQuat, kCase.kWantFirst);
            EXPECT_EQ(kKeys.At<NiRotKey>(1).m_kQuat, kCase.kWantSecond);
        }
    }
}

TEST(NiAnimationKeyTest, EulerKeyTurnsAboutZ)
{
    KeyArray kEuler(Key::CONTENT_ROTATION, Key::KEY_EULER, 1);
    NiFloatKey* pkZ = static_cast<NiFloatKey*>(Key::GetCreateArray(Key::CONTENT_FLOAT, Key::KEY_LINEAR)(2));
    pkZ[1].m_fTime = 1.0f;
    pkZ[1].m_fValue = NI_HALF_PI;
    kEuler.At<NiEulerRotKey>(0).SetEulerAxisKeys(2, pkZ, 2, Key::KEY_LINEAR);
    unsigned int uiCache = 0;
    NiQuaternion kGot = Key::RotValueAt(0.5f, kEuler.pkKeys, Key::KEY_EULER, 1, uiCache, kEuler.Size());
    ExpectQuatNear(kGot, NiQuaternion(float(std::cos(M_PI / 8)), 0, 0, float(std::sin(M_PI / 8))), 1e-6f);
    // A deep copy compares equal and owns its own axes.
    NiAnimationKey* pkCopy = Key::CopyKeys(kEuler.pkKeys, 1, Key::CONTENT_ROTATION, Key::KEY_EULER);
    ASSERT_NE(pkCopy, nullptr);
    EXPECT_TRUE(
        Key::AreChannelsEqual(Key::CONTENT_ROTATION, pkCopy, 1, Key::KEY_EULER, kEuler.pkKeys, 1, Key::KEY_EULER));
    EXPECT_NE(static_cast<NiEulerRotKey*>(pkCopy)->m_apkKeys[2], pkZ);
    Key::DeleteKeys(pkCopy, Key::CONTENT_ROTATION, Key::KEY_EULER);
}

TEST(NiAnimationKeyTest, ColorAndBoolKinds)
{
    KeyArray kColor(Key::CONTENT_COLOR, Key::KEY_LINEAR, 2);
    kColor.At<NiColorKey>(1).m_fTime = 2.0f;
    kColor.At<NiColorKey>(1).m_kColor = NiColorA(1, 0.5f, 0.25f, 0);
    unsigned int uiCache = 0;
    NiColorA kGot = Key::ColorValueAt(0.5f, kColor.pkKeys, Key::KEY_LINEAR, 2, uiCache, 20);
    EXPECT_FLOAT_EQ(kGot.r, 0.25f);
    EXPECT_FLOAT_EQ(kGot.g, 0.125f);
    EXPECT_FLOAT_EQ(kGot.a, 0.0f);
    EXPECT_EQ(Key::ColorValueAt(1.99f, kColor.pkKeys, Key::KEY_STEP, 2, uiCache, 20), NiColorA(0, 0, 0, 0));

    KeyArray kBool(Key::CONTENT_BOOL, Key::KEY_STEP, 2);
    kBool.At<NiBoolKey>(1).m_fTime = 1.0f;
    kBool.At<NiBoolKey>(1).SetBool(true);
    uiCache = 0;
    EXPECT_FALSE(Key::BoolValueAt(0.999f, kBool.pkKeys, Key::KEY_STEP, 2, uiCache, 8));
    EXPECT_TRUE(Key::BoolValueAt(1.0f, kBool.pkKeys, Key::KEY_STEP, 2, uiCache, 8));
}

TEST(NiAnimationKeyTest, InsertionKeepsTheCurve)
{
    // A float Bezier (0, 0) to (1, 1) with zero tangents keeps every value after a key at 0.5.
    KeyArray kKeys(Key::CONTENT_FLOAT, Key::KEY_BEZIER, 2);
    kKeys.At<NiBezFloatKey>(1).m_fTime = 1.0f;
    kKeys.At<NiBezFloatKey>(1).m_fValue = 1.0f;
    kKeys.At<NiBezFloatKey>(0).m_fOutTan = 0.7f;
    kKeys.At<NiBezFloatKey>(1).m_fInTan = -0.4f;
    std::vector<float> kBefore;
    unsigned int uiCache = 0;
    for (int k = 0; k <= 10; ++k)
        kBefore.push_back(Key::FloatValueAt(k * 0.1f, kKeys.pkKeys, Key::KEY_BEZIER, 2, uiCache, 16));
    auto pfnInsert = Key::GetInsertKey(Key::CONTENT_FLOAT, Key::KEY_BEZIER);
    ASSERT_TRUE(pfnInsert(0.5f, kKeys.pkKeys, kKeys.uiCount));
    EXPECT_EQ(kKeys.uiCount, 3u);
    // A key at an existing time is refused.
    EXPECT_FALSE(pfnInsert(0.5f, kKeys.pkKeys, kKeys.uiCount));
    EXPECT_EQ(kKeys.uiCount, 3u);
    uiCache = 0;
    for (int k = 0; k <= 10; ++k)
        EXPECT_NEAR(Key::FloatValueAt(k * 0.1f, kKeys.pkKeys, Key::KEY_BEZIER, 3, uiCache, 16), kBefore[k], 1e-5) << k;

    // Position Bezier the same way, and linear kinds take the curve's value.
    KeyArray kPos(Key::CONTENT_POSITION, Key::KEY_BEZIER, 2);
    kPos.At<NiBezPosKey>(1).m_fTime = 2.0f;
    kPos.At<NiBezPosKey>(1).m_kPos = NiPoint3(2, 1, 0);
    kPos.At<NiBezPosKey>(0).m_kOutTan = NiPoint3(0, 3, 0);
    kPos.Prepare();
    NiPoint3 kAt = Key::PosValueAtClamped(1.3f, kPos.pkKeys, Key::KEY_BEZIER, 2, 64);
    ASSERT_TRUE(Key::GetInsertKey(Key::CONTENT_POSITION, Key::KEY_BEZIER)(0.6f, kPos.pkKeys, kPos.uiCount));
    NiPoint3 kAfter = Key::PosValueAtClamped(1.3f, kPos.pkKeys, Key::KEY_BEZIER, 3, 64);
    EXPECT_NEAR(kAfter.x, kAt.x, 1e-5);
    EXPECT_NEAR(kAfter.y, kAt.y, 1e-5);
}

TEST(NiAnimationKeyTest, CuttingAndBoundaryKeys)
{
    KeyArray kKeys(Key::CONTENT_FLOAT, Key::KEY_LINEAR, 4);
    for (unsigned int ui = 0; ui < 4; ++ui) {
        kKeys.At<NiFloatKey>(ui).m_fTime = float(ui);
        kKeys.At<NiFloatKey>(ui).m_fValue = float(ui * ui);
    }
    NiAnimationKey* pkOut = nullptr;
    unsigned int uiOut = 0;
    Key::CutKeysToRange(Key::CONTENT_FLOAT, Key::KEY_LINEAR, kKeys.pkKeys, 4, 1.0f, 2.0f, pkOut, uiOut);
    ASSERT_EQ(uiOut, 2u);
    EXPECT_EQ(static_cast<NiFloatKey*>(pkOut)[0].m_fTime, 0.0f);
    EXPECT_EQ(static_cast<NiFloatKey*>(pkOut)[1].m_fTime, 1.0f);
    EXPECT_EQ(static_cast<NiFloatKey*>(pkOut)[1].m_fValue, 4.0f);
    Key::DeleteKeys(pkOut, Key::CONTENT_FLOAT, Key::KEY_LINEAR);
    // A range between keys gives nothing.
    Key::CutKeysToRange(Key::CONTENT_FLOAT, Key::KEY_LINEAR, kKeys.pkKeys, 4, 1.2f, 1.8f, pkOut, uiOut);
    EXPECT_EQ(pkOut, nullptr);
    EXPECT_EQ(uiOut, 0u);

    // Boundary keys make the cut keep the curve at its ends.
    Key::InsertRangeBoundaryKeys(Key::CONTENT_FLOAT, Key::KEY_LINEAR, kKeys.pkKeys, kKeys.uiCount, 1.5f, 2.5f);
    EXPECT_EQ(kKeys.uiCount, 6u);
    EXPECT_FLOAT_EQ(kKeys.At<NiFloatKey>(2).m_fValue, 2.5f);
    EXPECT_FLOAT_EQ(kKeys.At<NiFloatKey>(4).m_fValue, 6.5f);
    // One key at the start: nothing; at another time: keys at start and end.
    KeyArray kOne(Key::CONTENT_FLOAT, Key::KEY_LINEAR, 1);
    kOne.At<NiFloatKey>(0).m_fTime = 1.0f;
    Key::InsertRangeBoundaryKeys(Key::CONTENT_FLOAT, Key::KEY_LINEAR, kOne.pkKeys, kOne.uiCount, 1.0f, 3.0f);
    EXPECT_EQ(kOne.uiCount, 1u);
    Key::InsertRangeBoundaryKeys(Key::CONTENT_FLOAT, Key::KEY_LINEAR, kOne.pkKeys, kOne.uiCount, 0.0f, 3.0f);
    EXPECT_EQ(kOne.uiCount, 3u);
}
