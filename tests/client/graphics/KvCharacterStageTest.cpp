// The character-screen stage on the Direct3D 9 stand-in with a set written here: the row of
// characters, the rig and view easing, the zoom's start and lens blend, the music, turning and
// poses.

#include "client/graphics/KvCharacterStage.h"

#include "client/graphics/KvCharacterManager.h"
#include "engine/animation/NiTransformController.h"
#include "engine/animation/NiTransformData.h"
#include "engine/animation/NiTransformInterpolator.h"
#include "engine/scene/NiMaterialProperty.h"
#include "engine/scene/NiNode.h"
#include "engine/system/NiObjectStream.h"
#include "tests/client/graphics/GraphicsTestSupport.h"
#include "tests/client/graphics/SoundTestSupport.h"
#include "tests/client/graphics/WorldTestSupport.h"
#include "tests/engine/animation/NiAnimationTestCharacter.h"
#include "tests/support/DX9RendererFixture.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace talveri::test {
namespace {

namespace pt = plat::testing;

// The set's cameras: each under a parent node of its own below the rig.
struct SetCamera
{
    // Relative to the parent node, which WriteSet leaves at the origin. With the rig at rest too,
    // tests can compare this directly with world positions.
    NiPoint3 position;
    // Half extents of a symmetric frustum: left is -halfWidth and bottom is -halfHeight.
    float halfWidth, halfHeight;
};
// The three differ in position and in lens, so a blend between two of them shows in both. Cameras
// 0 and 1 are 500 apart in x and the half width drops from 0.4 to 0.2, so 0.4 of the way gives x =
// 200 and a half width of 0.32.
const SetCamera kSetCameras[3] = {
    {NiPoint3(0.0f, -1000.0f, 100.0f), 0.4f, 0.3f},
    {NiPoint3(500.0f, -1000.0f, 100.0f), 0.2f, 0.15f},
    {NiPoint3(0.0f, -600.0f, 300.0f), 0.8f, 0.6f},
};

// Fixture that writes its own set and character to the data folder, then drives a stage with a
// hand-stepped clock. SetUp writes the default three-camera set but creates no stage. A test that
// needs another set calls WriteSet again before Start, because the stage takes its cameras when it
// is initialized.
class KvCharacterStageTest : public SoundTestOn<GraphicsTestOn<DX9RendererFixture>>
{
protected:
    void SetUp() override
    {
        SoundTestOn<GraphicsTestOn<DX9RendererFixture>>::SetUp();
        // The 2:1 shape of this window is what Lens() assumes; another aspect ratio would change
        // every expected frustum height.
        ASSERT_NE(CreateWindowed(1024, 512), nullptr);
        m_pkShaders = new TestShaderLibrary;
        ASSERT_TRUE(KvSound::InitSound(44100, 16, 2));
        ASSERT_TRUE(SaveNif("Avatar/Bone/hero.nif", {MakeCharacter()}));
        WriteSet(3);
    }
    void TearDown() override
    {
        // The stage goes first, while the shader library, the renderer and the sound system it was
        // built on still exist.
        m_pkStage.reset();
        delete m_pkShaders;
        GetInsideOptions().Clear();
        m_spRenderer->SetPropertyState(nullptr);
        NiRenderer::PurgeMaterial(NiMaterialProperty::GetDefaultMaterial());
        SoundTestOn<GraphicsTestOn<DX9RendererFixture>>::TearDown();
    }
    // The set with that many cameras, in the data folder; camera 1's parent animated or not.
    void WriteSet(int iCameras, bool bAnimated = false)
    {
        // The smart pointer keeps the whole tree alive until it is saved; the children are raw
        // pointers handed to their parents through AttachChild.
        NiNodePtr spSet = new NiNode;
        spSet->SetName("set");
        NiNode* pkFirst = new NiNode;
        pkFirst->SetName("dum_chara_00");
        // This x offset is the 100 that the row test expects for each character; the row itself
        // runs along y.
        pkFirst->SetTranslate(100.0f, 0.0f, 0.0f);
        spSet->AttachChild(pkFirst);
        NiNode* pkRig = new NiNode;
        // All cameras hang below this node, so moving it along the row carries every view with it.
        pkRig->SetName("dum_allmove");
        spSet->AttachChild(pkRig);
        for (int i = 0; i < iCameras; ++i) {
            NiNode* pkParent = new NiNode;
            pkParent->SetName(("cam_parent" + std::to_string(i)).c_str());
            auto* pkCamera = new NiCamera;
            pkCamera->SetName(("cam" + std::to_string(i)).c_str());
            const SetCamera& c = kSetCameras[i];
            pkCamera->SetViewFrustum(
                NiViewFrustum(-c.halfWidth, c.halfWidth, c.halfHeight, -c.halfHeight, 10.0f, 9000.0f, false));
            pkCamera->SetTranslate(c.position);
            pkParent->AttachChild(pkCamera);
            pkRig->AttachChild(pkParent);
            // Only camera 1's parent is animated, since that is the camera the zoom follows.
            if (i == 1 && bAnimated)
                Rise(pkParent);
        }
        NiObjectStream kOut;
        kOut.InsertObject(spSet);
        // An empty file is written at the path first, and the save below then puts the set there.
        folder.Write(KvCharacterStage::SET_MODEL, "");
        ASSERT_TRUE(kOut.Save(PathOf(KvCharacterStage::SET_MODEL).c_str()));
    }
    // Camera 1's zoom animation: its parent rises 100 a second from 0 to 4 s.
    static void Rise(NiNode* pkParent)
    {
        NiTransformDataPtr spData = new NiTransformData;
        // GetCreateArray returns the creation function for linear position keys, which is then
        // called for two keys. Key 0 is left as created; the tests count on it being the origin at
        // time 0.
        NiAnimationKey* pkKeys =
            NiAnimationKey::GetCreateArray(NiAnimationKey::CONTENT_POSITION, NiAnimationKey::KEY_LINEAR)(2);
        // The cast to the concrete key type is needed before indexing, since the array's stride is
        // that of NiPosKey and not of the base type.
        static_cast<NiPosKey*>(pkKeys)[1].m_fTime = 4.0f;
        static_cast<NiPosKey*>(pkKeys)[1].m_kPos = NiPoint3(0.0f, 0.0f, 400.0f);
        spData->ReplacePosKeys(pkKeys, 2, NiAnimationKey::KEY_LINEAR);
        NiTransformController* pkController = new NiTransformController;
        pkController->SetInterpolator(new NiTransformInterpolator(spData));
        pkController->SetLoKeyTime(0.0f);
        pkController->SetHiKeyTime(4.0f);
        // Clamping holds the parent at 400 after 4 s, which is why the zoom test caps its expected
        // height with min(zoom time, 4).
        pkController->SetCycleType(NiTimeController::CLAMP);
        pkController->SetTarget(pkParent);
    }
    void Start(bool bMusic = true)
    {
        m_pkStage = std::make_unique<KvCharacterStage>();
        // A failed ASSERT leaves only this helper, not the test that called it. Both sizes are 0
        // here, and the framing checks still expect the 2:1 shape of the window.
        ASSERT_TRUE(m_pkStage->Initialize(0, 0, bMusic));
    }
    void Step(float fDelta)
    {
        // The stage and the sound system share this one clock. The stage is updated first, so a
        // music fade it starts is already known to the sound update of the same step.
        m_fTime += fDelta;
        m_pkStage->Update(m_fTime, fDelta);
        KvSound::UpdateSound(m_fTime);
    }
    // Path without the extension; SetUp saves the model as hero.nif.
    std::string Hero() const { return PathOf("Avatar/Bone/hero"); }
    static float Lens() { return 1.33333f / 2.0f; } // 4:3 framing on a 2:1 target

