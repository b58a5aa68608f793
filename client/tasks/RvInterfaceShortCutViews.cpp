// The pictures of the shortcut bar's slots: what each slot kind shows, the per-frame check that keeps the
// current page's slots and the partner slots current, and the writes of a stored slot.

#include "client/tasks/RvInterfaceShortCutTask.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_NewShortcut.h"
#include "client/app/RvGameSystem.h"
#include "client/app/RvTaskManager.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvPlayerInfoAccess.h"
#include "client/game/RvCSkillDataFields.h"
#include "client/game/RvShortcutRecordFields.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvUnitData.h"
#include "engine/system/NiLog.h"

#include <gfc/GString.h>

#include <algorithm>
#include <cstring>
#include <ctime>

namespace {

constexpr int SHORTCUT_VIEW_LOG = 1;
// Upper bound in bytes for a help text after conversion to UTF-8, used again as the limit when the
// date line is formatted.
constexpr size_t HELP_TEXT_BYTES = 512;
// Message id of the pattern that receives month, day, hour and minute, in that order, for commands
// 26 and 27.
constexpr int32_t DATE_LINE_TEXT = 25112;
// The skill whose entry in the player's skill map decides the state and timers of every devil
// slot.
constexpr int32_t VIEW_SUMMON_SKILL = 5704;

// Action states 2 and 3 both count as executing. The skill id must match too, so one running skill
// does not mark the slots of other skills.
bool IsExecuting(const RvUnitStatus& kStatus, int32_t iSkill)
{
    return (kStatus.m_actionState == 2 || kStatus.m_actionState == 3) && kStatus.m_skillId == iSkill;
}

// Action states 1 and 5 both count as preparing. Several callers tell them apart afterwards: 1
// shows as slot state 2, while 5 stays at slot state 1 with the timer running.
bool IsPreparing(const RvUnitStatus& kStatus, int32_t iSkill)
{
    return (kStatus.m_actionState == 1 || kStatus.m_actionState == 5) && kStatus.m_skillId == iSkill;
}

// The bar shows the commands of the basic-command table but 13; commands 0 and 25 change their icon and help
// text with their on condition (the second look is the next icon and help id).
constexpr int32_t COMMAND_NOT_ON_BAR = 13;

// One row per window code. The character is compared with the slot's integer id, so a stored id of
// 100 finds the row 'd'.
struct WindowLook
{
    char cCode;
    int32_t iIcon;
    int32_t iHelpIndex; // -1: none
};

// A code without a row, such as 't', is refused by BuildWindowShortcutView. The codes must stay
// unique because that search lets the last match win.
constexpr WindowLook WINDOW_LOOKS[] = {
    {'d', 61007, -1}, {'e', 61006, -1}, {'f', 61010, 13}, {'g', 61012, 15}, {'h', 61013, 16}, {'i', 61031, 38},
    {'j', 61032, 39}, {'k', 61033, 40}, {'l', 61014, 17}, {'m', 61020, 24}, {'n', 61019, 23}, {'o', 61011, 14},
    {'p', 61018, 22}, {'q', 61009, 12}, {'r', 61025, 31}, {'s', 61036, 43}, {'x', 61044, 51}, {'y', 61047, 54},
    {'z', 61053, 60}, {'{', 61059, 61}, {'|', 61060, 62}, {'}', 61061, 63},
};

// Converts the message from UTF-16 to UTF-8 and cuts it to HELP_TEXT_BYTES. A missing message
// gives an empty string, so callers can append to the result without a check.
std::string HelpText(int32_t iHelpId)
{
    const char16_t* pcText = KvUI_GFCManager::GetHelpMessageText(iHelpId, 1);
    return pcText ? RvCoomon::CutUtf8(GString(pcText).ToUtf8(), HELP_TEXT_BYTES) : std::string();
}

// Low half of a stored 64-bit content id. With content 0x0000000500000007 this gives 7 and High
// gives 5.
int32_t Low(int64_t llId)
{
    return static_cast<int32_t>(static_cast<uint64_t>(llId) & 0xFFFFFFFFu);
}

// The shift is done unsigned, so no sign bits are dragged in. A content id of -1 gives -1 here and
// in Low.
int32_t High(int64_t llId)
{
    return static_cast<int32_t>(static_cast<uint64_t>(llId) >> 32);
}

// Inverse of Low and High. The low half goes through uint32_t first because a negative value would
// otherwise sign-extend over the upper half: Join(-1, 0) must be 0x00000000FFFFFFFF, not -1.
int64_t Join(int32_t iId, int32_t iId2)
{
    return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(iId2)) << 32) |
                                static_cast<uint32_t>(iId));
}

// The two running timers of a slot: cool-down duration and elapsed, preparation duration and elapsed.
struct SlotTimers
{
    // A value of -1 means that no timer runs. The array pairs duration with elapsed, but
    // SendSlotDisplay takes both durations first, which is why callers pass the entries in the
    // order 0, 2, 1, 3.
    float afValues[4] = {-1.0f, -1.0f, -1.0f, -1.0f};
};

// The skill's cool-down, when one runs now.
bool CoolDownTimer(const RvGameSystem& kClock, const RvSkillEntry& kSkill, SlotTimers& kOut)
{
    // Works entirely in server time, so the tick of the last use is converted before it is
    // subtracted. Used at 100, ending at 110 and asked at 104, the timer is duration 10 and
    // elapsed 4.
    const float fNow = kClock.GetServerTime();
    // A cool-down that ends exactly now counts as over. The timers keep their -1 values on this
    // path, so a caller may go on to try the preparation timer with the same object.
    if (!(fNow < kSkill.m_cooldownEnd))
        return false;
    const float fStart = kClock.ToServerTime(kSkill.m_lastUseTick);
    kOut.afValues[0] = kSkill.m_cooldownEnd - fStart;
    kOut.afValues[1] = fNow - fStart;
    return true;
}

// The preparation of the skill, while the unit prepares it (phase 1 or 5) and its phase has not ended.
bool PreparationTimer(const RvGameSystem& kClock, const RvUnitStatus& kStatus, int32_t iSkill, SlotTimers& kOut)
{
    const float fNow = kClock.GetServerTime();
    // Both conditions are needed: the unit may still be in a preparing state after the cast time
    // has passed, and then no timer is reported.
    if (!IsPreparing(kStatus, iSkill) || !(fNow < kStatus.m_skillCastTime))
        return false;
    // The cast time is already a server time, the start is a tick. Only the start needs the
    // conversion.
    const float fStart = kClock.ToServerTime(static_cast<uint32_t>(kStatus.m_skillStartTime));
    kOut.afValues[2] = kStatus.m_skillCastTime - fStart;
    kOut.afValues[3] = fNow - fStart;
    return true;
}

// The state of a slot that fires a skill of the player's skill map (a stack used through its item's skill):
// 3 while executing it, 0 ready; not ready 1 with its cool-down, or 2 while it is being prepared.
bool SkillUseState(const RvGameSystem* pkClock, const RvPlayerData& kData, const RvUnitStatus& kStatus, int32_t iSkill,
                   int32_t& iState, SlotTimers& kTimers)
{
    // A skill missing from the map is not a failure. The slot is still drawn, in state 1 and
    // without timers.
    const auto kEntry = kData.m_skills.find(static_cast<uint32_t>(iSkill));
    if (kEntry == kData.m_skills.end()) {
        iState = 1;
        return true;
    }
    if (kEntry->second.m_usable) {
        iState = IsExecuting(kStatus, iSkill) ? 3 : 0;
        return true;
    }
    // The clock is needed only for a skill that is not usable. False therefore means that the
    // timers could not be worked out, and the caller gives up the whole view.
    if (!pkClock)
        return false;
    iState = 1;
    // A running cool-down wins: the preparation is looked at only when CoolDownTimer found
    // nothing, so at most one of the two timers is filled.
    if (!CoolDownTimer(*pkClock, kEntry->second, kTimers) && PreparationTimer(*pkClock, kStatus, iSkill, kTimers))
        iState = 2;
    return true;
}

uint8_t ItemRecordByte(const RvItemDataRecord& kData, size_t stOffset)
{
    return RvRecordValue<uint8_t>(kData, stOffset);
}

} // namespace

