/*
 * Lets the player combine two owned devils into a new one, moving from a result table to a
 * preview, a confirmation and a fusion scene. Control comes from two sides: Update polls the bits
 * in flags each frame, while RecvMsg turns messages into selections, fade steps, choices and the
 * reply. A table is built once the devils' details have arrived; the pair picked in it is kept in
 * chosenRow and chosenColumn, which the later steps read. Window changes around the preview wait
 * for a fade-out to finish, with fadePurpose telling which change is due. When a scene ends, the
 * flags are cleared and the cycle starts again with the detail check, so the table matches the
 * devils then owned.
 */
#include "client/tasks/RvInterfaceUnionTask.h"
#include "client/app/RvInterfaceNumbers.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_SpeechBalloon.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Union_Confirm.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Union_Preview.h"
#include "client/app/NiAppFramework.h"
#include "client/app/RvCameraTask.h"
#include "client/app/RvGameSystem.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/app/TestDataPath.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvBaseUnit.h"
#include "client/game/RvDevilRecordFields.h"
#include "client/game/RvFieldInfoTask.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvPlayerInfoAccess.h"
#include "client/game/RvShortcutRecordFields.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/RvUnitRecordFields.h"
#include "client/game/records/RvItemMessages.h"
#include "client/game/records/RvMoveMessages.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvTradeMessages.h"
#include "client/graphics/KvInputState.h"
#include "client/graphics/KvPolyMovieDirector.h"
#include "client/graphics/KvScreenProjection.h"
#include "client/graphics/RvPolygonMovieTask.h"
#include "client/tasks/FusionPreview.h"
#include "client/tasks/RvEventPlayTask.h"
#include "client/tasks/RvInterfaceMasterTalk.h"
#include "client/tasks/RvInterfaceTaskList.h"
#include "engine/system/NiLog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

RV_INTERFACE_TASK(RvInterfaceUnionTask);

namespace union_task {

constexpr int LOG_CHANNEL = 11;
constexpr int32_t DETAIL_VIEW_TYPE = RV_TASK_TYPE_NAKAMA;
constexpr int32_t DETAIL_VIEW_INTERFACE = RV_INTERFACE_NAKAMA;
constexpr int32_t PC_DETAIL_TYPE = RV_TASK_TYPE_INTERFACE_DETAIL_PC;
constexpr int32_t PC_DETAIL_INTERFACE = RV_INTERFACE_DETAIL_PC;
constexpr int32_t MASTER_TALK_TYPE = RV_TASK_TYPE_INTERFACE_MASTER_TALK;
// Passed with both the fade-out and the fade-in messages, so the two halves of a screen change
// take equally long.
constexpr int32_t FADE_MS = 500;
constexpr uint32_t MSG_DRAW_VIEW = 6;
constexpr uint32_t MSG_UPDATE_STAGES = 7;
constexpr uint32_t MSG_DRAW_SCENE = 8;
constexpr uint32_t MSG_FADE_OUT = RV_TMES_FADE_OUT;
constexpr uint32_t MSG_FADE_DONE = RV_TMES_FADE_OUT_ENDED;
constexpr uint32_t MSG_FADE_IN = RV_TMES_FADE_IN;
constexpr uint32_t MSG_ENDED = RV_TMES_SERVICE_ENDED;
constexpr uint32_t MSG_END = 161;
constexpr uint32_t MSG_REPLY = RvTaskMessage277::CODE;
constexpr uint32_t MSG_CLOSE_ICON = RvTaskMessage956::CODE;
constexpr uint32_t MSG_BUTTON = RvTaskMessage957::CODE;
constexpr uint32_t MSG_SELECT = RV_TMES_LIST_ENTRY_EVENT;
constexpr uint32_t MSG_CONFIRM_CLOSE = 967;
constexpr uint32_t MSG_CONFIRM_CLOSE2 = 968;
constexpr uint32_t MSG_CONFIRM = RV_TMES_UNION_CONFIRM_CHOICE;
constexpr uint32_t MSG_DETAIL_VIEW = RV_TMES_DEVIL_DETAIL_SHOW;
// A close message counts only when its first parameter has this value and its second is 1; RecvMsg
// checks both before it closes a window.
constexpr int32_t CLOSE_SUB_ID = 0x40000;
// BuildTable tests the player's skills against this list and hands the calculator just the ones
// found, so a skill that should influence a fusion has to be listed here.
constexpr int32_t FUSION_SKILLS[] = {5706, 5707, 5708, 5709, 5710, 5719, 5720, 5711, 5712, 5713, 5714};

const RvGameInfoTask* Info()
{
    return RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
}

// Gives null both when the interface manager has no handle for the window (0) and when the handle
// leads to no control, so callers need a single null test.
KvUI_WindowCtrl* Window(int32_t iWindowId)
{
    const int32_t iHandle = RvUI_InterfaceManager::GetWindow(iWindowId);
    return iHandle ? KvUI_GFCManager::GetWindowCtrl(iHandle) : nullptr;
}

// Like Window, but cast to the wanted class; a window of another class also comes back as null.
template <class W> W* WindowOf(int32_t iWindowId)
{
    const int32_t iHandle = RvUI_InterfaceManager::GetWindow(iWindowId);
    return iHandle ? KvUI_Cast<W>(KvUI_GFCManager::GetCtrl(iHandle)) : nullptr;
}

// Restored when it exists, else created (reused).
KvUI_WindowCtrl* Restore(int32_t iWindowId)
{
    if (KvUI_WindowCtrl* pkWindow = Window(iWindowId)) {
        pkWindow->OnRestore(nullptr, nullptr);
        return pkWindow;
    }
    const int32_t iHandle = RvUI_InterfaceManager::CreateWindow(iWindowId, nullptr, nullptr, true);
    return iHandle ? KvUI_GFCManager::GetWindowCtrl(iHandle) : nullptr;
}

// An unknown model gives icon 0 instead of an error, so a devil without a model record still gets
// its place in the table.
int32_t ModelIcon(const RvGameInfoTask& kInfo, int32_t iModelId)
{
    const RvCModelDataRecord* pkModel = kInfo.GetCModelData2(iModelId);
    return pkModel ? RvRecordValue<int32_t>(*pkModel, RvShortcutDevilField::ICON) : 0;
}

// The size must be that of the destination array: snprintf then cuts longer text and still ends it
// with a zero.
void CopyText(char* pcOut, size_t stSize, const std::string& kText)
{
    std::snprintf(pcOut, stSize, "%s", kText.c_str());
}

std::string DevilName(const RvDevilDataRecord& kRecord)
{
    return std::string(RvFieldText(kRecord, RvDevilField::NAME, RvDevilField::NAME_SIZE));
}

// Looked up anew at each use and null while there is no field task, so callers test the result
// each time.
KvWorldRenderer* FieldSystem()
{
    const RvFieldInfoTask* pkField = RvFindTask<RvFieldInfoTask>(RvFieldInfoTask::TYPE_ID);
    return pkField ? pkField->GetFieldSystem() : nullptr;
}

// "Devil/bone/" and the model name of a model record, as the fusion scene reads it.
static_assert(KvUnionSceneStage::MODEL_NAME_OFFSET == RvMotionInfo::MODEL_NAME_OFFSET &&
              KvUnionSceneStage::MODEL_NAME_SIZE == RvMotionInfo::MODEL_NAME_SIZE);

std::string UnionModelPath(const RvCModelDataRecord& kModel)
{
    return "Devil/bone/" + std::string(RvFieldText(kModel, KvUnionSceneStage::MODEL_NAME_OFFSET,
                                                   KvUnionSceneStage::MODEL_NAME_SIZE + 1));
}

// A client text used as a format with one integer.
std::string FormatInt(int32_t iTextId, int32_t iValue)
{
    return RvCoomon::FormatDataText(GetMessage(iTextId), {iValue}, 767);
}

} // namespace union_task