    TestShaderLibrary* m_pkShaders = nullptr;
    // Held by pointer so that TearDown can destroy it early and Start can build it after the set
    // is written.
    std::unique_ptr<KvCharacterStage> m_pkStage;
    float m_fTime = 0.0f;
};

TEST_F(KvCharacterStageTest, TheStageTakesTheSetsCamerasAndPlaysItsMusic)
{
    // A value unlike the stage's own 2000, so the test can see both the override on Start and the
    // restore on Terminate.
    KvCharacterManager::GetInstance()->SetCharacterDistance(8000.0f);
    Start();
    EXPECT_EQ(KvCharacterManager::GetInstance()->GetCharacterDistance(), 2000.0f);
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(m_pkStage->GetSetCamera(i), nullptr) << i;
        EXPECT_FALSE(m_pkStage->GetSetCamera(i)->GetParent()->GetSelectiveUpdate()) << i;
    }
    const int iMusic = m_pkStage->GetMusicChannel();
    ASSERT_GE(iMusic, 0);
    EXPECT_EQ(KvSound::GetSoundInfo(iMusic)->m_iSoundId, KvCharacterStage::MUSIC_SOUND_ID);
    EXPECT_TRUE(KvSound::GetSoundInfo(iMusic)->m_bStreamed);
    // the stage camera frames camera 0, its height scaled to keep a 4:3 framing
    Step(0.1f);
    NiCamera* pkCamera = m_pkStage->GetStageCamera();
    EXPECT_EQ(pkCamera->GetWorldTranslate(), kSetCameras[0].position);
    // 0.3 x 0.66667 is 0.2, half of the 0.4 to the right, which fits the 2:1 target. The width is
    // left alone.
    EXPECT_NEAR(pkCamera->GetViewFrustum().m_fTop, 0.3f * Lens(), 1e-5f);
    EXPECT_EQ(pkCamera->GetViewFrustum().m_fRight, 0.4f);

