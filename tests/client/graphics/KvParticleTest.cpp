// Particle sets from ".par" headers written here, with a model and a DDS texture from the
// project's writers, played against values computed here with the platform's rand seeded:
// the burst schedule, end modes, the eight motion models, colour, scale and position rules,
// and the checks on headers and names.

#include "client/graphics/KvParticleSet.h"

#include "client/graphics/KvFlipbook.h"
#include "engine/scene/NiMaterialProperty.h"
#include "engine/scene/NiTriShape.h"
#include "engine/system/NiExtraData.h"
#include "tests/client/graphics/GraphicsTestSupport.h"
#include "tests/client/graphics/ParticleTestSupport.h"

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using talveri::test::GraphicsTest;
using talveri::test::ParHeader;
using talveri::test::ReferenceRand;

namespace {

constexpr float kPi = 3.14159265358979f;

// Times of set frames: the first update at exactly 2 s, later ones a quarter frame into theirs.
float FrameTime(int iFrame)
{
    return iFrame == 0 ? 2.0f : 2.0f + (static_cast<float>(iFrame) + 0.25f) / 30.0f;
}

class KvParticleTest : public GraphicsTest
{
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        m_kFolder.Write("fx/tex/p.dds", talveri::test::SmallDds());
        // A model whose geometry, a grandchild of the root, has the tint target.
        NiNodePtr spModel = new NiNode;
        NiNode* pkInner = new NiNode;
        spModel->AttachChild(pkInner);
        NiTriShape* pkTinted = new NiTriShape;
        pkTinted->AddExtraData("ModelColor", new NiColorExtraData(NiColorA(1, 1, 1, 1)));
        pkInner->AttachChild(pkTinted);
        spModel->AttachChild(new NiTriShape);
        ASSERT_TRUE(SaveNif("fx/model/m.nif", {spModel}));
        m_spOwner = new NiNode;
    }
    void TearDown() override
    {
        m_kSets.clear();
        m_spOwner = nullptr;
        GraphicsTest::TearDown();
    }
    // A set of the folder fx/par/, loaded at once and set up.
    KvParticleSet* MakeSet(const ParHeader& kHeader)
    {
        m_kSets.push_back(std::make_unique<KvParticleSet>(Path("fx/par/s.par").c_str(), nullptr));
        KvParticleSet* pkSet = m_kSets.back().get();
        EXPECT_TRUE(pkSet->Load(m_spOwner, kHeader.Data(), kHeader.Size(), false, 2, nullptr, nullptr));
        EXPECT_TRUE(pkSet->SetUpElements());
        return pkSet;
    }
    static void Run(KvParticleSet* pkSet, int iFrame, uint32_t uiDelay = 0)
    {
        pkSet->Update(FrameTime(iFrame), NiTransform(), NiMatrix3::IDENTITY, NiColorA(1, 1, 1, 1), nullptr, uiDelay);
    }

    NiNodePtr m_spOwner;
    std::vector<std::unique_ptr<KvParticleSet>> m_kSets;
};

TEST_F(KvParticleTest, BurstScheduleAndDelay)
{
    ParHeader kHeader;
    kHeader.SetU32(4, 20).SetU32(8, 2).SetU32(12, 60).SetU32(20, 10).SetU8(2, 7);
    struct Case
    {
        bool bRestart;
        uint32_t uiDelay;
        std::vector<int> kBurstFrames;
    } const akCases[] = {
        // Bursts at frames 0, 10, ..., 50 and none at 60.
        {false, 0, {0, 10, 20, 30, 40, 50}},
        // After a start the delay counts: the same schedule five frames later.
        {false, 5, {5, 15, 25, 35, 45, 55}},
        // A restart does not use the delay.
        {true, 5, {0, 10, 20, 30, 40, 50}},
    };
    for (const Case& kCase : akCases) {
        KvParticleSet* pkSet = MakeSet(kHeader);
        if (kCase.bRestart)
            pkSet->Restart();
        else
            pkSet->Start();
        std::vector<int> kBursts;
        uint32_t uiSeen = 0;
        for (int iFrame = 0; iFrame <= 70; ++iFrame) {
            Run(pkSet, iFrame, kCase.uiDelay);
            if (pkSet->GetBursts() != uiSeen) {
                kBursts.push_back(iFrame);
                uiSeen = pkSet->GetBursts();
                // Two elements a burst.
                EXPECT_EQ(pkSet->GetActiveCount(), 2 * uiSeen) << iFrame;
            }
        }
        EXPECT_EQ(kBursts, kCase.kBurstFrames) << kCase.uiDelay;
    }
}

