/*
 * Decides which of the player's basic commands can be used, carries them out, and handles the
 * requests of families 9, 10, 11 and 13. Commands mostly end in a task message, and a usability
 * test runs first. The request functions share the pending kind in RvPlayerData: 0 means none, and
 * each family has one kind for an armed request and one for a sent one. Arming, sending and
 * cancelling all go through that field, so a pending request of one family blocks the others.
 * Player data is looked up anew on each call and may be absent, in which case the functions
 * refuse.
 */
#include "client/app/RvTaskMessageCodes.h"
#include "client/game/RvCoomon.h"

#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessages.h"
#include "client/app/RvTaskTypes.h"
#include "client/data/RvClientMessageTable.h"
#include "client/game/RvEventPlayAccess.h"
#include "client/game/RvFieldInfoTask.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/RvUseSkillMessage.h"
#include "client/game/records/RvItemRecord.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvUnitData.h"

#include <cstring>

namespace {

constexpr int32_t kTargetAccessTaskType = 23;
constexpr int32_t kClanConfirmEditTaskType = 111;

RvTaskManager* Manager()
{
    return RvTaskManager::GetInstance();
}

// A missing manager, a missing task and a task of another class all give null, so callers need
// just one check.
RvPlayerInfo* FindPlayer()
{
    RvTaskManager* pkManager = Manager();
    return pkManager ? dynamic_cast<RvPlayerInfo*>(pkManager->FindTask(RvPlayerInfo::TYPE_ID)) : nullptr;
}

const RvEventPlayAccess* FindEventPlay()
{
    RvTaskManager* pkManager = Manager();
    return pkManager ? dynamic_cast<RvEventPlayAccess*>(pkManager->FindTask(RvEventPlayAccess::TYPE_ID)) : nullptr;
}

// The id is posted as it is; callers must have tested that the skill can be used, as
// ExecuteBasicCommand does.
void UseSkill(int32_t iSkillId)
{
    PostToAllTasks(new RvUseSkillMessage(iSkillId, 0, -1, 0));
}

// The skill of a basic command, or 0 for a command without one.
int32_t CommandSkill(int iIndex)
{
    switch (iIndex) {
    case 0:
        return 5715;
    case 6:
        return 5717;
    case 7:
        return 5718;
    case 14:
    case 15:
    case 16:
        // Runs of commands map to runs of skills, so 15 gives 5901 + 1 = 5902.
        return 5901 + (iIndex - 14);
    case 17:
    case 21:
        // Both commands are looked up under the key -2, so they are usable only if the player's
        // skill map has a usable entry there.
        return -2;
    case 18:
    case 19:
    case 20:
        return 5904 + (iIndex - 18);
    case 22:
        // Commands 22 and 23 map to skills in reverse order, as do 31 and 32, so they cannot join
        // the ranges above.
        return 5908;
    case 23:
        return 5907;
    case 24:
        return 5909;
    case 28:
    case 29:
    case 30:
        return 5896 + (iIndex - 28);
    case 31:
        return 5900;
    case 32:
        return 5899;
    case 36:
        return 5910;
    default:
        return 0;
    }
}

bool SkillUsable(const RvPlayerData* pkData, int32_t iSkillId)
{
    if (!pkData)
        return false;
    // A skill the player doesn't have counts as unusable, and find() leaves the map as it is.
    const auto kAt = pkData->m_skills.find(iSkillId);
    return kAt != pkData->m_skills.end() && kAt->second.m_usable;
}

// Callers pass the command index minus 25, so commands 25, 26 and 27 give 0, 1 and 2. A stored -1
// means there is no such skill.
int32_t SpecialSkill(const RvPlayerData& kData, int iWhich)
{
    return iWhich == 0 ? kData.m_specialSkill206 : iWhich == 1 ? kData.m_specialSkill207 : kData.m_specialSkill209;
}

void SystemNotice(int32_t iId, const char* pcText1 = "", const char* pcText2 = "")
{
    // Null texts become empty strings, which matters because a family 9 request may come without a
    // name.
    RvCoomon::OutputSystemMessage(iId, pcText1 ? pcText1 : "", pcText2 ? pcText2 : "", 0);
}

void ClientNotice(int32_t iId, int32_t iCategory)
{
    RvCoomon::PostChatText(GetMessage(iId), iCategory);
}

// The pending kinds a family arms and sends.
bool FamilyKinds(int iFamily, uint8_t& ucArmed, uint8_t& ucSent)
{
    // An armed kind waits for a target, a sent kind waits for an answer. For an unknown family the
    // outputs are left untouched, so callers set them to 0 first.
    switch (iFamily) {
    case 9:
        ucArmed = 4, ucSent = 5;
        return true;
    case 10:
        ucArmed = 8, ucSent = 9;
        return true;
    case 11:
        ucArmed = 1, ucSent = 2;
        return true;
    case 13:
        ucArmed = 14, ucSent = 15;
        return true;
    default:
        return false;
    }
}

bool IsClanMember(const RvPlayerData& kData, const char* pcName)
{
    // Entries with an empty pointer are skipped, and the name must match exactly, including case.
    for (const auto& kMember : kData.m_clanMembers)
        if (kMember.second && kMember.second->m_name == pcName)
            return true;
    return false;
}

// What the four sending functions share: the refusals, the checks, the pending state and
// the notice. The request message is built only once everything passed.
bool SendRequest(int iFamily, int32_t iUnitId, const char* pcName,
                 RvTaskMessage* (*pfnMake)(const RvPlayerData&, int32_t, const char*))
{
    RvPlayerInfo* pkPlayer = FindPlayer();
    RvPlayerData* pkData = pkPlayer ? pkPlayer->GetPlayerData() : nullptr;
    // A non-null pkData implies a non-null pkPlayer, so the second test may use the pointer.
    if (!pkData || !pkPlayer->GetPlayerStatus())
        return false;
    // Family 9 addresses its target by unit id and the others by name, so the test against asking
    // oneself differs too.
    if (iFamily == 9) {
        if (iUnitId < 0 || iUnitId == pkPlayer->GetPlayerUnitId())
            return false;
    } else {
        const char* pcOwn = pkPlayer->GetPlayerName();
        if (!pcName || (pcOwn && std::strcmp(pcOwn, pcName) == 0))
            return false;
    }
    // The second check runs only if the first passed, so the player sees at most one refusal
    // notice.
    if (!RvCoomon::CheckRequestAllowed(iFamily, true) || !RvCoomon::CheckRequestTarget(iFamily, iUnitId, true))
        return false;
    PostToAllTasks(pfnMake(*pkData, iUnitId, pcName));
    uint8_t ucArmed = 0, ucSent = 0;
    FamilyKinds(iFamily, ucArmed, ucSent);
    // CancelPendingRequest needs this state to withdraw the request later: the kind selects the
    // message and the name says whom it concerns. A family 10 request stores kind 9 here.
    pkData->m_pendingRequestKind = ucSent;
    pkData->m_pendingRequestTarget = iUnitId;
    pkData->m_pendingRequestName = pcName ? pcName : "";
    switch (iFamily) {
    case 9:
        SystemNotice(601, pcName);
        break;
    case 10:
        SystemNotice(451, pcName);
        break;
    case 11:
        SystemNotice(501, pcName);
        break;
    // Only family 13 gets here, since CheckRequestAllowed refuses unknown families. It also ends
    // the process of type kClanConfirmEditTaskType.
    default:
        SystemNotice(655, pcName, pkData->m_clanName.c_str());
        PostToTaskType(new RvTaskMessage(RV_TMES_END_PROCESS, kClanConfirmEditTaskType),
                       RV_TASK_TYPE_GAME_PROC_MANAGER);
        break;
    }
    return true;
}

// Entries are indexed by command, so their order must not change. An icon of 0 marks a command
// without a look, as for 33 to 35.
constexpr RvCoomon::BasicCommandLook BASIC_COMMAND_LOOKS[RvCoomon::BASIC_COMMAND_COUNT] = {
    {60000, 1},   {60002, 3},   {60003, 4},   {60004, 5},   {60005, 6},   {60006, 7},   {60007, 101}, {60008, 102},
    {60010, 104}, {60015, 201}, {60016, 202}, {60017, 203}, {60018, 204}, {60018, 205}, {60019, 301}, {60020, 302},
    {60021, 303}, {60022, 304}, {60023, 305}, {60024, 306}, {60025, 307}, {60026, 308}, {60028, 310}, {60029, 311},
    {60030, 312}, {60011, 105}, {60013, 107}, {60014, 108}, {60031, 401}, {60032, 402}, {60033, 403}, {60034, 404},
    {60035, 405}, {0, 0},       {0, 0},       {0, 0},       {60027, 309},
};

} // namespace