    // Drops the calls made by Start, so that the log holds only the fade begun by Terminate.
    pt::ClearSoundCallLog();
    m_pkStage->Terminate();
    EXPECT_EQ(KvCharacterManager::GetInstance()->GetCharacterDistance(), 8000.0f);
    EXPECT_EQ(Ramps(), std::vector<std::string>{"sample1 2000>0"});
    EXPECT_FALSE(m_pkStage->IsInitialized());
    // Update is called on a terminated stage here and has to accept that. The 2.1 s run past the
    // fade, after which the channel has no sound left.
    Step(2.1f);
    EXPECT_EQ(KvSound::GetSoundInfo(iMusic), nullptr);
}

TEST_F(KvCharacterStageTest, CharactersStandInARowOfTwentyAtMost)
{
    Start();
    for (int i = 0; i < KvCharacterStage::MAX_CHARACTERS; ++i)
        ASSERT_EQ(m_pkStage->AddCharacter(Hero().c_str(), 54), i);
    EXPECT_EQ(m_pkStage->AddCharacter(Hero().c_str(), 54), -1); // the 21st
    struct Case
    {
        int index;
        NiPoint3 position;
    };
    // Neighbours stand 586.6 apart, so the last of the twenty is at y = 11145.4. That size of
    // float is why y gets a tolerance while x is compared exactly.
    for (Case c :
         {Case{0, NiPoint3(100, 0, 0)}, Case{1, NiPoint3(100, 586.6f, 0)}, Case{19, NiPoint3(100, 19 * 586.6f, 0)}}) {
        const NiPoint3 kAt = m_pkStage->GetCharacter(c.index)->GetPosition();
        EXPECT_NEAR(kAt.y, c.position.y, 1e-2f) << c.index;
        EXPECT_EQ(kAt.x, c.position.x) << c.index;
        EXPECT_EQ(m_pkStage->GetCharacterState(c.index), KvStageCharacter::STATE_STANDING) << c.index;
    }
    EXPECT_EQ(m_pkStage->GetCharacter(20), nullptr);
    EXPECT_EQ(m_pkStage->GetCharacterState(-1), 0);
    // Frees a place, so the refusals of AddCharacter that follow come from the null path and from
    // the mode, not from a full row.
    EXPECT_TRUE(m_pkStage->RemoveLastCharacter());
    EXPECT_EQ(m_pkStage->GetCharacterCount(), 19);
    EXPECT_EQ(m_pkStage->AddCharacter(nullptr, 54), -1);
    // outside choosing only removing all is allowed
    m_pkStage->StartZoom();
    EXPECT_EQ(m_pkStage->AddCharacter(Hero().c_str(), 54), -1);
    EXPECT_FALSE(m_pkStage->RemoveLastCharacter());
    // Character 1 and view 1 both exist, so only the mode can be the reason for these refusals.
    EXPECT_FALSE(m_pkStage->SetSelected(1));
    EXPECT_FALSE(m_pkStage->MoveToCharacter(1));
    EXPECT_FALSE(m_pkStage->SwitchCamera(1));
    EXPECT_TRUE(m_pkStage->RemoveAllCharacters());
    EXPECT_EQ(m_pkStage->GetCharacterCount(), 0);
    // Returns false when there was nobody to remove.
    EXPECT_FALSE(m_pkStage->RemoveAllCharacters());
}

