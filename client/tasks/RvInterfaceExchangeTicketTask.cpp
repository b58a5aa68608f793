/*
 * Turns the use of a ticket item into a choice between bundles of items or devils. Initialize
 * reads the bundles from the exchange table and fills the list window; a row and OK there open the
 * confirm window, whose yes posts request 785. Reply 786 either reports the gain and asks for the
 * end of the task, or cancels the use. FLAG_WAITING blocks both windows' commands between request
 * and reply, and sendState decides whether a cancel may still be posted. Update cancels once the
 * ticket has left the player's items, and rebuilds the list after an event or a collect task has
 * interrupted it.
 */
#include "client/tasks/RvInterfaceExchangeTicketTask.h"

#include "client/app/RvTaskTypes.h"
#include "client/tasks/RvInterfaceTaskHelpers.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvDevilRecordFields.h"
#include "client/game/RvEventPlayAccess.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvPrizeRecordFields.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/RvUnitRecordFields.h"
#include "client/game/records/RvBattleMessages.h"
#include "client/game/records/RvSkillTaskMessages.h"
#include "client/game/records/RvSocialMessages.h"
#include "client/game/records/RvTradeMessages.h"
#include "client/game/records/RvUnitData.h"
#include "engine/system/NiLog.h"

#include <cstring>
#include <string>

RV_INTERFACE_TASK(RvInterfaceExchangeTicketTask);

namespace {

constexpr int TICKET_LOG_CHANNEL = 12;
// A 307 note with this reason does not end the task; see OnSkillCancelled.
constexpr uint8_t TICKET_CANCEL_REASON_IGNORED = 17;
// Zones in which a devil ticket is refused. Item tickets are not checked against them.
constexpr int32_t TICKET_FORBIDDEN_ZONES[] = {600101, 610101};

// Copies at most stSize - 1 bytes and adds the terminator, so a 32-byte buffer takes 31 bytes of
// text. stSize must be at least 1, because 0 - 1 wraps to a huge size. The copy relies on CutUtf8
// keeping to the limit it is given.
void CopyName(char* pcOut, size_t stSize, std::string_view kText)
{
    const std::string kCut = RvCoomon::CutUtf8(kText, stSize - 1);
    std::memcpy(pcOut, kCut.data(), kCut.size());
    pcOut[kCut.size()] = '\0';
}

const RvGameInfoTask* TicketGameInfo()
{
    return RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
}
RvPlayerInfo* TicketPlayerInfo()
{
    return RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
}

} // namespace

RvInterfaceExchangeTicketTask::RvInterfaceExchangeTicketTask(uint8_t ucActivation, int32_t iTicketItemId,
                                                             int32_t iUniqueLow, int32_t iUniqueHigh)
    : activation(ucActivation), ticketItemId(iTicketItemId), uniqueLow(iUniqueLow), uniqueHigh(iUniqueHigh)
{
    SetTypeId(TYPE_ID);
    SetName("RvInterfaceExchangeTicketTask");
}

RvInterfaceExchangeTicketTask::RvInterfaceExchangeTicketTask(const RvTaskMessage* pkRequest)
    : RvInterfaceExchangeTicketTask(0, 0, 0, 0)
{
    // Another request leaves item 0, which the exchange table lacks: the use is cancelled at once.
    const RvProcRequest99Message* pkOpen = dynamic_cast<const RvProcRequest99Message*>(pkRequest);
    // The cast also gives null for a null request, so that case takes the same way out.
    if (!pkOpen)
        return;
    activation = pkOpen->Get<0>();
    // Without a ticket record the item id stays 0, and LoadOptions then looks up item 0.
    if (const RvItemDataRecord* pkTicket = static_cast<const RvItemDataRecord*>(pkOpen->Get<2>()))
        ticketItemId = RvRecordValue<int32_t>(*pkTicket, 0);
    uniqueLow = pkOpen->Get<3>();
    uniqueHigh = pkOpen->Get<4>();
}

// The pause must be lifted here too: the keyboard and shortcut tasks are paused while the confirm
// window is up, and nothing else in this class would release them once the task is gone.
RvInterfaceExchangeTicketTask::~RvInterfaceExchangeTicketTask()
{
    CloseConfirmWindow();
    SetPaused(false);
    if (RvUI_InterfaceManager::GetWindow(RvUI_Window_Ticket_Excng::WINDOW_ID))
        RvUI_InterfaceManager::CloseWindow(RvUI_Window_Ticket_Excng::WINDOW_ID, nullptr);
    options.clear();
}

