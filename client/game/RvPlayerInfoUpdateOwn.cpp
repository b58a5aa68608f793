/*
 * Applies incoming task messages to the own player's status, UI state and RvPlayerData, and adds
 * helpers that test whether a unit can act, measure attack cones and refresh units. A handler that
 * needs a special message type casts to it, looks the player task up afresh and leaves without
 * writing if either is absent. The return value tells the dispatcher whether the message was
 * accepted, so a failure code inside a well-formed message can still give true. Follow-up work
 * leaves as new messages to the network task, the process manager or all tasks, while texts for
 * the player go through RvCoomon. Times are stored as absolute values on the task clock, not as
 * remaining seconds.
 */
#include "client/game/RvPlayerInfoUpdateTask.h"

#include "client/app/RvInterfaceNumbers.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvBaseUnit.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvDevilRecordFields.h"
#include "client/game/RvEventPlayAccess.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/records/RvCharacterMessages.h"
#include "client/game/records/RvFieldEventMessages.h"
#include "client/game/records/RvNoticeMessages.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvPlayerUpdateMessages.h"
#include "client/game/records/RvSocialMessages.h"
#include "client/game/records/RvTradeMessages.h"
#include "client/game/records/RvUnitData.h"
#include "engine/system/NiLog.h"
#include "engine/system/NiPoint3.h"

#include <cmath>
#include <cstring>
#include <map>
#include <string>

namespace {
constexpr int32_t GAME_NETWORK_TYPE = RV_TASK_TYPE_GAMESV_NETWORK;
constexpr int32_t TIMER_TASK_TYPE = RV_TASK_TYPE_DUNGEON_TIMER;
constexpr int32_t FUSION_GAUGE_SOUND = 63203;
constexpr int FUSION_GAUGE_EFFECT_GROUP = 506;
// The gauge holds this many points per level, so 25000 points are level 2 with 5000 points towards
// level 3.
constexpr int32_t GAUGE_UNIT = 10000;

// The task is looked up on each call and no pointer is kept between messages, so callers must test
// the result for null each time.
RvPlayerInfo* FindOwnPlayerInfo()
{
    return RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
}

RvPlayerData* FindOwnData()
{
    RvPlayerInfo* pkInfo = FindOwnPlayerInfo();
    return pkInfo ? pkInfo->GetPlayerData() : nullptr;
}

RvUnitInfo* FindOwnUnits()
{
    return RvFindTask<RvUnitInfo>(RvUnitInfo::TYPE_ID);
}

RvGameInfoTask* FindOwnGameInfo()
{
    return RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
}

// The own player's id, or -1.
int32_t OwnUnitId()
{
    RvPlayerInfo* pkInfo = FindOwnPlayerInfo();
    return pkInfo ? pkInfo->GetPlayerUnitId() : -1;
}

// The devil's name as the player sees it: its title, then its name.
std::string DevilDisplayName(const RvGameInfoTask& kInfo, const RvDevilDataRecord& kDevil)
{
    std::string kName;
    if (const char* pcTitle = kInfo.GetTitleText(static_cast<int32_t>(kDevil.Get<uint32_t>(RvDevilField::TITLE_ID))))
        kName = pcTitle;
    // The two texts are joined without a separator, so any space between them has to be part of
    // the title text. A devil without a title text yields its bare name.
    kName += kDevil.TextAt(RvTextField::DEVIL_NAME);
    return kName;
}

} // namespace

// Param1 is read as a truth value. Without a player status nothing is stored and the message
// counts as not handled.
bool RvPlayerInfoUpdateTask::OnLootMode(const RvTaskMessage& kMessage)
{
    RvPlayerInfo* pkInfo = FindOwnPlayerInfo();
    RvUnitStatus* pkStatus = pkInfo ? pkInfo->GetPlayerStatus() : nullptr;
    if (!pkStatus)
        return false;
    const bool bLootMode = kMessage.GetParam1() != 0;
    const bool bChanged = pkStatus->m_lootMode != bLootMode;
    pkStatus->m_lootMode = bLootMode;
    // Units are refreshed only when the mode really flips, so a repeated message costs nothing.
    // The new mode is stored beforehand, so a refresh that reads the status already sees it.
    if (bChanged) {
        if (RvUnitInfo* pkUnits = FindOwnUnits())
            pkUnits->RefreshUnitsOfKind(16);
    }
    return true;
}