TEST_F(KvParticleTest, EndModes)
{
    // Bursts of one at 0 and 10; each element lives 15 frames; the period is 20 frames.
    ParHeader kHeader;
    kHeader.SetU32(4, 4).SetU32(8, 1).SetU32(12, 20).SetU32(20, 10).SetU32(16, 15);

    // End mode 1: running past the period while the element of frame 10 lives, then finished.
    KvParticleSet* pkOnce = MakeSet(ParHeader(kHeader).SetU8(2, 1));
    pkOnce->Start();
    int iFinished = -1;
    for (int iFrame = 0; iFrame <= 40 && iFinished < 0; ++iFrame) {
        Run(pkOnce, iFrame);
        if (iFrame == 22) {
            EXPECT_EQ(pkOnce->GetState(), KvParticleSet::STATE_RUNNING);
        }
        if (pkOnce->GetState() == KvParticleSet::STATE_IDLE)
            iFinished = iFrame;
    }
    // The second element started at frame 10 ends once its frame passes 15.
    EXPECT_GE(iFinished, 25);
    EXPECT_LE(iFinished, 27);
    EXPECT_EQ(pkOnce->GetActiveCount(), 0u);

    // End mode 0: after every period the set emits again from frame 0, and never ends.
    KvParticleSet* pkLoop = MakeSet(ParHeader(kHeader).SetU8(2, 0));
    pkLoop->Start();
    int iBursts = 0;
    uint32_t uiSeen = 0;
    for (int iFrame = 0; iFrame <= 100; ++iFrame) {
        Run(pkLoop, iFrame);
        EXPECT_NE(pkLoop->GetState(), KvParticleSet::STATE_IDLE) << iFrame;
        if (pkLoop->GetBursts() != uiSeen) {
            if (pkLoop->GetBursts() > uiSeen)
                ++iBursts;
            uiSeen = pkLoop->GetBursts();
        }
    }
    // Two bursts a cycle of 22 frames (the period, the restart frame and the frame anew).
    EXPECT_GE(iBursts, 8);
    EXPECT_TRUE(pkLoop->IsEmitting());
}

// The eight motion models, as written down for the header values below, with the random
// values drawn in the same order.
struct RefMotion
{
    NiPoint3 P{0, 0, 0}, V{0, 0, 0}, A{0, 0, 0}, D{0, 0, 0};
    float fA = 0, fE = 0, fS = 0, fS2 = 0, fAcc = 0, fR0 = 0, fR1 = 0, fFloor = 0, fRest = 0, fFric = 0;
    bool bTurn = false, bDrawn = false, bClamp = false, bDone = false;
};

float RefFold(float fA)
{
    while (fA < 0)
        fA += 2 * kPi;
    while (fA >= 2 * kPi)
        fA -= 2 * kPi;
    return fA;
}

NiPoint3 RefUnit(NiPoint3 k)
{
    float f = sqrtf(k.x * k.x + k.y * k.y + k.z * k.z);
    return f > 0 ? NiPoint3(k.x / f, k.y / f, k.z / f) : NiPoint3(0, 0, 0);
}

NiPoint3 RefDir(float fA, float fE)
{
    return NiPoint3(cosf(fE) * cosf(fA), sinf(fE), cosf(fE) * sinf(fA));
}

