#include "client/TalveriClient/TalveriClientTasks.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"
#include "client/app/RvCameraTask.h"
#include "client/app/RvClientApplication.h"
#include "client/app/RvFrameBeginTask.h"
#include "client/app/RvHostedWebPage.h"
#include "client/app/RvLoginTask.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskFactory.h"
#include "client/app/RvTaskManager.h"
#include "client/graphics/KvCameraController.h"
#include "client/graphics/KvLoadItemManager.h"
#include "client/graphics/RvPolygonMovieTask.h"
#include "client/graphics/RvLowLevelLibraryTask.h"
#include "client/graphics/KvCharacterSceneStage.h"
#include "client/game/RvBaseUnit.h"
#include "client/game/records/RvLoginTaskReader.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvEffectDevilContractTask.h"
#include "client/game/RvFieldInfoTask.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvPartnerAITask.h"
#include "client/game/RvPlayerMoveTask.h"
#include "client/game/RvPlayerInfoUpdateTask.h"
#include "client/game/RvCameraControlTask.h"
#include "client/game/RvCursorPickTask.h"
#include "client/game/RvKeyboardOperateTask.h"
#include "client/game/RvRequestUpdateTask.h"
#include "client/game/RvSelectTargetTask.h"
#include "client/game/RvTargetAccessTask.h"
#include "client/game/RvSearchListUpdateTask.h"
#include "client/game/RvInterfaceTask.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/RvUnitInfoUpdateTask.h"
#include "client/game/RvSoundTask.h"
#include "client/game/RvLogoutRequest.h"
#include "client/game/RvMoveProc.h"
#include "client/game/RvSkillExecuteTask.h"
#include "client/net/RvNetworkTask.h"
#include "client/tasks/RvCharacterSceneEvents.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include <cmath>

namespace {

RvTask* CreateGameInfoTask(const RvTaskMessage*)
{
    return new RvGameInfoTask;
}

// Collects finished background loads and sweeps expired items, once a frame before the
// frame is drawn.
class LoadItemCacheTask : public RvTask
{
public:
    // The program's own task, of a type outside the game's task types: the manager takes no task of type 0, and
    // without this one no background load (zone fields, character models) ever completes.
    static constexpr int32_t TYPE_ID = 9100;
    LoadItemCacheTask()
    {
        SetName("LoadItemCache");
        SetTypeId(TYPE_ID);
    }
    bool Update() override
    {
        RvClientApplication* pkApp = GetApplication();
        UpdateLoadItemCache(pkApp ? pkApp->GetAppTime() : 0.0f);
        return true;
    }
};

// The camera task with its camera: one controller of 40 degrees' half angle, near 10 and far 30000 with the z axis
// up, looking from 500 x (1, 1, 1) normalised at the origin until the field's camera control takes it.
RvTask* CreateGameCameraTask(const RvTaskMessage*)
{
    RvCameraTask* pkTask = new RvCameraTask;
    const NiPoint3 kUp(0.0f, 0.0f, 1.0f);
    KvCameraController* pkController = new KvCameraController(2.0f * 3.14159265f / 9.0f, 10.0f, 30000.0f, &kUp);
    const float fSide = 500.0f / std::sqrt(3.0f);
    pkController->LookAt(NiPoint3(fSide, fSide, fSide), NiPoint3(0.0f, 0.0f, 0.0f));
    pkTask->SetCameraController(pkController);
    return pkTask;
}

// The game field's renderer, for the cut-scenes played over it.
KvWorldRenderer* FieldRendererOfFieldInfoTask()
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    RvTask* pkTask = pkManager ? pkManager->FindTask(RvFieldInfoTask::TYPE_ID) : nullptr;
    return pkTask ? static_cast<RvFieldInfoTask*>(pkTask)->GetFieldSystem() : nullptr;
}