TEST_F(KvCharacterStageTest, TheRigEasesIntoPlace)
{
    Start();
    ASSERT_NE(m_pkStage->GetRigNode(), nullptr);
    EXPECT_TRUE(m_pkStage->MoveToCharacter(0)); // already there: nothing moves
    EXPECT_EQ(m_pkStage->GetRigProgress(), 1.0f);
    // No character was added in this test: the rig moves to a place in the row, whether or not
    // anyone stands there.
    EXPECT_TRUE(m_pkStage->MoveToCharacter(2));
    EXPECT_FALSE(m_pkStage->MoveToCharacter(20));
    struct Frame
    {
        float delta;
        float progress;
    };
    // 2 a second up to 0.8, then 2 - (p - 0.8) x 9.5 a second, clamped to exactly 1
    const Frame steps[] = {
        {0.45f, 0.9f},
        {0.05f, 0.9f + 0.05f * 1.05f},
        {0.05f, 0.9525f + 0.05f * (2.0f - 0.1525f * 9.5f)},
        {5.0f, 1.0f},
    };
    // The speed is taken from the progress at the start of a frame. The first step therefore runs
    // at 2 all the way through 0.8, to 0.9; the next has speed 2 - 0.1 x 9.5 = 1.05 and reaches
    // 0.9525, and the third has 0.55 and reaches about 0.98. The last would overshoot and is
    // clamped.
    for (const Frame& step : steps) {
        Step(step.delta);
        EXPECT_NEAR(m_pkStage->GetRigProgress(), step.progress, 1e-5f);
        EXPECT_NEAR(m_pkStage->GetRigNode()->GetTranslate().y, 2 * 586.6f * step.progress, 1e-2f);
    }
    EXPECT_EQ(m_pkStage->GetRigProgress(), 1.0f);
    EXPECT_EQ(m_pkStage->GetCurrentCharacter(), 2);
    // the set's cameras move with the rig
    EXPECT_NEAR(m_pkStage->GetStageCamera()->GetWorldTranslate().y, -1000.0f + 2 * 586.6f, 1e-2f);
}

