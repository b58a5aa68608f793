/*
 * Runs the client side of a three-way devil fusion that several players share. The task first
 * gathers the data of the player's own devils, then fills three source slots, lets the calculator
 * work out a result and sends the host's choice to the server. The server's answers lead through
 * preview, rewards and agreement to the fusion scene, after which the selection starts again.
 * Server notices, window commands and fade or draw messages come in through RecvMsg, while Update
 * carries on what had to wait. The handlers share one set of flags, the participant lists and two
 * sets of slots, the chosen and the confirmed ones. WINDOWS_OPEN must be set before the selection
 * windows are refreshed, and a participant's entry must exist before its devils can be placed.
 */
#include "client/tasks/RvInterfaceTriUnionTask.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_TriUnion.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_TriUnionConfirm.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_TriUnionInventory.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_TriUnionReward.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Union_Preview.h"
#include "client/app/RvDialogRequestMessage.h"
#include "client/app/RvGameSystem.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvInterfaceNumbers.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/app/TestDataPath.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvCoomon.h"
#include "client/app/NiAppFramework.h"
#include "client/game/RvBaseUnit.h"
#include "client/game/RvDevilRecordFields.h"
#include "client/game/RvFieldInfoTask.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvPlayerInfoAccess.h"
#include "client/game/RvShortcutRecordFields.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/RvUnitRecordFields.h"
#include "client/game/records/RvCraftMessages.h"
#include "client/game/records/RvItemMessages.h"
#include "client/game/records/RvTradeMessages.h"
#include "client/game/records/RvMoveMessages.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvUnitData.h"
#include "client/graphics/KvInputState.h"
#include "client/graphics/KvPolyMovieDirector.h"
#include "client/graphics/KvWorldClock.h"
#include "client/graphics/RvPolygonMovieTask.h"
#include "client/tasks/RvEventPlayTask.h"
#include "client/tasks/FusionPreview.h"
#include "client/tasks/RvInterfaceSystemNoticeTask.h"
#include "client/tasks/RvInterfaceTaskList.h"
#include "client/tasks/UnionRules.h"
#include "engine/system/NiLog.h"

#include <cstdio>
#include <cstring>
#include <string>

RV_INTERFACE_TASK(RvInterfaceTriUnionTask);

namespace {

constexpr int TRI_LOG = 11;
constexpr uint32_t TRI_MSG_JOIN_ANSWER = 920;  // the wide dialog's answer to the invitation
constexpr uint32_t TRI_MSG_SPLIT_ANSWER = 858; // the keypad's answer to a split
constexpr int32_t TRI_PARTNER_TASK = RV_TASK_TYPE_NAKAMA;
constexpr int32_t TRI_PC_DETAIL_TASK = RV_TASK_TYPE_INTERFACE_DETAIL_PC;
// The key in the player's expert map whose points go into the own participant entry; the other
// participants' points arrive with their devil lists.
constexpr int32_t TRI_EXPERT_CLASS = 18;
// Requests to the server.
constexpr uint32_t TRI_MSG_JOIN = 512;             // param1 1: join the session
constexpr uint32_t TRI_MSG_REWARDS_DONE = 515;     // param1 1: done, 0: cancelled
constexpr uint32_t TRI_MSG_AGREEMENT = 516;        // param1 1: agree, 0: refuse; param2 the opening argument
constexpr uint32_t TRI_MSG_END_SESSION = 517;      // the session is to end
constexpr uint32_t TRI_MSG_OWN_DEVILS_READY = 518; // the own devil list is built: open or join
// The result kinds of the calculator: possible by the normal or the element rule, no result, not possible by the
// normal or the element rule.
constexpr uint32_t TRI_RESULT_NORMAL = 0;
constexpr uint32_t TRI_RESULT_ELEMENT = 1;
constexpr uint32_t TRI_RESULT_NORMAL_NOT_POSSIBLE = 3;
constexpr uint32_t TRI_RESULT_ELEMENT_NOT_POSSIBLE = 4;
// Replies and notices of the server.
constexpr uint32_t TRI_MSG_JOIN_REPLY = 521;
constexpr uint32_t TRI_MSG_DEVIL_LIST = 522;   // a participant's devil list
constexpr uint32_t TRI_MSG_FUSION_REPLY = 523; // the reply to the fusion request
constexpr uint32_t TRI_MSG_CONFIRMED_PLAN = 524;
// Its first field is the result: only 0 changes the reward page, but each reply clears
// REWARD_CHANGE_PENDING.
constexpr uint32_t TRI_MSG_REWARD_CHANGE_REPLY = 525;
constexpr uint32_t TRI_MSG_OTHER_REWARD_CHANGE = 526;
constexpr uint32_t TRI_MSG_REWARDS_REPLY = 527;       // the reply to rewards done or cancelled
constexpr uint32_t TRI_MSG_REWARDS_DONE_NOTICE = 528; // the host's rewards are done or cancelled
constexpr uint32_t TRI_MSG_AGREEMENT_REPLY = 529;     // the reply to the own agreement
constexpr uint32_t TRI_MSG_AGREED = 530;              // a participant agreed or refused
// Codes 0 to 2 are played as a scene; another code takes the failure path in OnFusionResult and
// Update.
constexpr uint32_t TRI_MSG_FUSION_RESULT = 531;
constexpr uint32_t TRI_MSG_FUSION_COMPLETED = 532; // the devil lists change
// param1 is the unit id of the one who left.
constexpr uint32_t TRI_MSG_PARTICIPANT_LEFT = 533;
constexpr uint32_t TRI_MSG_LOYALTY = 535; // the loyalty of the own devils
constexpr uint32_t TRI_MSG_ITEM_REQUIRED = 536;

// Copies text into a fixed array and always ends it with a zero byte. An array of 64 bytes takes
// at most 63 bytes of text, cut by the UTF-8 helper rather than at a bare byte count, so that a
// character of several bytes is not torn apart.
template <size_t N> void TriCopy(char (&acOut)[N], const std::string_view& kText)
{
    // A record's text field may be wider than its text, so everything from the first zero byte on
    // is dropped. Without one, find gives npos and substr keeps the whole view.
    std::string kCut(kText.substr(0, kText.find('\0')));
    RvCoomon::CutUtf8ToBytes(kCut, N - 1);
    std::memcpy(acOut, kCut.data(), kCut.size());
    acOut[kCut.size()] = '\0';
}

// The window's view of a reward page's place (an empty view for an empty place).
TriUnionItemView PageItemView(const TriUnionRewardPage& kPage, int iPlace)
{
    // The place is checked before it indexes the page, so a place outside the page gives the same
    // empty view as an unused one.
    TriUnionItemView kView;
    if (iPlace < 0 || iPlace >= TriUnionRewardPage::PLACES || !kPage.used[iPlace])
        return kView;
    kView.imageId = kPage.views[iPlace].imageId;
    kView.count = kPage.views[iPlace].count;
    std::snprintf(kView.text, sizeof(kView.text), "%s", kPage.views[iPlace].text);
    return kView;
}

int32_t TriAlignmentClass(int32_t iAlignment)
{
    return FusionAlignmentClass(iAlignment);
}

// Null when there is no manager, no such task or a task of another type; callers have to test it
// before reading a table.
const RvGameInfoTask* TriGameInfo(RvTaskManager* pkManager)
{
    return pkManager ? dynamic_cast<const RvGameInfoTask*>(pkManager->FindTask(RvGameInfoTask::TYPE_ID)) : nullptr;
}

// The devil part of an entry from its DevilData record: model, image, name, race text and alignment.
void TriFillFromTables(const RvGameInfoTask& kInfo, const RvDevilDataRecord& kDevil, TriUnionDevilEntry& kEntry)
{
    // Fills only what the tables know. Level, loyalty, skills and serial stay with the caller, and
    // the name set here is the table's, so a caller with a devil's own name must copy that one
    // afterwards, as BuildOwnParticipant does.
    kEntry.modelId = static_cast<uint32_t>(kDevil.Get<int32_t>(RvDevilField::MODEL_ID));
    const RvCModelDataRecord* pkModel = kInfo.GetCModelData2(static_cast<int32_t>(kEntry.modelId));
    // The icon hangs on the model record, not on the devil record; without a model record the
    // image id is 0.
    kEntry.imageId = pkModel ? static_cast<uint32_t>(RvRecordValue<int32_t>(*pkModel, RvShortcutDevilField::ICON)) : 0;
    TriCopy(kEntry.name, RvFieldText(kDevil, RvDevilField::NAME, RvDevilField::NAME_SIZE));
    std::string kRace;
    RvCoomon::GetItemTypeName(kDevil.Get<uint8_t>(RvDevilField::RACE), kRace);
    TriCopy(kEntry.raceText, kRace);
    kEntry.alignment = kDevil.Get<int16_t>(RvDevilField::ALIGNMENT);
}

// The window's handle, made when it is missing.
int32_t TriWindow(int32_t iWindowId)
{
    // A handle of 0 counts as a missing window. Reusing an existing one lets the reward and
    // confirmation windows be opened again without making a second copy, which is why their
    // openers reset the contents.
    const int32_t iHandle = RvUI_InterfaceManager::GetWindow(iWindowId);
    return iHandle ? iHandle : RvUI_InterfaceManager::CreateWindow(iWindowId, nullptr, nullptr, true);
}

} // namespace

// Settles the role before anything else runs: a partner id other than -1 in the notice task makes
// this player the guest of that partner, and otherwise the player hosts the session under the own
// unit id. The request's second parameter is kept because each agreement message has to carry it
// back.
RvInterfaceTriUnionTask::RvInterfaceTriUnionTask(const RvTaskMessage* pkRequest)
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
    openingArgument = pkRequest ? pkRequest->GetParam2() : 0;
    RvTaskManager* pkManager = Manager();
    const RvInterfaceSystemNoticeTask* pkNotice = pkManager
                                                      ? dynamic_cast<const RvInterfaceSystemNoticeTask*>(
                                                            pkManager->FindTask(RvInterfaceSystemNoticeTask::TYPE_ID))
                                                      : nullptr;
    if (pkNotice && pkNotice->unionPartnerId != -1) {
        role = ROLE_GUEST;
        hostId = pkNotice->unionPartnerId;
    } else {
        role = ROLE_HOST;
        hostId = OwnUnitId();
    }
    // Role 1 marks the host's place and 2 a guest's. In the chosen slots the role follows the
    // index, so slot 0 gets 1; in the confirmed slots it is later set from the owner instead.
    for (int i = 0; i < SLOTS; ++i)
        slots[i].role = confirmedSlots[i].role = i == 0 ? 1 : 2;
    modelStage = std::make_unique<KvUnionViewStage>();
    sceneStage = std::make_unique<KvUnionSceneStage>();
    SetStep(100);
}

// Windows and detail tasks go first, then the units built for them, then the stages.
RvInterfaceTriUnionTask::~RvInterfaceTriUnionTask()
{
    SetStep(200);
    CloseAllWindows();
    EndDetailTasks();
    normalUnit = nullptr;
    specialUnit = nullptr;
    detailUnit = nullptr;
    const RvFieldInfoTask* pkField =
        dynamic_cast<const RvFieldInfoTask*>(Manager()->FindTask(RvFieldInfoTask::TYPE_ID));
    // The scene stage gets the director and field system as they are now, or null where their task
    // is gone, before it is destroyed; the ones it was initialised with may date from a much
    // earlier scene.
    sceneStage->KeepServices(Director(), pkField ? pkField->GetFieldSystem() : nullptr);
    sceneStage.reset();
    modelStage.reset();
    SetStep(300);
}

// Falls back to the global instance when the task has no manager of its own, so that the
// constructor's look-ups can use it as well.
RvTaskManager* RvInterfaceTriUnionTask::Manager() const
{
    return GetManager() ? GetManager() : RvTaskManager::GetInstance();
}

// Takes over the message in either case: the manager gets it, or it is deleted here when there is
// no manager. Callers must not touch or free it afterwards.
void RvInterfaceTriUnionTask::Post(RvTaskMessage* pkMessage) const
{
    if (RvTaskManager* pkManager = Manager())
        pkManager->PostMessage(pkMessage);
    else
        delete pkMessage;
}

// As with Post, the message belongs to this method once passed in. A manager that reports failure
// has not taken it, so it is deleted here; that covers a receiver type that cannot be reached.
void RvInterfaceTriUnionTask::PostTo(RvTaskMessage* pkMessage, int32_t iType) const
{
    RvTaskManager* pkManager = Manager();
    if (!pkManager || !pkManager->PostMessageToType(pkMessage, iType))
        delete pkMessage;
}

// Looked up anew on each call and not cached, so a pointer from here should not be kept from one
// message to the next. Null when the player's info is not there.
RvPlayerData* RvInterfaceTriUnionTask::PlayerData() const
{
    const RvPlayerInfoAccess* pkInfo = FindPlayerInfoAccess(Manager());
    return pkInfo ? pkInfo->GetPlayerData() : nullptr;
}

RvUnitStatus* RvInterfaceTriUnionTask::PlayerStatus() const
{
    const RvPlayerInfoAccess* pkInfo = FindPlayerInfoAccess(Manager());
    return pkInfo ? pkInfo->GetPlayerStatus() : nullptr;
}

// -1 stands for no player info and never matches a listed participant, because the look-ups refuse
// ids of 0 or less or simply find no entry.
int32_t RvInterfaceTriUnionTask::OwnUnitId() const
{
    const RvPlayerInfoAccess* pkInfo = FindPlayerInfoAccess(Manager());
    return pkInfo ? pkInfo->GetPlayerUnitId() : -1;
}

// Stores nothing; it only tests that game info, player data and player status can all be found at
// this moment.
bool RvInterfaceTriUnionTask::RefreshLinks()
{
    return TriGameInfo(Manager()) && PlayerData() && PlayerStatus();
}

// The last message id is remembered beside being shown, so the task's state tells which text it
// gave last.
void RvInterfaceTriUnionTask::SystemMessage(int32_t iId, const char* pcText) const
{
    lastSystemMessage = iId;
    RvCoomon::OutputSystemMessage(iId, pcText, nullptr, 0);
}

// ---- start-up and the frame

bool RvInterfaceTriUnionTask::Initialize()
{
    SetStep(1000);
    // Failures here do not end the task directly. EndRequest asks the server to close the session,
    // and the task ends when the closing notice comes back, which is why this method returns true
    // even on an error.
    RvTaskManager* pkManager = Manager();
    const RvGameInfoTask* pkInfo = TriGameInfo(pkManager);
    if (!pkInfo || !RefreshLinks() || !pkManager->FindTask(RV_TASK_TYPE_FIELD_INFO) ||
        !pkManager->FindTask(RV_TASK_TYPE_POLYGON_MOVIE)) {
        NiLogMessage(TRI_LOG, "RvInterfaceTriUnionTask::Initialize Error! (the service tasks)\n");
        EndRequest();
        return true;
    }
    // The rule tables have to be in place before the calculator is set up, and
    // ComputeConfirmedFigures later asks the same rules for cost, bonus and rate.
    UnionRules::Initialize(pkInfo->GetDevilTable(), pkInfo->GetSkillTable(), pkInfo->GetTriUnionSpecialTable());
    if (!SetUpCalculator()) {
        EndRequest();
        return true;
    }
    EnsurePartnerData();
    // A host whose devils all have their data gets the windows at once. If data is still missing
    // nothing is opened here, and Update does the same two steps as soon as PARTNER_DATA_READY is
    // set.
    if (role == ROLE_HOST) {
        if (Has(PARTNER_DATA_READY)) {
            if (!BuildOwnParticipant()) {
                EndRequest();
                return true;
            }
            selectedParticipant = 0;
            ShowSessionWindows();
        }
        return true;
    }
    // A guest prepares the own list early but opens no window: the question goes out first, and
    // the windows wait for the server's reply to the join request.
    if (Has(PARTNER_DATA_READY)) {
        if (!BuildOwnParticipant()) {
            EndRequest();
            return true;
        }
        selectedParticipant = 0;
    }
    AskToJoin();
    return true;
}

void RvInterfaceTriUnionTask::ShowSessionWindows()
{
    // On failure EndRequest sets ENDING, and that keeps Update from trying to open the windows
    // again in each frame.
    if (!OpenSelectionWindows(true)) {
        EndRequest();
        return;
    }
    Post(new RvTaskMessage(RV_TMES_FULL_SCREEN_EVENT, 1, 1));
    // The row is cleared after the windows were drawn, so no devil counts as chosen until the
    // player picks one.
    selectedRow = NONE;
    // Set only once the windows exist: Update calls this method as long as the flag is missing,
    // and the refresh methods do nothing without it.
    Set(WINDOWS_OPEN);
    SystemMessage(832);
}

// Walks through the player's devils and stops at the first whose devil data has not arrived, so
// one devil is asked for at a time. READY is set only when the walk reaches the end; WAITING makes
// Update call this again in the next frame.
void RvInterfaceTriUnionTask::EnsurePartnerData()
{
    Set(PARTNER_DATA_READY, false);
    RvPlayerData* pkData = PlayerData();
    RvTaskManager* pkManager = Manager();
    const RvGameSystem* pkClock =
        pkManager ? dynamic_cast<const RvGameSystem*>(pkManager->FindTask(RvGameSystem::TYPE_ID)) : nullptr;
    // WAITING is left as it was, so a wait under way goes on while the player data is missing.
    if (!pkData)
        return;
    for (const auto& kPartner : pkData->m_devils) {
        const RvUnitData* pkDevil = kPartner.second;
        // A devil id of 0 counts as not yet received, the same as a missing info block.
        if (pkDevil && pkDevil->m_devilInfo && pkDevil->m_devilInfo->m_devilId != 0)
            continue;
        const int64_t llSerial = pkDevil && pkDevil->m_partnerInfo ? pkDevil->m_partnerInfo->m_objectId : -1;
        // Without a serial there is nothing to ask the server for, so the waiting ends here and
        // Update stops coming back.
        if (llSerial < 0) {
            NiLogMessage(TRI_LOG, "RvInterfaceTriUnionTask::EnsurePartnerData Error! (a devil without its id)\n");
            Set(PARTNER_DATA_WAITING, false);
            return;
        }
        // Without a clock the time stays 0. The first request for a slot still goes out because
        // the slot has no entry yet, and later passes see a difference of 0 and do not repeat it.
        const uint32_t uiNow = pkClock ? pkClock->GetElapsedSinceSync() : 0;
        auto kLast = lastPartnerRequest.find(kPartner.first);
        // Update may come here in each frame; the time kept per slot limits the repeats to one
        // request per interval and devil.
        if (kLast == lastPartnerRequest.end() || uiNow - kLast->second >= PARTNER_DATA_INTERVAL_MS) {
            Post(new RvTaskMessage183(0, static_cast<int8_t>(kPartner.first), llSerial));
            lastPartnerRequest[kPartner.first] = uiNow;
        }
        Set(PARTNER_DATA_WAITING);
        return;
    }
    Set(PARTNER_DATA_WAITING, false);
    Set(PARTNER_DATA_READY);
}