void RefStart(int iModel, const std::function<float(int)>& H, ReferenceRand& r, RefMotion& m)
{
    auto S = [&] { return 2 * r.Next() - 1; };
    auto Draw = [&](float fA, float fB) {
        float u = fA == fB ? fA : std::min(fA, fB) + (std::max(fA, fB) - std::min(fA, fB)) * r.Next();
        return RefFold(2 * kPi * u / 360);
    };
    switch (iModel) {
    case 0:
        m.fA = 0;
        m.fR0 = H(24) + H(48) * S();
        m.fR1 = H(28) + H(52) * S();
        m.fS2 = H(32);
        m.fS = H(40) * kPi / 180;
        m.bClamp = truncf(H(60)) == 0;
        m.P = NiPoint3(m.fR0 * cosf(m.fA), 0, m.fR0 * sinf(m.fA));
        break;
    case 1: {
        float x = H(24) * S(), y = H(28) * S(), z = H(24) * S();
        m.P = NiPoint3(x, y, z);
        float sx = S(), sz = S();
        m.D = NiPoint3(sx, 0, sz);
        m.fS2 = H(32) + H(52) * r.Next();
        m.fAcc = H(36);
        m.fS = H(40);
        m.fA = m.fR0 = H(44) + H(56) * S();
        break;
    }
    case 2:
    case 3:
    case 7: {
        float fA = iModel == 7 ? Draw(H(48), H(52)) : Draw(H(44), H(48));
        float fE = iModel == 7 ? Draw(H(56), H(60)) : Draw(H(52), H(56));
        m.D = RefDir(fA, fE);
        m.V = m.D * H(32);
        if (iModel == 7 && H(64) != 0) {
            NiPoint3 u = RefUnit(m.V);
            float fX = r.Next(), fY = r.Next(), fZ = r.Next();
            m.V += NiPoint3(u.x * H(64) * fX, u.y * H(64) * fY, u.z * H(64) * fZ);
        } else if (iModel != 7 && H(60) != 0) {
            m.V += RefUnit(m.V) * (H(60) * r.Next());
        }
        m.A = m.D * H(36);
        float x = H(24) * S(), y = H(28) * S(), z = H(24) * S();
        m.P = m.D + NiPoint3(x, y, z);
        m.fFloor = iModel == 3 ? H(64) : H(76);
        m.fRest = H(68);
        m.fFric = H(72);
        break;
    }
    case 4: {
        m.fR0 = H(24) + r.Next() * H(40) * 2 * kPi;
        m.fR1 = H(28) + r.Next() * H(44) * 2 * kPi;
        m.fS = r.Next() * H(48) * 2 * kPi;
        m.fS2 = r.Next() * H(52) * 2 * kPi;
        m.fA = r.Next() * 2 * kPi;
        m.fE = r.Next() * 2 * kPi;
        NiMatrix3 kTurn;
        kTurn.FromEulerAnglesXYZ(m.fA, m.fE, 0);
        m.P = kTurn * (RefUnit(NiPoint3(1, 1, 1)) * m.fR0);
        break;
    }
    case 5:
        m.fR1 = H(24);
        m.fR0 = H(24) + H(36) * S();
        m.fA = 0;
        m.fE = -kPi / 2;
        break;
    case 6: {
        m.fA = (r.Next() - 0.5f) * 4 * kPi;
        m.fE = (r.Next() - 0.5f) * 4 * kPi;
        m.D = RefDir(m.fA, m.fE);
        float x = S(), y = S(), z = S();
        m.V = RefUnit(NiPoint3(x, y, z));
        m.A = m.V * H(36);
        m.V = m.V * (H(32) + H(40) * r.Next());
        x = H(24) * S(), y = H(24) * S(), z = H(24) * S();
        m.P = m.D + NiPoint3(x, y, z);
        m.fRest = H(44);
        break;
    }
    }
}