// The 64-bit id of this one ticket, joined from the two halves of the request. It tells the ticket
// apart from other items with the same item id.
int64_t RvInterfaceExchangeTicketTask::GetTicketUniqueId() const
{
    return RvJoinHalves(uniqueLow, uniqueHigh);
}

// True for the zones where OnConfirmCommand refuses a devil exchange, not for zones that permit
// it.
bool RvInterfaceExchangeTicketTask::IsDevilExchangeZone(int32_t iZoneId)
{
    for (int32_t iZone : TICKET_FORBIDDEN_ZONES)
        if (iZone == iZoneId)
            return true;
    return false;
}

// The order matters: LoadOptions sets the icon, name and kind that the later steps show, and
// OpenListWindow sets the handle they look the window up by. The first failing step skips the rest
// and cancels. The result is true even then, so a failed start shows only through Cancel.
bool RvInterfaceExchangeTicketTask::Initialize()
{
    if (!LoadOptions() || !OpenListWindow() || !FillOptions() || !ShowTicket() || !ShowListMode())
        Cancel();
    return true;
}

// Builds options from the ticket's exchange record. All three records of the ticket must exist,
// otherwise nothing is loaded and the caller cancels. A single bundle entry whose own data is
// missing is merely logged and left out.
bool RvInterfaceExchangeTicketTask::LoadOptions()
{
    options.clear();
    const RvGameInfoTask* pkInfo = TicketGameInfo();
    const RvExchangeDataRecord* pkRecord = pkInfo ? pkInfo->GetExchangeData(ticketItemId) : nullptr;
    const RvItemDataRecord* pkItem = pkInfo ? pkInfo->GetItemData(ticketItemId) : nullptr;
    const RvCItemDataRecord* pkClient = pkInfo ? pkInfo->GetCItemData(ticketItemId) : nullptr;
    if (!pkRecord || !pkItem || !pkClient) {
        NiLogMessage(TICKET_LOG_CHANNEL, "RvInterfaceExchangeTicketTask> ticket %d has no exchange data\n",
                     ticketItemId);
        return false;
    }
    ticketIcon = pkClient->Get<uint16_t>(RvTextField::CITEM_ICON);
    CopyName(ticketName, sizeof(ticketName), pkClient->TextAt(RvTextField::CITEM_NAME));
    // The item's sub kind decides whether the ids in the record are read as devils or as items.
    // Any other value leaves bundleKind as it was.
    const uint8_t ucType = RvRecordValue<uint8_t>(*pkItem, RvItemField::SUB_KIND);
    if (ucType == TICKET_ITEMS)
        bundleKind = KIND_ITEMS;
    else if (ucType == TICKET_DEVILS)
        bundleKind = KIND_DEVILS;

    for (int iOption = 0; iOption < RvExchangeField::OPTIONS; ++iOption) {
        const std::string_view kName = RvExchangeField::ReadOptionName(*pkRecord, iOption);
        // An option without a name takes no place in the list, even if it has pairs.
        if (kName.empty())
            continue;
        ExchangeOption kOption;
        kOption.text.name = std::string(kName);
        int iUsed = 0;
        for (int iPair = 0; iPair < RvExchangeField::PAIRS; ++iPair) {
            const int32_t iId = pkRecord->Get<int32_t>(RvExchangeField::PairId(iOption, iPair));
            if (iId == 0)
                continue;
            // Entries keep the position of their pair, so unused pairs leave gaps. Readers of
            // entries must skip id 0.
            ExchangeEntry& kEntry = kOption.entries[iPair];
            std::string kLine;
            if (bundleKind == KIND_DEVILS) {
                const RvDevilDataRecord* pkDevil = pkInfo->GetDevilData(iId);
                // A devil's portrait comes from its model record, so a devil without a model is
                // left out just like an unknown devil.
                const RvCModelDataRecord* pkModel =
                    pkDevil ? pkInfo->GetCModelData2(pkDevil->Get<int32_t>(RvDevilField::MODEL_ID)) : nullptr;
                if (!pkModel) {
                    NiLogMessage(TICKET_LOG_CHANNEL, "RvInterfaceExchangeTicketTask> devil %d left out\n", iId);
                    continue;
                }
                kEntry.iconId = RvRecordValue<uint16_t>(*pkModel, RvCModelField::PORTRAIT);
                CopyName(kEntry.name, sizeof(kEntry.name), pkDevil->TextAt(RvTextField::DEVIL_NAME));
                std::string kRace;
                // The devil's race byte goes through GetItemTypeName to get the race text, which
                // is put before the devil's name in the line.
                RvCoomon::GetItemTypeName(pkDevil->Get<uint8_t>(RvDevilField::RACE), kRace);
                kLine = kRace + " " + kEntry.name;
            } else {
                const RvCItemDataRecord* pkContent = pkInfo->GetCItemData(iId);
                if (!pkContent) {
                    NiLogMessage(TICKET_LOG_CHANNEL, "RvInterfaceExchangeTicketTask> item %d left out\n", iId);
                    continue;
                }
                kEntry.iconId = pkContent->Get<uint16_t>(RvTextField::CITEM_ICON);
                CopyName(kEntry.name, sizeof(kEntry.name), pkContent->TextAt(RvTextField::CITEM_NAME));
                kLine = std::string(GetMessage(TEXT_ITEM_LINE)) + kEntry.name;
            }
            // The id is written only after the lookups have succeeded. An entry left out above
            // never gets one and is passed over like an empty pair.
            kEntry.id = iId;
            // Only the low 16 bits are the count: a stored 65541 (0x10005) gives 5.
            kEntry.count = pkRecord->Get<int32_t>(RvExchangeField::PairCount(iOption, iPair)) & 0xFFFF;
            // The line break goes before every line but the first. Counting used entries instead
            // of pairs keeps gaps out of the text: with pairs 0 and 2 filled, the result is two
            // lines with one break between them.
            if (iUsed++ > 0)
                kOption.text.description += "\n";
            kOption.text.description += kLine;
        }
        options.push_back(kOption);
    }
    return true;
}

