/*
 * Relays between UI events, task messages and the stage, with m_iOpening deciding how the scene is
 * left. UI events go out as messages to the selection and creation tasks, while requests addressed
 * to this scene arrive in RecvMsg. EnterGame either changes the scene at once or starts the
 * opening, which Update then carries from the bars through the direction to EndOpening. The stage
 * may be null, but the opening starts only with one, so the opening's code uses m_pkStage without
 * a test.
 */
#include "client/app/RvCharacterScene.h"

#include "client/app/NiAppFramework.h"
#include "client/app/RvCharacterSceneStage.h"
#include "client/app/RvGameScene.h"
#include "client/app/RvKeyInputState.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTitleScene.h"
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
constexpr uint32_t CHARA_LOBBY_LOST = RV_TMES_LOBBY_CONNECTION_LOST;
constexpr uint32_t CHARA_GAMESV_LOST = 161;
constexpr int32_t MESSAGE_STYLE_WARNING = 1;
constexpr int32_t BACK_TO_TITLE_FADE_MS = 2000;

} // namespace

RvCharacterScene::RvCharacterScene() : RvSceneTask(TYPE_ID, SCENE_NAME), m_pkStage(nullptr), m_iOpening(OPENING_NONE)
{
}

RvCharacterScene::~RvCharacterScene()
{
    // Covers a scene deleted without EndScene; after EndScene the pointer is already null and this
    // does nothing.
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
    // Neither a missing stage nor a missing UI stops the scene: each is logged and the method
    // still returns true.
    m_pkStage = CreateCharacterSceneStage();
    if (!m_pkStage)
        NiLogMessage(0, "RvCharacterScene> no character stage: the characters are not shown\n");
    else if (!m_pkStage->Initialize(0, 0, true))
        NiLogMessage(0, "RvCharacterScene> the character stage cannot be set up\n");
    OpenSceneTask(RV_TASK_TYPE_CHARA_SELECT, "RvInterfaceCharaSelect", 156, false);
    OpenSceneTask(RV_TASK_TYPE_CHARA_MAKE, "RvInterfaceCharaMake", 157, false);
    if (RvCharacterSceneUI* pkUI = GetCharacterSceneUI())
        pkUI->CreateMessageWindow();
    else
        NiLogMessage(0, "RvCharacterScene> no UI installed: the windows' events are not read\n");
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
        // Without a framework the task's own clock drives the stage; RecvMsg falls back the same
        // way when drawing.
        m_pkStage->Update(pkFramework ? pkFramework->GetAppTime() : GetTaskTime(),
                          pkFramework ? pkFramework->GetFrameTime() : GetElapsedTime());
    }
    // The direction starts only once the bars are in. Because of the else-if, the first test for
    // its end comes in a later frame, after the stage has been updated again. The skip key counts
    // only while the direction plays, not while the bars come in.
    if (m_iOpening == OPENING_BARS && m_pkStage->AreBarsVisible()) {
        m_pkStage->StartDirection(OPENING_DIRECTION);
        m_iOpening = OPENING_PLAYING;
    } else if (m_iOpening == OPENING_PLAYING) {
        RvKeyInputState* pkKeys = RvKeyInputState::GetInstance();
        if (m_pkStage->IsDirectionFinished() || (pkKeys && pkKeys->IsKeyPressed(SKIP_KEY)))
            EndOpening();
    }
    ReadUIEvents();
    return true;
}

void RvCharacterScene::ReadUIEvents()
{
    RvCharacterSceneUI* pkUI = GetCharacterSceneUI();
    if (!pkUI)
        return;
    // The vector is a member so that its capacity is reused from frame to frame.
    m_kEvents.clear();
    pkUI->TakeEvents(m_kEvents);
    for (const RvCharacterSceneUI::Event& kEvent : m_kEvents) {
        if (kEvent.m_iKind == RvCharacterSceneUI::KIND_BUTTON)
            OnButtonEvent(kEvent);
        else if (kEvent.m_iKind == RvCharacterSceneUI::KIND_LIST)
            OnComboEvent(kEvent);
    }
    m_kEvents.clear();
}

void RvCharacterScene::OnButtonEvent(const RvCharacterSceneUI::Event& kEvent)
{
    // Zero means that no task takes the event. A click in SELECT_WINDOW with main index 3 and sub
    // id 2 becomes message 0 with parameters 3 and 2 for the selection task.
    int32_t iTarget = 0;
    if (kEvent.m_iWindowId == SELECT_WINDOW)
        iTarget = RV_TASK_TYPE_CHARA_SELECT;
    else if (kEvent.m_iWindowId == MAKE_WINDOW || kEvent.m_iWindowId == WORLD_SELECT_WINDOW)
        iTarget = RV_TASK_TYPE_CHARA_MAKE;
    if (iTarget != 0) {
        GetManager()->SendMessageToType(new RvTaskMessage(CODE_BUTTON, kEvent.m_iMainIndex, kEvent.m_iSubId), iTarget,
                                        GetSerial());
        return;
    }
    // Only the button with main index 0 and sub id 0 leads back to the title; other clicks in this
    // window are dropped.
    if (kEvent.m_iWindowId == MESSAGE_WINDOW && kEvent.m_iMainIndex == 0 && kEvent.m_iSubId == 0)
        BackToTitle();
}