// Null when there is no task manager or when the lookup does not yield a task of this type, so
// callers must check the result before they read any table.
const RvGameInfoTask* RvInterfaceShortCutTask::GameInfo() const
{
    RvTaskManager* pkManager = GetManager();
    return pkManager ? dynamic_cast<const RvGameInfoTask*>(pkManager->FindTask(RvGameInfoTask::TYPE_ID)) : nullptr;
}

// Same lookup for the server clock. The view builders ask for it late, on the paths that need a
// timer, so a missing clock does not stop slots that are ready to use.
const RvGameSystem* RvInterfaceShortCutTask::Clock() const
{
    RvTaskManager* pkManager = GetManager();
    return pkManager ? dynamic_cast<const RvGameSystem*>(pkManager->FindTask(RvGameSystem::TYPE_ID)) : nullptr;
}

// Last step of the slot builders for the stored slots. It fails only without a window, and the
// builders then return before they touch slotStates, so the state does not describe a picture that
// was never drawn. Mind the argument order: both durations come before both elapsed values.
bool RvInterfaceShortCutTask::SendSlotDisplay(int32_t iPage, int32_t iSlot, uint8_t ucKind, int32_t iIcon,
                                              uint8_t ucUsable, int32_t iNumber, int32_t iState, const char* pcCaption,
                                              const std::string& kText, float fCoolDownDuration,
                                              float fPreparationDuration, float fCoolDownElapsed,
                                              float fPreparationElapsed)
{
    RvUI_Window_NewShortcut* pkWindow = Window();
    if (!pkWindow)
        return false;
    ShortcutSlotDisplay kDisplay;
    kDisplay.iconId = iIcon;
    kDisplay.number = iNumber;
    // The limit of TEXT_SIZE - 1 leaves one byte of the fixed text field for a terminator, which
    // the memcpy below does not write.
    const std::string kCut = RvCoomon::CutUtf8(kText, RvUI_ShortcutSlotData::TEXT_SIZE - 1);
    memcpy(kDisplay.text, kCut.data(), kCut.size());
    // The two captions become flags: builders pass "E" for an equipped item and "S" for the
    // summoned devil. Any other caption, or null, sets neither.
    kDisplay.captionE = pcCaption && strcmp(pcCaption, "E") == 0 ? 1 : 0;
    kDisplay.captionS = pcCaption && strcmp(pcCaption, "S") == 0 ? 1 : 0;
    kDisplay.usable = ucUsable;
    kDisplay.highlight = ucKind == KIND_FUSION_SKILL ? 1 : 0;
    kDisplay.overlayType = iState;
    // The overlay pair carries the preparation and the second pair the cool-down, the reverse of
    // the order in SlotTimers.
    kDisplay.overlayDuration = fPreparationDuration;
    kDisplay.overlayElapsed = fPreparationElapsed;
    kDisplay.secondDuration = fCoolDownDuration;
    kDisplay.secondElapsed = fCoolDownElapsed;
    // Stored slots count from 0 but sit behind the partner slots on the bar, so stored slot 0 is
    // bar slot 8. ClearSlot undoes the same offset.
    pkWindow->SetSlotDisplay(iSlot + 8, kDisplay, iPage);
    return true;
}

// Chooses the builder by kind. The second id matters for devils and owned items, whose 64-bit ids
// arrive in two halves; the other builders work from iId alone. A false result tells SetSlot to
// empty the stored record.
bool RvInterfaceShortCutTask::BuildSlotView(int32_t iPage, int32_t iSlot, uint8_t ucKind, int32_t iId, int32_t iId2)
{
    if (iPage < 0 || iPage >= PAGES || iSlot < 0 || iSlot >= SLOTS)
        return false;
    switch (ucKind) {
    case KIND_EMPTY:
        return ClearSlotView(iPage, iSlot);
    case KIND_COMMAND:
        return BuildBasicCommandView(iPage, iSlot, iId);
    case KIND_WINDOW:
        return BuildWindowShortcutView(iPage, iSlot, iId);
    case KIND_SKILL:
        return BuildSkillView(iPage, iSlot, iId);
    case KIND_DEVIL:
        return BuildDevilView(iPage, iSlot, iId, iId2);
    case KIND_ITEM_STACK:
        return BuildItemStackView(iPage, iSlot, iId);
    case KIND_OWNED_ITEM:
        return BuildOwnedItemView(iPage, iSlot, iId, iId2);
    case KIND_CATEGORY_ITEM:
        return BuildCategoryItemView(iPage, iSlot, iId);
    case KIND_FUSION_SKILL:
        return BuildFusionSkillView(iPage, iSlot, iId);
    default: {
        // Kind 7 and unknown kinds keep the slot's previous picture; the state follows the record so that the
        // per-frame check does not write the slot again every frame.
        ShortcutSlotState& kState = slotStates[iPage][iSlot];
        kState.kind = ucKind;
        kState.id = iId;
        kState.id2 = iId2;
        return true;
    }
    }
}

// Resets the picture and the slot state but leaves the stored record alone. ClearSlot is the call
// that empties both.
bool RvInterfaceShortCutTask::ClearSlotView(int32_t iPage, int32_t iSlot)
{
    if (iPage < 0 || iPage >= PAGES || iSlot < 0 || iSlot >= SLOTS)
        return false;
    RvUI_Window_NewShortcut* pkWindow = Window();
    if (!pkWindow)
        return false;
    // A default-constructed display is what an empty slot looks like. The state below is reset
    // only after a window was found to draw it.
    pkWindow->SetSlotDisplay(iSlot + 8, ShortcutSlotDisplay(), iPage);
    ShortcutSlotState& kState = slotStates[iPage][iSlot];
    kState.kind = KIND_EMPTY;
    kState.id = 0;
    kState.id2 = 0;
    kState.usable = 0;
    kState.value = -1;
    kState.state = 0;
    return true;
}