// The second request parameter becomes npcId, which is sent along with the fusion request; without
// a request it is 0. The two stages are merely allocated here: the view is initialized at the
// first preview and the scene at the first fusion reply that can be played.
RvInterfaceUnionTask::RvInterfaceUnionTask(const RvTaskMessage* pkRequest)
    : npcId(pkRequest ? pkRequest->GetParam2() : 0), modelView(std::make_unique<KvUnionViewStage>()),
      scene(std::make_unique<KvUnionSceneStage>())
{
    SetName("RvInterfaceUnionTask");
    SetTypeId(TYPE_ID);
}

RvInterfaceUnionTask::~RvInterfaceUnionTask()
{
    // detailUnit may refer to the same unit as a cell's previewUnit, so it is dropped together
    // with the previews.
    detailUnit = nullptr;
    ReleasePreviews();
    CloseWindow(PREVIEW_WINDOW);
    CloseWindow(CONFIRM_WINDOW);
    CloseWindow(UNION_WINDOW);
    // A task that has no manager of its own falls back to the global instance, as in TaskRuns and
    // Initialize.
    if (RvTaskManager* pkManager = GetManager() ? GetManager() : RvTaskManager::GetInstance()) {
        PostToAllTasks(new RvTaskMessage(union_task::MSG_ENDED));
        // Counterpart of the registration in Initialize, which starts this task when it is not
        // running yet.
        pkManager->EndTaskByType(union_task::MASTER_TALK_TYPE);
    }
    CloseBalloon();
    CloseSideViews();
    RvPolygonMovieTask* pkMovies = RvFindTask<RvPolygonMovieTask>(RV_TASK_TYPE_POLYGON_MOVIE);
    KvPolyMovieDirector* pkDirector = pkMovies ? pkMovies->GetDirector() : nullptr;
    // The fusion scene takes the letterbox away when it ends; without a fusion nothing else would, and the bars of
    // a preview left without fusing would stay over the field.
    if (previewBars && !sceneSetUp && pkDirector)
        pkDirector->SetLetterbox(false, true);
    // The scene gets the director and field as they are found now, and either may be null. This
    // has to come before the reset, while the scene still exists.
    scene->KeepServices(pkDirector, union_task::FieldSystem());
    scene.reset();
    modelView.reset();
}

// Also answers false when there is no manager at all, so callers then take the path for a task
// that is not running.
bool RvInterfaceUnionTask::TaskRuns(int32_t iType) const
{
    const RvTaskManager* pkManager = GetManager() ? GetManager() : RvTaskManager::GetInstance();
    return pkManager && pkManager->TaskExists(iType);
}

void RvInterfaceUnionTask::PostToProc(RvTaskMessage* pkMessage)
{
    PostToTaskType(pkMessage, RV_TASK_TYPE_GAME_PROC_MANAGER);
}

// Two forms are used in this class: (1, slot) shows the devil in that slot, and (0, -1) closes the
// view.
void RvInterfaceUnionTask::PostToDetailView(int32_t iParam1, int32_t iParam2)
{
    PostToTaskType(new RvTaskMessage(union_task::MSG_DETAIL_VIEW, iParam1, iParam2), union_task::DETAIL_VIEW_TYPE);
}

// Asks the process manager to end this task instead of deleting it, so the object lives on for a
// while. The ended mark makes repeated calls harmless and lets Update and RecvMsg ignore whatever
// still arrives.
void RvInterfaceUnionTask::EndSelf()
{
    if (ended)
        return;
    ended = true;
    PostToProc(new RvTaskMessage(RV_TMES_END_PROCESS, TYPE_ID, 0));
}

// A window that does not exist is skipped, so callers may close windows without knowing which are
// open.
void RvInterfaceUnionTask::CloseWindow(int32_t iWindowId)
{
    if (KvUI_WindowCtrl* pkWindow = union_task::Window(iWindowId))
        pkWindow->Close(nullptr);
}

// Closes the balloon but keeps its handle, because ShowNpcMessage restores the same window later.
void RvInterfaceUnionTask::CloseBalloon()
{
    if (!balloonShown)
        return;
    if (KvUI_WindowCtrl* pkBalloon = balloonHandle ? KvUI_GFCManager::GetWindowCtrl(balloonHandle) : nullptr)
        pkBalloon->Close(nullptr);
    balloonShown = false;
}

// The partner devil view closed and the player character detail ended.
void RvInterfaceUnionTask::CloseSideViews()
{
    // The devil view is told to close by message, while the character detail is ended as a
    // process; each is addressed only while its task runs.
    if (TaskRuns(union_task::DETAIL_VIEW_TYPE))
        PostToDetailView(0, -1);
    if (TaskRuns(union_task::PC_DETAIL_TYPE))
        PostToProc(new RvTaskMessage(RV_TMES_END_PROCESS, union_task::PC_DETAIL_TYPE, 0));
}

// Clears just the preview unit and record of each cell. Names, costs and status stay, so the cells
// need EmptyCell or FillCell before they are shown as a new table.
void RvInterfaceUnionTask::ReleasePreviews()
{
    for (auto& kRow : cells)
        for (ResultCell& kCell : kRow) {
            kCell.previewUnit = nullptr;
            kCell.preview.reset();
        }
}

bool RvInterfaceUnionTask::Initialize()
{
    const RvGameInfoTask* pkInfo = union_task::Info();
    // Stops before any window or task is created, since the fusion rules cannot be set up without
    // the devil and skill tables.
    if (!pkInfo || !pkInfo->GetDevilTable() || !pkInfo->GetSkillTable())
        return false;
    UnionRules::Initialize(pkInfo->GetDevilTable(), pkInfo->GetSkillTable(), pkInfo->GetTriUnionSpecialTable());
    detailUnit = nullptr;
    flags = 0;
    fadePurpose = 0;
    // -1 stands for no selection; the code that uses the chosen pair as indexes tests for it
    // first.
    currentRow = currentColumn = previousRow = previousColumn = chosenRow = chosenColumn = -1;
    RvTaskManager* pkManager = GetManager() ? GetManager() : RvTaskManager::GetInstance();
    if (pkManager && !pkManager->TaskExists(union_task::MASTER_TALK_TYPE))
        pkManager->RegisterTask(new RvInterfaceMasterTalk(0, 0), RvInterfaceMasterTalk::TASK_NAME,
                                RvInterfaceMasterTalk::RUN_ORDER, 0.0f, true, false);
    // The balloon window is opened once to obtain its handle and closed at once, so it stays out
    // of sight until ShowNpcMessage has a text for it.
    balloonHandle = RvUI_InterfaceManager::OpenWindow(BALLOON_WINDOW, nullptr, nullptr, true);
    KvUI_WindowCtrl* pkBalloon = balloonHandle ? KvUI_GFCManager::GetWindowCtrl(balloonHandle) : nullptr;
    if (KvUI_Cast<RvUI_Window_SpeechBalloon>(pkBalloon))
        pkBalloon->Close(nullptr);
    balloonShown = false;
    // Zero lies in the past as soon as the clock is above 0, so the first detail request for a
    // slot is not held back.
    std::fill(std::begin(requestTimes), std::end(requestTimes), 0u);
    // Failure here still counts as a successful initialization: the task is ended through the
    // process manager, the same way as at any later point.
    if (!WaitForDetails())
        EndSelf();
    return true;
}