// The result points into a constant table and must not be freed. Null means a bad index or a
// command without a look.
const RvCoomon::BasicCommandLook* RvCoomon::GetBasicCommandLook(int iIndex)
{
    if (iIndex < 0 || iIndex >= BASIC_COMMAND_COUNT || BASIC_COMMAND_LOOKS[iIndex].iIcon == 0)
        return nullptr;
    return &BASIC_COMMAND_LOOKS[iIndex];
}

// This is a pure query that can be called repeatedly: the helpers it uses are told neither to post
// messages nor to print notices.
bool RvCoomon::IsBasicCommandUsable(int iIndex)
{
    RvPlayerInfo* pkPlayer = FindPlayer();
    const RvUnitStatus* pkStatus = pkPlayer ? pkPlayer->GetPlayerStatus() : nullptr;
    const RvEventPlayAccess* pkEvents = FindEventPlay();
    if (!pkStatus || !pkEvents)
        return false;
    // Indexes past the table count as usable here, while ExecuteBasicCommand rejects them before
    // it asks. Negative ones reach the default case and are refused.
    if (iIndex >= BASIC_COMMAND_COUNT)
        return true;
    const bool bCant = pkStatus->m_state == 6;
    const bool bPlaying = pkEvents->IsPlaying();
    const bool bBlocked = pkStatus->HasStatusEffect801();
    // Most commands need all three conditions; those that test the flags one by one do so because
    // they leave one out or replace it.
    const bool bFree = !bCant && !bPlaying && !bBlocked;
    const RvPlayerData* pkData = pkPlayer->GetPlayerData();
    switch (iIndex) {
    case 0:
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
    case 22:
    case 23:
    case 24:
    case 36:
        return bFree && SkillUsable(pkData, CommandSkill(iIndex));
    case 28:
    case 29:
    case 30:
    case 31:
    case 32:
        return bFree;
    case 1:
    case 2:
        // Status effect 801 doesn't stop commands 1 and 2, but a busy player does.
        return !bCant && !bPlaying && !pkStatus->m_busy;
    case 3:
        return bFree && pkPlayer->GetPlayerTargetId() > 0;
    case 4:
        return bFree && pkStatus->m_resting;
    case 5:
        // With false this only tests whether a larger stack exists; nothing is used yet.
        return bFree && UseLargestItemStack(false);
    case 6:
    case 7: {
        // Both commands need a partner that is present and not in state 6, yet the skill is looked
        // up in the player's own data.
        if (!bFree || pkPlayer->GetPartnerUnitId() <= 0)
            return false;
        const RvUnitStatus* pkPartner = pkPlayer->GetPartnerStatusBlock();
        return pkPartner && pkPartner->m_state != 6 && SkillUsable(pkData, CommandSkill(iIndex));
    }
    case 8:
        if (bPlaying)
            return false;
        // When the player is not the one being controlled, the toggle is open without further
        // conditions, so control can be taken back even if the partner is gone. The other
        // direction needs a partner and no status effect 801.
        return !pkPlayer->IsPlayerControlled() || (!bBlocked && pkPlayer->GetPartnerUnitId() > 0);
    case 9:
    case 10:
    case 11:
        return !bCant && !bPlaying && CheckRequestAllowed(iIndex, false);
    case 13:
    case 33:
    case 34:
    case 35:
        // These count as usable although ExecuteBasicCommand does nothing for them.
        return true;
    case 25:
        // Command 25 needs only an assigned skill, whereas 26 and 27 also require that skill to be
        // usable.
        return pkData && pkData->m_specialSkill206 != -1;
    case 26:
    case 27: {
        if (!pkData)
            return false;
        const int32_t iSkill = SpecialSkill(*pkData, iIndex - 25);
        return iSkill != -1 && SkillUsable(pkData, iSkill);
    }
    default: // 12, and negative indexes
        return false;
    }
}

