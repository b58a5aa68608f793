/*
 * Shows one entry of the party board in the detail window, either an invite or an aspire post
 * depending on `kind`. Opening the window copies three lists from the search task and, for someone
 * else's entry, looks in the player's cache or asks for the details. `Update` retries lists that
 * were not ready, fills the window once the lists and details are at hand, and afterwards
 * recomputes the button mask. The steps are tied together by bits in `flags`, while `ownership`
 * decides whether the text comes from the player's own post or from the cache. Details arriving
 * later go through `ShowArrivedDetail`.
 */
#include "client/tasks/RvInterfacePartyDetailTask.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/tasks/RvInterfacePartySearchTask.h"
#include "client/tasks/RvInterfaceTaskHelpers.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_PTDetail.h"
#include "client/app/RvTaskManager.h"
#include "client/data/RvClientMessageTable.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvPlayerInfoAccess.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvSearchRecords.h"
#include "engine/system/NiLog.h"

#include <cstring>
#include <iterator>
#include <list>
#include <string>

RV_INTERFACE_TASK(RvInterfacePartyDetailTask);

namespace {
constexpr uint32_t PD_DETAIL_REQUEST_INVITE = 539;
constexpr uint32_t PD_DETAIL_REQUEST_ASPIRE = 569;
constexpr uint32_t PD_DETAILS_INVITE = 546;
constexpr uint32_t PD_DETAILS_ASPIRE = 576;
constexpr int32_t PD_SENT_SLOT_INVITE = 1;
// Button masks are bit sets: 6 is 2 | 4, another's entry with the message bit already raised.
// Value 4 has two names, so on the player's own entry adding PD_MASK_NO_MESSAGE changes nothing.
constexpr int32_t PD_MASK_OTHER_UNKNOWN = 6;
constexpr int32_t PD_MASK_OTHER = 2;
constexpr int32_t PD_MASK_OWN = 4;
constexpr int32_t PD_MASK_REQUEST_PENDING = 1;
constexpr int32_t PD_MASK_NO_MESSAGE = 4;

// Null without a task manager, which is tested before the lookup; the two helpers below pass that
// null on, so their callers must test for it.
RvPlayerInfoAccess* PdPlayerInfo()
{
    return RvTaskManager::GetInstance() ? FindPlayerInfoAccess() : nullptr;
}

RvPlayerData* PdPlayerData()
{
    RvPlayerInfoAccess* pkInfo = PdPlayerInfo();
    return pkInfo ? pkInfo->GetPlayerData() : nullptr;
}

const char* PdOwnName()
{
    RvPlayerInfoAccess* pkInfo = PdPlayerInfo();
    return pkInfo ? pkInfo->GetPlayerName() : nullptr;
}

// The name at 1-based position iIndex of the list; empty when it has none there.
const char* PdNameAt(const std::list<PartyBoardText192>& kNames, int iIndex)
{
    // Choices count from 1, so 0 or a number past the end gives an empty text: with three names, 3
    // is the last one and 4 yields "". The returned pointer belongs to the list element and must
    // not outlive it.
    if (iIndex < 1 || static_cast<size_t>(iIndex) > kNames.size())
        return "";
    auto kAt = kNames.begin();
    std::advance(kAt, iIndex - 1);
    return kAt->Get();
}

// N is deduced from the destination array, so the size limit cannot drift from the field; passing
// a plain pointer would not compile.
template <size_t N> void PdCopy(char (&acField)[N], const std::string& kText)
{
    PartyBoardCopyText(acField, N, kText.c_str());
}

// Takes minutes and hands hours and minutes to the format text: 605 becomes 10 and 5. A missing
// format is replaced by an empty one. The length limit comes from the start time field, though the
// end time is made here too.
std::string PdTime(uint16_t usMinutes)
{
    const char* pcFormat = GetMessage(RvInterfacePartyDetailTask::TEXT_TIME);
    return RvCoomon::FormatDataText(pcFormat ? pcFormat : "", {int32_t(usMinutes / 60), int32_t(usMinutes % 60)},
                                    sizeof(PTDetailLines::m_startTime) - 1);
}

// The invite board's codes first, then the aspire board's; the message task's request is posted, and commands count
// only with sub id 0.
const RvInterfacePartyDetailTask::Board PD_BOARD = {RvInterfacePartyDetailTask::TYPE_ID,
                                                    "RvInterfacePartyDetailTask",
                                                    RvInterfacePartyDetailTask::WINDOW_ID,
                                                    RvInterfacePartyDetailTask::MESSAGE_TASK_TYPE,
                                                    RvInterfacePartyDetailTask::MESSAGE_INTERFACE_NUMBER,
                                                    RvInterfacePartyDetailTask::MODE_ASPIRE,
                                                    {PD_DETAIL_REQUEST_INVITE, PD_DETAIL_REQUEST_ASPIRE},
                                                    {RV_TMES_PARTY_WITHDRAW_INVITE, RV_TMES_PARTY_WITHDRAW_ASPIRE},
                                                    {PD_DETAILS_INVITE, PD_DETAILS_ASPIRE},
                                                    RvPartyDetailMessage::CODE,
                                                    false,
                                                    true};

} // namespace

