// The sample folder's figures, loaded as the client loads a character (model, motion file and its sequence files
// from Avatar/Bone/), play their motions: the bones the skinned cloth hangs on turn with the sequences' keys.

#include "client/graphics/KvCharacter.h"
#include "client/graphics/KvWorldRenderer.h"
#include "client/sample/SampleGameWriter.h"
#include "tests/client/graphics/GraphicsTestSupport.h"

#include <algorithm>
#include <cmath>
#include <string>

using talveri::test::GraphicsTest;

namespace {

constexpr float DEGREES = 57.2957795f;

class SampleFigureMotionTest : public GraphicsTest
{
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        SampleGameWriter kWriter;
        std::string kError;
        const auto& kFiles = kWriter.Build(kError);
        ASSERT_TRUE(kError.empty()) << kError;
        const std::string kBones = std::string(SampleGameWriter::kClientFolder) + "/Avatar/Bone/";
        for (const auto& kFile : kFiles)
            if (kFile.first.compare(0, kBones.size(), kBones) == 0)
                m_kFolder.Write("Bone/" + kFile.first.substr(kBones.size()), kFile.second.kBytes);
    }
    void Frame(float fTime)
    {
        UpdateLoadItemCache(fTime);
        m_kScene.Update(SceneCamera(), fTime);
    }
    // The bone's turn from its place at rest about the axis (0 x, 1 y), in degrees, signed by the right hand.
    static float Turn(const KvCharacter& kCharacter, const char* pcBone, int iAxis)
    {
        NiAVObject* pkBone = kCharacter.GetModelRoot()->GetObjectByName(pcBone);
        if (!pkBone)
            return NAN;
        const NiMatrix3& kRotate = pkBone->GetRotate();
        // About x the y axis goes towards z; about y the z axis goes towards x.
        const NiPoint3 kTurned = kRotate * (iAxis == 0 ? NiPoint3(0, 1, 0) : NiPoint3(0, 0, 1));
        return iAxis == 0 ? std::atan2(kTurned.z, kTurned.y) * DEGREES : std::atan2(kTurned.x, kTurned.z) * DEGREES;
    }

    KvWorldRenderer m_kScene;
};

TEST_F(SampleFigureMotionTest, TheFiguresBonesTurnWithTheirMotionsKeys)
{
    for (const char* pcModel : {"Bone/sample_m", "Bone/sample_npc"}) {
        KvCharacterPtr spCharacter = new KvCharacter;
        ASSERT_TRUE(m_kScene.AddModel(spCharacter, Path(pcModel).c_str(), false, 2)) << pcModel;
        Frame(1.0f);
        ASSERT_TRUE(spCharacter->IsReady()) << pcModel;
        // The motions the client plays a figure by: rest (a non-player's, a player's without a weapon, its resting
        // variant and the stage's idle, with a weapon, the creation's), walk and run (a non-player's walk; a
        // player's without a weapon and with one), and the layer every unit plays on its first extra layer.
        for (int iId : {1, 2, 53, 54, 55, 56, 73, 75, 76, 500, 510})
            EXPECT_TRUE(spCharacter->HasMotionId(iId)) << pcModel << " motion " << iId;
        EXPECT_FLOAT_EQ(spCharacter->GetMotionLength(54), 2.0f);
        EXPECT_FLOAT_EQ(spCharacter->GetMotionLength(500), 3.0f);
        EXPECT_FLOAT_EQ(spCharacter->GetMotionLength(75), 1.0f);
        EXPECT_FLOAT_EQ(spCharacter->GetMotionLength(55), 1.0f);
        EXPECT_FLOAT_EQ(spCharacter->GetMotionLength(56), 0.6f);
        EXPECT_FLOAT_EQ(spCharacter->GetMotionLength(73), 2.0f);
        m_kScene.RemoveModel(spCharacter);
    }

    // The walk, a second a cycle: the legs swing against each other up to 30 degrees about the figure's side axis,
    // the body rocks up to 4 degrees about its facing axis with the left leg. Over two cycles a frame every 1/40 s
    // (five frames between keys), sampled between keys too.
    KvCharacterPtr spCharacter = new KvCharacter;
    ASSERT_TRUE(m_kScene.AddModel(spCharacter, Path("Bone/sample_m").c_str(), false, 2));
    Frame(1.0f);
    ASSERT_TRUE(spCharacter->IsReady());
    ASSERT_TRUE(spCharacter->PlayMotion(75, 1, 1, 1.0f, 0.0f, 1));
    Frame(1.0f);
    ASSERT_EQ(spCharacter->GetCurrentMotion(), 75);
    std::vector<float> kLeft;
    float fHigh = -90.0f, fLow = 90.0f, fRockHigh = 0.0f;
    for (int i = 1; i <= 80; ++i) {
        Frame(1.0f + float(i) / 40.0f);
        const float fLeft = Turn(*spCharacter, "Bip01 L Thigh", 1);
        const float fRight = Turn(*spCharacter, "Bip01 R Thigh", 1);
        const float fRock = Turn(*spCharacter, "Bip01 Spine", 0);
        ASSERT_NEAR(fLeft, -fRight, 0.05f) << "frame " << i;
        EXPECT_LE(std::fabs(fRock), 4.0f + 0.05f) << "frame " << i;
        // The rock follows the left leg: both are one sine of the cycle (30 : 4 degrees).
        EXPECT_NEAR(fRock, fLeft * 4.0f / 30.0f, 0.1f) << "frame " << i;
        kLeft.push_back(fLeft);
        fHigh = std::max(fHigh, fLeft);
        fLow = std::min(fLow, fLeft);
        fRockHigh = std::max(fRockHigh, std::fabs(fRock));
    }
    EXPECT_NEAR(fHigh, 30.0f, 0.05f);
    EXPECT_NEAR(fLow, -30.0f, 0.05f);
    EXPECT_GT(fRockHigh, 3.9f);
    // A cycle later the legs stand where they stood.
    for (size_t i = 0; i + 40 < kLeft.size(); ++i)
        EXPECT_NEAR(kLeft[i], kLeft[i + 40], 0.05f) << "frame " << i + 1;
    // The bones keep their places at rest: only their turns move.
    const NiAVObject* pkThigh = spCharacter->GetModelRoot()->GetObjectByName("Bip01 L Thigh");
    ASSERT_NE(pkThigh, nullptr);
    EXPECT_EQ(pkThigh->GetTranslate(), NiPoint3(0.0f, -15.0f, 90.0f));

    // The layer (500) over the walk, as a unit plays it on extra layer 1: the head tilts from side to side up to
    // 5 degrees over its 3 s, and the legs keep the walk's swing. Two of its cycles, a frame every 1/40 s.
    ASSERT_TRUE(spCharacter->PlayLayerMotion(1, 500, 1, 0));
    float fTilt = 0.0f, fSwing = 0.0f;
    for (int i = 1; i <= 240; ++i) {
        Frame(3.0f + float(i) / 40.0f);
        fTilt = std::max(fTilt, std::fabs(Turn(*spCharacter, "Bip01 Head", 0)));
        fSwing = std::max(fSwing, std::fabs(Turn(*spCharacter, "Bip01 L Thigh", 1)));
    }
    EXPECT_NEAR(fTilt, 5.0f, 0.15f);
    EXPECT_NEAR(fSwing, 30.0f, 0.15f);
    m_kScene.RemoveModel(spCharacter);
}