// True means the command was accepted, not that anything was posted: command 13 returns true
// without any action. False means a bad index, no player status or a command that cannot be used
// now.
bool RvCoomon::ExecuteBasicCommand(int iIndex)
{
    if (iIndex < 0 || iIndex >= BASIC_COMMAND_COUNT)
        return false;
    RvPlayerInfo* pkPlayer = FindPlayer();
    if (!pkPlayer || !pkPlayer->GetPlayerStatus() || !IsBasicCommandUsable(iIndex))
        return false;
    switch (iIndex) {
    case 1: {
        const float afZero[3] = {0.0f, 0.0f, 0.0f};
        PostToTaskType(new RvTaskMessage56(afZero), RV_TASK_TYPE_GAME_PROC_MANAGER);
        break;
    }
    case 2:
        ToggleFollowTarget(false);
        break;
    case 3:
        PostToTaskType(new RvTaskMessage72(-1, 0, -1, -1), kTargetAccessTaskType);
        break;
    case 4: {
        const std::string kLine = FormatDataText(GetMessage(23000), {pkPlayer->GetPlayerName()}, 127);
        PostToTaskType(new RvTwoTextTaskMessage(RV_TMES_CHAT_INPUT, 0, kLine.c_str(), ""), RV_TASK_TYPE_INTERFACE_CHAT);
        break;
    }
    case 5:
        // The usability test already ran this search without posting; this second run picks the
        // stack again and posts the message.
        UseLargestItemStack(true);
        break;
    case 8:
        PostToAllTasks(new RvTaskMessage(RV_TMES_CONTROL_TOGGLE));
        break;
    case 9:
    case 10:
    case 11:
        ToggleRequestMode(iIndex);
        break;
    case 12:
    case 13:
    case 33:
    case 34:
    case 35:
        break;
    case 25:
    case 26:
    case 27:
        if (const RvPlayerData* pkData = pkPlayer->GetPlayerData())
            UseSkill(SpecialSkill(*pkData, iIndex - 25));
        break;
    default:
        // All commands without a case above must have an entry in CommandSkill, or skill 0 would
        // be posted.
        UseSkill(CommandSkill(iIndex));
        break;
    }
    return true;
}