// Takes over a list window that is already open and creates one only if there is none. The handle
// is kept for FillOptions, ShowTicket and ShowListMode.
bool RvInterfaceExchangeTicketTask::OpenListWindow()
{
    listHandle = RvUI_InterfaceManager::GetWindow(RvUI_Window_Ticket_Excng::WINDOW_ID);
    if (!listHandle)
        listHandle = RvUI_InterfaceManager::CreateWindow(RvUI_Window_Ticket_Excng::WINDOW_ID, nullptr, nullptr, true);
    KvUI_WindowCtrl* pkWindow = listHandle ? KvUI_GFCManager::GetWindowCtrl(listHandle) : nullptr;
    if (!pkWindow)
        return false;
    pkWindow->OnRestore(nullptr, nullptr);
    return true;
}

// Rows are passed in the order of options, since the row number that comes back in OnListCommand
// is used as an index into that vector.
bool RvInterfaceExchangeTicketTask::FillOptions()
{
    RvUI_Window_Ticket_Excng* pkWindow = KvUI_Cast<RvUI_Window_Ticket_Excng>(KvUI_GFCManager::GetCtrl(listHandle));
    if (!pkWindow)
        return false;
    std::vector<ExchangeOptionText> kTexts;
    for (const ExchangeOption& kOption : options)
        kTexts.push_back(kOption.text);
    pkWindow->SetOptions(kTexts);
    return true;
}

bool RvInterfaceExchangeTicketTask::ShowTicket()
{
    RvUI_Window_Ticket_Excng* pkWindow = KvUI_Cast<RvUI_Window_Ticket_Excng>(KvUI_GFCManager::GetCtrl(listHandle));
    if (!pkWindow)
        return false;
    pkWindow->SetTicket(ticketIcon, "");
    return true;
}

bool RvInterfaceExchangeTicketTask::ShowListMode()
{
    RvUI_Window_Ticket_Excng* pkWindow = KvUI_Cast<RvUI_Window_Ticket_Excng>(KvUI_GFCManager::GetCtrl(listHandle));
    if (!pkWindow)
        return false;
    pkWindow->SetMode(bundleKind);
    return true;
}