void RefStep(int iModel, const std::function<float(int)>& H, ReferenceRand& r, RefMotion& m, float f, float ph)
{
    const float kDeg = kPi / 180;
    switch (iModel) {
    case 0: {
        float fR = f < H(56) ? m.fR0 - (m.fR0 - m.fR1) * f / H(56) : m.fR1;
        if (m.bClamp && fR < 0)
            fR = 0;
        m.fS += H(44) * ph * kDeg;
        m.fA += m.fS * ph;
        m.fS2 += H(36) * ph;
        m.P.y += m.fS2 * ph;
        m.P.x = fR * cosf(m.fA);
        m.P.z = fR * sinf(m.fA);
        break;
    }
    case 1: {
        float s0 = sinf(m.fA);
        m.fA += m.fS * ph;
        float d = (sinf(m.fA) - s0) * m.fR0;
        m.fS2 += m.fAcc * ph;
        m.P.x += d * m.D.x * ph;
        m.P.y += m.fS2 * ph;
        m.P.z += d * m.D.z * ph;
        break;
    }
    case 2:
    case 3:
        m.P += m.V * ph;
        if (iModel == 3 && m.P.y < m.fFloor) {
            m.P.y = m.fFloor;
            m.V.y = (-H(40) <= m.V.y && m.V.y <= H(40)) ? 0 : -m.fRest * m.V.y;
            m.V.x *= m.fFric;
            m.V.z *= m.fFric;
        }
        m.V += NiPoint3(m.A.x, m.A.y - H(40), m.A.z) * ph;
        break;
    case 4: {
        if (f < H(56) || truncf(H(60)) != 1) {
            m.fA += (H(32) + m.fS) * ph * kDeg;
            m.fE += (H(36) + m.fS2) * ph * kDeg;
        }
        float fR = f < H(56) ? m.fR0 - (m.fR0 - m.fR1) * f / H(56) : m.fR1;
        m.P = RefUnit(RefDir(m.fA, m.fE)) * fR;
        break;
    }
    case 5: {
        m.fA += H(28) * ph * kDeg;
        m.fE += H(32) * ph * kDeg;
        NiPoint3 d = RefUnit(RefDir(m.fA, m.fE));
        m.P = NiPoint3(d.x * m.fR0, d.y * (truncf(H(40)) == 1 ? m.fR1 : m.fR0), d.z * m.fR0);
        m.bDone = m.fE >= kPi / 2;
        break;
    }
    case 6: {
        m.P += m.V * ph;
        float w = H(24);
        float* P[3] = {&m.P.y, &m.P.x, &m.P.z};
        float* V[3] = {&m.V.y, &m.V.x, &m.V.z};
        float* A[3] = {&m.A.y, &m.A.x, &m.A.z};
        for (int i = 0; i < 3; ++i) {
            if (*P[i] > w)
                *P[i] = w - (*P[i] - w) * m.fRest;
            else if (*P[i] < -w)
                *P[i] = -w - (*P[i] + w) * m.fRest;
            else
                continue;
            *V[i] = -*V[i] * m.fRest;
            *V[(i + 1) % 3] *= m.fRest;
            *V[(i + 2) % 3] *= m.fRest;
            *A[i] = -*A[i];
        }
        m.V += m.A;
        break;
    }
    case 7:
        if (m.P.y <= m.fFloor)
            break;
        if (!m.bDrawn) {
            float x = 2 * r.Next() - 1, z = 2 * r.Next() - 1;
            m.D.x = x;
            m.D.z = z;
            m.bDrawn = true;
        }
        m.P += m.V * ph;
        if (m.V.y < 0) {
            m.fE += m.bTurn ? -0.0016650439f : 0.0016650439f;
            if (m.fE >= 0.024f)
                m.bTurn = true;
            else if (m.fE <= -0.024f)
                m.bTurn = false;
            float u = sinf(m.fE) * m.fRest;
            m.P.x += u * m.D.x;
            m.P.z += u * m.D.z;
            m.P.y += 0.02f * u;
            m.fRest += H(72) * ph;
            m.V.x = m.A.x * ph;
            m.V.y += (H(44) - H(40)) * ph;
            m.V.z = m.A.z * ph;
        } else {
            m.V.x += m.A.x * ph;
            m.V.y -= (H(44) + H(40)) * ph;
            m.V.z += m.A.z * ph;
        }
        break;
    }
}