// With a target selected the follow message goes out at once and nothing is armed. Without one the
// flag is set, and the next call clears it again. bCancel only clears the flag.
bool RvCoomon::ToggleFollowTarget(bool bCancel)
{
    RvPlayerInfo* pkPlayer = FindPlayer();
    RvPlayerData* pkData = pkPlayer ? pkPlayer->GetPlayerData() : nullptr;
    if (!pkData)
        return false;
    if (bCancel || pkData->m_followArmed) {
        pkData->m_followArmed = false;
        return true;
    }
    if (pkPlayer->GetPlayerTargetId() > 0)
        PostToTaskType(new RvTaskMessage58(pkPlayer->GetPlayerTargetId(), 100.0f, -1), RV_TASK_TYPE_GAME_PROC_MANAGER);
    else
        pkData->m_followArmed = true;
    return true;
}

// Looks for a stack of the equipped item that is larger than the equipped one. With 20 equipped
// and stacks of 15, 50 and 50 in the bag, the first 50 found is chosen. If no stack is larger, the
// result is false and nothing is posted.
bool RvCoomon::UseLargestItemStack(bool bPost)
{
    RvPlayerInfo* pkPlayer = FindPlayer();
    const RvUnitStatus* pkStatus = pkPlayer ? pkPlayer->GetPlayerStatus() : nullptr;
    if (!pkStatus)
        return false;
    const RvItemRecord* pkEquipped = nullptr;
    for (const auto& kSlot : pkStatus->m_items) {
        const RvItemRecord& kItem = kSlot.second;
        // The first equipped item whose EXEMPTION value is 14 decides which item id is searched
        // for.
        if (kItem.m_equipped && kItem.m_itemData &&
            RvRecordValue<uint8_t>(*kItem.m_itemData, RvItemField::EXEMPTION) == 14) {
            pkEquipped = &kItem;
            break;
        }
    }
    if (!pkEquipped || pkEquipped->m_count == 0)
        return false;
    // Starting from the equipped count with a strict comparison keeps the equipped stack itself
    // from being chosen.
    int32_t iBest = pkEquipped->m_count;
    int64_t llObject = -1;
    for (const auto& kSlot : pkStatus->m_items) {
        const RvItemRecord& kItem = kSlot.second;
        if (kItem.m_itemId == pkEquipped->m_itemId && kItem.m_count > iBest) {
            iBest = kItem.m_count;
            llObject = kItem.m_objectId;
        }
    }
    if (llObject == -1)
        return false;
    // The message carries the 64-bit object id as two 32-bit halves, low half first: 0x100000002
    // is sent as 2 and 1.
    if (bPost)
        PostToAllTasks(new RvTaskMessage92(5716, static_cast<int32_t>(static_cast<uint32_t>(llObject)),
                                           static_cast<int32_t>(static_cast<uint64_t>(llObject) >> 32)));
    return true;
}