// Pauses the keyboard and shortcut tasks only once the window is really there. A failure before
// that point leaves no pause behind.
bool RvInterfaceExchangeTicketTask::OpenConfirmWindow()
{
    confirmHandle = RvUI_InterfaceManager::GetWindow(RvUI_Window_Ticket_Excng_Confirm::WINDOW_ID);
    if (!confirmHandle)
        confirmHandle =
            RvUI_InterfaceManager::CreateWindow(RvUI_Window_Ticket_Excng_Confirm::WINDOW_ID, nullptr, nullptr, true);
    KvUI_WindowCtrl* pkWindow = confirmHandle ? KvUI_GFCManager::GetWindowCtrl(confirmHandle) : nullptr;
    if (!pkWindow)
        return false;
    pkWindow->OnRestore(nullptr, nullptr);
    SetPaused(true);
    return true;
}

bool RvInterfaceExchangeTicketTask::FillConfirm()
{
    RvUI_Window_Ticket_Excng_Confirm* pkWindow =
        KvUI_Cast<RvUI_Window_Ticket_Excng_Confirm>(KvUI_GFCManager::GetCtrl(confirmHandle));
    // chosen is used as an index just below, so it has to be checked first.
    if (!pkWindow || !ValidOption(chosen))
        return false;
    std::vector<ExchangeContentView> kContents;
    // Gaps are dropped here, so the window gets a packed list: entries 0 and 2 become contents 0
    // and 1.
    for (const ExchangeEntry& kEntry : options[static_cast<size_t>(chosen)].entries) {
        if (kEntry.id == 0)
            continue;
        ExchangeContentView kView;
        kView.iconId = kEntry.iconId;
        kView.count = kEntry.count;
        if (bundleKind == KIND_DEVILS)
            RvCoomon::BuildDevilDescription(kEntry.id, kView.description);
        else
            RvCoomon::BuildItemDescription(kView.description, kEntry.id, -1, true);
        kContents.push_back(kView);
    }
    pkWindow->SetContents(kContents);
    return true;
}

bool RvInterfaceExchangeTicketTask::ShowConfirmMode()
{
    RvUI_Window_Ticket_Excng_Confirm* pkWindow =
        KvUI_Cast<RvUI_Window_Ticket_Excng_Confirm>(KvUI_GFCManager::GetCtrl(confirmHandle));
    if (!pkWindow)
        return false;
    pkWindow->SetMode(bundleKind);
    return true;
}

// Can be called whether or not the window is open; the pause is lifted in both cases. The failure
// path in OnListCommand depends on this.
void RvInterfaceExchangeTicketTask::CloseConfirmWindow()
{
    if (RvUI_InterfaceManager::GetWindow(RvUI_Window_Ticket_Excng_Confirm::WINDOW_ID))
        RvUI_InterfaceManager::CloseWindow(RvUI_Window_Ticket_Excng_Confirm::WINDOW_ID, nullptr);
    SetPaused(false);
}

// Cancel may be reached on every call while the ticket is missing. FLAG_CANCEL_SENT keeps the
// message from being posted again, and after a sent exchange the ticket's disappearance posts no
// cancel at all.
bool RvInterfaceExchangeTicketTask::Update()
{
    WatchEvent();
    WatchCollect();
    if (!HasTicket())
        Cancel();
    return true;
}

// Without an event task, no event counts as playing.
bool RvInterfaceExchangeTicketTask::IsEventPlaying() const
{
    const RvEventPlayAccess* pkEvents = RvFindTask<RvEventPlayAccess>(RvEventPlayAccess::TYPE_ID);
    return pkEvents && pkEvents->IsPlaying();
}

// Closes the confirm window and fills the list window again from the options already loaded; the
// exchange table is not read a second time.
bool RvInterfaceExchangeTicketTask::ShowListAgain()
{
    CloseConfirmWindow();
    return FillOptions() && ShowTicket() && ShowListMode();
}