TEST_F(KvParticleTest, EightMotionModels)
{
    struct Case
    {
        int iModel;
        std::vector<std::pair<int, float>> kValues;
    } const akCases[] = {
        // Ring: radius 10 +- 2 shrinking to 20 +- 3 over 6 frames, rising and turning faster.
        {0, {{24, 10}, {28, 20}, {32, 1}, {36, 0.5f}, {40, 30}, {44, 6}, {48, 2}, {52, 3}, {56, 6}}},
        // Swing: a sway of amplitude 2 +- 1 at 0.3 per step, rising and slowing.
        {1, {{24, 5}, {28, 4}, {32, 1}, {36, -0.1f}, {40, 0.3f}, {44, 2}, {52, 0.5f}, {56, 1}}},
        // Cone: azimuth 10-80 degrees, elevation 20-40, gravity 0.2.
        {2, {{24, 3}, {28, 2}, {32, 2}, {36, 0.5f}, {40, 0.2f}, {44, 10}, {48, 80}, {52, 20}, {56, 40}, {60, 1}}},
        // Bounce: thrown downwards onto a floor at -1.
        {3, {{24, 0.5f}, {28, 0.5f}, {32, 2}, {36, 0.5f}, {40, 0.2f}, {44, 10}, {48, 80}, {52, -60}, {56, -30},
             {64, -1}, {68, 0.5f}, {72, 0.9f}}},
        // Orbit: radius 10 to 4 over 3 frames, then the angles stop.
        {4, {{24, 10}, {28, 4}, {32, 20}, {36, 10}, {40, 0.1f}, {44, 0.2f}, {48, 0.05f}, {52, 0.05f}, {56, 3}, {60, 1}}},
        // Arc: from the bottom up at 60 degrees a step; finished at the top.
        {5, {{24, 8}, {28, 30}, {32, 60}, {36, 1}, {40, 1}}},
        // Box: fast inside walls at +-2, losing half at each wall.
        {6, {{24, 2}, {32, 3}, {36, 0.1f}, {40, 1}, {44, 0.5f}}},
        // Drift: falling and swaying above a low floor.
        {7, {{24, 1}, {28, 1}, {32, 2}, {36, 0.3f}, {40, 0.5f}, {44, 0.1f}, {48, 0}, {52, 90}, {56, -40}, {60, -10},
             {64, 0.5f}, {68, 3}, {72, 0.1f}, {76, -100}}},
    };
    for (const Case& kCase : akCases) {
        ParHeader kHeader;
        kHeader.SetU8(1, static_cast<uint8_t>(kCase.iModel));
        for (const auto& kValue : kCase.kValues)
            kHeader.SetFloat(static_cast<size_t>(kValue.first), kValue.second);
        auto H = [&](int iOffset) {
            float f;
            memcpy(&f, kHeader.Data() + iOffset, 4);
            return f;
        };
        plat::testing::ResetRand();
        KvParticleSet* pkSet = MakeSet(kHeader);
        pkSet->Start();
        ReferenceRand kRand;
        RefMotion kRef;
        KvParticleElement* pkElement = pkSet->GetElement(0);
        for (int iFrame = 0; iFrame <= 6; ++iFrame) {
            if (iFrame == 0) {
                kRand.Skip(13); // base colour, position, scale and rotation
                RefStart(kCase.iModel, H, kRand, kRef);
            }
            float fPhase = iFrame == 0 ? 0.0f : (FrameTime(iFrame) - FrameTime(iFrame - 1)) * 31.249998f;
            RefStep(kCase.iModel, H, kRand, kRef, static_cast<float>(iFrame), fPhase);
            kRand.Skip(13); // the colour, position, rotation and scale tracks
            Run(pkSet, iFrame);
            if (kRef.bDone) {
                // The arc ends the element at the top.
                EXPECT_FALSE(pkElement->IsActive()) << kCase.iModel;
                EXPECT_TRUE(pkElement->GetNode()->GetAppCulled());
                EXPECT_EQ(pkSet->GetActiveCount(), 0u);
                break;
            }
            const NiPoint3& kP = pkElement->GetMotion().kP;
            float fTolerance = 1e-3f * (1.0f + fabsf(kRef.P.x) + fabsf(kRef.P.y) + fabsf(kRef.P.z));
            EXPECT_NEAR(kP.x, kRef.P.x, fTolerance) << "model " << kCase.iModel << " frame " << iFrame;
            EXPECT_NEAR(kP.y, kRef.P.y, fTolerance) << "model " << kCase.iModel << " frame " << iFrame;
            EXPECT_NEAR(kP.z, kRef.P.z, fTolerance) << "model " << kCase.iModel << " frame " << iFrame;
            // The element stands at the motion position with its second and third axes exchanged.
            EXPECT_NEAR(pkElement->GetNode()->GetTranslate().y, kRef.P.z, fTolerance);
        }
        EXPECT_EQ(kCase.iModel == 5, kRef.bDone) << kCase.iModel;
    }
}