// The steps run in sequence within one frame, and each tests flags afresh. A step that clears
// flags, as CheckSceneEnd does, therefore switches off the tests after it in the same frame.
bool RvInterfaceUnionTask::Update()
{
    if (ended)
        return true;
    if (flags & WAITING_DETAILS)
        WaitForDetails();
    if (flags & PREVIEW_SHOWN)
        LeavePreviewOnInput();
    if (flags & SCENE_RUNNING)
        CheckSceneEnd();
    // Set after a refused fusion, so the NPC's message stays up until the player presses
    // something, and then the task ends.
    if ((flags & END_ON_INPUT) && IsAnyInputPressed()) {
        flags = 0;
        EndSelf();
    }
    return true;
}

// Makes sure the details of each owned devil are present before the table is built. It returns
// true both while it still waits and once the table step has run, and false when the clock or
// player data is missing or a devil has no valid object id. Callers that start a cycle end the
// task on false.
bool RvInterfaceUnionTask::WaitForDetails()
{
    const RvGameSystem* pkSystem = RvFindTask<RvGameSystem>(RvGameSystem::TYPE_ID);
    const RvPlayerInfoAccess* pkPlayer = FindPlayerInfoAccess(GetManager());
    const RvPlayerData* pkData = pkPlayer ? pkPlayer->GetPlayerData() : nullptr;
    if (!pkSystem || !pkData)
        return false;
    const uint32_t uiNow = pkSystem->GetElapsedSinceSync();
    for (const auto& kDevil : pkData->m_devils) {
        const RvUnitData* pkUnit = kDevil.second.Get();
        const RvUnitPartnerInfo* pkList = pkUnit ? pkUnit->m_partnerInfo.Get() : nullptr;
        // Skips devils whose details have arrived and entries without partner data. The first one
        // left stops the loop, so details are fetched one devil at a time: with slots 1 and 2
        // incomplete, slot 2 is requested only after slot 1 is done.
        if (!pkList || pkList->m_detailFlag != 0)
            continue;
        if (pkList->m_objectId < 0)
            return false;
        const int iSlot = kDevil.first;
        // requestTimes holds the time after which a slot may be asked for again. A request sent at
        // time 10000 blocks the next one until the clock passes 10000 + DETAIL_RETRY_MS, although
        // Update calls this every frame.
        if (iSlot >= 0 && iSlot < SIZE && requestTimes[iSlot] < uiNow) {
            PostToAllTasks(new RvTaskMessage183(0, static_cast<int8_t>(iSlot), pkList->m_objectId));
            requestTimes[iSlot] = uiNow + DETAIL_RETRY_MS;
        }
        // Keeps Update calling this method until no devil is left without details.
        flags |= WAITING_DETAILS;
        return true;
    }
    // Reached only when the loop found no devil to wait for. The old previews go first, because
    // the new table builds its own.
    ReleasePreviews();
    OpenUnionWindow(true);
    flags = static_cast<uint8_t>((flags & ~WAITING_DETAILS) | TABLE_BUILT);
    return true;
}

// Without a rebuild the window comes back with the table it was last given, and sources and cells
// keep their contents, so a return from the preview or confirmation costs no recalculation. The
// window is restored first because BuildTable looks it up to hand over its data.
void RvInterfaceUnionTask::OpenUnionWindow(bool bRebuild)
{
    union_task::Restore(UNION_WINDOW);
    if (bRebuild && !BuildTable())
        NiLogMessage(union_task::LOG_CHANNEL, "RvInterfaceUnionTask: the fusion table could not be built\n");
}

// Resets the whole cell before setting the status, so nothing of an earlier result or preview
// remains. Look 2 marks a cell that cannot be picked; OnSelect answers a click on it by closing
// the detail view.
void RvInterfaceUnionTask::EmptyCell(ResultCell& kCell, int32_t iStatus)
{
    kCell = ResultCell();
    kCell.status = iStatus;
    kCell.view.look = 2;
    kCell.view.selectable = 0;
}

// Takes the calculator's current result over into a cell. The calculator must have a result
// record, since it is used here without a test; BuildTable checks that first. It has to run before
// the next pair is set, as the calculator works on one pair at a time.
void RvInterfaceUnionTask::FillCell(ResultCell& kCell)
{
    const RvGameInfoTask* pkInfo = union_task::Info();
    const RvDevilDataRecord* pkResult = calculator.GetResultRecord();
    kCell = ResultCell();
    kCell.resultDevilId = calculator.GetResultId();
    kCell.resultModelId = pkResult->Get<int32_t>(RvDevilField::MODEL_ID);
    kCell.view.resultKind = calculator.GetResultKind();
    kCell.cost = calculator.GetCost();
    kCell.successRate = calculator.GetSuccessRate(0);
    kCell.status = calculator.GetStatus();
    kCell.loyaltyBonus = calculator.GetLoyaltyBonus();
    kCell.alignment = pkResult->Get<int16_t>(RvDevilField::ALIGNMENT);
    kCell.name = union_task::DevilName(*pkResult);
    const int32_t iKind = kCell.view.resultKind;
    // Kinds 0 and 3 share look 0, kinds 1 and 4 share look 1, and any other kind gets look 2. Kind
    // 4, for example, gives look 1 and stays selectable although the fusion is not possible, so
    // the player can open the preview and read the reason there.
    kCell.view.look = iKind == 0 || iKind == 3 ? 0 : iKind == 1 || iKind == 4 ? 1 : 2;
    kCell.view.selectable = kCell.view.look == 2 ? 0 : 1;
    kCell.view.iconImageId = pkInfo ? union_task::ModelIcon(*pkInfo, kCell.resultModelId) : 0;
    kCell.previewUnit = BuildPreviewUnit(*pkResult, -1, nullptr, 0xFFFF, &calculator.GetInheritRates());
    if (kCell.previewUnit) {
        auto spRecord = std::make_shared<FusionPreviewRecord>();
        // The record is attached only when it was filled completely; otherwise preview stays null,
        // which FillPreview tests before it shows the details.
        if (BuildPreviewRecord(*spRecord, *kCell.previewUnit, *pkResult))
            kCell.preview = spRecord;
    }
}