bool RvPlayerInfoUpdateTask::OnActionItem(const RvTaskMessage& kMessage)
{
    // The object id is the request's two words after the skill id, low word first.
    uint32_t uiLow = 0;
    uint32_t uiHigh = 0;
    // Two message types can carry the object id, at different positions: words 1 and 2 of the one,
    // arguments 0 and 1 of the other. A message of neither type is turned down before the player
    // is looked up.
    if (const RvTaskMessage87* pkDevil = dynamic_cast<const RvTaskMessage87*>(&kMessage)) {
        uiLow = static_cast<uint32_t>(pkDevil->Get<1>());
        uiHigh = static_cast<uint32_t>(pkDevil->Get<2>());
    } else if (const RvUseItemMessage* pkItem = dynamic_cast<const RvUseItemMessage*>(&kMessage)) {
        uiLow = static_cast<uint32_t>(pkItem->GetArgument(0));
        uiHigh = static_cast<uint32_t>(pkItem->GetArgument(1));
    } else {
        return false;
    }
    // Both words are unsigned here, so a low word with its top bit set cannot spread its sign over
    // the high word. Low 5 and high 1 give 4294967301, and two words of -1 give the id -1.
    const int64_t llObjectId = static_cast<int64_t>((static_cast<uint64_t>(uiHigh) << 32) | uiLow);
    RvPlayerInfo* pkInfo = FindOwnPlayerInfo();
    RvUnitStatus* pkStatus = pkInfo ? pkInfo->GetPlayerStatus() : nullptr;
    if (!pkStatus)
        return false;
    pkStatus->m_actionItemId = llObjectId;
    return true;
}

bool RvPlayerInfoUpdateTask::OnMapMarker(const RvTaskMessage& kMessage)
{
    const RvTaskMessage101* pkMarker = dynamic_cast<const RvTaskMessage101*>(&kMessage);
    RvPlayerInfo* pkInfo = FindOwnPlayerInfo();
    RvPlayerUiState* pkUi = pkInfo ? pkInfo->GetPlayerBlock100() : nullptr;
    if (!pkMarker || !pkUi)
        return false;
    // The flag is set first because the three lines below depend on it. Switching the marker off
    // zeroes the position, whatever coordinates the message brings.
    pkUi->m_markerOn = pkMarker->Get<0>() != 0;
    pkUi->m_markerPosition[0] = pkUi->m_markerOn ? pkMarker->Get<1>() : 0.0f;
    pkUi->m_markerPosition[1] = pkUi->m_markerOn ? pkMarker->Get<2>() : 0.0f;
    pkUi->m_markerPosition[2] = pkUi->m_markerOn ? pkMarker->Get<3>() : 0.0f;
    return true;
}

bool RvPlayerInfoUpdateTask::OnDevilListFailed(const RvTaskMessage& kMessage)
{
    const RvTaskMessage274* pkFailure = dynamic_cast<const RvTaskMessage274*>(&kMessage);
    if (!pkFailure || !FindOwnData())
        return false;
    // Only a negative second value asks the network task for the devil list again. Zero or a
    // positive value is accepted without a new request.
    if (pkFailure->Get<1>() < 0)
        PostToTaskType(new RvTaskMessage(RV_TMES_DEVIL_LIST_REQUEST), GAME_NETWORK_TYPE);
    return true;
}