std::string RvInterfaceTriUnionTask::HostName() const
{
    // Three sources in turn: the participant list, the name kept when the host left, and the
    // host's unit in the world. The last one serves a guest who has been invited but has no list
    // from the host yet. An empty result means that none of them knew the name.
    const auto kHost = participants.find(hostId);
    std::string kName = kHost != participants.end() ? kHost->second.name : leftHostName;
    if (kName.empty()) {
        if (const RvUnitInfo* pkUnits = RvUnitInfo::Find())
            if (const RvBaseUnit* pkUnit = pkUnits->FindUnit(hostId))
                if (const RvUnitData* pkData = pkUnit->GetUnitData(); pkData && pkData->m_status)
                    kName = pkData->m_status->m_name;
    }
    return kName;
}

void RvInterfaceTriUnionTask::AskToJoin()
{
    const std::string kName = HostName();
    // Without a name no question is asked, since the text is built around it; the task then just
    // goes on waiting.
    if (kName.empty()) {
        NiLogMessage(TRI_LOG, "RvInterfaceTriUnionTask::AskToJoin> no name of the host %d\n", hostId);
        return;
    }
    // The dialog sends its answer back under the code in secondValue, where RecvMsg takes 0 as yes
    // and joins, and another value as no and ends the task.
    char acText[RvCoomon::SYSTEM_MESSAGE_BYTES + 1];
    RvCoomon::FormatDataText(acText, sizeof(acText), GetMessage(26220), {kName.c_str()});
    // The NPC's scene that opened the fusion still plays: the question is asked all the same (the first option), or the
    // dialog would answer no at once for the player.
    PostTo(new RvDialogRequestMessage({.interfaceNumber = RV_INTERFACE_YES_NO_WIDE,
                                       .secondValue = TRI_MSG_JOIN_ANSWER,
                                       .text1 = acText,
                                       .flag1 = 1}),
           RV_TASK_TYPE_GAME_PROC_MANAGER);
}

// Does the work that could not be done when its message arrived: waiting for devil data, opening
// the windows, closing the preview on a key, following the scene and reporting a failed fusion.
// The order matters, because later blocks rely on windows that an earlier one may have opened in
// the same frame.
bool RvInterfaceTriUnionTask::Update()
{
    SetStep(10800);
    if (Has(PARTNER_DATA_WAITING))
        EnsurePartnerData();
    // WINDOWS_OPEN is also clear in the later phases of a fusion, so its absence alone is no
    // reason to open the windows.
    if (Has(PARTNER_DATA_READY) && !Has(WINDOWS_OPEN) && !Has(ENDING)) {
        if (role == ROLE_HOST) {
            // The own entry is built once; afterwards the confirmation, the scene and the preview
            // each keep the selection windows closed on purpose, and this test stops the host's
            // windows from popping up over them.
            if (participants.find(OwnUnitId()) == participants.end() && !BuildOwnParticipant())
                EndRequest();
            else if (!Has(CONFIRM_PHASE) && !Has(SCENE_PLAYING) && !Has(PREVIEW_SHOWN))
                ShowSessionWindows();
        } else if (Has(JOIN_ACCEPTED)) {
            if (participants.find(OwnUnitId()) == participants.end() && !BuildOwnParticipant()) {
                EndRequest();
            } else {
                // Taken back before the windows open, so that one acceptance opens them once and a
                // later phase that closes them does not bring them back from here.
                Set(JOIN_ACCEPTED, false);
                ShowSessionWindows();
            }
        }
    }
    // Any input starts the fade-out, and the end of that fade makes OnFade close the preview.
    // PREVIEW_CLOSING keeps further key presses from starting more fades in the meantime.
    if (Has(PREVIEW_SHOWN) && Has(PREVIEW_OPEN) && !Has(PREVIEW_CLOSING) && IsAnyInputPressed()) {
        if (KvPolyMovieDirector* pkDirector = Director())
            pkDirector->HideMessage();
        Post(new RvTaskMessage(RV_TMES_FADE_OUT, 500, 0));
        Set(PREVIEW_CLOSING);
    }
    if (Has(SCENE_PLAYING))
        SceneStep();
    // The failure is reported here and not in OnFusionResult, because for a host the block above
    // has by then opened the selection windows again, and RefreshSelectionWindows does nothing
    // without them.
    if (Has(FUSION_FAILED)) {
        Post(new RvTaskMessage(RV_TMES_FULL_SCREEN_EVENT, 1, 1));
        RefreshSelectionWindows();
        // The button is switched off after the refresh, which may have switched it on from the
        // results that are still kept.
        if (RvUI_Window_TriUnion* pkWindow = SelectionWindow())
            pkWindow->SetFuseReady(0);
        SystemMessage(836);
        Set(FUSION_FAILED, false);
    }
    SetStep(10900);
    return true;
}

// ---- messages

bool RvInterfaceTriUnionTask::RecvMsg(RvTaskMessage* pkMessage)
{
    // Server messages are handled at any time. The player's window commands and icon drags are
    // dropped while a BUSY flag is set, so that nothing is changed while an answer of the server
    // is due.
    SetStep(800);
    if (!pkMessage)
        return true;
    const int32_t iParam1 = pkMessage->GetParam1();
    const int32_t iParam2 = pkMessage->GetParam2();
    const bool bBusy = (flags & BUSY) != 0;
    switch (pkMessage->GetCode()) {
    case RV_TMES_DRAW_2D:
        // The flag for the stage is tested as well as the preview itself, because the preview
        // window is also shown when the model stage could not be set up.
        if (Has(PREVIEW_SHOWN) && Has(MODEL_STAGE_READY))
            modelStage->DrawScreenBrightPixels(1.0f, 0, 0, 0, 0);
        break;
    case RV_TMES_DRAW_3D_BEGIN: {
        const NiAppFramework* pkApp = NiAppFramework::GetInstance();
        // The application's clock drives both stages; the task's own time stands in when there is
        // no application object.
        const float fNow = pkApp ? pkApp->GetAppTime() : GetTaskTime();
        if (Has(PREVIEW_SHOWN) && Has(MODEL_STAGE_READY))
            modelStage->Draw(fNow, GetElapsedTime());
        if (Has(SCENE_PLAYING) && Has(SCENE_READY))
            sceneStage->Update(fNow, GetElapsedTime());
        break;
    }
    case RV_TMES_DRAW_3D_END:
        if (Has(SCENE_PLAYING) && Has(SCENE_READY))
            sceneStage->Draw();
        break;
    case RV_TMES_FADE_OUT_ENDED:
        // A finished fade-out carries no hint of who started it, so OnFade goes by the preview
        // flags.
        OnFade();
        break;
    case RV_TMES_CONNECTION_LOST:
        EndTask();
        break;
    case RV_TMES_TRI_UNION_INVITATION:
        AskToJoin();
        hostId = iParam1;
        leftHostName.clear();
        role = ROLE_GUEST;
        // An entry already built as a host's is turned into a guest's, since the role is what
        // DrawParticipants shows as the badge.
        if (auto kOwn = participants.find(OwnUnitId()); kOwn != participants.end())
            kOwn->second.role = ROLE_GUEST;
        DrawParticipants();
        break;
    case TRI_MSG_JOIN_REPLY:
        if (iParam1 != 0) {
            Post(new RvTaskMessage(RV_TMES_SERVICE_ENDED));
            // The acceptance is only noted when the devil data is not complete or the windows are
            // still open. Update acts on the note once the data is ready and WINDOWS_OPEN is
            // clear.
            EndTask();
        } else if (!Has(PARTNER_DATA_READY) || Has(WINDOWS_OPEN)) {
            Set(JOIN_ACCEPTED);
        } else {
            if (participants.find(OwnUnitId()) == participants.end() && !BuildOwnParticipant())
                EndRequest();
            else
                ShowSessionWindows();
        }
        break;
    case TRI_MSG_DEVIL_LIST:
        OnDevilList(*pkMessage);
        break;
    case TRI_MSG_FUSION_REPLY:
        OnFusionReply(*pkMessage);
        break;
    case TRI_MSG_REWARDS_REPLY:
        OnRewardsReply(iParam1);
        break;
    case TRI_MSG_REWARDS_DONE_NOTICE:
        OnRewardsDone(*pkMessage);
        break;
    case TRI_MSG_AGREEMENT_REPLY:
        OnAgreementReply(iParam1);
        break;
    case TRI_MSG_AGREED:
        OnAgreed(iParam1, iParam2);
        break;
    case TRI_MSG_FUSION_RESULT:
        OnFusionResult(*pkMessage);
        break;
    case TRI_MSG_PARTICIPANT_LEFT:
        OnParticipantLeft(iParam1);
        break;
    case RV_TMES_TRI_UNION_CLOSED:
        OnSessionClosed(iParam1);
        break;
    case TRI_MSG_LOYALTY:
        OnLoyalty(*pkMessage);
        break;
    case TRI_MSG_JOIN_ANSWER:
        // 0 is the first option of the dialog, yes. On another answer the session was never
        // joined, so the task ends at once instead of sending an end request and waiting for the
        // closing notice.
        if (iParam1 == 0) {
            Post(new RvTaskMessage(TRI_MSG_JOIN, 1, 0));
        } else {
            Post(new RvTaskMessage(RV_TMES_SERVICE_ENDED));
            EndTask();
        }
        break;
    case RvTaskMessage956::CODE:
        // A closed window counts as leaving the session, just like the leave button, and both go
        // through EndRequest.
        if (!bBusy && iParam1 == GCD::SUB_CLOSE && iParam2 == 4)
            EndRequest();
        break;
    case RvTaskMessage957::CODE:
        if (!bBusy)
            OnCommand(iParam1, iParam2);
        break;
    case RV_TMES_TRI_UNION_REWARD_COMMAND:
        if (!bBusy)
            OnRewardCommand(iParam1);
        break;
    case RV_TMES_TRI_UNION_CONFIRM_COMMAND:
        if (!bBusy)
            OnAgreementCommand(iParam1, iParam2);
        break;
    case TRI_MSG_CONFIRMED_PLAN:
        OnConfirmedPlan(*pkMessage);
        break;
    case TRI_MSG_REWARD_CHANGE_REPLY:
        if (const RvTaskMessage525* pkReply = dynamic_cast<const RvTaskMessage525*>(pkMessage)) {
            // The pending mark goes away even when the server refused; otherwise it would stay set
            // with no further reply to clear it.
            Set(REWARD_CHANGE_PENDING, false);
            if (pkReply->Get<0>() == 0)
                UpdateRewardPage(pkReply->Get<2>(), pkReply->Get<3>(), pkReply->Get<1>(), nullptr, true);
        }
        break;
    case TRI_MSG_OTHER_REWARD_CHANGE:
        if (const RvTaskMessage526* pkOther = dynamic_cast<const RvTaskMessage526*>(pkMessage))
            UpdateRewardPage(pkOther->m_ownerId, pkOther->m_slot, pkOther->m_item.m_objectId, &pkOther->m_item, false);
        break;
    case TRI_MSG_FUSION_COMPLETED:
        OnFusionCompleted(*pkMessage);
        break;
    case RV_TMES_TRI_UNION_REWARD_ICON:
        // Only the host gives rewards, so drags in a guest's reward window lead to nothing.
        if (!bBusy && role == ROLE_HOST)
            OnRewardIcon(*pkMessage);
        break;
    case RV_TMES_TRI_UNION_INVENTORY_ICON:
        if (!bBusy && role == ROLE_HOST)
            OnInventoryIcon(*pkMessage);
        break;
    case TRI_MSG_ITEM_REQUIRED:
        if (const RvTaskMessage536* pkItem = dynamic_cast<const RvTaskMessage536*>(pkMessage)) {
            const RvGameInfoTask* pkInfo = TriGameInfo(Manager());
            const RvCItemDataRecord* pkText =
                pkInfo ? pkInfo->GetCItemData(static_cast<int32_t>(pkItem->Get<0>())) : nullptr;
            std::string kName;
            // An item without a text record still brings the message, with an empty name.
            if (pkText)
                kName = std::string(RvFieldText(*pkText, RvTextField::CITEM_NAME, 100));
            SystemMessage(840, kName.c_str());
        }
        break;
    case RV_TMES_GAMESV_RECV_ITEMLIST:
        OnItemsChanged(iParam1);
        // The new list may have moved the items, so the chosen place no longer names the same
        // stack. A split that is answered after this finds no item at place -1 and sends nothing.
        selectedInventoryPlace = -1;
        break;
    case TRI_MSG_SPLIT_ANSWER:
        OnSplitAmount(iParam1, iParam2);
        break;
    case RV_TMES_TRI_UNION_INVENTORY_COMMAND:
        if (!bBusy && iParam1 == 0)
            SplitSelectedStack();
        break;
    default:
        break;
    }
    SetStep(900);
    return true;
}

void RvInterfaceTriUnionTask::EndRequest()
{
    // Asks the server only once, however many errors or clicks follow. The task lives on until the
    // closing notice, and ENDING then keeps OnSessionClosed from adding a second closing text to
    // the one shown here.
    if (Has(ENDING))
        return;
    Post(new RvTaskMessage(TRI_MSG_END_SESSION));
    Set(ENDING);
    SystemMessage(837);
}