// Starts from the table look of the command, adjusts it by the on condition, and then lets the
// skill behind commands 0 and 25 override usability and state. Nothing is written to the slot
// state or the record until the display was sent.
bool RvInterfaceShortCutTask::BuildBasicCommandView(int32_t iPage, int32_t iSlot, int32_t iCommand)
{
    RvPlayerData* pkData = PlayerData();
    RvUnitStatus* pkStatus = PlayerStatus();
    ShortcutSlotRecord* pkRecord = StoredRecord(iPage, iSlot);
    if (!PlayerInfo() || !pkData || !pkStatus || !pkRecord)
        return false;
    // Command 13 is treated like an unknown command, so placing it on the bar fails even if the
    // table has a look for it.
    const RvCoomon::BasicCommandLook* pkLook =
        iCommand != COMMAND_NOT_ON_BAR ? RvCoomon::GetBasicCommandLook(iCommand) : nullptr;
    if (!pkLook)
        return false;

    // First guess from the general rule. For commands 0 and 25 the skill lookup further down may
    // replace the state and withdraw the usability.
    uint8_t ucUsable = RvCoomon::IsBasicCommandUsable(iCommand) ? 1 : 0;
    int32_t iState = ucUsable ? 0 : 1;
    int32_t iIcon = pkLook->iIcon;
    int32_t iHelpId = pkLook->iHelp;
    // The auto-attack flag of the status, the follow flag and the armed request mode of the player data.
    const bool bCommand0On = pkStatus->m_busy != 0;
    const bool bEffect801 = pkStatus->HasStatusEffect801();
    bool bCondition = false;
    switch (iCommand) {
    case 0:
        bCondition = bCommand0On;
        break;
    case 2:
        bCondition = pkData->m_followArmed;
        break;
    case 9:
        // A request counts as on both while it is armed and after it was sent. The same holds for
        // the party request, and the friend request counts while its name is typed or sent.
        bCondition = pkData->m_pendingRequestKind == RvPlayerData::PENDING_UNIT_ARMED ||
                     pkData->m_pendingRequestKind == RvPlayerData::PENDING_UNIT_SENT;
        break;
    case 10:
        bCondition = pkData->m_pendingRequestKind == RvPlayerData::PENDING_PARTY_ARMED ||
                     pkData->m_pendingRequestKind == RvPlayerData::PENDING_PARTY_SENT;
        break;
    case 11:
        bCondition = pkData->m_pendingRequestKind == RvPlayerData::PENDING_FRIEND_TYPING ||
                     pkData->m_pendingRequestKind == RvPlayerData::PENDING_FRIEND_SENT;
        break;
    case 25:
        bCondition = bEffect801;
        break;
    default:
        break;
    }
    // Relies on the second look following the first directly in both numberings: an icon n becomes
    // n + 1, and the help id moves with it.
    if ((iCommand == 0 || iCommand == 25) && bCondition) {
        ++iIcon;
        ++iHelpId;
    }
    uint8_t ucOn = 0;
    // For commands 0 and 25 the on flag follows the condition alone. Commands 2, 9, 10 and 11 must
    // also be usable, so an armed mode does not show while the command is blocked.
    if (iCommand == 0 || iCommand == 25)
        ucOn = bCondition ? 1 : 0;
    else if ((iCommand == 2 || iCommand == 9 || iCommand == 10 || iCommand == 11) && ucUsable && bCondition)
        ucOn = 1;
    // State 4 is the on state. Commands 0 and 25 are left out because their state comes from the
    // skill entry below.
    if (ucOn && iCommand != 0 && iCommand != 25)
        iState = 4;

    float fCoolDown = -1.0f;
    float fPreparation = -1.0f;
    // Commands without a skill behind them get -1 and skip the block. Command 25 skips it as well
    // while its skill id in the player data is -1.
    const int32_t iSkill = iCommand == 0 ? 5715 : iCommand == 25 ? pkData->m_specialSkill206 : -1;
    if (iSkill != -1) {
        const auto kEntry = pkData->m_skills.find(static_cast<uint32_t>(iSkill));
        // Without the skill the command cannot be used, whatever IsBasicCommandUsable answered.
        if (kEntry == pkData->m_skills.end()) {
            ucUsable = 0;
            iState = 1;
        } else if (kEntry->second.m_usable) {
            const bool bExecuting =
                (pkStatus->m_actionState == 2 || pkStatus->m_actionState == 3) && pkStatus->m_skillId == iSkill;
            // Execution shows as state 4 here, the same as the on condition, whereas skill slots
            // use 3 for it.
            iState = bCondition || bExecuting ? 4 : 0;
        } else {
            const RvGameSystem* pkClock =
                GetManager() ? dynamic_cast<const RvGameSystem*>(GetManager()->FindTask(RvGameSystem::TYPE_ID))
                             : nullptr;
            if (!pkClock)
                return false;
            const float fNow = pkClock->GetServerTime();
            iState = 1;
            // These timers hold the time left, not the whole span that CoolDownTimer reports. With
            // an end at 110 and now at 104 the duration is 6, sent with elapsed 0, where a skill
            // slot used at 100 would send 10 and 4.
            if (fNow < kEntry->second.m_cooldownEnd)
                fCoolDown = kEntry->second.m_cooldownEnd - fNow;
            else if ((pkStatus->m_actionState == 1 || pkStatus->m_actionState == 5) && pkStatus->m_skillId == iSkill &&
                     fNow < pkStatus->m_skillCastTime)
                fPreparation = pkStatus->m_skillCastTime - fNow;
        }
    }
    std::string kText = HelpText(iHelpId);
    if ((iCommand == 26 || iCommand == 27) && !ucUsable) {
        // The effect's end as a calendar time, in the player's local time.
        const auto kEffect = pkStatus->m_statusEffects.find(iCommand == 26 ? 802u : 803u);
        struct tm kLocal = {};
        const time_t tEnd = kEffect != pkStatus->m_statusEffects.end() ? kEffect->second.m_duration : 0;
        // The entry is tested again because the 0 used for a missing effect is itself a valid time
        // and would print a date. tm_mon counts from 0, hence the + 1 for the month.
        if (kEffect != pkStatus->m_statusEffects.end() && localtime_r(&tEnd, &kLocal))
            kText += RvCoomon::FormatDataText(GetMessage(DATE_LINE_TEXT),
                                              {kLocal.tm_mon + 1, kLocal.tm_mday, kLocal.tm_hour, kLocal.tm_min},
                                              HELP_TEXT_BYTES);
    }

    // An elapsed value of 0 starts a running timer from its beginning; -1 goes with a timer that
    // does not run.
    if (!SendSlotDisplay(iPage, iSlot, KIND_COMMAND, iIcon, ucUsable, -1, iState, nullptr, kText, fCoolDown,
                         fPreparation, fCoolDown > 0.0f ? 0.0f : -1.0f, fPreparation > 0.0f ? 0.0f : -1.0f))
        return false;
    ShortcutSlotState& kState = slotStates[iPage][iSlot];
    kState.kind = KIND_COMMAND;
    kState.id = iCommand;
    // Mirrors the upper half of a sign-extended content id. CheckCurrentPage compares it with High
    // of the record, and a mismatch would make it set the slot again.
    kState.id2 = iCommand < 0 ? -1 : 0;
    kState.usable = ucUsable;
    kState.value = -1;
    kState.on = ucOn;
    kState.state = static_cast<uint8_t>(iState);
    // The record must carry the same on flag as the state, or the per-frame check would see a
    // difference and rebuild the slot each time.
    pkRecord->m_active = ucOn;
    pkRecord->m_link = -1;
    pkRecord->m_counter = -1;
    return true;
}

// A window slot is drawn usable, in state 0 and without timers or number. Its look depends on the
// code alone, apart from the help text.
bool RvInterfaceShortCutTask::BuildWindowShortcutView(int32_t iPage, int32_t iSlot, int32_t iCode)
{
    ShortcutSlotRecord* pkRecord = StoredRecord(iPage, iSlot);
    if (!PlayerInfo() || !PlayerData() || !PlayerStatus() || !pkRecord)
        return false;
    const WindowLook* pkLook = nullptr;
    // The code is compared as an integer, so an id outside the character range matches no row and
    // the method fails instead of being cut down to a valid code.
    for (const WindowLook& kLook : WINDOW_LOOKS)
        if (kLook.cCode == iCode)
            pkLook = &kLook;
    if (!pkLook)
        return false;
    std::string kText;
    // An index of -1, a missing game info task and a missing text all end the same way: the slot
    // is drawn with an empty text.
    if (pkLook->iHelpIndex >= 0) {
        const RvGameInfoTask* pkGameInfo =
            GetManager() ? dynamic_cast<const RvGameInfoTask*>(GetManager()->FindTask(RvGameInfoTask::TYPE_ID))
                         : nullptr;
        const char* pcHelp = pkGameInfo ? pkGameInfo->GetIFCommandHelpText(pkLook->iHelpIndex) : nullptr;
        if (pcHelp)
            kText = pcHelp;
    }
    if (!SendSlotDisplay(iPage, iSlot, KIND_WINDOW, pkLook->iIcon, 1, -1, 0, nullptr, kText, -1.0f, -1.0f, -1.0f,
                         -1.0f))
        return false;
    ShortcutSlotState& kState = slotStates[iPage][iSlot];
    kState.kind = KIND_WINDOW;
    kState.id = iCode;
    kState.id2 = iCode < 0 ? -1 : 0;
    kState.usable = 1;
    kState.value = -1;
    kState.state = 0;
    // Record and state both say usable. CheckCurrentPage has no case for windows, so such a slot
    // is redrawn only when its stored content changes.
    pkRecord->m_usable = 1;
    pkRecord->m_link = -1;
    pkRecord->m_counter = -1;
    return true;
}