RvTaskMessage* RvInterfacePartyDetailTask::MakeOpenRequest(int32_t iEntryId, uint8_t ucMode, uint8_t ucOwnership)
{
    return MakeBoardEntryRequest(INTERFACE_NUMBER, iEntryId, ucMode, ucOwnership);
}

// Differs from the open request in its interface number and in always carrying ownership 0.
RvTaskMessage* RvInterfacePartyDetailTask::MakeMessageTaskRequest(int32_t iEntryId, uint8_t ucMode)
{
    return MakeBoardEntryRequest(MESSAGE_INTERFACE_NUMBER, iEntryId, ucMode, 0);
}

RvInterfacePartyDetailTask::RvInterfacePartyDetailTask(int32_t iEntryId, uint8_t ucMode, uint8_t ucOwnership)
    : RvBoardDetailTask(PD_BOARD, iEntryId, ucMode, ucOwnership)
{
}

RvInterfacePartyDetailTask::RvInterfacePartyDetailTask(const RvTaskMessage* pkRequest)
    : RvBoardDetailTask(PD_BOARD, pkRequest, MODE_INVITE, OTHER_ENTRY)
{
}

bool RvInterfacePartyDetailTask::Initialize()
{
    // Plain assignment drops every earlier flag, so it has to precede the copies and the request
    // below, which set flags of their own.
    flags = FLAG_NOT_FILLED;
    if (!Open())
        return true;
    // An empty record goes in first, so the window holds blank lines until `FillWindow` has real
    // ones.
    Window()->SetDetail(PTDetailRecord());
    SetButtons(ownership == OWN_ENTRY ? PD_MASK_OWN : PD_MASK_OTHER_UNKNOWN);
    CopyChannels();
    CopyPurposes();
    CopyPlayStyles();
    // The player's own post is read straight from the player data, so its details count as present
    // without a request.
    if (ownership == OWN_ENTRY)
        flags |= FLAG_DETAILS_PRESENT;
    else
        RequestDetails();
    return true;
}

// Hands `flags` to the shared copy helper along with a copied bit and a retry bit; `Update` calls
// again while the retry bit stands. `FillWindow` does not read the channels, yet the first fill in
// `Update` waits for them too.
void RvInterfacePartyDetailTask::CopyChannels()
{
    RvInterfacePartySearchTask::CopyList(RvInterfacePartySearchTask::FLAG_CHANNELS_READY,
                                         &RvInterfacePartySearchTask::GetChannelList, channels, flags,
                                         FLAG_CHANNELS_COPIED, FLAG_CHANNELS_RETRY);
}

void RvInterfacePartyDetailTask::CopyPurposes()
{
    RvInterfacePartySearchTask::CopyList(RvInterfacePartySearchTask::FLAG_PURPOSES_READY,
                                         &RvInterfacePartySearchTask::GetPurposeNames, purposeNames, flags,
                                         FLAG_PURPOSES_COPIED, FLAG_PURPOSES_RETRY);
}