// Works in four steps: pass the player's values to the calculator, collect the devils that can be
// fused, calculate each pair, and give the result to the window. Missing player or game data ends
// it before the table is touched. A missing window ends it only after sources and cells have been
// rebuilt.
bool RvInterfaceUnionTask::BuildTable()
{
    const RvPlayerInfoAccess* pkPlayer = FindPlayerInfoAccess(GetManager());
    const RvUnitStatus* pkStatus = pkPlayer && pkPlayer->GetPlayerUnitId() >= 1 ? pkPlayer->GetPlayerStatus() : nullptr;
    const RvPlayerData* pkData = pkPlayer ? pkPlayer->GetPlayerData() : nullptr;
    const RvGameInfoTask* pkInfo = union_task::Info();
    if (!pkStatus || !pkData || !pkInfo)
        return false;
    currentRow = currentColumn = -1;

    uint8_t aucSkills[UnionRules::SKILL_SET_BYTES] = {};
    for (int32_t iSkill : union_task::FUSION_SKILLS)
        if (pkData->m_skills.count(static_cast<uint32_t>(iSkill)))
            UnionRules::AddSkill(aucSkills, iSkill);
    // An expert entry the player does not have counts as class 0 and rank 0.
    auto Expert = [&](int32_t iId, int32_t& iClass, int32_t& iRank) {
        auto it = pkData->m_experts.find(iId);
        iClass = it == pkData->m_experts.end() ? 0 : it->second.m_classId;
        iRank = it == pkData->m_experts.end() ? 0 : it->second.m_rank;
    };
    int32_t iClass17 = 0, iRank17 = 0, iClass18 = 0, iRank18 = 0;
    Expert(17, iClass17, iRank17);
    Expert(18, iClass18, iRank18);
    // Must precede the pair loop, because cost, rate and status of each pair are calculated for
    // the player set here.
    calculator.SetPlayer(static_cast<uint8_t>(pkStatus->m_level), static_cast<uint32_t>(pkStatus->m_itemCount799),
                         iClass17, iRank17, iClass18, iRank18, aucSkills, pkData->m_flagSet, 0, 1);

    std::vector<SourceEntry> kSources;
    for (const auto& kDevil : pkData->m_devils) {
        const RvUnitData* pkUnit = kDevil.second.Get();
        // The table needs both status and devil info, so an entry lacking either is passed over.
        if (!pkUnit || !pkUnit->m_status || !pkUnit->m_devilInfo)
            continue;
        const RvDevilDataRecord* pkRecord = pkInfo->GetDevilData(pkUnit->m_devilInfo->m_devilId);
        // An unknown devil gives up the whole table instead of leaving out one row. sources and
        // cells are still those of the previous build at this point, because the new list is
        // collected separately.
        if (!pkRecord) {
            NiLogMessage(union_task::LOG_CHANNEL, "RvInterfaceUnionTask: devil %d is not in DevilData\n",
                         pkUnit->m_devilInfo->m_devilId);
            return false;
        }
        const RvUnitStatus& kStatus = *pkUnit->m_status;
        // Devils in state 6, with no hit points, with status effect 801, or with the lowest bit of
        // their union flags set are not offered for fusion.
        if (kStatus.m_state == 6 || kStatus.m_hp == 0 || kStatus.HasStatusEffect801() ||
            (pkRecord->Get<uint8_t>(RvDevilField::UNION_FLAGS) & 0x01) != 0)
            continue;
        // The grid has SIZE rows and columns, so devils beyond that number are left out in the
        // order of the devil map.
        if (kSources.size() >= static_cast<size_t>(SIZE))
            break;
        SourceEntry kEntry;
        kEntry.devilId = pkUnit->m_devilInfo->m_devilId;
        kEntry.modelId = pkUnit->m_devilInfo->m_modelId;
        kEntry.view.iconImageId = union_task::ModelIcon(*pkInfo, kEntry.modelId);
        union_task::CopyText(kEntry.view.name, sizeof(kEntry.view.name), kStatus.m_name);
        std::string kRace;
        RvCoomon::GetItemTypeName(pkRecord->Get<uint8_t>(RvDevilField::RACE), kRace);
        union_task::CopyText(kEntry.view.secondLine, sizeof(kEntry.view.secondLine), kRace);
        kEntry.view.level = kStatus.m_level;
        // The slot must be stored because an index into sources is not a slot. If slots 0, 1 and 2
        // are filled and slot 1 is excluded, sources[1] holds slot 2; OnConfirm and the detail
        // view need that 2.
        kEntry.slot = static_cast<uint8_t>(kDevil.first);
        kEntry.loyalty = pkUnit->m_devilInfo->m_bond;
        int n = 0;
        for (const auto& kSkill : pkUnit->m_devilInfo->m_activeSkills) {
            // Takes at most eight skills. One that is missing from the skill table is stored as 0
            // but still uses up its place, so those after it keep their positions.
            if (n >= 8)
                break;
            kEntry.skills[n++] =
                pkInfo->GetSkillData(static_cast<int32_t>(kSkill.first)) ? static_cast<int32_t>(kSkill.first) : 0;
        }
        kSources.push_back(kEntry);
    }
    // Replaced only after the whole collection succeeded, so row and column indexes refer to one
    // complete list.
    sources = kSources;

    ReleasePreviews();
    // Status -1 remains on cells that are not calculated below: the diagonal, pairs of the same
    // devil, and rows or columns beyond the last source.
    for (auto& kRow : cells)
        for (ResultCell& kCell : kRow)
            EmptyCell(kCell, -1);
    for (int i = 0; i < SIZE; ++i) {
        if (i >= static_cast<int>(sources.size()))
            continue;
        const SourceEntry& a = sources[static_cast<size_t>(i)];
        calculator.SetSlot(0, a.devilId, static_cast<uint8_t>(a.view.level), a.skills, a.loyalty);
        // The order of the two sources makes no difference to the table, so only the upper half is
        // calculated and then mirrored. Three different devils need the pairs (0,1), (0,2) and
        // (1,2), which fill six cells. Starting at i also visits the diagonal, which the test on
        // the devil id skips.
        for (int j = i; j < static_cast<int>(sources.size()); ++j) {
            const SourceEntry& b = sources[static_cast<size_t>(j)];
            // Compares devil ids and not slots, so two separate devils of the same kind are not
            // paired either.
            if (b.devilId == a.devilId)
                continue;
            calculator.SetSlot(1, b.devilId, static_cast<uint8_t>(b.view.level), b.skills, b.loyalty);
            // Clears what the previous pair left, since the test below relies on the result record
            // to tell whether this pair has a result.
            calculator.ResetResult();
            const int32_t iStatus = calculator.Calculate(false, true);
            // The record is tested along with the status because FillCell uses it unchecked.
            if (calculator.GetResultRecord() && iStatus != UnionCalculator::STATUS_NO_RESULT)
                FillCell(cells[i][j]);
            else
                EmptyCell(cells[i][j], iStatus);
            // Done after either branch, so both halves agree whichever order the player picks the
            // two devils in.
            cells[j][i] = cells[i][j];
        }
    }

    RvUI_Window_Union* pkWindow = union_task::WindowOf<RvUI_Window_Union>(UNION_WINDOW);
    if (!pkWindow)
        return false;
    UnionHeaderInfo kHeader;
    kHeader.firstAmount = pkStatus->m_itemCount799;
    kHeader.secondAmount = pkStatus->m_itemCount800;
    kHeader.level = pkStatus->m_level;
    kHeader.expert17Class = iClass17;
    kHeader.expert17Rank = iRank17;
    pkWindow->SetHeaderInfo(kHeader);
    std::vector<UnionSourceDevil> kViews;
    for (const SourceEntry& kEntry : sources)
        kViews.push_back(kEntry.view);
    pkWindow->SetSourceDevils(kViews);
    std::vector<UnionResultCell> kCells;
    // The grid is passed row by row, including its empty cells, so cell (1, 2) ends up at index
    // SIZE + 2. The window must read it in the same order.
    for (const auto& kRow : cells)
        for (const ResultCell& kCell : kRow)
            kCells.push_back(kCell.view);
    pkWindow->SetResultTable(kCells);
    return true;
}