// Refuses a few skill ids outright, among them 5704, which the devil slots work with, and 5715,
// which stands behind command 0. Other skills are drawn even when the player does not know them,
// as long as a look record exists.
bool RvInterfaceShortCutTask::BuildSkillView(int32_t iPage, int32_t iSlot, int32_t iSkill)
{
    if (iSkill == 5704 || iSkill == 5705 || (iSkill >= 5715 && iSkill <= 5718))
        return false;
    RvPlayerData* pkData = PlayerData();
    RvUnitStatus* pkStatus = PlayerStatus();
    ShortcutSlotRecord* pkRecord = StoredRecord(iPage, iSlot);
    if (!PlayerInfo() || !pkData || !pkStatus || !pkRecord)
        return false;
    const RvGameInfoTask* pkGameInfo = GameInfo();
    const auto kEntry = pkData->m_skills.find(static_cast<uint32_t>(iSkill));
    const bool bKnown = kEntry != pkData->m_skills.end();
    // The look comes from the player's own skill entry first and from the game table otherwise. An
    // unknown skill thus still gets its icon, but stays unusable in state 1.
    const RvCSkillDataRecord* pkLook = bKnown ? kEntry->second.m_clientSkillData : nullptr;
    if (!pkLook && pkGameInfo)
        pkLook = pkGameInfo->GetCSkillData(iSkill);
    if (!pkLook)
        return false;
    const int32_t iIcon = RvRecordValue<uint16_t>(*pkLook, RvCSkillField::ICON);
    uint8_t ucUsable = 0;
    int32_t iState = 1;
    SlotTimers kTimers;
    if (bKnown) {
        const RvSkillEntry& kSkill = kEntry->second;
        ucUsable = kSkill.m_usable;
        if (ucUsable) {
            // The order sets the priority: a skill that is both executing and flagged shows 3, and
            // 4 appears once the execution is over.
            iState = IsExecuting(*pkStatus, iSkill) ? 3 : kSkill.m_flag ? 4 : 0;
        } else {
            const RvGameSystem* pkClock = Clock();
            if (!pkClock)
                return false;
            // A preparation in action state 1 shows as 2. In action state 5 the slot keeps state
            // 1, although the preparation timer is filled and sent.
            if (!CoolDownTimer(*pkClock, kSkill, kTimers) && PreparationTimer(*pkClock, *pkStatus, iSkill, kTimers))
                iState = pkStatus->m_actionState == 1 ? 2 : 1;
        }
    }
    std::string kText;
    if (!RvCoomon::BuildSkillDescription(kText, iSkill))
        kText.clear();
    const float* afTimers = kTimers.afValues;
    if (!SendSlotDisplay(iPage, iSlot, KIND_SKILL, iIcon, ucUsable, -1, iState, nullptr, kText, afTimers[0],
                         afTimers[2], afTimers[1], afTimers[3]))
        return false;
    ShortcutSlotState& kState = slotStates[iPage][iSlot];
    kState.kind = KIND_SKILL;
    kState.id = iSkill;
    kState.id2 = 0;
    kState.usable = ucUsable;
    kState.value = -1;
    kState.state = static_cast<uint8_t>(iState);
    pkRecord->m_link = -1;
    pkRecord->m_counter = -1;
    return true;
}

// The two halves form the object id of the devil. The stock is searched for it because its map is
// keyed by something else, and the key found is stored in the record as a link for later lookups.
bool RvInterfaceShortCutTask::BuildDevilView(int32_t iPage, int32_t iSlot, int32_t iIdLow, int32_t iIdHigh)
{
    RvPlayerInfoAccess* pkInfo = PlayerInfo();
    RvPlayerData* pkData = PlayerData();
    RvUnitStatus* pkStatus = PlayerStatus();
    ShortcutSlotRecord* pkRecord = StoredRecord(iPage, iSlot);
    if (!pkInfo || !pkData || !pkStatus || !pkRecord)
        return false;
    const int64_t llId = Join(iIdLow, iIdHigh);
    int32_t iStockKey = -1;
    const RvUnitData* pkDevil = nullptr;
    for (const auto& kEntry : pkData->m_devils) {
        const RvUnitData* pkEntry = kEntry.second;
        // Entries without a devil or without partner info are passed over, so pkDevil always has
        // partner info when the search succeeds. The dereference further down depends on that.
        if (pkEntry && pkEntry->m_partnerInfo && pkEntry->m_partnerInfo->m_objectId == llId) {
            iStockKey = kEntry.first;
            pkDevil = pkEntry;
            break;
        }
    }
    const RvGameInfoTask* pkGameInfo = GameInfo();
    const RvCModelDataRecord* pkModel = pkDevil && pkDevil->m_devilInfo && pkGameInfo
                                            ? pkGameInfo->GetCModelData2(pkDevil->m_devilInfo->m_modelId)
                                            : nullptr;
    // Status and model record are both required: the icon comes from the model, and the status
    // values are copied into the slot state at the end.
    if (!pkDevil || !pkDevil->m_status || !pkModel)
        return false;
    const RvUnitPartnerInfo& kStock = *pkDevil->m_partnerInfo;
    const uint8_t ucUsable = kStock.m_available;
    const int32_t iIcon = RvRecordValue<int32_t>(*pkModel, RvShortcutDevilField::ICON);
    const bool bSummoned = pkInfo->GetPartnerObjectId() == llId;
    const char* pcCaption = nullptr;
    int32_t iState = 1;
    SlotTimers kTimers;
    const auto kSummon = pkData->m_skills.find(static_cast<uint32_t>(VIEW_SUMMON_SKILL));
    // Without the summon skill the slot stays in state 1 with no caption, even for the devil that
    // is out now. The usable flag is still the one from the stock.
    if (kSummon != pkData->m_skills.end()) {
        if (bSummoned)
            pcCaption = "S";
        if (ucUsable) {
            iState = 0;
        } else {
            // An unavailable devil may be waiting for the shared summon cool-down, so this timer
            // appears on the slot of each unavailable devil. A preparation is shown only on the
            // slot whose id matches the action's target.
            const RvGameSystem* pkClock = Clock();
            if (!pkClock)
                return false;
            // A summon being prepared shows on the slot of the devil it calls.
            if (!CoolDownTimer(*pkClock, kSummon->second, kTimers) && pkStatus->m_actionItemId == llId &&
                PreparationTimer(*pkClock, *pkStatus, VIEW_SUMMON_SKILL, kTimers))
                iState = 2;
        }
    }
    std::string kText;
    if (!RvCoomon::GetOwnedItemName(kText, iStockKey))
        kText.clear();
    const float* afTimers = kTimers.afValues;
    if (!SendSlotDisplay(iPage, iSlot, KIND_DEVIL, iIcon, ucUsable, -1, iState, pcCaption, kText, afTimers[0],
                         afTimers[2], afTimers[1], afTimers[3]))
        return false;
    ShortcutSlotState& kState = slotStates[iPage][iSlot];
    kState.kind = KIND_DEVIL;
    kState.id = iIdLow;
    kState.id2 = iIdHigh;
    kState.usable = ucUsable;
    // Kept for the per-frame check, which compares it with the record's counter.
    kState.value = kStock.m_summonCost;
    kState.on = bSummoned ? 1 : 0;
    kState.state = static_cast<uint8_t>(iState);
    const RvUnitStatus& kDevilStatus = *pkDevil->m_status;
    // The level is narrowed to a byte. The check applies the same cast before comparing, so a
    // level of 300 is 44 on both sides and does not cause a rebuild.
    kState.devilByte = static_cast<uint8_t>(kDevilStatus.m_level);
    kState.devilValues[0] = kDevilStatus.m_maxHp;
    kState.devilValues[1] = kDevilStatus.m_hp;
    kState.devilValues[2] = kDevilStatus.m_maxMp;
    kState.devilValues[3] = kDevilStatus.m_mp;
    // With the stock key in the record, CheckCurrentPage can find the devil directly instead of
    // searching by object id.
    pkRecord->m_link = iStockKey;
    return true;
}

