/*
 * Stages an event as a chain of steps that arrive as messages. RecvMsg hands each step to a
 * handler. The steps that take over the scene call BeginEvent, which sets the scene up on the
 * first one and keeps it open on later ones. Balloon, choice and facility steps aim the camera and
 * put their request in a single delayed slot that Update empties. Answers go out through Reply,
 * which also starts the end timer; unless another step clears it, Update calls EndEvent to restore
 * the scene and show the texts and banner held back meanwhile.
 */
#include "client/tasks/RvEventPlayTask.h"
#include "client/app/RvInterfaceNumbers.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvCameraTask.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/app/TestDataPath.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvFieldInfoTask.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvSkipNonvisualTask.h"
#include "client/game/RvSoundPlayer.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/records/RvPlayerControlMessages.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvPlayerUpdateMessages.h"
#include "client/game/records/RvSocialMessages.h"
#include "client/game/records/RvCharacterMessages.h"
#include "client/graphics/KvScreenImage.h"
#include "client/tasks/RvInterfaceShop.h"
#include "client/tasks/RvInterfaceTaskList.h"
#include "engine/system/NiLog.h"

#include <cstring>
#include <map>

RV_INTERFACE_TASK(RvEventPlayTask);

namespace {

constexpr int32_t EVENT_CUT_SCENE_TYPE = RV_TASK_TYPE_POLYGON_MOVIE;
constexpr int32_t EVENT_SELECT_TARGET_TYPE = RV_TASK_TYPE_SELECT_TARGET;
constexpr int32_t EVENT_SHOP_TYPE = RV_TASK_TYPE_INTERFACE_SHOP;
// BeginEvent pauses and EndEvent resumes from this same list, so the two stay matched when a type
// is added or removed.
constexpr int32_t EVENT_PAUSED_TYPES[] = {RV_TASK_TYPE_PLAYER_MOVE, RV_TASK_TYPE_CAMERA_CONTROL,
                                          RV_TASK_TYPE_SELECT_TARGET, RV_TASK_TYPE_TARGET_ACCESS};
constexpr int32_t EVENT_CONFLICTING_WINDOWS[] = {
    RV_WINDOW_RESPONSE_0,    RV_WINDOW_UNION,         RV_WINDOW_UNION_CONFIRM,       RV_WINDOW_UNION_PREVIEW,
    RV_WINDOW_ICON_TABLE_6,  RV_WINDOW_ICON_TABLE_12, RV_WINDOW_ICON_TABLE_13,       RV_WINDOW_ICON_TABLE_14,
    RV_WINDOW_ICON_TABLE_15, RV_WINDOW_ICON_TABLE_16, RV_WINDOW_ITEM_WAREHOUSE_LIST, RV_WINDOW_ITEM_DETAIL};
// Written to the event unit's status at the start; EndEvent resets it to 0 only if it still holds
// this value.
constexpr int32_t EVENT_STATUS_STATE = 5;
constexpr int32_t EVENT_FORM_CHANGE_KIND = 11;
constexpr int EVENT_GIMMICK_MASK = 0x100;
constexpr int32_t EVENT_REPLY_ANSWER = 166;
constexpr int32_t EVENT_REPLY_CUT_SCENE = 173;
constexpr int32_t EVENT_REPLY_FACILITY = 174;
constexpr int32_t EVENT_REPLY_DIRECTION = 349;
constexpr int32_t EVENT_REPLY_BAZAAR = 392;
constexpr int32_t EVENT_BAZAAR_KIND = 360;
constexpr int32_t EVENT_NPC_TALK_INTERFACE = RV_INTERFACE_EVENT_NPC_TALK;
// The kinds of an announcement: floating texts, the episode window, the episode-complete window, an NPC's talk.
constexpr int32_t EVENT_ANNOUNCE_TEXTS = 0;
constexpr int32_t EVENT_ANNOUNCE_EPISODE = 1;
constexpr int32_t EVENT_ANNOUNCE_EPISODE_COMPLETE = 2;
constexpr int32_t EVENT_ANNOUNCE_NPC_TALK = 3;

// Maps a facility kind to the message that opens it. Where bWithValue is false, the step's value
// is replaced by 0.
struct FacilityRoute
{
    int32_t iKind;
    uint32_t uiCode; // to the shop task or to the process manager
    int32_t iParam1;
    bool bWithValue;
};

constexpr uint32_t EVENT_SHOP = RvInterfaceShop::MSG_OPEN;
constexpr uint32_t EVENT_PROCESS = RV_TMES_OPEN_PROCESS;

// Kind 177 with value 9 sends the shop task EVENT_SHOP with 3 and 9, while kind 181 with value 9
// asks the process manager for RV_INTERFACE_DEVIL_BANK with 0. A kind that is not listed gets an
// immediate reply from OnFacilityStep.
constexpr FacilityRoute EVENT_FACILITIES[] = {
    {175, EVENT_SHOP, 1, true},
    {176, EVENT_SHOP, 2, true},
    {177, EVENT_SHOP, 3, true},
    {417, EVENT_SHOP, 4, true},
    {381, EVENT_SHOP, 6, true},
    {398, EVENT_SHOP, 7, true},
    {178, EVENT_PROCESS, RV_INTERFACE_UNION, true},
    {179, EVENT_PROCESS, RV_INTERFACE_TRI_UNION, true},
    {180, EVENT_PROCESS, RV_INTERFACE_BANK, true},
    {181, EVENT_PROCESS, RV_INTERFACE_DEVIL_BANK, false},
    {345, EVENT_PROCESS, RV_INTERFACE_CLAN_SEARCH, false},
    {EVENT_BAZAAR_KIND, EVENT_PROCESS, RV_INTERFACE_BAZAAR, true},
    {531, EVENT_PROCESS, RV_INTERFACE_COMP_SHOP, false},
};

// This and the two lookups below search afresh on each call and may give null, so a result has to
// be checked before use.
RvUnitInfo* EventUnits()
{
    return RvFindTask<RvUnitInfo>(RvUnitInfo::TYPE_ID);
}

RvCameraManagerTask* EventCamera()
{
    return RvFindTask<RvCameraManagerTask>(RvCameraManagerTask::TYPE_ID);
}

RvSkipNonvisualTask* EventHud()
{
    return RvFindTask<RvSkipNonvisualTask>(RvSkipNonvisualTask::TYPE_ID);
}

// The texts of an event message: the lines of its CEventMessageData record, else its one CMessageData text.
std::vector<std::string> EventMessageLines(int32_t iMessageId)
{
    std::vector<std::string> kLines;
    const RvGameInfoTask* pkInfo = RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
    if (!pkInfo)
        return kLines;
    // The single text is only tried when there is no record; a record without messages yields an
    // empty list.
    if (const RvCEventMessageDataRecord* pkRecord = pkInfo->GetCEventMessageData(iMessageId)) {
        for (const auto& kItem : pkRecord->m_kMessages)
            kLines.emplace_back(kItem.second.TextAt(RvTextField::EVENT_MESSAGE_TEXT));
    } else if (const char* pcText = pkInfo->GetMessageText(iMessageId)) {
        kLines.emplace_back(pcText);
    }
    return kLines;
}

} // namespace

