// The creation task's preview on the character scene's real stage (the Direct3D 9 stand-in, a set and a model
// written here): the scene creates the task, the chosen world builds the preview from the model table, a gender
// whose model the table lacks leaves no preview, and Back takes off only the preview, never a listed character.

#include "tests/Graphics/GraphicsLib/Gfc/src/Windows/CharaMakeSamples.h"

#include "client/app/RvCharacterScene.h"
#include "client/app/RvCharacterSceneStage.h"
#include "client/app/RvTaskManager.h"
#include "client/graphics/KvCharacterSceneStage.h"
#include "client/graphics/KvCharacterStage.h"
#include "client/tasks/RvInterfaceCharaMake.h"
#include "client/tasks/RvInterfaceTaskList.h"
#include "engine/scene/NiNode.h"
#include "engine/system/NiObjectStream.h"
#include "tests/client/graphics/GraphicsTestSupport.h"
#include "tests/client/graphics/SoundTestSupport.h"
#include "tests/client/graphics/WorldTestSupport.h"
#include "tests/engine/animation/NiAnimationTestCharacter.h"
#include "tests/support/DX9RendererFixture.h"

namespace talveri::test {
namespace {

using Make = RvInterfaceCharaMake;

class CharaMakePreview : public SoundTestOn<GraphicsTestOn<DX9RendererFixture>>
{
protected:
    void SetUp() override
    {
        SoundTestOn<GraphicsTestOn<DX9RendererFixture>>::SetUp();
        ASSERT_NE(CreateWindowed(640, 480), nullptr);
        m_pkShaders = new TestShaderLibrary;
        ASSERT_TRUE(KvSound::InitSound(44100, 16, 2));
        ASSERT_TRUE(SaveNif("Avatar/Bone/hero.nif", {MakeCharacter()}));
        // The set: only the first place of the row.
        NiNodePtr spSet = new NiNode;
        NiNode* pkFirst = new NiNode;
        pkFirst->SetName("dum_chara_00");
        spSet->AttachChild(pkFirst);
        NiObjectStream kOut;
        kOut.InsertObject(spSet);
        folder.Write(KvCharacterStage::SET_MODEL, "");
        ASSERT_TRUE(kOut.Save(PathOf(KvCharacterStage::SET_MODEL).c_str()));
        // Model 101 (male, first body) and nothing for the female half.
        window_test::WriteCharaMakeTables(folder, {}, {{101, "hero"}}, 1.5f);

        RvInterfaceTaskList::RegisterAll();
        RegisterCharacterSceneStage();
        m_kManager.SetActive(true);
        ASSERT_NE(m_kManager.RegisterTask(new RvGameInfoTask, RvGameInfoTask::TASK_NAME, 2, 0.0f, true, true), 0);
        ASSERT_NE(m_kManager.RegisterTask(new RvCharacterScene, RvCharacterScene::SCENE_NAME, 5, 0.0f, true, true), 0);
        for (int i = 0; i < 4; ++i)
            Tick();
        auto* pkScene = dynamic_cast<RvCharacterScene*>(m_kManager.FindTask(RvCharacterScene::TYPE_ID));
        ASSERT_NE(pkScene, nullptr);
        ASSERT_NE(pkScene->GetStage(), nullptr);
        m_pkStage = pkScene->GetStage()->GetStage();
        ASSERT_NE(m_pkStage, nullptr);
        ASSERT_TRUE(m_pkStage->IsInitialized());
        m_pkTask = dynamic_cast<Make*>(m_kManager.FindTask(Make::TYPE_ID));
        ASSERT_NE(m_pkTask, nullptr);
    }
    void TearDown() override
    {
        m_kManager.Shutdown();
        SetCharacterSceneStageFactory(nullptr);
        RvInterfaceTaskList::UnregisterAll();
        delete m_pkShaders;
        GetInsideOptions().Clear();
        m_spRenderer->SetPropertyState(nullptr);
        NiRenderer::PurgeMaterial(NiMaterialProperty::GetDefaultMaterial());
        SoundTestOn<GraphicsTestOn<DX9RendererFixture>>::TearDown();
    }
    void Tick() { m_kManager.Tick(m_fTime += 0.016f); }
    // To the scene, which forwards 5 and 6 to the task; the window events as the scene delivers them.
    void ToScene(uint32_t uiCode, int32_t iParam1 = 0)
    {
        m_kManager.PostMessageToType(new RvTaskMessage(uiCode, iParam1), RvCharacterScene::TYPE_ID);
        Tick();
        Tick();
    }
    void Press(int32_t iGroup, int32_t iValue)
    {
        m_kManager.PostMessageToType(new RvTaskMessage(0, iValue, iGroup), Make::TYPE_ID);
        Tick();
    }