void RvInterfaceTriUnionTask::EndTask()
{
    // Only asks the process manager to end this task; the statements after a call still run.
    PostTo(new RvTaskMessage(RV_TMES_END_PROCESS, TYPE_ID, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

void RvInterfaceTriUnionTask::CloseAllWindows()
{
    for (int32_t iWindow : {RV_WINDOW_TRI_UNION, RV_WINDOW_TRI_UNION_REWARD, RV_WINDOW_TRI_UNION_INVENTORY,
                            RV_WINDOW_TRI_UNION_CONFIRM, RV_WINDOW_UNION_PREVIEW}) {
        // The control is looked up by the window's id each time, so windows that are not open are
        // passed over and no handle has to be kept.
        if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(RvUI_InterfaceManager::GetWindow(iWindow)))
            pkWindow->Close(nullptr);
    }
    Set(WINDOWS_OPEN, false);
}

void RvInterfaceTriUnionTask::EndDetailTasks()
{
    // Two kinds of detail are closed in two ways: the partner task stays and is told to hide its
    // window, while the character detail is a process of its own and is ended through the process
    // manager.
    RvTaskManager* pkManager = Manager();
    if (!pkManager)
        return;
    if (pkManager->FindTask(TRI_PARTNER_TASK))
        PostTo(new RvTaskMessage(RV_TMES_DEVIL_DETAIL_SHOW, 0, -1), TRI_PARTNER_TASK);
    if (pkManager->FindTask(TRI_PC_DETAIL_TASK))
        PostTo(new RvTaskMessage(RV_TMES_END_PROCESS, TRI_PC_DETAIL_TASK, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
    // With no detail shown, the next click on a confirmed devil has to open it and not be taken as
    // a second click on the same row.
    lastDetailed = NONE;
}

void RvInterfaceTriUnionTask::OnSessionClosed(int32_t iReason)
{
    // The preview turned the drawing of the field off, so it has to be closed even though the task
    // is about to end.
    if (Has(PREVIEW_SHOWN))
        ClosePreview(true);
    if (Has(SCENE_PLAYING)) {
        // The scene plays to its end first; SceneStep then finds this flag, ends the task and
        // shows the text.
        Set(CLOSE_DURING_SCENE);
        return;
    }
    Post(new RvTaskMessage(RV_TMES_SERVICE_ENDED));
    EndTask();
    // A session that the player left already had its text from EndRequest, so nothing more is
    // shown.
    if (Has(ENDING))
        return;
    if (iReason == 2) {
        SystemMessage(839);
    } else if (iReason == -17 && role == ROLE_HOST) {
        SystemMessage(842);
    } else {
        // HostName still works when the host's entry is gone, because OnParticipantLeft keeps the
        // name.
        SystemMessage(823, HostName().c_str());
    }
}

// ---- session data

void RvInterfaceTriUnionTask::AddParticipantId(int32_t iUnitId)
{
    // Adds an id once and keeps the own unit at the front. Index 0 therefore means the player's
    // own devils, and DetailKey and OnLoyalty count on that. With 7 and 9 listed, the own id 5
    // makes the order 5, 7, 9.
    for (int32_t iListed : order)
        if (iListed == iUnitId)
            return;
    if (iUnitId == OwnUnitId())
        order.insert(order.begin(), iUnitId);
    else
        order.push_back(iUnitId);
}

int32_t RvInterfaceTriUnionTask::GetParticipantId(int iIndex) const
{
    // -1 for an index outside the list; NONE is such an index too, so it can be passed in without
    // a test.
    return iIndex >= 0 && static_cast<size_t>(iIndex) < order.size() ? order[static_cast<size_t>(iIndex)] : -1;
}

uint8_t RvInterfaceTriUnionTask::GetParticipantIndex(int32_t iUnitId) const
{
    // Indices are kept in one byte and NONE is reserved for not found, so the search stops before
    // it would return NONE as a real index.
    for (size_t i = 0; i < order.size() && i < NONE; ++i)
        if (order[i] == iUnitId)
            return static_cast<uint8_t>(i);
    return NONE;
}

bool RvInterfaceTriUnionTask::GetParticipant(int32_t iUnitId, TriUnionParticipant& kOut) const
{
    if (iUnitId <= 0)
        return false;
    const auto kFound = participants.find(iUnitId);
    if (kFound == participants.end())
        return false;
    // The caller gets a copy, which stays as it is when a new list replaces the participant's
    // devils.
    kOut = kFound->second;
    return true;
}

bool RvInterfaceTriUnionTask::GetDevil(int32_t iUnitId, int8_t cRow, TriUnionDevilEntry& kOut) const
{
    const auto kFound = participants.find(iUnitId);
    // The row is a position in the list as this client holds it. Rows move when OnFusionCompleted
    // removes devils, so a row must not be kept across that message.
    if (kFound == participants.end() || cRow < 0 || static_cast<size_t>(cRow) >= kFound->second.devils.size())
        return false;
    kOut = kFound->second.devils[static_cast<size_t>(cRow)];
    return true;
}

bool RvInterfaceTriUnionTask::FindDevil(int32_t iUnitId, int64_t llSerial, TriUnionDevilEntry& kOut) const
{
    const auto kFound = participants.find(iUnitId);
    if (kFound == participants.end())
        return false;
    // The serial identifies a devil across clients, whereas its row may differ, so plans of the
    // server are matched this way.
    for (const TriUnionDevilEntry& kEntry : kFound->second.devils)
        if (kEntry.Serial() == llSerial) {
            kOut = kEntry;
            return true;
        }
    return false;
}

bool RvInterfaceTriUnionTask::IsDevilEligible(int iParticipantIndex, int iRow) const
{
    TriUnionDevilEntry kEntry;
    // The row is passed on as a signed byte. The limit comes before the cast, since 256 would turn
    // into row 0 and pass for a valid one.
    return iRow >= 0 && iRow < 128 &&
           GetDevil(GetParticipantId(iParticipantIndex), static_cast<int8_t>(iRow), kEntry) &&
           kEntry.loyalty > MIN_LOYALTY;
}

bool RvInterfaceTriUnionTask::CanUseForSlot(int iParticipantIndex, int iSlot) const
{
    // Each participant may give one devil. A real devil in another slot rules the participant out,
    // while the slot in question does not count, so its devil can be exchanged. A waiting marker,
    // whose serial is 0, blocks nothing.
    const int32_t iId = GetParticipantId(iParticipantIndex);
    if (iId <= 0)
        return false;
    for (int t = 0; t < SLOTS; ++t)
        if (t != iSlot && slots[t].filled && slots[t].ownerId == iId && slots[t].devil.Serial() != 0)
            return false;
    return true;
}

// Returns the first participant in list order who has no real devil in a slot, or -1 when each has
// one. Since the own unit is listed first, the player's own turn comes before the others.
int RvInterfaceTriUnionTask::FindParticipantWithoutDevil() const
{
    for (size_t i = 0; i < order.size(); ++i) {
        bool bHasDevil = false;
        for (const TriUnionSourceSlot& kSlot : slots)
            if (kSlot.filled && kSlot.ownerId == order[i] && kSlot.devil.Serial() != 0)
                bHasDevil = true;
        if (!bHasDevil)
            return static_cast<int>(i);
    }
    return -1;
}

bool RvInterfaceTriUnionTask::FindNextOpenChoice(int& iSlot, int& iParticipantIndex, int& iRow) const
{
    // Looks for the first slot without any content and pairs it with the first participant without
    // a devil. When it returns false the slot and participant may already have been written, so
    // callers must use them only on true.
    iSlot = -1;
    for (int t = 0; t < SLOTS && iSlot < 0; ++t)
        if (!slots[t].filled)
            iSlot = t;
    iParticipantIndex = FindParticipantWithoutDevil();
    if (iSlot < 0 || iParticipantIndex < 0)
        return false;
    // Row 0 is the fallback when none of the first ten devils has enough loyalty. For example,
    // with the first two at or below the limit and the third above it, the result is row 2.
    iRow = 0;
    const auto kFound = participants.find(GetParticipantId(iParticipantIndex));
    if (kFound != participants.end())
        for (size_t r = 0; r < kFound->second.devils.size() && r < 10; ++r)
            if (kFound->second.devils[r].loyalty > MIN_LOYALTY) {
                iRow = static_cast<int>(r);
                break;
            }
    return true;
}

bool RvInterfaceTriUnionTask::AllSlotsFilled() const
{
    // A slot with a waiting marker is filled but has serial 0, and does not count: results are
    // worked out only from three real devils.
    for (const TriUnionSourceSlot& kSlot : slots)
        if (!kSlot.filled || kSlot.devil.Serial() == 0)
            return false;
    return true;
}

// Writes a slot in one of two forms. A waiting marker names the participant whose devil is
// expected, has no devil serial and shows image id -1; a real entry copies the devil from the
// participant's list. Both count as filled, so code that needs a devil must test the serial too.
bool RvInterfaceTriUnionTask::SetSlot(int iSlot, int32_t iUnitId, int iRow, bool bWaiting)
{
    if (iSlot < 0 || iSlot >= SLOTS)
        return false;
    TriUnionSourceSlot& kSlot = slots[iSlot];
    // The slot is emptied before the checks, so a row that does not exist leaves it empty and not
    // with its old devil.
    kSlot = TriUnionSourceSlot();
    kSlot.role = iSlot == 0 ? 1 : 2;
    if (bWaiting) {
        kSlot.devil.imageId = static_cast<uint32_t>(-1);
    } else if (iRow < 0 || iRow >= 128 || !GetDevil(iUnitId, static_cast<int8_t>(iRow), kSlot.devil)) {
        return false;
    }
    kSlot.ownerId = iUnitId;
    // The devil's row is kept so that choosing the slot again can mark the same line in the
    // candidate list.
    kSlot.row = static_cast<uint8_t>(iRow < 0 ? 0 : iRow);
    kSlot.filled = 1;
    return true;
}

bool RvInterfaceTriUnionTask::FindOwnedItem(int64_t llSerial, RvItemRecord& kOut) const
{
    const RvUnitStatus* pkStatus = PlayerStatus();
    if (!pkStatus)
        return false;
    // The bag is keyed by place, so a search by serial has to look at its items one by one.
    for (const auto& kItem : pkStatus->m_items)
        if (kItem.second.m_objectId == llSerial) {
            kOut = kItem.second;
            return true;
        }
    return false;
}

bool RvInterfaceTriUnionTask::FindOwnedItemByPlace(int iPlace, RvItemRecord& kOut) const
{
    const RvUnitStatus* pkStatus = PlayerStatus();
    // The bag has places 0 to 49. Callers use a place as an index into inventoryAvailable after
    // this method succeeded, so the limit here protects that access as well.
    if (!pkStatus || iPlace < 0 || iPlace >= 50)
        return false;
    const auto kItem = pkStatus->m_items.find(iPlace);
    if (kItem == pkStatus->m_items.end())
        return false;
    kOut = kItem->second;
    return true;
}

bool RvInterfaceTriUnionTask::BuildResultEntry(int32_t iDevilId, TriUnionResultEntry& kOut) const
{
    // The entry is reset first, so on false the caller holds an empty one. Status, kind, success
    // rate, cost and loyalty bonus are not in the tables and stay at their defaults until the
    // caller sets them.
    kOut = TriUnionResultEntry();
    const RvGameInfoTask* pkInfo = TriGameInfo(Manager());
    const RvDevilDataRecord* pkDevil = pkInfo ? pkInfo->GetDevilData(iDevilId) : nullptr;
    if (!pkDevil)
        return false;
    kOut.devil.devilId = static_cast<uint32_t>(iDevilId);
    kOut.devil.level = pkDevil->Get<uint8_t>(RvDevilField::LEVEL);
    TriFillFromTables(*pkInfo, *pkDevil, kOut.devil);
    kOut.rateByte = pkDevil->Get<uint8_t>(RvDevilField::DIFFICULTY);
    return true;
}

bool RvInterfaceTriUnionTask::BuildOwnParticipant()
{
    // Makes the own entry from the player's data and announces it to the server. It must not run
    // before all devils have their data, which is why its callers test PARTNER_DATA_READY first.
    // Loyalty is not known here and is filled in by OnLoyalty.
    RvPlayerData* pkData = PlayerData();
    const RvUnitStatus* pkStatus = PlayerStatus();
    const RvGameInfoTask* pkInfo = TriGameInfo(Manager());
    if (!pkData || !pkStatus || !pkInfo)
        return false;
    TriUnionParticipant kOwn;
    kOwn.unitId = OwnUnitId();
    TriCopy(kOwn.name, pkStatus->m_name);
    kOwn.level = pkStatus->m_level;
    const auto kExpert = pkData->m_experts.find(TRI_EXPERT_CLASS);
    kOwn.expertValue = kExpert != pkData->m_experts.end() ? kExpert->second.m_points : 0;
    kOwn.role = role;
    // Devils without complete data get no row but are still counted, so the total shows what the
    // player has with them.
    int32_t iWithoutData = 0;
    for (const auto& kPartner : pkData->m_devils) {
        const RvUnitData* pkDevil = kPartner.second;
        if (!pkDevil || !pkDevil->m_status || !pkDevil->m_devilInfo || !pkDevil->m_partnerInfo) {
            ++iWithoutData;
            continue;
        }
        const RvDevilDataRecord* pkRecord = pkInfo->GetDevilData(pkDevil->m_devilInfo->m_devilId);
        // A devil missing from the tables stops the whole entry, and the callers then end the
        // session; a devil list from another player merely skips such a devil.
        if (!pkRecord) {
            NiLogMessage(TRI_LOG, "RvInterfaceTriUnionTask::BuildOwnParticipant Error! (devil %d)\n",
                         pkDevil->m_devilInfo->m_devilId);
            return false;
        }
        const RvUnitStatus& kDevilStatus = *pkDevil->m_status;
        // Devils that cannot take part are left out of the list altogether and out of the count as
        // well, unlike those whose loyalty is too low, which are listed but not selectable.
        if (kDevilStatus.m_state == 6 || kDevilStatus.m_maxHp == 0 || kDevilStatus.HasStatusEffect801() ||
            (pkRecord->Get<uint8_t>(RvDevilField::UNION_FLAGS) & 1u) != 0)
            continue;
        TriUnionDevilEntry kEntry;
        kEntry.SetSerial(pkDevil->m_partnerInfo->m_objectId);
        kEntry.devilId = static_cast<uint32_t>(pkDevil->m_devilInfo->m_devilId);
        TriFillFromTables(*pkInfo, *pkRecord, kEntry);
        // Comes after the table data, because it replaces the table's name with the devil's own.
        TriCopy(kEntry.name, kDevilStatus.m_name);
        kEntry.level = static_cast<uint8_t>(kDevilStatus.m_level);
        int s = 0;
        for (int32_t iSkill : pkDevil->m_devilInfo->m_skillList)
            if (s < TriUnionDevilEntry::SKILLS && pkInfo->GetSkillData(iSkill))
                kEntry.skillIds[s++] = static_cast<uint32_t>(iSkill);
        // The key in the player's devil map is kept for DetailKey, since rows and map keys differ
        // once a devil has been left out.
        kEntry.partnerSlot = static_cast<uint32_t>(kPartner.first);
        kOwn.devils.push_back(kEntry);
    }
    // With three devils listed and one without data the count is 4.
    kOwn.devilCount = static_cast<int32_t>(kOwn.devils.size()) + iWithoutData;
    AddParticipantId(kOwn.unitId);
    participants[kOwn.unitId] = kOwn;
    // Sent last, when the entry is complete, because the server takes it as the sign to open or
    // join the session.
    Post(new RvTaskMessage(TRI_MSG_OWN_DEVILS_READY));
    return true;
}

void RvInterfaceTriUnionTask::OnDevilList(const RvTaskMessage& kMessage)
{
    // Replaces one participant's list with what the server sent. The message has no name, so the
    // unit has to be known in the world; otherwise the list is dropped and the participant stays
    // unlisted.
    const RvTaskMessage522* pkList = dynamic_cast<const RvTaskMessage522*>(&kMessage);
    if (!pkList || pkList->m_ownerId < 0)
        return;
    const RvGameInfoTask* pkInfo = TriGameInfo(Manager());
    const RvUnitInfo* pkUnits = RvUnitInfo::Find();
    const RvBaseUnit* pkUnit = pkUnits ? pkUnits->FindUnit(pkList->m_ownerId) : nullptr;
    const RvUnitData* pkUnitData = pkUnit ? pkUnit->GetUnitData() : nullptr;
    if (!pkInfo || !pkUnitData || !pkUnitData->m_status) {
        NiLogMessage(TRI_LOG, "RvInterfaceTriUnionTask::OnDevilList> no name of unit %d\n", pkList->m_ownerId);
        return;
    }
    AddParticipantId(pkList->m_ownerId);
    // A new participant's entry is made here, and a known one is written over in place.
    TriUnionParticipant& kParticipant = participants[pkList->m_ownerId];
    kParticipant.unitId = pkList->m_ownerId;
    TriCopy(kParticipant.name, pkUnitData->m_status->m_name);
    kParticipant.level = pkUnitData->m_status->m_level;
    kParticipant.role = pkList->m_ownerId == hostId ? 1 : 0;
    kParticipant.expertValue = pkList->m_value;
    // Counts all devils received, including those skipped below for want of a record, so it can be
    // larger than the number of rows.
    kParticipant.devilCount = static_cast<int32_t>(pkList->m_devils.size());
    kParticipant.devils.clear();
    for (const RvFusionDevilEntry& kReceived : pkList->m_devils) {
        const RvDevilDataRecord* pkRecord = pkInfo->GetDevilData(static_cast<int32_t>(kReceived.m_devilId));
        if (!pkRecord)
            continue;
        TriUnionDevilEntry kEntry;
        kEntry.SetSerial(kReceived.m_devilObjectId);
        kEntry.devilId = kReceived.m_devilId;
        kEntry.level = static_cast<uint8_t>(kReceived.m_value);
        kEntry.loyalty = kReceived.m_value2;
        TriFillFromTables(*pkInfo, *pkRecord, kEntry);
        int s = 0;
        for (int32_t iSkill : kReceived.m_skillIds)
            if (iSkill > 0 && s < TriUnionDevilEntry::SKILLS && pkInfo->GetSkillData(iSkill))
                kEntry.skillIds[s++] = static_cast<uint32_t>(iSkill);
        kParticipant.devils.push_back(kEntry);
    }
    // Lists that arrive before the windows are open are only stored; opening the windows draws
    // them.
    if (Has(WINDOWS_OPEN)) {
        DrawParticipants();
        DrawCandidates();
    }
    // The host's own list brings no joining text.
    if (pkList->m_ownerId != hostId)
        SystemMessage(831, kParticipant.name);
}

void RvInterfaceTriUnionTask::OnLoyalty(const RvTaskMessage& kMessage)
{
    // Loyalty comes apart from the rest of the own devils and is matched by serial. Values for
    // devils that were left out of the list find no entry and are ignored.
    const RvTaskMessage535* pkLoyalty = dynamic_cast<const RvTaskMessage535*>(&kMessage);
    auto kOwn = participants.find(OwnUnitId());
    if (!pkLoyalty || kOwn == participants.end())
        return;
    for (const RvFusionDevilValue& kValue : pkLoyalty->m_entries)
        for (TriUnionDevilEntry& kEntry : kOwn->second.devils)
            if (kEntry.Serial() == kValue.m_devilObjectId)
                kEntry.loyalty = kValue.m_value;
    // Index 0 is the player, so the candidate list needs drawing again only when it shows the own
    // devils.
    if (Has(WINDOWS_OPEN) && selectedParticipant == 0)
        DrawCandidates();
}

// ---- the selection windows

RvUI_Window_TriUnion* RvInterfaceTriUnionTask::SelectionWindow() const
{
    // Null while the window is closed or not of this class. The drawing methods test this and can
    // therefore be called in any phase.
    return KvUI_Cast<RvUI_Window_TriUnion>(
        KvUI_GFCManager::GetCtrl(RvUI_InterfaceManager::GetWindow(RV_WINDOW_TRI_UNION)));
}

// Turns a result into what the window shows. DrawSlot passes source devils through it as well, to
// get the same texts and alignment class.
TriUnionResultView RvInterfaceTriUnionTask::ResultView(const TriUnionResultEntry& kEntry) const
{
    TriUnionResultView kView;
    kView.imageId = static_cast<int32_t>(kEntry.devil.imageId);
    kView.alignment = TriAlignmentClass(kEntry.devil.alignment);
    TriCopy(kView.firstText, kEntry.devil.name);
    TriCopy(kView.secondText, kEntry.devil.raceText);
    kView.level = kEntry.devil.level;
    kView.successRate = static_cast<int32_t>(kEntry.successRate);
    kView.cost = kEntry.cost;
    return kView;
}

void RvInterfaceTriUnionTask::DrawParticipants()
{
    RvUI_Window_TriUnion* pkWindow = SelectionWindow();
    if (!pkWindow)
        return;
    std::vector<TriUnionParticipantView> kRows;
    // One bit per participant in words of 32 bits, with one word to spare: three participants give
    // 34 / 32 + 1 = 2 words.
    std::vector<uint32_t> kMarks((order.size() + 31) / 32 + 1, 0u);
    for (size_t i = 0; i < order.size(); ++i) {
        const auto kFound = participants.find(order[i]);
        if (kFound == participants.end())
            continue;
        TriUnionParticipantView kRow;
        kRow.badgeKind = kFound->second.role;
        TriCopy(kRow.name, kFound->second.name);
        kRow.level = kFound->second.level;
        kRows.push_back(kRow);
        // A participant is marked when selected, or when a devil of theirs stands in a slot other
        // than the selected one. The selected slot is left out because its devil may still be
        // exchanged.
        bool bMarked = i == selectedParticipant;
        for (int t = 0; t < SLOTS; ++t)
            if (t != selectedSlot && slots[t].filled && slots[t].ownerId == order[i] && slots[t].devil.Serial() != 0)
                bMarked = true;
        // Participant 33 has bit 1 of word 1.
        if (bMarked)
            kMarks[i / 32] |= 1u << (i % 32);
    }
    pkWindow->SetParticipants(kRows);
    pkWindow->SetParticipantMarks(static_cast<int32_t>(kRows.size()), kMarks);
}

void RvInterfaceTriUnionTask::DrawCandidates()
{
    RvUI_Window_TriUnion* pkWindow = SelectionWindow();
    if (!pkWindow)
        return;
    const auto kFound = participants.find(GetParticipantId(selectedParticipant));
    std::vector<TriUnionCandidateView> kRows;
    if (kFound != participants.end())
        for (const TriUnionDevilEntry& kEntry : kFound->second.devils) {
            TriUnionCandidateView kRow;
            kRow.imageId = static_cast<int32_t>(kEntry.imageId);
            kRow.alignment = TriAlignmentClass(kEntry.alignment);
            TriCopy(kRow.firstText, kEntry.name);
            TriCopy(kRow.secondText, kEntry.raceText);
            kRow.level = kEntry.level;
            // Loyalty has to be above the limit, so a devil exactly at it is shown but cannot be
            // chosen. OnDevilChosen makes the same test before it takes a devil.
            kRow.selectable = kEntry.loyalty > MIN_LOYALTY ? 1 : 0;
            kRows.push_back(kRow);
        }
    // An unknown participant clears the list and its title instead of leaving the previous one's
    // devils on show.
    pkWindow->SetCandidates(kFound != participants.end() ? kFound->second.name : "", kRows);
    // Setting the list comes first, as the mark belongs to a row of the new list.
    if (selectedRow != NONE)
        pkWindow->SelectCandidate(selectedRow);
}

void RvInterfaceTriUnionTask::DrawSlot(int iSlot)
{
    RvUI_Window_TriUnion* pkWindow = SelectionWindow();
    if (!pkWindow || iSlot < 0 || iSlot >= SLOTS)
        return;
    // A slot is drawn in three forms: empty, waiting with only its owner's name and role, or with
    // its devil. The owner's entry is needed for the last two, so a slot whose owner has gone is
    // shown as empty.
    const TriUnionSourceSlot& kSlot = slots[iSlot];
    const auto kOwner = participants.find(kSlot.ownerId);
    if (!kSlot.filled || kOwner == participants.end()) {
        pkWindow->ResetSourceSlot(iSlot, nullptr, 0);
        return;
    }
    pkWindow->ResetSourceSlot(iSlot, kOwner->second.name, kOwner->second.role);
    if (kSlot.devil.Serial() == 0)
        return;
    // A source devil has no success rate of its own, so it is wrapped in a result entry with the
    // rate set to 0 before it goes through ResultView.
    TriUnionResultEntry kEntry;
    kEntry.devil = kSlot.devil;
    kEntry.successRate = 0;
    pkWindow->SetSourceDevil(iSlot, ResultView(kEntry));
}

void RvInterfaceTriUnionTask::DrawResults()
{
    RvUI_Window_TriUnion* pkWindow = SelectionWindow();
    if (!pkWindow)
        return;
    // Drawing no results has to clear the pane, or the result of an earlier choice would stay
    // visible.
    if (results.empty()) {
        pkWindow->SetResultDevil(0, TriUnionResultView());
        return;
    }
    for (size_t i = 0; i < results.size() && i < 2; ++i)
        pkWindow->SetResultDevil(static_cast<int32_t>(i), ResultView(results[i]));
}

bool RvInterfaceTriUnionTask::OpenSelectionWindows(bool bWaitingMarker)
{
    // Opens the window or brings the existing one up to date. The first opening passes true to put
    // a waiting marker into the selected slot; RefreshSelectionWindows passes false and leaves the
    // slots as the player filled them.
    int32_t iHandle = RvUI_InterfaceManager::GetWindow(RV_WINDOW_TRI_UNION);
    if (!iHandle)
        iHandle = RvUI_InterfaceManager::CreateWindow(RV_WINDOW_TRI_UNION, nullptr, nullptr, true);
    RvUI_Window_TriUnion* pkWindow = SelectionWindow();
    if (!pkWindow) {
        NiLogMessage(TRI_LOG, "RvInterfaceTriUnionTask::OpenSelectionWindows Error!\n");
        return false;
    }
    pkWindow->OnRestore(nullptr, nullptr);
    // A slot that already has content is left alone, so reopening never throws a chosen devil
    // away.
    if (bWaitingMarker && !slots[selectedSlot].filled)
        SetSlot(selectedSlot, GetParticipantId(selectedParticipant), 0, true);
    selectedParticipantId = GetParticipantId(selectedParticipant);
    pkWindow->SelectSourceSlot(selectedSlot);
    pkWindow->SelectResult(selectedResult);
    if (const RvUnitStatus* pkStatus = PlayerStatus())
        pkWindow->SetAmounts(pkStatus->m_itemCount799, pkStatus->m_itemCount800);
    DrawParticipants();
    DrawCandidates();
    for (int t = 0; t < SLOTS; ++t)
        DrawSlot(t);
    return true;
}

void RvInterfaceTriUnionTask::RefreshSelectionWindows()
{
    // Callers coming back from a preview, a scene or a cancelled plan set WINDOWS_OPEN first;
    // without it this method would leave the screen as it is.
    if (!Has(PARTNER_DATA_READY) || !Has(WINDOWS_OPEN))
        return;
    if (!OpenSelectionWindows(false))
        return;
    const TriUnionSourceSlot& kSelected = slots[selectedSlot];
    if (kSelected.filled) {
        // Participant and row follow the selected slot, so that list and slot agree again after
        // the indices may have changed. A waiting marker has no row of its own, and the current
        // one is kept.
        const uint8_t ucIndex = GetParticipantIndex(kSelected.ownerId);
        if (ucIndex != NONE)
            selectedParticipant = ucIndex;
        selectedRow = kSelected.devil.Serial() != 0 ? kSelected.row : selectedRow;
    }
    DrawParticipants();
    DrawCandidates();
    DrawResults();
    // Only the host can start the fusion, so the button is left untouched in a guest's window.
    // Status 0 of the first result switches it on.
    if (role == ROLE_HOST)
        if (RvUI_Window_TriUnion* pkWindow = SelectionWindow())
            pkWindow->SetFuseReady(!results.empty() && results[0].status == 0 ? 1 : 0);
}

// ---- the commands of window 332

void RvInterfaceTriUnionTask::OnCommand(int32_t iValue, int32_t iKind)
{
    // The group says which part of the window was used and the value which button or row in it.
    // BUSY has been tested by RecvMsg already.
    switch (iKind) {
    case rvui_triunion::GROUP_BOTTOM:
        if (iValue == 0) {
            // The same button opens and closes the character detail, depending on whether its task
            // exists.
            RvTaskManager* pkManager = Manager();
            if (pkManager && pkManager->FindTask(TRI_PC_DETAIL_TASK))
                PostTo(new RvTaskMessage(RV_TMES_END_PROCESS, TRI_PC_DETAIL_TASK, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
            else
                PostTo(new RvTaskMessage(RV_TMES_OPEN_PROCESS, RV_INTERFACE_DETAIL_PC, 0),
                       RV_TASK_TYPE_GAME_PROC_MANAGER);
        } else if (iValue == 1) {
            ToggleDevilDetail(selectedRow, selectedParticipant);
        } else if (iValue == 2) {
            EndRequest();
        }
        break;
    case rvui_triunion::GROUP_CANDIDATE:
        OnDevilChosen(iValue);
        break;
    case rvui_triunion::GROUP_SOURCE_SLOT:
        OnSlotChosen(iValue);
        break;
    case rvui_triunion::GROUP_RESULT_PANE:
        previewRow = static_cast<uint8_t>(iValue);
        // Cleared so that closing this preview leads back to the selection windows. With the flag
        // set, OnFade would open the reward windows instead.
        Set(REWARD_PHASE, false);
        Post(new RvTaskMessage(RV_TMES_FADE_OUT, 500, 0));
        // The preview is not shown here but in OnFade, when the screen has gone dark.
        Set(PREVIEW_REQUESTED);
        break;
    case rvui_triunion::GROUP_RESULT_BUTTON:
        if (iValue >= 0 && static_cast<size_t>(iValue) < results.size()) {
            // A result chosen here is the one that OnFusionReply keeps as the confirmed result.
            selectedResult = static_cast<uint8_t>(iValue);
            if (role == ROLE_HOST)
                if (RvUI_Window_TriUnion* pkWindow = SelectionWindow())
                    pkWindow->SetFuseReady(results[static_cast<size_t>(iValue)].status == 0 ? 1 : 0);
        }
        break;
    case rvui_triunion::GROUP_FUSE:
        OnFuse();
        break;
    case rvui_triunion::GROUP_PARTICIPANT:
        OnParticipantChosen(iValue);
        break;
    default:
        break;
    }
}

void RvInterfaceTriUnionTask::OnDevilChosen(int iRow)
{
    // Puts the clicked devil into the selected slot, then moves on to the next open slot and
    // participant, and works out the results once all three slots hold a devil. A host who fills
    // slot 0 is led to slot 1 and to the first participant who has no devil in place yet.
    TriUnionDevilEntry kEntry;
    const int32_t iOwner = GetParticipantId(selectedParticipant);
    if (iRow < 0 || iRow >= 128 || !GetDevil(iOwner, static_cast<int8_t>(iRow), kEntry))
        return;
    if (kEntry.loyalty <= MIN_LOYALTY) {
        SystemMessage(820);
        return;
    }
    // The participant already has a devil in another slot. Choosing again for the same slot passes
    // this test and simply replaces the devil.
    if (!CanUseForSlot(selectedParticipant, selectedSlot)) {
        SystemMessage(838);
        return;
    }
    selectedRow = static_cast<uint8_t>(iRow);
    SetSlot(selectedSlot, iOwner, iRow, false);
    DrawSlot(selectedSlot);
    // An open detail window follows the choice; the selected participant must not be moved on
    // before this call.
    RefreshDetail(iRow, selectedParticipant);
    int iSlot = 0;
    int iParticipant = 0;
    int iNextRow = 0;
    if (FindNextOpenChoice(iSlot, iParticipant, iNextRow)) {
        selectedSlot = static_cast<uint8_t>(iSlot);
        selectedParticipant = static_cast<uint8_t>(iParticipant);
        selectedRow = static_cast<uint8_t>(iNextRow);
        // The next slot gets a waiting marker with its owner's name before any devil is chosen for
        // it.
        SetSlot(iSlot, GetParticipantId(iParticipant), 0, true);
        DrawSlot(iSlot);
        if (RvUI_Window_TriUnion* pkWindow = SelectionWindow())
            pkWindow->SelectSourceSlot(iSlot);
    }
    DrawParticipants();
    DrawCandidates();
    // Also reached when a devil was exchanged in a complete set, so the results always belong to
    // the three devils shown.
    if (AllSlotsFilled()) {
        CalculateResults();
        DrawResults();
        // Both choices go back to the first result, since an index from an earlier calculation may
        // lie beyond the new list.
        selectedResult = 0;
        previewRow = 0;
        if (RvUI_Window_TriUnion* pkWindow = SelectionWindow())
            pkWindow->SelectResult(0);
    }
}

void RvInterfaceTriUnionTask::OnSlotChosen(int iSlot)
{
    // Selects a slot and makes the participant list fit it: a slot with a devil selects that
    // devil's owner and row, and another one is given to a participant who has no devil in place.
    if (iSlot < 0 || iSlot >= SLOTS)
        return;
    RvUI_Window_TriUnion* pkWindow = SelectionWindow();
    // Slot 0 has to be filled first; until then a click on another slot leads back to it.
    if (!slots[0].filled || slots[0].devil.Serial() == 0)
        iSlot = 0;
    // Old waiting markers in slots 1 and 2 are removed first, so that at most the slot now chosen
    // waits for a devil.
    for (int t = 1; t < SLOTS; ++t)
        if (slots[t].filled && slots[t].devil.Serial() == 0) {
            slots[t] = TriUnionSourceSlot();
            slots[t].role = 2;
            DrawSlot(t);
        }
    selectedSlot = static_cast<uint8_t>(iSlot);
    TriUnionSourceSlot& kSlot = slots[iSlot];
    if (kSlot.filled && kSlot.devil.Serial() != 0) {
        const uint8_t ucIndex = GetParticipantIndex(kSlot.ownerId);
        if (ucIndex != NONE)
            selectedParticipant = ucIndex;
        selectedRow = kSlot.row;
    } else {
        // In order of preference: a participant who has no devil in place, then the selected one
        // if allowed for this slot, and otherwise the slot stays empty with only its role.
        const int iFree = FindParticipantWithoutDevil();
        if (iFree >= 0) {
            selectedParticipant = static_cast<uint8_t>(iFree);
            selectedRow = 0;
            SetSlot(iSlot, GetParticipantId(iFree), 0, true);
        } else if (CanUseForSlot(selectedParticipant, iSlot)) {
            SetSlot(iSlot, GetParticipantId(selectedParticipant), 0, true);
        } else {
            kSlot = TriUnionSourceSlot();
            kSlot.role = iSlot == 0 ? 1 : 2;
        }
    }
    DrawSlot(iSlot);
    if (pkWindow)
        pkWindow->SelectSourceSlot(iSlot);
    DrawParticipants();
    DrawCandidates();
    // kSlot refers to the array element, so this sees what SetSlot wrote above; a waiting marker
    // has no devil to show and is passed over.
    if (kSlot.filled && kSlot.devil.Serial() != 0)
        RefreshDetail(kSlot.row, selectedParticipant);
}

void RvInterfaceTriUnionTask::OnParticipantChosen(int iIndex)
{
    // Ids of 0 or less mean that the index is not in the list.
    if (GetParticipantId(iIndex) <= 0)
        return;
    selectedParticipant = static_cast<uint8_t>(iIndex);
    selectedParticipantId = GetParticipantId(iIndex);
    const int32_t iId = selectedParticipantId;
    // If the participant already has a devil in a slot, that slot and row become the selected
    // ones, so the next click exchanges the devil instead of being refused.
    for (int t = 0; t < SLOTS; ++t)
        if (slots[t].filled && slots[t].ownerId == iId && slots[t].devil.Serial() != 0) {
            selectedSlot = static_cast<uint8_t>(t);
            selectedRow = slots[t].row;
            if (RvUI_Window_TriUnion* pkWindow = SelectionWindow())
                pkWindow->SelectSourceSlot(t);
        }
    // Otherwise the participant takes over the selected slot as a waiting marker, but only where
    // no real devil stands.
    if (CanUseForSlot(iIndex, selectedSlot) &&
        (!slots[selectedSlot].filled || slots[selectedSlot].devil.Serial() == 0)) {
        SetSlot(selectedSlot, iId, 0, true);
        DrawSlot(selectedSlot);
    }
    DrawParticipants();
    DrawCandidates();
}

void RvInterfaceTriUnionTask::OnFuse()
{
    // Repeats the conditions of the button, which may have been switched on from an earlier state.
    if (role != ROLE_HOST || results.empty() || results[0].status != 0)
        return;
    const RvUnitStatus* pkStatus = PlayerStatus();
    // Checked against the present amount, as the player may have spent some since the results were
    // worked out.
    if (!pkStatus || pkStatus->m_itemCount799 < results[0].cost) {
        SystemMessage(827);
        return;
    }
    RvTaskMessage513* pkRequest = new RvTaskMessage513();
    // Each slot is sent as its owner's unit id and the devil's serial, both of which mean the same
    // on all clients; rows do not.
    for (int t = 0; t < SLOTS; ++t) {
        pkRequest->m_selections[t].m_kind = 0;
        pkRequest->m_selections[t].m_value = slots[t].ownerId;
        pkRequest->m_selections[t].m_devilId = slots[t].devil.Serial();
    }
    // Tells the server that the shown result came from the special rule.
    pkRequest->m_optionFlag = Has(SPECIAL_RESULT) ? 1 : 0;
    Post(pkRequest);
    // Taken back in OnFusionReply, whether the server accepted or not.
    Set(FUSION_REQUESTED);
}

bool RvInterfaceTriUnionTask::DetailKey(int iRow, int iParticipantIndex, int32_t& iKey, int32_t& iKind)
{
    // Makes the key and kind under which the detail window finds a devil. Own devils use their map
    // key with kind 0, and the window can read them from the player's data. The others use kind 4
    // and need detailUnit, which is built here before the key is given out.
    iKind = 4;
    if (iParticipantIndex == 0) {
        TriUnionDevilEntry kEntry;
        if (iRow < 0 || iRow >= 128 || !GetDevil(OwnUnitId(), static_cast<int8_t>(iRow), kEntry))
            return false;
        iKey = static_cast<int32_t>(kEntry.partnerSlot);
        iKind = 0;
    } else if (iParticipantIndex > 0) {
        if (!BuildDetailUnit(0, iParticipantIndex, iRow))
            return false;
        // Row 3 of participant 2 gets key 23.
        iKey = iRow + 10 * iParticipantIndex;
    } else {
        // A negative participant index stands for the confirmed slots, where the row is the slot
        // number: slot 1 gets key 51.
        if (!BuildDetailUnit(2, iRow, 0))
            return false;
        iKey = 50 + iRow;
    }
    return true;
}

void RvInterfaceTriUnionTask::ToggleDevilDetail(int iRow, int iParticipantIndex)
{
    RvTaskManager* pkManager = Manager();
    // With the partner task there, the call only hides the detail, whichever devil it shows.
    // Callers who want to switch to another devil use RefreshDetail.
    if (pkManager && pkManager->FindTask(TRI_PARTNER_TASK)) {
        PostTo(new RvTaskMessage(RV_TMES_DEVIL_DETAIL_SHOW, 0, -1), TRI_PARTNER_TASK);
        lastDetailed = NONE;
        return;
    }
    int32_t iKey = 0;
    int32_t iKind = 0;
    if (!DetailKey(iRow, iParticipantIndex, iKey, iKind))
        return;
    PostTo(new RvProcRequestMessage(RV_INTERFACE_NAKAMA, iKey, iKind, 0, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
    // Remembered so that OnAgreementCommand can tell a second click on the same row from a click
    // on another.
    lastDetailed = static_cast<uint8_t>(iRow);
}

// ---- results

bool RvInterfaceTriUnionTask::SetUpCalculator()
{
    // Gives the calculator what depends on the player: level, money, expert classes, fusion
    // skills, flags and alignment. These change with a fusion, so AfterScene calls it again before
    // the next selection.
    const RvPlayerData* pkData = PlayerData();
    const RvUnitStatus* pkStatus = PlayerStatus();
    if (!pkData || !pkStatus) {
        NiLogMessage(TRI_LOG, "RvInterfaceTriUnionTask::SetUpCalculator Error!\n");
        return false;
    }
    int32_t aiClass[2] = {0, 0};
    int32_t aiRank[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        const auto kExpert = pkData->m_experts.find(17 + i);
        if (kExpert != pkData->m_experts.end()) {
            // Points hold class and rank in their decimal digits: 345678 points give class 3 and
            // rank 4. An expert entry that is missing counts as class 0, rank 0.
            aiClass[i] = kExpert->second.m_points / 100000;
            aiRank[i] = (kExpert->second.m_points / 10000) % 10;
        }
    }
    uint8_t aucSkills[UnionRules::SKILL_SET_BYTES] = {};
    for (const auto& kSkill : pkData->m_skills) {
        // Fusion skills become one bit each, counted from the first fusion skill: the skill 10
        // above it sets bit 2 of byte 1. Skills outside the range are not fusion skills and are
        // skipped.
        const int32_t iBit = static_cast<int32_t>(kSkill.first) - UnionRules::FIRST_FUSION_SKILL;
        if (iBit >= 0 && iBit < UnionRules::SKILL_SET_BYTES * 8)
            aucSkills[iBit / 8] = static_cast<uint8_t>(aucSkills[iBit / 8] | (1u << (iBit % 8)));
    }
    // The amount is handed over as an unsigned number, so a negative one is raised to 0 first;
    // otherwise it would turn into a huge sum. A negative return value means failure.
    return calculator.SetPlayer(static_cast<uint8_t>(pkStatus->m_level),
                                static_cast<uint32_t>(pkStatus->m_itemCount799 < 0 ? 0 : pkStatus->m_itemCount799),
                                aiClass[0], aiRank[0], aiClass[1], aiRank[1], aucSkills, pkData->m_flagSet,
                                pkStatus->m_alignment, 1) >= 0;
}

bool RvInterfaceTriUnionTask::CalculateResults()
{
    // Works out the result for the three chosen devils, first by the normal and then by the
    // special rule, and keeps at most one. False means that data was missing; no possible result
    // is a normal outcome and returns true.
    results.clear();
    previews.clear();
    Set(SPECIAL_RESULT, false);
    // The moon phase is read for each calculation, since it goes on changing while the windows are
    // open.
    calculator.SetMoonPhase(static_cast<int32_t>(GetMoonPhase()));
    const int32_t iOwn = OwnUnitId();
    int iRunning = 0;
    for (int t = 0; t < SLOTS; ++t) {
        const auto kOwner = participants.find(slots[t].ownerId);
        if (kOwner == participants.end())
            continue;
        // The own expert values are known from SetPlayer, so only the other owners are passed,
        // numbered 0 and 1 in slot order and not by slot.
        if (kOwner->first != iOwn) {
            const int32_t iValue = kOwner->second.expertValue;
            calculator.SetParticipant(iRunning++, iValue / 100000, (iValue / 10000) % 10);
        }
        int32_t aiSkills[TriUnionDevilEntry::SKILLS];
        for (int s = 0; s < TriUnionDevilEntry::SKILLS; ++s)
            aiSkills[s] = static_cast<int32_t>(slots[t].devil.skillIds[s]);
        calculator.SetSlot(t, static_cast<int32_t>(slots[t].devil.devilId), slots[t].devil.level, aiSkills,
                           slots[t].devil.loyalty);
    }
    // The second pass uses the special rule. The result is reset before each pass, so that the
    // second one cannot be read from the values of the first.
    for (int iSpecial = 0; iSpecial < 2; ++iSpecial) {
        calculator.ResetResult();
        const int32_t iStatus = calculator.Calculate(iSpecial == 1, true);
        // This rule gives nothing; a result found by the normal rule stays in the list.
        if (iStatus == UnionCalculator::STATUS_NONE || iStatus == UnionCalculator::STATUS_NO_RESULT)
            continue;
        const RvDevilDataRecord* pkRecord = nullptr;
        int32_t iDevilId = 0;
        TriUnionResultEntry kEntry;
        if (!calculator.GetResult(pkRecord, iDevilId) || !BuildResultEntry(iDevilId, kEntry)) {
            NiLogMessage(TRI_LOG, "RvInterfaceTriUnionTask::CalculateResults Error!\n");
            return false;
        }
        // The status stays with the result even when money or level is lacking. Such a result is
        // still shown, and only status 0 switches the fuse button on.
        kEntry.status = static_cast<uint32_t>(iStatus);
        kEntry.resultKind = static_cast<uint32_t>(calculator.GetResultKind());
        kEntry.successRate = static_cast<uint32_t>(calculator.GetSuccessRate(0));
        kEntry.cost = calculator.GetCost();
        kEntry.loyaltyBonus = static_cast<uint32_t>(calculator.GetLoyaltyBonus());
        RvUnitDataPtr spUnit = pkRecord
                                   ? BuildPreviewUnit(*pkRecord, -1, nullptr, 0xFFFF, &calculator.GetInheritRates())
                                   : RvUnitDataPtr();
        FusionPreviewRecord kPreview{};
        // Result and preview are added together, so the same index fits both lists; ShowPreview
        // depends on that.
        if (!spUnit || !BuildPreviewRecord(kPreview, *spUnit, *pkRecord)) {
            NiLogMessage(TRI_LOG, "RvInterfaceTriUnionTask::BuildPreviewRecord Error!\n");
            return false;
        }
        // The special rule's result replaces the normal one.
        results.clear();
        previews.clear();
        results.push_back(kEntry);
        previews.push_back(kPreview);
        if (iSpecial == 1) {
            // The unit is kept in a member as well, so it outlives this method.
            specialUnit = spUnit;
            Set(SPECIAL_RESULT);
        } else {
            normalUnit = spUnit;
        }
    }
    RvUI_Window_TriUnion* pkWindow = SelectionWindow();
    // No rule fits these devils. The player is told and the button goes off, whatever it showed
    // for an earlier set.
    if (results.empty()) {
        SystemMessage(821);
        if (pkWindow)
            pkWindow->SetFuseReady(0);
        return true;
    }
    if (role == ROLE_HOST && pkWindow)
        pkWindow->SetFuseReady(results[0].status == 0 ? 1 : 0);
    switch (results[0].status) {
    case UnionCalculator::STATUS_NO_MONEY:
        SystemMessage(827);
        break;
    case UnionCalculator::STATUS_NO_LEVEL:
        SystemMessage(822);
        break;
    case UnionCalculator::STATUS_NOT_ALLOWED:
        SystemMessage(821);
        break;
    default:
        break;
    }
    return true;
}

// ---- the plan, the rewards and the agreement

void RvInterfaceTriUnionTask::OnFusionReply(const RvTaskMessage& kMessage)
{
    // Handles the server's answer to OnFuse: it fixes result and slots as the plan, gives each
    // guest a reward page and starts the fade that leads to the preview.
    const RvTaskMessage523* pkReply = dynamic_cast<const RvTaskMessage523*>(&kMessage);
    if (!pkReply)
        return;
    if (pkReply->m_result != 0 || results.empty()) {
        Set(FUSION_REQUESTED, false);
        return;
    }
    // A copy, because results is cleared and filled again by later selections while the plan must
    // stay as it was sent.
    confirmedResult = results[selectedResult < results.size() ? selectedResult : 0];
    Set(RESULT_CONFIRMED);
    Post(new RvTaskMessage(RV_TMES_FADE_OUT, 500, 0));
    Set(PREVIEW_REQUESTED);
    int iPage = 0;
    // The server's order of owners decides the confirmed slots, not the order on screen. An owner
    // with no chosen slot leaves the place empty.
    for (int t = 0; t < SLOTS; ++t) {
        confirmedSlots[t] = TriUnionSourceSlot();
        for (const TriUnionSourceSlot& kSlot : slots)
            if (kSlot.filled && kSlot.ownerId == pkReply->m_values[t])
                confirmedSlots[t] = kSlot;
        confirmedSlots[t].role = confirmedSlots[t].ownerId == hostId ? 1 : 2;
        // The two pages go to the guests in slot order; the host gives and so has no page. With
        // the host in slot 0, slots 1 and 2 get pages 0 and 1.
        if (confirmedSlots[t].role == 2 && iPage < 2) {
            rewardPages[iPage] = TriUnionRewardPage();
            rewardPages[iPage].ownerId = confirmedSlots[t].ownerId;
            rewardPages[iPage].pageIndex = iPage;
            rewardPages[iPage].itemLimit = static_cast<uint8_t>(pkReply->m_bytes[t]);
            ++iPage;
        }
    }
    // Needs the confirmed result and slots to be in place, and writes cost and rate into that
    // result.
    ComputeConfirmedFigures();
    Set(CONFIRM_PHASE);
    // Together with RESULT_CONFIRMED this makes OnFade go from the preview to the reward windows
    // instead of back to the selection.
    Set(REWARD_PHASE);
    Set(FUSION_REQUESTED, false);
}

void RvInterfaceTriUnionTask::OnFade()
{
    // Each dark screen is lit again here, whichever of the two steps below follows. The first
    // fade-out shows the preview and the second one closes it.
    Post(new RvTaskMessage(RV_TMES_FADE_IN, 500, 0));
    if (Has(PREVIEW_REQUESTED)) {
        if (KvUI_WindowCtrl* pkWindow =
                KvUI_GFCManager::GetWindowCtrl(RvUI_InterfaceManager::GetWindow(RV_WINDOW_TRI_UNION)))
            pkWindow->Close(nullptr);
        // Cleared because the preview covers the selection; the closing step sets it again if the
        // selection comes back.
        Set(WINDOWS_OPEN, false);
        Set(PREVIEW_REQUESTED, false);
        const bool bShown = ShowPreview();
        EndDetailTasks();
        Post(new RvTaskMessage(RV_TMES_FULL_SCREEN_EVENT, 0, 1));
        // A preview that is shown waits for a key in Update, which then starts the second fade.
        if (bShown) {
            Set(PREVIEW_OPEN);
            return;
        }
        // Without the preview the view goes on as if it had been closed at once.
        Set(PREVIEW_CLOSING);
    }
    if (!Has(PREVIEW_CLOSING))
        return;
    // No fade-in is asked for, since one was posted at the start of this method.
    ClosePreview(false);
    Post(new RvTaskMessage(RV_TMES_FULL_SCREEN_EVENT, 1, 1));
    // Tested before the reward branches: a result that cannot be made leads the host back to the
    // selection whatever else is set.
    if (Has(PREVIEW_NOT_POSSIBLE)) {
        // Must be set before the refresh, which otherwise returns at once.
        Set(WINDOWS_OPEN);
        RefreshSelectionWindows();
        Set(PREVIEW_SHOWN | PREVIEW_NOT_POSSIBLE | PREVIEW_OPEN | PREVIEW_CLOSING, false);
        return;
    }
    // The host's first way into the rewards. True also opens the bag and makes all its places
    // available, as suits a plan that has just been accepted.
    if (Has(RESULT_CONFIRMED)) {
        if (KvUI_WindowCtrl* pkWindow =
                KvUI_GFCManager::GetWindowCtrl(RvUI_InterfaceManager::GetWindow(RV_WINDOW_TRI_UNION)))
            pkWindow->Close(nullptr);
        Set(WINDOWS_OPEN, false);
        OpenRewardWindows(true);
        Set(RESULT_CONFIRMED, false);
    } else if (Has(REWARD_PHASE)) {
        // A plan that came by the server's notice opens only the reward window.
        OpenRewardWindows(false);
    } else {
        Set(WINDOWS_OPEN);
        RefreshSelectionWindows();
    }
    // All preview flags go together, so the next preview starts clean and Update does not react to
    // a key for one that is gone.
    Set(PREVIEW_SHOWN | PREVIEW_NOT_POSSIBLE | PREVIEW_OPEN | PREVIEW_CLOSING, false);
}

KvPolyMovieDirector* RvInterfaceTriUnionTask::Director() const
{
    RvTaskManager* pkManager = Manager();
    const RvPolygonMovieTask* pkMovie =
        pkManager ? dynamic_cast<const RvPolygonMovieTask*>(pkManager->FindTask(RV_TASK_TYPE_POLYGON_MOVIE)) : nullptr;
    // Null when the movie task is missing; then previews have no text and StartScene refuses to
    // start.
    return pkMovie ? pkMovie->GetDirector() : nullptr;
}

bool RvInterfaceTriUnionTask::ShowPreview()
{
    // The confirmed plan shows the result that was sent, and otherwise the row whose pane was
    // clicked.
    const size_t uiRow = Has(RESULT_CONFIRMED) ? selectedResult : previewRow;
    int32_t iHandle = RvUI_InterfaceManager::GetWindow(RV_WINDOW_UNION_PREVIEW);
    if (!iHandle)
        iHandle = RvUI_InterfaceManager::CreateWindow(RV_WINDOW_UNION_PREVIEW, nullptr, nullptr, true);
    RvUI_Window_Union_Preview* pkWindow = KvUI_Cast<RvUI_Window_Union_Preview>(KvUI_GFCManager::GetCtrl(iHandle));
    const RvGameInfoTask* pkInfo = TriGameInfo(Manager());
    if (!pkWindow || !pkInfo || uiRow >= results.size() || uiRow >= previews.size()) {
        NiLogMessage(TRI_LOG, "RvInterfaceTriUnionTask::ShowPreview Error!\n");
        return false;
    }
    const TriUnionResultEntry& kRow = results[uiRow];
    char acLine1[64] = {};
    char acLine2[64] = {};
    // The message over the preview depends on kind and status: a possible fusion shows cost and
    // success rate, one that is not possible shows the reason. Combinations not listed leave both
    // lines empty and show no message.
    switch (kRow.resultKind) {
    case TRI_RESULT_NORMAL:
    case TRI_RESULT_ELEMENT:
        if (kRow.status == UnionCalculator::STATUS_OK) {
            RvCoomon::FormatDataText(acLine1, sizeof(acLine1), GetMessage(26221), {kRow.cost});
            RvCoomon::FormatDataText(acLine2, sizeof(acLine2), GetMessage(26222),
                                     {static_cast<int32_t>(kRow.successRate)});
        }
        break;
    case TRI_RESULT_NORMAL_NOT_POSSIBLE:
    case TRI_RESULT_ELEMENT_NOT_POSSIBLE:
        if (kRow.status == UnionCalculator::STATUS_NO_MONEY) {
            // When money is lacking, the cost is still shown in the first line and the reason in
            // the second.
            RvCoomon::FormatDataText(acLine1, sizeof(acLine1), GetMessage(26221), {kRow.cost});
            std::snprintf(acLine2, sizeof(acLine2), "%s", GetMessage(26223));
        } else if (kRow.status == UnionCalculator::STATUS_NO_LEVEL) {
            std::snprintf(acLine1, sizeof(acLine1), "%s", GetMessage(26224));
        } else if (kRow.status == UnionCalculator::STATUS_NOT_ALLOWED) {
            std::snprintf(acLine1, sizeof(acLine1), "%s", GetMessage(26226));
        }
        // OnFade uses this to bring the host back to the selection.
        if (role == ROLE_HOST)
            Set(PREVIEW_NOT_POSSIBLE);
        break;
    default:
        break;
    }
    if (KvPolyMovieDirector* pkDirector = Director(); pkDirector && (acLine1[0] || acLine2[0]))
        pkDirector->ShowMessage(acLine1, acLine2[0] ? acLine2 : nullptr, 0.0f);

    int iScreenWidth = 0;
    int iScreenHeight = 0;
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
    // The frame keeps a ratio of 4 to 3 and is measured by the screen's height alone. At a height
    // of 1080 the top is 140, the height 799, the width 1065 and the left edge 53, each cut to
    // whole pixels.
    const int iTop = static_cast<int>(0.13 * iScreenHeight);
    const int iHeight = static_cast<int>(0.74 * iScreenHeight);
    const int iWidth = static_cast<int>(iHeight * 1.33333);
    const int iLeft = static_cast<int>(iWidth * 0.05);

    const RvCModelDataRecord* pkModel = pkInfo->GetCModelData2(static_cast<int32_t>(kRow.devil.modelId));
    // When OnFade gets false here it goes straight on to ClosePreview, which also takes down the
    // message shown above.
    if (!pkModel) {
        NiLogMessage(TRI_LOG, "RvInterfaceTriUnionTask::ShowPreview Error! (model %u)\n", kRow.devil.modelId);
        return false;
    }
    const RvFieldInfoTask* pkField =
        dynamic_cast<const RvFieldInfoTask*>(Manager()->FindTask(RvFieldInfoTask::TYPE_ID));
    // The stage is set up once and kept for later previews. If that fails the flag stays clear,
    // the window is shown without a model, and the next preview tries again.
    if (!Has(MODEL_STAGE_READY)) {
        // Has to be read before the field's drawing is switched off further down. Without a field
        // system shadows are on.
        modelStage->m_bShadows = !pkField || !pkField->GetFieldSystem() || pkField->GetFieldSystem()->IsDrawEnabled();
        if (modelStage->Initialize())
            Set(MODEL_STAGE_READY);
        else
            NiLogMessage(TRI_LOG, "RvInterfaceTriUnionTask::ShowPreview> no model stage\n");
    }
    if (Has(MODEL_STAGE_READY)) {
        char acPath[128];
        // The precision limits the copy to the size of the name field, whether or not a zero byte
        // ends it there.
        std::snprintf(
            acPath, sizeof(acPath), "Devil/bone/%.*s", static_cast<int>(KvUnionSceneStage::MODEL_NAME_SIZE),
            RvFieldText(*pkModel, KvUnionSceneStage::MODEL_NAME_OFFSET, KvUnionSceneStage::MODEL_NAME_SIZE + 1).data());
        if (!modelStage->SetModel(MakeTestDataPath(acPath), RvMotionInfo::GetModelScale(pkModel), true))
            NiLogMessage(TRI_LOG, "RvInterfaceTriUnionTask::ShowPreview> model %u not shown\n", kRow.devil.modelId);
    }
    // The world is not drawn behind the preview. ClosePreview switches it on again, so each way
    // out of the preview has to pass through there.
    if (pkField && pkField->GetFieldSystem() && pkField->GetFieldSystem()->IsDrawEnabled())
        pkField->GetFieldSystem()->SetDrawEnabled(false);
    pkWindow->SetFrameRect(0, iLeft, iTop, iWidth, iHeight);
    pkWindow->SetDevilDetail(previews[uiRow]);
    pkWindow->OnRestore(nullptr, nullptr);
    Set(PREVIEW_SHOWN);
    return true;
}

void RvInterfaceTriUnionTask::ClosePreview(bool bFadeIn)
{
    // Undoes ShowPreview: the world is drawn again, and message and window are taken away. Only
    // PREVIEW_SHOWN is cleared; the other preview flags belong to the callers, who may still need
    // to read them.
    const RvFieldInfoTask* pkField =
        Manager() ? dynamic_cast<const RvFieldInfoTask*>(Manager()->FindTask(RvFieldInfoTask::TYPE_ID)) : nullptr;
    if (pkField && pkField->GetFieldSystem())
        pkField->GetFieldSystem()->SetDrawEnabled(true);
    // For callers outside the fade sequence, where the screen might otherwise stay dark. OnFade
    // passes false because it has posted its own fade-in.
    if (bFadeIn)
        Post(new RvTaskMessage(RV_TMES_FADE_IN, 500, 0));
    if (KvPolyMovieDirector* pkDirector = Director())
        pkDirector->HideMessage();
    if (KvUI_WindowCtrl* pkWindow =
            KvUI_GFCManager::GetWindowCtrl(RvUI_InterfaceManager::GetWindow(RV_WINDOW_UNION_PREVIEW)))
        pkWindow->Close(nullptr);
    Set(PREVIEW_SHOWN, false);
}

// A confirmed slot's devil as the reward and confirmation windows show it, with its owner's name.
TriUnionDevilView RvInterfaceTriUnionTask::ConfirmedDevilView(int iSlot) const
{
    const TriUnionSourceSlot& kSlot = GetConfirmedSlot(iSlot);
    TriUnionDevilView kView;
    // When the owner has left, the name stays empty and the devil's data is still shown, as it was
    // copied into the slot.
    const auto kOwner = participants.find(kSlot.ownerId);
    if (kOwner != participants.end())
        TriCopy(kView.name, kOwner->second.name);
    kView.imageId = static_cast<int32_t>(kSlot.devil.imageId);
    kView.alignment = TriAlignmentClass(kSlot.devil.alignment);
    TriCopy(kView.firstText, kSlot.devil.name);
    TriCopy(kView.secondText, kSlot.devil.raceText);
    kView.level = kSlot.devil.level;
    return kView;
}

void RvInterfaceTriUnionTask::OpenRewardWindows(bool bWithInventory)
{
    // Shows the two guests' devils with the items offered to them, and for the host also the bag
    // to offer from.
    const int32_t iHandle = TriWindow(RV_WINDOW_TRI_UNION_REWARD);
    RvUI_Window_TriUnionReward* pkReward = KvUI_Cast<RvUI_Window_TriUnionReward>(KvUI_GFCManager::GetCtrl(iHandle));
    if (!pkReward) {
        NiLogMessage(TRI_LOG, "RvInterfaceTriUnionTask::OpenRewardWindows Error!\n");
        EndRequest();
        return;
    }
    pkReward->OnRestore(nullptr, nullptr);
    pkReward->SetMode(role == ROLE_HOST ? 0 : 1);
    int iRow = 0;
    // Rows count only the guests. They run in the same order as the reward pages, so row and page
    // number agree.
    for (int t = 0; t < SLOTS && iRow < 2; ++t) {
        if (confirmedSlots[t].role != 2)
            continue;
        const TriUnionDevilView kView = ConfirmedDevilView(t);
        pkReward->SetDevil(iRow, kView);
        // The window may be one used before, so its places are emptied before the page's items are
        // put in.
        for (int s = 0; s < TriUnionRewardPage::PLACES; ++s)
            pkReward->SetItem(iRow, s, TriUnionItemView());
        // The items already offered to this guest.
        for (const TriUnionRewardPage& kPage : rewardPages)
            if (kPage.ownerId == confirmedSlots[t].ownerId)
                for (int s = 0; s < TriUnionRewardPage::PLACES; ++s)
                    if (kPage.used[s])
                        pkReward->SetItem(iRow, s, PageItemView(kPage, s));
        ++iRow;
    }
    if (!bWithInventory || role != ROLE_HOST)
        return;
    const int32_t iInventory = TriWindow(RV_WINDOW_TRI_UNION_INVENTORY);
    RvUI_Window_TriUnionInventory* pkInventory =
        KvUI_Cast<RvUI_Window_TriUnionInventory>(KvUI_GFCManager::GetCtrl(iInventory));
    if (!pkInventory)
        return;
    pkInventory->OnRestore(nullptr, nullptr);
    // All bag places become available only here, at the start of a new plan. Later openings pass
    // false and keep the places of offered items greyed.
    for (uint8_t& ucAvailable : inventoryAvailable)
        ucAvailable = 1;
    // A drag begun before the window was opened must not be finished in the new one.
    pickedPage = pickedPlace = pickedInventoryPlace = -1;
    BuildInventoryView();
}

void RvInterfaceTriUnionTask::OnRewardCommand(int32_t iValue)
{
    // Only the host can declare the rewards done, while a guest's button 0 does nothing. Button 1
    // cancels for either side.
    if (iValue == 0 && role == ROLE_HOST) {
        Post(new RvTaskMessage(TRI_MSG_REWARDS_DONE, 1, 0));
    } else if (iValue == 1) {
        Post(new RvTaskMessage(TRI_MSG_REWARDS_DONE, 0, 0));
        // The reply carries only whether the request was accepted, so what had been asked for is
        // remembered here for OnRewardsReply.
        Set(REWARDS_CANCELLED);
    } else {
        return;
    }
    Set(REWARDS_DONE_SENT);
}

void RvInterfaceTriUnionTask::OpenConfirmWindow(bool bGuestLayout)
{
    // Shows the confirmed plan to be agreed on. A guest may agree as soon as the window opens; the
    // host has to wait until OnAgreed has seen both guests agree.
    const int32_t iHandle = TriWindow(RV_WINDOW_TRI_UNION_CONFIRM);
    RvUI_Window_TriUnionConfirm* pkConfirm = KvUI_Cast<RvUI_Window_TriUnionConfirm>(KvUI_GFCManager::GetCtrl(iHandle));
    if (!pkConfirm) {
        NiLogMessage(TRI_LOG, "RvInterfaceTriUnionTask::OpenConfirmWindow Error!\n");
        EndRequest();
        return;
    }
    pkConfirm->OnRestore(nullptr, nullptr);
    // Everything is emptied first, because the window can be one that still shows the previous
    // plan.
    const TriUnionItemView akEmpty[4];
    pkConfirm->SetMoney(0, 0);
    for (int r = 0; r < SLOTS; ++r) {
        pkConfirm->ShowRowMark(r, 0);
        pkConfirm->SetDevil(r, TriUnionDevilView(), akEmpty);
    }
    pkConfirm->SetResult(TriUnionResultView());
    pkConfirm->SetFirstButtonState(0, 0);
    pkConfirm->SetBonus(0);
    if (const RvUnitStatus* pkStatus = PlayerStatus())
        pkConfirm->SetMoney(pkStatus->m_itemCount799, pkStatus->m_itemCount800);
    for (int t = 0; t < SLOTS; ++t) {
        const TriUnionDevilView kView = ConfirmedDevilView(t);
        // A guest's row shows the items offered to it; the host's none.
        TriUnionItemView akItems[TriUnionRewardPage::PLACES];
        for (const TriUnionRewardPage& kPage : rewardPages)
            if (confirmedSlots[t].role == 2 && kPage.ownerId == confirmedSlots[t].ownerId)
                for (int s = 0; s < TriUnionRewardPage::PLACES; ++s)
                    if (kPage.used[s])
                        akItems[s] = PageItemView(kPage, s);
        pkConfirm->SetDevil(t, kView, akItems);
        pkConfirm->ShowRowMark(t, confirmedSlots[t].agreed);
    }
    TriUnionResultEntry kResult = confirmedResult;
    // Shows the cost taken from the rules for the confirmed devil, without changing the stored
    // result.
    kResult.cost = confirmedCost;
    pkConfirm->SetResult(ResultView(kResult));
    pkConfirm->SetBonus(static_cast<int32_t>(confirmedLoyaltyBonus));
    pkConfirm->SetNotice(bGuestLayout ? 1 : 0);
    if (bGuestLayout)
        pkConfirm->SetFirstButtonState(1, 0);
    // OnParticipantLeft tells by this whether a plan has to be cancelled by a refusal or still by
    // cancelling the rewards.
    Set(CONFIRM_WINDOW_SHOWN);
}

void RvInterfaceTriUnionTask::OnRewardsReply(int32_t iResult)
{
    // The answer has come, so commands count again even when the server refused; in that case the
    // reward windows stay open.
    Set(REWARDS_DONE_SENT, false);
    if (iResult != 0)
        return;
    for (int32_t iWindow : {RV_WINDOW_TRI_UNION_REWARD, RV_WINDOW_TRI_UNION_INVENTORY})
        if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(RvUI_InterfaceManager::GetWindow(iWindow)))
            pkWindow->Close(nullptr);
    // The host's or guest's own cancelling leads back to the selection, with the slots still as
    // they were chosen.
    if (Has(REWARDS_CANCELLED)) {
        Set(WINDOWS_OPEN);
        RefreshSelectionWindows();
        Set(REWARDS_CANCELLED | CONFIRM_PHASE | CONFIRM_WINDOW_SHOWN, false);
        return;
    }
    lastDetailed = NONE;
    // Agreement starts anew with each confirmation; a mark left from an earlier round would count
    // as a guest's consent.
    for (TriUnionSourceSlot& kSlot : confirmedSlots)
        kSlot.agreed = 0;
    OpenConfirmWindow(false);
    Set(REWARD_PHASE, false);
}

void RvInterfaceTriUnionTask::OnRewardsDone(const RvTaskMessage& kMessage)
{
    // The message's own fields: the host's unit id and whether its rewards are done (1) or cancelled.
    const RvTaskMessage528* pkDone = dynamic_cast<const RvTaskMessage528*>(&kMessage);
    // Outside a plan there is nothing to confirm or to take back.
    if (!pkDone || !Has(CONFIRM_PHASE))
        return;
    if (pkDone->Get<1>() == 1) {
        lastDetailed = NONE;
        // A notice for the next round can come while the last scene still plays here. The window
        // then waits for SceneStep, so that it does not cover the scene.
        if (Has(SCENE_PLAYING)) {
            Set(CONFIRM_DURING_SCENE);
            return;
        }
        if (KvUI_WindowCtrl* pkWindow =
                KvUI_GFCManager::GetWindowCtrl(RvUI_InterfaceManager::GetWindow(RV_WINDOW_TRI_UNION_REWARD)))
            pkWindow->Close(nullptr);
        OpenConfirmWindow(true);
        return;
    }
    for (int32_t iWindow : {RV_WINDOW_TRI_UNION_REWARD, RV_WINDOW_TRI_UNION_INVENTORY})
        if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(RvUI_InterfaceManager::GetWindow(iWindow)))
            pkWindow->Close(nullptr);
    // The host has cancelled the rewards, so this client returns to the selection too.
    Set(WINDOWS_OPEN);
    RefreshSelectionWindows();
    Set(CONFIRM_PHASE | CONFIRM_WINDOW_SHOWN, false);
}

void RvInterfaceTriUnionTask::OnAgreementCommand(int32_t iValue, int32_t iKind)
{
    // Kind 0 is the pair of buttons and kind 1 a click on one of the three devils. Button 0 sends
    // 1 for agreeing and button 1 sends 0 for refusing, so value and meaning are reversed.
    if (iKind == 0 && (iValue == 0 || iValue == 1)) {
        Post(new RvTaskMessage(TRI_MSG_AGREEMENT, iValue == 0 ? 1 : 0, openingArgument));
        // Kept for the reply, which does not say whether an agreement or a refusal was accepted.
        if (iValue == 1)
            Set(REFUSED);
        Set(AGREEMENT_SENT);
    } else if (iKind == 1 && iValue >= 0 && iValue < SLOTS) {
        RvTaskManager* pkManager = Manager();
        // Three cases: a second click on the shown devil hides it, a click on another switches the
        // open window over, and without an open detail one is opened. The index -1 tells DetailKey
        // to look in the confirmed slots.
        const bool bShown = pkManager && pkManager->FindTask(TRI_PARTNER_TASK);
        if (bShown && lastDetailed == iValue) {
            PostTo(new RvTaskMessage(RV_TMES_DEVIL_DETAIL_SHOW, 0, -1), TRI_PARTNER_TASK);
            lastDetailed = NONE;
        } else if (bShown) {
            RefreshDetail(iValue, -1);
        } else {
            ToggleDevilDetail(iValue, -1);
        }
    }
}

void RvInterfaceTriUnionTask::OnAgreementReply(int32_t iResult)
{
    Set(AGREEMENT_SENT, false);
    if (iResult != 0)
        return;
    RvUI_Window_TriUnionConfirm* pkConfirm = KvUI_Cast<RvUI_Window_TriUnionConfirm>(
        KvUI_GFCManager::GetCtrl(RvUI_InterfaceManager::GetWindow(RV_WINDOW_TRI_UNION_CONFIRM)));
    // The own refusal ends the plan on this side at once; the others learn of it through their own
    // notice.
    if (Has(REFUSED)) {
        if (pkConfirm)
            pkConfirm->Close(nullptr);
        EndDetailTasks();
        Set(WINDOWS_OPEN);
        RefreshSelectionWindows();
        Set(REFUSED | CONFIRM_PHASE | CONFIRM_WINDOW_SHOWN, false);
        return;
    }
    // The server does not send the own agreement back as a notice here, so the mark is set from
    // the reply.
    for (int t = 0; t < SLOTS; ++t)
        if (confirmedSlots[t].ownerId == OwnUnitId()) {
            confirmedSlots[t].agreed = 1;
            if (pkConfirm)
                pkConfirm->ShowRowMark(t, 1);
        }
    // Once agreed, the first button takes its other state, so the agreement is not sent again from
    // it.
    if (pkConfirm)
        pkConfirm->SetFirstButtonState(0, 1);
}

void RvInterfaceTriUnionTask::OnAgreed(int32_t iUnitId, int32_t iAgreed)
{
    // A late notice for a plan already given up must not close or reopen windows.
    if (!Has(CONFIRM_PHASE))
        return;
    RvUI_Window_TriUnionConfirm* pkConfirm = KvUI_Cast<RvUI_Window_TriUnionConfirm>(
        KvUI_GFCManager::GetCtrl(RvUI_InterfaceManager::GetWindow(RV_WINDOW_TRI_UNION_CONFIRM)));
    // One refusal is enough to end the plan, and everyone goes back to the selection.
    if (iAgreed != 1) {
        if (!Has(SCENE_PLAYING) && pkConfirm)
            pkConfirm->Close(nullptr);
        EndDetailTasks();
        Set(WINDOWS_OPEN);
        RefreshSelectionWindows();
        Set(CONFIRM_PHASE | CONFIRM_WINDOW_SHOWN, false);
        return;
    }
    bool bGuestsAgreed = true;
    for (int t = 0; t < SLOTS; ++t) {
        if (confirmedSlots[t].ownerId == iUnitId) {
            confirmedSlots[t].agreed = 1;
            if (pkConfirm)
                pkConfirm->ShowRowMark(t, 1);
        }
        // The host's own consent is not looked at, because the host agrees last.
        if (confirmedSlots[t].role == 2 && !confirmedSlots[t].agreed)
            bGuestsAgreed = false;
    }
    if (role != ROLE_HOST || !bGuestsAgreed)
        return;
    // Item 799 is the money itself. What is offered as a reward can no longer pay for the fusion:
    // with 50000 held, 10000 offered and a cost of 45000, the remaining 40000 are too little, and
    // the host's button stays off.
    int32_t iOffered = 0;
    for (const TriUnionRewardPage& kPage : rewardPages)
        for (int p = 0; p < TriUnionRewardPage::PLACES; ++p)
            if (kPage.used[p] && kPage.items[p].m_itemId == 799)
                iOffered += kPage.items[p].m_count;
    const RvUnitStatus* pkStatus = PlayerStatus();
    if (!pkStatus || pkStatus->m_itemCount799 - iOffered < confirmedCost)
        SystemMessage(827);
    else if (pkConfirm)
        pkConfirm->SetFirstButtonState(1, 0);
}

void RvInterfaceTriUnionTask::OnFusionResult(const RvTaskMessage& kMessage)
{
    const RvTaskMessage531* pkResult = dynamic_cast<const RvTaskMessage531*>(&kMessage);
    // A result that arrives while a scene still plays is not taken up, since the code and devil id
    // of that scene are still in use.
    if (!pkResult || Has(SCENE_PLAYING))
        return;
    // Work put off during an earlier scene belongs to an older plan and is dropped before the new
    // scene begins.
    Set(PLAN_DURING_SCENE | CONFIRM_DURING_SCENE, false);
    if (KvUI_WindowCtrl* pkWindow =
            KvUI_GFCManager::GetWindowCtrl(RvUI_InterfaceManager::GetWindow(RV_WINDOW_TRI_UNION_CONFIRM)))
        pkWindow->Close(nullptr);
    Post(new RvTaskMessage(RV_TMES_FULL_SCREEN_EVENT, 0, 1));
    // Set before StartScene, which picks the devil to show by this code.
    resultCode = pkResult->m_result;
    resultDevilId = static_cast<int32_t>(pkResult->m_value1);
    if (resultCode >= 0 && resultCode <= 2) {
        // Without a scene nothing would bring the interface back later, so the full-screen state
        // is taken back at once.
        if (!StartScene() && !Has(PREVIEW_SHOWN))
            Post(new RvTaskMessage(RV_TMES_FULL_SCREEN_EVENT, 1, 1));
    } else {
        // The text and the refresh are left to Update. The lists are asked for again, because this
        // client cannot know what the failed fusion has changed.
        Set(FUSION_FAILED);
        Post(new RvTaskMessage(RV_TMES_DEVIL_LIST_REQUEST, 0, 0));
        Post(new RvTaskMessage187(0, 0, 0));
        NiLogMessage(TRI_LOG, "RvInterfaceTriUnionTask::OnFusionResult> code %d\n", resultCode);
    }
    // A player who has not pressed a key yet may still be looking at the preview, and it must not
    // stay over the scene.
    if (Has(PREVIEW_SHOWN)) {
        ClosePreview(true);
        Set(PREVIEW_OPEN | PREVIEW_CLOSING | PREVIEW_NOT_POSSIBLE, false);
    }
    EndDetailTasks();
    Set(CONFIRM_PHASE | CONFIRM_WINDOW_SHOWN, false);
}

bool RvInterfaceTriUnionTask::StartScene()
{
    // Collects all records the scene needs before it touches the stage, the NPC or the flags, so a
    // return of false leaves no half-started scene behind.
    const RvGameInfoTask* pkInfo = TriGameInfo(Manager());
    const RvFieldInfoTask* pkFieldTask =
        dynamic_cast<const RvFieldInfoTask*>(Manager()->FindTask(RvFieldInfoTask::TYPE_ID));
    KvWorldRenderer* pkField = pkFieldTask ? pkFieldTask->GetFieldSystem() : nullptr;
    KvPolyMovieDirector* pkDirector = Director();
    if (!pkInfo || !pkField || !pkDirector || !pkInfo->GetCModelData2Table()) {
        NiLogMessage(TRI_LOG, "RvInterfaceTriUnionTask::StartScene Error! (no field, director or model table)\n");
        return false;
    }
    // The stage is initialised once and used again for later scenes. If that fails SCENE_READY
    // stays clear, and SceneStep then ends the session.
    if (!Has(SCENE_READY)) {
        sceneStage->SetShadowFlag(pkField->IsDrawEnabled());
        if (sceneStage->Initialize(pkField, pkDirector, pkInfo->GetCModelData2Table()))
            Set(SCENE_READY);
    }
    // Code 1 shows the devil that was planned, the other codes the one the server named.
    const int32_t iResult = resultCode == 1 ? static_cast<int32_t>(confirmedResult.devil.devilId) : resultDevilId;
    const RvDevilDataRecord* pkResult = pkInfo->GetDevilData(iResult);
    const int32_t iResultModel = pkResult ? RvRecordValue<int32_t>(*pkResult, RvDevilField::MODEL_ID) : -1;
    // Place 0 is the result and places 1 to 3 are the confirmed slots 0 to 2; the scales passed to
    // Start follow the same order.
    const RvCModelDataRecord* apkModels[4] = {pkInfo->GetCModelData2(iResultModel), nullptr, nullptr, nullptr};
    for (int t = 0; t < SLOTS; ++t)
        apkModels[t + 1] = pkInfo->GetCModelData2(static_cast<int32_t>(confirmedSlots[t].devil.modelId));
    // The scale of each model is read in the call below, so all four records have to be there.
    if (!pkResult || !apkModels[0] || !apkModels[1] || !apkModels[2] || !apkModels[3]) {
        NiLogMessage(TRI_LOG, "RvInterfaceTriUnionTask::StartScene Error! (records of result %d)\n", iResult);
        return false;
    }
    const std::string kName(RvFieldText(*pkResult, RvDevilField::NAME, RvDevilField::NAME_SIZE));
    if (!sceneStage->Start(static_cast<int32_t>(confirmedSlots[0].devil.modelId),
                           static_cast<int32_t>(confirmedSlots[1].devil.modelId),
                           static_cast<int32_t>(confirmedSlots[2].devil.modelId), resultCode,
                           static_cast<int32_t>(confirmedResult.devil.devilId), iResultModel, true, kName.c_str(),
                           RvRecordValue<int32_t>(*pkResult, RvDevilField::INFO_VALUE),
                           RvMotionInfo::GetModelScale(apkModels[0]), RvMotionInfo::GetModelScale(apkModels[1]),
                           RvMotionInfo::GetModelScale(apkModels[2]), RvMotionInfo::GetModelScale(apkModels[3])))
        NiLogMessage(TRI_LOG, "RvInterfaceTriUnionTask::StartScene> the scene did not start\n");
    // The NPC would stand in the picture; SceneStep brings it back when the scene is over.
    SwitchNpc(false);
    // Set even when the start was reported as failed: a stage that stays idle lets SceneStep go
    // straight on to what follows a scene.
    Set(SCENE_PLAYING);
    return true;
}

void RvInterfaceTriUnionTask::SwitchNpc(bool bShown)
{
    if (RvEventPlayTask* pkPlay = dynamic_cast<RvEventPlayTask*>(Manager()->FindTask(RvEventPlayAccess::TYPE_ID)))
        pkPlay->SetNpcVisible(bShown);
}

void RvInterfaceTriUnionTask::SceneStep()
{
    // Without a usable stage the scene can never finish, so the session is ended. Further calls in
    // later frames do nothing, as EndRequest works only once.
    if (!Has(SCENE_READY)) {
        EndRequest();
        return;
    }
    if (!sceneStage->IsIdle())
        return;
    // Cleared before the steps below, which open windows or end the task and belong to the time
    // after the scene.
    Set(SCENE_PLAYING, false);
    SwitchNpc(true);
    SystemMessage(resultCode == 0 ? 835 : 836);
    // What arrived during the scene is made up for now, one thing only and in this order: a closed
    // session leaves no room for the rest, an open confirmation is further on than a new plan, and
    // with none of them the selection comes back.
    if (Has(CLOSE_DURING_SCENE)) {
        Post(new RvTaskMessage(RV_TMES_SERVICE_ENDED));
        EndTask();
        SystemMessage(823, HostName().c_str());
    } else if (Has(CONFIRM_DURING_SCENE)) {
        Post(new RvTaskMessage(RV_TMES_FULL_SCREEN_EVENT, 1, 1));
        OpenConfirmWindow(true);
        Set(CONFIRM_DURING_SCENE, false);
        Set(CONFIRM_WINDOW_SHOWN);
    } else if (Has(PLAN_DURING_SCENE)) {
        Post(new RvTaskMessage(RV_TMES_FULL_SCREEN_EVENT, 1, 1));
        OpenRewardWindows(false);
        Set(PLAN_DURING_SCENE, false);
    } else {
        AfterScene();
    }
}

void RvInterfaceTriUnionTask::AfterScene()
{
    Post(new RvTaskMessage(RV_TMES_FULL_SCREEN_EVENT, 1, 1));
    // After a success the devils in the slots are used up, so the host starts with empty slots.
    // After a failure the choice is kept and can be tried again.
    if (role == ROLE_HOST && resultCode == 0) {
        for (int i = 0; i < SLOTS; ++i) {
            slots[i] = TriUnionSourceSlot();
            slots[i].role = i == 0 ? 1 : 2;
        }
        results.clear();
        selectedParticipant = 0;
        selectedSlot = 0;
        selectedRow = 0;
    }
    // Needed by the refresh further down, and it also keeps Update from opening the windows a
    // second time.
    Set(WINDOWS_OPEN);
    // The fusion has changed the player's money and perhaps the expert points, so the calculator
    // needs the new figures.
    if (!SetUpCalculator()) {
        EndRequest();
        return;
    }
    // The marker for the first slot is set after the slots were emptied above and before they are
    // drawn.
    if (role == ROLE_HOST && resultCode == 0)
        SetSlot(0, GetParticipantId(0), 0, true);
    RefreshSelectionWindows();
    // Only a host with a failed fusion and a kept result can go on at once, provided the money
    // still covers the cost.
    if (role != ROLE_HOST || resultCode == 0 || results.empty())
        return;
    const RvUnitStatus* pkStatus = PlayerStatus();
    if (!pkStatus || pkStatus->m_itemCount799 < results[0].cost)
        SystemMessage(827);
    else if (RvUI_Window_TriUnion* pkWindow = SelectionWindow())
        pkWindow->SetFuseReady(1);
}

void RvInterfaceTriUnionTask::OnParticipantLeft(int32_t iUnitId)
{
    // The name is read before the entry is erased, because the last line still shows it.
    const auto kLeaving = participants.find(iUnitId);
    const std::string kName = kLeaving != participants.end() ? kLeaving->second.name : "";
    // Asked before the id leaves the order list: afterwards the same index belongs to the next
    // participant.
    const bool bWasSelected = GetParticipantId(selectedParticipant) == iUnitId;
    for (auto kAt = order.begin(); kAt != order.end(); ++kAt)
        if (*kAt == iUnitId) {
            order.erase(kAt);
            break;
        }
    // The host's name is still wanted when the server then closes its session.
    if (iUnitId == hostId)
        leftHostName = kName;
    participants.erase(iUnitId);
    if (bWasSelected) {
        selectedParticipant = 0;
        selectedRow = 0;
    }
    // Frees the slots of the one who left. The results were worked out with that devil, so they go
    // as well, and the button is switched off.
    if (Has(PARTNER_DATA_READY) && Has(WINDOWS_OPEN)) {
        for (int t = 0; t < SLOTS; ++t) {
            if (!slots[t].filled || slots[t].ownerId != iUnitId)
                continue;
            slots[t] = TriUnionSourceSlot();
            slots[t].role = t == 0 ? 1 : 2;
            results.clear();
            DrawSlot(t);
            if (RvUI_Window_TriUnion* pkWindow = SelectionWindow()) {
                pkWindow->SetResultDevil(0, TriUnionResultView());
                pkWindow->SetFuseReady(0);
            }
        }
        DrawParticipants();
        DrawCandidates();
    }
    // The host gives up a plan that has lost one of its members, in the way that fits the phase:
    // by cancelling the rewards or, once the confirmation is shown, by refusing. The same flags
    // are set as by the buttons, so the replies are handled alike.
    if (role == ROLE_HOST) {
        bool bInPlan = false;
        // An empty confirmed slot has owner 0 and must not count as a member of the plan.
        for (const TriUnionSourceSlot& kSlot : confirmedSlots)
            bInPlan = bInPlan || (kSlot.ownerId == iUnitId && kSlot.ownerId != 0);
        // While an answer to an earlier request of this kind is due, no second one is sent.
        if (bInPlan && Has(REWARD_PHASE) && !Has(REWARDS_DONE_SENT)) {
            Post(new RvTaskMessage(TRI_MSG_REWARDS_DONE, 0, 0));
            Set(REWARDS_DONE_SENT | REWARDS_CANCELLED);
        } else if (bInPlan && Has(CONFIRM_WINDOW_SHOWN) && !Has(AGREEMENT_SENT)) {
            Post(new RvTaskMessage(TRI_MSG_AGREEMENT, 0, openingArgument));
            Set(AGREEMENT_SENT | REFUSED);
        }
    }
    SystemMessage(824, kName.c_str());
}

// ---- the confirmed plan and the reward pages

void RvInterfaceTriUnionTask::ComputeConfirmedFigures()
{
    // Works out cost, loyalty bonus and success rate from the plan itself, so that guests, who did
    // not calculate the fusion, see the figures too. The confirmed result and slots have to be set
    // before.
    calculator.SetMoonPhase(static_cast<int32_t>(GetMoonPhase()));
    const uint16_t ausLoyalty[3] = {confirmedSlots[0].devil.loyalty, confirmedSlots[1].devil.loyalty,
                                    confirmedSlots[2].devil.loyalty};
    int32_t aiClasses[3] = {};
    int32_t aiRanks[3] = {};
    for (int t = 0; t < SLOTS; ++t) {
        const auto kOwner = participants.find(confirmedSlots[t].ownerId);
        // An owner who is no longer listed counts with 0 points, that is class 0 and rank 0. With
        // 230000 points it is class 2 and rank 3.
        const int32_t iValue = kOwner != participants.end() ? kOwner->second.expertValue : 0;
        aiClasses[t] = iValue / 100000;
        aiRanks[t] = (iValue / 10000) % 10;
    }
    confirmedCost = UnionRules::ThreeWayCostOf(static_cast<int32_t>(confirmedResult.devil.devilId));
    confirmedLoyaltyBonus = UnionRules::ThreeWayLoyaltyBonus(ausLoyalty[0], ausLoyalty[1], ausLoyalty[2]);
    confirmedRate = UnionRules::ThreeWayRate(confirmedResult.devil.level, confirmedResult.rateByte, 4, 0, aiClasses,
                                             aiRanks, ausLoyalty, 0);
    confirmedResult.cost = confirmedCost;
    // The stored rate is unsigned, so a negative answer of the rules is shown as 0.
    confirmedResult.successRate = static_cast<uint32_t>(confirmedRate < 0 ? 0 : confirmedRate);
}

void RvInterfaceTriUnionTask::OnConfirmedPlan(const RvTaskMessage& kMessage)
{
    const RvTaskMessage524* pkPlan = dynamic_cast<const RvTaskMessage524*>(&kMessage);
    if (!pkPlan)
        return;
    // Takes over the plan the server sent, rebuilds slots and pages from it and then opens the
    // reward window in the way the present screen allows.
    bool bOwnsOne = false;
    int iPage = 0;
    for (int t = 0; t < SLOTS; ++t) {
        const int32_t iOwner = pkPlan->m_values[t];
        confirmedSlots[t] = TriUnionSourceSlot();
        confirmedSlots[t].ownerId = iOwner;
        // The devil is looked up by serial in the owner's list. If it is not there the slot keeps
        // its owner but counts as not filled, and its detail cannot be opened.
        confirmedSlots[t].filled = FindDevil(iOwner, pkPlan->m_ids[t], confirmedSlots[t].devil) ? 1 : 0;
        confirmedSlots[t].role = iOwner == hostId ? 1 : 2;
        if (confirmedSlots[t].role == 2 && iPage < 2) {
            // This message brings no item limits. A limit known from an earlier reply is kept when
            // the page belongs to the same guest, and otherwise it is 4, which PutOnPage takes as
            // no limit.
            const uint8_t ucLimit = rewardPages[iPage].ownerId == iOwner ? rewardPages[iPage].itemLimit : 4;
            rewardPages[iPage] = TriUnionRewardPage();
            rewardPages[iPage].ownerId = iOwner;
            rewardPages[iPage].pageIndex = iPage;
            rewardPages[iPage].itemLimit = ucLimit;
            ++iPage;
        }
        bOwnsOne = bOwnsOne || iOwner == OwnUnitId();
    }
    TriUnionResultEntry kResult;
    // A devil missing from the tables leaves the earlier confirmed result in place.
    if (BuildResultEntry(static_cast<int32_t>(pkPlan->m_value), kResult))
        confirmedResult = kResult;
    ComputeConfirmedFigures();
    // A participant without a devil in this plan has nothing to receive or agree to, so the phase
    // ends here with the text alone.
    if (!bOwnsOne) {
        Set(CONFIRM_PHASE, false);
        SystemMessage(833);
        return;
    }
    if (Has(PREVIEW_REQUESTED)) {
        // The fade under way shows the preview, and the next one closes it.
        if (KvUI_WindowCtrl* pkWindow =
                KvUI_GFCManager::GetWindowCtrl(RvUI_InterfaceManager::GetWindow(RV_WINDOW_TRI_UNION)))
            pkWindow->Close(nullptr);
        Set(WINDOWS_OPEN, false);
        ShowPreview();
        EndDetailTasks();
        Post(new RvTaskMessage(RV_TMES_FULL_SCREEN_EVENT, 0, 1));
        Set(PREVIEW_REQUESTED, false);
        Set(PREVIEW_CLOSING | CONFIRM_PHASE | REWARD_PHASE);
    } else if (Has(PREVIEW_CLOSING)) {
        Set(CONFIRM_PHASE | REWARD_PHASE);
    } else if (Has(PREVIEW_OPEN)) {
        if (KvPolyMovieDirector* pkDirector = Director())
            pkDirector->HideMessage();
        Post(new RvTaskMessage(RV_TMES_FADE_OUT, 500, 0));
        Set(PREVIEW_CLOSING | CONFIRM_PHASE | REWARD_PHASE);
    } else if (Has(SCENE_PLAYING) && Has(SCENE_READY)) {
        Set(PLAN_DURING_SCENE | CONFIRM_PHASE | REWARD_PHASE);
    } else {
        if (KvUI_WindowCtrl* pkWindow =
                KvUI_GFCManager::GetWindowCtrl(RvUI_InterfaceManager::GetWindow(RV_WINDOW_TRI_UNION)))
            pkWindow->Close(nullptr);
        Set(WINDOWS_OPEN, false);
        // Nothing is in the way here, so the window opens at once and without a fade.
        EndDetailTasks();
        OpenRewardWindows(false);
        Set(CONFIRM_PHASE | REWARD_PHASE);
    }
    SystemMessage(833);
}

void RvInterfaceTriUnionTask::UpdateRewardPage(int32_t iOwner, int iPlace, int64_t llSerial, const RvItemRecord* pkItem,
                                               bool bOwnReply)
{
    // Applies one accepted change to the reward pages. Place -2 empties both pages, -1 takes the
    // item back, and a place from 0 up puts it there. For the own reply the bag beside it is kept
    // in step, and for other players' changes only the pages are.
    RvUI_Window_TriUnionReward* pkReward = KvUI_Cast<RvUI_Window_TriUnionReward>(
        KvUI_GFCManager::GetCtrl(RvUI_InterfaceManager::GetWindow(RV_WINDOW_TRI_UNION_REWARD)));
    // Empties one place on page and window. The bag place is freed only for the host's own change,
    // since the slot number of another player's item means nothing in this bag.
    auto Release = [&](int iPage, int p) {
        TriUnionRewardPage& kPage = rewardPages[iPage];
        if (!kPage.used[p])
            return;
        if (bOwnReply && kPage.items[p].m_slot >= 0 && kPage.items[p].m_slot < 50)
            inventoryAvailable[kPage.items[p].m_slot] = 1;
        kPage.used[p] = 0;
        kPage.items[p] = RvItemRecord();
        kPage.views[p] = TriUnionPageView();
        if (pkReward)
            pkReward->SetItem(iPage, p, TriUnionItemView());
    };
    if (iPlace == -2) {
        for (int i = 0; i < 2; ++i)
            for (int p = 0; p < TriUnionRewardPage::PLACES; ++p)
                Release(i, p);
        BuildInventoryView();
        return;
    }
    int iPage = -1;
    for (int i = 0; i < 2; ++i)
        if (rewardPages[i].ownerId == iOwner)
            iPage = i;
    // A guest without a page in this plan, or a place outside the page, changes nothing.
    if (iPage < 0 || iPlace < -1 || iPlace >= TriUnionRewardPage::PLACES)
        return;
    // The item is taken away from where it lay before it is put down again, so a move from one
    // page to the other never shows it twice. When it is only taken back, just the owner's page is
    // searched.
    for (int i = 0; i < 2; ++i)
        for (int p = 0; p < TriUnionRewardPage::PLACES; ++p)
            if (rewardPages[i].used[p] && rewardPages[i].items[p].m_objectId == llSerial && (iPlace >= 0 || i == iPage))
                Release(i, p);
    if (iPlace >= 0) {
        RvItemRecord kItem;
        if (pkItem)
            kItem = *pkItem;
        else if (!FindOwnedItem(llSerial, kItem))
            return;
        const RvGameInfoTask* pkInfo = TriGameInfo(Manager());
        const RvCItemDataRecord* pkText = pkInfo ? pkInfo->GetCItemData(static_cast<int32_t>(kItem.m_itemId)) : nullptr;
        const RvItemDataRecord* pkData = pkInfo ? pkInfo->GetItemData(static_cast<int32_t>(kItem.m_itemId)) : nullptr;
        // Both records are tested before the page is written, so a place never counts as used
        // without a picture and text.
        if (!pkText || !pkData) {
            NiLogMessage(TRI_LOG, "RvInterfaceTriUnionTask::UpdateRewardPage> no item record %u\n", kItem.m_itemId);
            return;
        }
        TriUnionRewardPage& kPage = rewardPages[iPage];
        kPage.items[iPlace] = kItem;
        kPage.used[iPlace] = 1;
        TriUnionPageView& kView = kPage.views[iPlace];
        kView.imageId = RvRecordValue<uint16_t>(*pkText, RvTextField::CITEM_ICON);
        // Items of categories 0 and 1 show no number, which the window gets as -1.
        kView.count = RvRecordValue<uint8_t>(*pkData, RvItemField::CATEGORY) < 2 ? -1 : kItem.m_count;
        std::string kText;
        RvCoomon::BuildOwnedItemDescription(kText, kItem, 0, 0, true);
        TriCopy(kView.text, kText.substr(0, sizeof(kView.text) - 1));
        if (pkReward)
            pkReward->SetItem(iPage, iPlace, PageItemView(kPage, iPlace));
        // The place in the bag is greyed, so the same item cannot be offered a second time.
        if (bOwnReply && kItem.m_slot >= 0 && kItem.m_slot < 50)
            inventoryAvailable[kItem.m_slot] = 0;
    }
    if (bOwnReply)
        BuildInventoryView();
}

bool RvInterfaceTriUnionTask::PutOnPage(int64_t llSerial, int iPage, int iPlace)
{
    // Only asks the server. The page itself changes in UpdateRewardPage when the reply allows it,
    // and REWARD_CHANGE_PENDING stays set until then.
    if (iPage < 0 || iPage > 1 || iPlace < 0 || iPlace >= TriUnionRewardPage::PLACES)
        return false;
    const TriUnionRewardPage& kPage = rewardPages[iPage];
    int iHeld = 0;
    for (uint8_t ucUsed : kPage.used)
        iHeld += ucUsed;
    // A limit of 4 is not checked. With a limit of 2 and two places in use, the third item is
    // refused here without asking the server.
    if (kPage.itemLimit != 4 && iHeld >= kPage.itemLimit) {
        SystemMessage(841);
        return false;
    }
    Post(new RvTaskMessage514(llSerial, kPage.ownerId, static_cast<int8_t>(iPlace)));
    Set(REWARD_CHANGE_PENDING);
    return true;
}

void RvInterfaceTriUnionTask::OnRewardIcon(const RvTaskMessage& kMessage)
{
    const RvGenericEventMessage* pkEvent = dynamic_cast<const RvGenericEventMessage*>(&kMessage);
    if (!pkEvent)
        return;
    using W = RvGenericEventMessage;
    // Kind 1 is the start of a drag and 3 the drop. The source is remembered at the start, as the
    // drop is judged by its target only.
    if (kMessage.GetParam2() == 1) {
        pickedPage = pkEvent->GetWord(W::SUB_ID);
        pickedPlace = pkEvent->GetWord(W::MAIN_INDEX);
        return;
    }
    // The page may have changed between start and drop, so the place is tested again; an item
    // taken away in the meantime ends the drag.
    if (kMessage.GetParam2() != 3 || pickedPage < 0 || pickedPage > 1 || pickedPlace < 0 ||
        pickedPlace >= TriUnionRewardPage::PLACES || !rewardPages[pickedPage].used[pickedPlace])
        return;
    const int64_t llSerial = rewardPages[pickedPage].items[pickedPlace].m_objectId;
    // Two targets are read: the icon under the pointer and the window under it. Dropping on a free
    // area of the bag hits no icon, and there the window decides.
    const int32_t iTarget = RvUI_InterfaceManager::GetWindowIdOfHandle(pkEvent->GetWord(W::TARGET_ICON_WINDOW_HANDLE));
    const int32_t iTargetWindow = RvUI_InterfaceManager::GetWindowIdOfHandle(pkEvent->GetWord(W::TARGET_WINDOW_HANDLE));
    if (iTarget == RV_WINDOW_TRI_UNION_REWARD) {
        const int iPage = pkEvent->GetWord(W::TARGET_ICON_SUB_ID);
        // A drop on the same page is ignored; only a move to the other guest is sent.
        if (iPage != pickedPage)
            PutOnPage(llSerial, iPage, pkEvent->GetWord(W::TARGET_ICON_MAIN_INDEX));
    } else if (iTarget == RV_WINDOW_TRI_UNION_INVENTORY || iTargetWindow == RV_WINDOW_TRI_UNION_INVENTORY) {
        // Place -1 asks for the item to be taken back from this guest.
        Post(new RvTaskMessage514(llSerial, rewardPages[pickedPage].ownerId, -1));
        Set(REWARD_CHANGE_PENDING);
    }
}

void RvInterfaceTriUnionTask::OnInventoryIcon(const RvTaskMessage& kMessage)
{
    const RvGenericEventMessage* pkEvent = dynamic_cast<const RvGenericEventMessage*>(&kMessage);
    if (!pkEvent)
        return;
    using W = RvGenericEventMessage;
    if (kMessage.GetParam2() == 1) {
        // The start of a drag also selects the stack, and the split button works on that
        // selection.
        pickedInventoryPlace = selectedInventoryPlace = pkEvent->GetWord(W::MAIN_INDEX);
        return;
    }
    RvItemRecord kItem;
    // The look-up comes first because it also checks the range, so the place can then index
    // inventoryAvailable. An item already offered cannot be dragged again.
    if (kMessage.GetParam2() != 3 || !FindOwnedItemByPlace(pickedInventoryPlace, kItem) ||
        !inventoryAvailable[pickedInventoryPlace])
        return;
    const int32_t iTargetWindow =
        RvUI_InterfaceManager::GetWindowIdOfHandle(pkEvent->GetWord(W::TARGET_ICON_WINDOW_HANDLE));
    if (iTargetWindow == RV_WINDOW_TRI_UNION_REWARD) {
        PutOnPage(kItem.m_objectId, pkEvent->GetWord(W::TARGET_ICON_SUB_ID),
                  pkEvent->GetWord(W::TARGET_ICON_MAIN_INDEX));
        return;
    }
    const int32_t iTarget = pkEvent->GetWord(W::TARGET_ICON_MAIN_INDEX);
    RvItemRecord kThere;
    // A move inside the bag is refused onto the same place or onto an item that is on offer, since
    // that item's place has to stay as it is.
    if (iTargetWindow != RV_WINDOW_TRI_UNION_INVENTORY || iTarget < 0 || iTarget >= 50 ||
        iTarget == pickedInventoryPlace || (FindOwnedItemByPlace(iTarget, kThere) && !inventoryAvailable[iTarget]))
        return;
    const uint64_t ulSerial = static_cast<uint64_t>(kItem.m_objectId);
    // The message takes the serial in two halves: 0x0000000500000007 goes out as 7 for the lower
    // and 5 for the upper part.
    Post(new RvTaskMessage188(0, 0, 0, static_cast<int32_t>(ulSerial & 0xFFFFFFFFu),
                              static_cast<int32_t>(ulSerial >> 32), 0, 0, 0, iTarget));
    // The move brings one new item list, and OnItemsChanged counts it off before it stops
    // refreshing.
    refreshCountdown = 1;
    Set(INVENTORY_REFRESH);
}

void RvInterfaceTriUnionTask::BuildInventoryView()
{
    // Draws the bag anew from the player's items. It does nothing for a guest, who has no such
    // window, so it can be called after any change.
    RvUI_Window_TriUnionInventory* pkInventory = KvUI_Cast<RvUI_Window_TriUnionInventory>(
        KvUI_GFCManager::GetCtrl(RvUI_InterfaceManager::GetWindow(RV_WINDOW_TRI_UNION_INVENTORY)));
    const RvUnitStatus* pkStatus = PlayerStatus();
    const RvGameInfoTask* pkInfo = TriGameInfo(Manager());
    if (!pkInventory || !pkStatus || !pkInfo)
        return;
    std::unique_ptr<InventoryListView> spView = std::make_unique<InventoryListView>();
    spView->firstTotal = pkStatus->m_itemCount799;
    spView->secondTotal = pkStatus->m_itemCount800;
    for (int i = 0; i < InventoryListView::SLOT_COUNT; ++i) {
        InventorySlotView& kSlot = spView->slots[i];
        // Each place starts as empty, and an item without its records stays that way, as there is
        // no icon or category to show.
        kSlot.iconId = -1;
        kSlot.count = -1;
        kSlot.usable = 0;
        kSlot.equipMark = 0;
        kSlot.tradeMark = 0;
        kSlot.description[0] = '\0';
        const auto kItem = pkStatus->m_items.find(i);
        if (kItem == pkStatus->m_items.end())
            continue;
        const RvCItemDataRecord* pkText = pkInfo->GetCItemData(static_cast<int32_t>(kItem->second.m_itemId));
        const RvItemDataRecord* pkData = pkInfo->GetItemData(static_cast<int32_t>(kItem->second.m_itemId));
        if (!pkText || !pkData)
            continue;
        kSlot.iconId = RvRecordValue<uint16_t>(*pkText, RvTextField::CITEM_ICON);
        kSlot.count = RvRecordValue<uint8_t>(*pkData, RvItemField::CATEGORY) < 2 ? -1 : kItem->second.m_count;
        const uint8_t ucOfferable = (RvRecordValue<uint32_t>(*pkData, RvItemField::FLAG_WORD) & 0x1u) ? 1 : 0;
        // Usable only when the item's flag allows it to be offered and it is not on a page
        // already.
        kSlot.usable = ucOfferable && inventoryAvailable[i] ? 1 : 0;
        kSlot.equipMark = kItem->second.m_equipped;
        std::string kText;
        RvCoomon::BuildOwnedItemDescription(kText, kItem->second, 0, 0, true);
        TriCopy(kSlot.description, kText);
    }
    pkInventory->SetItemList(*spView);
}

void RvInterfaceTriUnionTask::OnFusionCompleted(const RvTaskMessage& kMessage)
{
    // Brings all lists up to date after a fusion: the new devil is added to its owner, the used
    // ones are removed, and the plan and the choice are emptied. Owners who are no longer listed
    // are passed over.
    const RvTaskMessage532* pkDone = dynamic_cast<const RvTaskMessage532*>(&kMessage);
    const RvGameInfoTask* pkInfo = TriGameInfo(Manager());
    if (!pkDone || !pkInfo)
        return;
    auto kOwner = participants.find(pkDone->m_ownerId);
    const RvDevilDataRecord* pkRecord = pkInfo->GetDevilData(static_cast<int32_t>(pkDone->m_devilId));
    if (kOwner != participants.end() && pkRecord) {
        TriUnionDevilEntry kEntry;
        kEntry.SetSerial(pkDone->m_devilObjectId);
        kEntry.devilId = pkDone->m_devilId;
        kEntry.level = static_cast<uint8_t>(pkDone->m_value);
        kEntry.loyalty = pkDone->m_value2;
        TriFillFromTables(*pkInfo, *pkRecord, kEntry);
        int s = 0;
        for (uint32_t uiSkill : pkDone->m_skillIds)
            if (s < TriUnionDevilEntry::SKILLS && pkInfo->GetSkillData(static_cast<int32_t>(uiSkill)))
                kEntry.skillIds[s++] = uiSkill;
        kOwner->second.devils.push_back(kEntry);
    }
    // Each used devil is found by owner and serial. The search stops right after the erase, since
    // the iterators are no longer valid then.
    for (int u = 0; u < RvTaskMessage532::USED_COUNT; ++u) {
        auto kUsedOwner = participants.find(pkDone->m_usedOwnerIds[u]);
        if (kUsedOwner == participants.end())
            continue;
        std::vector<TriUnionDevilEntry>& kDevils = kUsedOwner->second.devils;
        for (auto kAt = kDevils.begin(); kAt != kDevils.end(); ++kAt)
            if (kAt->Serial() == pkDone->m_usedDevilIds[u]) {
                kDevils.erase(kAt);
                break;
            }
    }
    // The slots keep rows of lists that have just become shorter, so none of them may survive this
    // message.
    for (int t = 0; t < SLOTS; ++t) {
        slots[t] = TriUnionSourceSlot();
        confirmedSlots[t] = TriUnionSourceSlot();
        slots[t].role = confirmedSlots[t].role = t == 0 ? 1 : 2;
    }
    results.clear();
    rewardPages[0] = TriUnionRewardPage();
    rewardPages[1] = TriUnionRewardPage();
    confirmedResult = TriUnionResultEntry();
    if (Has(PREVIEW_SHOWN)) {
        const bool bOpen = Has(PREVIEW_OPEN);
        ClosePreview(false);
        Post(new RvTaskMessage(RV_TMES_FULL_SCREEN_EVENT, 1, 1));
        // Without the closing fade no fade-in would follow, so one is posted here and the
        // selection is marked as open for the refresh below.
        if (bOpen) {
            Post(new RvTaskMessage(RV_TMES_FADE_IN, 500, 0));
            Set(WINDOWS_OPEN);
        }
        Set(PREVIEW_OPEN | PREVIEW_CLOSING | PREVIEW_NOT_POSSIBLE, false);
    }
    if (Has(WINDOWS_OPEN))
        RefreshSelectionWindows();
}

bool RvInterfaceTriUnionTask::BuildDetailUnit(int iKind, int iA, int iB)
{
    // Makes the unit that the detail window shows for a devil the player does not own. Kind 0
    // takes it from a participant's list, with iA the participant and iB the row; kinds 1 and 2
    // take it from the chosen or the confirmed slots, with iA the slot.
    TriUnionDevilEntry kEntry;
    if (iKind == 0) {
        if (iB < 0 || iB >= 128 || !GetDevil(GetParticipantId(iA), static_cast<int8_t>(iB), kEntry))
            return false;
    } else if (iKind == 1 || iKind == 2) {
        const TriUnionSourceSlot* pkSlots = iKind == 1 ? slots : confirmedSlots;
        if (iA < 0 || iA >= SLOTS || !pkSlots[iA].filled || pkSlots[iA].devil.Serial() == 0)
            return false;
        kEntry = pkSlots[iA].devil;
    } else {
        return false;
    }
    // Devils that cannot be chosen for want of loyalty have no detail either.
    if (kEntry.loyalty <= MIN_LOYALTY)
        return false;
    const RvGameInfoTask* pkInfo = TriGameInfo(Manager());
    const RvDevilDataRecord* pkRecord = pkInfo ? pkInfo->GetDevilData(static_cast<int32_t>(kEntry.devilId)) : nullptr;
    if (!pkRecord)
        return false;
    int32_t aiSkills[TriUnionDevilEntry::SKILLS];
    for (int s = 0; s < TriUnionDevilEntry::SKILLS; ++s)
        aiSkills[s] = static_cast<int32_t>(kEntry.skillIds[s]);
    RvUnitDataPtr spUnit = BuildPreviewUnit(*pkRecord, kEntry.level, aiSkills, kEntry.loyalty, nullptr);
    if (!spUnit)
        return false;
    // The member is replaced only on success, so a failed call leaves the unit of an open detail
    // window alive.
    detailUnit = spUnit;
    return true;
}

// ---- the bag beside the reward window

void RvInterfaceTriUnionTask::SplitSelectedStack()
{
    // Opens the keypad for the stack selected in the bag. A split needs a free place among the
    // fifty and more than one item; without them the button does nothing.
    RvItemRecord kItem;
    const RvUnitStatus* pkStatus = PlayerStatus();
    const RvGameInfoTask* pkInfo = TriGameInfo(Manager());
    if (!pkStatus || !pkInfo || !FindOwnedItemByPlace(selectedInventoryPlace, kItem) ||
        pkStatus->m_items.size() >= 50 || kItem.m_count <= 1)
        return;
    const RvItemDataRecord* pkData = pkInfo->GetItemData(static_cast<int32_t>(kItem.m_itemId));
    // An equipped item of category 39 is in use as it stands and is not divided.
    if (!pkData || (kItem.m_equipped && RvRecordValue<uint8_t>(*pkData, RvItemField::CATEGORY) == 39))
        return;
    const RvCItemDataRecord* pkText = pkInfo->GetCItemData(static_cast<int32_t>(kItem.m_itemId));
    const std::string kName = pkText ? std::string(RvFieldText(*pkText, RvTextField::CITEM_NAME, 100)) : std::string();
    char acText[RvCoomon::SYSTEM_MESSAGE_BYTES + 1];
    RvCoomon::FormatDataText(acText, sizeof(acText), GetMessage(25041), {kName.c_str()});
    const int32_t iIcon = pkText ? RvRecordValue<uint16_t>(*pkText, RvTextField::CITEM_ICON) : 0;
    // The stack's size goes along with the request, and the answer comes back under the code in
    // secondValue with the amount and whether it was confirmed.
    PostTo(new RvDialogRequestMessage({.interfaceNumber = RV_INTERFACE_CALCULATOR,
                                       .requesterValue = kItem.m_count,
                                       .secondValue = TRI_MSG_SPLIT_ANSWER,
                                       .text1 = acText,
                                       .numbers = {iIcon},
                                       .lastValue = kItem.m_count}),
           RV_TASK_TYPE_GAME_PROC_MANAGER);
}

void RvInterfaceTriUnionTask::OnSplitAmount(int32_t iAmount, int32_t iConfirmed)
{
    RvItemRecord kItem;
    const RvUnitStatus* pkStatus = PlayerStatus();
    int32_t iFree = -1;
    // Finds the first free place; none can be left if the bag has filled up while the keypad was
    // open.
    for (int i = 0; pkStatus && i < 50 && iFree < 0; ++i)
        if (pkStatus->m_items.find(i) == pkStatus->m_items.end())
            iFree = i;
    // All conditions are tested again, because the bag may have changed since the keypad opened.
    // At least one item has to stay behind: a stack of 10 can give 1 to 9.
    if (iConfirmed != 0 && FindOwnedItemByPlace(selectedInventoryPlace, kItem) && iAmount >= 1 &&
        iAmount < kItem.m_count && iFree >= 0) {
        RvTaskMessage190* pkSplit = new RvTaskMessage190(-1);
        pkSplit->SetItemCount(selectedInventoryPlace, static_cast<uint16_t>(iAmount));
        Post(pkSplit);
        // Two item lists are awaited after a split, one more than after a move.
        refreshCountdown = 2;
        Set(INVENTORY_REFRESH);
    }
    // The keypad is ended in any case, also when the amount was not usable or the player
    // cancelled.
    PostTo(new RvTaskMessage(RV_TMES_END_PROCESS, RV_TASK_TYPE_INTERFACE_CALCULATOR, 0),
           RV_TASK_TYPE_GAME_PROC_MANAGER);
}

void RvInterfaceTriUnionTask::OnItemsChanged(int32_t iFirstByte)
{
    // Only lists whose first byte is 1 are taken, and only while a move or split by this task is
    // awaited.
    if ((iFirstByte & 0xFF) != 1 || !Has(INVENTORY_REFRESH))
        return;
    // Offered items keep their greyed places after the bag changed under them.
    for (uint8_t& ucAvailable : inventoryAvailable)
        ucAvailable = 1;
    for (const TriUnionRewardPage& kPage : rewardPages)
        for (int p = 0; p < TriUnionRewardPage::PLACES; ++p) {
            RvItemRecord kItem;
            // The offered items are found again by serial, because a move or split can have
            // changed their places, and the place stored on the page may be out of date.
            if (kPage.used[p] && FindOwnedItem(kPage.items[p].m_objectId, kItem) && kItem.m_slot >= 0 &&
                kItem.m_slot < 50)
                inventoryAvailable[kItem.m_slot] = 0;
        }
    BuildInventoryView();
    if (refreshCountdown > 0)
        --refreshCountdown;
    // At 0 the expected lists have all arrived, and later ones no longer redraw the bag.
    if (refreshCountdown == 0)
        Set(INVENTORY_REFRESH, false);
}

void RvInterfaceTriUnionTask::RefreshDetail(int iRow, int iParticipantIndex)
{
    RvTaskManager* pkManager = Manager();
    // Only an open detail window follows the selection; this method never opens one.
    if (!pkManager || !pkManager->FindTask(TRI_PARTNER_TASK))
        return;
    int32_t iKey = 0;
    int32_t iKind = 0;
    if (!DetailKey(iRow, iParticipantIndex, iKey, iKind))
        return;
    // Kind and key share one number, with the kind above bit 16: kind 4 and key 23 make 262167.
    // The keys stay far below 65536, so the two parts do not mix.
    PostTo(new RvTaskMessage(RV_TMES_DEVIL_DETAIL_SHOW, 1, iKey | (iKind << 16)), TRI_PARTNER_TASK);
    lastDetailed = static_cast<uint8_t>(iRow);
}