// Shows one item id across the inventory: the number is the sum over all its stacks. An item the
// player no longer has keeps its slot, with a count of 0 and state 1.
bool RvInterfaceShortCutTask::BuildItemStackView(int32_t iPage, int32_t iSlot, int32_t iItemId)
{
    RvPlayerData* pkData = PlayerData();
    RvUnitStatus* pkStatus = PlayerStatus();
    ShortcutSlotRecord* pkRecord = StoredRecord(iPage, iSlot);
    const RvGameInfoTask* pkGameInfo = GameInfo();
    if (!PlayerInfo() || !pkData || !pkStatus || !pkRecord || !pkGameInfo)
        return false;
    const RvItemDataRecord* pkItem = pkGameInfo->GetItemData(iItemId);
    const RvCItemDataRecord* pkLook = pkGameInfo->GetCItemData(iItemId);
    if (!pkItem || !pkLook)
        return false;
    const uint8_t ucUseType = ItemRecordByte(*pkItem, RvShortcutItemField::USE_TYPE);
    // Items without a use belong to the owned-item and category-item slots, which in turn refuse
    // anything else.
    if (ucUseType == RvShortcutItemField::USE_NONE)
        return false;
    int32_t iTotal = 0;
    int32_t iKey = -1;
    bool bFound = false;
    uint8_t ucUsable = 0;
    // Counts are added up, but the key and the usable flag come from the last matching stack
    // visited. Stacks of 20 and 5 give a total of 25 and the key of whichever came last.
    for (const auto& kEntry : pkStatus->m_items) {
        if (static_cast<int32_t>(kEntry.second.m_itemId) != iItemId)
            continue;
        bFound = true;
        iTotal += kEntry.second.m_count;
        iKey = kEntry.first;
        ucUsable = kEntry.second.m_usable;
    }
    int32_t iState = 1;
    SlotTimers kTimers;
    if (bFound) {
        // The item's skill decides state and timers here, while the usable flag still comes from
        // the stack. For other use types the flag alone decides the state.
        if (ucUseType == RvShortcutItemField::USE_THROUGH_SKILL) {
            if (!SkillUseState(Clock(), *pkData, *pkStatus, RvRecordValue<int32_t>(*pkItem, RvShortcutItemField::SKILL),
                               iState, kTimers))
                return false;
        } else {
            iState = ucUsable ? 0 : 1;
        }
    } else {
        ucUsable = 0;
    }
    int32_t iNumber = iTotal;
    std::string kText;
    if (!RvCoomon::BuildItemDescription(kText, iItemId, -1, false))
        kText.clear();
    if (iItemId == 799 || iItemId == 800) {
        // These counts are money-like: the balloon holds the amount instead of a badge.
        iNumber = -1;
        // A missing message is replaced by an empty text, because appending a null pointer to a
        // std::string is undefined.
        const char* pcLabel = GetMessage(iItemId == 799 ? 25110 : 25111);
        const char* pcUnit = GetMessage(1);
        kText += std::string("\n  ") + (pcLabel ? pcLabel : "") + (pcUnit ? pcUnit : "") + std::to_string(iTotal);
    }
    const float* afTimers = kTimers.afValues;
    if (!SendSlotDisplay(iPage, iSlot, KIND_ITEM_STACK, RvRecordValue<uint16_t>(*pkLook, RvShortcutItemField::ICON),
                         ucUsable, iNumber, iState, nullptr, kText, afTimers[0], afTimers[2], afTimers[1], afTimers[3]))
        return false;
    ShortcutSlotState& kState = slotStates[iPage][iSlot];
    kState.kind = KIND_ITEM_STACK;
    kState.id = iItemId;
    kState.id2 = 0;
    kState.usable = ucUsable;
    // Holds the real total even when the badge number is -1, so a change of the amount in items
    // 799 and 800 is still noticed by the check.
    kState.value = iTotal;
    kState.state = static_cast<uint8_t>(iState);
    pkRecord->m_counter = iTotal;
    pkRecord->m_link = iKey;
    return true;
}

// Shows one particular item, found by its serial, and not a kind of item. If it has left the
// inventory the method fails, and SetSlot then empties the slot.
bool RvInterfaceShortCutTask::BuildOwnedItemView(int32_t iPage, int32_t iSlot, int32_t iSerialLow, int32_t iSerialHigh)
{
    RvUnitStatus* pkStatus = PlayerStatus();
    ShortcutSlotRecord* pkRecord = StoredRecord(iPage, iSlot);
    const RvGameInfoTask* pkGameInfo = GameInfo();
    if (!PlayerInfo() || !PlayerData() || !pkStatus || !pkRecord || !pkGameInfo)
        return false;
    const int64_t llSerial = Join(iSerialLow, iSerialHigh);
    // The inventory map is not keyed by serial, so this is a linear search. The map key found is
    // kept in the record's link.
    const auto kEntry = std::find_if(pkStatus->m_items.begin(), pkStatus->m_items.end(),
                                     [&](const auto& kPair) { return kPair.second.m_objectId == llSerial; });
    if (kEntry == pkStatus->m_items.end())
        return false;
    const RvItemRecord& kItem = kEntry->second;
    const int32_t iItemId = static_cast<int32_t>(kItem.m_itemId);
    const RvItemDataRecord* pkItem = pkGameInfo->GetItemData(iItemId);
    const RvCItemDataRecord* pkLook = pkGameInfo->GetCItemData(iItemId);
    if (!pkItem || !pkLook || ItemRecordByte(*pkItem, RvShortcutItemField::USE_TYPE) != RvShortcutItemField::USE_NONE)
        return false;
    // The description reads the entry's own table records.
    RvItemRecord kDescribed = kItem;
    // The table records are set on a copy, which leaves the inventory entry as it is.
    kDescribed.m_itemData = pkItem;
    kDescribed.m_clientItemData = pkLook;
    std::string kText;
    if (!RvCoomon::BuildOwnedItemDescription(kText, kDescribed, -1, -1, true))
        kText.clear();
    const uint8_t ucUsable = kItem.m_usable;
    const int32_t iState = ucUsable ? 0 : 1;
    if (!SendSlotDisplay(iPage, iSlot, KIND_OWNED_ITEM, RvRecordValue<uint16_t>(*pkLook, RvShortcutItemField::ICON),
                         ucUsable, -1, iState, kItem.m_equipped ? "E" : nullptr, kText, -1.0f, -1.0f, -1.0f, -1.0f))
        return false;
    ShortcutSlotState& kState = slotStates[iPage][iSlot];
    kState.kind = KIND_OWNED_ITEM;
    kState.id = iSerialLow;
    kState.id2 = iSerialHigh;
    kState.usable = ucUsable;
    kState.value = -1;
    kState.on = kItem.m_equipped;
    kState.state = static_cast<uint8_t>(iState);
    // These four values have no place in the picture's state or number. They are kept so that wear
    // or a new enchantment triggers a rebuild, which also renews the description.
    kState.itemValues8[0] = kItem.m_durability;
    // Narrowed to a byte, and the record below takes the narrowed value from the state. Both sides
    // of the later comparison therefore lose the same bits.
    kState.itemValues8[1] = static_cast<uint8_t>(kItem.m_valueA);
    kState.itemValues16[0] = kItem.m_enchantIds[0];
    kState.itemValues16[1] = kItem.m_enchantIds[1];
    pkRecord->m_active = kItem.m_equipped;
    pkRecord->m_link = kEntry->first;
    pkRecord->m_counter = -1;
    pkRecord->m_durability = kState.itemValues8[0];
    pkRecord->m_maxDurability = kState.itemValues8[1];
    pkRecord->m_enchantId1 = kState.itemValues16[0];
    pkRecord->m_enchantId2 = kState.itemValues16[1];
    return true;
}