// Replaces one whole shortcut page with the slots in the message. The page is written completely
// or, on a failure result or a bad page number, not at all.
bool RvPlayerInfoUpdateTask::OnShortcutPage(const RvTaskMessage& kMessage)
{
    const RvTaskMessage275* pkPage = dynamic_cast<const RvTaskMessage275*>(&kMessage);
    RvPlayerData* pkData = FindOwnData();
    if (!pkPage || !pkData)
        return false;
    // A nonzero result keeps the page as it was, yet the message counts as handled.
    if (pkPage->m_result != 0)
        return true;
    // The page number comes straight from the message and is used as an array index below, so it
    // has to be checked before the loop.
    if (pkPage->m_page < 0 || pkPage->m_page >= RvPlayerData::SHORTCUT_PAGES) {
        NiLogMessage(12, "RvPlayerInfoUpdateTask::OnShortcutPage> page %d ignored\n", pkPage->m_page);
        return false;
    }
    for (int iSlot = 0; iSlot < RvPlayerData::SHORTCUT_SLOTS; ++iSlot) {
        RvShortcutEntry& kSlot = pkData->m_shortcuts[pkPage->m_page][iSlot];
        const RvShortcutSlot& kImage = pkPage->m_slots[iSlot];
        // The range is tested on the value as sent, before it is narrowed to a byte. A slot of
        // kind 12 with value 40 is stored as kind 0 with content 0, so no content id survives
        // without a known kind.
        const bool bKnownKind = kImage.m_kind >= 0 && kImage.m_kind <= 9;
        kSlot.m_kind = bKnownKind ? static_cast<uint8_t>(kImage.m_kind) : 0;
        kSlot.m_contentId = bKnownKind ? kImage.m_value : 0;
        // These three values belonged to the slot's former content and start over with the new
        // one.
        kSlot.m_usable = 0;
        kSlot.m_link = -1;
        kSlot.m_counter = 0;
    }
    return true;
}

bool RvPlayerInfoUpdateTask::OnRecordA(const RvTaskMessage& kMessage)
{
    const RvTaskMessage278* pkRecord = dynamic_cast<const RvTaskMessage278*>(&kMessage);
    RvPlayerData* pkData = FindOwnData();
    // The order of the tests matters: once pkData is found the player task exists, so OwnUnitId()
    // does not fall back to -1 in the comparison.
    if (!pkRecord || !pkData || pkRecord->GetUnitId() != OwnUnitId())
        return false;
    // The assertion ties the field to the message's text size, so the copy can neither read past
    // the text nor leave old bytes at the end. Bytes are copied by size, and a zero among them
    // does not stop the copy.
    static_assert(sizeof(pkData->m_recordA) == RvTaskMessage278::TEXT_SIZE);
    std::memcpy(pkData->m_recordA, pkRecord->GetText(), sizeof(pkData->m_recordA));
    return true;
}

bool RvPlayerInfoUpdateTask::OnFlags5000(const RvTaskMessage& kMessage)
{
    const RvTaskMessage429* pkFlags = dynamic_cast<const RvTaskMessage429*>(&kMessage);
    RvPlayerData* pkData = FindOwnData();
    if (!pkFlags || !pkData || pkFlags->GetUnitId() != OwnUnitId())
        return false;
    // The same size tie as in OnRecordA: changing the length on one side alone stops the build.
    static_assert(sizeof(pkData->m_flags5000) == RvTaskMessage429::TEXT_SIZE);
    std::memcpy(pkData->m_flags5000, pkFlags->GetText(), sizeof(pkData->m_flags5000));
    return true;
}