void RvCharacterScene::OnComboEvent(const RvCharacterSceneUI::Event& kEvent)
{
    // Param1 is the selected position here, not the main index as for a button.
    // WORLD_SELECT_WINDOW has no case, so its list events are dropped.
    int32_t iTarget = 0;
    if (kEvent.m_iWindowId == SELECT_WINDOW)
        iTarget = RV_TASK_TYPE_CHARA_SELECT;
    else if (kEvent.m_iWindowId == MAKE_WINDOW)
        iTarget = RV_TASK_TYPE_CHARA_MAKE;
    if (iTarget != 0)
        GetManager()->SendMessageToType(new RvTaskMessage(CODE_LIST, kEvent.m_iValue, kEvent.m_iSubId), iTarget,
                                        GetSerial());
}

// The player acknowledged the lost connection: the login starts again from the title.
void RvCharacterScene::BackToTitle()
{
    RvTaskManager* pkManager = GetManager();
    pkManager->EndTaskByType(RV_TASK_TYPE_CHARA_SELECT);
    pkManager->EndTaskByType(RV_TASK_TYPE_CHARA_MAKE);
    pkManager->EndTaskByType(RV_TASK_TYPE_USER_INFO);
    pkManager->EndTaskByType(RV_TASK_TYPE_LOBBY_NETWORK);
    // The stage stays alive until the scene ends; only its characters are taken away here.
    if (m_pkStage)
        m_pkStage->RemoveAllCharacters();
    pkManager->PostMessage(new RvTaskMessage(RV_TMES_FADE_OUT, BACK_TO_TITLE_FADE_MS, 0));
    pkManager->EndTaskByType(RV_TASK_TYPE_NETWORK);
    if (RvCharacterSceneUI* pkUI = GetCharacterSceneUI())
        pkUI->CloseMessageWindow();
    ChangeScene(new RvTitleScene);
}

void RvCharacterScene::EndOpening()
{
    // StopDirection removes the direction's fade at once, while the bars go out animated.
    // Resetting m_iOpening makes IsWaitingForOpening answer false again.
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
    // Tested ahead of the broadcast filter, so both codes count whether they are broadcast or
    // addressed to this scene. During the opening, bars included, they cut straight to the game
    // scene and no message window is shown.
    if (uiCode == CHARA_LOBBY_LOST || uiCode == CHARA_GAMESV_LOST) {
        if (m_iOpening != OPENING_NONE) {
            EndOpening();
            return true;
        }
        if (RvCharacterSceneUI* pkUI = GetCharacterSceneUI())
            pkUI->ShowMessage(TEXT_CONNECTION_LOST, MESSAGE_STYLE_WARNING);
        return true;
    }
    // The frame's draw broadcasts go to every task; the same codes addressed to this scene are its own requests
    // (6 opens the creation's world selection).
    const bool bBroadcast = pkMessage->GetTargetType() != TYPE_ID;
    if (m_pkStage && bBroadcast && uiCode == RV_TMES_DRAW_OFFSCREEN) {
        NiAppFramework* pkFramework = NiAppFramework::GetInstance();
        m_pkStage->Draw(pkFramework ? pkFramework->GetAppTime() : GetTaskTime());
        return true;
    }
    if (m_pkStage && bBroadcast && uiCode == RV_TMES_DRAW_2D) {
        m_pkStage->DrawScreenBright(1.0f, 0.0f, 0.0f, 1.0f, 1.0f);
        return true;
    }
    // Broadcasts must not reach the switch. Without a stage, the 2D draw broadcast, code 6, gets
    // this far and would otherwise be taken for CHARA_OPEN_WORLD_SELECT.
    if (bBroadcast)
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
        // Only a param1 of exactly 1 asks for the opening; other values enter the game directly.
        EnterGame(pkMessage->GetParam1() == 1);
        break;
    default:
        break;
    }
    return true;
}

void RvCharacterScene::EnterGame(bool bWithOpening)
{
    // A second request during the opening is dropped, so the bars do not start over and the scene
    // does not change while the direction plays.
    if (m_iOpening != OPENING_NONE)
        return;
    // SetLetterbox answers false without a director, so this call also tests for one. On success
    // the scene stays, and EndOpening changes it later; on failure control falls through to the
    // direct change below.
    if (bWithOpening && m_pkStage && m_pkStage->SetLetterbox(true, true)) {
        GetManager()->PostMessage(new RvTaskMessage(RV_TMES_FADE_IN, 1000, 0));
        m_iOpening = OPENING_BARS;
        return;
    }
    if (bWithOpening)
        NiLogMessage(0, "RvCharacterScene> no cut-scene director: the opening is left out\n");
    ChangeScene(new RvGameScene);
}