TEST_F(KvCharacterStageTest, ViewsBlendFromTheStageCameraToTheSetCamera)
{
    Start();
    // One update puts the stage camera on camera 0, which is the pose the blend will start from.
    Step(0.1f);
    struct Case
    {
        int view;
        bool accepted;
    };
    // outside 0-2 refused
    for (Case c : {Case{-1, false}, Case{3, false}, Case{0, true}})
        EXPECT_EQ(m_pkStage->SwitchCamera(c.view), c.accepted) << c.view;
    EXPECT_EQ(m_pkStage->GetCameraBlend(), 1.0f); // view 0 is already the target
    ASSERT_TRUE(m_pkStage->SwitchCamera(1));
    // The index names the target at once; the blend value tells how far the view has come.
    EXPECT_EQ(m_pkStage->GetCameraIndex(), 1);
    EXPECT_EQ(m_pkStage->GetCameraBlend(), 0.0f);
    Step(0.4f);
    // b = 0.4: position and frustum 0.4 of the way from camera 0 to camera 1
    NiCamera* pkCamera = m_pkStage->GetStageCamera();
    EXPECT_NEAR(m_pkStage->GetCameraBlend(), 0.4f, 1e-6f);
    EXPECT_NEAR(pkCamera->GetWorldTranslate().x, 200.0f, 1e-3f);
    EXPECT_NEAR(pkCamera->GetViewFrustum().m_fRight, 0.4f * 0.6f + 0.2f * 0.4f, 1e-5f);
    // The start is the stage camera, whose height already carries the framing scale: 0.2 x 0.6 +
    // 0.15 x 0.4 = 0.18. The blended height is then scaled as well, giving 0.12.
    EXPECT_NEAR(pkCamera->GetViewFrustum().m_fTop, (0.3f * Lens() * 0.6f + 0.15f * 0.4f) * Lens(), 1e-5f);
    // switching to the view that is already the target changes nothing
    EXPECT_TRUE(m_pkStage->SwitchCamera(1));
    EXPECT_NEAR(m_pkStage->GetCameraBlend(), 0.4f, 1e-6f);
    Step(0.4f);
    EXPECT_NEAR(m_pkStage->GetCameraBlend(), 0.8f, 1e-6f);
    Step(0.1f); // above 0.8 at 1 - (b - 0.8) x 4.75 a second
    EXPECT_NEAR(m_pkStage->GetCameraBlend(), 0.9f, 1e-5f);
    Step(0.1f);
    EXPECT_NEAR(m_pkStage->GetCameraBlend(), 0.9f + 0.1f * (1.0f - 0.1f * 4.75f), 1e-5f);
    // The speed here is about 0.28, so 5 s would go well past the end; the clamp makes the value
    // exactly 1 and the position exactly camera 1's.
    Step(5.0f);
    EXPECT_EQ(m_pkStage->GetCameraBlend(), 1.0f);
    EXPECT_EQ(pkCamera->GetWorldTranslate(), kSetCameras[1].position);
    EXPECT_NEAR(pkCamera->GetViewFrustum().m_fTop, 0.15f * Lens(), 1e-5f);
}

TEST_F(KvCharacterStageTest, AViewTheSetLacksIsRefused)
{
    // Replaces the three-camera set from SetUp, and so has to come before Start.
    WriteSet(2);
    Start();
    EXPECT_EQ(m_pkStage->GetSetCamera(2), nullptr);
    EXPECT_FALSE(m_pkStage->SwitchCamera(2));
    EXPECT_EQ(m_pkStage->GetCameraIndex(), 0);
    // The zoom must still start with only two cameras in the set.
    m_pkStage->StartZoom();
    Step(0.1f);
    Step(1.0f);
    EXPECT_TRUE(m_pkStage->IsZoomStarted());
}