// Shows an item id, like the stack slot, but represents it by one chosen stack. The item must have
// no use type and must belong to the category that is addressed by id. Having no stack at all is
// allowed and shows a count of 0.
bool RvInterfaceShortCutTask::BuildCategoryItemView(int32_t iPage, int32_t iSlot, int32_t iItemId)
{
    RvUnitStatus* pkStatus = PlayerStatus();
    ShortcutSlotRecord* pkRecord = StoredRecord(iPage, iSlot);
    const RvGameInfoTask* pkGameInfo = GameInfo();
    if (!PlayerInfo() || !PlayerData() || !pkStatus || !pkRecord || !pkGameInfo)
        return false;
    const RvItemDataRecord* pkItem = pkGameInfo->GetItemData(iItemId);
    const RvCItemDataRecord* pkLook = pkGameInfo->GetCItemData(iItemId);
    if (!pkItem || !pkLook || ItemRecordByte(*pkItem, RvShortcutItemField::USE_TYPE) != RvShortcutItemField::USE_NONE ||
        ItemRecordByte(*pkItem, RvShortcutItemField::CATEGORY) != RvShortcutItemField::CATEGORY_BY_ID)
        return false;
    // The first equipped stack, else the largest one (the later key on equal counts).
    const std::pair<const int32_t, RvItemRecord>* pkChosen = nullptr;
    // An equipped stack ends the search at once, whatever its size. With unequipped counts of 10,
    // 30 and 30 the second 30 is taken, because the comparison accepts equal counts.
    for (const auto& kEntry : pkStatus->m_items) {
        if (static_cast<int32_t>(kEntry.second.m_itemId) != iItemId)
            continue;
        if (kEntry.second.m_equipped) {
            pkChosen = &kEntry;
            break;
        }
        if (!pkChosen || kEntry.second.m_count >= pkChosen->second.m_count)
            pkChosen = &kEntry;
    }
    const uint8_t ucUsable = pkChosen ? pkChosen->second.m_usable : 0;
    const uint8_t ucEquipped = pkChosen ? pkChosen->second.m_equipped : 0;
    // The count of the chosen stack alone, unlike the item-stack slot, which adds the stacks up.
    const int32_t iCount = pkChosen ? pkChosen->second.m_count : 0;
    const int32_t iState = ucUsable ? 0 : 1;
    std::string kText;
    if (!RvCoomon::BuildItemDescription(kText, iItemId, -1, false))
        kText.clear();
    if (!SendSlotDisplay(iPage, iSlot, KIND_CATEGORY_ITEM, RvRecordValue<uint16_t>(*pkLook, RvShortcutItemField::ICON),
                         ucUsable, iCount, iState, ucEquipped ? "E" : nullptr, kText, -1.0f, -1.0f, -1.0f, -1.0f))
        return false;
    ShortcutSlotState& kState = slotStates[iPage][iSlot];
    kState.kind = KIND_CATEGORY_ITEM;
    kState.id = iItemId;
    kState.id2 = 0;
    kState.usable = ucUsable;
    kState.value = iCount;
    kState.on = ucEquipped;
    kState.state = static_cast<uint8_t>(iState);
    pkRecord->m_active = ucEquipped;
    // The link is -1 when no stack was found, so the record does not point at an inventory entry.
    pkRecord->m_link = pkChosen ? pkChosen->first : -1;
    pkRecord->m_counter = iCount;
    return true;
}

// The id is an index into the player's fusion skill list, so the same slot can come to mean
// another skill when the list changes. The icon is taken from the skill or from a participating
// devil, and usability from the shared fusion command together with the list entry.
bool RvInterfaceShortCutTask::BuildFusionSkillView(int32_t iPage, int32_t iSlot, int32_t iIndex)
{
    RvPlayerData* pkData = PlayerData();
    RvUnitStatus* pkStatus = PlayerStatus();
    ShortcutSlotRecord* pkRecord = StoredRecord(iPage, iSlot);
    if (!PlayerInfo() || !pkData || !pkStatus || !pkRecord)
        return false;
    const RvFusionSkillEntry* pkEntry = iIndex >= 0 ? pkData->GetFusionSkill(static_cast<size_t>(iIndex)) : nullptr;
    if (!pkEntry) {
        // The list entry is gone: the slot shows empty but keeps its kind, so a move empties both slots.
        ClearSlotView(iPage, iSlot);
        // ClearSlotView has just set the kind to empty, so kind and index must be written after
        // it.
        ShortcutSlotState& kState = slotStates[iPage][iSlot];
        kState.kind = KIND_FUSION_SKILL;
        kState.id = iIndex;
        kState.id2 = iIndex < 0 ? -1 : 0;
        return false;
    }
    int32_t iIcon = -1;
    // A special fusion skill has its own icon. Any other borrows the icon of a devil that takes
    // part in it.
    if (pkEntry->m_fusionRecord.m_specialFlag) {
        if (pkEntry->m_clientSkillData)
            iIcon = RvRecordValue<uint16_t>(*pkEntry->m_clientSkillData, RvCSkillField::ICON);
    } else {
        if (pkEntry->m_members.size() < 2)
            return false;
        // The devils of the stock are the participants other than the player himself: the first one found.
        const RvGameInfoTask* pkGameInfo = GameInfo();
        // The second member is tried only if the first gave no icon. If member 0 is the player, no
        // devil in the stock matches, and member 1 supplies the icon. When neither does, the slot
        // is still drawn with icon -1.
        for (size_t m = 0; m < 2 && iIcon == -1; ++m)
            for (const auto& kStock : pkData->m_devils) {
                const RvUnitData* pkDevil = kStock.second;
                if (!pkDevil || !pkDevil->m_partnerInfo || pkDevil->m_partnerInfo->m_objectId != pkEntry->m_members[m])
                    continue;
                const RvCModelDataRecord* pkModel = pkDevil->m_devilInfo && pkGameInfo
                                                        ? pkGameInfo->GetCModelData2(pkDevil->m_devilInfo->m_modelId)
                                                        : nullptr;
                if (pkModel)
                    iIcon = RvRecordValue<int32_t>(*pkModel, RvShortcutDevilField::ICON);
                // The object id was matched, so the rest of the stock need not be searched. This
                // leaves the inner loop only; a devil without a model record still lets the second
                // member be tried.
                break;
            }
    }
    uint8_t ucUsable = 0;
    int32_t iState = 1;
    SlotTimers kTimers;
    // One common skill entry stands behind all fusion skills, so its usability and its cool-down
    // apply to every fusion slot.
    const auto kCommon = pkData->m_skills.find(static_cast<uint32_t>(RvFusionSkillEntry::COMMAND_ID));
    if (kCommon != pkData->m_skills.end()) {
        // Both the common command and the list entry must be ready. If either is not, the slot is
        // unusable in state 1.
        if (kCommon->second.m_usable && pkEntry->m_usable) {
            ucUsable = 1;
            if (IsExecuting(*pkStatus, pkEntry->m_skillId)) {
                iState = 3;
            } else if ((pkStatus->m_actionState != 1 && pkStatus->m_actionState != 5) ||
                       pkStatus->m_skillId != pkEntry->m_skillId) {
                iState = 0;
            } else {
                const RvGameSystem* pkClock = Clock();
                if (!pkClock)
                    return false;
                // The result is not needed: if the cast time has passed, the timers stay at -1 and
                // the state still follows the action state.
                PreparationTimer(*pkClock, *pkStatus, pkEntry->m_skillId, kTimers);
                iState = pkStatus->m_actionState == 1 ? 2 : 1;
            }
        } else {
            const RvGameSystem* pkClock = Clock();
            if (!pkClock)
                return false;
            // The timer shown is the common cool-down. When the list entry alone is unusable and
            // no cool-down runs, the timers stay at -1.
            CoolDownTimer(*pkClock, kCommon->second, kTimers);
        }
    }
    std::string kText;
    if (!RvCoomon::BuildFusionSkillDescription(kText, *pkEntry))
        kText.clear();
    const float* afTimers = kTimers.afValues;
    if (!SendSlotDisplay(iPage, iSlot, KIND_FUSION_SKILL, iIcon, ucUsable, -1, iState, nullptr, kText, afTimers[0],
                         afTimers[2], afTimers[1], afTimers[3]))
        return false;
    ShortcutSlotState& kState = slotStates[iPage][iSlot];
    kState.kind = KIND_FUSION_SKILL;
    kState.id = iIndex;
    kState.id2 = 0;
    kState.usable = ucUsable;
    kState.value = -1;
    kState.state = static_cast<uint8_t>(iState);
    // The slot's id is a list index, so the skill id is kept separately for the execution test in
    // CheckCurrentPage.
    kState.skillId = pkEntry->m_skillId;
    // Acknowledges the change mark. If it stayed set, the check would rebuild this slot each time
    // it runs.
    pkRecord->m_changed = 0;
    return true;
}