TEST_F(KvParticleTest, ColourScaleAndPositionRules)
{
    struct Case
    {
        ParHeader kHeader;
        NiPoint3 kPosition;
        NiMatrix3 kMatrix;
        float fRed;
    };
    std::vector<Case> kCases;
    // A red track of 1.3 on a base of 0 wraps to 0.3, not 1.
    kCases.push_back({ParHeader().SetConstTrack(584, 1.3f), NiPoint3(0, 0, 0), NiMatrix3::IDENTITY, 0.3f});
    // A red of 2 stays 1; a base scale (2, 1, 1) gives diag(2, 1, 1).
    kCases.push_back({ParHeader().SetConstTrack(584, 2.0f).SetFloat(136, 2), NiPoint3(0, 0, 0),
                      NiMatrix3(2, 0, 0, 0, 1, 0, 0, 0, 1), 1.0f});
    // (1, 2, 1) gives diag(1, 1, 2): the second and third axes exchanged.
    kCases.push_back({ParHeader().SetFloat(140, 2), NiPoint3(0, 0, 0), NiMatrix3(1, 0, 0, 0, 1, 0, 0, 0, 2), 0.0f});
    // Position flag bit 1: a base position (0, 0, 10) counts twice on frame 0.
    kCases.push_back({ParHeader().SetU8(88, 0x02).SetFloat(108, 10), NiPoint3(0, 0, 20), NiMatrix3::IDENTITY, 0.0f});
    // Without the flag it counts once.
    kCases.push_back({ParHeader().SetFloat(108, 10), NiPoint3(0, 0, 10), NiMatrix3::IDENTITY, 0.0f});
    for (const Case& kCase : kCases) {
        KvParticleSet* pkSet = MakeSet(kCase.kHeader);
        pkSet->Start();
        Run(pkSet, 0);
        NiNode* pkNode = pkSet->GetElement(0)->GetNode();
        ASSERT_NE(pkNode, nullptr);
        EXPECT_FALSE(pkNode->GetAppCulled());
        EXPECT_EQ(pkNode->GetTranslate(), kCase.kPosition);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(pkNode->GetRotate().GetEntry(r, c), kCase.kMatrix.GetEntry(r, c), 1e-6f);
        NiAVObject* pkQuad = pkNode->GetObjectByName("pelorinu");
        ASSERT_NE(pkQuad, nullptr);
        auto* pkMaterial = static_cast<NiMaterialProperty*>(pkQuad->GetPropertyOfType(NiProperty::MATERIAL));
        ASSERT_NE(pkMaterial, nullptr);
        EXPECT_NEAR(pkMaterial->GetDiffuseColor().r, kCase.fRed, 1e-6f);
    }

    // Colour range on frame 0 only with colour flag bit 0: later frames the value alone.
    ParHeader kJitter;
    kJitter.SetU8(88, 0x01).SetU32(16, 100);
    for (size_t k = 0; k < 5; ++k)
        kJitter.SetFloat(584 + 12 * k + 8, 0.5f);
    KvParticleSet* pkSet = MakeSet(kJitter);
    pkSet->Start();
    Run(pkSet, 0);
    auto Red = [&] {
        NiAVObject* pkQuad = pkSet->GetElement(0)->GetNode()->GetObjectByName("pelorinu");
        return static_cast<NiMaterialProperty*>(pkQuad->GetPropertyOfType(NiProperty::MATERIAL))->GetDiffuseColor().r;
    };
    EXPECT_GT(Red(), 0.0f);
    Run(pkSet, 3);
    EXPECT_EQ(Red(), 0.0f);

    // A model element is tinted through "ModelColor" on its grandchild geometry; the other
    // geometry has none and is left alone.
    ParHeader kModel;
    kModel.SetU8(1320, 1).SetName("a/m.nif").SetConstTrack(524, 1).SetConstTrack(584, 0.5f);
    KvParticleSet* pkModelSet = MakeSet(kModel);
    pkModelSet->Start();
    Run(pkModelSet, 0);
    NiNode* pkRoot = pkModelSet->GetElement(0)->GetNode();
    ASSERT_NE(pkRoot, nullptr);
    NiNode* pkInner = NiDynamicCast<NiNode>(pkRoot->GetAt(0));
    ASSERT_NE(pkInner, nullptr);
    auto* pkTint = NiDynamicCast<NiColorExtraData>(pkInner->GetAt(0)->GetExtraData("ModelColor"));
    ASSERT_NE(pkTint, nullptr);
    EXPECT_FLOAT_EQ(pkTint->GetValue().r, 0.5f);
    EXPECT_FLOAT_EQ(pkTint->GetValue().g, 0.0f);
    EXPECT_FLOAT_EQ(pkTint->GetValue().a, 1.0f);
    // A geometry without the extra data is left as it is.
    NiNodePtr spPlain = new NiNode;
    NiTriShape* pkPlain = new NiTriShape;
    spPlain->AttachChild(pkPlain);
    ApplyModelColor(NiColorA(0.2f, 0.2f, 0.2f, 1), spPlain);
    ApplyModelColor(NiColorA(0.2f, 0.2f, 0.2f, 1), nullptr);
    EXPECT_EQ(pkPlain->GetExtraData("ModelColor"), nullptr);
}