// Records what the pointer is on and, for a usable cell, starts the way to the preview. Values
// outside the grid come from the headers or from leaving the table. For a header, the column tells
// which header it is and the row is the index into sources, and the detail view follows only if it
// is already running.
void RvInterfaceUnionTask::OnSelect(int iRow, int iColumn)
{
    previousRow = currentRow;
    previousColumn = currentColumn;
    currentRow = static_cast<int8_t>(iRow);
    currentColumn = static_cast<int8_t>(iColumn);
    if (iRow < 0 || iRow >= SIZE || iColumn < 0 || iColumn >= SIZE) {
        if (!TaskRuns(union_task::DETAIL_VIEW_TYPE))
            return;
        if ((iColumn == RvUI_Window_Union::ROW_HEADER || iColumn == RvUI_Window_Union::COLUMN_HEADER) && iRow >= 0 &&
            iRow < static_cast<int>(sources.size()))
            PostToDetailView(1, sources[static_cast<size_t>(iRow)].slot);
        else
            PostToDetailView(0, -1);
        return;
    }
    // While a fade is running the chosen pair must not change, because OnFadeOut will open the
    // preview for it. The current selection above is updated all the same.
    if (flags & FADE_PENDING)
        return;
    if (cells[iRow][iColumn].view.look == 2) {
        PostToDetailView(0, -1);
        return;
    }
    // The chosen pair is separate from the current one: current follows each selection message,
    // while chosen stays fixed through preview, confirmation, request and reply.
    chosenRow = static_cast<int8_t>(iRow);
    chosenColumn = static_cast<int8_t>(iColumn);
    PostToAllTasks(new RvTaskMessage(union_task::MSG_FADE_OUT, union_task::FADE_MS, 0));
    // Tells OnFadeOut to switch from the table to the preview; 2 stands for leaving the preview.
    fadePurpose = 1;
    flags |= FADE_PENDING;
}

// Changes windows while the screen is dark, between the fade-out that just ended and the fade-in
// posted here. Purpose 1 replaces the table with the preview; purpose 2 leads from the preview to
// the confirmation, or back to the table when the fusion was not possible.
bool RvInterfaceUnionTask::OnFadeOut()
{
    PostToAllTasks(new RvTaskMessage(union_task::MSG_FADE_IN, union_task::FADE_MS, 0));
    if (fadePurpose == 1) {
        CloseWindow(UNION_WINDOW);
        CloseBalloon();
        CloseSideViews();
        union_task::Restore(PREVIEW_WINDOW);
        if (!FillPreview())
            NiLogMessage(union_task::LOG_CHANNEL, "RvInterfaceUnionTask: the preview could not be filled\n");
    } else if (fadePurpose == 2) {
        if (!RvFindTask<RvTask>(RV_TASK_TYPE_FIELD_INFO))
            return false;
        // FillPreview turned field drawing off to put the model view in its place, so it has to
        // come back on here.
        if (KvWorldRenderer* pkField = union_task::FieldSystem())
            pkField->SetDrawEnabled(true);
        CloseWindow(PREVIEW_WINDOW);
        flags &= static_cast<uint8_t>(~PREVIEW_SHOWN);
        // The mark belongs to one preview. It is cleared once read, or the next, possible fusion
        // would be sent back to the table as well.
        if (flags & PREVIEW_NOT_POSSIBLE) {
            flags &= static_cast<uint8_t>(~PREVIEW_NOT_POSSIBLE);
            OpenUnionWindow(false);
        } else {
            union_task::Restore(CONFIRM_WINDOW);
            FillConfirmation();
        }
    }
    flags &= static_cast<uint8_t>(~FADE_PENDING);
    fadePurpose = 0;
    return true;
}

// Sets up the preview for the chosen cell: message lines, letterbox, window frame, model and
// detail record. Most gaps are just logged, so a preview lacking its model or texts still opens;
// false comes back only without a chosen pair or without the window.
bool RvInterfaceUnionTask::FillPreview()
{
    if (chosenRow < 0 || chosenColumn < 0)
        return false;
    const ResultCell& c = cells[chosenRow][chosenColumn];
    const RvGameInfoTask* pkInfo = union_task::Info();
    RvPolygonMovieTask* pkMovies = RvFindTask<RvPolygonMovieTask>(RV_TASK_TYPE_POLYGON_MOVIE);
    KvPolyMovieDirector* pkDirector = pkMovies ? pkMovies->GetDirector() : nullptr;
    const RvCModelDataRecord* pkModel = pkInfo ? pkInfo->GetCModelData2(c.resultModelId) : nullptr;

    // The reason texts are set whatever else is missing, so a fusion that is not possible returns to the table.
    std::string kLine1;
    std::string kLine2;
    const int32_t iKind = c.view.resultKind;
    // Kinds 0 and 1 can be fused and show cost and success rate. Kinds 3 and 4 show why they
    // cannot, and the mark makes OnFadeOut return to the table afterwards.
    if (iKind == 0 || iKind == 1) {
        kLine1 = union_task::FormatInt(TEXT_COST, c.cost);
        kLine2 = union_task::FormatInt(TEXT_RATE, c.successRate);
    } else if (iKind == 3 || iKind == 4) {
        if (c.status == UnionCalculator::STATUS_NO_MONEY) {
            kLine1 = union_task::FormatInt(TEXT_COST, c.cost);
            kLine2 = GetMessage(TEXT_NO_MONEY);
        } else if (c.status == UnionCalculator::STATUS_NO_LEVEL) {
            kLine1 = GetMessage(TEXT_NO_LEVEL);
        } else if (c.status == UnionCalculator::STATUS_NOT_ALLOWED) {
            kLine1 = GetMessage(TEXT_NOT_ALLOWED);
        }
        flags |= PREVIEW_NOT_POSSIBLE;
    }
    // Without the director the reason is not shown, but the preview still opens and returns as it should.
    if (pkDirector) {
        pkDirector->ShowMessage(kLine1.c_str(), kLine2.empty() ? nullptr : kLine2.c_str(), 0.0f);
        // Remembers the bars only when they were switched on here, so the destructor leaves bars
        // that were already visible alone.
        if (!pkDirector->AreBarsVisible()) {
            pkDirector->SetLetterbox(true, true);
            previewBars = true;
        }
    } else {
        NiLogMessage(union_task::LOG_CHANNEL, "RvInterfaceUnionTask: no cut-scene director for the preview texts\n");
    }

    RvUI_Window_Union_Preview* pkWindow = union_task::WindowOf<RvUI_Window_Union_Preview>(PREVIEW_WINDOW);
    if (!pkWindow)
        return false;
    NiAppFramework* pkApp = NiAppFramework::GetInstance();
    const int iScreenHeight = pkApp ? static_cast<int>(pkApp->GetFrameBufferHeight()) : 768;
    // The frame is a 4:3 area scaled from the screen height. With the fallback height of 768, h is
    // 568 (from 568.32) and w is 757, placed at left 37 (5 percent of w) and top 99. Fractions are
    // cut off at each step.
    const int h = static_cast<int>(std::trunc(0.74 * iScreenHeight));
    const int w = static_cast<int>(std::trunc(h * 1.33333));
    pkWindow->SetFrameRect(0, static_cast<int>(std::trunc(w * 0.05)),
                           static_cast<int>(std::trunc(0.13 * iScreenHeight)), w, h);
    KvWorldRenderer* pkField = union_task::FieldSystem();
    if (pkModel && pkField) {
        // The view is initialized once and reused; if that fails, the next preview tries again.
        // The shadow setting is read from the field's draw state, so this must happen before
        // drawing is disabled below.
        if (!modelViewReady) {
            modelView->m_bShadows = pkField->IsDrawEnabled();
            modelViewReady = modelView->Initialize();
        }
        if (!modelViewReady || !modelView->SetModel(MakeTestDataPath(union_task::UnionModelPath(*pkModel).c_str()),
                                                    RvMotionInfo::GetModelScale(pkModel), true))
            NiLogMessage(union_task::LOG_CHANNEL, "RvInterfaceUnionTask: model %d not shown in the preview\n",
                         c.resultModelId);
        // The field is hidden while the preview is up; OnFadeOut enables it again when the preview
        // is left.
        if (pkField->IsDrawEnabled())
            pkField->SetDrawEnabled(false);
    } else {
        NiLogMessage(union_task::LOG_CHANNEL, "RvInterfaceUnionTask: no model record %d or field for the preview\n",
                     c.resultModelId);
    }
    if (c.preview)
        pkWindow->SetDevilDetail(*c.preview);
    pkWindow->OnRestore(nullptr, nullptr);
    // From here on Update watches for input to leave the preview, and RecvMsg draws the model.
    flags |= PREVIEW_SHOWN;
    return true;
}