// The record is written before the view is built, because the builders fill in its link, counter
// and flags. If the build fails the record becomes empty; the former content is not restored.
bool RvInterfaceShortCutTask::SetSlot(int32_t iPage, int32_t iSlot, uint8_t ucKind, int32_t iId, int32_t iId2)
{
    if (iPage < 0 || iPage >= PAGES || iSlot < 0 || iSlot >= SLOTS)
        return false;
    ShortcutSlotRecord* pkRecord = StoredRecord(iPage, iSlot);
    if (!pkRecord)
        return false;
    const int64_t llId = Join(iId, iId2);
    // The page loses its synced mark only when kind or content really differ. Setting a slot again
    // to what it already holds does not mark the page.
    if (pkRecord->m_kind != ucKind || pkRecord->m_contentId != llId)
        pageStates[iPage].synced = 0;
    pkRecord->m_kind = ucKind;
    pkRecord->m_contentId = llId;
    // Reset before the build, since each builder writes only the record fields its kind uses and
    // values of the former content would otherwise remain.
    pkRecord->m_usable = 0;
    pkRecord->m_link = -1;
    pkRecord->m_counter = 0;
    if (BuildSlotView(iPage, iSlot, ucKind, iId, iId2))
        return true;
    // The picture is not cleared here. On the current page the next check finds an empty record
    // beside a state of another kind, calls SetSlot again, and that clears the view.
    pkRecord->m_kind = KIND_EMPTY;
    pkRecord->m_contentId = 0;
    return false;
}

// Takes the bar's numbering, where stored slots start at 8. Bar slot 8 becomes slot 0, and a
// partner slot such as 3 becomes -5 and is refused.
bool RvInterfaceShortCutTask::ClearSlot(int32_t iPage, int32_t iBarSlot)
{
    const int32_t iSlot = iBarSlot - 8;
    if (iPage < 0 || iPage >= PAGES || iSlot < 0 || iSlot >= SLOTS)
        return false;
    ShortcutSlotRecord* pkRecord = StoredRecord(iPage, iSlot);
    if (!pkRecord)
        return false;
    if (pkRecord->m_kind != KIND_EMPTY || pkRecord->m_contentId != 0)
        pageStates[iPage].synced = 0;
    pkRecord->m_kind = KIND_EMPTY;
    pkRecord->m_contentId = 0;
    pkRecord->m_usable = 0;
    pkRecord->m_link = -1;
    pkRecord->m_counter = 0;
    // The record is already empty at this point, so false says only that the picture could not be
    // cleared.
    return ClearSlotView(iPage, iSlot);
}

// Compares the stored record with the state left by the last build. Different content goes through
// SetSlot; same content with changed conditions is only redrawn.
void RvInterfaceShortCutTask::CheckCurrentPage()
{
    // The loop below dereferences player info, data and status without further checks and relies
    // on this test.
    if (!PlayerInfo() || !PlayerData() || !PlayerStatus() || currentPage < 0 || currentPage >= PAGES)
        return;
    for (int32_t s = 0; s < SLOTS; ++s) {
        const ShortcutSlotRecord* pkRecord = StoredRecord(currentPage, s);
        if (!pkRecord)
            return;
        const ShortcutSlotState& kState = slotStates[currentPage][s];
        const int32_t iId = Low(pkRecord->m_contentId);
        const int32_t iId2 = High(pkRecord->m_contentId);
        // Covers every change of content, whoever wrote the record. After SetSlot the state is
        // fresh, so the remaining comparisons are skipped for this slot.
        if (pkRecord->m_kind != kState.kind || iId != kState.id || iId2 != kState.id2) {
            SetSlot(currentPage, s, pkRecord->m_kind, iId, iId2);
            continue;
        }
        bool bRebuild = false;
        // Kinds without a case, such as windows and empty slots, have nothing that changes while
        // their content stays the same.
        switch (pkRecord->m_kind) {
        case KIND_COMMAND:
            bRebuild = pkRecord->m_usable != kState.usable || pkRecord->m_active != kState.on;
            break;
        case KIND_SKILL: {
            bRebuild = pkRecord->m_usable != kState.usable;
            const RvPlayerData* pkData = PlayerData();
            const auto kSkill = pkData->m_skills.find(static_cast<uint32_t>(iId));
            const bool bToggled = kSkill != pkData->m_skills.end() && kSkill->second.m_flag != 0;
            const bool bExecuting = IsExecuting(*PlayerStatus(), iId);
            // Each shown state has its own way out: 0 ends when the skill executes or its flag is
            // set, 3 when the execution is over, 4 when the flag is cleared. State 1 is left
            // through the usable comparison above.
            if (kState.usable && kState.state == 0)
                bRebuild = bRebuild || bExecuting || bToggled;
            else if (kState.usable && kState.state == 3)
                bRebuild = bRebuild || !bExecuting;
            else if (kState.state == 4)
                bRebuild = bRebuild || !bToggled;
            break;
        }
        case KIND_DEVIL: {
            // partnerUnitId is shared with the partner slots and holds the partner they were last
            // matched to. A difference means that a devil was summoned or sent back, which changes
            // the "S" caption.
            bRebuild = pkRecord->m_usable != kState.usable || PlayerInfo()->GetPartnerUnitId() != partnerUnitId ||
                       pkRecord->m_counter != kState.value;
            const auto kStock = PlayerData()->m_devils.find(pkRecord->m_link);
            // Level, HP and MP are compared for the devil that is out now, not for the others in
            // the stock. The link may no longer be in the map, hence the tests before the status
            // is read.
            if (!bRebuild && PlayerInfo()->GetPartnerObjectId() == pkRecord->m_contentId &&
                kStock != PlayerData()->m_devils.end() && kStock->second && kStock->second->m_status) {
                const RvUnitStatus& kDevil = *kStock->second->m_status;
                bRebuild = static_cast<uint8_t>(kDevil.m_level) != kState.devilByte ||
                           kDevil.m_maxHp != kState.devilValues[0] || kDevil.m_hp != kState.devilValues[1] ||
                           kDevil.m_maxMp != kState.devilValues[2] || kDevil.m_mp != kState.devilValues[3];
            }
            break;
        }
        case KIND_ITEM_STACK: {
            bRebuild = pkRecord->m_usable != kState.usable || pkRecord->m_counter != kState.value;
            const auto kStack = PlayerStatus()->m_items.find(pkRecord->m_link);
            const RvItemDataRecord* pkItem =
                kStack != PlayerStatus()->m_items.end() ? kStack->second.m_itemData : nullptr;
            // The skill is read through the linked stack. If that stack is gone there is no item
            // record, and the slot counts as not executing.
            const bool bExecuting =
                pkItem && IsExecuting(*PlayerStatus(), RvRecordValue<int32_t>(*pkItem, RvShortcutItemField::SKILL));
            if (!bRebuild && kState.usable)
                bRebuild = (kState.state == 0 && bExecuting) || (kState.state == 3 && !bExecuting);
            break;
        }
        case KIND_OWNED_ITEM:
            bRebuild =
                pkRecord->m_usable != kState.usable || pkRecord->m_active != kState.on ||
                pkRecord->m_durability != kState.itemValues8[0] || pkRecord->m_maxDurability != kState.itemValues8[1] ||
                pkRecord->m_enchantId1 != kState.itemValues16[0] || pkRecord->m_enchantId2 != kState.itemValues16[1];
            break;
        case KIND_CATEGORY_ITEM:
            bRebuild = pkRecord->m_usable != kState.usable || pkRecord->m_active != kState.on ||
                       pkRecord->m_counter != kState.value;
            break;
        case KIND_FUSION_SKILL: {
            bRebuild = pkRecord->m_changed != 0 || pkRecord->m_usable != kState.usable;
            // Uses the skill id saved at the last build, because iId is only the index in the
            // list.
            const bool bExecuting = IsExecuting(*PlayerStatus(), kState.skillId);
            if (!bRebuild && kState.usable)
                bRebuild = (kState.state == 0 && bExecuting) || (kState.state == 3 && !bExecuting);
            break;
        }
        default:
            break;
        }
        // Goes to BuildSlotView and not to SetSlot, so the record is not reset and the page keeps
        // its synced mark.
        if (bRebuild)
            BuildSlotView(currentPage, s, pkRecord->m_kind, iId, iId2);
    }
}

// The pictures belong to a page, but partnerSlots is one array for all pages. Clearing any page
// therefore resets the state of the slots on every page, also when there is no window.
void RvInterfaceShortCutTask::ClearPartnerSlotViews(int32_t iPage)
{
    if (iPage < 0 || iPage >= PAGES)
        return;
    RvUI_Window_NewShortcut* pkWindow = Window();
    for (int32_t s = 0; s < PARTNER_SLOTS; ++s) {
        if (pkWindow)
            pkWindow->SetSlotDisplay(s, ShortcutSlotDisplay(), iPage);
        // -1 marks a slot without a skill, which CheckPartnerSkillSlots passes over.
        partnerSlots[s].skillId = -1;
        partnerSlots[s].renderPending = 1;
        partnerSlots[s].usable = 0;
        partnerSlots[s].state = 0;
    }
}