TEST_F(KvParticleTest, HeadersAndNamesThatCannotBeUsed)
{
    ParHeader kGood;
    std::string kShort = kGood.Bytes().substr(0, 1583);
    std::string kOtherTag = kGood.Bytes();
    kOtherTag[0] = 0x13;
    struct HeaderCase
    {
        std::string kBytes;
        bool bParsed;
    } const akHeaders[] = {
        {kGood.Bytes(), true},
        // Shorter than the header.
        {kShort, false},
        // An effect file's tag.
        {kOtherTag, false},
        // 4096 elements at most, whatever the file's size.
        {ParHeader().SetU32(4, 4096).Bytes(), true},
        {ParHeader().SetU32(4, 4097).Bytes(), false},
        {ParHeader().SetU32(4, 0xffffffffu).Bytes(), false},
    };
    for (const HeaderCase& kCase : akHeaders) {
        KvParticleSet kSet;
        EXPECT_EQ(kSet.ParseHeader(reinterpret_cast<const uint8_t*>(kCase.kBytes.data()), kCase.kBytes.size()),
                  kCase.bParsed)
            << kCase.kBytes.size();
        if (!kCase.bParsed) {
            EXPECT_EQ(kSet.GetElementCount(), 0u);
        }
    }

    ParHeader kNoNul;
    kNoNul.SetName(std::string(263, 'n'));
    struct NameCase
    {
        ParHeader kHeader;
        bool bValid;
    } const akNames[] = {
        // A quad of a texture, a model of a model file.
        {ParHeader(), true},
        {ParHeader().SetU8(1320, 1).SetName("a/m.x"), true},
        // No NUL within the name's 256 bytes.
        {kNoNul, false},
        // An empty name, and a name without a separator under the set's folder.
        {ParHeader().SetName(""), false},
        {ParHeader().SetName("p.dds"), false},
        // The kind does not match the resource.
        {ParHeader().SetName("a/m.nif"), false},
        {ParHeader().SetU8(1320, 1), false},
        {ParHeader().SetU8(1320, 2), false},
        // No known extension, and a missing file.
        {ParHeader().SetName("a/p.txt"), false},
        {ParHeader().SetName("a/q.dds"), false},
    };
    for (const NameCase& kCase : akNames) {
        KvParticleSet kSet(Path("fx/par/s.par").c_str(), nullptr);
        ASSERT_TRUE(kSet.Load(m_spOwner, kCase.kHeader.Data(), kCase.kHeader.Size(), false, 2, nullptr, nullptr));
        EXPECT_EQ(kSet.GetElement(0)->IsValid(), kCase.bValid)
            << reinterpret_cast<const char*>(kCase.kHeader.Data() + 1321);
        if (kCase.bValid) {
            EXPECT_TRUE(kSet.SetUpElements());
            EXPECT_TRUE(kSet.GetElement(0)->IsMade());
        }
    }

    // Paths that do not fit are refused instead of cut or overrun.
    char acOut[256];
    char cKind = 0;
    std::string kLongFolder(240, 'f');
    kLongFolder += "/par/";
    EXPECT_FALSE(KvParticleElement::ResolveName("a/abcdefghijklmnop.dds", kLongFolder.c_str(), acOut, cKind));
    EXPECT_FALSE(KvParticleElement::ResolveName(("a/" + std::string(251, 'z') + ".x").c_str(), nullptr, acOut, cKind));
    EXPECT_TRUE(KvParticleElement::ResolveName("a/b.x", "fx/par/", acOut, cKind));
    EXPECT_STREQ(acOut, "fx/model/b.nif");
    EXPECT_EQ(cKind, 'm');

    // A burst size of 0 emits nothing and divides by nothing.
    KvParticleSet* pkSet = MakeSet(ParHeader().SetU32(8, 0).SetU8(1, 0));
    pkSet->Start();
    for (int iFrame = 0; iFrame < 5; ++iFrame)
        Run(pkSet, iFrame);
    EXPECT_EQ(pkSet->GetActiveCount(), 0u);
}

} // namespace