void RvInterfaceUnionTask::LeavePreviewOnInput()
{
    // Input during a fade is ignored, so holding a key does not post a second fade-out.
    if ((flags & FADE_PENDING) || !IsAnyInputPressed())
        return;
    RvPolygonMovieTask* pkMovies = RvFindTask<RvPolygonMovieTask>(RV_TASK_TYPE_POLYGON_MOVIE);
    if (KvPolyMovieDirector* pkDirector = pkMovies ? pkMovies->GetDirector() : nullptr)
        pkDirector->HideMessage();
    PostToAllTasks(new RvTaskMessage(union_task::MSG_FADE_OUT, union_task::FADE_MS, 0));
    // The window stays open until the fade-out is finished; OnFadeOut then closes it and decides
    // where to go.
    fadePurpose = 2;
    flags |= FADE_PENDING;
}

// Shows the two sources and the result of the chosen cell. The indexes are checked against
// sources, not SIZE, since both are used to read from that list. If it returns early,
// CONFIRM_SHOWN stays unset and RecvMsg ignores any choice.
void RvInterfaceUnionTask::FillConfirmation()
{
    RvUI_Window_Union_Confirm* pkWindow = union_task::WindowOf<RvUI_Window_Union_Confirm>(CONFIRM_WINDOW);
    if (!pkWindow || chosenRow < 0 || chosenColumn < 0 || chosenRow >= static_cast<int>(sources.size()) ||
        chosenColumn >= static_cast<int>(sources.size()))
        return;
    const ResultCell& c = cells[chosenRow][chosenColumn];
    // Entries 0 and 1 are the row and column devils, entry 2 is the result.
    UnionConfirmDevil akDevils[3];
    const SourceEntry* apkSources[2] = {&sources[static_cast<size_t>(chosenRow)],
                                        &sources[static_cast<size_t>(chosenColumn)]};
    for (int i = 0; i < 2; ++i) {
        akDevils[i].imageId = apkSources[i]->view.iconImageId;
        union_task::CopyText(akDevils[i].name, sizeof(akDevils[i].name), apkSources[i]->view.name);
    }
    akDevils[2].imageId = c.view.iconImageId;
    union_task::CopyText(akDevils[2].name, sizeof(akDevils[2].name), c.name);
    pkWindow->SetFusionDevils(akDevils[0], akDevils[1], akDevils[2]);
    pkWindow->SetRateAndCost(c.successRate, c.cost, c.view.selectable, c.name.c_str());
    pkWindow->SetBonusText(static_cast<int>(c.loyaltyBonus));
    flags |= CONFIRM_SHOWN;
}

// Choice 0 sends the fusion request and choice 1 returns to the unchanged table; other values do
// nothing. After a request the chosen pair is kept, because OnFusionReply needs it for the scene,
// while going back resets it.
void RvInterfaceUnionTask::OnConfirm(int iChoice)
{
    if (iChoice == 0) {
        const RvPlayerInfoAccess* pkPlayer = FindPlayerInfoAccess(GetManager());
        const RvPlayerData* pkData = pkPlayer ? pkPlayer->GetPlayerData() : nullptr;
        int64_t allIds[2] = {-1, -1};
        for (int i = 0; i < 2; ++i) {
            const int iEntry = i == 0 ? chosenRow : chosenColumn;
            if (!pkData || iEntry < 0 || iEntry >= static_cast<int>(sources.size()))
                continue;
            // The table stores slots, not object ids, so the id is looked up in the player data at
            // the moment of the request. It stays -1 when the slot has no devil with partner data.
            auto it = pkData->m_devils.find(sources[static_cast<size_t>(iEntry)].slot);
            if (it != pkData->m_devils.end() && it->second && it->second->m_partnerInfo)
                allIds[i] = it->second->m_partnerInfo->m_objectId;
        }
        PostToAllTasks(new RvTaskMessage201(npcId, allIds[0], allIds[1], 0));
        CloseWindow(CONFIRM_WINDOW);
        // Clearing this mark makes RecvMsg drop a second confirmation, so one confirmation sends
        // one request.
        flags &= static_cast<uint8_t>(~CONFIRM_SHOWN);
        CloseWindow(UNION_WINDOW);
        CloseBalloon();
        CloseSideViews();
    } else if (iChoice == 1) {
        OpenUnionWindow(false);
        CloseWindow(CONFIRM_WINDOW);
        flags &= static_cast<uint8_t>(~CONFIRM_SHOWN);
        chosenRow = chosenColumn = -1;
    }
}