// Called on each Update with the present state of one interruption. The flag remembers that it was
// seen, so the list is rebuilt once, on the first call after it has ended. Event and collect have
// separate flags and are followed independently.
void RvInterfaceExchangeTicketTask::WatchInterruption(bool bInterrupted, uint32_t uiFlag)
{
    // While a reply is awaited, the windows and the choice stay as they are, and a flag set
    // earlier is handled after the reply.
    if (flags & FLAG_WAITING)
        return;
    if (bInterrupted) {
        flags |= uiFlag;
        return;
    }
    if (!(flags & uiFlag))
        return;
    if (ShowListAgain()) {
        // The refilled list starts without a selection, so an OK needs a newly clicked row.
        highlighted = -1;
        chosen = -1;
        flags &= ~uiFlag;
    } else {
        // The flag stays set here, so the next Update tries the list again.
        Cancel();
    }
}

void RvInterfaceExchangeTicketTask::WatchEvent()
{
    WatchInterruption(IsEventPlaying(), FLAG_EVENT);
}

// Collecting counts as an interruption for as long as a task of that type exists.
void RvInterfaceExchangeTicketTask::WatchCollect()
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    WatchInterruption(pkManager && pkManager->TaskExists(COLLECT_TYPE), FLAG_COLLECT);
}

// Compares unique ids, not item ids, so another ticket of the same kind does not count. Missing
// player data counts as no ticket, which makes Update cancel.
bool RvInterfaceExchangeTicketTask::HasTicket() const
{
    RvPlayerInfo* pkPlayer = TicketPlayerInfo();
    const RvUnitStatus* pkStatus = pkPlayer ? pkPlayer->GetPlayerStatus() : nullptr;
    if (!pkStatus)
        return false;
    const int64_t llUnique = GetTicketUniqueId();
    for (const auto& kAt : pkStatus->m_items)
        if (kAt.second.m_objectId == llUnique)
            return true;
    return false;
}

// A row click only moves the highlight. OK turns the highlighted row into chosen, the value that
// the confirm window and the request work with, and does nothing without a valid row.
void RvInterfaceExchangeTicketTask::OnListCommand(int32_t iValue, int32_t iKind)
{
    if (flags & FLAG_WAITING)
        return;
    if (iKind == RvUI_Window_Ticket_Excng::KIND_ROW) {
        highlighted = iValue;
        return;
    }
    if (iKind != RvUI_Window_Ticket_Excng::KIND_BUTTON)
        return;
    if (iValue == RvUI_Window_Ticket_Excng::COMMAND_OK) {
        if (!ValidOption(highlighted))
            return;
        chosen = highlighted;
        // If a step fails, the confirm window is closed again, which also lifts the pause that
        // OpenConfirmWindow set.
        if (!OpenConfirmWindow() || !FillConfirm() || !ShowConfirmMode())
            CloseConfirmWindow();
    } else if (iValue == RvUI_Window_Ticket_Excng::COMMAND_CANCEL) {
        Cancel();
    }
}

void RvInterfaceExchangeTicketTask::OnConfirmCommand(int32_t iValue, int32_t iKind)
{
    if ((flags & FLAG_WAITING) || iKind != 0)
        return;
    if (iValue == RvUI_Window_Ticket_Excng_Confirm::ANSWER_YES) {
        RvPlayerInfo* pkPlayer = TicketPlayerInfo();
        // The zone is checked at the yes, not when the list opens, so the player's present zone
        // counts. A refusal prints a message, sends nothing and leaves the confirm window open for
        // another answer.
        if (bundleKind == KIND_DEVILS && pkPlayer && IsDevilExchangeZone(pkPlayer->GetZoneId()))
            RvCoomon::OutputSystemMessage(SYSTEM_REFUSED, ticketName, nullptr, 0);
        else
            SendExchange();
    } else if (iValue == RvUI_Window_Ticket_Excng_Confirm::ANSWER_NO) {
        // A no forgets the choice but keeps the highlight, so OK in the list can open the same
        // bundle again.
        chosen = -1;
        CloseConfirmWindow();
    }
}

// Posts the request for the chosen bundle. Without a valid choice or with a unique id of 0 it does
// nothing; with a ticket that is gone it cancels instead.
bool RvInterfaceExchangeTicketTask::SendExchange()
{
    const int64_t llUnique = GetTicketUniqueId();
    if (!ValidOption(chosen) || llUnique == 0)
        return false;
    if (!HasTicket()) {
        Cancel();
        return false;
    }
    // Cancel posts nothing while sendState is SENT_EXCHANGE, so a close or a vanished ticket after
    // this point cannot call off an exchange already asked for.
    if (RvTaskManager* pkManager = RvTaskManager::GetInstance())
        pkManager->PostMessage(new RvTaskMessage785(llUnique, static_cast<uint8_t>(chosen)));
    sendState = SENT_EXCHANGE;
    flags |= FLAG_WAITING;
    return true;
}