// Starts the clock of one bank box or of the devil bank. The first value picks which: 0 for a box
// chosen by index, 1 for the devil bank, which has no index.
bool RvPlayerInfoUpdateTask::OnBankTime(const RvTaskMessage& kMessage)
{
    const RvTaskMessage280* pkTime = dynamic_cast<const RvTaskMessage280*>(&kMessage);
    RvPlayerData* pkData = FindOwnData();
    if (!pkTime || !pkData)
        return false;
    // The index and the sub index travel as one 64-bit field, the index in its low word.
    const uint64_t ullWords = static_cast<uint64_t>(pkTime->Get<1>());
    // A field of 3 splits into index 3 and sub index 0. The field 0x100000003 splits into index 3
    // and sub index 1, which the box branch below does not take.
    const int32_t iIndex = static_cast<int32_t>(static_cast<uint32_t>(ullWords));
    const int32_t iSub = static_cast<int32_t>(static_cast<uint32_t>(ullWords >> 32));
    const int32_t iDone = pkTime->Get<2>();
    const int32_t iSeconds = pkTime->Get<3>();
    // A nonzero third value leaves the stored times alone.
    if (iDone != 0)
        return true;
    // The end is a point on the task clock: 60 seconds received at task time 100 end at 160. Both
    // the length and the end are stored.
    const float fEnd = static_cast<float>(iSeconds) + GetTaskTime();
    // The index is checked against BANK_BOXES because it addresses the array directly. A box
    // message with a bad index or a nonzero sub index falls through both branches, stores nothing
    // and still returns true.
    if (pkTime->Get<0>() == 0 && iSub == 0 && iIndex >= 0 && iIndex < RvPlayerData::BANK_BOXES) {
        pkData->m_bankTimes[iIndex].m_seconds = iSeconds;
        pkData->m_bankTimes[iIndex].m_endTime = fEnd;
    } else if (pkTime->Get<0>() == 1) {
        pkData->m_devilBankTime.m_seconds = iSeconds;
        pkData->m_devilBankTime.m_endTime = fEnd;
    }
    return true;
}

bool RvPlayerInfoUpdateTask::OnDevilCapacity(const RvTaskMessage& kMessage)
{
    RvPlayerData* pkData = FindOwnData();
    if (!pkData)
        return false;
    // The value is cut to a byte first, so the warning below judges the same number that gets
    // stored.
    const uint8_t ucCapacity = static_cast<uint8_t>(kMessage.GetParam1());
    // Stored as sent; the list windows bound their rows themselves.
    if (ucCapacity > 10)
        NiLogMessage(12, "RvPlayerInfoUpdateTask::OnDevilCapacity> capacity %u above 10\n", ucCapacity);
    pkData->m_devilCapacity = ucCapacity;
    return true;
}

bool RvPlayerInfoUpdateTask::OnDevilBook(const RvTaskMessage& kMessage)
{
    const RvTaskMessage286* pkBook = dynamic_cast<const RvTaskMessage286*>(&kMessage);
    RvPlayerData* pkData = FindOwnData();
    if (!pkBook || !pkData)
        return false;
    static_assert(sizeof(pkData->m_devilBook) == RvTaskMessage286::DATA_SIZE);
    // On a nonzero result the compendium held so far stays in place. On success the whole bit
    // table is replaced, including bits that OnDevilBookEntry set earlier.
    if (pkBook->m_result == 0)
        std::memcpy(pkData->m_devilBook, pkBook->m_data, sizeof(pkData->m_devilBook));
    return true;
}

// Registers a single devil in the compendium and announces it in the system messages and as
// floating text. The old bit is not consulted, so an entry sent twice is announced twice.
bool RvPlayerInfoUpdateTask::OnDevilBookEntry(const RvTaskMessage& kMessage)
{
    const RvTaskMessage287* pkEntry = dynamic_cast<const RvTaskMessage287*>(&kMessage);
    RvPlayerInfo* pkInfo = FindOwnPlayerInfo();
    RvPlayerData* pkData = pkInfo ? pkInfo->GetPlayerData() : nullptr;
    if (!pkEntry || !pkData)
        return false;
    if (pkEntry->Get<0>() != 0)
        return true;
    // Id 19 sets bit 3 of byte 2, since 19 / 8 is 2 and 19 % 8 is 3.
    const uint32_t uiDevilId = pkEntry->Get<1>();
    // The compendium holds one bit per devil id; an id beyond it names no entry.
    if (uiDevilId < sizeof(pkData->m_devilBook) * 8)
        pkData->m_devilBook[uiDevilId / 8] |= static_cast<uint8_t>(1u << (uiDevilId % 8));
    else
        NiLogMessage(12, "RvPlayerInfoUpdateTask::OnDevilBookEntry> devil id %u outside the compendium\n", uiDevilId);
    const RvGameInfoTask* pkGameInfo = FindOwnGameInfo();
    const RvDevilDataRecord* pkDevil = pkGameInfo ? pkGameInfo->GetDevilData(static_cast<int32_t>(uiDevilId)) : nullptr;
    // The announcement needs the devil's data record for its name. Without one it is skipped, but
    // the notice to the process manager further down still goes out.
    if (pkDevil) {
        const std::string kName = DevilDisplayName(*pkGameInfo, *pkDevil);
        RvCoomon::OutputSystemMessage(986, kName.c_str(), nullptr, 0);
        // The floating text reuses system message 986 with the name filled in, and is left out
        // when that text is missing or empty.
        const char* pcText = pkGameInfo->GetSystemMessageText(986);
        if (pcText && *pcText) {
            const std::string kText = RvCoomon::FormatDataText(pcText, {kName}, RvCoomon::SYSTEM_MESSAGE_BYTES);
            RvCoomon::ShowFloatingText(kText.c_str(), 1.0f, 1.0f, 1.0f, 1.0f);
        }
    }
    if (RvTaskManager* pkManager = RvTaskManager::GetInstance()) {
        RvTaskMessage132* pkNotice = new RvTaskMessage132(pkInfo->GetPlayerUnitId(), pkInfo->GetPartnerUnitId(), 1);
        // A send that returns false has not taken the message over, so it is deleted here. After a
        // successful send the pointer must not be used again.
        if (!pkManager->SendMessageToType(pkNotice, RV_TASK_TYPE_GAME_PROC_MANAGER))
            delete pkNotice;
    }
    return true;
}