// A request may start when nothing is pending or when the pending kind belongs to the same family.
// With kind 9 pending, family 10 passes while 9, 11 and 13 are refused. bVerbose only controls the
// notices, never the result.
bool RvCoomon::CheckRequestAllowed(int iFamily, bool bVerbose)
{
    RvPlayerInfo* pkPlayer = FindPlayer();
    const RvUnitStatus* pkStatus = pkPlayer ? pkPlayer->GetPlayerStatus() : nullptr;
    const RvPlayerData* pkData = pkPlayer ? pkPlayer->GetPlayerData() : nullptr;
    const RvFieldInfoTask* pkField = dynamic_cast<RvFieldInfoTask*>(Manager()->FindTask(RV_TASK_TYPE_FIELD_INFO));
    // These refusals print no notice, even with bVerbose set.
    if (!pkStatus || !pkData || !pkField || pkField->HasZoneFlag(1))
        return false;
    const bool bCant = pkStatus->m_state == 6;
    const uint8_t ucKind = pkData->m_pendingRequestKind;
    switch (iFamily) {
    case 9:
        if (bCant) {
            if (bVerbose)
                SystemNotice(611);
            return false;
        }
        if (ucKind == 0 || ucKind == 4 || ucKind == 5)
            return true;
        if (bVerbose)
            SystemNotice(614);
        return false;
    case 10:
        if (!bCant) {
            // Four entries still pass; the fifth closes the party.
            if (pkData->m_party.size() > 4) {
                if (bVerbose)
                    SystemNotice(465);
                return false;
            }
            if (ucKind == 0 || ucKind == 8 || ucKind == 9)
                return true;
        }
        // State 6 and a pending request of another family both end here and share one notice.
        if (bVerbose)
            ClientNotice(23005, 0);
        return false;
    case 11:
        if (!bCant) {
            // The limit is 100 entries: 99 still pass.
            if (pkData->m_friendOrder.size() > 99) {
                if (bVerbose)
                    SystemNotice(509);
                return false;
            }
            if (ucKind == 0 || ucKind == 1 || ucKind == 2)
                return true;
        }
        if (bVerbose)
            ClientNotice(23002, 0);
        return false;
    case 13:
        if (!bCant) {
            // Having no clan (-1) or 100 members refuses without a notice.
            if (pkData->m_clanId == -1 || pkData->m_clanMembers.size() > 99)
                return false;
            const char* pcOwn = pkPlayer->GetPlayerName();
            for (const auto& kMember : pkData->m_clanMembers) {
                const RvClanMemberRecord* pkMember = kMember.second.get();
                if (pkMember && pcOwn && pkMember->m_name == pcOwn) {
                    // Members without a role may not invite.
                    if (pkMember->m_role == 0)
                        return false;
                    break;
                }
            }
            if (ucKind == 0 || ucKind == 14 || ucKind == 15)
                return true;
        }
        if (bVerbose)
            ClientNotice(23006, 0);
        return false;
    default:
        return false;
    }
}

