#include "client/app/RvCharacterScene.h"

#include "client/app/NiAppFramework.h"
#include "client/app/RvCharacterSceneStage.h"
#include "client/app/RvGameScene.h"
#include "client/app/RvKeyInputState.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskTypes.h"
#include "engine/system/NiLog.h"

#include <windows.h>

namespace {

constexpr uint32_t CHARA_BACK_TO_SELECT = 4;
constexpr uint32_t CHARA_OPEN_MAKE = 5;
constexpr uint32_t CHARA_OPEN_WORLD_SELECT = 6;
constexpr uint32_t CHARA_ENTER_GAME = 7;
constexpr uint32_t CHARA_LOBBY_LOST = 139;
constexpr uint32_t CHARA_GAMESV_LOST = 161;

} // namespace

RvCharacterScene::RvCharacterScene() : RvSceneTask(TYPE_ID, SCENE_NAME), m_pkStage(nullptr), m_iOpening(OPENING_NONE)
{
}

RvCharacterScene::~RvCharacterScene()
{
    ReleaseStage();
}

void RvCharacterScene::ReleaseStage()
{
    if (!m_pkStage)
        return;
    m_pkStage->Terminate();
    delete m_pkStage;
    m_pkStage = nullptr;
}

bool RvCharacterScene::BeginScene()
{
    m_pkStage = CreateCharacterSceneStage();
    if (!m_pkStage)
        NiLogMessage(0, "RvCharacterScene> no character stage: the characters are not shown\n");
    else if (!m_pkStage->Initialize(0, 0, true))
        NiLogMessage(0, "RvCharacterScene> the character stage cannot be set up\n");
    OpenSceneTask(RV_TASK_TYPE_CHARA_SELECT, "RvInterfaceCharaSelect", 156, false);
    OpenSceneTask(RV_TASK_TYPE_CHARA_MAKE, "RvInterfaceCharaMake", 157, false);
    return true;
}

void RvCharacterScene::EndScene()
{
    ReleaseStage();
}

bool RvCharacterScene::Update()
{
    if (m_pkStage) {
        NiAppFramework* pkFramework = NiAppFramework::GetInstance();
        m_pkStage->Update(pkFramework ? pkFramework->GetAppTime() : GetTaskTime(),
                          pkFramework ? pkFramework->GetFrameTime() : GetElapsedTime());
    }
    if (m_iOpening == OPENING_BARS && m_pkStage->AreBarsVisible()) {
        m_pkStage->StartDirection(OPENING_DIRECTION);
        m_iOpening = OPENING_PLAYING;
    } else if (m_iOpening == OPENING_PLAYING) {
        RvKeyInputState* pkKeys = RvKeyInputState::GetInstance();
        if (m_pkStage->IsDirectionFinished() || (pkKeys && pkKeys->IsKeyPressed(SKIP_KEY)))
            EndOpening();
    }
    return true;
}

void RvCharacterScene::EndOpening()
{
    m_pkStage->StopDirection();
    m_pkStage->SetLetterbox(false, true);
    m_iOpening = OPENING_NONE;
    ChangeScene(new RvGameScene);
}

bool RvCharacterScene::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    RvTaskManager* pkManager = GetManager();
    const uint32_t uiCode = pkMessage->GetCode();
    if (uiCode == CHARA_GAMESV_LOST)
        OutputDebugStringA("ServerDisconnect (CharacterScene)\n");
    if (uiCode == CHARA_LOBBY_LOST || uiCode == CHARA_GAMESV_LOST) {
        if (m_iOpening != OPENING_NONE)
            EndOpening();
        return true;
    }
    if (m_pkStage && uiCode == RV_TMES_DRAW_OFFSCREEN) {
        NiAppFramework* pkFramework = NiAppFramework::GetInstance();
        m_pkStage->Draw(pkFramework ? pkFramework->GetAppTime() : GetTaskTime());
        return true;
    }
    if (m_pkStage && uiCode == RV_TMES_DRAW_2D) {
        m_pkStage->DrawScreenBright(1.0f, 0.0f, 0.0f, 1.0f, 1.0f);
        return true;
    }
    if (pkMessage->GetTargetType() != TYPE_ID)
        return true;

    switch (uiCode) {
    case CHARA_BACK_TO_SELECT:
        pkManager->SendMessageToType(new RvTaskMessage(CHARA_BACK_TO_SELECT), RV_TASK_TYPE_CHARA_SELECT);
        break;
    case CHARA_OPEN_MAKE:
        pkManager->SendMessageToType(new RvTaskMessage(CHARA_OPEN_MAKE, pkMessage->GetParam1()),
                                     RV_TASK_TYPE_CHARA_MAKE);
        break;
    case CHARA_OPEN_WORLD_SELECT:
        pkManager->SendMessageToType(new RvTaskMessage(CHARA_OPEN_WORLD_SELECT), RV_TASK_TYPE_CHARA_MAKE);
        break;
    case CHARA_ENTER_GAME:
        pkManager->EndTaskByType(RV_TASK_TYPE_CHARA_SELECT);
        pkManager->EndTaskByType(RV_TASK_TYPE_CHARA_MAKE);
        pkManager->EndTaskByType(RV_TASK_TYPE_LOBBY_NETWORK);
        if (m_pkStage)
            m_pkStage->RemoveAllCharacters();
        EnterGame(pkMessage->GetParam1() == 1);
        break;
    default:
        break;
    }
    return true;
}

void RvCharacterScene::EnterGame(bool bWithOpening)
{
    if (m_iOpening != OPENING_NONE)
        return;
    if (bWithOpening && m_pkStage && m_pkStage->SetLetterbox(true, true)) {
        GetManager()->PostMessage(new RvTaskMessage(RV_TMES_FADE_IN, 1000, 0));
        m_iOpening = OPENING_BARS;
        return;
    }
    if (bWithOpening)
        NiLogMessage(0, "RvCharacterScene> no cut-scene director: the opening is left out\n");
    ChangeScene(new RvGameScene);
}