RvEventPlayTask::RvEventPlayTask()
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
}

RvEventPlayTask::~RvEventPlayTask()
{
    // If the task goes away in the middle of an event, the letterbox and the HUD's event mode
    // would otherwise outlast it.
    if (playing) {
        PostToType(new RvLetterboxMessage(0, 0), EVENT_CUT_SCENE_TYPE);
        if (RvSkipNonvisualTask* pkHud = EventHud())
            pkHud->CloseWindowId(RvSkipNonvisualTask::MODE_EVENT_SCENE);
    }
    // The waiting message belongs to this task until Update or ScheduleMessage posts it.
    delete scheduledMessage;
    scheduledMessage = nullptr;
}

bool RvEventPlayTask::Initialize()
{
    playing = false;
    state = STATE_NONE;
    npcUnitId = -1;
    cameraMode = 0;
    focusUnitId = -1;
    // Frees a message left from an earlier run before the pointer is cleared, so the task can be
    // initialised again.
    delete scheduledMessage;
    scheduledMessage = nullptr;
    scheduledTargetType = 0;
    scheduledDueTime = -1.0f;
    endTime = -1.0f;
    cutSceneWaits = false;
    cutSceneId = -1;
    cutSceneRunning = false;
    deferredTexts.clear();
    trialBannerKind = NO_BANNER;
    trialSeconds = NO_SECONDS;
    bannerBaseImage = bannerLabelImage = bannerNumberImage = -1;
    lastEventTime = -1.0f;
    return true;
}

// Takes over the message: it goes to the manager or, when there is none, is deleted here. Callers
// must not touch it afterwards. The task's own manager comes first, the global instance second.
void RvEventPlayTask::PostToType(RvTaskMessage* pkMessage, int32_t iType, float fDelay)
{
    RvTaskManager* pkManager = GetManager() ? GetManager() : RvTaskManager::GetInstance();
    if (pkManager)
        pkManager->PostMessageToType(pkMessage, iType, fDelay);
    else
        delete pkMessage;
}

void RvEventPlayTask::PostToAll(RvTaskMessage* pkMessage)
{
    RvTaskManager* pkManager = GetManager() ? GetManager() : RvTaskManager::GetInstance();
    if (pkManager)
        pkManager->PostMessage(pkMessage);
    else
        delete pkMessage;
}