// Only what is known about the unit can refuse the request. A unit without a status passes, so a
// request by name also works when the target's unit is not known here.
bool RvCoomon::CheckRequestTarget(int iFamily, int32_t iUnitId, bool bVerbose)
{
    const RvUnitInfo* pkUnits = RvUnitInfo::Find();
    if (!pkUnits)
        return false;
    const RvUnitStatus* pkStatus = pkUnits->GetUnitStatus(iUnitId);
    if (!pkStatus)
        return true;
    if (pkStatus->m_kind != 0)
        return false;
    // The name field has a fixed size and may fill it without a terminator, so strnlen keeps the
    // read within NAME_SIZE.
    const std::string kName(pkStatus->m_name, strnlen(pkStatus->m_name, RvUnitStatus::NAME_SIZE));
    if (pkStatus->m_state == 6) {
        if (bVerbose) {
            // The last value, 662, serves family 13.
            const int32_t iNotice = iFamily == 9 ? 612 : iFamily == 10 ? 468 : iFamily == 11 ? 512 : 662;
            SystemNotice(iNotice, kName.c_str());
        }
        return false;
    }
    if (iFamily != 13)
        return true;
    RvPlayerInfo* pkPlayer = FindPlayer();
    const RvPlayerData* pkData = pkPlayer ? pkPlayer->GetPlayerData() : nullptr;
    if (pkData && IsClanMember(*pkData, kName.c_str())) {
        SystemNotice(661, kName.c_str());
        return false;
    }
    return true;
}

// The lambda captures nothing, which lets it convert to the plain function pointer SendRequest
// expects; whatever the message needs must come through its parameters.
bool RvCoomon::SendUnitRequest379(int32_t iUnitId, const char* pcName)
{
    return SendRequest(9, iUnitId, pcName, [](const RvPlayerData&, int32_t iUnit, const char*) -> RvTaskMessage* {
        return new RvTaskMessage(RV_TMES_TRADE_REQUEST, iUnit);
    });
}

// The message carries only the name; the unit id serves the target check and the pending state.
bool RvCoomon::SendNamedRequest347(int32_t iUnitId, const char* pcName)
{
    return SendRequest(10, iUnitId, pcName, [](const RvPlayerData&, int32_t, const char* pcTarget) -> RvTaskMessage* {
        return new RvTaskMessage347(pcTarget);
    });
}

bool RvCoomon::SendNamedRequest336(int32_t iUnitId, const char* pcName)
{
    return SendRequest(11, iUnitId, pcName, [](const RvPlayerData&, int32_t, const char* pcTarget) -> RvTaskMessage* {
        return new RvTaskMessage336(pcTarget);
    });
}

bool RvCoomon::SendNamedRequest476(int32_t iUnitId, const char* pcName)
{
    // This is the one request that needs the player's data, for the clan id.
    return SendRequest(13, iUnitId, pcName,
                       [](const RvPlayerData& kData, int32_t, const char* pcTarget) -> RvTaskMessage* {
                           return new RvTaskMessage476(kData.m_clanId, pcTarget);
                       });
}

// Works as a switch for one family. For family 10, kind 0 becomes 8, while 8 or 9 is cancelled
// back to 0. If another family's request is pending, nothing changes and the result is false.
bool RvCoomon::ToggleRequestMode(int iFamily)
{
    if (iFamily < 9 || iFamily > 11)
        return false;
    RvPlayerInfo* pkPlayer = FindPlayer();
    RvPlayerData* pkData = pkPlayer ? pkPlayer->GetPlayerData() : nullptr;
    if (!pkData)
        return false;
    uint8_t ucArmed = 0, ucSent = 0;
    FamilyKinds(iFamily, ucArmed, ucSent);
    if (pkData->m_pendingRequestKind == 0) {
        pkData->m_pendingRequestKind = ucArmed;
        ClientNotice(iFamily == 9 ? 23004 : iFamily == 10 ? 23003 : 23001, 7);
        CancelLogoutRequest();
        return true;
    }
    if (pkData->m_pendingRequestKind == ucArmed || pkData->m_pendingRequestKind == ucSent)
        return CancelPendingRequest();
    return false;
}