// Handles the reply to 785. One that arrives while none is awaited is ignored, so a repeated 786
// has no second effect.
void RvInterfaceExchangeTicketTask::OnResult(const RvTaskMessage& kMessage)
{
    const RvTaskMessage786* pkResult = dynamic_cast<const RvTaskMessage786*>(&kMessage);
    if (!pkResult || !(flags & FLAG_WAITING))
        return;
    const int32_t iOption = pkResult->Get<1>();
    const int32_t iResult = pkResult->Get<2>();
    const bool bValid = ValidOption(iOption);
    flags &= ~FLAG_WAITING;
    if (iResult != 0) {
        // Must come before Cancel: with sendState still at SENT_EXCHANGE, Cancel would return
        // without posting 296.
        sendState = SENT_FAILED;
        Cancel();
        // Result -1 prints the failure text for the bundle kind, and only with a valid option; -2
        // prints the refusal. Other non-zero results cancel without a message.
        if (iResult == -1 && bValid)
            RvCoomon::OutputSystemMessage(bundleKind == KIND_DEVILS ? SYSTEM_DEVIL_FAILED : SYSTEM_ITEM_FAILED,
                                          ticketName, nullptr, 0);
        else if (iResult == -2)
            RvCoomon::OutputSystemMessage(SYSTEM_REFUSED, ticketName, nullptr, 0);
        return;
    }
    // On success 296 is not posted; 295 goes out instead, with the player's own unit id as first
    // and last value and the activation between them.
    if (RvPlayerInfo* pkPlayer = TicketPlayerInfo()) {
        const int32_t iOwn = pkPlayer->GetPlayerUnitId();
        if (RvTaskManager* pkManager = RvTaskManager::GetInstance())
            pkManager->PostMessage(new RvTaskMessage295(iOwn, static_cast<int8_t>(activation), iOwn));
    }
    // This only posts a request to end; the messages below still read options and ticketName. An
    // invalid option number therefore loses the messages but not the end of the task.
    EndTask();
    if (!bValid)
        return;
    const ExchangeOption& kOption = options[static_cast<size_t>(iOption)];
    if (bundleKind == KIND_DEVILS) {
        RvCoomon::OutputSystemMessage(SYSTEM_DEVIL_DONE, ticketName, kOption.entries[0].name, 0);
        return;
    }
    RvCoomon::OutputSystemMessage(SYSTEM_ITEM_DONE, ticketName, nullptr, 0);
    // Items get one line for each filled entry with its count, whereas devils are reported above
    // by the name of the first entry alone.
    for (const ExchangeEntry& kEntry : kOption.entries)
        if (kEntry.id != 0)
            RvCoomon::OutputSystemMessage(SYSTEM_ITEM_LINE, kEntry.name, nullptr, kEntry.count);
}

// Asks for the skill use to be cancelled, at most once. The task does not end here but when the
// matching 307 note arrives. The result is false only while an event is playing; nothing is posted
// or remembered then, so a later call can try again.
bool RvInterfaceExchangeTicketTask::Cancel()
{
    if (flags & FLAG_CANCEL_SENT)
        return true;
    if (IsEventPlaying())
        return false;
    if (sendState != SENT_EXCHANGE) {
        RvPlayerInfo* pkPlayer = TicketPlayerInfo();
        const int32_t iOwn = pkPlayer ? pkPlayer->GetPlayerUnitId() : -1;
        if (RvTaskManager* pkManager = RvTaskManager::GetInstance())
            pkManager->PostMessage(new RvTaskMessage296(iOwn, static_cast<int8_t>(activation)));
        flags |= FLAG_CANCEL_SENT;
    }
    return true;
}