// Without the unit task this is false, so the unit is then treated as a stranger.
bool RvEventPlayTask::IsOwnOrPartner(int32_t iUnitId) const
{
    const RvUnitInfo* pkUnits = EventUnits();
    return pkUnits && (iUnitId == pkUnits->GetOwnPlayerId() || iUnitId == pkUnits->GetPartnerUnitIdOfOwn());
}

bool RvEventPlayTask::SetNpcVisible(bool bVisible)
{
    RvUnitInfo* pkUnits = EventUnits();
    return pkUnits && pkUnits->CallUnitSlot10(npcUnitId, bVisible);
}

void RvEventPlayTask::Reply(int32_t iKind, int32_t iValue, int32_t iUnitId)
{
    PostToAll(new RvEventReplyMessage(iKind, iValue, iUnitId));
    // The delay leaves time for a following step, whose BeginEvent clears endTime and carries the
    // same event on. Outside an event only the reply and the state change remain.
    if (playing)
        endTime = Now() + ANSWER_END_DELAY;
    state = STATE_ANSWERED;
}

// Called at the start of every step that belongs to the scene; only the first call of an event
// does the full setup. playing turns true only after the camera, unit and field tasks have all
// been found, and false is returned if one is absent.
bool RvEventPlayTask::BeginEvent(int32_t iUnitId, int32_t iKind)
{
    if (!playing) {
        PostToType(new RvLetterboxMessage(1, 1), EVENT_CUT_SCENE_TYPE);
        for (int32_t iType : EVENT_PAUSED_TYPES)
            PostToType(new RvTaskMessage(RV_TMES_PAUSE_PROCESS, iType, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
        RvCoomon::AnswerPendingRequest();
        RvCameraManagerTask* pkCamera = EventCamera();
        if (!pkCamera)
            return false;
        pkCamera->BeginEventCamera();
        cameraMode = 0;
        // npcUnitId is still -1 here, so SetFocusUnit takes its first branch and simply clears the
        // focus without switching any unit.
        SetFocusUnit(-1);
        if (RvSkipNonvisualTask* pkHud = EventHud())
            pkHud->OpenWindowId(RvSkipNonvisualTask::MODE_EVENT_SCENE);
        RvUnitInfo* pkUnits = EventUnits();
        if (!pkUnits)
            return false;
        // Collects the units that the hiding below should leave alone.
        std::vector<int32_t> kKept;
        // When the event is about the own player and status effect 801 is on, the partner is kept
        // as well.
        if (iUnitId == pkUnits->GetOwnPlayerId()) {
            const RvUnitStatus* pkStatus = pkUnits->GetUnitStatus(iUnitId);
            if (pkStatus && pkStatus->HasStatusEffect801())
                kKept.push_back(pkUnits->GetPartnerUnitIdOfOwn());
        }
        const RvUnitNpcInfo* pkNpc = pkUnits->GetUnitBlock40(iUnitId);
        // The event's unit is kept unless it is an NPC of type EVENT_FORM_CHANGE_KIND; a unit with
        // no NPC block counts as kept.
        if (!pkNpc || pkNpc->m_npcType != EVENT_FORM_CHANGE_KIND)
            kKept.push_back(iUnitId);
        std::map<int32_t, int> kGimmicks;
        pkUnits->CollectKinds(EVENT_GIMMICK_MASK, kGimmicks);
        // The map's keys are the unit ids; the mapped value is not needed.
        for (const auto& kGimmick : kGimmicks)
            kKept.push_back(kGimmick.first);
        pkUnits->SetEventVisibility(false, kKept);
        // The own player and the partner keep their state. EndEvent makes the same test, so the
        // two must change together.
        if (!IsOwnOrPartner(iUnitId))
            if (RvUnitStatus* pkStatus = pkUnits->GetUnitStatus(iUnitId))
                pkStatus->m_state = EVENT_STATUS_STATE;
        PostToType(new RvTaskMessage71(-1, 1), EVENT_SELECT_TARGET_TYPE);
        PostToType(new RvTaskMessage71(-1, 2), EVENT_SELECT_TARGET_TYPE);
        RvFieldInfoTask* pkField = RvFindTask<RvFieldInfoTask>(RvFieldInfoTask::TYPE_ID);
        if (!pkField)
            return false;
        pkField->SetFieldObjectsEnabled(false);
        pkField->ResetFieldTimer();
        // From here on later steps skip the setup, and flagged texts and banners are held back
        // until EndEvent.
        playing = true;
        npcUnitId = iUnitId;
        // A banner from before the event would stay over the scene; an id above 0 stands for a
        // live image.
        if (bannerLabelImage > 0 || bannerBaseImage > 0 || bannerNumberImage > 0)
            RemoveBanner();
    } else if (!cutSceneWaits && cutSceneId >= 0 && iKind != 3) {
        // A later step stops a cut scene that nobody waits for. Kind 3 is passed by the cut scene
        // step alone, which replaces the id itself, and a waited-for cut scene is left in place.
        PostToAll(new RvTaskMessage(RV_TMES_CUT_SCENE_STOP, cutSceneId, 0));
        cutSceneId = -1;
        cutSceneWaits = false;
    }
    // Cancels an end already timed by Reply, which is what joins consecutive steps into one event.
    endTime = -1.0f;
    return true;
}

// Undoes BeginEvent and then clears the event's own state. If the camera, unit or field task is
// absent it returns false with playing and endTime untouched, so Update will call it again.
bool RvEventPlayTask::EndEvent()
{
    PostToType(new RvLetterboxMessage(0, 1), EVENT_CUT_SCENE_TYPE);
    for (int32_t iType : EVENT_PAUSED_TYPES)
        PostToType(new RvTaskMessage(RV_TMES_RESUME_PROCESS, iType, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
    RvCameraManagerTask* pkCamera = EventCamera();
    if (!pkCamera)
        return false;
    if (RvSkipNonvisualTask* pkHud = EventHud())
        pkHud->CloseWindowId(RvSkipNonvisualTask::MODE_EVENT_SCENE);
    pkCamera->EndEventCamera(CAMERA_RETURN_SECONDS);
    cameraMode = 0;
    // Has to come before playing is cleared: outside an event SetFocusUnit refuses to drop a focus
    // unless npcUnitId is already -1. It also has to precede the general switch back to visible,
    // because it may switch the focused unit off.
    SetFocusUnit(-1);
    RvUnitInfo* pkUnits = EventUnits();
    if (!pkUnits)
        return false;
    pkUnits->SetEventVisibility(true, {});
    // A state that something else has changed during the event is left as it is.
    if (!IsOwnOrPartner(npcUnitId))
        if (RvUnitStatus* pkStatus = pkUnits->GetUnitStatus(npcUnitId);
            pkStatus && pkStatus->m_state == EVENT_STATUS_STATE)
            pkStatus->m_state = 0;
    RvFieldInfoTask* pkField = RvFindTask<RvFieldInfoTask>(RvFieldInfoTask::TYPE_ID);
    if (!pkField)
        return false;
    pkField->SetFieldObjectsEnabled(true);
    pkField->ResetFieldTimer();
    if (cutSceneId >= 0) {
        PostToAll(new RvTaskMessage(RV_TMES_CUT_SCENE_STOP, cutSceneId, 0));
        cutSceneId = -1;
    }
    playing = false;
    state = STATE_NONE;
    npcUnitId = -1;
    endTime = -1.0f;
    // A balloon, choice or facility request still waiting for the camera must not open after the
    // event is over.
    delete scheduledMessage;
    scheduledMessage = nullptr;
    scheduledDueTime = -1.0f;
    std::vector<std::string> kTexts;
    // Empties the member before anything is shown, so each held text appears once.
    kTexts.swap(deferredTexts);
    for (const std::string& kText : kTexts)
        RvCoomon::ShowFloatingText(kText.c_str(), 1.0f, 1.0f, 1.0f, 1.0f);
    // Shows a banner that arrived during the event; it was only stored while playing was set.
    ShowTrialBanner();
    return true;
}

// Takes over the message and holds at most one: a new message replaces and frees the one still
// waiting, even when the new one is posted at once. A null message changes nothing.
bool RvEventPlayTask::ScheduleMessage(RvTaskMessage* pkMessage, int32_t iTargetType, float fDelay)
{
    if (!pkMessage)
        return false;
    delete scheduledMessage;
    scheduledMessage = nullptr;
    scheduledDueTime = -1.0f;
    if (fDelay <= 0.0f) {
        PostToType(pkMessage, iTargetType);
        return true;
    }
    scheduledMessage = pkMessage;
    scheduledTargetType = iTargetType;
    scheduledDueTime = Now() + fDelay;
    return true;
}

// Moves the focus and switches the units involved. cameraMode and focusUnitId together tell the
// step handlers whether the camera already looks at the right unit.
bool RvEventPlayTask::SetFocusUnit(int32_t iUnitId)
{
    // The event's own unit becomes the focus without any switching. Outside an event npcUnitId is
    // -1, so clearing the focus also ends here.
    if (iUnitId == npcUnitId) {
        focusUnitId = iUnitId;
        return true;
    }
    if (iUnitId == focusUnitId)
        return true;
    RvUnitInfo* pkUnits = EventUnits();
    if (!playing || !pkUnits)
        return false;
    // Ids of 0 or below stand for no unit, so clearing the focus only switches the old one off.
    if (focusUnitId > 0)
        pkUnits->CallUnitSlot10(focusUnitId, false);
    if (iUnitId > 0)
        pkUnits->CallUnitSlot10(iUnitId, true);
    focusUnitId = iUnitId;
    return true;
}

void RvEventPlayTask::OnBalloonStep(const RvTaskMessage* pkMessage)
{
    const RvTaskMessage400* pkStep = dynamic_cast<const RvTaskMessage400*>(pkMessage);
    if (!pkStep)
        return;
    const int32_t iSpeaker = pkStep->m_unitId;
    BeginEvent(iSpeaker, -1);
    float fDelay = 0.0f;
    // Mode 1 is the front view. If it already shows this speaker, the balloon opens without delay;
    // otherwise the request waits CAMERA_WAIT_SECONDS while the camera moves.
    if (!(cameraMode == 1 && focusUnitId == iSpeaker)) {
        RvCameraManagerTask* pkCamera = EventCamera();
        RvUnitInfo* pkUnits = EventUnits();
        if (!pkCamera || !pkUnits)
            return;
        pkCamera->FocusUnitFront(iSpeaker, pkUnits->GetUnitDirection(iSpeaker), CAMERA_MOVE_SECONDS, true);
        fDelay = CAMERA_WAIT_SECONDS;
    }
    ScheduleMessage(new RvEventBalloonRequestMessage(iSpeaker, pkStep->m_value, pkStep->m_short, pkStep->m_list),
                    RV_TASK_TYPE_GAME_PROC_MANAGER, fDelay);
    // Recorded after the test above, so that the next line of the same speaker needs no camera
    // move.
    cameraMode = 1;
    SetFocusUnit(iSpeaker);
    state = STATE_BALLOON;
}

void RvEventPlayTask::OnChoiceStep(const RvTaskMessage* pkMessage)
{
    const RvTaskMessage401* pkStep = dynamic_cast<const RvTaskMessage401*>(pkMessage);
    if (!pkStep)
        return;
    const int32_t iSpeaker = pkStep->m_unitId;
    BeginEvent(iSpeaker, -1);
    RvEventChoiceRequestMessage* pkRequest =
        new RvEventChoiceRequestMessage(iSpeaker, pkStep->m_value, pkStep->m_pairs);
    float fDelay = 0.0f;
    if (!(cameraMode == 1 && focusUnitId == iSpeaker)) {
        RvCameraManagerTask* pkCamera = EventCamera();
        RvUnitInfo* pkUnits = EventUnits();
        if (!pkCamera || !pkUnits) {
            // The request was built before this check and nothing has taken it over yet, so it has
            // to be freed here.
            delete pkRequest;
            return;
        }
        // For choices of the own player the camera, mode and focus stay as they are and the
        // request goes out at once.
        if (iSpeaker != pkUnits->GetOwnPlayerId()) {
            pkCamera->FocusUnitFront(iSpeaker, pkUnits->GetUnitDirection(iSpeaker), CAMERA_MOVE_SECONDS, true);
            cameraMode = 1;
            SetFocusUnit(iSpeaker);
            fDelay = CAMERA_WAIT_SECONDS;
        }
    }
    ScheduleMessage(pkRequest, RV_TASK_TYPE_GAME_PROC_MANAGER, fDelay);
    state = STATE_CHOICE;
}

void RvEventPlayTask::OnFacilityStep(int32_t iUnitId, int32_t iKind, int32_t iValue)
{
    BeginEvent(iUnitId, -1);
    // Mode 2 is the facility view, so a preceding balloon with the same unit in mode 1 still
    // causes a camera move.
    const bool bInView = cameraMode == 2 && focusUnitId == iUnitId;
    const float fDelay = bInView ? 0.0f : CAMERA_WAIT_SECONDS;
    const FacilityRoute* pkRoute = nullptr;
    for (const FacilityRoute& kRoute : EVENT_FACILITIES)
        if (kRoute.iKind == iKind)
            pkRoute = &kRoute;
    if (!pkRoute) {
        // Posted directly instead of through Reply, so neither the end timer nor the state is
        // touched.
        PostToAll(new RvEventReplyMessage(EVENT_REPLY_FACILITY, 0, -1));
        return;
    }
    const int32_t iArgument = pkRoute->bWithValue ? iValue : 0;
    // The request is scheduled before the camera is looked up and therefore still goes out if the
    // camera or unit task is absent.
    if (pkRoute->uiCode == EVENT_SHOP)
        ScheduleMessage(new RvTaskMessage(EVENT_SHOP, pkRoute->iParam1, iArgument), EVENT_SHOP_TYPE, fDelay);
    else
        ScheduleMessage(new RvProcRequestMessage(pkRoute->iParam1, iArgument, 0, 0, 0), RV_TASK_TYPE_GAME_PROC_MANAGER,
                        fDelay);
    if (!bInView) {
        RvCameraManagerTask* pkCamera = EventCamera();
        RvUnitInfo* pkUnits = EventUnits();
        if (!pkCamera || !pkUnits)
            return;
        // For a bazaar the value picks the clerk to look at; for other kinds the unit itself is
        // shown from the side.
        if (iKind == EVENT_BAZAAR_KIND)
            pkCamera->FocusClerkFront(iValue, pkUnits->GetBazaarClerkDirection(iValue), CAMERA_MOVE_SECONDS, true);
        else
            pkCamera->FocusUnitSide(iUnitId, pkUnits->GetUnitDirection(iUnitId), CAMERA_MOVE_SECONDS);
    }
    cameraMode = 2;
    SetFocusUnit(iUnitId);
    state = STATE_FACILITY;
}

void RvEventPlayTask::OnEventText(int32_t iMessageId)
{
    for (const std::string& kLine : EventMessageLines(iMessageId))
        RvCoomon::PostChatText(kLine.c_str(), 0);
}

void RvEventPlayTask::OnAnnouncement(int32_t iMessageId, int32_t iKind)
{
    switch (iKind) {
    case EVENT_ANNOUNCE_TEXTS:
        RvCoomon::ShowEventMessageTexts(iMessageId);
        break;
    case EVENT_ANNOUNCE_EPISODE:
        RvCoomon::ShowEpisodeNotice216(iMessageId);
        break;
    case EVENT_ANNOUNCE_EPISODE_COMPLETE:
        RvCoomon::ShowEpisodeCompleteNotice();
        break;
    case EVENT_ANNOUNCE_NPC_TALK:
        // The message id travels as the request's second value, where RvEventNpcTalkTask reads its
        // talk id.
        PostToType(new RvProcRequestMessage(EVENT_NPC_TALK_INTERFACE, iMessageId, 0, 0, 0),
                   RV_TASK_TYPE_GAME_PROC_MANAGER);
        break;
    default:
        break;
    }
}

void RvEventPlayTask::OnFloatingText(const RvTaskMessage* pkMessage)
{
    const RvTaskMessage77* pkText = dynamic_cast<const RvTaskMessage77*>(pkMessage);
    if (!pkText || pkText->GetText().empty())
        return;
    // Only flagged texts wait for the end of the event; the others appear over the scene.
    if (pkText->GetFlag() != 0 && playing)
        deferredTexts.push_back(pkText->GetText());
    else
        RvCoomon::ShowFloatingText(pkText->GetText().c_str(), 1.0f, 1.0f, 1.0f, 1.0f);
}

void RvEventPlayTask::OnSound(int32_t iSoundId, int32_t iDelay)
{
    if (iDelay == 0)
        PlaySoundById(iSoundId, 0, 0);
    else if (iDelay > 0)
        PostToType(new RvTaskMessage(RV_TMES_EVENT_SOUND, iSoundId, 0), TYPE_ID, static_cast<float>(iDelay) * 0.01f);
}

void RvEventPlayTask::OnQuake(const RvTaskMessage* pkMessage)
{
    const RvTaskMessage412* pkQuake = dynamic_cast<const RvTaskMessage412*>(pkMessage);
    if (!pkQuake || !playing || pkQuake->m_result != 0)
        return;
    RvFieldInfoTask* pkField = RvFindTask<RvFieldInfoTask>(RvFieldInfoTask::TYPE_ID);
    if (!pkField)
        return;
    // Without a level a fixed quake is used. Otherwise the first value picks the amplitude, so 1
    // gives 0.05, and a level outside 0 to 2 starts nothing.
    if (pkQuake->m_values.empty()) {
        pkField->StartQuake(0.8f, 0.025f, true);
        return;
    }
    static constexpr float AMPLITUDES[] = {0.025f, 0.05f, 0.1f};
    const int32_t iLevel = pkQuake->m_values.front();
    if (iLevel >= 0 && iLevel <= 2)
        pkField->StartQuake(1.0f, AMPLITUDES[iLevel], true);
}

void RvEventPlayTask::OnUnitPose(int32_t iUnitId, uint8_t ucFlags)
{
    RvUnitInfo* pkUnits = EventUnits();
    if (!pkUnits)
        return;
    // Bit 1 sets the stance and bit 0 the draw flag, each on its own: 2 turns the stance on and
    // the draw flag off. Both are written every time, so a clear bit switches off.
    pkUnits->SetUnitStance(iUnitId, (ucFlags & 0x2) != 0, true);
    pkUnits->SetUnitDrawFlag(iUnitId, (ucFlags & 0x1) != 0);
}

void RvEventPlayTask::CloseConflictingWindows()
{
    for (int32_t iWindowId : EVENT_CONFLICTING_WINDOWS) {
        // A window that is not open has handle 0 and is passed over.
        const int32_t iHandle = RvUI_InterfaceManager::GetWindow(iWindowId);
        if (KvUI_WindowCtrl* pkWindow = iHandle ? KvUI_GFCManager::GetWindowCtrl(iHandle) : nullptr)
            pkWindow->Close(nullptr);
    }
}

void RvEventPlayTask::RemoveBanner()
{
    KvScreenImageManager* pkImages = KvScreenImageManager::GetInstance();
    for (int32_t* piImage : {&bannerBaseImage, &bannerLabelImage, &bannerNumberImage}) {
        if (pkImages && *piImage > 0)
            pkImages->RemoveImage(*piImage);
        *piImage = -1;
    }
}

void RvEventPlayTask::ShowTrialBanner()
{
    if (bannerLabelImage > 0)
        RemoveBanner();
    KvScreenImageManager* pkImages = KvScreenImageManager::GetInstance();
    static const char* const LABELS[] = {"Interface/dds/g1trial_font_00.dds", "Interface/dds/g1trial_font_01.dds",
                                         "Interface/dds/g1trial_font_02.dds"};
    // The kind indexes LABELS, so the bound must follow the number of entries.
    if (pkImages && trialBannerKind <= 2) {
        bannerBaseImage = pkImages->CreateImage(MakeTestDataPath("Interface/dds/g1trial_font_base.dds"), 0, 0, 0, 0, 0);
        bannerLabelImage = pkImages->CreateImage(MakeTestDataPath(LABELS[trialBannerKind]), 0, 0, 0, 0, 0);
        if (trialBannerKind == 1) {
            const uint32_t uiSeconds = trialSeconds;
            // Packs hours, minutes and seconds into decimal digit pairs: 3725 seconds are 1 h, 2
            // min and 5 s, giving (1 * 100 + 2) * 100 + 5 = 10205.
            const uint32_t uiShown = ((uiSeconds / 3600) * 100 + (uiSeconds / 60) % 60) * 100 + uiSeconds % 60;
            bannerNumberImage = pkImages->CreateNumber(uiShown, MakeTestDataPath("Interface/dds/g1trial_num_00.dds"), 0,
                                                       0, 0, 400, 420);
        }
    }
    // EndEvent calls this after every event, so the request is used up here and the same banner
    // does not return.
    trialBannerKind = NO_BANNER;
    trialSeconds = NO_SECONDS;
}

bool RvEventPlayTask::Update()
{
    if (scheduledMessage && scheduledDueTime <= Now()) {
        RvTaskMessage* pkMessage = scheduledMessage;
        // The slot is emptied before posting because the message then no longer belongs to this
        // task.
        scheduledMessage = nullptr;
        scheduledDueTime = -1.0f;
        PostToType(pkMessage, scheduledTargetType);
    }
    if (playing && endTime > 0.0f && endTime <= Now()) {
        // A waited-for cut scene that has finished keeps the event open past its end time; the
        // zone change in RecvMsg then closes it.
        const bool bHeldByCutScene = cutSceneWaits && cutSceneId >= 0 && !cutSceneRunning;
        if (!bHeldByCutScene)
            EndEvent();
    }
    if (bannerLabelImage > 0) {
        KvScreenImageManager* pkImages = KvScreenImageManager::GetInstance();
        // Once the label image no longer exists in the manager, all three ids are dropped
        // together.
        if (!pkImages || !pkImages->HasImage(bannerLabelImage))
            bannerBaseImage = bannerLabelImage = bannerNumberImage = -1;
    }
    return true;
}

bool RvEventPlayTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    const int32_t iParam1 = pkMessage->GetParam1();
    const int32_t iParam2 = pkMessage->GetParam2();
    switch (pkMessage->GetCode()) {
    case RV_TMES_ZONE_CHANGE:
        if (cutSceneWaits && cutSceneId >= 0) {
            EndEvent();
            // EndEvent does not reset cutSceneWaits, and it keeps cutSceneId when it returns
            // early, so both are cleared here.
            cutSceneId = -1;
            cutSceneWaits = false;
        }
        break;
    case RV_TMES_EVENT_SKIP:
        if (state == STATE_CUT_SCENE) {
            PostToAll(new RvTaskMessage(RV_TMES_CUT_SCENE_START, -1, 0));
            // Leaving STATE_CUT_SCENE makes a second skip request do nothing.
            state = STATE_ANSWERED;
        }
        break;
    case RV_TMES_EVENT_ANSWER:
        Reply(EVENT_REPLY_ANSWER, iParam1);
        break;
    case RV_TMES_SERVICE_ENDED:
        if (iParam1 == EVENT_BAZAAR_KIND)
            Reply(EVENT_REPLY_BAZAAR, iParam2, npcUnitId);
        else
            Reply(EVENT_REPLY_FACILITY, 0);
        break;
    case RV_TMES_CUT_SCENE_ENDED:
        Reply(EVENT_REPLY_CUT_SCENE, 0);
        cutSceneRunning = false;
        break;
    case RV_TMES_EVENT_DIRECTION_ENDED:
        Reply(EVENT_REPLY_DIRECTION, 0);
        break;
    case RvTaskMessage77::CODE:
        OnFloatingText(pkMessage);
        break;
    case RvTaskMessage78::CODE:
        if (const RvTaskMessage78* pkBanner = dynamic_cast<const RvTaskMessage78*>(pkMessage)) {
            // A later banner message overwrites one still waiting, so at most one is shown when
            // the event ends.
            trialBannerKind = pkBanner->GetFlag();
            trialSeconds = pkBanner->GetValue();
            if (!playing)
                ShowTrialBanner();
        }
        break;
    case RV_TMES_EXAMINE:
    case RV_TMES_NPC_TALK_REQUEST:
    case RV_TMES_BAZAAR_VISIT_REQUEST:
        lastEventTime = Now();
        break;
    case RV_TMES_EVENT_TEXT:
        OnEventText(iParam1);
        break;
    case RvTaskMessage400::CODE:
        OnBalloonStep(pkMessage);
        break;
    case RvTaskMessage401::CODE:
        OnChoiceStep(pkMessage);
        break;
    case RV_TMES_EVENT_CUT_SCENE_STEP:
        BeginEvent(-1, 3);
        PostToAll(new RvTaskMessage(RV_TMES_CUT_SCENE_START, iParam1, 0));
        // Only a second value of 1 makes the event wait for this cut scene; any other lets the
        // next step stop it.
        cutSceneWaits = iParam2 == 1;
        cutSceneId = iParam1;
        cutSceneRunning = true;
        state = STATE_CUT_SCENE;
        break;
    case RvTaskMessage403::CODE:
        if (const RvTaskMessage403* pkStep = dynamic_cast<const RvTaskMessage403*>(pkMessage))
            OnFacilityStep(pkStep->Get<0>(), pkStep->Get<1>(), pkStep->Get<2>());
        break;
    case RvTaskMessage404::CODE:
    case RvTaskMessage410::CODE: {
        const uint8_t* pucFlags = nullptr;
        if (const RvTaskMessage404* pkA = dynamic_cast<const RvTaskMessage404*>(pkMessage))
            pucFlags = pkA->m_flags;
        else if (const RvTaskMessage410* pkB = dynamic_cast<const RvTaskMessage410*>(pkMessage))
            pucFlags = pkB->m_data;
        const RvPlayerInfo* pkPlayer = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
        RvPlayerData* pkData = pkPlayer ? pkPlayer->GetPlayerData() : nullptr;
        if (pucFlags && pkData) {
            // Message 404 fills m_flagSet and 410 fills m_flagSetB. The length is taken from
            // m_flagSet for both, so all the arrays involved must be at least that long.
            uint8_t* pucTarget =
                pkMessage->GetCode() == RvTaskMessage404::CODE ? pkData->m_flagSet : pkData->m_flagSetB;
            std::memcpy(pucTarget, pucFlags, sizeof(pkData->m_flagSet));
        }
        break;
    }
    case RV_TMES_EVENT_END:
        // The event closes at the next Update rather than here; when none is playing, Update
        // ignores the time.
        endTime = Now();
        state = STATE_ANSWERED;
        break;
    case RV_TMES_EVENT_UNIT_POSE:
        OnUnitPose(iParam1, static_cast<uint8_t>(iParam2));
        break;
    case RvTaskMessage407::CODE:
        if (const RvTaskMessage407* pkPoint = dynamic_cast<const RvTaskMessage407*>(pkMessage)) {
            const RvPlayerInfo* pkPlayer = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
            if (RvPlayerData* pkData = pkPlayer ? pkPlayer->GetPlayerData() : nullptr) {
                pkData->m_mapPointZoneId = pkPoint->Get<0>();
                pkData->m_mapPoint[0] = pkPoint->Get<1>();
                pkData->m_mapPoint[1] = pkPoint->Get<2>();
                // The message gives two coordinates only, so the third is set to 0.
                pkData->m_mapPoint[2] = 0.0f;
            }
        }
        break;
    case RV_TMES_EVENT_ANNOUNCEMENT:
        OnAnnouncement(iParam1, iParam2);
        break;
    case RV_TMES_EVENT_DIRECTION_STEP:
        BeginEvent(-1, -1);
        // npcUnitId is -1 if this step opened the event, otherwise the unit of the step that did.
        PostToAll(new RvTaskMessage(RV_TMES_EVENT_DIRECTION_START, iParam1, npcUnitId));
        state = STATE_DIRECTION;
        break;
    case RV_TMES_EVENT_SOUND:
        OnSound(iParam1, iParam2);
        break;
    case RvTaskMessage412::CODE:
        OnQuake(pkMessage);
        break;
    case RV_TMES_CLOSE_EVENT_WINDOWS:
        CloseConflictingWindows();
        break;
    default:
        break;
    }
    return true;
}