// Stores the gauge and plays an effect and a sound on the player when the gauge reaches a higher
// level.
bool RvPlayerInfoUpdateTask::OnFusionGauge(const RvTaskMessage& kMessage)
{
    RvPlayerInfo* pkInfo = FindOwnPlayerInfo();
    RvPlayerData* pkData = pkInfo ? pkInfo->GetPlayerData() : nullptr;
    if (!pkData)
        return false;
    // The old level has to be worked out before the next line overwrites the gauge.
    const int32_t iOldLevel = pkData->m_fusionGauge / GAUGE_UNIT;
    pkData->m_fusionGauge = kMessage.GetParam1();
    pkData->m_fusionGaugeFlag = static_cast<uint8_t>(kMessage.GetParam2());
    // Levels are compared, not points: 9500 to 10200 goes from level 0 to 1 and plays the effect,
    // while 10200 to 19000 stays at level 1 and is silent. A jump over two levels plays it once,
    // and a falling gauge does nothing.
    if (pkData->m_fusionGauge / GAUGE_UNIT > iOldLevel) {
        if (RvUnitInfo* pkUnits = FindOwnUnits()) {
            const int32_t iUnitId = pkInfo->GetPlayerUnitId();
            const float fScale = RvMotionInfo::GetModelScale(pkInfo->GetPlayerModelData());
            pkUnits->AttachUnitEffect(iUnitId, FUSION_GAUGE_EFFECT_GROUP, "G058_07_P00_01H.eff", "h_e_ground", fScale,
                                      0.0f, 3);
            pkUnits->PlayUnitSound(iUnitId, FUSION_GAUGE_SOUND, 0, true, true);
        }
    }
    return true;
}

// Passes the four values of the offer on as an interface request. Nothing is stored, but the
// player's data must exist for the offer to be taken.
bool RvPlayerInfoUpdateTask::OnDevilPresent(const RvTaskMessage& kMessage)
{
    const RvTaskMessage293* pkOffer = dynamic_cast<const RvTaskMessage293*>(&kMessage);
    if (!pkOffer || !FindOwnData())
        return false;
    PostToTaskType(new RvProcRequestMessage(RV_INTERFACE_DEVIL_PRESENT, static_cast<int32_t>(pkOffer->Get<0>()),
                                            pkOffer->Get<1>(), static_cast<int32_t>(pkOffer->Get<2>()),
                                            static_cast<int32_t>(pkOffer->Get<3>())),
                   RV_TASK_TYPE_GAME_PROC_MANAGER);
    return true;
}