// Ends the task only for a 304 note about the player's own unit, a known skill, this activation
// and a non-zero seventh value. Notes about other units or other uses leave it running.
void RvInterfaceExchangeTicketTask::OnSkillDone(const RvTaskMessage& kMessage)
{
    const RvTaskMessage304* pkNote = dynamic_cast<const RvTaskMessage304*>(&kMessage);
    RvPlayerInfo* pkPlayer = TicketPlayerInfo();
    const RvGameInfoTask* pkInfo = TicketGameInfo();
    if (!pkNote || !pkPlayer || !pkInfo)
        return;
    // The activation is compared as an unsigned byte. Cancel sends it as int8_t, where 200 becomes
    // -56; the cast here turns -56 back into 200.
    if (pkNote->Get<0>() == pkPlayer->GetPlayerUnitId() &&
        pkInfo->GetSkillData(static_cast<int32_t>(pkNote->Get<1>())) &&
        static_cast<uint8_t>(pkNote->Get<2>()) == activation && pkNote->Get<6>() != 0)
        EndTask();
}

// The counterpart for 307 notes, with the same tests of unit, skill and activation. This is how a
// cancel posted by Cancel finally closes the task.
void RvInterfaceExchangeTicketTask::OnSkillCancelled(const RvTaskMessage& kMessage)
{
    const RvTaskMessage307* pkNote = dynamic_cast<const RvTaskMessage307*>(&kMessage);
    RvPlayerInfo* pkPlayer = TicketPlayerInfo();
    const RvGameInfoTask* pkInfo = TicketGameInfo();
    if (!pkNote || !pkPlayer || !pkInfo)
        return;
    if (pkNote->Get<0>() == pkPlayer->GetPlayerUnitId() && pkNote->Get<4>() != TICKET_CANCEL_REASON_IGNORED &&
        pkInfo->GetSkillData(static_cast<int32_t>(pkNote->Get<1>())) &&
        static_cast<uint8_t>(pkNote->Get<2>()) == activation)
        EndTask();
}

// The task does not delete itself: it names its own type to the game process manager, which
// receives the request.
void RvInterfaceExchangeTicketTask::EndTask()
{
    if (RvTaskManager* pkManager = RvTaskManager::GetInstance())
        pkManager->PostMessageToType(new RvTaskMessage(MSG_END_TASK, TYPE_ID, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

// Posts messages only when the state changes, so repeated calls are harmless and one pause is
// matched by one unpause. Each change sends two messages, one for the keyboard type and one for
// the shortcut type.
void RvInterfaceExchangeTicketTask::SetPaused(bool bPaused)
{
    if ((paused != 0) == bPaused)
        return;
    if (RvTaskManager* pkManager = RvTaskManager::GetInstance())
        for (int32_t iType : {KEYBOARD_TYPE, SHORTCUT_TYPE})
            pkManager->PostMessageToType(new RvTaskMessage(bPaused ? MSG_PAUSE : MSG_UNPAUSE, iType, 0),
                                         RV_TASK_TYPE_GAME_PROC_MANAGER);
    paused = bPaused ? 1 : 0;
}

// Window commands and the close message count only when addressed to this task type. The resume,
// item list, 304, 307 and 786 messages are taken whatever their target, so their handlers do their
// own checks where needed.
bool RvInterfaceExchangeTicketTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    switch (pkMessage->GetCode()) {
    case MSG_RESUME:
        SetPaused(false);
        break;
    // An item list message calls off the use, unless an exchange has already been sent or an event
    // is playing.
    case MSG_ITEM_LIST:
        Cancel();
        break;
    case RvTaskMessage304::CODE:
        OnSkillDone(*pkMessage);
        break;
    case RvTaskMessage307::CODE:
        OnSkillCancelled(*pkMessage);
        break;
    case RvTaskMessage786::CODE:
        OnResult(*pkMessage);
        break;
    case MSG_CLOSE:
        if (pkMessage->GetTargetType() == TYPE_ID && pkMessage->GetParam1() == GCD::SUB_CLOSE &&
            pkMessage->GetParam2() == 4)
            Cancel();
        break;
    case MSG_LIST_COMMAND:
        if (pkMessage->GetTargetType() == TYPE_ID)
            OnListCommand(pkMessage->GetParam1(), pkMessage->GetParam2());
        break;
    case MSG_CONFIRM_COMMAND:
        if (pkMessage->GetTargetType() == TYPE_ID)
            OnConfirmCommand(pkMessage->GetParam1(), pkMessage->GetParam2());
        break;
    default:
        break;
    }
    return true;
}