TEST_F(KvCharacterStageTest, TheZoomWaitsForTheRigAndViewThenBlendsTheLens)
{
    WriteSet(3, true);
    Start();
    ASSERT_EQ(m_pkStage->AddCharacter(Hero().c_str(), 54), 0);
    ASSERT_TRUE(m_pkStage->SwitchCamera(1));
    ASSERT_TRUE(m_pkStage->MoveToCharacter(1));
    // Kept now, because the stage gives up its channel number once the zoom starts and the fade is
    // checked at the end.
    const int iMusic = m_pkStage->GetMusicChannel();
    m_pkStage->StartZoom();
    EXPECT_EQ(m_pkStage->GetMode(), KvCharacterStage::MODE_ZOOM);
    pt::ClearSoundCallLog();
    // not while the rig or the view is still moving
    for (int i = 0; i < 3; ++i) {
        // The rig is done by the third step, at 2 a second, but the view has only reached 0.6 and
        // alone holds the zoom back.
        Step(0.2f);
        EXPECT_FALSE(m_pkStage->IsZoomStarted()) << i;
    }
    Step(5.0f);
    ASSERT_TRUE(m_pkStage->IsZoomStarted());
    // The update that finishes the view also starts the zoom, and none of its 5 s count as zoom
    // time.
    EXPECT_EQ(m_pkStage->GetZoomTime(), 0.0f);
    EXPECT_EQ(m_pkStage->GetMusicChannel(), -1);
    EXPECT_EQ(Ramps(), std::vector<std::string>{"sample1 4000>0"});
    struct Frame
    {
        float delta;
        float lens; // share of camera 0 in the frustum
        int mode;
    };
    const Frame steps[] = {
        {1.0f, 0.5f, KvCharacterStage::MODE_ZOOM},
        {1.0f, 1.0f, KvCharacterStage::MODE_ZOOM}, // complete after 2 s
        {2.0f, 1.0f, KvCharacterStage::MODE_ZOOM}, // 4 s: not past it yet
        {0.5f, 1.0f, KvCharacterStage::MODE_ZOOM},
        {0.1f, 1.0f, KvCharacterStage::MODE_ZOOM_DONE}, // the first update after 4 s
    };
    for (const Frame& step : steps) {
        Step(step.delta);
        // The lens goes from camera 1 back to camera 0 over 2 s while the position stays with
        // camera 1: after 1 s the half width is 0.1 + 0.2 = 0.3.
        const float fRight = 0.2f * (1.0f - step.lens) + 0.4f * step.lens;
        EXPECT_NEAR(m_pkStage->GetStageCamera()->GetViewFrustum().m_fRight, fRight, 1e-5f) << step.delta;
        // The steps add up to 1, 2, 4, 4.5 and 4.6 s. The mode is still MODE_ZOOM at 4.5 and
        // changes only in an update that begins past 4 s.
        EXPECT_EQ(m_pkStage->GetMode(), step.mode);
        // camera 1 rides its parent's animation at the zoom time
        EXPECT_NEAR(m_pkStage->GetStageCamera()->GetWorldTranslate().z,
                    100.0f + 100.0f * std::min(m_pkStage->GetZoomTime(), 4.0f), 1e-2f);
    }
    // the zoom follows camera 1, which the rig carried to character 1
    EXPECT_NEAR(m_pkStage->GetStageCamera()->GetWorldTranslate().y, -1000.0f + 586.6f, 1e-2f);
    EXPECT_EQ(KvSound::GetSoundInfo(iMusic), nullptr); // stopped after 4 s of sound clock
}

TEST_F(KvCharacterStageTest, WithoutMusicTheSoundSystemIsNotTouched)
{
    // Removes the calls from SetUp's InitSound; clearing before Start also covers Initialize.
    pt::ClearSoundCallLog();
    Start(false);
    EXPECT_EQ(m_pkStage->GetMusicChannel(), -1);
    m_pkStage->StartZoom();
    // These two steps reach the start of the zoom, the point where a stage with music begins its
    // fade.
    Step(0.1f);
    Step(1.0f);
    m_pkStage->Terminate();
    EXPECT_TRUE(pt::SoundCallLog().empty());
}