// The character id of a unit's model, for the speaker of a client event; 0 without one.
int32_t CharacterOfUnit(int32_t iUnitId)
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    RvTask* pkTask = pkManager ? pkManager->FindTask(RvUnitInfo::TYPE_ID) : nullptr;
    RvBaseUnit* pkUnit = pkTask ? static_cast<RvUnitInfo*>(pkTask)->FindUnit(iUnitId) : nullptr;
    const int32_t iCharacterId = pkUnit ? pkUnit->GetCharacterId() : 0;
    return iCharacterId > 0 ? iCharacterId : 0;
}

} // namespace

void RegisterClientTasks()
{
    // One line per subsystem, as each one comes.
    RvTaskFactory::Register(RvGameInfoTask::TYPE_ID, &CreateGameInfoTask);
    RegisterNetworkTasks();           // "Network" (188); the lobby and game-server tasks are opened with their address
    RegisterLoginTasks();             // "Login" (14) and "Logout" (173)
    RvLoginTask::SetMessageReader(&RvReadLoginTaskMessage); // the own character, partner and zone change
    RvTaskFactory::Register(RvCameraTask::TYPE_ID, &CreateGameCameraTask); // "CameraManager" (177) with its camera
    RegisterPolygonMovieTask(&FieldRendererOfFieldInfoTask); // "PolygonMovie" (11)
    RegisterLowLevelLibraryTask(&FieldRendererOfFieldInfoTask, &CharacterOfUnit); // "LowLevelLibrary" (9)
    RegisterCharacterSceneStage();    // the character scene's stage and its opening's director
    RegisterFieldInfoTask();          // "FieldInfo" (181)
    RegisterUnitInfoTask();           // "UnitInfo" (179)
    RegisterUnitInfoUpdateTask();     // "UnitInfoUpdate" (184)
    RegisterPlayerInfoTask();         // "PlayerInfo" (180)
    RegisterPlayerInfoUpdateTask();   // "PlayerInfoUpdate" (185), by the game scene
    RegisterRequestUpdateTask();      // "RequestUpdate" (186), by the game process manager's default start
    RegisterPlayerMoveTask();         // "PlayerMove" (19), likewise
    RegisterSelectTargetTask();       // "SelectTarget" (22), likewise
    RegisterTargetAccessTask();       // "TargetAccess" (23), likewise
    RegisterCameraControlTask();      // "CameraControl" (18), likewise
    RegisterCursorPickTask();         // "CursorPick" (24), likewise
    RegisterKeyboardOperateTask();    // "KeyboardOperate" (25), likewise
    RegisterSearchListUpdateTask();   // "SearchListUpdate" (187), likewise
    RegisterPartnerAITask();          // "PartnerAI" (39), likewise
    RegisterInterfaceEventTasks();    // "Interface" (42), "SkipNonvisual" (43), "InterfaceChat" (44)
    RegisterSoundTask();              // "Sound" (7)
    RegisterEffectDevilContractTask(); // "SkillShootTask" (32), by the game process manager on message 132
    RegisterSkillExecuteTask();       // "SillExecute" (28), by the game process manager's default start
    RegisterLogoutRequestTask();      // "LogoutRequest" (30), opened by message 25
    RegisterMoveProcesses();          // the move processes (20, 21, 26, 27, 38), opened by their start messages
    RvInterfaceTaskList::RegisterAll(); // the interface tasks, opened by message 846
    RvInGameWebPage::Install(&RvHostedWebPage::Program()); // the account page of the web-system task (168)
    RvUI_WindowClassList::RegisterAll(); // the window classes their tasks open by id
    RvCharacterSceneEvents::Install();   // the character scene reads the UI events through it
}

bool StartLoadItemCache()
{
    SetTimerDestroyLifetime(300.0f);
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    LoadItemCacheTask* pkTask = new LoadItemCacheTask;
    if (!pkManager ||
        pkManager->RegisterTask(pkTask, "LoadItemCache", RvFrameBeginTask::RUN_ORDER - 1, 0.0f, true, true) == 0) {
        delete pkTask;
        return false;
    }
    return true;
}