bool RvPlayerInfoUpdateTask::OnItemValueNotice(const RvTaskMessage& kMessage)
{
    const RvTaskMessage319* pkNotice = dynamic_cast<const RvTaskMessage319*>(&kMessage);
    if (!pkNotice || !FindOwnData() || pkNotice->Get<0>() != OwnUnitId())
        return false;
    const RvGameInfoTask* pkGameInfo = FindOwnGameInfo();
    const RvCItemDataRecord* pkItem =
        pkGameInfo ? pkGameInfo->GetCItemData(static_cast<int32_t>(pkNotice->Get<2>())) : nullptr;
    // An item without a data record has no name to show, so the notice is dropped and reported as
    // not handled.
    if (!pkItem)
        return false;
    const std::string kName(pkItem->TextAt(RvTextField::CITEM_NAME));
    // The message is chosen by the change, and the amount is given as a positive difference: 3 to
    // 5 prints 724 with 2, and 5 to 3 prints 726 with 2. A drop from 5 to 0 prints 727. Equality
    // is tested before zero, so 0 to 0 prints 725.
    const int32_t iOld = pkNotice->Get<3>();
    const int32_t iNew = pkNotice->Get<4>();
    if (iNew > iOld)
        RvCoomon::OutputSystemMessage(724, kName.c_str(), nullptr, iNew - iOld);
    else if (iNew == iOld)
        RvCoomon::OutputSystemMessage(725, kName.c_str(), nullptr, 0);
    else if (iNew != 0)
        RvCoomon::OutputSystemMessage(726, kName.c_str(), nullptr, iOld - iNew);
    else
        RvCoomon::OutputSystemMessage(727, kName.c_str(), kName.c_str(), 0);
    return true;
}

bool RvPlayerInfoUpdateTask::OnPartyItemRule(const RvTaskMessage& kMessage)
{
    RvPlayerData* pkData = FindOwnData();
    if (!pkData)
        return false;
    const uint8_t ucRule = static_cast<uint8_t>(kMessage.GetParam1());
    pkData->m_partyItemRule = ucRule;
    // Rules 0 to 2 have texts 10440 to 10442, so rule 1 reads 10441. A higher rule is stored all
    // the same but looks its text up under -1.
    const int32_t iTextId = ucRule <= 2 ? 10440 + ucRule : -1;
    RvCoomon::OutputSystemMessage(470, GetMessage(iTextId), nullptr, 0);
    return true;
}

// Translates a result code into one system message. Codes 1 to 3 share a text, and an unknown code
// prints nothing but still counts as handled.
bool RvPlayerInfoUpdateTask::OnResultNotice(const RvTaskMessage& kMessage)
{
    const RvTaskMessage441* pkNotice = dynamic_cast<const RvTaskMessage441*>(&kMessage);
    if (!pkNotice || !FindOwnData())
        return false;
    int32_t iMessageId = -1;
    switch (pkNotice->m_result) {
    case 0:
        iMessageId = 744;
        break;
    case 1:
    case 2:
    case 3:
        iMessageId = 743;
        break;
    case 4:
        iMessageId = 740;
        break;
    case 5:
        iMessageId = 741;
        break;
    case 6:
        iMessageId = 742;
        break;
    default:
        return true;
    }
    RvCoomon::OutputSystemMessage(iMessageId, "", "", 0);
    return true;
}

bool RvPlayerInfoUpdateTask::OnBazaarOpened(const RvTaskMessage& kMessage)
{
    RvPlayerData* pkData = FindOwnData();
    if (!pkData)
        return false;
    // A nonzero second parameter marks the bazaar as not open and returns false, without touching
    // the close time or asking for the record.
    if (kMessage.GetParam2() != 0) {
        pkData->m_bazaarOpen = 0;
        return false;
    }
    const int32_t iSeconds = kMessage.GetParam1();
    // The close time is absolute: 600 seconds received at task time 100 give 700. Less than one
    // second gives -1, which no sum of task time and seconds is mistaken for while the clock is
    // not negative.
    pkData->m_bazaarSettings.m_closeTime = iSeconds < 1 ? -1.0f : GetTaskTime() + static_cast<float>(iSeconds);
    PostToAllTasks(new RvTaskMessage(RV_TMES_BAZAAR_ASK_RECORD));
    return true;
}