void RvInterfacePartyDetailTask::CopyPlayStyles()
{
    RvInterfacePartySearchTask::CopyList(RvInterfacePartySearchTask::FLAG_PLAY_STYLES_READY,
                                         &RvInterfacePartySearchTask::GetPlayStyleNames, playStyleNames, flags,
                                         FLAG_PLAY_STYLES_COPIED, FLAG_PLAY_STYLES_RETRY);
}

// Looks in the cache that matches `kind`, since the two boards are kept apart. The result points
// into that cache, so fetch it again when needed instead of storing it. Null means no player data
// or no such entry.
const RvSearchListRecord* RvInterfacePartyDetailTask::CachedEntry() const
{
    RvPlayerData* pkData = PdPlayerData();
    if (!pkData)
        return nullptr;
    const RvPlayerData::NewestFirst<RvSearchListRecord>& kCache =
        kind == MODE_ASPIRE ? pkData->m_partyEntryBoard : pkData->m_partyBoard;
    const auto kAt = kCache.find(entryId);
    return kAt == kCache.end() ? nullptr : &kAt->second;
}

void RvInterfacePartyDetailTask::RequestDetails()
{
    const RvSearchListRecord* pkEntry = CachedEntry();
    if (!pkEntry)
        return;
    // Details already in the cache need no request; ownership is settled at once and `Update` does
    // the fill. An entry that is not cached at all ends above, with nothing posted.
    if (pkEntry->m_detailFlag == 1) {
        CheckOwnership();
        flags |= FLAG_DETAILS_PRESENT;
        return;
    }
    PostDetailRequest();
}

// Once the entry counts as own, it stays so without another look. Otherwise the poster's name is
// compared with the player's; an unknown own name counts as someone else's entry, and an uncached
// entry leaves ownership and buttons untouched.
void RvInterfacePartyDetailTask::CheckOwnership()
{
    if (ownership == OWN_ENTRY) {
        SetButtons(PD_MASK_OWN);
        return;
    }
    const RvSearchListRecord* pkEntry = CachedEntry();
    if (!pkEntry)
        return;
    const char* pcOwn = PdOwnName();
    if (pcOwn && pkEntry->m_posterName == pcOwn) {
        ownership = OWN_ENTRY;
        SetButtons(PD_MASK_OWN);
    } else {
        ownership = OTHER_ENTRY;
        SetButtons(PD_MASK_OTHER);
    }
}

void RvInterfacePartyDetailTask::SetButtons(int32_t iMask)
{
    if (RvUI_Window_PTDetail* pkWindow = Window())
        pkWindow->SetButtonStates(iMask);
}

void RvInterfacePartyDetailTask::FillWindow()
{
    RvUI_Window_PTDetail* pkWindow = Window();
    RvPlayerData* pkData = PdPlayerData();
    if (!pkWindow || !pkData)
        return;
    const RvSearchListRecord* pkEntry = nullptr;
    const char* pcName = nullptr;
    // The own post and the cached entry are separate records, so `ownership` must be right before
    // this runs.
    if (ownership == OWN_ENTRY) {
        pkEntry = kind == MODE_ASPIRE ? &pkData->m_ownPartyEntryPost : &pkData->m_ownPartyPost;
        pcName = PdOwnName();
    } else {
        pkEntry = CachedEntry();
        pcName = pkEntry ? pkEntry->m_posterName.c_str() : nullptr;
    }
    // Without details the window keeps what it shows and FLAG_NOT_FILLED stays set, which also
    // holds back the button refresh in `Update`.
    if (!pkEntry || pkEntry->m_detailFlag == 0)
        return;

    PTDetailRecord kRecord;
    PdCopy(kRecord.m_poster.m_name, pcName ? pcName : "");
    PTDetailLines& kLines = kRecord.m_lines;
    kLines.m_mode = kind;
    PdCopy(kLines.m_purpose, PdNameAt(purposeNames, pkEntry->m_firstChoice));
    PdCopy(kLines.m_playStyle, PdNameAt(playStyleNames, pkEntry->m_secondChoice));
    PdCopy(kLines.m_startTime, PdTime(pkEntry->m_timeFrom));
    PdCopy(kLines.m_endTime, PdTime(pkEntry->m_timeTo));
    PdCopy(kLines.m_comment, pkEntry->m_text);
    pkWindow->SetDetail(kRecord);
    // The complement is computed as int, hence the cast back to the 16-bit width of the flags.
    flags &= static_cast<uint16_t>(~FLAG_NOT_FILLED);
}