// A figure moves from one motion to the next as a unit asks for them (looping, blended in, not restarted): from rest
// it walks or runs, from the walk it runs, and it comes back to rest. Within half a second the new motion has taken
// over: the thighs swing as far as the motion turns them (30 degrees walking, 45 running), or stand still at rest.
TEST_F(SampleFigureMotionTest, AFigureGoesFromEachMotionToTheNext)
{
    struct Change
    {
        int iFrom;
        int iTo;
        float fSwing;
    };
    const Change akChanges[] = {
        {53, 55, 30.0f}, {55, 56, 45.0f}, {56, 53, 0.0f}, {53, 56, 45.0f}, {73, 75, 30.0f}, {76, 73, 0.0f}, {1, 2, 30.0f},
    };
    for (const Change& kChange : akChanges) {
        KvCharacterPtr spCharacter = new KvCharacter;
        ASSERT_TRUE(m_kScene.AddModel(spCharacter, Path("Bone/sample_m").c_str(), false, 2));
        Frame(1.0f);
        ASSERT_TRUE(spCharacter->IsReady());
        spCharacter->PlayMotion(kChange.iFrom, 1, 0, 1.0f, 0.0f, 1);
        float fTime = 1.0f;
        for (int i = 0; i < 40; ++i)
            Frame(fTime += 0.025f);
        ASSERT_EQ(spCharacter->GetMotionSet()->GetCurrentID(), static_cast<uint32_t>(kChange.iFrom));
        spCharacter->PlayMotion(kChange.iTo, 1, 0, 1.0f, 0.0f, 1);
        for (int i = 0; i < 20; ++i)
            Frame(fTime += 0.025f);
        EXPECT_EQ(spCharacter->GetMotionSet()->GetCurrentID(), static_cast<uint32_t>(kChange.iTo))
            << kChange.iFrom << " to " << kChange.iTo;
        // Two cycles of the slowest motion, a frame every 1/40 s.
        float fHigh = 0.0f;
        for (int i = 0; i < 80; ++i) {
            Frame(fTime += 0.025f);
            fHigh = std::max(fHigh, std::fabs(Turn(*spCharacter, "Bip01 L Thigh", 1)));
        }
        // The frames fall between the keys, up to half a frame from the key of the widest turn.
        EXPECT_GE(fHigh, kChange.fSwing * 0.9f) << kChange.iFrom << " to " << kChange.iTo;
        EXPECT_LE(fHigh, kChange.fSwing + 0.5f) << kChange.iFrom << " to " << kChange.iTo;
        m_kScene.RemoveModel(spCharacter);
    }
}

} // namespace