// Clears first, so skills that the partner no longer has in a slot disappear, and then places each
// skill by its own slot index.
void RvInterfaceShortCutTask::RefreshPartnerSlots(int32_t iPage)
{
    ClearPartnerSlotViews(iPage);
    RvPlayerInfoAccess* pkInfo = PlayerInfo();
    if (!pkInfo)
        return;
    const RvPlayerData* pkPartner = pkInfo->GetPartnerPlayerData();
    // A slot index outside the partner range means the skill is not on the bar. The id -1 is
    // skipped because partnerSlots uses it to mark an empty slot.
    if (pkInfo->GetPartnerStatusBlock() && pkPartner)
        for (const auto& kSkill : pkPartner->m_skills)
            if (kSkill.second.m_slotIndex >= 0 && kSkill.second.m_slotIndex < PARTNER_SLOTS &&
                static_cast<int32_t>(kSkill.first) != -1)
                BuildPartnerSkillView(iPage, kSkill.second.m_slotIndex, static_cast<int32_t>(kSkill.first));
    // Remembering the partner here keeps CheckPartnerSkillSlots from asking for another refresh
    // straight away.
    partnerUnitId = pkInfo->GetPartnerUnitId();
}

// Partner counterpart of BuildSkillView. It reads skills and status of the partner instead of the
// player, has no stored record to update, and takes a bar slot without the offset of 8.
bool RvInterfaceShortCutTask::BuildPartnerSkillView(int32_t iPage, int32_t iBarSlot, int32_t iSkill)
{
    RvPlayerInfoAccess* pkInfo = PlayerInfo();
    const RvPlayerData* pkPartner = pkInfo ? pkInfo->GetPartnerPlayerData() : nullptr;
    const RvUnitStatus* pkStatus = pkInfo ? pkInfo->GetPartnerStatusBlock() : nullptr;
    RvUI_Window_NewShortcut* pkWindow = Window();
    if (iPage < 0 || iPage >= PAGES || iBarSlot < 0 || iBarSlot >= PARTNER_SLOTS || !pkPartner || !pkStatus ||
        !pkWindow)
        return false;
    const auto kEntry = pkPartner->m_skills.find(static_cast<uint32_t>(iSkill));
    // The look must be in the skill entry itself; there is no fallback to the game table as in
    // BuildSkillView.
    if (kEntry == pkPartner->m_skills.end() || !kEntry->second.m_clientSkillData)
        return false;
    const RvSkillEntry& kSkill = kEntry->second;
    ShortcutSlotDisplay kDisplay;
    kDisplay.iconId = RvRecordValue<uint16_t>(*kSkill.m_clientSkillData, RvCSkillField::ICON);
    kDisplay.usable = kSkill.m_usable;
    int32_t iState = 1;
    if (kSkill.m_usable) {
        iState = IsExecuting(*pkStatus, iSkill) ? 3 : 0;
    } else {
        RvTaskManager* pkManager = GetManager();
        const RvGameSystem* pkClock =
            pkManager ? dynamic_cast<const RvGameSystem*>(pkManager->FindTask(RvGameSystem::TYPE_ID)) : nullptr;
        if (!pkClock)
            return false;
        const float fNow = pkClock->GetServerTime();
        // Cool-down before preparation, as in the other skill slots, with whole spans and elapsed
        // times. If neither runs, the slot stays in state 1 without timers.
        if (fNow < kSkill.m_cooldownEnd) {
            const float fStart = pkClock->ToServerTime(kSkill.m_lastUseTick);
            kDisplay.secondDuration = kSkill.m_cooldownEnd - fStart;
            kDisplay.secondElapsed = fNow - fStart;
        } else if (IsPreparing(*pkStatus, iSkill) && fNow < pkStatus->m_skillCastTime) {
            const float fStart = pkClock->ToServerTime(static_cast<uint32_t>(pkStatus->m_skillStartTime));
            kDisplay.overlayDuration = pkStatus->m_skillCastTime - fStart;
            kDisplay.overlayElapsed = fNow - fStart;
            iState = pkStatus->m_actionState == 1 ? 2 : 1;
        }
    }
    kDisplay.overlayType = iState;
    std::string kText;
    if (RvCoomon::BuildSkillDescription(kText, iSkill)) {
        const std::string kCut = RvCoomon::CutUtf8(kText, RvUI_ShortcutSlotData::TEXT_SIZE - 1);
        memcpy(kDisplay.text, kCut.data(), kCut.size());
    }
    // The slot index is passed unchanged, since partner slots come first on the bar.
    pkWindow->SetSlotDisplay(iBarSlot, kDisplay, iPage);
    PartnerSlotState& kSlot = partnerSlots[iBarSlot];
    kSlot.skillId = iSkill;
    // Asks the next check to draw the slot once more on the current page. That check removes the
    // mark after its own call.
    kSlot.renderPending = 1;
    kSlot.usable = kSkill.m_usable;
    kSlot.state = static_cast<uint8_t>(iState);
    return true;
}

// Prepares the current page and both neighbours. Each call rebuilds the shared partnerSlots from
// the same partner data, and the request flag is dropped once all three are done.
void RvInterfaceShortCutTask::RefreshPartnerSlotsAround()
{
    RefreshPartnerSlots(currentPage);
    RefreshPartnerSlots(GetNeighbourPage(true));
    RefreshPartnerSlots(GetNeighbourPage(false));
    refreshPartnerSlots = 0;
}

// Watches the partner's skills for changes of readiness and execution. A change of partner is
// handled by a flag for a full refresh and not by drawing here.
void RvInterfaceShortCutTask::CheckPartnerSkillSlots()
{
    RvPlayerInfoAccess* pkInfo = PlayerInfo();
    if (!pkInfo)
        return;
    const int32_t iPartner = pkInfo->GetPartnerUnitId();
    if (iPartner != partnerUnitId) {
        // Returns at once because partnerSlots still describes the former partner, whose skill ids
        // must not be looked up in the new one's map.
        partnerUnitId = iPartner;
        refreshPartnerSlots = 1;
        return;
    }
    const RvPlayerData* pkPartner = pkInfo->GetPartnerPlayerData();
    const RvUnitStatus* pkStatus = pkInfo->GetPartnerStatusBlock();
    if (iPartner < 1 || !pkPartner || !pkStatus)
        return;
    for (int32_t s = 0; s < PARTNER_SLOTS; ++s) {
        PartnerSlotState& kSlot = partnerSlots[s];
        if (kSlot.skillId == -1)
            continue;
        const auto kEntry = pkPartner->m_skills.find(static_cast<uint32_t>(kSlot.skillId));
        // A skill that has vanished from the partner's map leaves its slot as it is until the next
        // refresh.
        if (kEntry == pkPartner->m_skills.end())
            continue;
        const uint8_t ucReady = kEntry->second.m_usable;
        const bool bExecuting = IsExecuting(*pkStatus, kSlot.skillId);
        bool bMarked = false;
        if (ucReady != kSlot.usable) {
            kSlot.usable = ucReady;
            // Readiness decides first: a skill that is not ready is in state 1 even while it
            // executes. A newly ready one starts in 3 or 0.
            kSlot.state = !ucReady ? 1 : bExecuting ? 3 : 0;
            bMarked = true;
        } else if (ucReady && ((kSlot.state == 0 && bExecuting) || (kSlot.state == 3 && !bExecuting))) {
            kSlot.state = bExecuting ? 3 : 0;
            bMarked = true;
        }
        // Draws on the current page when the state changed or an earlier build left the slot
        // marked. The neighbour pages were drawn by the refresh.
        if (bMarked || kSlot.renderPending) {
            BuildPartnerSkillView(currentPage, s, kSlot.skillId);
            // Must come after the call above, which sets the mark again. Clearing it earlier would
            // have the slot redrawn on every check.
            kSlot.renderPending = 0;
        }
    }
}
