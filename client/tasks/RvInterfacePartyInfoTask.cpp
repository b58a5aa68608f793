/*
 * Mirrors the other members of the player's party into rows of the status window. RecvMsg mostly
 * just notes what is due, as rebuildDue or as unit ids in changedIds, and Update does the work
 * once per pass: a full rebuild, or a comparison that sends only the differing values. An index in
 * entries is also the row number in the window, for the display events going out and for the
 * selections coming back, so the vector's order must not change without showing all rows again.
 * The display methods send nothing while the window is closed, which is why it is opened before
 * the first rebuild.
 */
#include "client/tasks/RvInterfacePartyInfoTask.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventData.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_UIEvent.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessages.h"
#include "client/app/RvTaskTypes.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvSocialRecords.h"
#include "client/graphics/KvInputState.h"

#include <gfc/GBitmap.h>
#include <gfc/GString.h>

RV_INTERFACE_TASK(RvInterfacePartyInfoTask);

namespace {

constexpr uint32_t PI_MEMBER_STATUS = 371;  // param1 = the member whose status changed
constexpr uint32_t PI_MEMBER_PARTNER = 372; // param1 = the member whose partner changed
constexpr int32_t PARTY_KIND_ICON = 3;
constexpr int32_t PARTY_KIND_LEVEL = 9;
constexpr int32_t PARTY_KIND_NAME = 10;
constexpr int32_t PARTY_KIND_GAUGE = 12;
constexpr int32_t PARTY_TARGET_TASK = RV_TASK_TYPE_TARGET_ACCESS;
// Pairs of effect id and icon value. The order is the priority, since StatusIconValue stops at the
// first hit.
constexpr int32_t PARTY_STATUS_ICONS[5][2] = {{1, 1}, {3, 2}, {4, 3}, {17, 4}, {19, 5}};

void PostPartyEvent(KvUI_UIEvent* pkEvent)
{
    KvUI_GFCManager::PostEventMessage(pkEvent, false);
}

// A control of a member's block: window 3 tells its like blocks apart by the second group word (the row) and a
// block's two lines and two gauges by the sub id.
GCD MemberAddress(int32_t iWindow, int32_t iKind, int32_t iRow, int32_t iPart = 0)
{
    GCD kGCD(iWindow, iKind, iPart);
    kGCD.m_iReserved2 = iRow;
    return kGCD;
}

// Falls back to the global manager for a task that has not been given one.
RvTaskManager* PartyManager(const RvTask& kTask)
{
    return kTask.GetManager() ? kTask.GetManager() : RvTaskManager::GetInstance();
}

// Null both when the task is not found and when it has another class, so callers need a single
// check.
const RvPlayerInfo* PartyPlayerInfo(const RvTask& kTask)
{
    RvTaskManager* pkManager = PartyManager(kTask);
    return pkManager ? dynamic_cast<const RvPlayerInfo*>(pkManager->FindTask(RvPlayerInfo::TYPE_ID)) : nullptr;
}

// Reads the record's signed 16-bit field as unsigned, so points above 32767 survive: a stored
// -25536 gives 40000.
uint16_t PartyValue(int16_t sValue)
{
    return static_cast<uint16_t>(sValue);
}

} // namespace

RvInterfacePartyInfoTask::RvInterfacePartyInfoTask()
{
    SetName("InterfacePartyInfo");
    SetTypeId(TYPE_ID);
}

// Finds the window by its id, not by windowHandle, so it is closed even if the handle was never
// set.
RvInterfacePartyInfoTask::~RvInterfacePartyInfoTask()
{
    if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(RvUI_InterfaceManager::GetWindow(WINDOW_ID)))
        pkWindow->Close(nullptr);
    entries.clear();
    changedIds.clear();
}

// On false iUnitId is left untouched, so the result must be checked before the id is used.
bool RvInterfacePartyInfoTask::OwnUnitId(int32_t& iUnitId) const
{
    const RvPlayerInfo* pkPlayer = PartyPlayerInfo(*this);
    if (!pkPlayer)
        return false;
    iUnitId = pkPlayer->GetPlayerUnitId();
    return true;
}