// Armed requests exist only locally and are just cleared, while sent ones also need a message to
// withdraw them. The result is true even when nothing was pending; false means there is no player
// data.
bool RvCoomon::CancelPendingRequest()
{
    RvPlayerInfo* pkPlayer = FindPlayer();
    RvPlayerData* pkData = pkPlayer ? pkPlayer->GetPlayerData() : nullptr;
    if (!pkData)
        return false;
    // Both pointers refer to strings inside the player data, so those strings must not be changed
    // before the last use below.
    const char* pcName = pkData->m_pendingRequestName.c_str();
    const char* pcClan = pkData->m_clanName.c_str();
    switch (pkData->m_pendingRequestKind) {
    // A sent kind posts its withdrawal and then falls through to the armed kind, which clears the
    // state and prints the notice for both.
    case 2:
        PostToAllTasks(new RvTaskMessage336(pcName));
        [[fallthrough]];
    case 1:
        pkData->m_pendingRequestKind = 0;
        SystemNotice(506);
        break;
    case 5:
        PostToAllTasks(new RvTaskMessage(RV_TMES_TRADE_REFUSE));
        [[fallthrough]];
    case 4:
        pkData->m_pendingRequestKind = 0;
        SystemNotice(605);
        break;
    case 9:
        PostToAllTasks(new RvTaskMessage349(pcName, 0));
        [[fallthrough]];
    case 8:
        pkData->m_pendingRequestKind = 0;
        SystemNotice(457);
        break;
    // An armed request of this family still has its process to end. For kind 15, SendRequest
    // already ended it, so the two cases don't share code.
    case 14:
        pkData->m_pendingRequestKind = 0;
        SystemNotice(657, pcClan);
        PostToTaskType(new RvTaskMessage(RV_TMES_END_PROCESS, kClanConfirmEditTaskType),
                       RV_TASK_TYPE_GAME_PROC_MANAGER);
        break;
    case 15:
        PostToAllTasks(new RvTaskMessage478(pkData->m_clanId, 0, -1, pcName, -1));
        pkData->m_pendingRequestKind = 0;
        SystemNotice(657, pcClan);
        break;
    // Kind 0 and kinds of no known family are left as they are.
    default:
        break;
    }
    return true;
}

// True means the devil was found and has a status, not that it can be summoned; a lack of cost or
// level shows only as a notice. False means no player data, no devil with this object id, or one
// without a status.
bool RvCoomon::CheckCarriedDevilSummon(int64_t llObjectId)
{
    RvPlayerInfo* pkPlayer = FindPlayer();
    const RvPlayerData* pkData = pkPlayer ? pkPlayer->GetPlayerData() : nullptr;
    if (!pkData)
        return false;
    for (const auto& kSlot : pkData->m_devils) {
        const RvUnitData* pkDevil = kSlot.second;
        // Empty slots and devils without partner info are passed over rather than ending the
        // search.
        if (!pkDevil || !pkDevil->m_partnerInfo || pkDevil->m_partnerInfo->m_objectId != llObjectId)
            continue;
        if (!pkDevil->m_status)
            return false;
        if (pkDevil->m_partnerInfo->m_available)
            return true;
        const RvUnitStatus* pkOwn = pkPlayer->GetPlayerStatus();
        // The cost is tested before the level, so a player who lacks both sees only notice 766.
        if (pkOwn && pkOwn->m_itemCount800 < pkDevil->m_partnerInfo->m_summonCost)
            SystemNotice(766);
        else if (pkOwn && pkOwn->m_level < pkDevil->m_status->m_level)
            SystemNotice(769);
        return true;
    }
    return false;
}