    RvTaskManager m_kManager;
    float m_fTime = 0.0f;
    TestShaderLibrary* m_pkShaders = nullptr;
    KvCharacterStage* m_pkStage = nullptr;
    Make* m_pkTask = nullptr;
};

TEST_F(CharaMakePreview, TheChosenWorldBuildsThePreviewAndBackTakesOffOnlyThePreview)
{
    // A listed character stands on the stage, as the selection task leaves it.
    ASSERT_EQ(m_pkStage->AddModel(PathOf("Avatar/Bone/hero").c_str(), 510), 0);
    ToScene(6);
    ToScene(5, 3);
    EXPECT_EQ(m_pkTask->GetWorldId(), 3);
    // The preview: the second place, selected, scaled by the model record, dressed with the first entries.
    ASSERT_EQ(m_pkStage->GetCharacterCount(), 2);
    EXPECT_EQ(m_pkTask->GetPreviewPlace(), 1);
    EXPECT_EQ(m_pkStage->GetSelected(), 1);
    ASSERT_NE(m_pkStage->GetAvatar(1), nullptr);
    EXPECT_FLOAT_EQ(m_pkStage->GetAvatar(1)->GetScale(), 1.5f);
    EXPECT_EQ(m_pkTask->GetEquipment().at(13), 1201u);
    EXPECT_EQ(m_pkTask->GetEquipment().at(7), 4401u);

    // Another body of the same gender: the preview is rebuilt in place; model 100 is missing, so none is left.
    Press(3, 1);
    EXPECT_EQ(m_pkStage->GetCharacterCount(), 1);
    EXPECT_EQ(m_pkTask->GetPreviewPlace(), -1);
    Press(3, 0);
    EXPECT_EQ(m_pkStage->GetCharacterCount(), 2);
    EXPECT_EQ(m_pkTask->GetPreviewPlace(), 1);
    // The other gender has no model in the table: the old preview goes, no new one comes, the choices stay.
    Press(2, 1);
    EXPECT_EQ(m_pkStage->GetCharacterCount(), 1);
    EXPECT_EQ(m_pkTask->GetPreviewPlace(), -1);
    EXPECT_EQ(m_pkTask->GetBaseType(), 1);
    // Back and Cancel without a preview leave the listed character.
    Press(13, 2);
    Press(17, 1);
    ASSERT_EQ(m_pkStage->GetCharacterCount(), 1);
    ASSERT_NE(m_pkStage->GetAvatar(0), nullptr);
    EXPECT_EQ(m_pkTask->GetBaseType(), 0);
    // With a preview, Back takes it off and Cancel after it takes nothing more.
    ToScene(6);
    ToScene(5, 3);
    ASSERT_EQ(m_pkStage->GetCharacterCount(), 2);
    Press(13, 2);
    EXPECT_EQ(m_pkStage->GetCharacterCount(), 1);
    Press(17, 1);
    EXPECT_EQ(m_pkStage->GetCharacterCount(), 1);
}

} // namespace
} // namespace talveri::test