const RvPlayerData* RvInterfacePartyInfoTask::OwnData() const
{
    const RvPlayerInfo* pkPlayer = PartyPlayerInfo(*this);
    return pkPlayer ? pkPlayer->GetPlayerData() : nullptr;
}

// Without the player information the player character counts as controlled, which gives
// SelectMemberTarget its plain modes.
bool RvInterfacePartyInfoTask::IsPlayerControlled() const
{
    const RvPlayerInfo* pkPlayer = PartyPlayerInfo(*this);
    return !pkPlayer || pkPlayer->IsPlayerControlled();
}

bool RvInterfacePartyInfoTask::IsShiftHeld() const
{
    return IsShiftDown();
}

// Asks the process manager to end this task; nothing is torn down here, and the caller continues
// normally.
void RvInterfacePartyInfoTask::EndSelf() const
{
    PostToTaskType(new RvTaskMessage(RV_TMES_END_PROCESS, TYPE_ID, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

bool RvInterfacePartyInfoTask::WindowOpen() const
{
    KvUI_WindowCtrl* pkWindow = windowHandle ? KvUI_GFCManager::GetWindowCtrl(windowHandle) : nullptr;
    return pkWindow && pkWindow->IsOpen();
}

bool RvInterfacePartyInfoTask::Initialize()
{
    // The state is reset before the window opens, because OpenStatusWindow already fills entries
    // and leaderId through RebuildEntries.
    windowHandle = 0;
    entries.clear();
    rebuildDue = false;
    changedIds.clear();
    leaderId = -1;
    OpenStatusWindow();
    return true;
}

void RvInterfacePartyInfoTask::OpenStatusWindow()
{
    // An existing window is reused; one is created only if the lookup gives no handle.
    windowHandle = RvUI_InterfaceManager::GetWindow(WINDOW_ID);
    if (!windowHandle)
        windowHandle = RvUI_InterfaceManager::CreateWindow(WINDOW_ID, nullptr, nullptr, true);
    KvUI_WindowCtrl* pkWindow = windowHandle ? KvUI_GFCManager::GetWindowCtrl(windowHandle) : nullptr;
    // Shown first: the rows' updates go only to an open window. Nothing to show closes it again.
    if (pkWindow)
        pkWindow->OnRestore(nullptr, nullptr);
    // False covers missing player data, a party without the player, and a party with no one else
    // in it.
    if (!RebuildEntries() && pkWindow)
        pkWindow->Close(nullptr);
}

// Builds the stored rows and also the fresh snapshot that ApplyChanges compares them with, so both
// sides go through the same conversions.
RvInterfacePartyInfoTask::Entry RvInterfacePartyInfoTask::EntryOf(const RvPartyMemberRecord& kRecord)
{
    Entry kEntry;
    kEntry.unitId = kRecord.m_unitId;
    kEntry.name = kRecord.m_name;
    kEntry.leader = kRecord.m_leaderFlag;
    kEntry.level = kRecord.m_value;
    kEntry.hpMax = PartyValue(kRecord.m_maxHp);
    kEntry.hp = PartyValue(kRecord.m_hp);
    kEntry.mpMax = PartyValue(kRecord.m_maxMp);
    kEntry.mp = PartyValue(kRecord.m_mp);
    // Keeps only the effect ids, which is all the icon choice needs.
    for (const auto& kEffect : kRecord.m_statusEffects)
        kEntry.statusEffects.insert(kEffect.first);
    kEntry.partnerUnitId = kRecord.m_partnerUnitId;
    kEntry.partnerDevilId = static_cast<int32_t>(kRecord.m_partnerDevilId);
    kEntry.partnerHpMax = PartyValue(kRecord.m_partnerMaxHp);
    kEntry.partnerHp = PartyValue(kRecord.m_partnerHp);
    kEntry.partnerIconId = kRecord.m_partnerModelId;
    kEntry.partnerAlignment = kRecord.m_partnerAlignment;
    return kEntry;
}

// Copies the party into entries and shows it; true means at least one row was sent. Without player
// data the old entries stay as they are, as the checks come before the clear.
bool RvInterfacePartyInfoTask::RebuildEntries()
{
    int32_t iOwnId = 0;
    const RvPlayerData* pkData = OwnData();
    if (!OwnUnitId(iOwnId) || !pkData)
        return false;
    // The player's own record must be in the party. If it is missing, the player is no longer a
    // member and the task ends itself.
    if (pkData->m_party.empty() || !pkData->m_party.count(iOwnId)) {
        EndSelf();
        return false;
    }
    entries.clear();
    for (const auto& kPair : pkData->m_party) {
        const RvPartyMemberRecord& kRecord = kPair.second;
        // Noted before the own record is skipped, since the player can be the leader without
        // having a row.
        if (kRecord.m_leaderFlag)
            leaderId = kRecord.m_unitId;
        // Leaving out the own record closes the gap: with the player second of four members, the
        // others get rows 0, 1 and 2.
        if (kRecord.m_unitId != iOwnId)
            entries.push_back(EntryOf(kRecord));
    }
    if (entries.empty())
        return false;
    ShowAllEntries();
    return true;
}

void RvInterfacePartyInfoTask::ShowAllEntries()
{
    // The row count goes out ahead of the values for the single rows.
    if (WindowOpen())
        PostPartyEvent(new RvUI_PartyStatusCountEvent(EVENT_COUNT, static_cast<int32_t>(entries.size())));
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& kEntry = entries[i];
        const int32_t iRow = static_cast<int32_t>(i);
        SetNameDisplay(iRow, kEntry.name, kEntry.leader != 0, kEntry.hp == 0);
        SetLevelDisplay(iRow, kEntry.level);
        SetHpDisplay(iRow, kEntry.hp, kEntry.hpMax);
        SetMpDisplay(iRow, kEntry.mp, kEntry.mpMax);
        SetPartnerIcon(iRow, kEntry.partnerIconId, kEntry.partnerAlignment);
        SetPartnerGauge(iRow, kEntry.partnerUnitId, kEntry.partnerHp, kEntry.partnerHpMax);
    }
}

bool RvInterfacePartyInfoTask::Update()
{
    // A rebuild reads all members again, so the ids collected in the same pass need no separate
    // handling and are dropped below.
    if (rebuildDue) {
        RebuildEntries();
        rebuildDue = false;
    } else if (!changedIds.empty()) {
        ApplyChanges();
    }
    changedIds.clear();
    return true;
}

// Compares each row with the current party data and sends an event only for the values that
// differ, storing the new value at the same time so that it is not sent again on the next change.
void RvInterfacePartyInfoTask::ApplyChanges()
{
    const RvPlayerData* pkData = OwnData();
    if (!pkData)
        return;
    for (size_t i = 0; i < entries.size(); ++i) {
        Entry& kEntry = entries[i];
        const int32_t iRow = static_cast<int32_t>(i);
        auto itRecord = pkData->m_party.find(kEntry.unitId);
        // A member without a record keeps its row here; rows are removed only by a rebuild.
        if (itRecord == pkData->m_party.end())
            continue;
        const Entry kNow = EntryOf(itRecord->second);
        // An id in changedIds can be a member's or a partner's. A member's id compares everything,
        // a partner's id, tested further down, only the partner gauge.
        if (changedIds.count(kEntry.unitId)) {
            if (kNow.leader != kEntry.leader) {
                kEntry.leader = kNow.leader;
                // Takes the hit points from the new snapshot, because the stored ones are updated
                // only further down.
                SetNameDisplay(iRow, kEntry.name, kEntry.leader != 0, kNow.hp == 0);
            }
            if (kNow.level != kEntry.level) {
                kEntry.level = kNow.level;
                SetLevelDisplay(iRow, kEntry.level);
            }
            if (kNow.hp != kEntry.hp || kNow.hpMax != kEntry.hpMax) {
                // Must be read before the new value overwrites it. The name's colour depends on
                // being at 0 HP, so a drop from 120 to 80 sends only the gauge, while a drop from
                // 120 to 0 sends the name as well.
                const bool bWasDown = kEntry.hp == 0;
                kEntry.hp = kNow.hp;
                kEntry.hpMax = kNow.hpMax;
                SetHpDisplay(iRow, kEntry.hp, kEntry.hpMax);
                if (bWasDown != (kEntry.hp == 0))
                    SetNameDisplay(iRow, kEntry.name, kEntry.leader != 0, kEntry.hp == 0);
            }
            if (kNow.mp != kEntry.mp || kNow.mpMax != kEntry.mpMax) {
                kEntry.mp = kNow.mp;
                kEntry.mpMax = kNow.mpMax;
                SetMpDisplay(iRow, kEntry.mp, kEntry.mpMax);
            }
            if (kNow.partnerIconId != kEntry.partnerIconId || kNow.partnerAlignment != kEntry.partnerAlignment) {
                kEntry.partnerIconId = kNow.partnerIconId;
                kEntry.partnerAlignment = kNow.partnerAlignment;
                SetPartnerIcon(iRow, kEntry.partnerIconId, kEntry.partnerAlignment);
            }
            if (kNow.partnerUnitId != kEntry.partnerUnitId || kNow.partnerHp != kEntry.partnerHp ||
                kNow.partnerHpMax != kEntry.partnerHpMax) {
                kEntry.partnerUnitId = kNow.partnerUnitId;
                kEntry.partnerHp = kNow.partnerHp;
                kEntry.partnerHpMax = kNow.partnerHpMax;
                SetPartnerGauge(iRow, kEntry.partnerUnitId, kEntry.partnerHp, kEntry.partnerHpMax);
            }
            // Sent without a comparison whenever the member's id was reported.
            SetStatusIcon(iRow, kNow.statusEffects);
            kEntry.statusEffects = kNow.statusEffects;
        } else if (changedIds.count(kEntry.partnerUnitId) &&
                   (kNow.partnerUnitId != kEntry.partnerUnitId || kNow.partnerHp != kEntry.partnerHp ||
                    kNow.partnerHpMax != kEntry.partnerHpMax)) {
            // Reached through the partner id stored in the row, for a message that named the
            // partner and not its owner.
            kEntry.partnerUnitId = kNow.partnerUnitId;
            kEntry.partnerHp = kNow.partnerHp;
            kEntry.partnerHpMax = kNow.partnerHpMax;
            SetPartnerGauge(iRow, kEntry.partnerUnitId, kEntry.partnerHp, kEntry.partnerHpMax);
        }
    }
}

// Party messages are only recorded here, so several arriving before the next Update cost one pass
// over the rows. Dissolving the party and selecting a target act at once.
bool RvInterfacePartyInfoTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    switch (pkMessage->GetCode()) {
    case RV_TMES_PARTY_MEMBER_RECORD:
    case RV_TMES_PARTY_MEMBER_LEFT:
        rebuildDue = true;
        break;
    case RV_TMES_PARTY_DISSOLVED:
        EndSelf();
        break;
    case RV_TMES_PARTY_NEW_LEADER:
        // Two names can change colour, the new leader's and that of the leader noted at the last
        // rebuild, so both ids are marked.
        changedIds.insert(pkMessage->GetParam1());
        changedIds.insert(leaderId);
        break;
    case PI_MEMBER_STATUS:
    case PI_MEMBER_PARTNER:
        changedIds.insert(pkMessage->GetParam1());
        break;
    case RvTaskMessage956::CODE:
        // The code alone does not give access to the event's words; the cast also skips a message
        // of another class.
        if (const auto* pkEvent = dynamic_cast<const RvTaskMessage956*>(pkMessage)) {
            const int32_t iSub = pkEvent->GetSourceWord(4);
            // A click (action 1) on a row's icon; the window's own buttons have their sub ids.
            if (pkEvent->GetSourceWord(0) == windowHandle && windowHandle != 0 && pkEvent->GetAction() == 1 &&
                pkEvent->GetSourceWord(1) != 2 && iSub != 0x10000 && iSub != 0x20000 && iSub != 0x40000)
                SelectMemberTarget(pkEvent->GetSourceWord(5), false);
        }
        break;
    case RV_TMES_PARTY_INFO_ROW:
        // This message selects the member, whereas a click on the icon above selects the member's
        // partner.
        SelectMemberTarget(pkMessage->GetParam1(), true);
        break;
    default:
        break;
    }
    return true;
}

// Turns a row into a target message for the member or its partner. The row comes from a message
// and may no longer exist after a rebuild, so it is checked against entries first.
void RvInterfacePartyInfoTask::SelectMemberTarget(int32_t iRow, bool bMember)
{
    if (iRow < 0 || iRow >= static_cast<int32_t>(entries.size()))
        return;
    const Entry& kEntry = entries[static_cast<size_t>(iRow)];
    const int32_t iTarget = bMember ? kEntry.unitId : kEntry.partnerUnitId;
    const bool bShift = IsShiftHeld();
    // Mode 1 while the player character is controlled, 2 while the partner is; holding Shift swaps
    // the two.
    const int32_t iMode = IsPlayerControlled() ? (bShift ? 2 : 1) : (bShift ? 1 : 2);
    PostToTaskType(new RvTaskMessage72(iTarget, iMode, -1, -1), PARTY_TARGET_TASK);
}

void RvInterfacePartyInfoTask::SetNameDisplay(int32_t iRow, const std::string& kName, bool bLeader, bool bDown)
{
    if (!WindowOpen())
        return;
    std::string kShown = kName;
    // Limits the display width first; the byte limit after it still matters because one column can
    // take several bytes.
    RvCoomon::TruncateUtf8ToWidth(kShown, NAME_COLUMNS);
    if (kShown.size() > NAME_BYTES) {
        size_t stCut = NAME_BYTES;
        // Moves the cut back over UTF-8 continuation bytes (binary 10xxxxxx) so no character is
        // split. If a three-byte character starts at byte 52, the cut goes from 54 to 52 and the
        // whole character is dropped.
        while (stCut > 0 && (static_cast<unsigned char>(kShown[stCut]) & 0xC0) == 0x80)
            --stCut;
        kShown.resize(stCut);
    }
    auto* pkData = new KvUI_LabelEventData();
    pkData->SetText(GString::FromUtf8(kShown.c_str()).Units());
    // Being down takes precedence: a leader at 0 HP gets the down colour, not the leader's.
    pkData->SetColor(bDown ? NAME_DOWN : bLeader ? NAME_LEADER : NAME_MEMBER);
    PostPartyEvent(new KvUI_ControlEvent(14, MemberAddress(windowHandle, PARTY_KIND_NAME, iRow), pkData));
}

void RvInterfacePartyInfoTask::SetLevelDisplay(int32_t iRow, uint8_t ucLevel)
{
    if (!WindowOpen())
        return;
    auto* pkData = new KvUI_BitmapFontEventData();
    pkData->SetText(GString::FromUtf8(std::to_string(static_cast<unsigned>(ucLevel)).c_str()).Units());
    PostPartyEvent(new KvUI_ControlEvent(13, MemberAddress(windowHandle, PARTY_KIND_LEVEL, iRow), pkData));
}

void RvInterfacePartyInfoTask::SetHpDisplay(int32_t iRow, uint16_t usHp, uint16_t usMax)
{
    if (!WindowOpen())
        return;
    auto* pkData = new KvUI_PointBarEventData();
    pkData->SetValue(usHp);
    pkData->SetMaximum(usMax);
    // HP and MP use the same control kind and row; only the part number separates them, 0 here and
    // 1 in SetMpDisplay.
    PostPartyEvent(new KvUI_ControlEvent(17, MemberAddress(windowHandle, PARTY_KIND_GAUGE, iRow, 0), pkData));
}

void RvInterfacePartyInfoTask::SetMpDisplay(int32_t iRow, uint16_t usMp, uint16_t usMax)
{
    if (!WindowOpen())
        return;
    auto* pkData = new KvUI_PointBarEventData();
    pkData->SetValue(usMp);
    pkData->SetMaximum(usMax);
    PostPartyEvent(new KvUI_ControlEvent(17, MemberAddress(windowHandle, PARTY_KIND_GAUGE, iRow, 1), pkData));
}

void RvInterfacePartyInfoTask::SetPartnerIcon(int32_t iRow, int32_t iIconId, uint8_t ucAlignment)
{
    if (!WindowOpen())
        return;
    auto* pkData = new KvUI_IconEventData();
    // An icon id below 1 and an id without an image end the same way, with just the empty slot's
    // base colour.
    GBitmap* pkImage = iIconId >= 1 ? KvUI_GFCManager::GetImageFromPaletteById(iIconId) : nullptr;
    if (!pkImage) {
        pkData->SetBaseColor(PARTNER_NONE);
    } else {
        // The alignment is an unsigned byte, so 255 stands for -1 and is tested by itself; any
        // value other than 255 and 0 gets the positive tint.
        const uint32_t uiTint = ucAlignment == 255 ? PARTNER_NEGATIVE
                                : ucAlignment == 0 ? PARTNER_NEUTRAL
                                                   : PARTNER_POSITIVE;
        pkData->SetImageOnSlot(pkImage, uiTint);
        // Gives back the reference obtained from the lookup, after the event data has been given
        // the image.
        pkImage->Release();
    }
    PostPartyEvent(new KvUI_ControlEvent(2, MemberAddress(windowHandle, PARTY_KIND_ICON, iRow), pkData));
}

// Goes to the same icon control as SetPartnerIcon, but as an event of its own that sets only the
// gauge values, so either can be updated alone.
void RvInterfacePartyInfoTask::SetPartnerGauge(int32_t iRow, int32_t iPartnerUnitId, uint16_t usHp, uint16_t usMax)
{
    if (!WindowOpen())
        return;
    auto* pkData = new KvUI_IconEventData();
    // Without a partner both values are -1, which keeps that case apart from a partner at 0 HP.
    pkData->SetGaugeValue(iPartnerUnitId < 1 ? -1.0f : static_cast<float>(usHp));
    pkData->SetGaugeMaximum(iPartnerUnitId < 1 ? -1.0f : static_cast<float>(usMax));
    PostPartyEvent(new KvUI_ControlEvent(2, MemberAddress(windowHandle, PARTY_KIND_ICON, iRow), pkData));
}

// Returns one value even when several effects are active: 4 and 17 together give 3, because the
// pair for 4 comes first.
int32_t RvInterfacePartyInfoTask::StatusIconValue(const std::set<int32_t>& kEffects)
{
    for (const auto& kPair : PARTY_STATUS_ICONS)
        if (kEffects.count(kPair[0]))
            return kPair[1];
    return 0;
}

void RvInterfacePartyInfoTask::SetStatusIcon(int32_t iRow, const std::set<int32_t>& kEffects)
{
    if (!WindowOpen())
        return;
    RvUI_PartyStatusIconEvent* pkEvent = new RvUI_PartyStatusIconEvent(EVENT_STATUS_ICON, windowHandle, iRow);
    // The constructor takes only the window and the row, so the icon value is set here. A 0 is
    // sent too, to report that none of the listed effects is left.
    pkEvent->m_aiValues[2] = StatusIconValue(kEffects);
    PostPartyEvent(pkEvent);
}