// Codes 0, 1 and 2 lead to the fusion scene; any other code shows the refusal message and waits
// for input. False means that something the scene needs is missing, and the caller then ends the
// task.
bool RvInterfaceUnionTask::OnFusionReply(int32_t iCode, int32_t iDevilId)
{
    replyCode = iCode;
    replyDevilId = iDevilId;
    if (iCode == 0 || iCode == 1 || iCode == 2) {
        // For code 1 the result is the devil the table announced for the pair; for 0 and 2 it is
        // the devil id from the reply.
        const int32_t iResult =
            iCode == 1 && chosenRow >= 0 && chosenColumn >= 0 ? cells[chosenRow][chosenColumn].resultDevilId : iDevilId;
        const RvGameInfoTask* pkInfo = union_task::Info();
        RvPolygonMovieTask* pkMovies = RvFindTask<RvPolygonMovieTask>(RV_TASK_TYPE_POLYGON_MOVIE);
        KvPolyMovieDirector* pkDirector = pkMovies ? pkMovies->GetDirector() : nullptr;
        KvWorldRenderer* pkField = union_task::FieldSystem();
        const RvDevilDataRecord* pkResult = pkInfo ? pkInfo->GetDevilData(iResult) : nullptr;
        // pkInfo needs no test of its own: pkResult can only be non-null when pkInfo is, and it is
        // tested first.
        if (!pkField || !pkDirector || !pkResult || !pkInfo->GetCModelData2Table() || chosenRow < 0 ||
            chosenColumn < 0 || chosenRow >= static_cast<int>(sources.size()) ||
            chosenColumn >= static_cast<int>(sources.size())) {
            NiLogMessage(union_task::LOG_CHANNEL, "RvInterfaceUnionTask: no fusion scene for result %d\n", iResult);
            return false;
        }
        const SourceEntry& kFirst = sources[static_cast<size_t>(chosenRow)];
        const SourceEntry& kSecond = sources[static_cast<size_t>(chosenColumn)];
        const int32_t iResultModel = RvRecordValue<int32_t>(*pkResult, RvDevilField::MODEL_ID);
        const RvCModelDataRecord* pkResultModel = pkInfo->GetCModelData2(iResultModel);
        const RvCModelDataRecord* pkFirstModel = pkInfo->GetCModelData2(kFirst.modelId);
        const RvCModelDataRecord* pkSecondModel = pkInfo->GetCModelData2(kSecond.modelId);
        if (!pkResultModel || !pkFirstModel || !pkSecondModel) {
            NiLogMessage(union_task::LOG_CHANNEL, "RvInterfaceUnionTask: a model record of the fusion is missing\n");
            return false;
        }
        // Set up once and reused for later fusions. The mark also tells the destructor that the
        // scene takes care of the letterbox.
        if (!sceneSetUp) {
            scene->SetShadowFlag(pkField->IsDrawEnabled());
            sceneSetUp = scene->Initialize(pkField, pkDirector, pkInfo->GetCModelData2Table());
        }
        const ResultCell& c = cells[chosenRow][chosenColumn];
        const std::string kName = union_task::DevilName(*pkResult);
        // Gets both the model the table announced and the model of the actual result, which may
        // differ when the reply names another devil.
        if (!scene->Start(kFirst.modelId, kSecond.modelId, -1, iCode, c.resultModelId, iResultModel, true,
                          kName.c_str(), RvRecordValue<int32_t>(*pkResult, RvDevilField::INFO_VALUE),
                          RvMotionInfo::GetModelScale(pkResultModel), RvMotionInfo::GetModelScale(pkFirstModel),
                          RvMotionInfo::GetModelScale(pkSecondModel), 1.0f))
            NiLogMessage(union_task::LOG_CHANNEL, "RvInterfaceUnionTask: the fusion scene did not start\n");
        SwitchNpc(false);
        // Also set when the scene failed to start, so that CheckSceneEnd brings the NPC back and
        // opens a new table. It does so once the scene is idle, or at the next update if the scene
        // could not be set up.
        flags |= SCENE_RUNNING;
        sceneRunning = true;
        return true;
    }
    ShowNpcMessage(REFUSAL_MESSAGE);
    // The task stays alive so the message can be read; Update ends it on the next input.
    flags |= END_ON_INPUT;
    PostToAllTasks(new RvTaskMessage(RV_TMES_DEVIL_LIST_REQUEST, 0, 0));
    PostToAllTasks(new RvTaskMessage187(0, 0, 0));
    return true;
}

// Begins a new cycle when the scene is over. Clearing flags drops every step of the old fusion,
// and the detail check runs again because the owned devils may have changed and a new one may lack
// its details.
void RvInterfaceUnionTask::CheckSceneEnd()
{
    if (!sceneRunning || (sceneSetUp && !scene->IsIdle()))
        return;
    flags = 0;
    sceneRunning = false;
    SwitchNpc(true);
    if (!WaitForDetails())
        EndSelf();
}

// Hides the NPC during the scene and shows it again afterwards; without an event task there is
// nothing to switch.
void RvInterfaceUnionTask::SwitchNpc(bool bShown)
{
    if (RvEventPlayTask* pkPlay = RvFindTask<RvEventPlayTask>(RvEventPlayAccess::TYPE_ID))
        pkPlay->SetNpcVisible(bShown);
}

// Button 0 toggles the character detail, 1 toggles the detail of the devil under the current
// selection, and 2 closes the table and ends the task. Toggling means that a view that is already
// running is told to close, and otherwise it is requested.
void RvInterfaceUnionTask::OnModeButton(int iButton)
{
    if (iButton == 0) {
        if (TaskRuns(union_task::PC_DETAIL_TYPE))
            PostToProc(new RvTaskMessage(RV_TMES_END_PROCESS, union_task::PC_DETAIL_TYPE, 0));
        else
            PostToProc(new RvProcRequestMessage(union_task::PC_DETAIL_INTERFACE, 0, 0, 0, 0));
        return;
    }
    if (iButton == 2) {
        CloseWindow(UNION_WINDOW);
        EndSelf();
        return;
    }
    if (iButton != 1)
        return;
    auto ShowPreviewDevil = [this](const ResultCell& kCell) {
        if (!kCell.previewUnit)
            return;
        // Set before the view is requested, because the request carries the same values for every
        // cell and does not name the devil.
        detailUnit = kCell.previewUnit;
        if (TaskRuns(union_task::DETAIL_VIEW_TYPE))
            PostToDetailView(0, -1);
        else
            PostToProc(new RvProcRequestMessage(union_task::DETAIL_VIEW_INTERFACE, 0, 2, 0, 0));
    };
    if (currentRow >= 0 && currentRow < SIZE && currentColumn >= 0 && currentColumn < SIZE) {
        ShowPreviewDevil(cells[currentRow][currentColumn]);
    } else if ((currentColumn == RvUI_Window_Union::ROW_HEADER || currentColumn == RvUI_Window_Union::COLUMN_HEADER) &&
               currentRow >= 0 && currentRow < static_cast<int>(sources.size())) {
        if (TaskRuns(union_task::DETAIL_VIEW_TYPE))
            PostToDetailView(0, -1);
        else
            PostToProc(new RvProcRequestMessage(union_task::DETAIL_VIEW_INTERFACE,
                                                sources[static_cast<size_t>(currentRow)].slot, 0, 0, 0));
        if (TaskRuns(union_task::DETAIL_VIEW_TYPE))
            PostToDetailView(0, -1);
        else
            PostToProc(new RvProcRequestMessage(union_task::DETAIL_VIEW_INTERFACE, 0, 2, 0, 0));
    } else {
        PostToDetailView(0, -1);
    }
}