TEST_F(KvCharacterStageTest, TurningAndPosesOfTheSelectedCharacter)
{
    Start();
    ASSERT_EQ(m_pkStage->AddCharacter(Hero().c_str(), 54), 0);
    const KvStageCharacter* pkCharacter = m_pkStage->GetStageCharacter(0);
    // The rate is 0.3 times the turn speed in radians, so the default speed is pi; setting it to 1
    // below gives 0.3.
    const float fRate = 0.3f * 3.1415927f;
    struct Case
    {
        const char* what;
        void (KvCharacterStage::*operation)();
        float rate;
    };
    const Case cases[] = {
        {"left starts turning", &KvCharacterStage::TurnSelectedLeft, fRate},
        {"left again stops", &KvCharacterStage::TurnSelectedLeft, 0.0f},
        {"right starts the other way", &KvCharacterStage::TurnSelectedRight, -fRate},
        {"left while turning right stops", &KvCharacterStage::TurnSelectedLeft, 0.0f},
    };
    // The rows run in order on one character, each starting from the turning state the previous
    // one left.
    for (const Case& c : cases) {
        (m_pkStage.get()->*c.operation)();
        EXPECT_NEAR(pkCharacter->GetTurnRate(), c.rate, 1e-6f) << c.what;
    }
    m_pkStage->TurnSelectedLeft();
    Step(0.5f);
    EXPECT_NEAR(pkCharacter->GetAngle(), fRate * 0.5f, 1e-5f);
    // Stopping keeps the angle reached, so the next half second must leave it unchanged.
    m_pkStage->StopSelectedTurning();
    Step(0.5f);
    EXPECT_NEAR(pkCharacter->GetAngle(), fRate * 0.5f, 1e-5f);
    const NiMatrix3& kRotation = m_pkStage->GetCharacter(0)->GetTransform().m_Rotate;
    EXPECT_NEAR(kRotation.GetEntry(0, 1), std::sin(fRate * 0.5f), 1e-5f); // row (cos a, sin a, 0)
    m_pkStage->ResetSelectedRotation();
    EXPECT_EQ(pkCharacter->GetAngle(), 0.0f);
    m_pkStage->SetTurnSpeed(1.0f);
    // Gives the character a turn for the motion below to stop.
    m_pkStage->TurnSelectedRight();
    EXPECT_NEAR(pkCharacter->GetTurnRate(), -0.3f, 1e-6f);
    EXPECT_TRUE(m_pkStage->PlaySelectedMotion(511)); // stops the turning
    EXPECT_EQ(pkCharacter->GetTurnRate(), 0.0f);

    struct Pose
    {
        int pose;
        bool result;
        int state;
    };
    const Pose poses[] = {
        {2, true, KvStageCharacter::STATE_DOWN},      {2, true, KvStageCharacter::STATE_DOWN},
        {3, false, KvStageCharacter::STATE_DOWN},     {1, true, KvStageCharacter::STATE_STANDING},
        {0, false, KvStageCharacter::STATE_STANDING},
    };
    // Asking for the current pose again succeeds and changes nothing, while 0 and 3 are refused
    // and keep the state before them.
    for (const Pose& p : poses) {
        EXPECT_EQ(m_pkStage->SetCharacterPose(0, p.pose), p.result) << p.pose;
        EXPECT_EQ(m_pkStage->GetCharacterState(0), p.state) << p.pose;
    }
    EXPECT_FALSE(m_pkStage->SetCharacterPose(1, 1));
    // The table leaves the character standing, so it is laid down again to have the motion
    // refused.
    m_pkStage->SetCharacterPose(0, 2);
    EXPECT_FALSE(m_pkStage->PlaySelectedMotion(511)); // lying down
    // Selecting an empty place is accepted; it is the motion that fails.
    EXPECT_TRUE(m_pkStage->SetSelected(5));
    EXPECT_FALSE(m_pkStage->PlaySelectedMotion(511)); // no character there
}

// A plain TEST without the fixture, so no renderer has been created when Initialize runs.
TEST(KvCharacterStageWithoutRendererTest, NoRendererNoStage)
{
    KvCharacterStage kStage;
    EXPECT_FALSE(kStage.Initialize(640, 480, true));
    // No fixture cleans up here, so the test drops the shared manager itself.
    KvCharacterManager::DestroyInstance();
}

} // namespace
} // namespace talveri::test