bool RvPlayerInfoUpdateTask::OnClanInvitationAccepted(const RvTaskMessage& kMessage)
{
    if (!FindOwnPlayerInfo() || kMessage.GetParam2() != 0)
        return false;
    // The change of membership is posted even if the player's data is absent. The join state below
    // is a member of this task, but it is set only when that data exists.
    PostToAllTasks(new RvTaskMessage(RV_TMES_CLAN_MEMBERSHIP_CHANGED, kMessage.GetParam1()));
    if (FindOwnData())
        m_ucClanJoinState = CLAN_JOIN_INVITED;
    return true;
}

// The return value is the answer itself: true only if the player's data exists and holds the clan
// id given in param1. Nothing is written.
bool RvPlayerInfoUpdateTask::OnClanIdCheck(const RvTaskMessage& kMessage)
{
    const RvPlayerData* pkData = FindOwnData();
    return pkData && kMessage.GetParam1() == pkData->m_clanId;
}

// Copies the start data into the player's timer record and asks for the timer interface if it is
// not running yet. The record is filled first, so the interface finds the new values when it
// opens.
bool RvPlayerInfoUpdateTask::OnDungeonTimerStarted(const RvTaskMessage& kMessage)
{
    const RvTaskMessage721* pkStart = dynamic_cast<const RvTaskMessage721*>(&kMessage);
    RvPlayerData* pkData = FindOwnData();
    if (!pkStart || !pkData)
        return false;
    RvDungeonTimer& kTimer = pkData->m_dungeonTimer;
    kTimer.m_kind = static_cast<uint8_t>(pkStart->m_dungeonId);
    kTimer.m_value = pkStart->m_phase;
    // The size is that of the destination, so the message's array must be at least as long.
    std::memcpy(kTimer.m_values, pkStart->m_values, sizeof(kTimer.m_values));
    kTimer.m_timeA = pkStart->m_startTime;
    pkData->m_dungeonTimerId = 255;
    kTimer.m_resultTime = 0;
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    // If the timer task already exists, a new start only rewrites the record. The interface
    // request and the message to all tasks are both left out then.
    if (pkManager && !pkManager->TaskExists(TIMER_TASK_TYPE)) {
        PostToTaskType(new RvTaskMessage(RV_PROC_REQUEST_CODE, RV_INTERFACE_DUNGEON_TIMER),
                       RV_TASK_TYPE_GAME_PROC_MANAGER);
        if (pkStart->m_flag)
            PostToAllTasks(new RvTaskMessage78(0, 0xFFFF));
    }
    return true;
}

bool RvPlayerInfoUpdateTask::OnTimeLimitNotice(const RvTaskMessage& kMessage)
{
    const RvTaskMessage727* pkLimit = dynamic_cast<const RvTaskMessage727*>(&kMessage);
    if (!pkLimit || !FindOwnData())
        return false;
    // The start time travels on in the request's int32 field bit for bit.
    int32_t iStart = 0;
    // The bytes are copied, not converted, so the receiver must copy them back the same way and
    // must not read the field as a number. The assertion keeps the two sizes equal.
    static_assert(sizeof(iStart) == sizeof(pkLimit->m_startTime));
    std::memcpy(&iStart, &pkLimit->m_startTime, sizeof(iStart));
    PostToTaskType(new RvProcRequestFlagsMessage(RV_PROC_REQUEST_CODE, 88, static_cast<uint8_t>(pkLimit->m_id), iStart,
                                                 pkLimit->m_showStart ? 1 : 0, pkLimit->m_wait ? 1 : 0),
                   RV_TASK_TYPE_GAME_PROC_MANAGER);
    return true;
}