// Puts a message into the speech balloon above the NPC's head. The text comes from the event
// message record when there is one, otherwise from the plain message table; a record without texts
// does not fall back, and an empty text shows nothing.
void RvInterfaceUnionTask::ShowNpcMessage(int32_t iMessageId)
{
    const RvGameInfoTask* pkInfo = union_task::Info();
    if (!pkInfo)
        return;
    std::string kText;
    if (const RvCEventMessageDataRecord* pkRecord = pkInfo->GetCEventMessageData(iMessageId)) {
        if (!pkRecord->m_kMessages.empty())
            kText = std::string(pkRecord->m_kMessages.begin()->second.TextAt(RvTextField::EVENT_MESSAGE_TEXT));
    } else if (const char* pcText = pkInfo->GetMessageText(iMessageId)) {
        kText = pcText;
    }
    if (kText.empty())
        return;
    const GString kWide = KvUI_Utf8ToBoundedText(kText.c_str(), 511);
    // This reference belongs to the method and has to be released on every way out from here,
    // including the early return for a missing NPC node.
    GFormattedString* pkText = CreateGTMLText(kWide.GetBuffer());
    if (!pkText)
        return;
    NiPoint3 kPoint(0.0f, 0.0f, 0.0f);
    const RvEventPlayTask* pkPlay = RvFindTask<RvEventPlayTask>(RvEventPlayAccess::TYPE_ID);
    const RvUnitInfo* pkUnits = RvFindTask<RvUnitInfo>(RvUnitInfo::TYPE_ID);
    const int32_t iNpc = pkPlay ? pkPlay->GetNpcUnitId() : -1;
    // Without an NPC the point stays at the origin and the text is still shown. With an NPC whose
    // position cannot be found, the message is dropped.
    if (iNpc >= 1 && (!pkUnits || !pkUnits->GetUnitNodePosition(iNpc, "h_e_if", kPoint))) {
        pkText->Release();
        return;
    }
    int32_t iX = 0;
    int32_t iY = 0;
    const RvCameraManagerTask* pkCameras = RvFindTask<RvCameraManagerTask>(RvCameraManagerTask::TYPE_ID);
    const NiCamera* pkCamera = pkCameras ? pkCameras->GetCamera() : nullptr;
    NiAppFramework* pkApp = NiAppFramework::GetInstance();
    float fX = 0.0f, fY = 0.0f, fDepth = 0.0f;
    // Projection gives fractions of the screen with the vertical axis pointing up, while the
    // balloon counts pixels from the top. On a 1024 by 768 screen, fX 0.5 and fY 0.75 become x 512
    // and y 192. If the projection fails, the anchor stays at (0, 0).
    if (pkCamera && pkApp && ProjectToScreen(pkCamera, &kPoint, &fX, &fY, &fDepth, 0.00001f)) {
        iX = TruncateToPixel(fX * static_cast<float>(pkApp->GetFrameBufferWidth()));
        iY = TruncateToPixel((1.0f - fY) * static_cast<float>(pkApp->GetFrameBufferHeight()));
    }
    KvUI_WindowCtrl* pkWindow = balloonHandle ? KvUI_GFCManager::GetWindowCtrl(balloonHandle) : nullptr;
    RvUI_Window_SpeechBalloon* pkBalloon = KvUI_Cast<RvUI_Window_SpeechBalloon>(pkWindow);
    if (pkBalloon) {
        pkBalloon->OnRestore(nullptr, nullptr);
        pkBalloon->SetAnchor(iX, iY, true);
        pkBalloon->SetMode(1);
        pkBalloon->SetText(pkText, true);
        // Lets CloseBalloon know that there is something to close.
        balloonShown = true;
    }
    pkText->Release();
}

// Returns true for each message except a finished fade, where the result of OnFadeOut is passed
// on. After EndSelf the rest is ignored, so late replies or clicks cannot open windows again.
bool RvInterfaceUnionTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage || ended)
        return true;
    switch (pkMessage->GetCode()) {
    case union_task::MSG_DRAW_VIEW:
        if ((flags & PREVIEW_SHOWN) && modelViewReady)
            modelView->DrawScreenBrightPixels(1.0f, 0, 0, 0, 0);
        break;
    case union_task::MSG_UPDATE_STAGES: {
        // Both stages get the application time, or this task's own time when there is no
        // application object.
        const NiAppFramework* pkApp = NiAppFramework::GetInstance();
        const float fNow = pkApp ? pkApp->GetAppTime() : GetTaskTime();
        if ((flags & PREVIEW_SHOWN) && modelViewReady)
            modelView->Draw(fNow, GetElapsedTime());
        // sceneSetUp alone is not enough: it stays true between fusions, whereas sceneRunning
        // covers just the time of one scene.
        if (sceneSetUp && sceneRunning)
            scene->Update(fNow, GetElapsedTime());
        break;
    }
    case union_task::MSG_DRAW_SCENE:
        if (sceneSetUp && sceneRunning)
            scene->Draw();
        break;
    case union_task::MSG_FADE_DONE:
        // Fade messages go to all tasks, so the mark separates a fade this task asked for from
        // someone else's.
        if (flags & FADE_PENDING)
            return OnFadeOut();
        break;
    case union_task::MSG_END:
        EndSelf();
        break;
    case union_task::MSG_REPLY: {
        // The network posts the reply with its code and devil as the message's own fields (its parameters are 0).
        const auto* pkReply = dynamic_cast<const RvTaskMessage277*>(pkMessage);
        if (!pkReply) {
            NiLogMessage(union_task::LOG_CHANNEL, "RvInterfaceUnionTask: a fusion reply without its values\n");
            break;
        }
        // A reply that cannot be turned into a scene ends the task, as its table window is already
        // closed by then.
        if (!OnFusionReply(pkReply->m_result, static_cast<int32_t>(pkReply->m_value)))
            EndSelf();
        break;
    }
    case union_task::MSG_CLOSE_ICON:
        if (pkMessage->GetParam1() == union_task::CLOSE_SUB_ID && pkMessage->GetParam2() == 1) {
            CloseWindow(UNION_WINDOW);
            EndSelf();
        }
        break;
    case union_task::MSG_BUTTON:
        if (pkMessage->GetParam2() == 0)
            OnModeButton(pkMessage->GetParam1());
        break;
    case union_task::MSG_SELECT:
        // The selection arrives in two forms: as a message with its own words, or as a plain one
        // with row and column in its parameters.
        if (const RvTaskMessage3Int* pkSelect = dynamic_cast<const RvTaskMessage3Int*>(pkMessage))
            OnSelect(pkSelect->GetWord(0), pkSelect->GetWord(1));
        else
            OnSelect(pkMessage->GetParam1(), pkMessage->GetParam2());
        break;
    case union_task::MSG_CONFIRM_CLOSE:
        if (pkMessage->GetParam1() == union_task::CLOSE_SUB_ID && pkMessage->GetParam2() == 1) {
            CloseWindow(CONFIRM_WINDOW);
            flags &= static_cast<uint8_t>(~CONFIRM_SHOWN);
        }
        break;
    case union_task::MSG_CONFIRM_CLOSE2:
        if (pkMessage->GetParam1() == 0 && pkMessage->GetParam2() == 0) {
            CloseWindow(CONFIRM_WINDOW);
            flags &= static_cast<uint8_t>(~CONFIRM_SHOWN);
        }
        break;
    case union_task::MSG_CONFIRM:
        // A choice counts only while the confirmation is filled and open, which keeps late or
        // repeated clicks from sending a request.
        if (flags & CONFIRM_SHOWN)
            OnConfirm(pkMessage->GetParam1());
        break;
    default:
        break;
    }
    return true;
}