bool RvInterfacePartyDetailTask::Update()
{
    RunTimer();
    if (flags & FLAG_CHANNELS_RETRY)
        CopyChannels();
    if (flags & FLAG_PURPOSES_RETRY)
        CopyPurposes();
    if (flags & FLAG_PLAY_STYLES_RETRY)
        CopyPlayStyles();
    const uint16_t usAtHand =
        FLAG_DETAILS_PRESENT | FLAG_CHANNELS_COPIED | FLAG_PURPOSES_COPIED | FLAG_PLAY_STYLES_COPIED;
    // A single missing bit postpones the fill. Dropping the four bits afterwards keeps it from
    // being repeated every frame.
    if ((flags & usAtHand) == usAtHand) {
        FillWindow();
        flags &= static_cast<uint16_t>(~usAtHand);
    }

    RvPlayerData* pkData = PdPlayerData();
    // These three bits are rebuilt from the player data on each update, so a state that has ended,
    // such as having left the party, does not linger.
    flags &= static_cast<uint16_t>(~(FLAG_MESSAGE_SENT | FLAG_PARTY_LEADER | FLAG_PARTY_MEMBER));
    if (pkData && kind == MODE_INVITE) {
        const auto kSent = pkData->m_latestSent.find(PD_SENT_SLOT_INVITE);
        // A sent slot with post id -1 counts as no message sent.
        if (kSent != pkData->m_latestSent.end() && kSent->second.m_postId != -1)
            flags |= FLAG_MESSAGE_SENT;
    }
    if (pkData && !pkData->m_party.empty())
        flags |= pkData->m_partyLeader ? FLAG_PARTY_LEADER : FLAG_PARTY_MEMBER;

    // Until the window is filled, the mask set on opening or by `CheckOwnership` stays. Example:
    // another's entry with a request pending and a message sent gives 2 | 1 | 4 = 7; an own entry
    // with a request pending gives 4 | 1 = 5.
    if (!(flags & FLAG_NOT_FILLED)) {
        const bool bPending = pkData && pkData->m_pendingRequestKind != 0;
        int32_t iMask = 0;
        if (ownership == OWN_ENTRY)
            iMask = PD_MASK_OWN | (bPending ? PD_MASK_REQUEST_PENDING : 0);
        else
            iMask = PD_MASK_OTHER | (bPending ? PD_MASK_REQUEST_PENDING : 0) |
                    ((flags & FLAG_MESSAGE_SENT) ? PD_MASK_NO_MESSAGE : 0);
        // A party leader gets the message bit only on invite entries, a plain member on both
        // kinds.
        if (((flags & FLAG_PARTY_LEADER) && kind == MODE_INVITE) || (flags & FLAG_PARTY_MEMBER))
            iMask |= PD_MASK_NO_MESSAGE;
        SetButtons(iMask);
    }
    return true;
}

void RvInterfacePartyDetailTask::ShowArrivedDetail()
{
    // Ownership comes first because it selects the record `FillWindow` reads; a poster name equal
    // to the player's switches the source to the own post.
    CheckOwnership();
    FillWindow();
}

bool RvInterfacePartyDetailTask::ReadShowMessage(const RvTaskMessage& kMessage)
{
    // The cast checks the real message type, and the three fields are replaced only when it fits;
    // any other message returns false and leaves the task as it was.
    const RvPartyDetailMessage* pkShow = dynamic_cast<const RvPartyDetailMessage*>(&kMessage);
    if (!pkShow)
        return false;
    entryId = pkShow->m_entryId;
    kind = pkShow->m_mode;
    ownership = pkShow->m_ownership;
    return true;
}