// Works out whether a unit can act, stores the answer in its status and returns it. An unknown
// unit gives false and has no status to store it in.
bool RvPlayerInfoUpdateTask::CheckUnitCanAct(int32_t iUnitId)
{
    RvUnitInfo* pkUnits = FindOwnUnits();
    RvUnitStatus* pkStatus = pkUnits ? pkUnits->GetUnitStatus(iUnitId) : nullptr;
    if (!pkStatus)
        return false;
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    // The event task is optional: when it is not there, no event blocks the unit.
    const RvEventPlayAccess* pkEvent =
        pkManager ? dynamic_cast<const RvEventPlayAccess*>(pkManager->FindTask(RvEventPlayAccess::TYPE_ID)) : nullptr;
    // All conditions must hold together: a positive move speed, state 0, both effect counts below
    // one, no action state 1 with sub state 2, and no event playing. pkUnits cannot be null here
    // because pkStatus was obtained through it.
    const bool bCanAct = pkUnits->GetUnitMoveSpeed(iUnitId, 2) > 0.0f && pkStatus->m_state == 0 &&
                         pkStatus->m_effectCountBit1 < 1 && pkStatus->m_effectCountBit2 < 1 &&
                         !(pkStatus->m_actionState == 1 && pkStatus->m_actionSubState == 2) &&
                         !(pkEvent && pkEvent->IsPlaying());
    pkStatus->m_canAct = bCanAct;
    return bCanAct;
}

namespace {

// Four times the arc tangent of 1 is pi. It is computed on the first call and kept, and the cone
// widths and the angle wrap below share this one value.
float ConePi()
{
    static const float s_fPi = 4.0f * std::atan(1.0f);
    return s_fPi;
}

} // namespace

// Gives the width in radians: a full circle for types 1 and 3, 90 degrees for 4, 60 for 5 and 45
// for 6. Other types give -1, which matches no direction if it is used as a limit in
// ConeRangeTest. That method takes the angle allowed to either side, not the whole opening.
float RvPlayerInfoUpdateTask::GetAttackConeWidth(int32_t iRangeType)
{
    const float fPi = ConePi();
    switch (iRangeType) {
    case 1:
    case 3:
        return fPi + fPi;
    case 4:
        return fPi * 0.5f;
    case 5:
        return fPi * 0.33333334f;
    case 6:
        return fPi * 0.25f;
    default:
        return -1.0f;
    }
}

// Returns the distance to the target if it lies inside the cone, otherwise -1. A target on the
// same spot can return 0, so callers must test for a negative value and not for zero.
float RvPlayerInfoUpdateTask::ConeRangeTest(float fMaxDistance, float fHalfWidth, float fFacing, const NiPoint3& kFrom,
                                            const NiPoint3& kTo)
{
    const float fDx = kTo.x - kFrom.x;
    const float fDy = kTo.y - kFrom.y;
    const float fDz = kTo.z - kFrom.z;
    // The distance counts the height difference, while the angle further down is taken in the xy
    // plane alone. A distance exactly equal to the maximum is still inside.
    const float fDistance = std::sqrt(fDx * fDx + fDy * fDy + fDz * fDz);
    if (fDistance > fMaxDistance)
        return -1.0f;
    const float fPi = ConePi();
    // atan2 lies between -pi and pi, so with the facing in the same range one turn of correction
    // is enough. Facing 3.0 and direction -3.0 differ by 6.0, which wraps to about -0.28, so the
    // target is nearly straight ahead.
    float fDifference = fFacing - std::atan2(fDy, fDx);
    if (fDifference > fPi)
        fDifference -= fPi + fPi;
    else if (fDifference < -fPi)
        fDifference += fPi + fPi;
    return std::fabs(fDifference) <= fHalfWidth ? fDistance : -1.0f;
}

bool RvPlayerInfoUpdateTask::RefreshUnitByName(const char* pcName)
{
    RvUnitInfo* pkUnits = FindOwnUnits();
    if (!pkUnits || !pcName)
        return false;
    const int32_t iUnitId = pkUnits->FindUnitIdByName(pcName);
    // Ids of zero or below count as not found.
    if (iUnitId <= 0)
        return false;
    pkUnits->RefreshUnit(iUnitId);
    const RvUnitStatus* pkStatus = pkUnits->GetUnitStatus(iUnitId);
    // The partner is refreshed along with its owner, and a partner id of zero or below means there
    // is none to refresh.
    if (pkStatus && pkStatus->m_partnerUnitId > 0)
        pkUnits->RefreshUnit(pkStatus->m_partnerUnitId);
    return true;
}
